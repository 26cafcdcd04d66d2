// The 5-digit game's own columns: text columns one draw at a time, repeat columns over the rows
// of one table.
#include "chart/p5/columns.h"

#include <gtest/gtest.h>

#include "chart/columns/digit.h"
#include "chart/p5/repeat.h"
#include "chart/row_testing.h"
#include "features/numbers.h"

namespace kelto::chart {
namespace {

using testing::ColumnRows;
using testing::Marked;
using Draws = std::vector<std::vector<uint8_t>>;

// A marked cell (count n) and a flagged one, as Marked writes them.
std::string M(int cell, const std::string& text, int n = 1) {
  // The text must equal Marked's output character for character, key order included, because the
  // tests compare whole strings.
  return std::to_string(cell) + R"(:{"t":")" + text + R"(","c":)" + std::to_string(n) + "}";
}
// A flagged cell has mark 14 and no "c" entry, which tells it apart from a marked cell with the
// same text.
std::string L(int cell, const std::string& text) {
  return std::to_string(cell) + R"(:{"s":{"14":true},"t":")" + text + R"("})";
}
std::string Join(std::initializer_list<std::string> cells) {
  std::string out;
  for (const std::string& c : cells) out += (out.empty() ? "" : " ") + c;
  return out;
}

class P5ColumnsTest : public testing::RegistryTest<lot::kP5> {
 protected:
  // Built from u_ of the base class, which is constructed first. As a member it lives through the
  // whole test, longer than the columns made from it.
  const Lhc lhc_ = LhcP5(u_);
};

// For 1 2 3 4 5 the sums are 15, 6 and 9, with |6 − 9| = 3. The spans are 5 − 1 = 4, 3 − 1 = 2 and
// 5 − 4 = 1, then |2 − 1| = 1 and 2 + 1 = 3. The number closing each case is the row's cell count,
// which a rejected draw must keep as well.
TEST_F(P5ColumnsTest, TextColumnsOfOneDraw) {
  const std::string hz = Join({M(0, "15"), M(1, "6"), M(2, "9"), M(3, "3")});
  const std::string kd = Join({M(0, "4"), M(1, "2"), M(2, "1"), M(3, "1"), M(4, "3")});
  const std::string draw = Join({M(0, "9"), M(1, "0"), M(2, "4"), M(3, "3"), M(4, "1")});
  // The c_str() pointers of the inline Join results last until this whole statement ends; taken in
  // a separate statement they would dangle.
  testing::CheckRows({
      {"hm.txt", CtHmP5Text, {9, 0, 4, 3, 1}, draw.c_str(), 5},
      {"hz.t", CtTxtHzP5(features::Sum), {1, 2, 3, 4, 5}, hz.c_str(), 4},
      {"hzw.t",
       CtTxtHzP5(features::SumWei),
       {9, 9, 9, 8, 8},
       Join({M(0, "3"), M(1, "7"), M(2, "6"), M(3, "1")}).c_str(),
       4},
      {"kd.t", CtTxtKdP5(features::Kd), {1, 2, 3, 4, 5}, kd.c_str(), 5},
      {"otlx rise rise", CtOtLxTxtP5, {1, 2, 3, 4, 5}, Join({L(0, "升"), L(1, "升")}).c_str(), 2},
      {"otlx rise fall", CtOtLxTxtP5, {1, 2, 3, 5, 4}, Join({M(0, "升"), M(1, "降")}).c_str(), 2},
      {"otlx other flat", CtOtLxTxtP5, {2, 2, 3, 6, 6}, Join({M(0, "偏"), M(1, "平")}).c_str(), 2},
      {"otlx flat flat", CtOtLxTxtP5, {7, 7, 7, 0, 0}, Join({L(0, "平"), L(1, "平")}).c_str(), 2},
      {"otlx peak fall", CtOtLxTxtP5, {1, 5, 2, 9, 0}, Join({M(0, "凸"), M(1, "降")}).c_str(), 2},
      {"lhlx 135 45", CtOtLhTxtP5, {1, 3, 5, 4, 5}, Join({M(0, "✖"), M(1, "☑")}).c_str(), 2},
      // 9 and 0 are neighbours in the front three, not in the back two.
      {"lhlx 905 00", CtOtLhTxtP5, {9, 0, 5, 0, 0}, Join({M(0, "☑"), M(1, "✖")}).c_str(), 2},
      {"lhlx back 90", CtOtLhTxtP5, {1, 3, 5, 9, 0}, Join({M(0, "✖"), M(1, "✖")}).c_str(), 2},
      {"lhlx.t 321 98", CtLhTxtP5, {3, 2, 1, 9, 8}, Join({M(0, "123"), M(1, "98")}).c_str(), 2},
      {"lhlx.t 159 00", CtLhTxtP5, {1, 5, 9, 0, 0}, "", 2},
      {"lhlx.t 905 45", CtLhTxtP5, {9, 0, 5, 4, 5}, M(1, "45").c_str(), 2},
      {"chm", CtChmTxtP5, {1, 8, 1, 3, 6}, Join({M(0, "181"), M(1, "36")}).c_str(), 2},
      {"chm none", CtChmTxtP5, {2, 4, 5, 7, 9}, "", 2},
      {"jh.t",
       CtHmP5JhText(u_, features::IsOdd),
       {3, 8, 5, 1, 3},
       Join({M(0, "13"), M(1, "5")}).c_str(),
       2},
      {"zh.t none", CtHmP5JhText(u_, features::IsPrime), {4, 6, 8, 0, 9}, "", 2},
      {"hh.t",
       CtHmP5JhText(u_, IsCompositeDigit),
       {9, 4, 6, 8, 0},
       Join({M(0, "04"), M(1, "689")}).c_str(),
       2},
      {"oh.t all big", CtHmP5JhText(u_, features::IsEven), {8, 8, 6, 6, 1}, M(1, "68").c_str(), 2},
      {"short draw", CtTxtKdP5(features::Kd), {1, 2, 3, 4}, "", 5},
      {"digit past 9", CtHmP5Text, {1, 2, 3, 4, 10}, "", 5},
  });
}

// The cell index follows the column's own digit order, not the digit's value. With 5 … 9 before 0
// … 4, digit 5 lands in cell 0 and 4 in cell 9; with the odd digits first, 8 is in cell 9. A
// repeated digit raises the count of its cell.
TEST_F(P5ColumnsTest, ClassOrderDistributions) {
  testing::CheckRows({
      {"dxfb",
       CtDxBigP5,
       {5, 5, 0, 9, 4},
       Join({M(0, "5", 2), M(4, "9"), M(5, "0"), M(9, "4")}).c_str(),
       10},
      {"jofb",
       CtJoFbP5,
       {1, 0, 8, 8, 9},
       Join({M(0, "1"), M(4, "9"), M(5, "0"), M(9, "8", 2)}).c_str(),
       10},
      {"zhfb",
       CtZhFbP5,
       {7, 0, 9, 2, 4},
       Join({M(1, "2"), M(4, "7"), M(5, "0"), M(6, "4"), M(9, "9")}).c_str(),
       10},
  });
}

// Cells 0 to 2 stand for the number of repeated positions, and cell 3 flags their letters, A to E
// for d1 to d5. In "sq3h2" the earlier front three 1 2 3 meets the new back two 3 1: the 1 at A
// and the 3 at C repeat, so cell 2 is marked and cell 3 reads "AC".
TEST_F(P5ColumnsTest, RepeatColumnsOverTheTableRows) {
  struct Case {
    const char* name;
    RowFunc fn;
    Draws draws;
    std::string want;  // of the newest row
  };
  // Draws run from oldest to newest. Three repeated positions share cell 2 with two, so only the
  // letters "ABC" show that there were three; without a repeat, cell 3 stays empty.
  const Case cases[] = {
      // The oldest row compares with 0 0 0 0 0.
      {"s1q2q3 oldest", CtS1H2Q3TxtP5(lhc_), {{0, 1, 2, 3, 4}}, Join({M(2, "2"), L(3, "DE")})},
      {"sq3h2 oldest", CtSq3H2CfTxtP5(lhc_), {{0, 1, 2, 3, 4}}, M(0, "0")},
      {"sq3h2",
       CtSq3H2CfTxtP5(lhc_),
       {{1, 2, 3, 7, 8}, {9, 0, 4, 3, 1}},
       Join({M(2, "2"), L(3, "AC")})},
      {"sq3cf",
       CtSQ3CfTxtP5(lhc_),
       {{1, 2, 3, 4, 4}, {3, 2, 1, 9, 9}},
       Join({M(2, "2"), L(3, "ABC")})},
      {"bq3h2 three clamped",
       CtBq3H2CfTxtP5(lhc_),
       {{5, 5, 5, 5, 0}},
       Join({M(2, "2"), L(3, "ABC")})},
      {"bq3h2 one", CtBq3H2CfTxtP5(lhc_), {{1, 2, 3, 4, 2}}, Join({M(1, "1"), L(3, "B")})},
      {"s1q2q3",
       CtS1H2Q3TxtP5(lhc_),
       {{0, 0, 0, 7, 5}, {5, 1, 2, 0, 0}},
       Join({M(1, "1"), L(3, "E")})},
      // Two rows back: the first row of three, never the middle one.
      {"s2q2q3",
       CtS2H2Q3TxtP5(lhc_),
       {{0, 0, 0, 7, 5}, {7, 5, 0, 0, 0}, {5, 1, 2, 0, 0}},
       Join({M(1, "1"), L(3, "E")})},
      {"s2q3h2",
       CtS2q3H2CfTxtP5(lhc_),
       {{1, 9, 5, 0, 0}, {0, 0, 0, 0, 0}, {4, 4, 4, 9, 1}},
       Join({M(2, "2"), L(3, "AB")})},
      // The second row has only one row before it: two back is the zero draw (the first row
      // would give "B").
      {"s2q3h2 second row",
       CtS2q3H2CfTxtP5(lhc_),
       {{1, 9, 5, 3, 3}, {4, 4, 4, 0, 9}},
       Join({M(2, "2"), L(3, "ABC")})},
  };
  for (const Case& c : cases) {
    const Json rows = ColumnRows(c.fn, c.draws);
    ASSERT_EQ(rows.size(), c.draws.size()) << c.name;
    EXPECT_EQ(Marked(rows.back()), c.want) << c.name;
    // Marked lists the filled cells only, so the width of the row is checked on its own.
    EXPECT_EQ(rows.back().size(), 4u) << c.name;
  }
}

}  // namespace
}  // namespace kelto::chart
