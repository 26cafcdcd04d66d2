// Ratio, remainder, zone and text columns, and the big-number helpers.
#include "chart/columns/ratio.h"

#include <gtest/gtest.h>

#include "chart/fixture_testing.h"
#include "features/numbers.h"

namespace kelto::chart {
namespace {

using testing::ColumnRows;
using testing::Marked;

// Holds the two registries the tests draw on, a 3-digit game and a five-number game. Row runs a
// column over a single draw, so index 0 is that draw's row, and returns only its marked cells;
// tests that need the width call ColumnRows directly.
class RatioTest : public ::testing::Test {
 protected:
  // The codecs are registered once for the suite, before the first fixture object and its Charts
  // member are constructed.
  static void SetUpTestSuite() { testing::RegisterFixtureCodecs(); }
  std::string Row(const RowFunc& fn, std::vector<uint8_t> draw) {
    return Marked(ColumnRows(fn, {std::move(draw)})[0]);
  }
  // Must stay declared ahead of the two references, because members are initialised in declaration
  // order and both are obtained from it.
  Charts charts_;
  const Utils& d3_ = charts_.Get(lot::k3d);
  const Utils& x15_ = charts_.Get(lot::k15x5);
};

TEST_F(RatioTest, OddBigPrimeRatios) {
  struct Case {
    std::vector<uint8_t> draw;
    const char* want;
  };
  const Case cases[] = {
      // All odd and all prime: flagged; one big of three: marked.
      {{1, 3, 5},
       R"(0:{"s":{"14":true},"t":"3:0"} 1:{"t":"1:2","c":1} 2:{"s":{"14":true},"t":"3:0"})"},
      {{0, 0, 0},
       R"(0:{"s":{"14":true},"t":"0:3"} 1:{"s":{"14":true},"t":"0:3"} 2:{"s":{"14":true},"t":"0:3"})"},
      {{9, 4, 2}, R"(0:{"t":"1:2","c":1} 1:{"t":"1:2","c":1} 2:{"t":"1:2","c":1})"},
  };
  // In 9, 4, 2 only 9 is odd, only 9 is big and only 2 is prime, so all three cells read "1:2".
  for (const Case& c : cases) EXPECT_EQ(Row(CtChBlP3(d3_, 3), c.draw), c.want);
  // A class counting more numbers than the ratio's row has writes nothing.
  EXPECT_EQ(Row(CtChBlP3(d3_, 2), {1, 3, 5}), R"(1:{"t":"1:1","c":1})");
}

TEST_F(RatioTest, RemainderCounts) {
  // Multiples of 3 all land in cell 0; the two empty classes are flagged with "0" instead of being
  // left blank.
  EXPECT_EQ(Row(CtCh012LuP3, {3, 6, 9}),
            R"(0:{"t":"3","c":1} 1:{"s":{"14":true},"t":"0"} 2:{"s":{"14":true},"t":"0"})");
  EXPECT_EQ(Row(CtCh012LuP3, {1, 4, 2}),
            R"(0:{"s":{"14":true},"t":"0"} 1:{"t":"2","c":1} 2:{"t":"1","c":1})");
}

TEST_F(RatioTest, SingleRatiosOfTheFirstZone) {
  EXPECT_EQ(Row(CtBigRatio(x15_), {1, 2, 8, 9, 15}), R"(3:{"t":"3:2","c":1})");
  EXPECT_EQ(Row(CtOddRatio(x15_), {1, 2, 8, 9, 15}), R"(3:{"t":"3:2","c":1})");
  // 1 is counted as prime here, so 1 and 2 make the count 2 and mark cell 2.
  EXPECT_EQ(Row(CtPrimeRatio(x15_), {1, 2, 8, 9, 15}), R"(2:{"t":"2:3","c":1})");
  EXPECT_EQ(ColumnRows(CtBigRatio(x15_), {{1, 2, 8, 9, 15}})[0].size(), 6u);
  EXPECT_EQ(Row(CtBigRatio(d3_), {5, 0, 9}), R"(2:{"t":"2:1","c":1})");
}

TEST_F(RatioTest, ZoneDistribution) {
  // Zone 1 of width 3 covers 4 to 6, so 2, 11 and 13 leave no trace.
  EXPECT_EQ(Row(CtHmFx(x15_, 15, 5, 1), {2, 4, 6, 11, 13}),
            R"(0:{"t":"04","c":1} 2:{"t":"06","c":1})");
  EXPECT_EQ(Row(CtHmFx(x15_, 15, 5, 1), {1, 2, 3, 7, 15}), "");
  // Three parts widen the zone to 5 numbers: zone 2 covers 11 to 15 and puts its ends in cells 0
  // and 4.
  EXPECT_EQ(Row(CtHmFx(x15_, 15, 3, 2), {2, 4, 6, 11, 15}),
            R"(0:{"t":"11","c":1} 4:{"t":"15","c":1})");
  EXPECT_EQ(ColumnRows(CtHmFx(x15_, 15, 3, 0), {{1, 2, 3, 4, 5}})[0].size(), 5u);
}

TEST_F(RatioTest, TextColumnAndNumericHelpers) {
  // The mean is 36 / 5, truncated to 7, and the span is 13 − 2 = 11.
  EXPECT_EQ(Row(CtTxtAdv({features::Mean, features::Max, features::Kd}), {2, 4, 6, 11, 13}),
            R"(0:{"t":"7","c":1} 1:{"t":"13","c":1} 2:{"t":"11","c":1})");
  const std::vector<uint8_t> d = {2, 7, 9};
  EXPECT_EQ(SumFirstLast3D(d3_)(d), 11);
  EXPECT_EQ(CountBig(d3_)(d), 2);
  EXPECT_EQ(SumBig(d3_)(d), 16);
  EXPECT_EQ(SumSmall(d3_)(d), 2);
  EXPECT_EQ(SumFirstLast3D(x15_)(std::vector<uint8_t>{1, 2, 3, 4, 15}), 16);
  EXPECT_EQ(CountBig(x15_)(std::vector<uint8_t>{1, 2, 8, 9, 15}), 3);
}

}  // namespace
}  // namespace kelto::chart
