// Rise-flat-fall columns over consecutive rows.
#include "chart/columns/spj.h"

#include <gtest/gtest.h>

#include "chart/fixture_testing.h"

namespace kelto::chart {
namespace {

using testing::ColumnRows;
using testing::Marked;

// The label marked in each row, "" for a row without mark.
std::string Moves(const RowFunc& fn, const std::vector<std::vector<uint8_t>>& draws) {
  // Condenses a run of rows into one string, each row as its label followed by the cell number, so
  // that a right label in the wrong cell is noticed. A row without a mark contributes "-".
  std::string out;
  for (const Json& row : ColumnRows(fn, draws)) {
    std::string label = "-";
    for (size_t i = 0; i < row.size(); ++i) {
      // The presence of "c" is what tells a marked cell from a blank one.
      if (row[i].contains("c")) label = row[i]["t"].get<std::string>() + std::to_string(i);
    }
    out += (out.empty() ? "" : " ") + label;
  }
  return out;
}

TEST(SpjTest, EachMeasureAgainstTheRowBefore) {
  struct Case {
    const char* name;
    RowFunc fn;
    std::vector<std::vector<uint8_t>> draws;
    const char* want;  // label and cell per row
  };
  const Case cases[] = {
      // The oldest row compares with 0.
      {"dw1 000", CtDwFSpj(0), {{0, 0, 0}}, "平1"},
      {"dw1 527", CtDwFSpj(0), {{5, 2, 7}}, "升0"},
      {"kd 527", CtKdSpj, {{5, 2, 7}}, "升0"},
      {"dw1", CtDwFSpj(0), {{1, 2, 3}, {3, 2, 1}, {3, 0, 0}, {0, 0, 0}}, "升0 升0 平1 降2"},
      {"dw3", CtDwFSpj(2), {{1, 2, 3}, {3, 2, 1}}, "升0 降2"},
      {"hz", CtHzSpj, {{1, 2, 3}, {3, 2, 1}, {9, 0, 0}}, "升0 平1 升0"},
      {"pjz", CtPjzSpj, {{1, 2, 3}, {3, 2, 1}, {1, 2, 4}, {0, 0, 9}}, "升0 平1 平1 升0"},
      {"hzw", CtHzWeiSpj, {{9, 9, 0}, {0, 0, 0}, {0, 0, 1}}, "升0 降2 升0"},
      {"kd", CtKdSpj, {{0, 9, 0}, {4, 4, 4}, {4, 4, 5}}, "升0 降2 升0"},
      {"dw5 of a 3-digit code", CtDwFSpj(4), {{1, 2, 3}}, "-"},
  };
  // In the "pjz" case the sums 6, 6, 7 and 9 give truncated means 2, 2, 2 and 3, so the third row
  // is flat although its sum rose. In "hzw" the first sum, 18, counts as 8, and the following 0 is
  // a fall.
  for (const Case& c : cases) EXPECT_EQ(Moves(c.fn, c.draws), c.want) << c.name;
}

TEST(SpjTest, RowJson) {
  Json rows = ColumnRows(CtHzSpj, {{1, 2, 3}, {3, 2, 1}});
  // Checks the full row as well, since blank cells must appear as empty objects that hold their
  // place.
  EXPECT_EQ(DumpJson(rows[1]), R"([{},{"t":"平","c":1},{}])");
  EXPECT_EQ(Marked(rows[0]), R"(0:{"t":"升","c":1})");
}

}  // namespace
}  // namespace kelto::chart
