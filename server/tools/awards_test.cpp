/*
 * Pins the prize tables, the lookup by hit value, the choice of table by game and the wire form.
 * Render turns a table into text, so that one comparison covers its keys, ranks, names, prizes and
 * order. A change to a prize list therefore needs the same change in the expected text here.
 */
#include "tools/awards.h"

#include <gtest/gtest.h>

#include <string>

#include "lot/id.h"

namespace kelto::tools {
namespace {

// A table as "key:rank name bonus" lines, in table order.
std::string Render(const LevelTable& t) {
  std::string out;
  for (const LevelEntry& e : t.entries()) {
    // The cast prints 3000 rather than 3000.000000; it would also drop a fraction, so only whole
    // prizes are compared exactly.
    out += std::to_string(e.hit) + ":" + std::to_string(e.level.index) + " " +
           std::string(e.level.name) + " " + std::to_string(static_cast<int64_t>(e.level.bonus)) +
           "\n";
  }
  return out;
}

TEST(Awards, TablesListEveryKeyWithRankNameAndPrize) {
  EXPECT_EQ(Render(LevelDlt),
            "517:0 一等奖 0\n261:1 二等奖 0\n5:2 三等奖 10000\n516:3 四等奖 3000\n"
            "260:4 五等奖 300\n515:5 六等奖 200\n4:6 七等奖 100\n259:7 八等奖 15\n"
            "514:7 八等奖 15\n3:8 九等奖 5\n258:8 九等奖 5\n513:8 九等奖 5\n512:8 九等奖 5\n");
  EXPECT_EQ(Render(LevelSsq),
            "262:0 一等奖 0\n6:1 二等奖 0\n261:2 三等奖 3000\n5:3 四等奖 200\n260:3 四等奖 200\n"
            "4:4 五等奖 10\n259:4 五等奖 10\n258:5 六等奖 5\n257:5 六等奖 5\n256:5 六等奖 5\n");
  EXPECT_EQ(Render(LevelQlc),
            "7:0 一等奖 0\n262:1 二等奖 0\n6:2 三等奖 3000\n261:3 四等奖 200\n5:4 五等奖 50\n"
            "260:5 六等奖 10\n4:6 七等奖 5\n");
  EXPECT_EQ(Render(LevelQxc),
            "262:0 一等奖 0\n6:1 二等奖 0\n261:2 三等奖 3000\n5:3 四等奖 500\n260:3 四等奖 500\n"
            "4:4 五等奖 30\n259:4 五等奖 30\n3:5 六等奖 5\n258:5 六等奖 5\n257:5 六等奖 5\n"
            "256:5 六等奖 5\n");
  EXPECT_EQ(Render(Level15x5), "5:0 一等奖 0\n4:1 二等奖 10\n");
}

TEST(Awards, FindGivesTheLevelOfAHitOrNothing) {
  struct Case {
    const LevelTable* table;
    int hit;
    const char* name;  // null: wins nothing
    double bonus;
  } cases[] = {
      {&LevelSsq, 3, nullptr, 0},       // 3 red, no blue
      {&LevelSsq, 259, "五等奖", 10},   // 3 red + blue
      {&LevelDlt, 4, "七等奖", 100},    // 4 front only
      {&LevelDlt, 515, "六等奖", 200},  // 3 front + 2 back
      {&LevelDlt, 2, nullptr, 0},
      {&LevelQxc, 256, "六等奖", 5},  // the seventh position only
      {&LevelQxc, 0, nullptr, 0},
      {&LevelQlc, 262, "二等奖", 0},  // 6 basic + the special number
      {&LevelQlc, 263, nullptr, 0},
      {&Level15x5, 3, nullptr, 0},
  };
  for (const Case& c : cases) {
    const Level* l = c.table->Find(c.hit);
    if (c.name == nullptr) {
      EXPECT_EQ(l, nullptr) << c.hit;
      // There is no level to look into, so the checks below are skipped.
      continue;
    }
    // ASSERT leaves the test at once on null, before the lines below read through the pointer.
    ASSERT_NE(l, nullptr) << c.hit;
    EXPECT_EQ(l->name, c.name) << c.hit;
    EXPECT_EQ(l->bonus, c.bonus) << c.hit;
  }
}

TEST(Awards, LevelByGameHasTheFiveGamesOnly) {
  // Addresses are compared, so the shared table itself must come back, not an equal copy.
  EXPECT_EQ(LevelByGame(lot::kSsq), &LevelSsq);
  EXPECT_EQ(LevelByGame(lot::kDlt), &LevelDlt);
  EXPECT_EQ(LevelByGame(lot::kQlc), &LevelQlc);
  EXPECT_EQ(LevelByGame(lot::kQxc), &LevelQxc);
  EXPECT_EQ(LevelByGame(lot::k15x5), &Level15x5);
  // Runs from below zero to one past kMaxID, so ids just outside the range are checked as well.
  for (lot::ID id = -1; id <= lot::kMaxID + 1; ++id) {
    // These are the ids of the five games checked above.
    if (id == 2 || id == 3 || id == 9 || id == 10 || id == 11) continue;
    EXPECT_EQ(LevelByGame(id), nullptr) << id;
  }
}

TEST(Awards, LevelIsWrittenWithRankNameAndBonus) {
  // 260 is 1 × 256 + 4. The text also fixes the field order and the bonus as a floating-point
  // number, 300.0 and not 300.
  EXPECT_EQ(LevelDlt.Find(260)->ToJson().dump(), R"({"i":4,"n":"五等奖","b":300.0})");
}

}  // namespace
}  // namespace kelto::tools
