// The 7-star game's chart definition: key lists, indicators, columns, omission items and menu,
// through the chart routes over fixture and real draw databases.
#include "chart/definitions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "chart/definition_testing.h"
#include "chart/menu_testing.h"
#include "lib/test_util.h"

namespace kelto::chart {
namespace {

using testing::Keys;
using testing::ListKeys;
using testing::Query;
using Draw = std::vector<uint8_t>;

// The stored text of a draw, as the draw data writes it ("1234566", "123456+14").
std::string Text(const Draw& d) {
  // The first six values must be single digits, as each becomes one character. The seventh gets a
  // plus sign from 10 on, which keeps its two digits apart from the six before it.
  std::string out;
  for (size_t i = 0; i < 6; ++i) out += char('0' + d[i]);
  return out + (d[6] >= 10 ? "+" : "") + std::to_string(d[6]);
}

class DefineQxcTest : public testing::DefinitionTest {
 protected:
  DefineQxcTest() : DefinitionTest(lot::kQxc) {}
};

TEST_F(DefineQxcTest, KeyListsInRegistrationOrder) {
  EXPECT_EQ(ListKeys(chart_.List(Query("id=10"))),
            "ac,c3ysh,dh,dd,ddjo,dhhz,dw1,dw2,dw3,dw4,dw5,dw6,dw7,hkc,hkh,hm0lu,hm1lu,hm2lu,hzw,"
            "hz,jh,jhhz,jhjj,lh,ch,zd,zx,n0,n1,n2,n3,n4,n5,n6,n7,n8,n9,ohhz,pjz,swhz,xhhz,zh,"
            "zhhz");
  const std::string table = ListKeys(chart_.List(Query("id=10&ft=3")));
  // The size is taken from the registry itself, so a column added or dropped fails here even when
  // both ends of the key list still match.
  EXPECT_EQ(u_.GetItem(kKindTable).size(), 83u);
  EXPECT_TRUE(table.starts_with("hmfb,dw1,dw2,dw3,dw4,dw5,dw6,dw7,dw1.r,")) << table;
  // The commas around the searched text tie each key to its neighbours. This pins the seams where
  // one family of columns ends and the next begins, such as hm.txt followed directly by dxbl.
  EXPECT_NE(table.find(",kd.spj,hm.txt,dxbl,jobl,zhbl,dw1.dx,"), std::string::npos);
  EXPECT_NE(table.find(",dw7.012,hm0lu,hm1lu,hm2lu,wh.fb,dw1.wh,"), std::string::npos);
  EXPECT_TRUE(table.ends_with(",dw7.wh,wh.j.c,wh.m.c,wh.s.c,wh.h.c,wh.t.c,lmfb,lmfb.c,lmfb.h,"
                              "gmfb,gmfb.c,gmfb.h,cmfb,cmfb.c,cmfb.h"))
      << table;
  const std::vector<Item> omit = u_.GetItem(kKindOmit);
  ASSERT_EQ(omit.size(), 76u);
  // The omission items start with the seven single positions, followed by nine group sizes for
  // each of positions 1 to 6. That makes 7 + 54 = 61 items, so dw6.9m stands at index 60 and q4.4m
  // at 61. The q4, q5 and q6 items add 6 + 5 + 4, which gives 76.
  EXPECT_EQ(Keys({omit.begin(), omit.begin() + 9}), "dw1,dw2,dw3,dw4,dw5,dw6,dw7,dw1.1m,dw1.2m");
  EXPECT_EQ(Keys({omit.begin() + 60, omit.begin() + 62}), "dw6.9m,q4.4m");
  EXPECT_EQ(Keys({omit.end() - 4, omit.end()}), "q6.6m,q6.7m,q6.8m,q6.9m");
  EXPECT_EQ(ListKeys(chart_.List(Query("id=10&ft=5"))), "dw1,dw2,dw3,dw4,dw5,dw6,dw7");
}

TEST_F(DefineQxcTest, IndicatorsOfDraws) {
  struct Case {
    Draw draw;
    std::vector<std::pair<const char*, double>> want;
  };
  // Each draw aims at a few indicators whose values can be worked out by hand. For 3 3 3 3 3 3 13
  // the sum is 31 and the span 13 - 3 = 10. For 1 to 7 the odd numbers add up to 16 and the even
  // ones to 12. For 9 0 0 0 0 0 14 the first and last give 23.
  const Case cases[] = {
      {{3, 3, 3, 3, 3, 3, 13}, {{"n3", 6}, {"hkh", 11}, {"hkc", 9}, {"jhjj", 10}, {"hz", 31}}},
      {{0, 0, 5, 5, 5, 9, 11}, {{"ch", 2}, {"zh", 4}, {"n5", 3}, {"n0", 2}}},
      {{1, 2, 3, 4, 5, 6, 7}, {{"jhhz", 16}, {"ohhz", 12}, {"lh", 6}, {"dd", 6}, {"ddjo", 6}}},
      {{9, 0, 0, 0, 0, 0, 14}, {{"swhz", 23}, {"zd", 14}, {"zx", 0}, {"dw7", 14}}},
      // Position 7 = 6 is big for the count of big numbers (from 5 everywhere).
      {{1, 2, 3, 4, 5, 6, 6}, {{"dh", 3}, {"dhhz", 17}, {"xhhz", 10}}},
  };
  for (const Case& c : cases) {
    for (const auto& [key, want] : c.want) {
      EXPECT_EQ(Indicator(key, c.draw), want) << key << " of " << DumpJson(Json(c.draw));
    }
  }
}

TEST_F(DefineQxcTest, ColumnsThroughTheTableRoute) {
  // The first two draws differ just at position 7, 14 against 6, which lie on either side of its
  // big/small border at 7. The third repeats 0 and 5 to test counts above 1.
  AddDraws({Text({1, 2, 3, 4, 5, 6, 14}), Text({1, 2, 3, 4, 5, 6, 6}), Text({0, 0, 5, 5, 5, 9, 11})});
  Json t = Table("id=10&fn=dw6.dx,dw7.dx,dw7.jo,dw7.zh,dw7.012,hmfb,dxbl,dw7,dw7.r,dw1,hm.txt");
  // Rows oldest first; the columns after the issue column in the order asked.
  auto cell = [&t](size_t column, size_t row, size_t i) { return t["c"][column][row][i]; };
  // Writes a row as its marked cells, each as index, colon, text, x and count, so 0:0x2 means cell
  // 0 shows 0 and was hit twice. Cells without a positive count are left out. Column 0 holds the
  // issues, so the first key asked for is column 1.
  auto marked = [&](size_t column, size_t row) {
    std::string out;
    for (size_t i = 0; i < t["c"][column][row].size(); ++i) {
      const Json& c = cell(column, row, i);
      if (c.contains("c") && c["c"].get<int>() > 0)
        out += (out.empty() ? "" : " ") + std::to_string(i) + ":" + c["t"].get<std::string>() +
               "x" + std::to_string(c["c"].get<int>());
    }
    return out;
  };
  EXPECT_EQ(marked(1, 0), "0:大x1");
  // Position 7 holds 14 here: big, even, composite, and 14 modulo 3 is 2. The next three checks
  // read the same number through the other columns.
  EXPECT_EQ(marked(2, 0), "0:大x1");
  EXPECT_EQ(marked(3, 0), "1:偶x1");
  EXPECT_EQ(marked(4, 0), "1:合x1");
  EXPECT_EQ(marked(5, 0), "2:2x1");
  EXPECT_EQ(marked(6, 0), "1:1x1 2:2x1 3:3x1 4:4x1 5:5x1 6:6x1 14:14x1");
  // 6 at position 7 is small there, yet one of the three big numbers of the ratio.
  EXPECT_EQ(marked(2, 1), "1:小x1");
  // Three of the seven numbers (5, 6, 6) are 5 or more and four are not, so the ratio text is 3:4
  // and its cell is index 3.
  EXPECT_EQ(marked(7, 1), "3:3:4x1");
  EXPECT_EQ(marked(6, 2), "0:0x2 5:5x3 9:9x1 11:11x1");
  // Columns 8 and 9 are dw7 and dw7.r, which run 0 to 14 in both widths, while column 10 is dw1
  // with ten digits.
  EXPECT_EQ(t["c"][8][0].size(), 15u);
  EXPECT_EQ(t["c"][9][0].size(), 15u);
  EXPECT_EQ(t["c"][10][0].size(), 10u);
  EXPECT_EQ(marked(11, 2), "0:0x1 1:0x1 2:5x1 3:5x1 4:5x1 5:9x1 6:11x1");
}

TEST_F(DefineQxcTest, NeighbourCountOfThePreviousDraw) {
  // The neighbours are those of the first draw, and the check reads row 1, the draw after it. The
  // first draw is spread out so that its neighbours number more than the highest label.
  AddDraws({Text({0, 3, 6, 9, 3, 6, 12}), Text({1, 1, 1, 1, 1, 1, 1})});
  Json t = Table("id=10&fn=lmfb.c");
  // The header stops at 8, so a count of 10 has no cell of its own. It lands in the last cell, but
  // the text there still shows the true count.
  const std::vector<std::string>& labels = u_.chart_item_config.at("lmfb.c").sub_title;
  ASSERT_EQ(labels.back(), "8");
  // Ten neighbours (1 2 4 5 7 8 10 11 13 and 0/14 … of 0 3 6 9 12) mark the last cell.
  const Json& last = t["c"][1][1][labels.size() - 1];
  EXPECT_EQ(last["t"], "10");
}

TEST_F(DefineQxcTest, HeadersAndCategories) {
  // The narrow variant is the one that carries a font size; the two headers checked below have no
  // fs field in their JSON.
  EXPECT_EQ(DumpJson(u_.chart_item_config.at("dw7.r").ToJson()),
            R"({"t":"第七位","s":["0","1","2","3","4","5","6","7","8","9","10","11","12","13","14"],"w":0.66,"l":true,"sp":1,"fs":1.0})");
  EXPECT_EQ(DumpJson(u_.chart_item_config.at("hm.txt").ToJson()),
            R"({"t":"开奖号","s":["1","2","3","4","5","6","7"],"w":0.6,"l":false,"sp":2})");
  EXPECT_EQ(DumpJson(u_.chart_item_config.at("dw3.012").ToJson()),
            R"({"t":"第三位","s":["0","1","2"],"w":0.81,"l":true,"sp":1})");
  EXPECT_EQ(u_.chart_item_config.at("hm1lu").title, "1路个数");
  EXPECT_EQ(u_.chart_item_config.at("hm1lu").sub_title.size(), 8u);
  EXPECT_EQ(u_.chart_item_config.at("dxbl").sub_title.back(), "7:0");
  EXPECT_EQ(u_.chart_item_config.at("gmfb.c").sub_title.back(), "12");
  EXPECT_EQ(u_.chart_item_config.at("cmfb.c").title, "传码个数");
  // The omission items dw1 and dw7 are registered with the headers of the table columns under the
  // same keys, so the two must agree.
  const testing::SharedHeader shared[] = {{"dw7", "dw7"}, {"dw1", "dw1"}};
  testing::CheckSharedHeaders(u_, shared);
  const ChartItem& two = u_.omit_item_config.at("dw3.2m");
  EXPECT_EQ(two.title, "二码");
  // Two digits out of ten can be chosen in 10 × 9 / 2 = 45 ways, one label for each pair.
  EXPECT_EQ(two.sub_title.size(), 45u);
  // Items of the same group size share one header whatever the position, so dw3.2m and dw5.2m
  // compare equal.
  EXPECT_EQ(two, u_.omit_item_config.at("dw5.2m"));
  EXPECT_EQ(u_.omit_item_config.at("q6.9m").title, "九码");
  EXPECT_EQ(u_.omit_f.at("dw7")->Len(), 15u);
  EXPECT_EQ(u_.omit_line_title.at("dw7").size(), 15u);
  EXPECT_EQ(u_.omit_line_title.at("dw7").back(), "14");
  EXPECT_EQ(u_.omit_f.at("dw6")->Len(), 10u);
  EXPECT_EQ(u_.omit_line_title.at("dw6").size(), 10u);
  // The expected counts are 15,000,000 × m^width / 10^width. For q4.4m this is 15,000,000 × 256 /
  // 10,000 = 384,000, and for dw2.2m it is 15,000,000 × 2 / 10 = 3,000,000.
  const std::pair<const char*, int64_t> counts[] = {
      {"dw1.1m", 1500000}, {"dw2.2m", 3000000}, {"dw6.9m", 13500000}, {"q4.4m", 384000},
      {"q4.7m", 3601500},  {"q5.5m", 468750},   {"q5.9m", 8857350},   {"q6.6m", 699840},
      {"q6.7m", 1764735},  {"q6.9m", 7971615}};
  for (const auto& [key, num] : counts) {
    EXPECT_EQ(u_.omit_f.at(key)->Num(0), num) << key;
    // The cycle is the average number of draws between hits: total tickets over winning tickets,
    // so 10 for dw1.1m and 5 for dw2.2m.
    EXPECT_DOUBLE_EQ(u_.omit_f.at(key)->Cycle(0), 15000000.0 / static_cast<double>(num)) << key;
  }
  // A header with more or fewer labels than its hit object has cells would shift or cut the table,
  // so the two lengths are compared for each registered item.
  for (const auto& [key, hit] : u_.omit_f) {
    EXPECT_EQ(u_.omit_item_config.at(key).sub_title.size(), hit->Len()) << key;
  }
}

TEST_F(DefineQxcTest, GroupItemsHitTheirGroups) {
  using V = std::vector<std::string>;
  // Position 2 shows 7, and nine of the 45 pairs contain it. The 3 at position 7 plays no part.
  EXPECT_EQ(HitGroups("dw2.2m", {0, 7, 0, 0, 0, 0, 3}),
            (V{"07", "17", "27", "37", "47", "57", "67", "78", "79"}));
  // The q4 items look at the first four positions, so 9, 9 and 14 change nothing and a single
  // group of four digits covers 1 2 3 4.
  EXPECT_EQ(HitGroups("q4.4m", {1, 2, 3, 4, 9, 9, 14}), V{"1234"});
  // A group of five must hold 1, 2, 3 and 4 plus one of the other six digits, hence six groups.
  EXPECT_EQ(HitGroups("q4.5m", {1, 2, 3, 4, 0, 0, 0}),
            (V{"01234", "12345", "12346", "12347", "12348", "12349"}));
  EXPECT_EQ(HitGroups("dw7", {0, 0, 0, 0, 0, 0, 14}), V{"14"});
  // Six digits are fixed and three more come from 6, 7, 8 and 9, which can be done in four ways.
  EXPECT_EQ(HitGroups("q6.9m", {0, 1, 2, 3, 4, 5, 6}).size(), 4u);  // all but the ones of 0 … 5

  AddDraws({Text({0, 7, 0, 0, 0, 0, 3})});
  Json t = Omit("id=10&fn=dw2.2m");
  // The first row of the item's column holds the winning tickets and the second the cycle, here
  // 15,000,000 / 3,000,000 = 5.0.
  EXPECT_EQ(t["c"][1][0][0]["t"], "3000000");
  EXPECT_EQ(t["c"][1][1][0]["t"], "5.0");
  EXPECT_EQ(t["h"][1]["t"], "二码");
}

TEST_F(DefineQxcTest, MenuAndHelp) {
  const Json set = chart_.ChartSet(Query("id=10"));
  ASSERT_EQ(set.size(), 95u);
  // The JSON of the last group is assembled piece by piece: one entry for each size from 6 to 9,
  // with numerals[m - 6] naming it.
  std::string g95 = R"({"n":"前六","l":[)";
  const char* numerals[] = {"六", "七", "八", "九"};
  for (int m = 6; m <= 9; ++m) {
    g95 += (m > 6 ? "," : "") + std::string(R"({"k":"q6.)") + std::to_string(m) +
           R"(m","h":{"n":")" + numerals[m - 6] + R"(码","m":"","t":"定位"},"w":0})";
  }
  g95 += R"(],"t":6})";
  EXPECT_EQ(DumpJson(set[94]), g95);
  // The line groups fill indexes 0 to 16 and the bar groups 17 to 59, so the single scatter group
  // follows at 60. These fixed indexes fail when a group is added, dropped or moved before them.
  EXPECT_EQ(set[60]["n"], "0 & 1的个数");
  EXPECT_EQ(set[60]["t"], 2);
  EXPECT_EQ(set[85]["n"], "定位");
  EXPECT_EQ(set[86]["n"], "第一位");
  EXPECT_EQ(set[86]["l"].size(), 9u);
  // The group holds hm.txt and wh.fb, seven position columns and five count columns: 2 + 7 + 5 =
  // 14.
  EXPECT_EQ(set[70]["l"].size(), 14u);  // "五行分布"
  const std::map<std::string, std::string> helps = {
      {"dw1.r", R"({"n":"第一位","m":"","t":"定位"})"},
      {"dw7", R"({"n":"第七位","m":"","t":"定位"})"},
      {"dw7.dx", R"({"n":"第七位 - 大小","m":"","t":"大小"})"},
      {"dw2.wh", R"({"n":"第2位 - 五行","m":"","t":"五行"})"},
      {"n9", R"({"n":"9的个数","m":"号码中9的个数","t":"号码个数"})"},
      {"gmfb", R"({"n":"孤码","m":"去除传码与邻码后剩余的号码","t":"孤码"})"},
      {"dw3.2m", R"({"n":"二码","m":"","t":"定位"})"},
      {"dd",
       R"({"n":"断点 - 个数","m":"单式号码中相邻两位3、1、0的变化次数，如：33001110301303 的断点数为 9","t":"断点"})"},
  };
  size_t seen = 0;
  for (int kind : {kKindFunc, kKindTable, kKindOmit}) {
    for (const Item& item : u_.GetItem(kind)) {
      // A missing help record stops the test here, before the lines below dereference it.
      ASSERT_TRUE(item.help) << item.key;
      EXPECT_NE(item.help->name, "测试") << item.key;
      auto it = helps.find(item.key);
      if (it == helps.end()) continue;
      EXPECT_EQ(DumpJson(item.help->ToJson()), it->second) << item.key;
      ++seen;
    }
  }
  // The map has eight keys. dw7 is registered as indicator, column and omission item and so is met
  // three times, which gives 7 + 3 = 10. The count also catches a key of the map that is
  // registered nowhere.
  EXPECT_EQ(seen, 10u);  // "dw7" in three kinds
  // The menu names its items by key, so a typing error there would offer an item that no route can
  // answer.
  EXPECT_EQ(testing::UnregisteredMenuKeys(u_), "");
}

TEST_F(DefineQxcTest, DrawsOutsideTheRangesAreSkipped) {
  // The second draw has seven digits before the plus sign and the third a last number above 14.
  // The valid draws around them show that the rows close up without a gap.
  AddDraws({Text({1, 2, 3, 4, 5, 6, 7}), "1234561+5", "123456+99", Text({0, 0, 0, 0, 0, 0, 14})});
  Json t = Table("id=10&fn=hmfb,dw7,lmfb,cmfb.c");
  // Only the two draws that decode make rows (issues 2023001 and 2023004), then the footer.
  EXPECT_EQ(t["c"][0][0][0]["t"], "23-001");
  EXPECT_EQ(t["c"][0][1][0]["t"], "23-004");
  // Row 2 is already the first footer row.
  EXPECT_NE(t["c"][0][2][0]["t"], "23-002");
  // The first three columns have a cell for each number 0 to 14, and cmfb.c, the fourth, has seven
  // count cells.
  for (size_t c = 1; c <= 4; ++c) {
    for (size_t r = 0; r < 2; ++r) EXPECT_EQ(t["c"][c][r].size(), c == 4 ? 7u : 15u) << c;
  }
}

// A compound ticket stored as a draw (a bad sync, a hand edit) is no drawn code: the
// indicators, the table and the omission table skip it instead of reading its bitmask.
TEST_F(DefineQxcTest, CompoundDrawsAreSkipped) {
  AddDraws({Text({1, 2, 3, 4, 5, 6, 7}), "123456+1 4", "12,3456+7", Text({0, 0, 0, 0, 0, 0, 14})});
  // The line route returns no forecast point for so short a series, so the loop meets just the
  // points of decoded draws.
  const Json line = chart_.HandlerLine(Query("id=10&fn=hz,dw7"));
  std::vector<std::pair<int64_t, double>> points;
  for (const Json& p : line["v"]) {
    points.emplace_back(p["i"].get<int64_t>(), p["v"]["hz"].get<double>());
  }
  // The sums are 1 + 2 + … + 7 = 28 and six zeros plus 14. The points keep their own issue
  // numbers, so the skipped issues 2023002 and 2023003 leave a gap.
  EXPECT_EQ(points, (std::vector<std::pair<int64_t, double>>{{2023001, 28}, {2023004, 14}}))
      << DumpJson(line);
  Json t = Table("id=10&fn=hmfb,dw7");
  EXPECT_EQ(t["c"][0][0][0]["t"], "23-001");
  EXPECT_EQ(t["c"][0][1][0]["t"], "23-004");
  EXPECT_NE(t["c"][0][2][0]["t"], "23-002");
  Json omit = Omit("id=10&fn=dw7");
  // The summary counts the two decoded draws, not the four that are stored.
  EXPECT_EQ(omit["s"]["c"], 2);
}

// The omission table of position 7 over a year of the real history: its counts are those of
// the CSV rows of that year.
TEST_F(DefineQxcTest, SeventhPositionOverTheRealHistory) {
  // The same call fills the database and returns the CSV rows, so the expected counts below are
  // computed without going through the chart code.
  const std::vector<::kelto::testing::CsvDraw> draws =
      ::kelto::testing::BuildHis(dir_.path() + "/db", lot::kQxc);
  for (const char* year : {"2021", "2019"}) {
    std::vector<int> count(15, 0);
    std::vector<int64_t> issues;
    for (const ::kelto::testing::CsvDraw& d : draws) {
      if (!d.date.starts_with(year)) continue;
      // The seventh number is the text behind the last space. A value outside 0 to 14 makes at()
      // throw, so a bad row fails the test instead of writing past the vector.
      ++count.at(static_cast<size_t>(std::stoi(d.numbers.substr(d.numbers.rfind(' ') + 1))));
      issues.push_back(d.issue);
    }
    ASSERT_FALSE(issues.empty());
    // The year is the filter on the draws, and the issue range checked below must come from that
    // year alone.
    Json t = Omit(std::string("id=10&fn=dw7&by=4&year=") + year);
    EXPECT_EQ(t["s"]["c"], issues.size());
    EXPECT_EQ(t["s"]["r"]["n"], *std::min_element(issues.begin(), issues.end()));
    EXPECT_EQ(t["s"]["r"]["x"], *std::max_element(issues.begin(), issues.end()));
    // Row 3 of the item's column shows how often each number was drawn, as text; the v member
    // repeats the same counts as numbers.
    ASSERT_EQ(t["c"][1][3].size(), 15u);
    for (size_t v = 0; v < 15; ++v) {
      EXPECT_EQ(t["c"][1][3][v]["t"], std::to_string(count[v])) << year << " " << v;
      EXPECT_EQ(t["v"]["dw7"][v]["v"], count[v]) << year << " " << v;
    }
    if (std::string(year) == "2021") {
      // For this year the values are also written out, so a mistake shared by the test's own
      // counting and the route would still show. The fifteen counts add up to the 151 draws.
      EXPECT_EQ(DumpJson(t["s"]), R"({"c":151,"r":{"n":2021001,"x":2021151}})");
      EXPECT_EQ(count, (std::vector<int>{11, 4, 10, 10, 9, 13, 10, 10, 7, 9, 8, 16, 5, 10, 19}));
    } else {
      // The history of 2019 has no seventh number above 9, and the five top cells must still be
      // there with a count of 0.
      for (size_t v = 10; v < 15; ++v) EXPECT_EQ(t["c"][1][3][v]["t"], "0") << v;
    }
  }
}

}  // namespace
}  // namespace kelto::chart
