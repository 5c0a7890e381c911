/*
 * Tests the EFF word list through Word_List: its bounds, exact contents, ordering, storage and
 * repeat start-up, plus a Word_List over a caller's own arrays and reads made before any start-up.
 * The fixture calls Start_Up once per suite, and each test then reads the shared list that
 * EFF_Words returns. All_Words gathers every word from First through Last as views into the list's
 * storage. The death test runs apart from the fixture, so neither list is started there.
 */
#include "wordlists/eff_wordlist.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <string_view>
#include <type_traits>
#include <vector>

#include "common/failures.h"
#include "wordlists/long_wordlist.h"

namespace {

using eff_wordlist::Word_List;

// Tests hold the list only by const reference, so it must not be copyable.
static_assert(!std::is_copy_constructible_v<Word_List>);
static_assert(!std::is_copy_assignable_v<Word_List>);

std::vector<std::string_view> All_Words(const Word_List& List) {
  std::vector<std::string_view> Words;
  // Both ends are inclusive, and the loop runs zero times if Last is below First.
  for (std::int32_t Index = List.First(); Index <= List.Last(); ++Index) {
    Words.push_back(List.Word(Index));
  }
  return Words;
}

class EFF_List : public ::testing::Test {
 protected:
  // Runs before the suite's first test, so the List member of each test is bound to a list that is
  // already started.
  static void SetUpTestSuite() { eff_wordlist::Start_Up(); }

  const Word_List& List = eff_wordlist::EFF_Words();
};

TEST_F(EFF_List, BoundsAndKnownWords) {
  EXPECT_EQ(List.First(), 1);
  EXPECT_EQ(List.Last(), 7776);
  EXPECT_EQ(List.Word(1), "abacus");
  EXPECT_EQ(List.Word(2), "abdomen");
  EXPECT_EQ(List.Word(7776), "zoom");
}

TEST_F(EFF_List, IndexOutsideBoundsRaisesConstraintError) {
  // Checks both neighbours of 1..7776 and the extremes of int32_t.
  for (const std::int32_t Index :
       {0, -1, 7777, std::numeric_limits<std::int32_t>::min(),
        std::numeric_limits<std::int32_t>::max()}) {
    SCOPED_TRACE(Index);
    EXPECT_THROW(List.Word(Index), failures::Constraint_Error);
  }
}

TEST_F(EFF_List, WordsAreSmallLettersWithFourHyphenatedOnes) {
  std::vector<std::string_view> Hyphenated;
  for (const std::string_view Word : All_Words(List)) {
    SCOPED_TRACE(Word);
    // ASSERT ends the test at the first word outside 3..9 characters, so front() and back() are
    // never called on an empty view.
    ASSERT_GE(Word.size(), 3u);
    ASSERT_LE(Word.size(), 9u);
    EXPECT_TRUE(Word.front() >= 'a' && Word.front() <= 'z');
    EXPECT_NE(Word.back(), '-');
    for (const char Character : Word) {
      EXPECT_TRUE((Character >= 'a' && Character <= 'z') || Character == '-');
    }
    if (Word.find('-') != std::string_view::npos) Hyphenated.push_back(Word);
  }
  EXPECT_EQ(Hyphenated, (std::vector<std::string_view>{
                            "drop-down", "felt-tip", "t-shirt", "yo-yo"}));
}

TEST_F(EFF_List, CountsPerLengthAndCharactersInAll) {
  std::map<std::size_t, int> Count_By_Length;
  std::size_t Characters = 0;
  for (const std::string_view Word : All_Words(List)) {
    ++Count_By_Length[Word.size()];
    Characters += Word.size();
  }
  // The counts sum to 7776, one for each index.
  EXPECT_EQ(Count_By_Length, (std::map<std::size_t, int>{{3, 82},
                                                          {4, 467},
                                                          {5, 928},
                                                          {6, 1372},
                                                          {7, 1591},
                                                          {8, 1779},
                                                          {9, 1557}}));
  // This equals 3*82 + 4*467 + ... + 9*1557 = 54368, with hyphens counted.
  EXPECT_EQ(Characters, 54368u);
}

// In a sorted list a word that is the prefix of any later word is also the
// prefix of the word right after it, so neighbours suffice for both checks.
TEST_F(EFF_List, StrictlyAscendingAndNoWordAPrefixOfAnother) {
  const std::vector<std::string_view> Words = All_Words(List);
  for (std::size_t K = 1; K < Words.size(); ++K) {
    SCOPED_TRACE(Words[K]);
    EXPECT_LT(Words[K - 1], Words[K]);
    EXPECT_FALSE(Words[K].starts_with(Words[K - 1]));
  }
}

TEST_F(EFF_List, EveryWordHasStorageOfItsOwn) {
  const std::vector<std::string_view> Words = All_Words(List);
  for (std::size_t K = 1; K < Words.size(); ++K) {
    // Two neighbours pass if either one ends at or before the other begins, so words may touch but
    // not overlap.
    const char* End_Of_Previous = Words[K - 1].data() + Words[K - 1].size();
    const char* Begin = Words[K].data();
    EXPECT_TRUE(End_Of_Previous <= Begin ||
                Begin + Words[K].size() <= Words[K - 1].data())
        << Words[K];
  }
}

TEST_F(EFF_List, StartingUpAgainChangesNothing) {
  eff_wordlist::Start_Up();
  // The same address shows that no new list was made.
  EXPECT_EQ(&eff_wordlist::EFF_Words(), &List);
  EXPECT_EQ(List.Last(), 7776);
  EXPECT_EQ(List.Word(1), "abacus");
}

// The type over data of the caller's own, as a test of a reader might use it.
TEST(Word_List, ReadsWordsBetweenTheirEnds) {
  static constexpr char Characters[] = {'o', 'x', 'a', 'n', 't', 'b', 'e', 'e'};
  // Word K spans Ends[K-1] to Ends[K], so three words need four ends; word 2 is characters 2..4,
  // "ant".
  static constexpr std::uint32_t Ends[] = {0, 2, 5, 8};
  const Word_List List(Characters, Ends, 3);

  EXPECT_EQ(List.First(), 1);
  EXPECT_EQ(List.Last(), 3);
  EXPECT_EQ(All_Words(List), (std::vector<std::string_view>{"ox", "ant", "bee"}));
  EXPECT_THROW(List.Word(0), failures::Constraint_Error);
  EXPECT_THROW(List.Word(4), failures::Constraint_Error);
}

// Run in a process of its own, in which no start-up has happened yet.
TEST(Start_Up_DeathTest, ReadingBeforeStartUpIsAProgramError) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // A Program_Error exits with code 3 and a normal return exits with 0, so EXPECT_EXIT can tell
  // them apart.
  const auto Exit_Code_Of = [](auto Read) {
    try {
      Read();
    } catch (const failures::Program_Error&) {
      std::exit(3);
    }
    std::exit(0);
  };
  EXPECT_EXIT(Exit_Code_Of(eff_wordlist::EFF_Words),
              ::testing::ExitedWithCode(3), "");
  EXPECT_EXIT(Exit_Code_Of(long_wordlist::Long_Words),
              ::testing::ExitedWithCode(3), "");
}

}  // namespace
