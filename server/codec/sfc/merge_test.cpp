/*
 * Holds the pool merge to a slow, literal version of the same rules. Fixed cases pin down single
 * rules, and random sets are merged both ways and must agree in order, text and form. The random
 * test also splits the merged set again and compares the bets with the input, which catches a
 * mistake that both versions might share. Position choice and single passes are tested apart, on
 * sets turned into bitmask form beforehand.
 */
#include "codec/sfc/merge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <unordered_set>

#include "codec/jqc/jqc.h"
#include "codec/sfc/sfc.h"
#include "codec/test_util.h"
#include "codes/rand.h"

namespace kelto::codec::sfc {
namespace {

using codec::testing::SetOf;
using codec::testing::Texts;

std::vector<std::string> Lines(const codes::FCode& set) { return Texts(set.codec(), set.List()); }

// The merge step by step: blank, hash and count per position; then the pairwise walk over the
// whole list, removing each absorbed code at once.
void ReferenceMerge(codes::FCode& set) {
  const codes::Code& codec = set.codec();
  // Works on copies and leaves the set untouched until the write-back at the end. It has no
  // handling for marked codes or mixed lengths, so callers must pass sets without them.
  std::vector<codes::ByteBuffer> v;
  for (size_t i = 0; i < set.List().size(); ++i) v.emplace_back(set.List()[i]);
  if (v.size() < 2) return;
  for (codes::ByteBuffer& c : v) codec.ToBin(c);
  size_t len = v[0].Len();
  while (true) {
    size_t best = 0, best_count = SIZE_MAX;
    for (size_t p = 0; p < len; ++p) {
      std::unordered_set<uint64_t> seen;
      for (codes::ByteBuffer& c : v) {
        uint8_t keep = c[p];
        // 11 is 1 + 2 + 8, the bits of results 0, 1 and 3. A byte with another bit, such as 4 for
        // goal count 2, stays in the hashed code. The original byte is put back after hashing
        // because the same buffers are merged below.
        if ((keep & ~11) == 0) c[p] = 0;
        seen.insert(codec.Hash(c.B()));
        c[p] = keep;
      }
      // The strict comparison keeps the lowest position on a tie.
      if (seen.size() < best_count) {
        best_count = seen.size();
        best = p;
      }
    }
    size_t removed = 0;
    for (size_t a = 0; a < v.size(); ++a) {
      // b moves on only when nothing was absorbed: after an erase the next code has slid into
      // place b. The byte of a is read afresh each time, so later codes are tested against the
      // grown union.
      for (size_t b = a + 1; b < v.size();) {
        int diffs = 0;
        size_t at = 0;
        for (size_t k = 0; k < len; ++k) {
          if (v[a][k] != v[b][k]) {
            ++diffs;
            at = k;
          }
        }
        // 8 and 2 give u = 10 and may merge, while 10 and 2 share a bit and may not. A not-played
        // 0 fails as well, because u then equals the other byte.
        unsigned x = v[a][best], y = v[b][best], u = x | y;
        bool disjoint = (x & y) == 0;
        if (diffs == 1 && at == best && u != x && u != y && disjoint && x != 11 && y != 11) {
          v[a][best] = static_cast<uint8_t>(u);
          v[a].SetFs();
          v.erase(v.begin() + static_cast<ptrdiff_t>(b));
          ++removed;
          continue;
        }
        ++b;
      }
    }
    // Each pass that goes on has removed at least one code, so the loop must end.
    if (removed == 0) break;
  }
  set.Clear();
  for (codes::ByteBuffer& c : v) {
    codec.ToDec(c);
    set.Add(c.View());
  }
}

// Adds the compound and bitmask flags to the text, so that two sets which print alike but differ
// in form do not compare equal.
std::vector<std::string> DumpForms(const codes::FCode& set) {
  std::vector<std::string> out;
  for (size_t i = 0; i < set.List().size(); ++i) {
    codes::CodeView c = set[i];
    out.push_back(set.codec().String(c) + (c.IsFs() ? " fs" : "") + (c.IsBin() ? " bin" : ""));
  }
  return out;
}

TEST(SfcMergeTest, OnePositionUnions) {
  struct Row {
    const char* name;
    std::vector<std::string> in;
    std::vector<std::string> out;  // in set order, before the engine sorts by count
  };
  // In the covered case the last bytes are 8, 2, 2: the first two join to 10, which shares bit 2
  // with the third, so that code stays. In the two-round case matches 0 and 1 tie at two keys and
  // match 0 goes first, leaving (10, 1) and (10, 2). Blanking match 1 then leaves one key, and the
  // second pass joins them to (10, 3).
  const Row rows[] = {
      {"three results at one match",
       {"31031031031033", "31031031031031", "31031031031030"},
       {"3,1,0,3,1,0,3,1,0,3,1,0,3,013"}},
      {"a code covered by the union stays",
       {"31031031031033", "31031031031031", "31031031031031"},
       {"3,1,0,3,1,0,3,1,0,3,1,0,3,13", "31031031031031"}},
      {"two matches apart: no merge",
       {"31031031031033", "31031031031011"},
       {"31031031031033", "31031031031011"}},
      {"two rounds along two matches",
       {"30000000000000", "10000000000000", "31000000000000", "11000000000000"},
       {"13,01,0,0,0,0,0,0,0,0,0,0,0,0"}},
      {"a compound absorbs a single",
       {"(31)0000000000000", "00000000000000"},
       {"013,0,0,0,0,0,0,0,0,0,0,0,0,0"}},
      {"overlapping options never merge",
       {"(31)0000000000000", "(10)0000000000000"},
       {"13,0,0,0,0,0,0,0,0,0,0,0,0,0", "01,0,0,0,0,0,0,0,0,0,0,0,0,0"}},
      {"equal codes stay apart",
       {"31031031031031", "31031031031031"},
       {"31031031031031", "31031031031031"}},
      {"not played merges with nothing",
       {"#1031031031031", "31031031031031"},
       {"#1031031031031", "31031031031031"}},
  };
  for (const Row& row : rows) {
    codes::FCode set = SetOf(New(), row.in);
    // Copied before Merge changes the set, so both versions start from the same codes.
    codes::FCode ref = set;
    Merge(set);
    EXPECT_EQ(Lines(set), row.out) << row.name;
    ReferenceMerge(ref);
    EXPECT_EQ(DumpForms(set), DumpForms(ref)) << row.name;
  }

  // Through the engine: merged, then sorted by bet count.
  codes::FCode set =
      SetOf(New(), {"31031031031011", "31031031031033", "31031031031031", "31031031031030"});
  // The first code could also join the third along match 12, but blanking match 13 leaves two keys
  // against three, so the other three codes join there. The result then differs from the first
  // code at both matches and no further pass applies. The compound comes first because it holds
  // three bets.
  set.Merge();
  EXPECT_EQ(Lines(set),
            (std::vector<std::string>{"3,1,0,3,1,0,3,1,0,3,1,0,3,013", "31031031031011"}));
  EXPECT_EQ(set.codec().Count(set[0]), 3);
  EXPECT_TRUE(set[0].IsFs());
  EXPECT_FALSE(set[1].IsBin()) << "a code left single returns to decimal form";
}

TEST(SfcMergeTest, SmallSetsAndOddCodesStay) {
  codes::FCode one = SetOf(New(), {"# * 0 3 1 0 3 1 0 3 1 0 3 0"});
  codes::ByteBuffer before(one[0]);
  Merge(one);
  EXPECT_EQ(codes::ByteBuffer(one[0]), before) << "a set of one code is not converted";

  // A marked code and a code of another length keep their place and take no part.
  codes::FCode set = SetOf(New(), {"31031031031031", "31031031031033", "31031031031030"});
  set.List().Append(codes::ByteBuffer(std::vector<uint8_t>{3, 1, 0}));
  set.Delete(1);
  // Codes 0 and 2 join across the marked one. Had the marked code taken part, the last match would
  // read 013 instead of 01. The absorbed code leaves a gap that the short code closes, moving from
  // place 3 to 2.
  Merge(set);
  ASSERT_EQ(set.List().size(), 3u);
  EXPECT_EQ(set.codec().String(set[0]), "3,1,0,3,1,0,3,1,0,3,1,0,3,01");
  EXPECT_TRUE(set[1].IsDel());
  EXPECT_EQ(set.codec().String(set[1]), "31031031031033");
  EXPECT_EQ(set[2].Len(), 3);
  EXPECT_EQ(set.Del(), 1);
}

TEST(SfcMergeTest, PositionChoiceAndPass) {
  // The position choice and the single pass do no conversion of their own, so the set has to be in
  // bitmask form before either is called.
  auto bin = [](std::vector<std::string> lines) {
    codes::FCode set = SetOf(New(), lines);
    set.ToBin();
    return set;
  };
  // Blanking match 1 or match 2 joins two of the codes: the lower wins.
  codes::FCode set = bin({"31000000000000", "33000000000000", "33300000000000"});
  EXPECT_EQ(GetZcBinCodeMinIndex(set), 1);
  set = bin({"31000000000000", "31100000000000", "31300000000000"});
  EXPECT_EQ(GetZcBinCodeMinIndex(set), 2);
  // The bytes at match 2 are 1, 2 and 8. The first code takes in both others and ends at 11.
  EXPECT_EQ(MergeSfcByIndex(set, 2), 2);
  EXPECT_EQ(Lines(set), (std::vector<std::string>{"3,1,013,0,0,0,0,0,0,0,0,0,0,0"}));
  EXPECT_TRUE(set[0].IsBin());
  // One code is left, too few for a pass, so this call and the next return 0 before any grouping.
  EXPECT_EQ(MergeSfcByIndex(set, 2), 0);
  EXPECT_EQ(MergeSfcByIndex(set, 99), 0);
  EXPECT_EQ(GetZcBinCodeMinIndex(codes::FCode(New())), 0);

  // Goals: a byte holding goal count 2 is never blanked, so it keeps codes apart in the
  // choice; the pass still unions it, and a union that reaches 11 stops growing.
  // Blanked, the 2 at match 0 would tie match 0 with match 1.
  codes::FCode goals(jqc::New());
  goals.AddStrings(std::vector<std::string>{"20000000", "00000000", "01000000"});
  goals.ToBin();
  // Blanking match 0 leaves three keys because the 4 stays, while blanking match 1 leaves two.
  EXPECT_EQ(GetZcBinCodeMinIndex(goals), 1);
  codes::FCode four(jqc::New());
  four.AddStrings(std::vector<std::string>{"00000000", "10000000", "30000000", "20000000"});
  Merge(four);
  // List order decides the result: 1, 2 and 8 reach 11 before the 4 comes up, so goal count 2 is
  // left out. In the next set the order gives 3, 7 and 15, which skips 11 and takes in all four.
  EXPECT_EQ(Lines(four), (std::vector<std::string>{"013,0,0,0,0,0,0,0", "20000000"}));
  four = codes::FCode(jqc::New());
  four.AddStrings(std::vector<std::string>{"00000000", "10000000", "20000000", "30000000"});
  Merge(four);
  EXPECT_EQ(Lines(four), (std::vector<std::string>{"0123,0,0,0,0,0,0,0"}));
}

// The merge against the reference on random sets, and the bets it stands for against the
// input.
TEST(SfcMergeTest, MatchesReferenceOnRandomSets) {
  codes::Rand r;
  // A fixed seed repeats the same sets on each run, so a failing round number can be reproduced.
  r.Seed(19);
  for (int round = 0; round < 60; ++round) {
    bool goals = round % 3 == 2;
    std::shared_ptr<codes::Code> codec = goals ? std::shared_ptr<codes::Code>(jqc::New()) : New();
    int values = goals ? 4 : 3;
    // Only the first few matches vary and the rest hold 3, so many codes differ at a single
    // position and merges are frequent.
    int free = 2 + static_cast<int>(r.Uint32n(4));  // matches that vary
    codes::FCode set(codec);
    std::set<std::vector<uint8_t>> singles;
    int n = 5 + static_cast<int>(r.Uint32n(120));
    for (int i = 0; i < n; ++i) {
      std::vector<uint8_t> b(codec->Len(), 3);
      for (int k = 0; k < free; ++k) {
        uint32_t v = r.Uint32n(static_cast<uint32_t>(values));
        // Pool results are 0, 1 and 3, so a drawn 2 becomes 3. Goals use 0 to 3 as drawn.
        b[static_cast<size_t>(k)] = static_cast<uint8_t>(goals ? v : (v == 2 ? 3 : v));
      }
      // Equal codes do not merge, so a repeated input would later show up as a repeated bet and
      // fail the uniqueness check.
      if (!singles.insert(b).second) continue;
      set.Add(codes::ByteBuffer(b).View());
    }
    codes::FCode ref = set;
    Merge(set);
    ReferenceMerge(ref);
    ASSERT_EQ(DumpForms(set), DumpForms(ref)) << round;
    codes::FCode bets = set;
    bets.Split();
    std::set<std::vector<uint8_t>> out;
    for (size_t i = 0; i < bets.List().size(); ++i) {
      auto b = bets[i].B();
      // A failed insert means that two merged codes stand for the same bet. The comparison after
      // the loop shows that no bet was lost or added.
      EXPECT_TRUE(out.insert(std::vector<uint8_t>(b.begin(), b.end())).second) << round;
    }
    EXPECT_EQ(out, singles) << round;
  }
}

}  // namespace
}  // namespace kelto::codec::sfc
