/*
 * Exercises a code set through its whole life: marking and flushing, copying, cutting into pieces,
 * sorting, removing repeats, expanding compounds, changing form, shrinking and extending. Most
 * tests build a set from tickets and compare its printed texts, where brackets show marks that are
 * still pending. Larger inputs are checked against a simple model or a property that has to hold
 * for every pair. The digit codec covers three-digit games, and a fake codec of a chosen length
 * covers the operations whose results are easiest to count there.
 */
#include "codes/fcode.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <set>

#include "codes/rand.h"
#include "lib/error.h"
#include "testing/testcodec/digit3.h"
#include "testing/testcodec/fake.h"

namespace kelto::codes {
namespace {

// The codes of a set as their texts, marked codes in brackets.
std::string Show(const FCode& set) {
  std::string out;
  for (size_t i = 0; i < set.List().size(); ++i) {
    if (i > 0) out += ' ';
    std::string t = set.Text(i);
    out += set.List().IsDel(i) ? "[" + t + "]" : t;
  }
  return out;
}

class FCodeTest : public ::testing::Test {
 protected:
  void SetUp() override { testcodec::RegisterDigit3(); }
  // A 3-digit set from tickets separated by blanks.
  static FCode Digits(std::string_view tickets) {
    FCode set = NewFCode(4);
    std::string t;
    // The added blank ends the last ticket, so it needs no code of its own after the loop.
    // Repeated blanks find `t` empty and add nothing, and an empty string gives an empty set.
    for (char c : std::string(tickets) + " ") {
      if (c != ' ') {
        t.push_back(c);
      } else if (!t.empty()) {
        set.AddStr(t);
        t.clear();
      }
    }
    return set;
  }
};

TEST_F(FCodeTest, MarkAndFlush) {
  FCode set = Digits("111 222 333 444");
  set.List().SetDel(1, true);  // a mark without Delete: Del stays 0
  set.Flush();
  EXPECT_EQ(Show(set), "111 [222] 333 444") << "Flush with Del 0 does nothing";

  // Del counts calls, not marked codes: two calls on one position give 2. The flush then drops
  // every marked code, so 222, marked earlier without Delete, leaves together with 333.
  set.Delete(2);
  set.Delete(2);
  EXPECT_EQ(set.Del(), 2);
  set.Flush();
  EXPECT_EQ(Show(set), "111 444");
  EXPECT_EQ(set.Del(), 0);
  EXPECT_EQ(set.Count(), 2);

  set.Delete(0);
  // Reset takes the mark back, so 111 survives and Del returns to 0 without a flush.
  set.Reset();
  EXPECT_EQ(Show(set), "111 444");
  EXPECT_EQ(set.Del(), 0);

  set.Remove(0);
  EXPECT_EQ(Show(set), "444");
  set.Empty();
  EXPECT_EQ(set.Count(), 0);
}

TEST_F(FCodeTest, CopiesAndPieces) {
  FCode set = Digits("111 222 333");
  set.List().SetDel(1, true);
  EXPECT_EQ(Show(set.Clone()), "111 [222] 333") << "Del 0: every code";
  EXPECT_EQ(Show(set.Copy()), "111 333");
  // Del is now 1, so Clone leaves out marked codes, both 333 and the 222 that it still copied
  // above.
  set.Delete(2);
  EXPECT_EQ(Show(set.Clone()), "111");
  EXPECT_EQ(&set.Clone().codec(), &set.codec()) << "same codec instance";

  FCode seven = Digits("100 200 300 400 500 600 700");
  std::vector<size_t> sizes;
  for (const FCode& p : seven.SplitF(3)) sizes.push_back(static_cast<size_t>(p.Count()));
  EXPECT_EQ(sizes, (std::vector<size_t>{3, 3, 1}));
  EXPECT_EQ(Show(seven.SplitF(3)[2]), "700");
  // A piece size of 0 means one piece with everything, while an empty set gives no pieces at all.
  EXPECT_EQ(seven.SplitF(0).size(), 1u);
  EXPECT_EQ(seven.SplitF(0)[0].Count(), 7);
  EXPECT_TRUE(Digits("").SplitF(3).empty());
}

TEST_F(FCodeTest, Sorts) {
  FCode set = NewFCode(4);
  set.AddStr("124");
  set.AddStr("123");
  set.AddStr("013");
  set.Sort(std::make_shared<ByAsc>());
  EXPECT_EQ(Show(set), "013 123 124");
  EXPECT_TRUE(set.Less(0, 1));
  set.Sort(std::make_shared<ByDesc>());
  EXPECT_EQ(Show(set), "124 123 013");
  set.Reverse();
  EXPECT_EQ(Show(set), "013 123 124");

  FCode big = Digits("");
  for (int i = 0; i < 1000; ++i) big.AddStr(fmt::format("{:03d}", i));
  // The codes go in ascending and without repeats, so sorting after the shuffle must restore
  // exactly this text. A lost or doubled code would show.
  std::string before = Show(big);
  big.Shuffle();
  EXPECT_EQ(big.Count(), 1000);
  big.Sort(std::make_shared<ByAsc>());
  EXPECT_EQ(Show(big), before);
}

TEST_F(FCodeTest, UniqueEdgeCases) {
  // `removed` is the wanted return value. It is true for a set without repeats too if a marked
  // code was dropped, as in the second case. In the last case the marked 111 hides the later 111
  // and is then dropped itself, leaving 222.
  struct Case {
    const char* codes;
    int premark;  // position marked before the call, -1 for none
    bool removed;
    const char* after;
  } cases[] = {
      {"111 222 333", -1, false, "111 222 333"},
      {"111 222 333", 1, true, "111 333"},
      {"333 111 333 222 111", -1, true, "333 111 222"},  // first of equal codes stays
      {"111 111 222 333 333", -1, true, "111 222 333"},  // sorted
      {"333 222 222 111", -1, true, "333 222 111"},      // sorted descending
      {"111 222 111", 0, true, "222"},  // a marked code still hides a later equal one
  };
  for (const Case& c : cases) {
    FCode set = Digits(c.codes);
    // The test for -1 must come first, since the cast would turn it into a huge position.
    if (c.premark >= 0) set.Delete(static_cast<size_t>(c.premark));
    EXPECT_EQ(set.Unique(), c.removed) << c.codes;
    EXPECT_EQ(Show(set), c.after) << c.codes;
  }
}

TEST_F(FCodeTest, UniqueMatchesNaiveFirstOccurrence) {
  // The fixed seed makes each run repeat the same draws. With 20000 draws from 1000 values each
  // code has about 20 copies, and the odd rounds sort them so that equal codes stand side by side.
  std::mt19937 rng(11);
  for (int round = 0; round < 4; ++round) {
    FCode set = Digits("");
    for (int i = 0; i < 20000; ++i) set.AddStr(fmt::format("{:03d}", rng() % 1000));
    if (round % 2 == 1) set.Sort(std::make_shared<ByAsc>());
    std::vector<std::string> want;
    std::set<std::string> seen;
    for (const std::string& t : set.Slice()) {
      // The insert succeeds only for a text not seen before, so `want` holds first occurrences in
      // the order of the set.
      if (seen.insert(t).second) want.push_back(t);
    }
    set.Unique();
    EXPECT_EQ(set.Slice(), want);
  }
}

TEST_F(FCodeTest, SplitKeepsSinglesThenExpandsCompounds) {
  FCode set = NewFCode(4);
  set.AddStr("123");
  // The compound has 2 x 1 x 2 choices, so it expands to four singles, placed after 123 and 456
  // although it stood between them.
  set.AddStr("01 5 89");
  set.AddStr("456");
  set.Split();
  EXPECT_EQ(Show(set), "123 456 058 059 158 159");
  EXPECT_EQ(set.Del(), 0);
}

// Compound codes only: the same singles in the same order, in one flags layout without marks.
TEST_F(FCodeTest, SplitOfCompoundsOnly) {
  FCode set = NewFCode(4);
  set.AddStr("01 5 89");
  set.AddStr("2 34 7");
  set.Split();
  EXPECT_EQ(Show(set), "058 059 158 159 237 247");
  EXPECT_EQ(set.Count(), 6);
  EXPECT_EQ(set.Del(), 0);
  ASSERT_TRUE(set.List().StridedView().has_value());
  EXPECT_FALSE(set.List().StridedView()->flagged) << "the batch path of the tree run";
}

// A split plan's pieces, made anywhere, are the split in order; sets it cannot cut give none.
TEST_F(FCodeTest, SplitPlanMakesTheSplitInPieces) {
  FCode set = Digits("(01)5(89) 2(34)7 (0123456789)(0123456789)(0123456789)");
  std::optional<SplitPlan> plan = SplitPlan::Of(set);
  ASSERT_TRUE(plan.has_value());
  FCode want = set.Clone();
  want.Split();
  // The three compounds give 2 x 1 x 2 = 4, 1 x 2 x 1 = 2 and 10 x 10 x 10 = 1000 singles, 1006 in
  // total.
  ASSERT_EQ(plan->total(), want.Count());
  EXPECT_EQ(plan->len(), 3);
  std::vector<uint8_t> block(static_cast<size_t>(plan->total()) * 3);
  int64_t at = 0;
  // Pieces are made from last to first, which shows that none depends on an earlier one. The
  // decrement sits in the condition because `k` is unsigned and can't go below 0.
  for (size_t k = plan->size(); k-- > 0;) {
    // Each piece must end where the next begins, and the last at the total, so that the block has
    // neither gaps nor overlaps.
    EXPECT_EQ(plan->At(k) + plan->Count(k),
              k + 1 == plan->size() ? plan->total() : plan->At(k + 1));
    plan->Make(k, block.data() + plan->At(k) * 3);
    at += plan->Count(k);
  }
  EXPECT_EQ(at, plan->total());
  FCode made = NewFCode(4);
  std::memcpy(made.List().AppendBlock(block.size() / 3, 3), block.data(), block.size());
  EXPECT_EQ(made.Bytes(), want.Bytes());

  // No plan comes from a set that mixes singles with compounds, an empty set, or a set of singles.
  for (std::string_view other : {"123 (01)5(89)", "", "456"}) {
    EXPECT_FALSE(SplitPlan::Of(Digits(other)).has_value()) << other;
  }
  FCode marked = Digits("(01)5(89) 2(34)7");
  marked.Delete(0);
  EXPECT_FALSE(SplitPlan::Of(marked).has_value()) << "marked";
}

TEST_F(FCodeTest, ConvertsForms) {
  FCode set = Digits("123 908");
  set.ToBin();
  EXPECT_EQ(Show(set), "1,2,3 9,0,8");
  EXPECT_TRUE(set[0].IsBin());
  set.ToDec();
  EXPECT_EQ(Show(set), "123 908");
  EXPECT_FALSE(set[0].IsBin());
}

TEST_F(FCodeTest, ShrinkKeepsCodesBelowTheHitThreshold) {
  FCode one = Digits("123");
  one.ToBin();
  EXPECT_EQ(Show(one.Shrink(1, 5)), "1,2,3");

  FCode a = Digits("");
  // 7 shares no factor with 1000, so these 300 codes are all different.
  for (int i = 0; i < 300; ++i) a.AddStr(fmt::format("{:03d}", i * 7 % 1000));
  a.ToBin();
  // The clone is taken before shrinking, so both runs start from the same codes in the same order.
  FCode b = a.Clone();
  a.Shrink(2, 99);
  b.Shrink(2, 99);
  EXPECT_EQ(Show(a), Show(b)) << "same seed, same result";
  for (size_t i = 0; i < a.List().size(); ++i) {
    for (size_t j = i + 1; j < a.List().size(); ++j) {
      EXPECT_LT(a.codec().BinHit(a[i], a[j]), 2);
    }
  }
}

TEST(FCodeFakeTest, ExtendGivesTheTicketAndItsNeighbours) {
  FCode set(std::make_shared<testcodec::Fake>(14));
  set.AddStr("3 1 0 3 1 0 3 1 0 3 1 0 3 1");
  set.Extend(1);
  // The ticket itself plus two other values at each of 14 positions: 1 + 14 x 2 = 29.
  EXPECT_EQ(set.Count(), 29);
  EXPECT_EQ(set.Text(0), "3 1 0 3 1 0 3 1 0 3 1 0 3 1");
  set.Unique();
  EXPECT_EQ(set.Count(), 29) << "variants are distinct";

  FCode two(std::make_shared<testcodec::Fake>(2));
  two.AddStr("3 3");
  two.Extend(2);
  // Three values at each of two positions make 3 x 3 = 9 codes, so the count also shows that the
  // second pass leaves no repeats.
  EXPECT_EQ(two.Count(), 9) << "two passes reach every code at distance 2";
  FCode none(std::make_shared<testcodec::Fake>(2));
  none.AddStr("3 3");
  none.Extend(0);
  EXPECT_EQ(none.Count(), 1);
}

TEST(FCodeFakeTest, MergeSortsByBetCountLargestFirst) {
  FCode set(std::make_shared<testcodec::Fake>(1));
  // The order given is neither the wanted one nor its reverse, so leaving or reversing it would
  // fail.
  for (const char* t : {"2", "9", "4"}) set.AddStr(t);
  set.Merge();
  EXPECT_EQ(set.String(), "9\n4\n2");
}

TEST(FCodeFakeTest, RandomAppendsOnlyServableRequests) {
  FCode set(std::make_shared<testcodec::Fake>(5));
  Randomizer r;
  r.Unmarshal(Json::parse(R"({"n": 5, "c": 5, "v": [1, 2, 3, 4, 5]})"));
  set.Random(r);
  EXPECT_EQ(set.Count(), 0) << "5 tickets from a pool of 5 is refused";

  r.Unmarshal(Json::parse(R"({"n": 5, "c": 4, "d": [7]})"));
  set.Random(r);
  ASSERT_EQ(set.Count(), 4);
  for (size_t i = 0; i < 4; ++i) {
    std::span<const uint8_t> b = set[i].B();
    EXPECT_NE(std::find(b.begin(), b.end(), 7), b.end());
    EXPECT_TRUE(std::adjacent_find(b.begin(), b.end()) == b.end());
  }
}

}  // namespace
}  // namespace kelto::codes
