// The 5+2 game's chart definition: header settings, menu and help records, and the chart routes
// over draw databases (fixture draws and the real history in data/draws); its key lists, headers
// and menu groups are rows of chart/lotto_definitions_test.cpp.
#include "chart/definitions.h"

#include <gtest/gtest.h>

#include <vector>

#include "chart/game_routes_testing.h"
#include "chart/menu_testing.h"

namespace kelto::chart {
namespace {

using testing::HelpCase;
using testing::HelpText;
using testing::KeyAt;

using DefineDltTest = testing::GameRoutesTest<lot::kDlt>;

// The ".lk" headers are copies of the plain ones, so setting allow_pre on them must leave "hmfb"
// unchanged.
TEST_F(DefineDltTest, HeaderSettings) {
  EXPECT_EQ(u_.chart_item_config.at("hmfb.txt").font_size, 1.0f);
  EXPECT_EQ(u_.chart_item_config.at("lqfb.txt").font_size, 1.0f);
  EXPECT_TRUE(u_.chart_item_config.at("hmfb.lk").allow_pre);
  EXPECT_FALSE(u_.chart_item_config.at("hmfb").allow_pre);
}

TEST_F(DefineDltTest, MenuAndListRoutes) {
  EXPECT_EQ(testing::UnregisteredMenuKeys(u_), "");
  const Json set = routes_.Set("id=3");
  // Asserted rather than expected, because the lines below index groups up to 57.
  ASSERT_EQ(set.size(), 58u);
  EXPECT_EQ(set[0]["n"], "定位");
  ASSERT_EQ(set[0]["l"].size(), 7u);
  const char* const first[7] = {"前1", "前2", "前3", "前4", "前5", "后1", "后2"};
  // HelpText joins title, memo and tag with "|", so the double bar stands for an empty memo.
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(HelpText(set[0]["l"][i]["h"]), std::string(first[i]) + "||定位");
  EXPECT_EQ(HelpText(set[22]["l"][0]["h"]), "后区1||定位");
  EXPECT_EQ(HelpText(set[23]["l"][0]["h"]), "后区2||定位");
  EXPECT_EQ(HelpText(set[42]["l"][1]["h"]), "后区1||定位");
  // From group 37 on, a table group opens with the draw text. Group 43 is the exception, and
  // groups of another type are passed over.
  for (size_t g = 37; g < 58; ++g) {
    if (g != 43 && set[g]["t"] == kTableGroup) {
      EXPECT_EQ(set[g]["l"][0]["k"], "hm.txt") << g;
    }
  }

  // Pairs of list index and expected key, with the index counted from 0.
  const KeyAt func_keys[] = {{38, "hkh"}};
  const HelpCase func_helps[] = {
      {"dw1", "第一位||定位"},
      {"dw6", "后区1||定位"},
      {"dh", "大号 - 个数|大数号码包括18～35,7~12|个数,大号"},
      {"pjz", "平均值|号码相加之和除以号码个数得出的平均数，小数部分舍去|平均值"},
      {"swhz", "首尾和值|第一位与最后一位号码相加之和|和值,首尾"},
  };
  testing::CheckList(routes_.List("id=3&ft=0"), 40, func_keys, func_helps);
  // The first and last of the 66 columns, which pins both ends of the registration order.
  const KeyAt table_keys[] = {{0, "hmfb"}, {65, "cmfb.h"}};
  // The same place has two names: "dw7.dx" calls it "后区2", "dw7.spj" calls it "第七位".
  const HelpCase table_helps[] = {
      {"dw6", "后区1||定位"},          {"hm.fq.1", "前区 1 分区|01～07|定位"},
      {"hmfb.txt", "前区分布||定位"},  {"lqfb.txt", "后区分布||定位"},
      {"dw1w", "第一位 尾数||定位"},   {"dw7.dx", "后区2 - 大小||大小"},
      {"dw7.spj", "第七位 - 升平降||号码"}, {"lmfb.c", "邻码 - 个数||邻码"},
  };
  testing::CheckList(routes_.List("id=3&ft=3"), 66, table_keys, table_helps);
  const Json omit = routes_.List("id=3&ft=4");
  EXPECT_EQ(testing::ListKeys(omit), "qq,hq,hq.1,hq.2,hz,yl.2m,yl.3m,yl.2m.hq,yl.kd");
  const HelpCase omit_helps[] = {{"yl.kd", "前区 - 跨度||跨度"}, {"hq.2", "后区号码2||号码"}};
  testing::CheckHelps(omit, omit_helps);
  // The game registers no omission lines, so the reply is null rather than an empty list.
  EXPECT_TRUE(routes_.List("id=3&ft=5").is_null());
}

TEST_F(DefineDltTest, TableAndLineOverFixtureDraws) {
  // The lowest draw, the highest draw and one beside the big-number limits, in rows 0, 1 and 2.
  routes_.AddDraws({"01 02 03 04 05+01 02", "31 32 33 34 35+11 12", "18 19 20 21 22+06 07"}, 2024001);
  const Json t = routes_.Table("id=3&fn=hm.fq.1,dw1,dw6,dw7,dxbl,jobl,zhbl,hm.txt,hm.fq.5,dw5&limit=3");
  // The requested keys start at column 1, so "hm.fq.1" is column 1 and "dw5", the tenth key,
  // column 10.
  auto hit = [&](size_t column, size_t row, size_t cell) {
    return t["c"][column][row][cell].value("t", std::string());
  };
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(hit(1, 0, i), "0" + std::to_string(i + 1)) << i;
  EXPECT_EQ(hit(2, 0, 0), "01");
  EXPECT_EQ(hit(3, 0, 0), "01");
  EXPECT_EQ(hit(4, 0, 0), "02");
  EXPECT_EQ(hit(5, 0, 0), "0:7");
  EXPECT_EQ(hit(6, 0, 4), "4:3");
  // 1 counts as prime here, which leaves 4 as the one number that is not.
  EXPECT_EQ(hit(7, 0, 6), "6:1");
  EXPECT_EQ(DumpJson(t["c"][8][0][5]), R"({"s":{"15":true},"t":"01","c":1})");
  EXPECT_EQ(DumpJson(t["c"][8][0][6]), R"({"s":{"15":true},"t":"02","c":1})");
  // Zone 5 begins at 29, so 31 to 35 fill cells 2 to 6.
  for (size_t i = 2; i < 7; ++i) EXPECT_EQ(hit(9, 1, i), std::to_string(29 + i)) << i;
  EXPECT_EQ(hit(2, 1, 30), "31");
  EXPECT_EQ(hit(10, 1, 30), "35");
  EXPECT_EQ(hit(3, 1, 10), "11");
  EXPECT_EQ(hit(4, 1, 10), "12");
  EXPECT_EQ(hit(5, 1, 7), "7:0");

  const Json line = routes_.Line("id=3&fn=hz,jhhz,ohhz,dh,zx,dhhz,swhz&limit=3");
  const Json& v = line["v"];
  ASSERT_GE(v.size(), 3u);
  // The indicators take in the back numbers: 15 + 3 = 18, split into 1+3+5+1 = 10 odd and 2+4+2 =
  // 8 even.
  EXPECT_EQ(v[0]["v"]["hz"], 18);
  EXPECT_EQ(v[0]["v"]["jhhz"], 10);
  EXPECT_EQ(v[0]["v"]["ohhz"], 8);
  EXPECT_EQ(v[0]["v"]["dh"], 0);
  EXPECT_EQ(v[0]["v"]["zx"], 1);
  EXPECT_EQ(v[0]["v"]["swhz"], 6);  // 01 + 05, the back numbers left out
  // In the third draw 18 to 22 and the back 7 are big, but 06 is not: six numbers with the sum 100
  // + 7 = 107.
  EXPECT_EQ(v[2]["v"]["dh"], 6);
  EXPECT_EQ(v[2]["v"]["dhhz"], 107);

  // The omission item "hz" counts the front sum only: 15, 165 and 100, never the 18 of "hz".
  const Json omit = routes_.Omit("id=3&fn=hz&limit=3");
  const Json& labels = omit["h"][1]["s"];
  ASSERT_EQ(labels.size(), 151u);
  EXPECT_EQ(labels[0], "15");
  const Json& seen = omit["c"][1][3];  // "出现次数"
  EXPECT_EQ(seen[0]["t"], "1");
  // The index is the sum less 15: 18 is at 3 and was not hit, 100 is at 85 and 165 at 150.
  EXPECT_EQ(seen[3]["t"], "0");
  EXPECT_EQ(seen[85]["t"], "1");
  EXPECT_EQ(seen[150]["t"], "1");
}

TEST_F(DefineDltTest, RealHistoryCounts) {
  const auto draws = routes_.AddRealDraws();
  ASSERT_GE(draws.size(), 30u);
  const size_t first = draws.size() - 30;
  // The expected issues and the figures at the end belong to the present draw data; adding draws
  // moves the 30-draw window, and they have to be updated with it.
  EXPECT_EQ(draws[first].issue, 2026066);
  EXPECT_EQ(draws.back().issue, 2026095);
  // One slot more than the highest number, so that a number is its own index; slot 0 stays 0.
  std::vector<int> fronts(36, 0), backs(13, 0);
  for (size_t r = first; r < draws.size(); ++r) {
    const std::vector<int> numbers = ::kelto::testing::NumbersOf(draws[r]);
    ASSERT_EQ(numbers.size(), 7u);
    for (size_t i = 0; i < 5; ++i) ++fronts[static_cast<size_t>(numbers[i])];
    for (size_t i = 5; i < 7; ++i) ++backs[static_cast<size_t>(numbers[i])];
  }
  // Without a limit the table covers 30 draws, the same window as counted above.
  const Json t = routes_.Table("id=3&fn=hmfb,lqfb");
  ASSERT_EQ(t["c"][1].size(), 30u + kFooterRows);
  auto count = [&](size_t column, size_t cell) {
    // The footer rows follow the 30 draws, so the count row is found from row 30 on.
    return t["c"][column][30 + kCountRow][cell].value("m", 0);
  };
  for (size_t n = 1; n <= 35; ++n) EXPECT_EQ(count(1, n - 1), fronts[n]) << n;
  for (size_t n = 1; n <= 12; ++n) EXPECT_EQ(count(2, n - 1), backs[n]) << n;
  // The figures of the current file: fronts 10 and 26 come most often.
  EXPECT_EQ(fronts[10], 8);
  EXPECT_EQ(fronts[26], 8);
  // Together with the two checks above, this shows that no front number comes more often than 10
  // and 26.
  for (int c : fronts) EXPECT_LE(c, 8);
}

}  // namespace
}  // namespace kelto::chart
