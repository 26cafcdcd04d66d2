/*
 * Checks the merge in two ways: small hand-worked sets with their exact expected codes, and random
 * sets compared with a slow rewrite of the rules. Sets are built from ticket texts or random
 * bytes, merged in place, then read back as printed codes, as bytes with flags, or as the sorted
 * single bets they stand for. The first two views pin order and form, while the bets show that
 * merging neither loses nor adds a bet. Tests that call a single pass or the position choice
 * directly convert the set to bitmask form first, because those steps do not do it themselves.
 */
#include "codec/positional/merge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "codec/p3/p3.h"
#include "codec/p5/p5.h"
#include "codec/qxc/qxc.h"
#include "codec/test_util.h"

namespace kelto::codec::positional {
namespace {

using codec::testing::Bytes;
using codec::testing::Texts;

// Takes the set by value and returns it filled. The order of the texts matters: the earlier code
// is the one that grows.
codes::FCode Set(codes::FCode set, std::initializer_list<const char*> texts) {
  for (const char* t : texts) set.AddStr(t);
  return set;
}

// The merge exactly as its rules read: Remove per absorbed code, every comparison against the
// growing base, the position choice by distinct keys.
void ReferenceMerge(codes::FCode& set, std::span<const uint16_t, kMaxMergePositions> stops) {
  // Returns before any form change, so a lone code in bitmask form stays in that form.
  if (set.Count() < 2) return;
  set.ToBin();
  const codes::Code& codec = set.codec();
  while (true) {
    // Taken from the first code for all codes, so the reference is only meant for sets whose codes
    // share one length.
    size_t positions = set[0].Len() / 2;
    int index = 0;
    size_t fewest = ~size_t{0};
    for (size_t p = 0; p < positions; ++p) {
      std::set<uint64_t> keys;
      for (size_t i = 0; i < static_cast<size_t>(set.Count()); ++i) {
        codes::ByteBuffer b(set[i]);
        // Blanks both bytes of the position in a copy, so codes that differ only there end up with
        // the same key while the set stays untouched.
        b[2 * p] = b[2 * p + 1] = 0;
        keys.insert(codec.Hash(b.B()));
      }
      // The strict comparison keeps the lowest position on a tie.
      if (keys.size() < fewest) {
        fewest = keys.size();
        index = static_cast<int>(p);
      }
    }
    int64_t absorbed = 0;
    for (size_t b = 0; b < static_cast<size_t>(set.Count()); ++b) {
      // No increment here: after a removal the next code has moved into slot j and must be
      // examined too. Only the rejecting branch advances.
      for (size_t j = b + 1; j < static_cast<size_t>(set.Count());) {
        // Read again for each j, so the comparison sees the mask as grown by earlier absorptions
        // in this pass.
        codes::ByteBuffer base(set[b]);
        codes::CodeView other = set[j];
        int diff = -1;
        for (size_t p = 0; p < positions; ++p) {
          if (base[2 * p] == other[2 * p] && base[2 * p + 1] == other[2 * p + 1]) continue;
          // -1 means no difference so far, a value from 0 up names the single differing position,
          // and -2 sticks once a second difference is found.
          diff = diff == -1 ? static_cast<int>(p) : -2;
        }
        // Equal codes count as differing at position 0, as in FBinIndexDiff; the mask tests below
        // then turn them away.
        if (diff == -1) diff = 0;
        uint16_t m1 = PositionMask(base.data(), index), m2 = PositionMask(other.data(), index);
        uint16_t stop = stops[static_cast<size_t>(index)];
        // Once the masks are disjoint, a union equal to one of them means the other is empty:
        // 0x0003 with 0x0000 gives 0x0003 and is refused. The stop test looks at the grown mask,
        // so growth can end in the middle of a pass.
        if (diff != index || (m1 & m2) != 0 || (m1 | m2) == m1 || (m1 | m2) == m2 || m1 == stop ||
            m2 == stop || m1 == m2) {
          ++j;
          continue;
        }
        base[2 * index] |= other[2 * index];
        base[2 * index + 1] |= other[2 * index + 1];
        base.SetFs();
        // The grown code is written back before the removal; b is smaller than j, so taking out j
        // does not move it.
        set.List().Set(b, base.View());
        set.Remove(j);
        ++absorbed;
      }
    }
    // Each pass that absorbs something shortens the list, so the loop must end.
    if (absorbed == 0) break;
  }
  set.ToDec();
}

// Every code of the list with its flags, for exact comparisons.
std::vector<std::string> Dump(const codes::FCode& set) {
  std::vector<std::string> out;
  for (size_t i = 0; i < static_cast<size_t>(set.Count()); ++i) {
    codes::CodeView c = set[i];
    // The flags come first, so equal bytes in different forms compare as different. "FB 02 00 04
    // 00 05 00" is a compound bitmask code holding 1, 2 and {0, 2}.
    out.push_back(std::string(c.IsFs() ? "F" : "-") + (c.IsBin() ? "B " : "- ") + c.String());
  }
  return out;
}

// The single bets of the set, sorted.
std::vector<std::string> Bets(const codes::FCode& set) {
  std::vector<std::string> out;
  for (size_t i = 0; i < static_cast<size_t>(set.Count()); ++i) {
    codes::CodeList singles;
    set.codec().Split(set[i], singles);
    for (size_t j = 0; j < singles.size(); ++j) out.push_back(singles[j].String());
  }
  // Sorting makes the result independent of how bets are spread over codes. Repeats are kept, so a
  // bet held by two codes must still appear twice after a merge.
  std::sort(out.begin(), out.end());
  return out;
}

TEST(MergeTest, SevenStarCases) {
  codes::FCode three = Set(qxc::NewFCode(), {"1 2 3 4 5 6+0", "1 2 3 4 5 6+1", "1 2 3 4 5 6+2"});
  three.ToBin();
  EXPECT_EQ(GetBinCodeMinIndex(three), 6) << "one distinct remainder at position 7";
  Merge(three);
  EXPECT_EQ(Texts(three.codec(), three.List()), (std::vector<std::string>{"1 2 3 4 5 6+0 1 2"}));
  EXPECT_TRUE(three[0].IsFs());
  EXPECT_EQ(three.codec().Count(three[0]), 3);

  // The first code grows from 0x0001 through 0x0003 up to 0x007F after six absorptions. Value 7 is
  // 0x0080 and disjoint, but the grown mask is now the stop mask of position 7.
  codes::FCode eight = qxc::NewFCode();
  for (int v = 0; v < 8; ++v) eight.AddStr("1 2 3 4 5 6+" + std::to_string(v));
  Merge(eight);
  EXPECT_EQ(Texts(eight.codec(), eight.List()),
            (std::vector<std::string>{"1 2 3 4 5 6+0 1 2 3 4 5 6", "1 2 3 4 5 6+7"}))
      << "the growing mask stops at 0x007F";
  EXPECT_FALSE(eight[1].IsBin()) << "the code left alone returns to decimal form";

  // Position 1 stops later, at 0x00FF, so value 7 is still absorbed. Value 8 (0x0100) then becomes
  // a base of its own and takes 9, giving 0x0300; the next pass cannot join the two blocks.
  codes::FCode ten = qxc::NewFCode();
  for (int v = 0; v < 10; ++v) ten.AddStr(std::to_string(v) + " 2 3 4 5 6+7");
  Merge(ten);
  EXPECT_EQ(Texts(ten.codec(), ten.List()),
            (std::vector<std::string>{"01234567 2 3 4 5 6+7", "89 2 3 4 5 6+7"}))
      << "0x00FF is not joined with {8, 9}";
}

TEST(MergeTest, CodesThatMustStayApart) {
  // Two positions differ; two equal codes; a code and one that contains it.
  codes::FCode set = Set(qxc::NewFCode(), {"1 2 3 4 5 6+0", "2 2 3 4 5 6+1", "1 2 3 4 5 6+0",
                                           "7 7 7 7 7 7+7", "7 7 7 7 7 7+7 8"});
  // The last two codes have masks 0x0080 and 0x0180 at position 7, which overlap in value 7.
  // Joining them would drop a bet that the set holds twice.
  std::vector<std::string> before = Dump(set);
  Merge(set);
  EXPECT_EQ(Dump(set), before) << "singles come back byte for byte in decimal form";

  codes::FCode one = Set(qxc::NewFCode(), {"1 2 3 4 5 6+0"});
  // Put in bitmask form on purpose: a conversion back to decimal at the end of the merge would
  // show up in the dump.
  one.ToBin();
  before = Dump(one);
  Merge(one);
  EXPECT_EQ(Dump(one), before) << "a set of one code is left alone";
  codes::FCode none = qxc::NewFCode();
  Merge(none);
  EXPECT_EQ(none.Count(), 0);
}

TEST(MergeTest, EqualKeysAloneNeverMerge) {
  // Value 4 and value 8 of position 1 give the same key, so with position 7 blanked both codes
  // share one key and position 7 is chosen; they still differ in two positions.
  codes::FCode set = Set(qxc::NewFCode(), {"4 2 3 4 5 6+0", "8 2 3 4 5 6+1"});
  // Value 4 is byte 0 = 0x10, unshifted; value 8 is byte 1 = 0x01, shifted left by four bits. Both
  // contribute 0x10 to the key.
  set.ToBin();
  EXPECT_EQ(GetBinCodeMinIndex(set), 6) << "distinct keys, not distinct codes, decide";
  // Back to decimal before the dump, since that is the form in which Merge leaves unmerged
  // singles.
  set.ToDec();
  std::vector<std::string> before = Dump(set);
  Merge(set);
  EXPECT_EQ(Dump(set), before);
}

TEST(MergeTest, FBinIndexDiff) {
  codes::ByteBuffer a = codes::GetBuffer(6), b = codes::GetBuffer(6);
  EXPECT_EQ(FBinIndexDiff(a, b), 0);
  // Bytes 2 and 3 belong to position 1, so a change in the high byte alone is enough to report it.
  b[3] = 1;
  EXPECT_EQ(FBinIndexDiff(a, b), 1);
  b[0] = 1;
  EXPECT_EQ(FBinIndexDiff(a, b), -1);
  b[3] = 0;
  // A result of 0 is therefore ambiguous, and a caller has to compare the masks at position 0 to
  // tell the two cases apart.
  EXPECT_EQ(FBinIndexDiff(a, b), 0) << "a difference at position 0 reads like none";
  EXPECT_EQ(FBinIndexDiff(codes::GetBuffer(4), codes::GetBuffer(6)), -1);
}

TEST(MergeTest, PassGrowsTheBaseInListOrder) {
  // {0} absorbs {1}; the code {0, 1} then equals the grown base and stays apart.
  codes::FCode set = Set(p5::NewFCode(), {"12340", "12341", "1 2 3 4 01"});
  set.ToBin();
  // Index 4 is the last digit. The masks are 0x0001, 0x0002 and 0x0003; the first two join into
  // 0x0003, which overlaps the third.
  EXPECT_EQ(MergeByIndex(set, 4, kStopsP5), 1);
  EXPECT_EQ(Texts(set.codec(), set.List()), (std::vector<std::string>{"1,2,3,4,01", "1,2,3,4,01"}));
  EXPECT_EQ(MergeByIndex(set, 4, kStopsP5), 0);
  EXPECT_EQ(MergeByIndex(set, 3, kStopsP5), 0);
}

TEST(MergeTest, DeletedCodesAndOtherLengthsTakeNoPart) {
  codes::FCode set = Set(p3::NewFCode(), {"120", "121", "122"});
  set.Delete(1);
  // Four decimal bytes against three in the first code, so this one is passed over because of its
  // length.
  set.Add(codes::ByteBuffer(std::vector<uint8_t>{1, 2, 3, 4}));
  MergeP5(set);
  // Digits 0 and 2 give 0x01 | 0x04 = 0x05 in the last position. The deleted code between them is
  // skipped, keeps its second place and is shown in decimal form.
  EXPECT_EQ(Dump(set),
            (std::vector<std::string>{"FB 02 00 04 00 05 00", "-- 01 02 01", "-- 01 02 03 04"}));
  EXPECT_TRUE(set[1].IsDel());
  EXPECT_EQ(set.Del(), 1);
}

TEST(MergeTest, FullSpacesMergeIntoTheirStopBlocks) {
  codes::FCode p5 = p5::NewFCode();
  p5.AddStr("0123456789 0123456789 0123456789 0123456789 0123456789");
  p5.Split();
  ASSERT_EQ(p5.Count(), 100000);
  // Taken before the merge, which changes the set in place.
  std::vector<std::string> all = Bets(p5);
  MergeP5(p5);
  EXPECT_EQ(p5.Count(), 32) << "{0-7} and {8, 9} at each of five positions";
  EXPECT_EQ(Bets(p5), all);

  codes::FCode p3 = p3::NewFCode();
  p3.AddStr("0123456789 0123456789 0123456789");
  p3.Split();
  p3.Merge();
  // Two blocks per position give 2 * 2 * 2 codes. The first alone covers 8 * 8 * 8 = 512 of the
  // 1000 bets.
  EXPECT_EQ(p3.Count(), 8);
  EXPECT_EQ(Texts(p3.codec(), p3.List())[0], "01234567,01234567,01234567");
}

// Random sets whose codes crowd into few keys (the inner positions take `spread` values), so
// that groups grow past the plain scan, with compound codes, bitmask singles and repeats.
codes::FCode RandomSet(codes::FCode set, size_t positions, size_t n, int spread,
                       std::mt19937& rng) {
  std::uniform_int_distribution<int> kind(0, 9);
  for (size_t i = 0; i < n; ++i) {
    codes::ByteBuffer code = codes::GetBuffer(static_cast<uint8_t>(positions));
    for (size_t p = 0; p < positions; ++p) {
      // The last position of a seven-position code draws from 0-14, the others from at most 0-9.
      int top = p + 1 == positions && positions == 7 ? 15 : 10;
      // Only the first and last positions use their full range. With a spread of 1 the inner
      // positions are all 0, so codes differ at the two ends alone and many can merge.
      int values = p == 0 || p + 1 == positions ? top : spread;
      code[p] = static_cast<uint8_t>(std::uniform_int_distribution<int>(0, values - 1)(rng));
    }
    set.codec().ToBin(code);
    // One code in ten becomes compound, about half go back to decimal form, and the rest stay
    // bitmask singles.
    int k = kind(rng);
    if (k == 0) {
      size_t p = std::uniform_int_distribution<size_t>(0, positions - 1)(rng);
      // Only the low byte receives random bits: its eight bits are the values 0-7, which exist at
      // every position.
      code[2 * p] |= static_cast<uint8_t>(rng());
      // Without the flag, ToDec would read the mask as a single value and lose the others.
      code.SetFs();
    } else if (k < 6) {
      set.codec().ToDec(code);
    }
    set.Add(code);
  }
  return set;
}

TEST(MergeTest, MatchesTheReferenceOnRandomSets) {
  // The fixed seed makes a failing round repeatable with the same standard library.
  std::mt19937 rng(20240611);
  for (int round = 0; round < 40; ++round) {
    size_t n = std::uniform_int_distribution<size_t>(2, 800)(rng);
    // The spread cycles through 1, 2 and 3 while the game alternates, so six rounds cover each
    // pairing.
    int spread = 1 + round % 3;
    bool seven = round % 2 == 0;
    codes::FCode set = seven ? RandomSet(qxc::NewFCode(), 7, n, spread, rng)
                             : RandomSet(p3::NewFCode(), 3, n, spread, rng);
    // Copied before either merge runs, so both start from the same list.
    codes::FCode expected = set.Clone();
    std::vector<std::string> bets = Bets(set);
    if (seven) {
      Merge(set);
      ReferenceMerge(expected, kStopsQxc);
    } else {
      MergeP5(set);
      ReferenceMerge(expected, kStopsP5);
    }
    ASSERT_EQ(Dump(set), Dump(expected)) << "round " << round << " with " << n << " codes";
    // Independent of the reference: it would also catch a mistake that both merges share.
    EXPECT_EQ(Bets(set), bets) << "round " << round;
  }
}

TEST(MergeTest, ReusedSetMergesFromScratch) {
  codes::FCode set = Set(p3::NewFCode(), {"120", "121", "122", "999"});
  set.Merge();
  EXPECT_EQ(Texts(set.codec(), set.List()), (std::vector<std::string>{"1,2,012", "999"}));
  // The set is filled again after a merge, and nothing from the first run may influence the
  // second.
  set.Clear();
  for (const char* t : {"555", "455", "999"}) set.AddStr(t);
  set.Merge();
  // The base is 5 (0x20) and absorbs 4 (0x10) into 0x30; values print in ascending order, hence
  // "45" although 555 came first.
  EXPECT_EQ(Texts(set.codec(), set.List()), (std::vector<std::string>{"45,5,5", "999"}));
}

}  // namespace
}  // namespace kelto::codec::positional
