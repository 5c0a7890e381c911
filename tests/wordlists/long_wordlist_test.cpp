/*
 * Checks the long word list as the program holds it: its bounds, chosen words, per-length counts,
 * letter rules and order, measured against the program's EFF list. A fixture starts both lists
 * once per suite, then for each test copies every word out by index into vectors, plus a set of
 * the EFF words. Most tests compare these copies with fixed expected values. Order is judged two
 * ways: by Key_Of keys and by plain byte comparison. Two further tests check that equal words
 * never share bytes with the EFF list and that a second start-up keeps the same list.
 */
#include "wordlists/long_wordlist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/failures.h"
#include "wordlists/eff_wordlist.h"

namespace {

using eff_wordlist::Word_List;
using Word_Pair = std::pair<std::string_view, std::string_view>;

// Walks First through Last inclusive, so vector slot K holds list index K + First; with First at
// 1, Words[0] is Word(1).
std::vector<std::string_view> All_Words(const Word_List& List) {
  std::vector<std::string_view> Words;
  for (std::int32_t Index = List.First(); Index <= List.Last(); ++Index) {
    Words.push_back(List.Word(Index));
  }
  return Words;
}

// The order of the list: capitals lowered, hyphens dropped.
std::string Key_Of(std::string_view Word) {
  // Only ASCII A-Z is lowered and every other byte but '-' is kept, so "yo-yo" gives "yoyo" and
  // "eBay" gives "ebay".
  std::string Key;
  for (const char Character : Word) {
    if (Character >= 'A' && Character <= 'Z') {
      Key += static_cast<char>(Character - 'A' + 'a');
    } else if (Character != '-') {
      Key += Character;
    }
  }
  return Key;
}

// Tests read the list as the program holds it, checked against the EFF list
// as the program holds that.
class Long_List : public ::testing::Test {
 protected:
  // Runs once before any test in the suite, so both lists exist before the per-test members below
  // read them.
  static void SetUpTestSuite() {
    long_wordlist::Start_Up();
    eff_wordlist::Start_Up();
  }

  // Members initialize in declaration order: Words needs List and EFF_Set needs EFF, so moving
  // these lines would read unbuilt members.
  const Word_List& List = long_wordlist::Long_Words();
  const std::vector<std::string_view> Words = All_Words(List);
  const std::vector<std::string_view> EFF = All_Words(eff_wordlist::EFF_Words());
  const std::set<std::string_view> EFF_Set{EFF.begin(), EFF.end()};
};

TEST_F(Long_List, BoundsAndNamedElements) {
  EXPECT_EQ(List.First(), 1);
  // 23378 must agree with the total of the per-length table further down.
  EXPECT_EQ(List.Last(), 23378);
  EXPECT_EQ(List.Word(1), "aardvark");
  EXPECT_EQ(List.Word(4), "abacus");
  EXPECT_EQ(List.Word(23373), "zoom");
  EXPECT_EQ(List.Word(23378), "zymurgy");
  // Because Words is offset by one, its first six entries are Word(1) through Word(6), matching
  // "abacus" at index 4.
  EXPECT_EQ(std::vector(Words.begin(), Words.begin() + 6),
            (std::vector<std::string_view>{"aardvark", "abaci", "aback",
                                           "abacus", "abaft", "abalone"}));
  EXPECT_EQ(std::vector(Words.end() - 6, Words.end()),
            (std::vector<std::string_view>{"zoom", "zounds", "zucchini",
                                           "zwieback", "zygote", "zymurgy"}));
}

TEST_F(Long_List, IndexOutsideBoundsRaisesConstraintError) {
  // Covers just below First, just above Last, and both int32 extremes.
  for (const std::int32_t Index :
       {0, -1, 23379, std::numeric_limits<std::int32_t>::min(),
        std::numeric_limits<std::int32_t>::max()}) {
    SCOPED_TRACE(Index);
    EXPECT_THROW(List.Word(Index), failures::Constraint_Error);
  }
}

TEST_F(Long_List, WordsAreDistinctWithCapitalsAndHyphensOnlyWhereNamed) {
  // The set's size equals the vector's only when no word appears twice.
  EXPECT_EQ(std::set<std::string_view>(Words.begin(), Words.end()).size(),
            Words.size());
  std::vector<std::string_view> With_Capital;
  std::vector<std::string_view> With_Hyphen;
  for (const std::string_view Word : Words) {
    SCOPED_TRACE(Word);
    // ASSERT ends the test on failure, so front() and back() below only run on words at least
    // three long.
    ASSERT_GE(Word.size(), 3u);
    ASSERT_LE(Word.size(), 9u);
    EXPECT_TRUE(Word.front() >= 'a' && Word.front() <= 'z');
    EXPECT_NE(Word.back(), '-');
    int Capitals = 0;
    for (std::size_t K = 0; K < Word.size(); ++K) {
      const char Character = Word[K];
      if (Character >= 'A' && Character <= 'Z') {
        ++Capitals;
        // The only capital allowed is the second letter, as in "iPad".
        EXPECT_EQ(K, 1u) << "capital not second";
      } else {
        EXPECT_TRUE((Character >= 'a' && Character <= 'z') || Character == '-');
      }
    }
    EXPECT_LE(Capitals, 1);
    if (Capitals > 0) With_Capital.push_back(Word);
    if (Word.find('-') != std::string_view::npos) With_Hyphen.push_back(Word);
  }
  // Both vectors fill in list order, so the expected lists are in list order too.
  EXPECT_EQ(With_Capital,
            (std::vector<std::string_view>{"eBay", "eMusic", "iPad", "iPhone",
                                           "iPod", "iTunes"}));
  EXPECT_EQ(With_Hyphen, (std::vector<std::string_view>{
                             "drop-down", "felt-tip", "t-shirt", "yo-yo"}));
}

TEST_F(Long_List, CountsPerLengthForAllEFFAndOtherWords) {
  struct Row {
    std::size_t Length;
    int All;
    int EFF;
    int Other;
  };
  // Each row keeps All = EFF + Other; for length 4, 467 + 1584 = 2051. Lengths 3 and 9 come wholly
  // from EFF.
  const Row Table[] = {{3, 82, 82, 0},       {4, 2051, 467, 1584},
                       {5, 3184, 928, 2256}, {6, 4757, 1372, 3385},
                       {7, 5757, 1591, 4166}, {8, 5990, 1779, 4211},
                       {9, 1557, 1557, 0}};
  std::map<std::size_t, int> All;
  std::map<std::size_t, int> From_EFF;
  for (const std::string_view Word : Words) {
    // A missing length reads as zero through map operator[], so a length with no words compares as
    // 0.
    ++All[Word.size()];
    if (EFF_Set.contains(Word)) ++From_EFF[Word.size()];
  }
  int Total = 0;
  for (const Row& Expected : Table) {
    SCOPED_TRACE(Expected.Length);
    EXPECT_EQ(All[Expected.Length], Expected.All);
    EXPECT_EQ(From_EFF[Expected.Length], Expected.EFF);
    EXPECT_EQ(All[Expected.Length] - From_EFF[Expected.Length], Expected.Other);
    Total += Expected.All;
  }
  EXPECT_EQ(Total, 23378);
}

TEST_F(Long_List, HoldsEveryEFFWordAndTheNamedOtherWords) {
  const std::set<std::string_view> Long_Set(Words.begin(), Words.end());
  for (const std::string_view Word : EFF) {
    EXPECT_TRUE(Long_Set.contains(Word)) << Word;
  }
  for (const std::string_view Word :
       {"aardvark", "abaci", "aback", "abaft", "abalone", "emulsion",
        "tsarist", "tsunami", "zounds", "zucchini", "zwieback", "zygote",
        "zymurgy", "eBay", "eMusic", "iPad", "iPhone", "iPod", "iTunes"}) {
    SCOPED_TRACE(Word);
    EXPECT_TRUE(Long_Set.contains(Word));
    // Each named word must be in the long list but absent from EFF.
    EXPECT_FALSE(EFF_Set.contains(Word));
  }
}

// Keys ascend; six pairs share a key, the word that equals its key first.
// "eMusic" shares its key with no word.
TEST_F(Long_List, AscendsByKeyWithSixSharedKeys) {
  std::vector<Word_Pair> Shared;
  for (std::size_t K = 1; K < Words.size(); ++K) {
    const std::string Before = Key_Of(Words[K - 1]);
    const std::string After = Key_Of(Words[K]);
    SCOPED_TRACE(Words[K]);
    // Keys never fall; "emulsion" precedes "eMusic" because "emul" sorts before "emus".
    EXPECT_LE(Before, After);
    if (Before == After) {
      // In a shared pair the earlier word equals its own key, so "ebay" must come before "eBay".
      EXPECT_EQ(Words[K - 1], Before);
      Shared.emplace_back(Words[K - 1], Words[K]);
    }
  }
  EXPECT_EQ(Shared, (std::vector<Word_Pair>{{"ebay", "eBay"},
                                            {"ipad", "iPad"},
                                            {"iphone", "iPhone"},
                                            {"ipod", "iPod"},
                                            {"itunes", "iTunes"},
                                            {"yoyo", "yo-yo"}}));
}

TEST_F(Long_List, ByteOrderBreaksExactlyAtNinePlaces) {
  std::vector<Word_Pair> Breaks;
  for (std::size_t K = 1; K < Words.size(); ++K) {
    // string_view compares bytes, and in ASCII both '-' and capitals sort below lowercase letters,
    // so "drop-down" < "dropbox" and "eBay" < "ebay"; each such pair is a place where key order
    // and byte order disagree.
    if (Words[K - 1] > Words[K]) Breaks.emplace_back(Words[K - 1], Words[K]);
  }
  EXPECT_EQ(Breaks, (std::vector<Word_Pair>{{"dropbox", "drop-down"},
                                            {"ebay", "eBay"},
                                            {"emulsion", "eMusic"},
                                            {"ipad", "iPad"},
                                            {"iphone", "iPhone"},
                                            {"ipod", "iPod"},
                                            {"itunes", "iTunes"},
                                            {"tsarist", "t-shirt"},
                                            {"yoyo", "yo-yo"}}));
}

TEST_F(Long_List, EFFWordsKeepTheirOrderButForThreeHyphenatedOnes) {
  // Returns Words.size() for a word that is absent.
  const auto Position = [this](std::string_view Word) {
    return std::find(Words.begin(), Words.end(), Word) - Words.begin();
  };
  // The moved hyphenated words sit right after the word their key follows.
  EXPECT_EQ(Position("drop-down"), Position("dropbox") + 1);
  EXPECT_EQ(Position("t-shirt"), Position("tsarist") + 1);
  EXPECT_EQ(Position("tsunami"), Position("t-shirt") + 1);
  EXPECT_EQ(Position("yo-yo"), Position("yoyo") + 1);

  const std::set<std::string_view> Moved{"drop-down", "t-shirt", "yo-yo"};
  std::vector<std::string_view> EFF_Here;
  for (const std::string_view Word : Words) {
    if (EFF_Set.contains(Word)) EFF_Here.push_back(Word);
  }
  // "felt-tip" is not moved, so it keeps the same rank among EFF words in both lists.
  const auto Felt_Tip_Index = [](const std::vector<std::string_view>& List) {
    return std::find(List.begin(), List.end(), "felt-tip") - List.begin();
  };
  EXPECT_EQ(Felt_Tip_Index(EFF_Here), Felt_Tip_Index(EFF));
  // With the three moved words removed from both sides, the remaining EFF words must appear in the
  // same order.
  std::erase_if(EFF_Here, [&](std::string_view W) { return Moved.contains(W); });
  std::vector<std::string_view> EFF_Rest = EFF;
  std::erase_if(EFF_Rest, [&](std::string_view W) { return Moved.contains(W); });
  EXPECT_EQ(EFF_Here, EFF_Rest);
}

TEST_F(Long_List, SharesNoStorageWithTheEFFList) {
  std::map<std::string_view, const char*> EFF_Storage;
  // Keyed by content, so each long-list word finds the EFF copy with equal text.
  for (const std::string_view Word : EFF) EFF_Storage[Word] = Word.data();
  for (const std::string_view Word : Words) {
    const auto Found = EFF_Storage.find(Word);
    if (Found != EFF_Storage.end()) {
      // Equal text must lie at a different address, showing the long list holds its own bytes.
      EXPECT_NE(Found->second, Word.data()) << Word;
    }
  }
}

TEST_F(Long_List, StartingUpAgainChangesNothing) {
  // A second Start_Up after suite set-up must leave the same list object and its contents in
  // place.
  long_wordlist::Start_Up();
  EXPECT_EQ(&long_wordlist::Long_Words(), &List);
  EXPECT_EQ(List.Word(23378), "zymurgy");
}

}  // namespace
