#include "common/rng.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "common/failures.h"
#include "common/scripted_sources.h"

namespace {

using test_support::Scripted_Outputs;

TEST(Generator, MatchesReferenceOutputsForOneIntegerSeed) {
  rng::Generator G;
  G.Seed(5489u);
  EXPECT_EQ(G.Next_Output(), 3499211612u);
  EXPECT_EQ(G.Next_Output(), 581869302u);
  EXPECT_EQ(G.Next_Output(), 3890346734u);
}

TEST(Generator, MatchesReferenceOutputsForArrayKey) {
  rng::Generator G;
  const std::uint32_t Key[] = {0x123, 0x234, 0x345, 0x456};
  G.Seed(Key);
  for (std::uint32_t Expected : {1067595299u, 955945823u, 477289528u, 4107218783u, 4228976476u})
    EXPECT_EQ(G.Next_Output(), Expected);
}

TEST(Generator, TenThousandthOutputMatchesReference) {
  // The 10000th output of the reference generator with its default seed.
  rng::Generator G;
  G.Seed(5489u);
  std::uint32_t Last = 0;
  for (int I = 0; I < 10000; ++I) Last = G.Next_Output();
  EXPECT_EQ(Last, 4123659995u);
}

TEST(Generator, UnseededGeneratorRefusesToDraw) {
  rng::Generator G;
  EXPECT_THROW(G.Next_Output(), failures::Constraint_Error);
}

TEST(Random, ClearsTheTopBitOfTheMasterOutput) {
  rng::Start_Up(5489u);
  EXPECT_EQ(rng::Random(), 1351727964);
  EXPECT_EQ(rng::Random(), 581869302);
  EXPECT_EQ(rng::Random(), 1742863086);
}


TEST(Draw, RejectsOutputsAboveTheLastWholeMultiple) {
  struct Row {
    std::uint32_t N;
    std::vector<std::uint32_t> Outputs;
    std::uint32_t Expected;
    std::size_t Taken;
  };
  const Row Rows[] = {
      {41, {4294967259u, 4294967295u, 81}, 1 + 81 % 41, 3},  // top 37 outputs discarded
      {41, {4294967258u}, 1 + 4294967258u % 41, 1},          // the largest accepted
      {10, {4294967290u, 7}, 8, 2},                           // top 6 discarded
      {10, {4294967289u}, 10, 1},
      {13, {4294967287u, 0}, 1, 2},                           // top 9 discarded
      {17, {4294967295u, 16}, 17, 2},                         // top 1 discarded
      {22, {4294967292u, 21}, 22, 2},                         // top 4 discarded
      {7, {4294967292u, 6}, 7, 2},                            // top 4 discarded
      {16, {4294967295u}, 16, 1},                             // powers of two reject nothing
      {1, {}, 1, 0},                                          // nothing drawn for one outcome
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(testing::Message() << "N = " << R.N);
    Scripted_Outputs Source(R.Outputs);
    EXPECT_EQ(rng::Draw(Source, R.N), R.Expected);
    EXPECT_EQ(Source.Taken, R.Taken);
  }
}

TEST(Draw, CoinIsTrueExactlyForOddOutputs) {
  Scripted_Outputs Source({0, 1, 2, 4294967295u});
  EXPECT_FALSE(rng::Draw_Coin(Source));
  EXPECT_TRUE(rng::Draw_Coin(Source));
  EXPECT_FALSE(rng::Draw_Coin(Source));
  EXPECT_TRUE(rng::Draw_Coin(Source));
}

TEST(Draw, EmptyRangeIsRefused) {
  Scripted_Outputs Source({0});
  EXPECT_THROW(rng::Draw(Source, 0), failures::Constraint_Error);
}

TEST(SeedFrom, KeysTheTargetWithTheNext624Values) {
  // The master hands out a key in one piece; from wherever its state stands
  // (fresh, mid-way, one short of a twist), the key is the next 624 values.
  for (int Offset : {0, 100, 623}) {
    SCOPED_TRACE(testing::Message() << "after " << Offset << " values");
    rng::Start_Up(7u);
    for (int I = 0; I < Offset; ++I) rng::Random();
    rng::Seed_Key Key;
    for (auto& Word : Key) Word = static_cast<std::uint32_t>(rng::Random());
    const std::int32_t After = rng::Random();

    rng::Start_Up(7u);
    for (int I = 0; I < Offset; ++I) rng::Random();
    rng::Generator Target;
    rng::Seed_From(Target, rng::Master());
    EXPECT_EQ(rng::Random(), After);

    rng::Generator Expected;
    Expected.Seed(Key);
    for (int I = 0; I < 5; ++I) EXPECT_EQ(Target.Next_Output(), Expected.Next_Output());
  }
}

TEST(Generator, FillGivesTheOutputsOfSingleDraws) {
  rng::Generator One;
  rng::Generator Many;
  One.Seed(5489u);
  Many.Seed(5489u);
  // Pieces that start and end on either side of the twists.
  for (std::size_t Size : {0u, 1u, 622u, 624u, 625u, 1500u, 3u}) {
    SCOPED_TRACE(testing::Message() << "piece of " << Size);
    std::vector<std::uint32_t> Piece(Size);
    Many.Fill(Piece);
    for (std::uint32_t Value : Piece) ASSERT_EQ(Value, One.Next_Output());
  }
  EXPECT_EQ(Many.Next_Output(), One.Next_Output());
}

// The published init_by_array and genrand_int32, one step at a time with
// the indices wrapping, as a reference for keys of any length.
std::vector<std::uint32_t> Published_Outputs(const std::vector<std::uint32_t>& Key, int Count) {
  std::vector<std::uint32_t> S(624);
  S[0] = 19650218u;
  for (std::uint32_t I = 1; I < 624; ++I) S[I] = 1812433253u * (S[I - 1] ^ (S[I - 1] >> 30)) + I;
  std::size_t I = 1, J = 0;
  for (std::size_t K = std::max<std::size_t>(624, Key.size()); K > 0; --K) {
    S[I] = (S[I] ^ ((S[I - 1] ^ (S[I - 1] >> 30)) * 1664525u)) + Key[J] +
           static_cast<std::uint32_t>(J);
    if (++I >= 624) S[0] = S[623], I = 1;
    if (++J >= Key.size()) J = 0;
  }
  for (std::size_t K = 623; K > 0; --K) {
    S[I] = (S[I] ^ ((S[I - 1] ^ (S[I - 1] >> 30)) * 1566083941u)) - static_cast<std::uint32_t>(I);
    if (++I >= 624) S[0] = S[623], I = 1;
  }
  S[0] = 0x80000000u;

  std::vector<std::uint32_t> Out;
  std::size_t Next = 624;
  while (static_cast<int>(Out.size()) < Count) {
    if (Next == 624) {
      for (std::size_t K = 0; K < 624; ++K) {
        const std::uint32_t Y = (S[K] & 0x80000000u) | (S[(K + 1) % 624] & 0x7FFFFFFFu);
        S[K] = S[(K + 397) % 624] ^ (Y >> 1) ^ ((Y & 1u) ? 0x9908B0DFu : 0u);
      }
      Next = 0;
    }
    std::uint32_t Y = S[Next++];
    Y ^= Y >> 11;
    Y ^= (Y << 7) & 0x9D2C5680u;
    Y ^= (Y << 15) & 0xEFC60000u;
    Y ^= Y >> 18;
    Out.push_back(Y);
  }
  return Out;
}

TEST(Generator, ArrayKeysOfEveryLengthMatchThePublishedLoops) {
  // Key lengths on both sides of the state's length, where the state index
  // and the key index wrap at different steps. The first 624 outputs depend
  // on every word of the keyed state.
  for (std::size_t Length : {1u, 2u, 4u, 397u, 623u, 624u, 625u, 1247u, 1300u}) {
    SCOPED_TRACE(testing::Message() << "key of " << Length << " words");
    std::vector<std::uint32_t> Key(Length);
    for (std::size_t I = 0; I < Length; ++I)
      Key[I] = static_cast<std::uint32_t>(I * 2654435761u + 12345u);
    rng::Generator G;
    G.Seed(Key);
    std::vector<std::uint32_t> Actual(624);
    G.Fill(Actual);
    EXPECT_EQ(Actual, Published_Outputs(Key, 624));
  }
}

}  // namespace
