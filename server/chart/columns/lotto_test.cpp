// The lotto per-position families, one draw at a time, and their headers and helps.
#include "chart/columns/lotto.h"

#include <gtest/gtest.h>

#include "chart/games.h"
#include "chart/row_testing.h"

namespace kelto::chart {
namespace {

// The number before the colon is the cell: a number that passes the test marks cell 0, one that
// fails marks cell 1.
constexpr char kBig[] = R"(0:{"t":"大","c":1})";
constexpr char kSmall[] = R"(1:{"t":"小","c":1})";

// The draws low and high sit on both sides of two bounds at once: 16 and 17 at the first position,
// 8 and 9 at the last. The 5+2 draw does the same with 7 and 6.
TEST(LottoColumnsTest, TwoCellFamilies) {
  Utils ssq(lot::kSsq);
  // The game table is applied before the rows are checked, since CtDxLtc asks the registry at each
  // row. It holds a reference, so ssq must outlive the check.
  ApplyGameTable(ssq);
  const std::vector<uint8_t> low = {16, 18, 19, 20, 21, 22, 8};
  const std::vector<uint8_t> high = {17, 18, 19, 20, 21, 22, 9};
  // The last field is the row width. It stays 2 for the missing position and for the number 200,
  // where no cell is marked.
  testing::CheckRows({
      {"first red 17 big", CtDxLtc(ssq, 0), high, kBig, 2},
      {"first red 16 small", CtDxLtc(ssq, 0), low, kSmall, 2},
      {"blue 9 big", CtDxSsqLq(6), high, kBig, 2},
      {"blue 8 small", CtDxSsqLq(6), low, kSmall, 2},
      {"back 7 big", CtDxDltHq(5), {1, 2, 3, 4, 5, 7, 6}, kBig, 2},
      {"back 6 small", CtDxDltHq(6), {1, 2, 3, 4, 5, 7, 6}, kSmall, 2},
      {"odd", CtJo(2), {2, 4, 15, 20, 21, 22, 9}, R"(0:{"t":"奇","c":1})", 2},
      {"even", CtJo(1), {2, 4, 15, 20, 21, 22, 9}, R"(1:{"t":"偶","c":1})", 2},
      {"1 is prime", CtZh(0), {1, 4, 15, 20, 21, 22, 1}, R"(0:{"t":"质","c":1})", 2},
      {"1 is prime in blue", CtZh(6), {1, 4, 15, 20, 21, 22, 1}, R"(0:{"t":"质","c":1})", 2},
      {"9 composite", CtZh(6), {1, 4, 15, 20, 21, 22, 9}, R"(1:{"t":"合","c":1})", 2},
      {"15 composite", CtZh(2), {1, 4, 15, 20, 21, 22, 9}, R"(1:{"t":"合","c":1})", 2},
      {"position missing", CtJo(6), {1, 2, 3}, "", 2},
      {"number beyond the tables", CtZh(0), {200, 2, 3, 4, 5, 6, 7}, "", 2},
  });
}

// Numbers of the first zone must leave no mark, even where they would fit the row. A 17 would fall
// in cell 16, one past the sixteen cells, and the row is expected to stay empty.
TEST(LottoColumnsTest, SecondZoneDistribution) {
  Utils ssq(lot::kSsq);
  Utils dlt(lot::kDlt);
  ApplyGameTable(ssq);
  ApplyGameTable(dlt);
  testing::CheckRows({
      {"blue 16 last cell", CtHmTwo(ssq), {1, 2, 3, 4, 5, 6, 16}, R"(15:{"t":"16","c":1})", 16},
      {"blue 1", CtHmTwo(ssq), {1, 2, 3, 4, 5, 6, 1}, R"(0:{"t":"01","c":1})", 16},
      {"two back numbers", CtHmTwo(dlt), {1, 2, 3, 4, 5, 3, 12},
       R"(2:{"t":"03","c":1} 11:{"t":"12","c":1})", 12},
      {"blue above the zone", CtHmTwo(ssq), {1, 2, 3, 4, 5, 6, 17}, "", 16},
      {"no blue", CtHmTwo(ssq), {1, 2, 3, 4, 5, 6}, "", 16},
  });
}

TEST(LottoColumnsTest, HeadersAndHelps) {
  struct Case {
    LottoGame game;
    LottoFamily family;
    size_t pos;
    const char* title;
    const char* labels;
    const char* help;  // "name|memo|tag"
  };
  // The positions include the zone changes: index 6 is the blue number of the 6+1 game, and index
  // 5 is the first back number of the 5+2 game.
  const Case cases[] = {
      {LottoGame::kSsq, LottoFamily::kDx, 0, "红球1", "大小", "红球1 - 大小||大小"},
      {LottoGame::kSsq, LottoFamily::kZh, 6, "蓝球", "质合", "蓝球 - 质合||质合"},
      {LottoGame::kDlt, LottoFamily::kJo, 5, "后区1", "奇偶", "后区1 - 奇偶||奇偶"},
      {LottoGame::kQlc, LottoFamily::kDx, 0, "第一位", "大小", "第一位 - 大小||大小"},
      {LottoGame::kQlc, LottoFamily::kZh, 6, "第七位", "质合", "第七位 - 质合||质合"},
  };
  for (const Case& c : cases) {
    const ChartItem header = DwFamilyItem(c.game, c.family, c.pos);
    const Help help = DwFamilyHelp(c.game, c.family, c.pos);
    EXPECT_EQ(header.title, c.title);
    // Joining the two labels checks their text and their order in one comparison.
    EXPECT_EQ(header.sub_title.at(0) + header.sub_title.at(1), c.labels) << c.title;
    EXPECT_EQ(header.stat, kTsYl) << c.title;
    EXPECT_EQ(header.width, 1.0f) << c.title;
    EXPECT_FALSE(header.line) << c.title;
    EXPECT_EQ(header.shape, 1) << c.title;
    // An empty memo shows as two bars side by side.
    EXPECT_EQ(help->name + "|" + help->memo + "|" + help->tag, c.help) << c.title;
  }
}

}  // namespace
}  // namespace kelto::chart
