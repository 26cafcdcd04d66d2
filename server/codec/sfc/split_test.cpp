#include "codec/sfc/split.h"

#include <gtest/gtest.h>

#include "codec/jqc/jqc.h"
#include "codec/sfc/sfc.h"
#include "codec/test_util.h"

namespace kelto::codec::sfc {
namespace {

using codec::testing::DirtyCode;
using codec::testing::SetOf;
using codec::testing::Texts;

// Text, bet count and compound mark of each code.
std::vector<std::string> DumpCounts(const codes::FCode& set) {
  std::vector<std::string> out;
  for (size_t i = 0; i < set.List().size(); ++i) {
    codes::CodeView c = set[i];
    out.push_back(set.codec().String(c) + " " + std::to_string(set.codec().Count(c)) +
                  (c.IsFs() ? " fs" : ""));
  }
  return out;
}

TEST(SfcSplitFsTest, WidestMatchFirst) {
  const codes::FCode set = SetOf(New(), {"310 31 0 3 1 0 3 1 0 3 1 0 3 1", "31031031031031"});
  struct Row {
    int64_t n;
    std::vector<std::string> out;
  };
  const Row rows[] = {
      {0, {"013,13,0,3,1,0,3,1,0,3,1,0,3,1 6 fs", "31031031031031 1"}},
      {1,
       {"0,13,0,3,1,0,3,1,0,3,1,0,3,1 2 fs", "1,13,0,3,1,0,3,1,0,3,1,0,3,1 2 fs",
        "3,13,0,3,1,0,3,1,0,3,1,0,3,1 2 fs", "31031031031031 1"}},
      {2,
       {"0,1,0,3,1,0,3,1,0,3,1,0,3,1 1 fs", "0,3,0,3,1,0,3,1,0,3,1,0,3,1 1 fs",
        "1,1,0,3,1,0,3,1,0,3,1,0,3,1 1 fs", "1,3,0,3,1,0,3,1,0,3,1,0,3,1 1 fs",
        "3,1,0,3,1,0,3,1,0,3,1,0,3,1 1 fs", "3,3,0,3,1,0,3,1,0,3,1,0,3,1 1 fs",
        "31031031031031 1"}},
  };
  for (const Row& row : rows) EXPECT_EQ(DumpCounts(SplitFs(set, row.n)), row.out) << row.n;
  // Further steps only copy; a huge n ends as soon as they would.
  EXPECT_EQ(DumpCounts(SplitFs(set, 3)), rows[2].out);
  EXPECT_EQ(DumpCounts(SplitFs(set, INT64_MAX)), rows[2].out);
  EXPECT_EQ(DumpCounts(SplitFs(set, -4)), rows[0].out);
  EXPECT_EQ(DumpCounts(set), rows[0].out) << "the input is not changed";
}

TEST(SfcSplitFsTest, HugeStepCountsMatchTheLongestCode) {
  // Every match doubled: the 14th step makes the last split; later ones only copy.
  const codes::FCode set =
      SetOf(New(), {"31 31 31 31 31 31 31 31 31 31 31 31 31 31", "*3 0 1 3 1 0 3 1 0 3 1 0 3 1"});
  codes::FCode full = SplitFs(set, 14);
  EXPECT_EQ(full.Count(), (1 << 14) + 1);
  EXPECT_EQ(DumpCounts(SplitFs(set, 1'000'000'000'000)), DumpCounts(full));
  EXPECT_NE(DumpCounts(SplitFs(set, 13)), DumpCounts(full));
}

TEST(SfcSplitFsTest, OddCodes) {
  struct Row {
    const char* name;
    std::vector<std::string> in;
    int64_t n;
    std::vector<std::string> out;
  };
  const Row rows[] = {
      // An any-outcome match has one option, [254]: splitting there leaves it not played.
      {"any outcome", {"*3 1 0 3 1 0 3 1 0 3 1 0 3 1"}, 1, {"#,1,0,3,1,0,3,1,0,3,1,0,3,1 0 fs"}},
      {"any outcome, then copies",
       {"*3 1 0 3 1 0 3 1 0 3 1 0 3 1"},
       5,
       {"#,1,0,3,1,0,3,1,0,3,1,0,3,1 0 fs"}},
      {"one option everywhere",
       {"33 1 0 3 1 0 3 1 0 3 1 0 3 1"},
       2,
       {"3,1,0,3,1,0,3,1,0,3,1,0,3,1 1 fs"}},
      {"nothing played", {"## # # # # # # # # # # # # #"}, 1, {"#,#,#,#,#,#,#,#,#,#,#,#,#,# 0 fs"}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(DumpCounts(SplitFs(SetOf(New(), row.in), row.n)), row.out) << row.name;
  }

  // A decimal code handed to one step is copied; a marked code is left out of SplitFs.
  codes::FCode out = NewFCode();
  SplitFsOne(DirtyCode(New()->New("31031031031031")), out);
  EXPECT_EQ(DumpCounts(out), (std::vector<std::string>{"31031031031031 1"}));
  codes::FCode marked = SetOf(New(), {"31 1 0 3 1 0 3 1 0 3 1 0 3 1", "31031031031031"});
  marked.Delete(0);
  EXPECT_EQ(DumpCounts(SplitFs(marked, 1)), (std::vector<std::string>{"31031031031031 1"}));
}

TEST(SfcSplitFsTest, KeepsTheSetsCodec) {
  // A goals set stays on the goals codec, whose hits count 15 (not 11) as every goal count.
  codes::FCode goals = SetOf(jqc::New(), {"(013)(23)000000"});
  codes::FCode split = SplitFs(goals, 1);
  EXPECT_EQ(&split.codec(), &goals.codec());
  EXPECT_EQ(Texts(split.codec(), split.List()),
            (std::vector<std::string>{"0,23,0,0,0,0,0,0", "1,23,0,0,0,0,0,0", "3,23,0,0,0,0,0,0"}));
  codes::ByteBuffer three = jqc::New()->New("(013)0000000");
  codes::ByteBuffer two = jqc::New()->New("20000000");
  jqc::New()->ToBin(two);
  const bool first[] = {true};
  EXPECT_EQ(split.codec().BinHitBy(three, two, first), 0);
  EXPECT_EQ(New()->BinHitBy(three, two, first), 1) << "the 14-match codec's 11 hits everything";
}

}  // namespace
// The count without the split agrees with the split, step by step.
TEST(SplitFsCountTest, AgreesWithTheSplit) {
  const std::vector<std::string> sets[] = {
      {"310 31 0 3 1 0 3 1 0 3 1 0 3 1"},
      {"310 31 31 0 3 1 0 3 1 0 3 1 0 3"},
      {"31031031031031"},
      {"310 310 310 1 0 3 1 0 3 1 0 3 1 0", "31031031031031", "30 10 3 1 0 3 1 0 3 1 0 3 1 0"},
  };
  for (const auto& texts : sets) {
    codes::FCode set = NewFCode();
    set.AddStrings(texts);
    for (int64_t n : {0, 1, 2, 3, 5, 14, 20}) {
      EXPECT_EQ(SplitFsCount(set, n), SplitFs(set, n).Count()) << texts[0] << " n=" << n;
    }
  }
}

}  // namespace kelto::codec::sfc
