/*
 * Tests the trend table from single cells up to the passes, together with the issue and position
 * columns. Pass and setter checks compare a cell's whole Render text, so a surplus mark fails as
 * surely as a missing one. For the passes, Build fills an issue column and one data column and
 * runs them; afterwards the data column holds the draw rows followed by the five footer rows, and
 * the cases address both by row number.
 */
#include "chart/table.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "chart/columns/basic.h"
#include "lib/error.h"

namespace kelto::chart {
namespace {

// A cell as "s=1,2 t=x m=3 c=1 id=.. tid=a|b", fields left out when empty.
std::string Render(const FtCell& cell) {
  // Tooltips are left out, so a test that needs one reads tooltip() itself. Zeros do not show
  // either: "s=2" on a footer cell means the statistic 0.
  std::string out;
  auto add = [&](const std::string& part) { out += (out.empty() ? "" : " ") + part; };
  if (cell.stat != 0) {
    std::string marks;
    // Marks come out in rising order, so expected lists must be sorted by number, as in 6,8,10.
    for (int m = 0; m <= kMaxCellStat; ++m) {
      if (cell.Has(static_cast<FtCellStat>(m)))
        marks += (marks.empty() ? "" : ",") + std::to_string(m);
    }
    add("s=" + marks);
  }
  if (!cell.text().empty()) add("t=" + std::string(cell.text()));
  if (cell.miss != 0) add("m=" + std::to_string(cell.miss));
  if (cell.count != 0) add("c=" + std::to_string(cell.count));
  if (!cell.id().empty()) add("id=" + cell.id());
  if (!cell.target_id().empty()) {
    std::string ids;
    for (const std::string& id : cell.target_id()) ids += (ids.empty() ? "" : "|") + id;
    add("tid=" + ids);
  }
  return out;
}

// One column of `width` cells: row r hits the cells rows[r] (text = the cell index).
FtTable Build(size_t width, FtCellStat stat, bool allow_pre,
              const std::vector<std::set<size_t>>& rows) {
  // Init supplies the issue header, so the header pushed here belongs to column 1. Its sub-titles
  // become the labels of the pre-selection row when allow_pre is set.
  FtTable t;
  t.Init(1);
  ChartItem h;
  h.title = "test";
  h.stat = stat;
  h.allow_pre = allow_pre;
  for (size_t i = 0; i < width; ++i) h.sub_title.push_back(std::to_string(i));
  t.header.push_back(h);
  for (size_t r = 0; r < rows.size(); ++r) {
    Code code;
    code.issue = 2023001 + static_cast<int64_t>(r);
    // The issue column gets a row per draw as well, so its footer labels start at the same row
    // number as the statistics of column 1.
    FtRow issue = t.column[0].AppendRow();
    CtIssue(code, issue);
    FtRow row = t.column[1].AppendRow();
    // Done for a draw with an empty set too: its cells exist and count as misses.
    row.Resize(width);
    for (size_t j : rows[r]) row[j].SetValue(static_cast<int64_t>(j));
  }
  // The draw rows must be complete here; after this call the columns include their footers.
  t.RunPasses();
  return t;
}

// One draw per value, hitting that cell alone: {1, 2} becomes two draws.
std::vector<std::set<size_t>> Values(std::initializer_list<size_t> values) {
  std::vector<std::set<size_t>> rows;
  for (size_t v : values) rows.push_back({v});
  return rows;
}

// An empty set gives n draws without a hit.
std::vector<std::set<size_t>> Repeat(size_t n, std::set<size_t> row) {
  return std::vector<std::set<size_t>>(n, row);
}

// An empty want demands a cell with no mark, text, omission, count or link.
struct Check {
  size_t row;  // draw rows first, then the five footer rows
  size_t cell;
  const char* want;
};

// Cells not listed in checks are not examined. When set, more receives the finished table for
// checks better written as a loop.
struct PassCase {
  const char* name;
  size_t width;
  FtCellStat stat;
  bool allow_pre;
  std::vector<std::set<size_t>> rows;
  std::vector<Check> checks;  // cells of column 1
  std::function<void(const FtTable&)> more = nullptr;
};

// GoogleTest finds this overload by argument lookup and prints the case name instead of the
// object's bytes.
void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }

class PassTest : public ::testing::TestWithParam<PassCase> {};

TEST_P(PassTest, MarksAndFooters) {
  const PassCase& c = GetParam();
  FtTable t = Build(c.width, c.stat, c.allow_pre, c.rows);
  // Footer cells are addressed from the number of draws, so with a wrong row count the checks
  // below would look at the wrong rows; the test stops here instead.
  ASSERT_EQ(t.column[1].rows(), c.rows.size() + kFooterRows);
  for (const Check& check : c.checks) {
    const FtCell* cell = t.column[1].Find(check.row, check.cell);
    ASSERT_NE(cell, nullptr) << check.row << "," << check.cell;
    EXPECT_EQ(Render(*cell), check.want) << "row " << check.row << " cell " << check.cell;
  }
  if (c.more) c.more(t);
}

// Footer rows after n draw rows.
size_t F(size_t n, FooterRow r) { return n + r; }

// Mark 7 depends on the table's size: with four draws, cell 1 is below the row count and its run
// gains row 0, while cell 5 is not and its row 0 stays bare. On a diagonal the oldest cell lacks
// mark 8, having nothing to continue. Thirty draws without a hit sum to 465, and 465 / 30 is cut
// to 15. In the pre-selection case the id 1.0 means column 1, cell 0; the newest hit 3-1 points to
// it, 2-2 points to 3-1, and 1-3 to 2-2.
const PassCase kPassCases[] = {
    {"RepeatRunFromRowZeroLowCell",
     10,
     kTsLh,
     false,
     Values({1, 1, 1, 2}),
     {{0, 1, "s=7 t=1 c=1"},
      {1, 1, "s=7 t=1 c=1"},
      {2, 1, "s=7 t=1 c=1"},
      {3, 2, "s=8 t=2 c=1"},  // diagonal from (2, 1), neither 7 nor 4
      {3, 1, "s=3 m=1"}}},
    {"RepeatRunFromRowZeroHighCell",
     10,
     kTsLh,
     false,
     Values({5, 5, 5, 2}),
     {{0, 5, "t=5 c=1"}, {1, 5, "s=7 t=5 c=1"}, {2, 5, "s=7 t=5 c=1"}}},
    {"RunOfThreeEndedByMiss",
     10,
     kTsLh,
     false,
     {{2, 3, 4}},
     {{0, 1, ""},
      {0, 2, "s=5 t=2 c=1"},
      {0, 3, "s=4,5 t=3 c=1"},
      {0, 4, "s=4,5 t=4 c=1"},
      {0, 5, "s=5"},
      {0, 6, ""}}},
    {"RunReachingTheLastCell",
     10,
     kTsLh,
     false,
     {{7, 8, 9}},
     {{0, 6, ""}, {0, 7, "t=7 c=1"}, {0, 8, "s=4 t=8 c=1"}, {0, 9, "s=4 t=9 c=1"}}},
    {"DownRightDiagonal",
     10,
     kTsLh,
     false,
     {{1}, {2}, {3}},
     {{0, 1, "s=6,10 t=1 c=1"}, {1, 2, "s=6,8,10 t=2 c=1"}, {2, 3, "s=6,8,10 t=3 c=1"}}},
    {"DownLeftDiagonal",
     10,
     kTsLh,
     false,
     {{3}, {2}, {1}},
     {{0, 3, "s=6,10 t=3 c=1"}, {1, 2, "s=6,8,10 t=2 c=1"}, {2, 1, "s=6,8,10 t=1 c=1"}}},
    {"TwoStepDiagonalOnlyContinues",
     10,
     kTsLh,
     false,
     {{1}, {2}, {}},
     {{0, 1, "t=1 c=1"}, {1, 2, "s=8 t=2 c=1"}}},
    {"SkipOfOneDrawThreeRows",
     10,
     kTsLh,
     false,
     {{4}, {}, {4}},
     {{0, 4, "t=4 c=1"},
      {1, 4, "m=1"},
      {2, 4, "s=9 t=4 c=1"},
      {F(3, kCountRow), 4, "s=2 m=2"},
      {F(3, kAverageRow), 4, "s=2 m=1"},
      {F(3, kMaxRow), 4, "s=2 m=1"},
      {F(3, kRunRow), 4, "s=2 m=1"}}},
    {"TwoRowsLeaveTheStatisticsAtZero",
     10,
     kTsLh,
     false,
     {{4}, {}},
     {{1, 4, ""}, {F(2, kCountRow), 4, ""}, {F(2, kMaxRow), 4, ""}, {F(2, kPreRow), 4, ""}}},
    {"NeverHitInThirtyRows",
     10,
     kTsLh,
     false,
     Repeat(30, {}),
     {{0, 0, "s=3 m=1"},
      {29, 0, "s=3 m=30"},
      {F(30, kCountRow), 0, "s=2"},
      {F(30, kAverageRow), 0, "s=2 m=15"},
      {F(30, kMaxRow), 0, "s=2 m=30"},
      {F(30, kRunRow), 0, "s=2"}},
     [](const FtTable& t) {
       // Covers the draw rows and stops before the footer. The omission grows by one per row from
       // 1 to 30, and since no hit interrupts it, mark 3 reaches back to row 0.
       for (size_t r = 0; r < 30; ++r) {
         EXPECT_TRUE(t.column[1].Find(r, 0)->Has(kTsYl)) << r;
         EXPECT_EQ(t.column[1].Find(r, 0)->miss, static_cast<int>(r + 1));
       }
     }},
    {"HitInEveryOfThirtyRows",
     10,
     kTsLh,
     false,
     Repeat(30, {0}),
     {{F(30, kCountRow), 0, "s=2 m=30"},
      {F(30, kAverageRow), 0, "s=2"},
      {F(30, kMaxRow), 0, "s=2 m=30"},
      {F(30, kRunRow), 0, "s=2 m=30"},
      {29, 0, "s=7 t=0 c=1"}}},
    {"OmissionLayerStopsAtTheLastHit",
     10,
     kTsYl,
     false,
     Values({1, 2, 1, 3}),
     {{2, 1, "t=1 c=1"},  // statistics column: no pattern marks
      {1, 1, "m=1"},      // an older omission run is not marked
      {3, 1, "s=3 m=1"},
      {2, 3, "m=3"},
      {3, 3, "t=3 c=1"},
      {3, 4, "s=3 m=4"}}},
    {"StatisticsOffForMarkZero",
     10,
     kTsNo,
     false,
     Values({1, 1, 1, 2}),
     {{3, 1, ""}, {1, 1, "t=1 c=1"}, {F(4, kCountRow), 1, ""}}},
    {"PreSelectionRowAndLines",
     6,
     kTsLh,
     true,
     {{5}, {3}, {2}, {1}},
     // Back in time from pre-selection cell 0 with step 1: (3,1), (2,2), (1,3).
     {{3, 1, "s=6,8,10 t=1 c=1 id=3-1 tid=1.0"},
      {2, 2, "s=6,8,10 t=2 c=1 id=2-2 tid=3-1"},
      {1, 3, "s=6,10 t=3 c=1 id=1-3 tid=2-2"},
      {0, 5, "t=5 c=1"},
      {F(4, kPreRow), 0, "s=16 t=0 id=1.0"},
      {F(4, kPreRow), 5, "s=16 t=5 id=1.5"}}},
};

// The case name becomes the suffix of the test name, so names must be unique and consist of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Passes, PassTest, ::testing::ValuesIn(kPassCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PassTest, RepeatsByEqualTextInMarkSevenColumns) {
  // Set up by hand because Build writes the cell index as text, while here the text has to differ
  // within one cell index. Cell 0 repeats "3" in row 1 and changes in row 2; cell 1 repeats "1:2"
  // in row 2.
  FtTable t;
  t.Init(1);
  ChartItem h;
  h.stat = kTsCh;
  t.header.push_back(h);
  const char* texts[][2] = {{"3", "2:1"}, {"3", "1:2"}, {"4", "1:2"}};
  for (auto& row_texts : texts) {
    FtRow issue = t.column[0].AppendRow();
    CtIssue(Code{}, issue);
    FtRow row = t.column[1].AppendRow();
    row.Resize(2);
    row[0].SetText(row_texts[0]);
    row[1].SetText(row_texts[1]);
  }
  t.RunPasses();
  EXPECT_EQ(Render(*t.column[1].Find(1, 0)), "s=7 t=3 c=1");
  EXPECT_EQ(Render(*t.column[1].Find(2, 0)), "t=4 c=1");
  EXPECT_EQ(Render(*t.column[1].Find(2, 1)), "s=7 t=1:2 c=1");
  EXPECT_EQ(Render(*t.column[1].Find(3, 0)), "");  // no footer statistics for mark 7
}

// Three draws put the labels in rows 3 to 7. Issue 2023001 is shown as 23-001, and the draw cell
// has no omission because CalcColumn skips column 0.
TEST(FooterTest, IssueColumnLabelsCarryMarksOneAndTwo) {
  FtTable t = Build(10, kTsLh, false, Values({1, 2, 3}));
  const char* labels[] = {"预选号码", "出现总数", "平均遗漏", "最大遗漏", "最大连出"};
  ASSERT_EQ(t.column[0].rows(), 8u);
  for (size_t r = 0; r < kFooterRows; ++r) {
    EXPECT_EQ(Render(*t.column[0].Find(3 + r, 0)), std::string("s=1,2 t=") + labels[r]);
  }
  EXPECT_EQ(Render(*t.column[0].Find(0, 0)), "s=1 t=23-001 c=1");
}

TEST(CellTest, Setters) {
  struct Case {
    std::function<void(FtCell&)> set;
    const char* want;
  };
  // Follow the counts: two SetText calls give 2, SetLgc after a value returns to 0, and
  // SetLgcValue restarts at 1 when mark 14 was set. With mark 7 instead, the 1 from SetValue
  // becomes 2. The byte 200 must come out as 200, not as a negative number.
  const Case cases[] = {
      {[](FtCell& c) {
         c.SetText("a");
         c.SetText("b");
       },
       "t=b c=2"},
      {[](FtCell& c) { c.SetValue(-3); }, "t=-3 c=1"},
      {[](FtCell& c) { c.SetByteValue(200); }, "t=200 c=1"},
      {[](FtCell& c) {
         c.SetValue(1);
         c.SetLgc(7);
       },
       "s=14 t=7"},
      {[](FtCell& c) { c.SetLgcText("x"); }, "s=14 t=x"},
      {[](FtCell& c) {
         c.SetLgcText("x");
         c.SetLgcValue("y");
       },
       "t=y c=1"},
      {[](FtCell& c) { c.SetLgcValue("y"); }, ""},  // no marks: unchanged
      {[](FtCell& c) {
         c.SetStats(kTsCh);
         c.SetValue(2);
         c.SetLgcValue("y");
       },
       "s=7 t=y c=2"},
      {[](FtCell& c) { c.SetMiss(4); }, "s=2 m=4"},
      {[](FtCell& c) { c.MissLayer(); }, "s=3"},
      {[](FtCell& c) { c.SetStatsText("x"); }, "s=1,2 t=x"},
      {[](FtCell& c) { c.SetOmitText("x"); }, "s=1,13 t=x c=1"},
      {[](FtCell& c) { c.SetBlueText("08"); }, "s=15 t=08 c=1"},
      {[](FtCell& c) {
         c.SetValue(1);
         c.SetPreText(3, 7, "x");
       },
       "s=16 t=x id=3.7"},
      // Texts past the three bytes a cell holds itself, and back.
      {[](FtCell& c) { c.SetText("上升"); }, "t=上升 c=1"},
      {[](FtCell& c) { c.SetValue(-1234567); }, "t=-1234567 c=1"},
      {[](FtCell& c) {
         // Six bytes go to the extras, then three return to the cell; the longer text must not
         // show through.
         c.SetText("上升");
         c.SetText("降");
       },
       "t=降 c=2"},
      {[](FtCell& c) {
         // The id shares the extras with the long text and has to survive the return to a short
         // one.
         c.SetId("i");
         c.SetText("1234");
         c.SetText("12");
       },
       "t=12 c=2 id=i"},
      {[](FtCell& c) { c.PutText(""); }, ""},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    FtCell cell;
    cases[i].set(cell);
    EXPECT_EQ(Render(cell), cases[i].want) << i;
    // A copy, a moved cell and an assigned one carry the same cell.
    FtCell copy(cell);
    EXPECT_EQ(Render(copy), cases[i].want) << i;
    FtCell moved(std::move(copy));
    EXPECT_EQ(Render(moved), cases[i].want) << i;
    FtCell assigned;
    // Gives the target extras of its own, so the assignment must replace an old long text, even
    // with a cell that has none.
    assigned.SetText("longer text");
    assigned = moved;
    EXPECT_EQ(Render(assigned), cases[i].want) << i;
    // Move assignment from an empty cell has to clear marks, counts, text and extras together.
    assigned = FtCell();
    EXPECT_TRUE(assigned.Empty()) << i;
  }
}

TEST(ColumnTest, CellsAreWrittenOnlyInsideTheRow) {
  FtColumn col;
  {
    FtRow row = col.AppendRow();
    row.Resize(10);
    // The store is contiguous, so index 10 of row 0 is the place where cell 0 of row 1 lies later;
    // the loop at the end checks that row 1 stayed empty.
    row[10].SetValue(10);  // outside: written nowhere
    row[3].SetValue(3);
  }
  {
    FtRow row = col.AppendRow();
    row.Resize(15);  // later rows keep the first row's width
    EXPECT_EQ(row.size(), 10u);
    row[14].SetValue(14);
  }
  ASSERT_EQ(col.rows(), 2u);
  ASSERT_EQ(col.width(), 10u);
  EXPECT_EQ(Render(*col.Find(0, 3)), "t=3 c=1");
  EXPECT_EQ(col.Find(1, 14), nullptr);
  for (size_t j = 0; j < 10; ++j) EXPECT_EQ(Render(*col.Find(1, j)), "") << j;
}

// The cases pair a draw with the one cell expected to be hit. CtDw4 gets three numbers and CtDw2
// gets 12 for a row of ten cells: both are expected to set the width and hit nothing. The W
// functions are expected to use the last digit, 12 giving cell 2 and 14 giving cell 4.
TEST(ColumnTest, PositionColumns) {
  struct Case {
    void (*fn)(Bytes, const Params&, FtRow&);
    std::vector<uint8_t> code;
    size_t width;
    size_t cell;  // width: nothing written
  };
  const Case cases[] = {
      {CtDw1, {3, 4, 5}, 10, 3},
      {CtDw3, {3, 4, 5}, 10, 5},
      {CtDw4, {3, 4, 5}, 10, 10},
      {CtDw7, {1, 2, 3, 4, 5, 6, 14}, 15, 14},
      {CtDw2, {3, 12, 5}, 10, 10},
      {CtDw2W, {3, 12, 5}, 10, 2},
      {CtDw7W, {1, 2, 3, 4, 5, 6, 14}, 10, 4},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    FtColumn col;
    FtRow row = col.AppendRow();
    // The row is the column's first, so the function's own Resize decides the width checked next.
    // Params stays empty: no current draw, history or earlier draws.
    c.fn(c.code, Params{}, row);
    ASSERT_EQ(col.width(), c.width) << i;
    for (size_t j = 0; j < c.width; ++j) {
      // When cell equals width, j never matches it and the whole row must be without hits.
      EXPECT_EQ(col.Find(0, j)->Hit(), j == c.cell) << i << " cell " << j;
    }
  }
}

TEST(ColumnTest, IssueCell) {
  Code code;
  code.issue = 2023101;
  code.date = lot::ChinaClock(2023, 3, 5, 21, 15);
  FtColumn col;
  FtRow row = col.AppendRow();
  CtIssue(code, row);
  const FtCell& cell = *col.Find(0, 0);
  EXPECT_EQ(Render(cell), "s=1 t=23-101 c=1");
  EXPECT_EQ(cell.tooltip(), "2023-03-05");
  // A late draw is dated by its China day whatever the instant's UTC day is.
  code.date = lot::ChinaClock(2023, 3, 6, 1, 0);
  // 01:00 on 6 March in China is 17:00 UTC on 5 March, so a date taken in UTC would show the wrong
  // day here. A new column keeps the first row's cell out of the check.
  FtColumn late;
  FtRow late_row = late.AppendRow();
  CtIssue(code, late_row);
  EXPECT_EQ(late.Find(0, 0)->tooltip(), "2023-03-06");
}

TEST(TableTest, HeadersAreCopiedAndAKeyWithoutOneIsNotFound) {
  std::map<std::string, ChartItem> headers;
  headers["a"].title = "A";
  FtTable t;
  t.Init(1);
  std::vector<std::string> keys{"a"};
  t.InitHeader(keys, headers);
  ASSERT_EQ(t.header.size(), 2u);
  EXPECT_EQ(t.header[0], IssueHeader());
  // Changing the table's header must leave the map as it was, since the map can serve further
  // tables.
  t.header[1].title = "changed";
  EXPECT_EQ(headers["a"].title, "A");
  std::vector<std::string> missing{"b"};
  // Caught by hand so that the message can be compared along with the type; ADD_FAILURE reports a
  // call that returns normally.
  try {
    t.InitHeader(missing, headers);
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "找不到查询的内容");
  }
}

}  // namespace
}  // namespace kelto::chart
