// Neighbour, isolated and repeated number columns of every game's settings, row by row.
#include "chart/columns/lhc.h"

#include <gtest/gtest.h>

#include "chart/columns/previous.h"
#include "chart/fixture_testing.h"
#include "testing/fixture.h"

namespace kelto::chart {
namespace {

using testing::ColumnRows;
using testing::Marked;

using Draw = std::vector<uint8_t>;

// Registries of the real games and an empty draw store, so that an oldest row finds no
// earlier draw and compares with the settings' stand-in code.
class LhcTest : public ::testing::Test {
 protected:
  // Done once, before the first fixture constructs its registries.
  static void SetUpTestSuite() { testing::RegisterFixtureCodecs(); }

  // The marked cells of the newest row after the draws.
  std::string Last(const Lhc& l, void (Lhc::*column)(Bytes, const Params&, FtRow&) const,
                   const std::vector<Draw>& draws) {
    // Holding the record by reference is enough, as the function is used only within this call.
    RowFunc fn = [&l, column](Bytes c, const Params& p, FtRow& r) { (l.*column)(c, p, r); };
    // Passing the fixture's lookup keeps the oldest row on the empty store and away from the
    // process-wide history.
    Json rows = ColumnRows(fn, draws, &previous_);
    return Marked(rows.back());
  }

  ::kelto::testing::TempDir dir_;
  // Declaration order matters: the store opens in the directory above it and the lookup below
  // reads the store, so they must be built in this order and destroyed in reverse.
  db::HisDB his_{db::HisDB::Options{dir_.path(), {}}};
  PreviousDraws previous_{his_};
  Charts charts_;
};

// A candidate that did not come has a flag and a text but no count. Cell index and text are the
// same number here, which holds only for games that start at 0 with plain decimal texts.
std::string Flagged(int n) {
  return std::to_string(n) + R"(:{"s":{"14":true},"t":")" + std::to_string(n) + R"("})";
}

TEST_F(LhcTest, SetsOfThePreviousDraw) {
  const Lhc d3 = Lhc3D(charts_.Get(lot::k3d));
  const Lhc x15 = Lhc15x5(charts_.Get(lot::k15x5));
  const Lhc qxc = LhcQxc(charts_.Get(lot::kQxc));
  struct Case {
    const Lhc* l;
    Draw p;
    std::vector<uint8_t> neighbours;
    int isolated, distinct;
  };
  // Neighbours, isolated and distinct numbers split the whole range, so their sizes add up to it:
  // 2 5 8 gives 6 + 1 + 3 = 10, and 1 4 7 10 13 gives 10 + 0 + 5 = 15. The cases with 0, 9, 1 or
  // 15 in P also cross the join of the circle, as 15 down to 11 does with neighbours 1 and 10.
  const Case cases[] = {
      {&d3, {0, 0, 0}, {1, 9}, 7, 1},
      {&d3, {2, 5, 8}, {1, 3, 4, 6, 7, 9}, 1, 3},
      {&d3, {9, 9, 0}, {1, 8}, 6, 2},
      {&x15, {1, 2, 3, 4, 5}, {6, 15}, 8, 5},
      {&x15, {1, 4, 7, 10, 13}, {2, 3, 5, 6, 8, 9, 11, 12, 14, 15}, 0, 5},
      {&x15, {15, 14, 13, 12, 11}, {1, 10}, 8, 5},
      {&qxc, {0, 3, 6, 9, 3, 6, 12}, {1, 2, 4, 5, 7, 8, 10, 11, 13, 14}, 0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(DumpJson(Json(c.p)));
    EXPECT_EQ(c.l->FLm(c.p), c.neighbours);
    std::vector<bool> flags = c.l->FLmHit(c.p);
    // Stops the test on a wrong size, because the next loop indexes the flags.
    ASSERT_EQ(flags.size(), static_cast<size_t>(c.l->len));
    for (uint8_t n : c.neighbours) EXPECT_TRUE(flags[n]) << int(n);
    EXPECT_EQ(c.l->FGmCount(c.p), c.isolated);
    EXPECT_EQ(c.l->FCmCount(c.p), c.distinct);
  }
  // Only 0 is isolated after 2 5 8, and it is drawn twice.
  EXPECT_EQ(d3.FGmHit(Draw{0, 4, 0}, Draw{2, 5, 8}), 2);  // with repetition
  EXPECT_EQ(d3.FCmHit(Draw{5, 1, 1}, Draw{5, 5, 8}), 2);  // each previous 5 occurs
}

TEST_F(LhcTest, ThreeDigitRowsAgainstTheStandInAndTheRowBefore) {
  const Lhc l = Lhc3D(charts_.Get(lot::k3d));
  // The oldest row, with no earlier draw in the store, compares with 0 0 0.
  for (const std::vector<Draw>& draws :
       {std::vector<Draw>{{4, 4, 4}}, std::vector<Draw>{{0, 0, 0}, {4, 4, 4}}}) {
    EXPECT_EQ(Last(l, &Lhc::CtLmFbCount, draws), R"(0:{"t":"2","c":1})");  // labels 2 … 6
    // 10 − 1 − 2 = 7 isolated numbers, one dropped cell, so cell 6.
    EXPECT_EQ(Last(l, &Lhc::CtGmFbCount, draws), R"(6:{"t":"7","c":1})");  // labels 1 … 7
    EXPECT_EQ(Last(l, &Lhc::CtCmFbCount, draws), R"(0:{"t":"1","c":1})");  // labels 1 … 3
  }
  const std::vector<Draw> draws = {{2, 5, 8}, {0, 4, 4}};
  // The neighbours of 2 5 8 are 1 3 4 6 7 9. The 4 came twice, so it loses its flag and shows
  // count 2.
  EXPECT_EQ(Last(l, &Lhc::CtLmFb, draws), Flagged(1) + " " + Flagged(3) + R"( 4:{"t":"4","c":2} )" +
                                              Flagged(6) + " " + Flagged(7) + " " + Flagged(9));
  // 0 is the single isolated number and it came, so no flagged cell remains.
  EXPECT_EQ(Last(l, &Lhc::CtGmFb, draws), R"(0:{"t":"0","c":1})");
  // None of 2, 5 and 8 came again, so all three stay flagged.
  EXPECT_EQ(Last(l, &Lhc::CtCmFb, draws), Flagged(2) + " " + Flagged(5) + " " + Flagged(8));
  // Six neighbours less two dropped cells give cell 4.
  EXPECT_EQ(Last(l, &Lhc::CtLmFbCount, draws), R"(4:{"t":"6","c":1})");
  EXPECT_EQ(Last(l, &Lhc::CtGmFbCount, draws), R"(0:{"t":"1","c":1})");
  EXPECT_EQ(Last(l, &Lhc::CtCmFbCount, draws), R"(2:{"t":"3","c":1})");
  EXPECT_EQ(Last(l, &Lhc::CtLmFbHit, draws), R"(1:{"t":"1","c":1})");  // 4 counts once
  EXPECT_EQ(Last(l, &Lhc::CtGmFbHit, draws), R"(1:{"t":"1","c":1})");
  EXPECT_EQ(Last(l, &Lhc::CtCmFbHit, draws), R"(0:{"t":"0","c":1})");
  // Every row has the header's cell count.
  EXPECT_EQ(ColumnRows([&l](Bytes c, const Params& p, FtRow& r) { l.CtLmFbCount(c, p, r); }, draws,
                       &previous_)[1]
                .size(),
            5u);
}

TEST_F(LhcTest, FiveOfFifteenRows) {
  const Lhc l = Lhc15x5(charts_.Get(lot::k15x5));
  // The neighbours of 1 to 5 are 6 and, round the circle, 15.
  EXPECT_EQ(Last(l, &Lhc::CtLmFbCount, {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}}),
            R"(0:{"t":"2","c":1})");
  // 15 − 5 − 2 = 8 isolated numbers, and two dropped cells put them on cell 6.
  EXPECT_EQ(Last(l, &Lhc::CtGmFbCount, {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}}),
            R"(6:{"t":"8","c":1})");
  // The oldest row compares with 01 02 03 04 05.
  EXPECT_EQ(Last(l, &Lhc::CtGmFbCount, {{6, 7, 8, 9, 10}}), R"(6:{"t":"8","c":1})");
  // No isolated number: the count 0 lies below the row's first label 2.
  const std::vector<Draw> spread = {{1, 4, 7, 10, 13}, {2, 3, 8, 9, 15}};
  EXPECT_EQ(Last(l, &Lhc::CtGmFbCount, spread), "");
  EXPECT_EQ(Last(l, &Lhc::CtGmFb, spread), "");
  // Distribution cells start at 01 (cell 0) and show two digits.
  EXPECT_EQ(Last(l, &Lhc::CtCmFb, {{1, 2, 3, 4, 15}, {1, 6, 7, 8, 9}}),
            R"(0:{"t":"01","c":1} 1:{"s":{"14":true},"t":"02"} 2:{"s":{"14":true},"t":"03"} )"
            R"(3:{"s":{"14":true},"t":"04"} 14:{"s":{"14":true},"t":"15"})");
  // All five numbers are neighbours of the previous draw. Hit rows drop no leading cells, so the
  // count is the cell index.
  EXPECT_EQ(Last(l, &Lhc::CtLmFbHit, spread), R"(5:{"t":"5","c":1})");
}

TEST_F(LhcTest, FiveDigitRepeats) {
  const Lhc l = LhcP5(charts_.Get(lot::kP5));
  const std::vector<Draw> draws = {{3, 3, 3, 3, 3}, {3, 3, 1, 2, 9}};
  // The hits walk the previous draw, where each of the five 3s is found again, although the
  // current draw holds only two.
  EXPECT_EQ(Last(l, &Lhc::CtCmFbHit, draws), R"(5:{"t":"5","c":1})");
  // Five equal digits are one distinct number, and the row starts at label 1.
  EXPECT_EQ(Last(l, &Lhc::CtCmFbCount, draws), R"(0:{"t":"1","c":1})");
  // Here the current draw decides: its two 3s give count 2.
  EXPECT_EQ(Last(l, &Lhc::CtCmFb, draws), R"(3:{"t":"3","c":2})");
}

// The 7-star neighbour count can exceed the row's last label "8": the last cell shows it.
TEST_F(LhcTest, SevenStarCountPastItsCellsMarksTheLastCell) {
  const Lhc l = LhcQxc(charts_.Get(lot::kQxc));
  // 0, 3, 6, 9 and 12 are spaced so that every other number of 0 .. 14 is a neighbour, which makes
  // ten.
  const std::vector<Draw> draws = {{0, 3, 6, 9, 3, 6, 12}, {1, 1, 1, 1, 1, 1, 1}};
  Json rows = ColumnRows([&l](Bytes c, const Params& p, FtRow& r) { l.CtLmFbCount(c, p, r); },
                         draws, &previous_);
  ASSERT_EQ(rows[1].size(), 7u);  // labels 2 … 8
  EXPECT_EQ(Marked(rows[1]), R"(6:{"t":"10","c":1})");
  // 1 is a neighbour of 0 and is drawn seven times, but counts once.
  EXPECT_EQ(Last(l, &Lhc::CtLmFbHit, draws), R"(1:{"t":"1","c":1})");
}

TEST_F(LhcTest, PositionAmplitude) {
  const Lhc l = Lhc3D(charts_.Get(lot::k3d));
  // Each row is measured against the one directly before it, so the third compares 3 with 3 and
  // gives 0.
  Json rows = ColumnRows(l.CtDwZf(0), {{8, 1, 1}, {3, 1, 1}, {3, 9, 9}}, &previous_);
  EXPECT_EQ(Marked(rows[0]), R"(8:{"t":"8","c":1})");  // against the stand-in 0 0 0
  EXPECT_EQ(Marked(rows[1]), R"(5:{"t":"5","c":1})");
  EXPECT_EQ(Marked(rows[2]), R"(0:{"t":"0","c":1})");
  EXPECT_EQ(rows[2].size(), 10u);
  // Position 2 is the last digit: 9 − 2 = 7.
  EXPECT_EQ(Marked(ColumnRows(l.CtDwZf(2), {{0, 0, 2}, {0, 0, 9}}, &previous_)[1]),
            R"(7:{"t":"7","c":1})");
}

TEST_F(LhcTest, RegisteredColumnsAndTheirHeaders) {
  Utils u(lot::k15x5);
  // The empty title leaves "cmfb.c" out of the keys below, which follow the order of registration.
  AddLhcColumns(u, Lhc15x5(charts_.Get(lot::k15x5)), "");
  std::string keys;
  for (const Item& item : u.GetItem(kKindTable)) keys += item.key + " ";
  EXPECT_EQ(keys, "lmfb lmfb.c lmfb.h gmfb gmfb.c gmfb.h cmfb cmfb.h ");
  // The labels run from the dropped cells, 2, up to the row's size less one, 10.
  EXPECT_EQ(DumpJson(u.chart_item_config.at("lmfb.c").ToJson()),
            R"({"t":"邻码个数","s":["2","3","4","5","6","7","8","9","10"],"w":0.6,"l":true})");
  // Distribution labels start at the game's smallest number, not at 0, so there are fifteen of
  // them.
  EXPECT_EQ(u.chart_item_config.at("gmfb").sub_title.front(), "01");
  EXPECT_EQ(u.chart_item_config.at("gmfb").sub_title.size(), 15u);
  EXPECT_EQ(DumpJson(u.item_help.at("cmfb")->ToJson()),
            R"({"n":"传码","m":"也叫重码，是与上期开奖号码相同的号码","t":"传码,重码"})");

  Utils d3(lot::k3d);
  // With a title given, the repeated count is registered and the title becomes its header.
  AddLhcColumns(d3, Lhc3D(charts_.Get(lot::k3d)), "传码数");
  EXPECT_EQ(DumpJson(d3.chart_item_config.at("cmfb.c").ToJson()),
            R"({"t":"传码数","s":["1","2","3"],"w":0.6,"l":true})");
  EXPECT_EQ(DumpJson(d3.chart_item_config.at("lmfb").ToJson()),
            R"({"t":"邻码分布","s":["0","1","2","3","4","5","6","7","8","9"],"w":1.0,"l":false})");
  // Eight cells with one dropped leave the labels 1 to 7.
  EXPECT_EQ(d3.chart_item_config.at("gmfb.c").sub_title,
            (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}));
}

}  // namespace
}  // namespace kelto::chart
