// The 5+2 game's chart definition: key lists, headers, menu and help records, and the chart
// routes over draw databases (fixture draws and the real history in data/draws).
#include "chart/definitions.h"

#include <gtest/gtest.h>

#include <vector>

#include "chart/game_routes_testing.h"
#include "chart/menu_testing.h"

namespace kelto::chart {
namespace {

using testing::CheckHeaders;
using testing::GroupCase;
using testing::HeaderCase;
using testing::HelpCase;
using testing::HelpText;
using testing::KeyAt;

using DefineDltTest = testing::GameRoutesTest<lot::kDlt>;

TEST_F(DefineDltTest, KeyLists) {
  testing::CheckKeyLists(
      u_, {"hz,hzw,dw1,dw2,dw3,dw4,dw5,dw6,dw7,ac,jhjj,c3ysh,ohhz,jhhz,zhhz,dhhz,xhhz,ws.hz,"
           "ddjo,hm0lu,hm1lu,hm2lu,jh,dh,zh,lh,lhz,lhwz,lh.max.jh,lh.max.oh,lh.max.zh,lhjjh,"
           "lhjjh.max,lhjjh.min,zd,zx,pjz,hkc,hkh,swhz",
           "hmfb,lqfb,hmfb.txt,lqfb.txt,hmfb.lk,lqfb.lk,hm.fq.1,hm.fq.2,hm.fq.3,hm.fq.4,hm.fq.5,"
            "dw1,dw2,dw3,dw4,dw5,dw6,dw7,dw1w,dw2w,dw3w,dw4w,dw5w,dxbl,jobl,zhbl,hm.txt,"
            "dw1.dx,dw2.dx,dw3.dx,dw4.dx,dw5.dx,dw6.dx,dw7.dx,dw1.jo,dw2.jo,dw3.jo,dw4.jo,dw5.jo,"
            "dw6.jo,dw7.jo,dw1.zh,dw2.zh,dw3.zh,dw4.zh,dw5.zh,dw6.zh,dw7.zh,dw1.spj,dw2.spj,"
            "dw3.spj,dw4.spj,dw5.spj,dw6.spj,dw7.spj,hz.spj,pjz.spj,hzw.spj,kd.spj,lmfb,lmfb.c,"
            "lmfb.h,gmfb,gmfb.h,cmfb,cmfb.h",
           66, "qq,hq,hq.1,hq.2,hz,yl.2m,yl.3m,yl.2m.hq,yl.kd"});
}

TEST_F(DefineDltTest, Headers) {
  const HeaderCase cases[] = {
      {"hmfb", "前区分布", 35, "01", "35", kTsLh, 1.0f, false, 0},
      {"lqfb", "后区分布", 12, "01", "12", kTsLh, 1.0f, false, 0},
      {"hmfb.txt", "前区分布", 35, "01", "35", kTsLh, 0.6f, false, 1},
      {"lqfb.lk", "后区分布", 12, "01", "12", kTsLh, 1.0f, false, 0},
      {"hm.fq.1", "前区  1 分区", 7, "01", "07", kTsLh, 1.0f, false, 0},
      {"hm.fq.5", "前区  5 分区", 7, "29", "35", kTsLh, 1.0f, false, 0},
      {"dw1", "前区1", 31, "01", "31", kTsYl, 1.0f, true, 0},
      {"dw3", "前区3", 31, "03", "33", kTsYl, 1.0f, true, 0},
      {"dw5", "前区5", 31, "05", "35", kTsYl, 1.0f, true, 0},
      {"dw6", "后区1", 11, "01", "11", kTsYl, 1.0f, true, 0},
      {"dw7", "后区2", 11, "02", "12", kTsYl, 1.0f, true, 0},
      {"dw5w", "第五位 - 尾数", 10, "0", "9", kTsYl, 0.81f, true, 1},
      {"dxbl", "大小比例", 8, "0:7", "7:0", kTsYl, 1.8f, true, 1},
      {"zhbl", "质合比例", 8, "0:7", "7:0", kTsYl, 1.8f, true, 1},
      {"hm.txt", "开奖号", 7, "1", "2", kTsNo, 0.81f, false, 2},
      {"dw6.dx", "后区1", 2, "大", "小", kTsYl, 1.0f, false, 1},
      {"dw2.jo", "前区2", 2, "奇", "偶", kTsYl, 1.0f, false, 1},
      {"dw7.zh", "后区2", 2, "质", "合", kTsYl, 1.0f, false, 1},
      {"dw7.spj", "后区2", 3, "升", "降", kTsLh, 0.81f, true, 1},
      {"kd.spj", "跨度", 3, "升", "降", kTsLh, 0.81f, true, 1},
      {"lmfb", "邻码分布", 35, "01", "35", kTsLh, 1.0f, false, 0},
      {"lmfb.c", "邻码个数", 9, "2", "10", kTsLh, 0.81f, true, 1},
      {"gmfb.h", "孤码命中", 6, "0", "5", kTsLh, 0.81f, true, 1},
      {"cmfb.h", "传码命中", 6, "0", "5", kTsLh, 0.81f, true, 1},
  };
  CheckHeaders(u_.chart_item_config, cases);
  EXPECT_EQ(u_.chart_item_config.at("hmfb.txt").font_size, 1.0f);
  EXPECT_EQ(u_.chart_item_config.at("lqfb.txt").font_size, 1.0f);
  EXPECT_TRUE(u_.chart_item_config.at("hmfb.lk").allow_pre);
  EXPECT_FALSE(u_.chart_item_config.at("hmfb").allow_pre);

  const HeaderCase omissions[] = {
      {"qq", "前区号码", 35, "01", "35", kTsLh, 1.0f, false, 0},
      {"hq", "后区号码", 12, "1", "12", kTsLh, 1.0f, false, 0},
      {"hq.1", "后区号码1", 12, "1", "12", kTsLh, 1.0f, false, 0},
      {"hq.2", "后区号码2", 12, "1", "12", kTsLh, 1.0f, false, 0},
      {"hz", "和值", 151, "15", "165", kTsLh, 1.0f, false, 0},
      {"yl.2m", "前区二码", 595, "01 02", "34 35", kTsLh, 1.0f, false, 0},
      {"yl.3m", "前区三码", 6545, "01 02 03", "33 34 35", kTsLh, 1.0f, false, 0},
      {"yl.2m.hq", "后区二码", 66, "01 02", "11 12", kTsLh, 1.0f, false, 0},
      {"yl.kd", "跨度", 31, "4", "34", kTsYl, 0.6f, true, 1},
  };
  testing::CheckOmitHeaders(u_, omissions);
}

TEST_F(DefineDltTest, MenuAndListRoutes) {
  EXPECT_EQ(testing::UnregisteredMenuKeys(u_), "");
  const Json set = routes_.Set("id=3");
  ASSERT_EQ(set.size(), 58u);
  EXPECT_EQ(set[0]["n"], "定位");
  ASSERT_EQ(set[0]["l"].size(), 7u);
  const char* const first[7] = {"前1", "前2", "前3", "前4", "前5", "后1", "后2"};
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(HelpText(set[0]["l"][i]["h"]), std::string(first[i]) + "||定位");
  const GroupCase groups[] = {
      {16, "012路", kLineGroup, "hm0lu,hm1lu,hm2lu"},
      {22, "后区1", kBarGroup, "dw6"},
      {23, "后区2", kBarGroup, "dw7"},
      {31, "跨度", kBarGroup, "jhjj"},
      {32, "首尾和值", kBarGroup, "swhz"},
      {33, "奇偶断点", kBarGroup, "ddjo"},
      {35, "号码分布 · 线", kTableGroup, "hmfb.lk,lqfb.lk"},
      {36, "前区五分区", kTableGroup, "hm.fq.1,hm.fq.2,hm.fq.3,hm.fq.4,hm.fq.5"},
      {41, "前区5", kTableGroup, "hm.txt,dw5"},
      {42, "后区", kTableGroup, "hm.txt,dw6,dw7"},
      {43, "尾数分布", kTableGroup, "dw1w,dw2w,dw3w,dw4w,dw5w"},
      {45, "后区1", kOmitGroup, "hq.1"},
      {47, "前区", kOmitHistoryGroup, "qq,yl.2m,yl.3m"},
      {48, "前区 • 和值", kOmitHistoryGroup, "hz"},
      {50, "后区", kOmitHistoryGroup, "hq,yl.2m.hq"},
      {51, "大小走势", kTableGroup, "hm.txt,dw1.dx,dw2.dx,dw3.dx,dw4.dx,dw5.dx,dw6.dx,dw7.dx,dxbl"},
      {57, "传码分布", kTableGroup, "hm.txt,cmfb,cmfb.h"},
  };
  testing::CheckGroups(set, groups);
  EXPECT_EQ(HelpText(set[22]["l"][0]["h"]), "后区1||定位");
  EXPECT_EQ(HelpText(set[23]["l"][0]["h"]), "后区2||定位");
  EXPECT_EQ(HelpText(set[42]["l"][1]["h"]), "后区1||定位");
  for (size_t g = 37; g < 58; ++g) {
    if (g != 43 && set[g]["t"] == kTableGroup) {
      EXPECT_EQ(set[g]["l"][0]["k"], "hm.txt") << g;
    }
  }

  const KeyAt func_keys[] = {{38, "hkh"}};
  const HelpCase func_helps[] = {
      {"dw1", "第一位||定位"},
      {"dw6", "后区1||定位"},
      {"dh", "大号 - 个数|大数号码包括18～35,7~12|个数,大号"},
      {"pjz", "平均值|号码相加之和除以号码个数得出的平均数，小数部分舍去|平均值"},
      {"swhz", "首尾和值|第一位与最后一位号码相加之和|和值,首尾"},
  };
  testing::CheckList(routes_.List("id=3&ft=0"), 40, func_keys, func_helps);
  const KeyAt table_keys[] = {{0, "hmfb"}, {65, "cmfb.h"}};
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
  EXPECT_TRUE(routes_.List("id=3&ft=5").is_null());
}

TEST_F(DefineDltTest, TableAndLineOverFixtureDraws) {
  routes_.AddDraws({"01 02 03 04 05+01 02", "31 32 33 34 35+11 12", "18 19 20 21 22+06 07"}, 2024001);
  const Json t = routes_.Table("id=3&fn=hm.fq.1,dw1,dw6,dw7,dxbl,jobl,zhbl,hm.txt,hm.fq.5,dw5&limit=3");
  auto hit = [&](size_t column, size_t row, size_t cell) {
    return t["c"][column][row][cell].value("t", std::string());
  };
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(hit(1, 0, i), "0" + std::to_string(i + 1)) << i;
  EXPECT_EQ(hit(2, 0, 0), "01");
  EXPECT_EQ(hit(3, 0, 0), "01");
  EXPECT_EQ(hit(4, 0, 0), "02");
  EXPECT_EQ(hit(5, 0, 0), "0:7");
  EXPECT_EQ(hit(6, 0, 4), "4:3");
  EXPECT_EQ(hit(7, 0, 6), "6:1");
  EXPECT_EQ(DumpJson(t["c"][8][0][5]), R"({"s":{"15":true},"t":"01","c":1})");
  EXPECT_EQ(DumpJson(t["c"][8][0][6]), R"({"s":{"15":true},"t":"02","c":1})");
  for (size_t i = 2; i < 7; ++i) EXPECT_EQ(hit(9, 1, i), std::to_string(29 + i)) << i;
  EXPECT_EQ(hit(2, 1, 30), "31");
  EXPECT_EQ(hit(10, 1, 30), "35");
  EXPECT_EQ(hit(3, 1, 10), "11");
  EXPECT_EQ(hit(4, 1, 10), "12");
  EXPECT_EQ(hit(5, 1, 7), "7:0");

  const Json line = routes_.Line("id=3&fn=hz,jhhz,ohhz,dh,zx,dhhz,swhz&limit=3");
  const Json& v = line["v"];
  ASSERT_GE(v.size(), 3u);
  EXPECT_EQ(v[0]["v"]["hz"], 18);
  EXPECT_EQ(v[0]["v"]["jhhz"], 10);
  EXPECT_EQ(v[0]["v"]["ohhz"], 8);
  EXPECT_EQ(v[0]["v"]["dh"], 0);
  EXPECT_EQ(v[0]["v"]["zx"], 1);
  EXPECT_EQ(v[0]["v"]["swhz"], 6);  // 01 + 05, the back numbers left out
  EXPECT_EQ(v[2]["v"]["dh"], 6);
  EXPECT_EQ(v[2]["v"]["dhhz"], 107);

  // The omission item "hz" counts the front sum only: 15, 165 and 100, never the 18 of "hz".
  const Json omit = routes_.Omit("id=3&fn=hz&limit=3");
  const Json& labels = omit["h"][1]["s"];
  ASSERT_EQ(labels.size(), 151u);
  EXPECT_EQ(labels[0], "15");
  const Json& seen = omit["c"][1][3];  // "出现次数"
  EXPECT_EQ(seen[0]["t"], "1");
  EXPECT_EQ(seen[3]["t"], "0");
  EXPECT_EQ(seen[85]["t"], "1");
  EXPECT_EQ(seen[150]["t"], "1");
}

TEST_F(DefineDltTest, RealHistoryCounts) {
  const auto draws = routes_.AddRealDraws();
  ASSERT_GE(draws.size(), 30u);
  const size_t first = draws.size() - 30;
  EXPECT_EQ(draws[first].issue, 2026066);
  EXPECT_EQ(draws.back().issue, 2026095);
  std::vector<int> fronts(36, 0), backs(13, 0);
  for (size_t r = first; r < draws.size(); ++r) {
    const std::vector<int> numbers = ::kelto::testing::NumbersOf(draws[r]);
    ASSERT_EQ(numbers.size(), 7u);
    for (size_t i = 0; i < 5; ++i) ++fronts[static_cast<size_t>(numbers[i])];
    for (size_t i = 5; i < 7; ++i) ++backs[static_cast<size_t>(numbers[i])];
  }
  const Json t = routes_.Table("id=3&fn=hmfb,lqfb");
  ASSERT_EQ(t["c"][1].size(), 30u + kFooterRows);
  auto count = [&](size_t column, size_t cell) {
    return t["c"][column][30 + kCountRow][cell].value("m", 0);
  };
  for (size_t n = 1; n <= 35; ++n) EXPECT_EQ(count(1, n - 1), fronts[n]) << n;
  for (size_t n = 1; n <= 12; ++n) EXPECT_EQ(count(2, n - 1), backs[n]) << n;
  // The figures of the current file: fronts 10 and 26 come most often.
  EXPECT_EQ(fronts[10], 8);
  EXPECT_EQ(fronts[26], 8);
  for (int c : fronts) EXPECT_LE(c, 8);
}

}  // namespace
}  // namespace kelto::chart
