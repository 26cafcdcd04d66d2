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

TEST(ExtendTest, OverlappingVariantsComeOnceAtTheirFirstPlace) {
  codes::FCode set = codec::sfc::NewFCode();
  set.AddStr("33333333333333");
  set.AddStr("13333333333333");
  set.Extend(1);
  const std::vector<std::string> texts = Texts(set);
  ASSERT_EQ(texts.size(), 29u + 26u);  // 33…, 03… and 13… itself are met already
  EXPECT_EQ(texts[0], "13333333333333");
  EXPECT_EQ(texts[28], "33333333333333");
  EXPECT_EQ(texts[29], "11333333333333");
}

TEST(ExtendTest, ARoundPastTheLimitIsRefusedBeforeItGrows) {
  codes::FCode set = codec::sfc::NewFCode();
  set.AddStr("33333333333333");
  const int64_t n = codes::kMaxExpandCodes / 29 + 1;
  for (int64_t i = 1; i < n; ++i) set.Add(set[0]);
  try {
    set.Extend(1);
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "展开的号码超过50000000注的上限");
  }
  EXPECT_EQ(set.Count(), n);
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
