// The 7-of-30 game's chart definition: header settings, menu and help records, and the chart routes
// over draw databases (fixture draws and the real history in data/draws); its key lists, headers
// and menu groups are rows of chart/lotto_definitions_test.cpp.
#include "chart/definitions.h"

#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <vector>

#include "chart/columns/cells.h"
#include "chart/game_routes_testing.h"
#include "chart/menu_testing.h"

namespace kelto::chart {
namespace {

using testing::HelpCase;
using testing::HelpText;
using testing::KeyAt;

using DefineQlcTest = testing::GameRoutesTest<lot::kQlc>;

TEST_F(DefineQlcTest, HeaderSettings) {
  // The remainder 2 class runs 02, 05, 08 and so on, so index 1 is "05".
  const std::vector<std::string> class2 = u_.chart_item_config.at("hm.2lu").sub_title;
  EXPECT_EQ(class2[1], "05");
}

TEST_F(DefineQlcTest, MenuAndListRoutes) {
  EXPECT_EQ(testing::UnregisteredMenuKeys(u_), "");
  const Json set = routes_.Set("id=9");
  // Stops the test on a wrong size, because the next checks index groups up to 36.
  ASSERT_EQ(set.size(), 58u);
  // The same key "xhhz" has two helps: InitQlcChartGroup rewrites it in line group 6 only, and bar
  // group 30 keeps the plain one.
  EXPECT_EQ(HelpText(set[6]["l"][5]["h"]), "小号 - 和值||和值,小号");
  EXPECT_EQ(HelpText(set[30]["l"][0]["h"]), "小号和值||和值,小号");
  EXPECT_EQ(HelpText(set[36]["l"][0]["h"]), "五分区 - 1区|01～06|定位");

  const KeyAt func_keys[] = {{38, "hkh"}};
  const HelpCase func_helps[] = {
      {"xhhz", "小号和值||和值,小号"},
      {"dw7", "第七位||定位"},
      {"pjz", "平均值|号码相加之和除以号码个数得出的平均数，小数部分舍去|平均值"},
  };
  testing::CheckList(routes_.List("id=9&ft=0"), 40, func_keys, func_helps);
  const KeyAt table_keys[] = {{0, "hmfb"}, {1, "hm.fq.1"}, {64, "dw7.zh"}};
  const HelpCase table_helps[] = {
      {"dw5.dx", "第五位 - 大小||大小"},   {"hm.1lu", "1路 - 分布||号码,012路"},
      {"hm.fq.5.3", "五分区 - 3区||定位"}, {"hm.adv.t", "基础数据||"},
      {"gmfb", "孤码|去除传码与邻码后剩余的号码|孤码"},
  };
  testing::CheckList(routes_.List("id=9&ft=3"), 65, table_keys, table_helps);
  const HelpCase omit_helps[] = {
      {"qq", "基本号码||号码"},
      {"hz.hq", "和值|开奖号码进行累加之后的和值|和值"},
  };
  testing::CheckList(routes_.List("id=9&ft=4"), 3, {}, omit_helps);
  // With no omission lines registered, the route answers null and not an empty list.
  EXPECT_TRUE(routes_.List("id=9&ft=5").is_null());
}

TEST_F(DefineQlcTest, TableAndLineOverFixtureDraws) {
  // The numbers get consecutive issues from 2024001. The second draw holds 33, which FitsQlc
  // rejects, so from index 1 on the results lag one behind this list.
  routes_.AddDraws({"03 06 09 12 15 18 21+01", "01 02 03 04 05 06 33+07", "01 02 03 04 05 06 07+08",
                    "24 25 26 27 28 29 30+01", "10 12 14 15 16 20 30+02"},
                   2024001);
  // The results for fn start at column 1 of the table: "hm0lu" is column 1 and "hm.txt" column 6.
  const Json t = routes_.Table("id=9&fn=hm0lu,hm1lu,hm.0lu,dw1,dw7,hm.txt&limit=5");
  // The draw with a basic number above 30 is left out: four rows.
  ASSERT_EQ(t["c"][1].size(), 4u + kFooterRows);
  auto hit = [&](size_t column, size_t row, size_t cell) {
    return t["c"][column][row][cell].value("t", std::string());
  };
  // Seven multiples of 3: the count is capped to cell 5, but its text stays "7".
  EXPECT_EQ(hit(1, 0, 5), "7");
  EXPECT_EQ(hit(2, 0, 0), "0");
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(hit(3, 0, i), TwoDigitText(3 * static_cast<int>(i) + 3)) << i;
  EXPECT_EQ(hit(4, 0, 2), "3");
  EXPECT_EQ(hit(4, 1, 0), "1");
  EXPECT_EQ(hit(5, 1, 0), "7");
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(hit(6, 1, i), TwoDigitText(static_cast<int>(i) + 1)) << i;
  // Row 2 is the fourth draw, 24 to 30, where the first and seventh positions both reach their
  // last cell.
  EXPECT_EQ(hit(4, 2, 23), "24");
  EXPECT_EQ(hit(5, 2, 23), "30");

  const Json line = routes_.Line("id=9&fn=hz,jhhz,ohhz,dh,dhhz,xhhz,swhz&limit=5");
  const Json& v = line["v"];
  ASSERT_GE(v.size(), 4u);
  for (const Json& p : v) EXPECT_NE(p["i"], 2024002);
  // The draw 1 to 7: the odd numbers add up to 16, the even ones to 12, and first plus last is 8.
  EXPECT_EQ(v[1]["i"], 2024003);
  EXPECT_EQ(v[1]["v"]["jhhz"], 16);
  EXPECT_EQ(v[1]["v"]["ohhz"], 12);
  EXPECT_EQ(v[1]["v"]["swhz"], 8);
  // In the fifth draw 16, 20 and 30 count as big and give 66; 10, 12, 14 and 15 give 51, so 15 is
  // still small.
  EXPECT_EQ(v[3]["v"]["dh"], 3);
  EXPECT_EQ(v[3]["v"]["dhhz"], 66);
  EXPECT_EQ(v[3]["v"]["xhhz"], 51);

  const Json bar = routes_.Bar("id=9&fn=hz&limit=5");
  EXPECT_EQ(bar["s"]["c"], 5);
}

TEST_F(DefineQlcTest, RealHistorySums) {
  const auto draws = routes_.AddRealDraws();
  ASSERT_GE(draws.size(), 30u);
  // Ties the test to the last issue in the stored history; when that data grows, this and the
  // expectations at the end must move with it.
  EXPECT_EQ(draws.back().issue, 2026125);
  const Json line = routes_.Line("id=9&fn=hz");
  const Json& v = line["v"];
  ASSERT_GE(v.size(), 2u);
  std::map<int64_t, int> sums;
  for (const auto& d : draws) {
    const std::vector<int> numbers = ::kelto::testing::NumbersOf(d);
    ASSERT_EQ(numbers.size(), 8u);
    // Each draw has eight numbers; the sum stops after seven, leaving out the special number.
    sums[d.issue] = std::accumulate(numbers.begin(), numbers.begin() + 7, 0);
  }
  // Skips the last point, a forecast with no draw behind it, for which sums.at would throw.
  for (size_t i = 0; i + 1 < v.size(); ++i) {
    const int64_t issue = v[i]["i"].get<int64_t>();
    EXPECT_EQ(v[i]["v"]["hz"], sums.at(issue)) << issue;
  }
  EXPECT_EQ(sums.at(2026125), 105);
  EXPECT_EQ(v[v.size() - 2]["i"], 2026125);
  EXPECT_EQ(v.back()["i"], 2026126);  // the forecast point
}

}  // namespace
}  // namespace kelto::chart
