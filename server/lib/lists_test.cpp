/*
 * Checks the list helpers on small fixed inputs, comparing whole texts or orders. ParseInts comes
 * from convert.h and is covered here beside them.
 */
#include "lib/lists.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "lib/convert.h"

namespace kelto {
namespace {

TEST(ListsTest, TextForms) {
  struct Case {
    std::vector<int64_t> v;
    const char* want;
  };
  // The two-value list {5, 6} stays "5,6", while the same pair at the end of a longer list becomes
  // "5~6". The last row takes a run across zero.
  const Case humanized[] = {
      {{1, 2, 3, 5}, "1~3,5"},
      {{1, 2, 5, 6}, "1~2,5~6"},
      {{1, 3, 5}, "1,3,5"},
      {{5, 6}, "5,6"},
      {{}, ""},
      {{-2, -1, 0, 4}, "-2~0,4"},
  };
  for (const Case& c : humanized) EXPECT_EQ(HumanizeRange(c.v), c.want);

  const int64_t ints[] = {3, -4, 0};
  EXPECT_EQ(JoinInts(ints, " "), "3 -4 0");
  const uint8_t bytes[] = {7, 10, 255};
  EXPECT_EQ(JoinBytes(bytes, "-"), "7-10-255");
  EXPECT_EQ(JoinBytesF(
                bytes, [](uint8_t b) { return b > 9 ? "x" : "y"; }, ""),
            "yxx");
  EXPECT_EQ(JoinBytes({}, ","), "");
  EXPECT_EQ(GroupThousands(10'000'000), "10,000,000");
  EXPECT_EQ(GroupThousands(1'000'000'000), "1,000,000,000");
  EXPECT_EQ(GroupThousands(180'000'000), "180,000,000");
  EXPECT_EQ(GroupThousands(999), "999");
}

TEST(ListsTest, Parsing) {
  EXPECT_EQ(ParseInts("3、12 -4"), (std::vector<int64_t>{3, 12, -4}));
  EXPECT_EQ(Perm(3), (std::vector<int64_t>{0, 1, 2}));
  EXPECT_TRUE(Perm(-1).empty());
}

TEST(ListsTest, Orderings) {
  // Two NaN scores, one in the middle, check that NaNs compare as equivalent among themselves and
  // still go last.
  std::vector<TupleIF> kv = {{1, 3.0},
                             {2, std::numeric_limits<double>::quiet_NaN()},
                             {3, -1.0},
                             {4, std::numeric_limits<double>::quiet_NaN()},
                             {5, 2.0}};
  SortKv(kv);
  EXPECT_EQ(kv[0].k, 3);
  EXPECT_EQ(kv[1].k, 5);
  EXPECT_EQ(kv[2].k, 1);
  // Only the scores are checked, since std::sort may leave the two NaN entries in either order.
  EXPECT_TRUE(std::isnan(kv[3].v) && std::isnan(kv[4].v)) << "not-a-number scores sort last";
  SortKvByKey(kv);
  // Keys 1 to 5 must all be back in place, so neither sort lost or repeated an entry.
  for (size_t i = 0; i < kv.size(); ++i) EXPECT_EQ(kv[i].k, i + 1);
  std::vector<uint8_t> b = {9, 1, 5};
  SortByteSlice(b);
  EXPECT_EQ(b, (std::vector<uint8_t>{1, 5, 9}));
}

}  // namespace
}  // namespace kelto
