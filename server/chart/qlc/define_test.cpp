// The 7-of-30 game's chart definition: key lists, headers, menu and help records, and the chart
// routes over draw databases (fixture draws and the real history in data/draws).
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

using testing::CheckHeaders;
using testing::GroupCase;
using testing::HeaderCase;
using testing::HelpCase;
using testing::HelpText;
using testing::KeyAt;

using DefineQlcTest = testing::GameRoutesTest<lot::kQlc>;

TEST_F(DefineQlcTest, KeyLists) {
  testing::CheckKeyLists(
      u_, {"hz,hzw,dw1,dw2,dw3,dw4,dw5,dw6,dw7,ac,jhjj,c3ysh,ohhz,jhhz,zhhz,dhhz,xhhz,ws.hz,"
           "ddjo,hm0lu,hm1lu,hm2lu,jh,dh,zh,lh,lhz,lhwz,lh.max.jh,lh.max.oh,lh.max.zh,lhjjh,"
           "lhjjh.max,lhjjh.min,zd,zx,pjz,hkc,hkh,swhz",
           "hmfb,hm.fq.1,hm.fq.2,hm.fq.3,hm.fq.5.1,hm.fq.5.2,hm.fq.5.3,hm.fq.5.4,hm.fq.5.5,"
            "dw1,dw2,dw3,dw4,dw5,dw6,dw7,dw1w,dw2w,dw3w,dw4w,dw5w,dw6w,dw7w,dxbl,jobl,zhbl,hm.txt,"
            "lmfb,lmfb.c,lmfb.h,gmfb,gmfb.h,cmfb,cmfb.h,hm.adv.t,012lu,chbl,lh.adv.t,"
            "hm0lu,hm1lu,hm2lu,hm.0lu,hm.1lu,hm.2lu,"
            "dw1.dx,dw2.dx,dw3.dx,dw4.dx,dw5.dx,dw6.dx,dw7.dx,dw1.jo,dw2.jo,dw3.jo,dw4.jo,dw5.jo,"
            "dw6.jo,dw7.jo,dw1.zh,dw2.zh,dw3.zh,dw4.zh,dw5.zh,dw6.zh,dw7.zh",
           65, "qq,hz.hq,yl.2m"});
}

TEST_F(DefineQlcTest, Headers) {
  const HeaderCase cases[] = {
      {"hmfb", "号码分布", 30, "01", "30", kTsLh, 1.0f, false, 0},
      {"hm.fq.3", "三区", 10, "21", "30", kTsLh, 1.0f, false, 0},
      {"hm.fq.5.1", "一区", 6, "01", "06", kTsLh, 1.0f, false, 0},
      {"hm.fq.5.5", "五区", 6, "25", "30", kTsLh, 1.0f, false, 0},
      {"dw1", "第一位", 24, "01", "24", kTsYl, 1.0f, true, 0},
      {"dw7", "第七位", 24, "07", "30", kTsYl, 1.0f, true, 0},
      {"dw6w", "第六位 - 尾数", 10, "0", "9", kTsYl, 0.81f, true, 1},
      {"dw7w", "第七位 - 尾数", 10, "0", "9", kTsYl, 1.0f, true, 0},
      {"dxbl", "大小比例", 8, "0:7", "7:0", kTsYl, 1.8f, true, 1},
      {"hm.txt", "开奖号", 7, "1", "7", kTsNo, 0.81f, false, 2},
      {"lmfb", "邻码分布", 30, "01", "30", kTsLh, 1.0f, false, 0},
      {"lmfb.c", "邻码个数", 13, "2", "14", kTsLh, 0.81f, true, 1},
      {"cmfb.h", "传码命中", 8, "0", "7", kTsLh, 0.81f, true, 1},
      {"hm.adv.t", "基础数据", 9, "均值", "和跨差", kTsCh, 1.8f, false, 2},
      {"chbl", "出号比例", 3, "奇偶", "质合", kTsCh, 1.5f, false, 2},
      {"hm2lu", "2路 - 个数", 6, "0", "5", kTsYl, 0.72f, true, 3},
      {"hm.0lu", "0路 - 分布", 10, "03", "30", kTsLh, 1.0f, false, 0},
      {"hm.2lu", "2路 - 分布", 10, "02", "29", kTsLh, 1.0f, false, 0},
      {"dw5.dx", "第五位", 2, "大", "小", kTsYl, 1.0f, false, 1},
      {"dw7.zh", "第七位", 2, "质", "合", kTsYl, 1.0f, false, 1},
  };
  CheckHeaders(u_.chart_item_config, cases);
  const std::vector<std::string> class2 = u_.chart_item_config.at("hm.2lu").sub_title;
  EXPECT_EQ(class2[1], "05");

  const HeaderCase omissions[] = {
      {"qq", "号码分布", 30, "01", "30", kTsLh, 1.0f, false, 0},
      {"hz.hq", "和值", 162, "28", "189", kTsYl, 1.0f, true, 0},
      {"yl.2m", "二码", 435, "01 02", "29 30", kTsLh, 1.0f, false, 0},
  };
  testing::CheckOmitHeaders(u_, omissions);
}

TEST_F(DefineQlcTest, MenuAndListRoutes) {
  EXPECT_EQ(testing::UnregisteredMenuKeys(u_), "");
  const Json set = routes_.Set("id=9");
  ASSERT_EQ(set.size(), 58u);
  const GroupCase groups[] = {
      {0, "定位", kLineGroup, "dw1,dw2,dw3,dw4,dw5,dw6,dw7"},
      {23, "第七位", kBarGroup, "dw7"},
      {30, "小号和值", kBarGroup, "xhhz"},
      {31, "首尾和值", kBarGroup, "swhz"},
      {32, "跨度", kBarGroup, "jhjj"},
      {33, "奇偶断点", kBarGroup, "ddjo"},
      {35, "三分区", kTableGroup, "hm.fq.1,hm.fq.2,hm.fq.3,chbl,012lu,lh.adv.t"},
      {36, "五分区", kTableGroup, "hm.fq.5.1,hm.fq.5.2,hm.fq.5.3,hm.fq.5.4,hm.fq.5.5,chbl,012lu,lh.adv.t"},
      {43, "第七位", kTableGroup, "hm.txt,dw7"},
      {44, "尾数分布", kTableGroup, "dw1w,dw2w,dw3w,dw4w,dw5w,dw6w,dw7w"},
      {45, "基本号码", kOmitGroup, "qq"},
      {46, "和值", kOmitGroup, "hz.hq"},
      {48, "二码", kOmitHistoryGroup, "yl.2m"},
      {49, "和值", kOmitHistoryGroup, "hz.hq"},
      {52, "质合走势", kTableGroup, "hm.txt,dw1.zh,dw2.zh,dw3.zh,dw4.zh,dw5.zh,dw6.zh,dw7.zh,zhbl"},
      {53, "012路分布", kTableGroup, "hm.0lu,hm0lu,hm.1lu,hm1lu,hm.2lu,hm2lu"},
      {56, "传码分布", kTableGroup, "hm.txt,cmfb,cmfb.h"},
      {57, "综合数据", kTableGroup, "hm.txt,hm.adv.t,chbl,012lu,lh.adv.t"},
  };
  testing::CheckGroups(set, groups);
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
  EXPECT_TRUE(routes_.List("id=9&ft=5").is_null());
}

TEST_F(DefineQlcTest, TableAndLineOverFixtureDraws) {
  routes_.AddDraws({"03 06 09 12 15 18 21+01", "01 02 03 04 05 06 33+07", "01 02 03 04 05 06 07+08",
                    "24 25 26 27 28 29 30+01", "10 12 14 15 16 20 30+02"},
                   2024001);
  const Json t = routes_.Table("id=9&fn=hm0lu,hm1lu,hm.0lu,dw1,dw7,hm.txt&limit=5");
  // The draw with a basic number above 30 is left out: four rows.
  ASSERT_EQ(t["c"][1].size(), 4u + kFooterRows);
  auto hit = [&](size_t column, size_t row, size_t cell) {
    return t["c"][column][row][cell].value("t", std::string());
  };
  EXPECT_EQ(hit(1, 0, 5), "7");
  EXPECT_EQ(hit(2, 0, 0), "0");
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(hit(3, 0, i), TwoDigitText(3 * static_cast<int>(i) + 3)) << i;
  EXPECT_EQ(hit(4, 0, 2), "3");
  EXPECT_EQ(hit(4, 1, 0), "1");
  EXPECT_EQ(hit(5, 1, 0), "7");
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(hit(6, 1, i), TwoDigitText(static_cast<int>(i) + 1)) << i;
  EXPECT_EQ(hit(4, 2, 23), "24");
  EXPECT_EQ(hit(5, 2, 23), "30");

  const Json line = routes_.Line("id=9&fn=hz,jhhz,ohhz,dh,dhhz,xhhz,swhz&limit=5");
  const Json& v = line["v"];
  ASSERT_GE(v.size(), 4u);
  for (const Json& p : v) EXPECT_NE(p["i"], 2024002);
  EXPECT_EQ(v[1]["i"], 2024003);
  EXPECT_EQ(v[1]["v"]["jhhz"], 16);
  EXPECT_EQ(v[1]["v"]["ohhz"], 12);
  EXPECT_EQ(v[1]["v"]["swhz"], 8);
  EXPECT_EQ(v[3]["v"]["dh"], 3);
  EXPECT_EQ(v[3]["v"]["dhhz"], 66);
  EXPECT_EQ(v[3]["v"]["xhhz"], 51);

  const Json bar = routes_.Bar("id=9&fn=hz&limit=5");
  EXPECT_EQ(bar["s"]["c"], 5);
}

TEST_F(DefineQlcTest, RealHistorySums) {
  const auto draws = routes_.AddRealDraws();
  ASSERT_GE(draws.size(), 30u);
  EXPECT_EQ(draws.back().issue, 2026125);
  const Json line = routes_.Line("id=9&fn=hz");
  const Json& v = line["v"];
  ASSERT_GE(v.size(), 2u);
  std::map<int64_t, int> sums;
  for (const auto& d : draws) {
    const std::vector<int> numbers = ::kelto::testing::NumbersOf(d);
    ASSERT_EQ(numbers.size(), 8u);
    sums[d.issue] = std::accumulate(numbers.begin(), numbers.begin() + 7, 0);
  }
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
