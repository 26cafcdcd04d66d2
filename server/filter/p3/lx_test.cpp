/*
 * Checks the three-digit shape types over all 1000 codes, the reading of LxConfig from JSON, and
 * the digit-pair functions against values worked by hand. D turns short texts into digit arrays
 * for the pair tests, while the partition test makes its digits from a counter. No state passes
 * between the tests.
 */
#include "filter/p3/lx.h"

#include <gtest/gtest.h>

#include <array>

#include "filter/p3/em.h"
#include "lib/error.h"

namespace kelto::filter::p3 {
namespace {

using features::p3::LxTest;

// Reads exactly three characters and checks none of them, so the text needs at least three digits;
// "901" gives 9, 0, 1.
std::array<uint8_t, 3> D(const char* text) {
  return {static_cast<uint8_t>(text[0] - '0'), static_cast<uint8_t>(text[1] - '0'),
          static_cast<uint8_t>(text[2] - '0')};
}

// Each group of 0-2 splits the straight codes into disjoint types.
TEST(P3LxTest, GroupsPartitionTheCodes) {
  const CodeLx lx = CodeLx::Standard();
  for (size_t g = 0; g < 3; ++g) {
    for (int n = 0; n < 1000; ++n) {
      const uint8_t d[3] = {static_cast<uint8_t>(n / 100), static_cast<uint8_t>(n / 10 % 10),
                            static_cast<uint8_t>(n % 10)};
      // Counts the types of group g that accept the code: 0 would be a gap in the group, 2 an
      // overlap.
      int held = 0;
      for (LxTest t : lx.F[g]) held += t(Numbers(d, 3)) ? 1 : 0;
      ASSERT_EQ(held, 1) << g << " " << n;
    }
  }
}

TEST(P3LxTest, ConfigText) {
  LxConfig c;
  const Json p =
      Json::parse(R"({"z":{"i":0,"t":"基本类型"},"v":[0,1],"t":["ABB","ABA","BBA","AAA","ABC"]})");
  // The entries of "v" are indexes into "t": 0 and 1 pick ABB and ABA for the text.
  c.Unmarshal(&p);
  EXPECT_EQ(c.String(), "保留|基本类型|ABB,ABA");
  EXPECT_TRUE(c.Valid());
  LxConfig empty;
  empty.Unmarshal(nullptr);
  EXPECT_FALSE(empty.Valid());
  // In turn: no "z", no "v", no "t", and a "v" that is not an array.
  for (const char* bad : {R"({"v":[0],"t":[]})", R"({"z":{},"t":[]})", R"({"z":{},"v":[0]})",
                          R"({"z":{},"v":3,"t":[]})"}) {
    LxConfig r;
    const Json q = Json::parse(bad);
    try {
      r.Unmarshal(&q);
      ADD_FAILURE() << bad;
    } catch (const Error& e) {
      EXPECT_STREQ(e.what(), "无效参数设置") << bad;
    }
  }
  LxConfig r;
  const Json q = Json::parse(R"({"z":{},"v":["x"],"t":[]})");
  EXPECT_THROW(r.Unmarshal(&q), Error);
}

TEST(P3EmTest, PairFunctions) {
  const auto c = D("901");
  EXPECT_EQ(F01Diff(c), 9);
  EXPECT_EQ(F02Diff(c), 8);
  EXPECT_EQ(F12Diff(c), -1);
  EXPECT_EQ(F01Em(c), 90);
  EXPECT_EQ(F02Em(c), 91);
  EXPECT_EQ(F12Em(c), 1);
  EXPECT_EQ(CodeEmc().Ds(c, 0), 18);
  EXPECT_EQ(CodeEmc().Ds(D("091"), 0), 0);
  EXPECT_FALSE(CodeEmc().Accepts(3));
  EXPECT_TRUE(CodeEm().Accepts(0));
  using Set = std::vector<std::string>;
  // Digits are ordered within a pair and equal pairs merge: 115 has 11, 15 and 15, which leaves
  // two.
  EXPECT_EQ(FZx2M(D("115")), (Set{"11", "15"}));
  EXPECT_EQ(FZx2M(D("551")), (Set{"15", "55"}));
  EXPECT_EQ(FZx2M(D("555")), (Set{"55"}));
  EXPECT_EQ(FZx2M(D("931")), (Set{"13", "19", "39"}));
  EXPECT_EQ(PairIndex()[10], 11);
  EXPECT_EQ(PairTitles()[54], "99");
}

}  // namespace
}  // namespace kelto::filter::p3
