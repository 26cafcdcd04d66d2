// The 5-of-15 game's chart definition: header settings, menu and help records, and the chart routes
// over draw databases (fixture draws and the real history in data/draws); its key lists, headers
// and menu groups are rows of chart/lotto_definitions_test.cpp.
#include "chart/definitions.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "chart/game_routes_testing.h"
#include "chart/menu_testing.h"

namespace kelto::chart {
namespace {

using testing::HelpText;
using testing::Joined;

using Define15x5Test = testing::GameRoutesTest<lot::k15x5>;

TEST_F(Define15x5Test, EveryTableKeyHasAHeader) {
  for (const Item& item : u_.GetItem(kKindTable)) {
    EXPECT_TRUE(u_.chart_item_config.count(item.key)) << item.key;
  }
}

// Samples the column families, with the labels of each header joined by commas. The at() lookup
// throws on an unknown key, so a renamed column fails here too.
TEST_F(Define15x5Test, Headers) {
  struct Case {
    const char* key;
    const char* title;
    const char* labels;
    int stat;
    float width;
    bool line;
    int shape;
  };
  const Case cases[] = {
      {"hmfb", "号码分布", "01,02,03,04,05,06,07,08,09,10,11,12,13,14,15", kTsLh, 1.0f, false, 0},
      {"hm.fq.2", "2区", "06,07,08,09,10", kTsLh, 1.0f, false, 0},
      {"hm.fq.5.5", "5区", "13,14,15", kTsLh, 1.0f, false, 0},
      {"hm.fq.5.2.c", "2区个数", "0,1,2,3", kTsLh, 0.81f, true, 1},
      {"dw1", "第一位", "01,02,03,04,05,06,07,08,09,10", kTsYl, 1.0f, true, 0},
      {"dw2", "第二位", "02,03,04,05,06,07,08,09,10,11,12", kTsYl, 1.0f, true, 0},
      {"dw4", "第四位", "04,05,06,07,08,09,10,11,12,13,14", kTsYl, 1.0f, true, 0},
      {"dw5", "第五位", "06,07,08,09,10,11,12,13,14,15", kTsYl, 1.0f, true, 0},
      {"dw3.spj", "第三位", "升,平,降", kTsLh, 0.81f, true, 1},
      {"hzw.spj", "和值尾数", "升,平,降", kTsLh, 0.81f, true, 1},
      {"hm.txt", "开奖号", "", kTsNo, 3.6f, false, 2},
      {"dw5w", "第五位 - 尾数", "0,1,2,3,4,5,6,7,8,9", kTsYl, 0.81f, true, 1},
      {"hm2lu", "2路 - 个数", "0,1,2,3,4,5", kTsYl, 1.0f, true, 1},
      {"dw3012lu", "3位012路", "0,1,2", kTsYl, 1.0f, true, 0},
      {"dxbl", "大小比例", "0:5,1:4,2:3,3:2,4:1,5:0", kTsYl, 1.0f, true, 1},
      {"hm.adv.t", "基础数据", "均值,最大,最小,和值,和尾,尾和,跨度,和跨和,和跨差", kTsCh, 1.8f,
       false, 2},
      {"012lu", "012路", "0,1,2", kTsCh, 0.6f, false, 2},
      {"chbl", "出号比例", "奇偶,大小,质合", kTsCh, 1.5f, false, 2},
      {"lh.adv.t", "连号", "个数,组数,尾组", kTsCh, 1.5f, false, 2},
      {"lmfb", "邻码分布", "01,02,03,04,05,06,07,08,09,10,11,12,13,14,15", kTsLh, 1.0f, false, 0},
  };
  for (const Case& c : cases) {
    const ChartItem& h = u_.chart_item_config.at(c.key);
    EXPECT_EQ(h.title, c.title) << c.key;
    EXPECT_EQ(Joined(h.sub_title), c.labels) << c.key;
    EXPECT_EQ(h.stat, c.stat) << c.key;
    // Exact float comparison works because the expected widths are float literals like those in
    // the definition; a double 0.81 would not compare equal to 0.81f.
    EXPECT_EQ(h.width, c.width) << c.key;
    EXPECT_EQ(h.line, c.line) << c.key;
    EXPECT_EQ(h.shape, c.shape) << c.key;
  }
}

TEST_F(Define15x5Test, MenuAndHelps) {
  const std::vector<Group>& set = u_.chart_set;
  ASSERT_EQ(set.size(), 51u);
  EXPECT_EQ(testing::UnregisteredMenuKeys(u_), "");

  // Renders a help record as title, explanation and tags separated by bars; an empty explanation
  // leaves two bars side by side.
  auto help = [&](const char* key) { return HelpText(u_.item_help.at(key)); };
  EXPECT_EQ(help("swhz"), "首尾和值|第一位与最后一位号码相加之和|和值,首尾");
  EXPECT_EQ(help("dw3"), "第三位||定位");
  EXPECT_EQ(help("dw2w"), "第二位 尾数||定位");
  EXPECT_EQ(help("dw4012lu"), "第4位 - 012路||定位,012路,第4位");
  EXPECT_EQ(help("dw1.spj"),
            "第一位 - 升平降|本期值大于上期值叫升，本期值等于上期值叫平，本期值小于上期值叫降|号码");
  EXPECT_EQ(help("dw2.spj"), "第二位 - 升平降||号码");
  // The ranges in the texts must follow the zone arithmetic of the definition: zone 3 of three is
  // 11 to 15, and zone 2 of five is 04 to 06.
  EXPECT_EQ(help("hm.fq.3"), "3区|11～15|定位");
  EXPECT_EQ(help("hm.fq.5.2"), "五分区 • 2区|04～06|定位");
  EXPECT_EQ(help("hm.fq.5.5.c"), "五分区 • 5区 - 出号个数|13～15|定位");
  EXPECT_EQ(help("yl.hz"), help("hz"));
  EXPECT_EQ(help("dh"), "大号 - 个数|大数号码包括08～15|个数,大号");
  EXPECT_EQ(help("lmfb.c"), "邻码 - 个数||邻码");
  EXPECT_EQ(help("qq"), "基本号码||号码");
  EXPECT_EQ(help("yl.4m"), "四码||号码");
  // "hm.txt" is the only registered help that no menu item replaces.
  std::set<std::string> listed;
  for (const Group& g : set) {
    for (const Item& item : g.list) listed.insert(item.key);
  }
  std::vector<std::string> kept;
  // Collects the help records whose key is in no menu group. A key missing from the menu by
  // mistake would show up in this list beside the expected one.
  for (const auto& [key, h] : u_.item_help) {
    if (!listed.count(key)) kept.push_back(key);
  }
  EXPECT_EQ(Joined(kept), "hm.txt");
  EXPECT_EQ(help("hm.txt"), "奖号||号码");
}

// Game 12 is fetched from the same registry, so this also shows that defining game 11 leaves no
// functions behind in its neighbour.
TEST_F(Define15x5Test, Game12KeepsTheDefaultMenu) {
  const Utils& other = routes_.charts().Get(lot::k11x5);
  EXPECT_TRUE(other.f.empty());
  EXPECT_TRUE(other.chart_f.empty());
  EXPECT_TRUE(other.omit_f.empty());
  ASSERT_EQ(other.chart_set.size(), 10u);
  EXPECT_EQ(other.chart_set[0].list[0].key, "dw1");
}

TEST_F(Define15x5Test, ListAndSetRoutes) {
  // The ft parameter selects the kind of item: 0 lists the indicators, 3 the table columns and 4
  // the omission items. Kind 5 has no entries here and answers null instead of an empty list.
  const Json funcs = routes_.List("id=11&ft=0");
  ASSERT_EQ(funcs.size(), 38u);
  EXPECT_EQ(funcs[36]["k"], "hkh");
  EXPECT_EQ(funcs[37]["k"], "swhz");
  EXPECT_EQ(funcs[37]["h"]["n"], "首尾和值");
  EXPECT_EQ(routes_.List("id=11&ft=3").size(), 57u);
  const Json omit = routes_.List("id=11&ft=4");
  ASSERT_EQ(omit.size(), 5u);
  EXPECT_EQ(omit[4]["k"], "yl.hz");
  EXPECT_TRUE(routes_.List("id=11&ft=5").is_null());
  const Json set = routes_.Set("id=11");
  ASSERT_EQ(set.size(), 51u);
  EXPECT_EQ(set[30]["n"], "首尾和值");
  EXPECT_EQ(set[30]["l"][0]["k"], "swhz");
  // The last five of the 51 groups, 46 to 50, are the omission history groups.
  for (size_t g = 46; g < 51; ++g) EXPECT_EQ(set[g]["t"], kOmitHistoryGroup) << g;
}

// The marked cells of row `r` of column `c` of a table reply, "index:text" joined by blanks.
std::string MarkedCells(const Json& table, size_t c, size_t r = 0) {
  // Cells without a text are skipped, so the result names just the marked ones, such as "3:09". A
  // "!" is appended when the cell carries mark 14.
  std::string out;
  const Json& row = table["c"][c][r];
  for (size_t i = 0; i < row.size(); ++i) {
    if (!row[i].contains("t")) continue;
    out += (out.empty() ? "" : " ") + std::to_string(i) + ":" + row[i]["t"].get<std::string>();
    if (row[i].contains("s") && row[i]["s"].contains("14")) out += "!";
  }
  return out;
}

TEST_F(Define15x5Test, TableOverSingleDraws) {
  struct Case {
    const char* draw;
    const char* key;
    const char* want;
  };
  // In the last case the sum is 39, so the mean 7.8 is cut to 7, the sum's last digit is 9 and the
  // last digits add up to 19. The span is 13 - 2 = 11, and the two closing cells are 9 + 11 = 20
  // and 11 - 9 = 2. The "chbl" case shows that 1 counts as prime: 1, 3, 5 and 7 against 9 give
  // 4:1.
  const Case cases[] = {
      {"11 12 13 14 15", "dw1", "9:11"},
      {"11 12 13 14 15", "hm.fq.5.5.c", "3:3"},
      {"11 12 13 14 15", "hm.fq.5.1.c", "0:0"},
      {"01 02 03 04 05", "dw5", "0:05"},
      {"01 03 07 11 15", "dw1", "0:01"},
      {"01 03 07 11 15", "dw5", "9:15"},
      {"01 03 07 11 15", "hm0lu", "2:2"},
      {"01 03 07 11 15", "hm1lu", "2:2"},
      {"01 03 07 11 15", "hm2lu", "1:1"},
      {"01 02 08 09 15", "dxbl", "3:3:2"},
      {"01 03 05 07 09", "chbl", "0:5:0! 1:1:4 2:4:1"},
      {"01 05 09 12 15", "hm.txt", "0:01 05 09 12 15"},
      {"01 05 09 12 15", "hm.fq.2", "3:09"},
      {"02 05 07 12 13", "hm.adv.t", "0:7 1:13 2:2 3:39 4:9 5:19 6:11 7:20 8:2"},
  };
  int64_t issue = 2023001;
  for (const Case& c : cases) {
    // Each case has its own routes, so its draw is the only one and no earlier draw can influence
    // the marks.
    testing::GameRoutes routes(lot::k15x5);
    routes.AddDraws({c.draw}, issue++);
    const Json t = routes.Table(std::string("id=11&limit=1&fn=") + c.key);
    // Column 0 holds the issue, so the first requested key is column 1.
    EXPECT_EQ(MarkedCells(t, 1), c.want) << c.draw << " " << c.key;
  }
}

TEST_F(Define15x5Test, PositionsIgnoreTheStoredOrder) {
  testing::GameRoutes sorted(lot::k15x5);
  sorted.AddDraws({"01 03 07 11 15"});
  routes_.AddDraws({"15 01 03 07 11"});
  const std::string q = "id=11&limit=1&fn=dw1,dw2,dw3,dw4,dw5,hm.txt";
  const Json a = sorted.Table(q);
  const Json b = routes_.Table(q);
  // Columns 1 to 5 are the positions and must agree for both orders. Equality alone would also
  // hold for empty rows, so the check below pins one cell: 07 at position 3 sits in cell 7 - 3 =
  // 4.
  for (size_t c = 1; c <= 5; ++c) EXPECT_EQ(MarkedCells(a, c), MarkedCells(b, c)) << c;
  EXPECT_EQ(MarkedCells(b, 3), "4:07");
  // The text column is the exception and keeps the order in which the draw was stored.
  EXPECT_EQ(MarkedCells(b, 6), "0:15 01 03 07 11");
}

TEST_F(Define15x5Test, LineRoute) {
  routes_.AddDraws({"01 02 03 04 05", "02 05 07 12 13"});
  const Json line = routes_.Line("id=11&limit=2&fn=ddjo,swhz,dhhz,xhhz,ohhz,jhhz,dh");
  const Json& v = line["v"];
  ASSERT_EQ(v.size(), 2u);
  // Entry 0 is the older draw. "ddjo" counts the changes between odd and even along the draw: 01
  // 02 03 04 05 alternates throughout and gives 4.
  EXPECT_EQ(v[0]["v"]["ddjo"], 4);
  EXPECT_EQ(v[1]["v"]["ddjo"], 3);  // even odd odd even odd
  // First plus last number, 2 + 13.
  EXPECT_EQ(v[1]["v"]["swhz"], 15);
  // Numbers from 8 up are the big ones: 12 + 13 = 25 here, leaving 2 + 5 + 7 = 14 for the small
  // ones and a count of 2 for "dh".
  EXPECT_EQ(v[1]["v"]["dhhz"], 25);
  EXPECT_EQ(v[1]["v"]["xhhz"], 14);
  EXPECT_EQ(v[1]["v"]["jhhz"], 25);  // 5 + 7 + 13
  EXPECT_EQ(v[1]["v"]["ohhz"], 14);  // 2 + 12
  EXPECT_EQ(v[1]["v"]["dh"], 2);
}

TEST_F(Define15x5Test, QuadrupleOmissionTable) {
  routes_.AddDraws({"01 02 03 04 05", "02 05 07 12 13", "11 12 13 14 15"});
  const Json t = routes_.Omit("id=11&fn=yl.4m");
  ASSERT_EQ(t["c"][1].size(), 13u);
  // 1365 is the number of ways to choose 4 of 15 numbers, one cell each.
  for (const Json& row : t["c"][1]) EXPECT_EQ(row.size(), 1365u);
  const std::vector<std::string>& labels = u_.omit_item_config.at("yl.4m").sub_title;
  int hit = 0;
  for (size_t i = 0; i < labels.size(); ++i) {
    // Row 3 holds how often each set occurred, written as text even when it is zero, so a plain
    // comparison with "0" finds the hits.
    const std::string count = t["c"][1][3][i]["t"];
    if (count != "0") {
      ++hit;
      EXPECT_EQ(count, "1") << labels[i];
    }
  }
  // Any two of these draws have at most two numbers in common, so no set of four can occur twice:
  // 3 draws of 5 sets each give 15 hits of 1.
  EXPECT_EQ(hit, 15);  // five sets of four per draw, none shared
}

TEST_F(Define15x5Test, RealHistory) {
  const auto draws = routes_.AddRealDraws();
  // Also keeps draws.size() - 37 below from wrapping around, as the size is unsigned.
  ASSERT_GE(draws.size(), 37u);
  // Sixteen entries so that a number indexes its own counter; entry 0 stays unused.
  std::vector<int> count(16, 0);
  // Counts the last 37 draws independently of the chart code; the window has to equal the limit=37
  // of both requests.
  for (size_t i = draws.size() - 37; i < draws.size(); ++i) {
    for (int n : ::kelto::testing::NumbersOf(draws[i])) ++count[static_cast<size_t>(n)];
  }
  const Json table = routes_.Table("id=11&fn=hmfb&limit=37");
  const Json omit = routes_.Omit("id=11&fn=qq&limit=37");
  // The table has one row per draw followed by the footer rows, so a footer row is addressed as 37
  // plus its index.
  ASSERT_EQ(table["c"][1].size(), 37u + kFooterRows);
  EXPECT_EQ(table["c"][0][37 + kCountRow][0]["t"], "出现总数");
  int total = 0;
  for (size_t n = 1; n <= 15; ++n) {
    // The table footer keeps the total in "m", a member that is left out when it is zero, hence
    // the default of 0. The omission table shows the same total as text.
    EXPECT_EQ(table["c"][1][37 + kCountRow][n - 1].value("m", 0), count[n]) << n;
    EXPECT_EQ(omit["c"][1][3][n - 1]["t"], std::to_string(count[n])) << n;
    total += count[n];
  }
  // 37 draws of 5 numbers each.
  EXPECT_EQ(total, 185);
  // The figures of the current file.
  EXPECT_EQ(count[1], 19);
  // These figures depend on the last 37 draws in the data, so they change whenever newer draws are
  // added.
  EXPECT_EQ(count[2], 7);
  EXPECT_EQ(count[12], 17);
}

}  // namespace
}  // namespace kelto::chart
