#include "common/rng.h"

#include <gtest/gtest.h>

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
  rng::Start_Up(7u);
  rng::Seed_Key Key;
  for (auto& Word : Key) Word = static_cast<std::uint32_t>(rng::Random());
  const std::int32_t After = rng::Random();

  rng::Start_Up(7u);
  rng::Generator Target;
  rng::Seed_From(Target, rng::Master());
  EXPECT_EQ(rng::Random(), After);

  rng::Generator Expected;
  Expected.Seed(Key);
  for (int I = 0; I < 5; ++I) EXPECT_EQ(Target.Next_Output(), Expected.Next_Output());
}

}  // namespace
