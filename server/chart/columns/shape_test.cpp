// Value, amplitude, shape and range columns of 3-digit draws.
#include "chart/columns/shape.h"

#include <gtest/gtest.h>

#include "chart/fixture_testing.h"
#include "features/numbers.h"

namespace kelto::chart {
namespace {

using testing::ColumnRows;
using testing::Marked;

// The marked cells of the newest row, and the row's width.
std::string Last(const RowFunc& fn, const std::vector<std::vector<uint8_t>>& draws,
                 size_t* cells = nullptr) {
  // Draws are given oldest first, so the last row is the one that has all the others before it;
  // earlier draws serve only to set up the previous row.
  Json rows = ColumnRows(fn, draws);
  if (cells) *cells = rows.back().size();
  return Marked(rows.back());
}

// Checks each shape column by cell and label, then the row widths. Among the cases, 9 and 0 count
// as neighbours, since 9, 0, 5 falls in the same class as 1, 2, 5, and a pair is recognised
// wherever the equal digits stand. The range cases sit on the borders 249, 250 and 500 and at the
// top, 999.
TEST(ShapeColumnsTest, ShapeClasses) {
  struct Case {
    void (*fn)(Bytes, const Params&, FtRow&);
    std::vector<uint8_t> draw;
    size_t cell;
    const char* label;
  };
  const Case cases[] = {
      {CtOtLxP3, {1, 3, 5}, 0, "升"},       {CtOtLxP3, {5, 3, 1}, 1, "降"},
      {CtOtLxP3, {1, 5, 3}, 2, "凸"},       {CtOtLxP3, {5, 1, 3}, 3, "凹"},
      {CtOtLxP3, {4, 4, 4}, 4, "平"},       {CtOtLxP3, {1, 3, 3}, 5, "偏"},
      {CtOtLxP3, {3, 3, 1}, 5, "偏"},       {CtJbLxP3, {1, 2, 2}, 0, "ABB"},
      {CtJbLxP3, {1, 2, 1}, 1, "ABA"},      {CtJbLxP3, {2, 2, 1}, 2, "BBA"},
      {CtJbLxP3, {7, 7, 7}, 3, "AAA"},      {CtJbLxP3, {1, 2, 3}, 4, "ABC"},
      {CtChLxP3, {1, 1, 2}, 1, "组三"},     {CtChLxP3, {2, 1, 1}, 1, "组三"},
      {CtChLxP3, {1, 2, 1}, 1, "组三"},     {CtChLxP3, {3, 3, 3}, 2, "豹子"},
      {CtChLxP3, {1, 2, 3}, 0, "组六"},     {CtLhLxP3, {1, 2, 3}, 0, "顺序三连"},
      {CtLhLxP3, {2, 1, 3}, 1, "乱序三连"}, {CtLhLxP3, {1, 1, 2}, 2, "组三两连"},
      {CtLhLxP3, {1, 2, 5}, 3, "百十两连"}, {CtLhLxP3, {9, 0, 5}, 3, "百十两连"},
      {CtLhLxP3, {1, 5, 2}, 4, "百个两连"}, {CtLhLxP3, {5, 1, 2}, 5, "十个两连"},
      {CtLhLxP3, {1, 5, 8}, 6, "不连"},     {CtRangeP3, {2, 4, 9}, 0, "A"},
      {CtRangeP3, {2, 5, 0}, 1, "B"},       {CtRangeP3, {5, 0, 0}, 2, "C"},
      {CtRangeP3, {9, 9, 9}, 3, "D"},
  };
  for (const Case& c : cases) {
    // Cell number and label are both part of the expected text, so swapped labels or a shifted
    // index would each fail.
    const std::string want = std::to_string(c.cell) + R"(:{"t":")" + c.label + R"(","c":1})";
    EXPECT_EQ(Last(c.fn, {c.draw}), want) << DumpJson(Json(c.draw));
  }
  size_t cells = 0;
  EXPECT_EQ(Last(CtOtLxP3, {{1, 2}}, &cells), "");  // too short: nothing
  // The row keeps its six cells although two digits are too few to classify.
  EXPECT_EQ(cells, 6u);
  const std::pair<void (*)(Bytes, const Params&, FtRow&), size_t> widths[] = {
      {CtJbLxP3, 5}, {CtLhLxP3, 7}, {CtChLxP3, 3}, {CtRangeP3, 4}};
  for (const auto& w : widths) {
    // Only the width matters here, so the returned marks are ignored.
    Last(w.first, {{1, 2, 3}}, &cells);
    EXPECT_EQ(cells, w.second);
  }
}

TEST(ShapeColumnsTest, ValuesAndAmplitudes) {
  EXPECT_EQ(Div3(std::vector<uint8_t>{1, 2, 3}), 0);
  // 124 is 3 × 41 + 1.
  EXPECT_EQ(Div3(std::vector<uint8_t>{1, 2, 4}), 1);
  EXPECT_EQ(Kd(std::vector<uint8_t>{5, 2, 7}), 5);
  size_t cells = 0;
  // The oldest row's amplitude is the value itself.
  EXPECT_EQ(Last(CtHzZfP3, {{9, 9, 9}}, &cells), R"(18:{"t":"27","c":1})");
  EXPECT_EQ(cells, 19u);
  // The sum moves from 27 to 0; the amplitude has no sign, so the drop gives 27, held in the last
  // cell with its full value as text.
  EXPECT_EQ(Last(CtHzZfP3, {{9, 9, 9}, {0, 0, 0}}), R"(18:{"t":"27","c":1})");
  EXPECT_EQ(Last(CtHzZfP3, {{1, 1, 1}, {1, 2, 3}}), R"(3:{"t":"3","c":1})");
  // The sum 15 ends in 5 and the span is 2, which makes 7.
  EXPECT_EQ(Last(CtHKhP3, {{4, 5, 6}}, &cells), R"(7:{"t":"7","c":1})");
  EXPECT_EQ(cells, 19u);
  EXPECT_EQ(Last(CtHKhZfP3, {{9, 9, 9}}, &cells), R"(7:{"t":"7","c":1})");
  EXPECT_EQ(cells, 15u);
  // The first draw gives 8 + 9 = 17 and the second 0, so the amplitude 17 is folded into cell 14.
  EXPECT_EQ(Last(CtHKhZfP3, {{9, 0, 9}, {0, 0, 0}}), R"(14:{"t":"17","c":1})");
  EXPECT_EQ(Last(CtZfP3(Kd), {{5, 2, 7}}, &cells), R"(5:{"t":"5","c":1})");
  EXPECT_EQ(cells, 10u);
  // The span goes from 5 to 1, a move of 4.
  EXPECT_EQ(Last(CtZfP3(Kd), {{5, 2, 7}, {1, 1, 2}}), R"(4:{"t":"4","c":1})");
  EXPECT_EQ(Last(CtZfP3(features::Hkc), {{4, 5, 6}, {1, 1, 1}}), R"(0:{"t":"0","c":1})");
  // The mean 7 / 3 is truncated to 2.
  EXPECT_EQ(Last(CtP3(features::Mean), {{1, 2, 4}}), R"(2:{"t":"2","c":1})");
  EXPECT_EQ(Last(CtTxtP3(features::Sum), {{9, 9, 9}}, &cells), R"(0:{"t":"27","c":1})");
  EXPECT_EQ(cells, 1u);
}

}  // namespace
}  // namespace kelto::chart
