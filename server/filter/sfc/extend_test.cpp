#include "filter/sfc/extend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codec/jqc/jqc.h"
#include "codec/sfc/sfc.h"
#include "codes/comb.h"
#include "lib/error.h"

namespace kelto::filter::sfc {
namespace {

std::vector<std::string> Texts(const codes::FCode& set) {
  std::vector<std::string> out;
  for (size_t i = 0; i < set.List().size(); ++i) out.push_back(set.Text(i));
  return out;
}

TEST(ExtendTest, VariantCountsMatchTheVariants) {
  struct Case {
    codes::FCode set;
    const char* ticket;
  };
  Case cases[] = {
      {codec::sfc::NewFCode(), "33333333333333"},
      {codec::sfc::NewFCode(), "3#*0113##*3103"},
      {codec::sfc::NewFCode(), "##############"},
      {codec::jqc::NewFCode(), "0123#*32"},
  };
  for (Case& c : cases) {
    c.set.AddStr(c.ticket);
    const codes::CodeView code = c.set[0];
    EXPECT_EQ(c.set.codec().ExtendCount(code),
              static_cast<int64_t>(c.set.codec().Extend(code).size()))
        << c.ticket;
  }
}

// A small round tells the codes apart by a hash index, a big one (here made big by repeats of
// the second code, which add nothing) by a bitmap: the result is the same.
TEST(ExtendTest, OverlappingVariantsComeOnceAtTheirFirstPlace) {
  for (int copies : {1, 10000}) {
    SCOPED_TRACE(copies);
    codes::FCode set = codec::sfc::NewFCode();
    set.AddStr("33333333333333");
    set.AddStr("13333333333333");
    for (int i = 1; i < copies; ++i) set.Add(set[1]);
    set.Extend(1);
    const std::vector<std::string> texts = Texts(set);
    ASSERT_EQ(texts.size(), 29u + 26u);  // 33…, 03… and 13… itself are met already
    EXPECT_EQ(texts[0], "13333333333333");
    EXPECT_EQ(texts[28], "33333333333333");
    EXPECT_EQ(texts[29], "11333333333333");
  }
}

// Variants of different codes coincide: a round is judged by the distinct codes it makes, so
// a result within the limit is never refused, however many variants lead to it.
TEST(ExtendTest, ARoundCountsTheDistinctCodesItMakes) {
  struct Case {
    const char* name;
    codes::FCode set;
    const char* ticket;
    int64_t copies;
    int64_t rounds;
    int64_t want;
  };
  Case cases[] = {
      // 1,724,138 copies make 50,000,002 variants, 29 of them distinct.
      {"many copies", codec::sfc::NewFCode(), "33333333333333", codes::kMaxExpandCodes / 29 + 1,
       1, 29},
      // The tenth round makes 72,751,285 variants of the 3,533,689 codes within ten changes of
      // the code (the sum of C(14, k) 2^k for k up to 10).
      {"ten rounds", codec::sfc::NewFCode(), "33333333333333", 1, 10, 3533689},
      {"unplayed matches stay", codec::sfc::NewFCode(), "3#3#3#3#3#3#3#", 1, 8, 2187},  // 3^7
      {"goals", codec::jqc::NewFCode(), "01230123", 1, 9, 65536},  // 4^8
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.set.AddStr(c.ticket);
    for (int64_t i = 1; i < c.copies; ++i) c.set.Add(c.set[0]);
    c.set.Extend(c.rounds);
    EXPECT_EQ(c.set.Count(), c.want);
    EXPECT_FALSE(c.set.Unique());  // no repeats
  }
}

TEST(ExtendTest, PackedShrinkKeepsWhatTheCodecShrinkKeeps) {
  codes::FCode set = codec::sfc::NewFCode();
  uint32_t x = 88172645u;
  for (int i = 0; i < 3000; ++i) {
    std::string t;
    for (int m = 0; m < 14; ++m) {
      x ^= x << 13;
      x ^= x >> 17;
      x ^= x << 5;
      t += "3103#"[m < 4 ? x % 3 : x % 5];  // the last ten matches sometimes not played
    }
    set.AddStr(t);
  }
  for (int k : {-1, 8, 9, 10, 14}) {
    codes::FCode packed = set.Clone();
    ASSERT_TRUE(ShrinkPacked(packed, k, 12345));
    codes::FCode plain = set.Clone();
    plain.ToBin();
    plain.Shrink(k, 12345);
    plain.ToDec();
    EXPECT_EQ(Texts(packed), Texts(plain)) << k;
    if (k < 14) {
      EXPECT_LT(packed.Count(), set.Count()) << k;
    }
  }
  codes::FCode any = codec::sfc::NewFCode();
  any.AddStr("3333333333333*");
  any.AddStr("33333333333331");
  EXPECT_FALSE(ShrinkPacked(any, 13, 1));
  EXPECT_EQ(any.Count(), 2);
}

}  // namespace
}  // namespace kelto::filter::sfc
