// The 5-digit game's chart definition: key lists, indicators, headers, omission items and menu,
// through the chart routes over fixture and real draw databases.
#include "chart/definitions.h"

#include <gtest/gtest.h>

#include <map>

#include "chart/columns/cells.h"
#include "chart/definition_testing.h"
#include "chart/menu_testing.h"
#include "lib/test_util.h"

namespace kelto::chart {
namespace {

using testing::ListKeys;
using testing::Query;
using Draw = std::vector<uint8_t>;

// "dw1<suffix>,…,dw5<suffix>".
std::string Positions(const std::string& suffix) {
  std::string out;
  for (int p = 1; p <= 5; ++p) out += (p > 1 ? ",dw" : "dw") + std::to_string(p) + suffix;
  return out;
}

// The stored text of a draw ("12345").
std::string P5Text(const Draw& d) {
  std::string out;
  for (uint8_t digit : d) out += static_cast<char>('0' + digit);
  return out;
}

// Lets the tests write draws as digits, while the base fixture stores them as text. The base also
// supplies the registry u_, the routes of chart_ and the helpers that evaluate one draw.
class DefineP5Test : public testing::DefinitionTest {
 protected:
  DefineP5Test() : DefinitionTest(lot::kP5) {}
  void AddDraws(const std::vector<Draw>& draws) {
    std::vector<std::string> texts;
    for (const Draw& d : draws) texts.push_back(P5Text(d));
    // The qualified name is needed because the AddDraws above hides the one of the base class,
    // which takes the texts.
    DefinitionTest::AddDraws(texts);
  }
};

// Each list is compared as one string, so a missing, extra or moved key fails. Without ft the
// route lists the indicators; ft=3 lists the table columns, ft=4 the omission items and ft=5 the
// omission lines.
TEST_F(DefineP5Test, KeyListsInRegistrationOrder) {
  EXPECT_EQ(ListKeys(chart_.List(Query("id=5"))),
            "ac,c3ysh,dd,ddjo,dhhz,dw1,dw2,dw3,dw4,dw5,hkc,hkh,hm0lu,hm1lu,hm2lu,hzw,hz,hz.q4,"
            "hz.h2,jh,dh,jhhz,jhjj,lh,ch,zd,zx,n0,n1,n2,n3,n4,n5,n6,n7,n8,n9,ohhz,pjz,swhz,xhhz,zh,"
            "zhhz");
  EXPECT_EQ(u_.GetItem(kKindFunc).size(), 43u);
  // Keys that exist once per position are spelled by Positions, so ".wh" stands for dw1.wh to
  // dw5.wh in a row.
  const std::string table = "hmfb," + Positions("") + "," + Positions(".r") + "," +
                            Positions(".spj") + ",hz.spj,pjz.spj,hzw.spj,kd.spj,wh.fb," +
                            Positions(".wh") +
                            ",wh.j.c,wh.m.c,wh.s.c,wh.h.c,wh.t.c,lmfb,lmfb.c,lmfb.h,gmfb,gmfb.c,"
                            "gmfb.h,cmfb,cmfb.c,cmfb.h,hm.txt,hm.txt.1,hz.t,hzw.t,kd.t,chbl,012lu,"
                            "otlx,lhlx,lhlx.t,s1q2q3,s2q2q3,sq3cf,bq3h2,sq3h2,s2q3h2,chm,jh.t,oh.t,"
                            "zh.t,hh.t,dxbl,jobl,zhbl," +
                            Positions(".dx") + "," + Positions(".jo") + "," + Positions(".zh") +
                            "," + Positions(".012") + ",dxfb,jofb,zhfb,hm0lu,hm1lu,hm2lu";
  EXPECT_EQ(ListKeys(chart_.List(Query("id=5&ft=3"))), table);
  EXPECT_EQ(u_.GetItem(kKindTable).size(), 90u);

  // The 58 items are 5 positions and 2 sum and pair items, then 5 × 9 sets of one to nine digits
  // per position, and 6 sets of four to nine digits for the front four.
  std::string omit = Positions("") + ",yl.hz,yl.h2";
  for (int p = 1; p <= 5; ++p) {
    for (int m = 1; m <= 9; ++m) omit += ",dw" + std::to_string(p) + "." + std::to_string(m) + "m";
  }
  for (int m = 4; m <= 9; ++m) omit += ",q4." + std::to_string(m) + "m";
  EXPECT_EQ(ListKeys(chart_.List(Query("id=5&ft=4"))), omit);
  EXPECT_EQ(u_.GetItem(kKindOmit).size(), 58u);
  EXPECT_EQ(ListKeys(chart_.List(Query("id=5&ft=5"))), Positions(""));
}

// In 1 2 3 4 5 the digit 1 counts as prime, so zh is 4 and zhhz is 1 + 2 + 3 + 5 = 11. Big digits
// start at 5: dhhz is 5 and xhhz is 1 + 2 + 3 + 4 = 10. By remainder of 3, one digit falls in
// class 0 (3), two in class 1 (1 and 4) and two in class 2 (2 and 5).
TEST_F(DefineP5Test, IndicatorsOfDraws) {
  struct Case {
    Draw draw;
    std::vector<std::pair<const char*, double>> want;
  };
  // The second draw covers the edges: its mean 27 / 5 = 5.4 is reported as 5, and ac is 0 rather
  // than negative although the digits have hardly any distinct differences.
  const Case cases[] = {
      {{1, 2, 3, 4, 5},
       {{"hz", 15},   {"hzw", 5},   {"hz.q4", 10}, {"hz.h2", 9}, {"jhjj", 4},  {"zd", 5},
        {"zx", 1},    {"pjz", 3},   {"swhz", 6},   {"dhhz", 5},  {"xhhz", 10}, {"jh", 3},
        {"dh", 1},    {"zh", 4},    {"zhhz", 11},  {"jhhz", 9},  {"ohhz", 6},  {"ac", 0},
        {"lh", 4},    {"ch", 0},    {"dd", 4},     {"ddjo", 4},  {"hkc", 1},   {"hkh", 9},
        {"c3ysh", 6}, {"hm0lu", 1}, {"hm1lu", 2},  {"hm2lu", 2}, {"n0", 0},    {"n3", 1},
        {"dw4", 4}}},
      // 0 and 9 are not neighbours.
      {{0, 0, 9, 9, 9},
       {{"ch", 2},
        {"lh", 0},
        {"dd", 1},
        {"ddjo", 1},
        {"ac", 0},
        {"pjz", 5},
        {"swhz", 9},
        {"n9", 3},
        {"zh", 0}}},
      // Differences 1 2 6 7 8 9: six, less 4.
      {{9, 7, 1, 0, 8}, {{"ac", 2}, {"dh", 3}, {"dhhz", 24}, {"hz.q4", 17}, {"hz.h2", 8}}},
  };
  for (const Case& c : cases) {
    for (const auto& [key, want] : c.want) {
      // The expected values are whole numbers, which a double holds exactly, so plain equality is
      // enough.
      EXPECT_EQ(Indicator(key, c.draw), want) << key << " of " << DumpJson(Json(c.draw));
    }
  }
}

// Headers are compared as dumped JSON, so the order of the fields matters too. A spacing of 0 is
// left out, as for zhfb, and "fs" appears for the narrow dw1.r, which sets a font size.
TEST_F(DefineP5Test, Headers) {
  const std::map<std::string, std::string> headers = {
      {"dw1.r",
       R"({"t":"第一位","s":["0","1","2","3","4","5","6","7","8","9"],"w":0.48,"l":true,"sp":1,"fs":1.0})"},
      {"dw3.zh", R"({"t":"第三位","s":["质","合"],"w":1.0,"l":false,"sp":1})"},
      {"dw5.012", R"({"t":"第五位","s":["0","1","2"],"w":0.81,"l":true,"sp":1})"},
      {"hm.txt", R"({"t":"开奖号","s":["一","二","三","四","五"],"w":0.6,"l":false,"sp":2})"},
      {"hm.txt.1", R"({"t":"开奖号","s":["A","B","C","D","E"],"w":0.6,"l":false,"sp":2})"},
      {"kd.t", R"({"t":"跨度","s":["总","前","后","差","和"],"w":0.72,"l":false,"sp":2})"},
      {"sq3h2", R"({"t":"上前3重本后2","s":["0","1","2","位"],"w":1.0,"l":true,"sp":1})"},
      {"hm2lu", R"({"t":"2路个数","s":["0","1","2","3","4","5"],"w":0.6,"l":true,"sp":1})"},
      {"dxbl",
       R"({"t":"大小比例","s":["0:5","1:4","2:3","3:2","4:1","5:0"],"w":1.0,"l":true,"sp":1})"},
      {"lmfb.c", R"({"t":"邻码个数","s":["2","3","4","5","6"],"w":0.6,"l":true,"sp":3})"},
      {"gmfb.c",
       R"({"t":"孤码个数","s":["0","1","2","3","4","5","6","7"],"w":0.6,"l":true,"sp":3})"},
      {"cmfb.c", R"({"t":"传码个数","s":["1","2","3","4","5"],"w":0.6,"l":true,"sp":3})"},
      {"zhfb",
       R"({"t":"质合分布","s":["1","2","3","5","7","0","4","6","8","9"],"w":1.0,"l":false})"},
  };
  for (const auto& [key, want] : headers) {
    // A key that was never registered makes at() throw, which fails the test.
    EXPECT_EQ(DumpJson(u_.chart_item_config.at(key).ToJson()), want) << key;
  }
  // The stat kind does not appear in the dumped header, so it is checked on the item itself.
  const std::pair<const char*, FtCellStat> stats[] = {
      {"hmfb", kTsLh}, {"hz.t", kTsCh},   {"otlx", kTsCh},   {"lhlx", kTsNo},
      {"chm", kTsNo},  {"s1q2q3", kTsYl}, {"dw1.dx", kTsYl}, {"wh.fb", kTsYl}};
  for (const auto& [key, stat] : stats) EXPECT_EQ(u_.chart_item_config.at(key).stat, stat) << key;

  // A position's omission item carries the same header as its table column, so the two must be
  // changed together.
  for (int p = 1; p <= 5; ++p) {
    const std::string key = "dw" + std::to_string(p);
    EXPECT_EQ(u_.omit_item_config.at(key), u_.chart_item_config.at(key)) << key;
  }
  // The header of a digit set depends on its size and not on the position. Six digits out of ten
  // give 210 sets, listed in ascending order from 012345 to 456789.
  const ChartItem& six = u_.omit_item_config.at("q4.6m");
  EXPECT_EQ(six, u_.omit_item_config.at("dw1.6m"));
  EXPECT_EQ(six.title, "六码");
  ASSERT_EQ(six.sub_title.size(), 210u);
  EXPECT_EQ(six.sub_title.front(), "012345");
  EXPECT_EQ(six.sub_title.back(), "456789");
  EXPECT_EQ(
      DumpJson(u_.omit_item_config.at("dw4.1m").ToJson()),
      R"({"t":"一码","s":["0","1","2","3","4","5","6","7","8","9"],"w":1.8,"l":true,"sp":1})");
  // Sums run from 0 to 45. The rare ends are pooled, 0 to 9 and 36 to 45, and the 26 sums from 10
  // to 35 stand alone, which makes 28 groups; for those, index i is the sum i + 9.
  const std::vector<std::string>& sums = u_.omit_item_config.at("yl.hz").sub_title;
  ASSERT_EQ(sums.size(), 28u);
  EXPECT_EQ(sums[0], "0~9");
  EXPECT_EQ(sums[1], "10");
  EXPECT_EQ(sums[26], "35");
  EXPECT_EQ(sums[27], "36~45");
  const ChartItem& back = u_.omit_item_config.at("yl.h2");
  EXPECT_EQ(back.title, "后二");
  EXPECT_EQ(back.sub_title.size(), 100u);
  // The label index is d4 × 10 + d5, so the pair 0 7 is at 7 and keeps its leading zero.
  EXPECT_EQ(back.sub_title[7], "07");
  // Every omission item needs one label for each group it can hit; a different length would put
  // labels on the wrong groups.
  for (const auto& [key, hit] : u_.omit_f) {
    EXPECT_EQ(u_.omit_item_config.at(key).sub_title.size(), hit->Len()) << key;
  }
  EXPECT_EQ(u_.omit_line_title.at("dw5"), DecimalTexts(0, 9));
}

// The sums 9, 10, 35 and 36 lie on both sides of the two pooled ranges. One draw can hit many
// digit sets: a set of eight holding 3 picks its other seven from nine digits, which gives 36, and
// a set of five holding 7 picks four from nine, which gives 126.
TEST_F(DefineP5Test, OmissionCategories) {
  using V = std::vector<std::string>;
  EXPECT_EQ(HitGroups("yl.hz", {0, 0, 0, 4, 5}), V{"0~9"});
  EXPECT_EQ(HitGroups("yl.hz", {1, 2, 3, 4, 0}), V{"10"});
  EXPECT_EQ(HitGroups("yl.hz", {9, 9, 9, 9, 0}), V{"36~45"});
  EXPECT_EQ(HitGroups("yl.hz", {9, 9, 9, 8, 0}), V{"35"});
  EXPECT_EQ(HitGroups("yl.h2", {1, 2, 3, 0, 7}), V{"07"});
  EXPECT_EQ(HitGroups("dw2.1m", {0, 7, 0, 0, 0}), V{"7"});
  EXPECT_EQ(HitGroups("dw5.8m", {0, 0, 0, 0, 3}).size(), 36u);  // the 8-sets of 9 digits with 3
  EXPECT_EQ(HitGroups("q4.4m", {1, 2, 3, 4, 9}), V{"1234"});
  EXPECT_EQ(HitGroups("q4.5m", {7, 7, 7, 7, 0}).size(), 126u);  // every 5-set holding 7
  // The number of the 100000 possible draws that hit the first group. For one position, k digits
  // cover k × 10000 draws. For the front four, each of the four digits must lie in the set while
  // the fifth is free: four digits give 4 × 4 × 4 × 4 × 10 = 2560, and nine give 6561 × 10 =
  // 65610.
  const std::pair<const char*, int64_t> counts[] = {
      {"dw1.1m", 10000}, {"dw3.5m", 50000}, {"dw5.9m", 90000}, {"q4.4m", 2560},
      {"q4.5m", 6250},   {"q4.6m", 12960},  {"q4.7m", 24010},  {"q4.8m", 40960},
      {"q4.9m", 65610},  {"dw2", 10000},    {"yl.h2", 1000}};
  for (const auto& [key, num] : counts) {
    EXPECT_EQ(u_.omit_f.at(key)->Num(0), num) << key;
    // The cycle is the average number of draws per hit, the inverse of the probability; 100000 /
    // 2560 = 39.0625, which the table below shows as 39.1.
    EXPECT_DOUBLE_EQ(u_.omit_f.at(key)->Cycle(0), 100000.0 / static_cast<double>(num)) << key;
  }

  AddDraws({{1, 2, 3, 4, 9}, {0, 7, 0, 0, 0}});
  // Rows of the omission table: "号码注数", "循环周期", ….
  Json q4 = Omit("id=5&fn=q4.4m");
  // Block 0 of the table holds the row titles, so the requested item is block 1. Its row 0 is the
  // number of draws and row 1 the cycle.
  EXPECT_EQ(q4["h"][1]["t"], "四码");
  EXPECT_EQ(q4["c"][0][1][0]["t"], "循环周期");
  EXPECT_EQ(q4["c"][1][0][0]["t"], "2560");
  EXPECT_EQ(q4["c"][1][1][0]["t"], "39.1");
  Json one = Omit("id=5&fn=dw1.1m");
  EXPECT_EQ(one["c"][1][0][0]["t"], "10000");
  EXPECT_EQ(one["c"][1][1][0]["t"], "10.0");
}

// The groups are addressed by their index in the menu, so inserting or removing one shifts the
// later indices and these numbers must follow.
TEST_F(DefineP5Test, MenuAndHelp) {
  const Json set = chart_.ChartSet(Query("id=5"));
  ASSERT_EQ(set.size(), 89u);
  EXPECT_EQ(
      DumpJson(set[82]),
      R"({"n":"和值","l":[{"k":"yl.hz","h":{"n":"和值","m":"开奖号码进行累加之后的和值","t":"和值"},"w":0}],"t":6})");
  // Groups 83 to 87 are the positions one to five, so g − 82 is the position; the ninth entry is
  // its set of nine digits.
  for (size_t g = 83; g < 88; ++g) {
    EXPECT_EQ(set[g]["t"], 6);
    ASSERT_EQ(set[g]["l"].size(), 9u);
    EXPECT_EQ(set[g]["l"][8]["k"], "dw" + std::to_string(g - 82) + ".9m");
  }
  EXPECT_EQ(set[83]["n"], "第一位");
  EXPECT_EQ(set[87]["n"], "第五位");
  EXPECT_EQ(DumpJson(set[88]["l"][2]), R"({"k":"q4.6m","h":{"n":"六码","m":"","t":"定位"},"w":0})");
  EXPECT_EQ(set[88]["n"], "前四");
  EXPECT_EQ(set[88]["l"].size(), 6u);
  // The bar menu ends with the break counts: 跨度, AC值 and 平均值 stand once, at 46-48.
  EXPECT_EQ(set[46]["n"], "跨度");
  EXPECT_EQ(set[58]["n"], "断点个数");
  EXPECT_EQ(set[59]["n"], "奇偶断点");
  EXPECT_EQ(set[60]["n"], "0 & 1的个数");
  EXPECT_EQ(set[60]["t"], 2);
  EXPECT_EQ(set[69]["n"], "综合数据");
  EXPECT_EQ(set[69]["l"].size(), 20u);
  EXPECT_EQ(set[69]["l"][1]["h"]["n"], "测试");
  // The draw text of "升平降" carries its own record; the last one in menu order is "奖号".
  EXPECT_EQ(set[66]["n"], "升平降");
  EXPECT_EQ(set[66]["l"][0]["h"]["n"], "号码分布");
  EXPECT_EQ(set[67]["l"][0]["h"]["n"], "奖号");

  // The list must hold keys that occur in one kind only. A key such as hm0lu is both an indicator
  // and a table column, so the loop below would count it twice and the final total would not
  // match.
  const std::map<std::string, std::string> helps = {
      {"dw4.r", R"({"n":"第四位","m":"","t":"定位"})"},
      {"dw2.dx", R"({"n":"第二位 - 大小","m":"","t":"大小"})"},
      {"dw3.zh", R"({"n":"第三位 - 质合","m":"","t":"质合"})"},
      {"hm.txt", R"({"n":"奖号","m":"","t":"号码"})"},
      {"hh.t", R"({"n":"出现合数","m":"","t":"号码"})"},
      {"s1q2q3", R"({"n":"测试","m":"","t":""})"},
      {"lhlx.t", R"({"n":"测试","m":"","t":""})"},
      {"dw3.7m", R"({"n":"七码","m":"","t":"定位"})"},
      {"yl.h2", R"({"n":"后二","m":"","t":"号码"})"},
      {"hz.h2", R"({"n":"和值 - 后2位","m":"开奖号码进行累加之后的和值","t":"和值"})"},
      {"dxfb", R"({"n":"大小 - 分布","m":"","t":"大小"})"},
      {"012lu", R"({"n":"012路 - 个数","m":"","t":"号码,012路"})"},
      {"cmfb.h", R"({"n":"传码 - 命中","m":"","t":"传码"})"},
      {"dw1.wh",
       R"({"n":"第1位 - 五行","m":"五行 参照五行河图洛书：除5余数 0、5为土 1、6为水 2、7为火，3、8为木，4、9为金","t":"五行"})"},
      {"n7", R"({"n":"7的个数","m":"号码中7的个数","t":"号码个数"})"},
  };
  size_t seen = 0;
  for (int kind : {kKindFunc, kKindTable, kKindOmit}) {
    for (const Item& item : u_.GetItem(kind)) {
      // Each item of the three kinds must have a help record, also those not named in the list.
      ASSERT_TRUE(item.help) << item.key;
      auto it = helps.find(item.key);
      if (it == helps.end()) continue;
      EXPECT_EQ(DumpJson(item.help->ToJson()), it->second) << item.key;
      ++seen;
    }
  }
  // Without this total a misspelled or removed key would be skipped silently, as the loop compares
  // only the keys it meets.
  EXPECT_EQ(seen, helps.size());
  // Expects an empty list, so no menu entry may refer to a key that is not registered.
  EXPECT_EQ(testing::UnregisteredMenuKeys(u_), "");
}

TEST_F(DefineP5Test, ColumnsThroughTheTableRoute) {
  AddDraws({{1, 2, 3, 7, 8}, {9, 0, 4, 3, 1}, {5, 5, 0, 9, 4}});
  // Marked cells of one row: "index:text" (×count when above 1), flagged ones with "~".
  auto marked = [](const Json& row) {
    std::string out;
    for (size_t i = 0; i < row.size(); ++i) {
      const Json& c = row[i];
      if (!c.contains("t")) continue;
      const bool flagged = c.contains("s") && c["s"].contains("14");
      const int count = c.value("c", 0);
      out += (out.empty() ? "" : " ") + std::to_string(i) + ":" + (flagged ? "~" : "") +
             c["t"].get<std::string>() + (count > 1 ? "x" + std::to_string(count) : "");
    }
    return out;
  };
  // Block 0 holds the issues, so the column at place i of fn, counted from 1, is t["c"][i]; the
  // next index is the row, with the oldest draw first.
  Json t = Table("id=5&fn=hm.txt.1,sq3h2,dxfb,jh.t,otlx,dw2.jo,wh.j.c");
  EXPECT_EQ(marked(t["c"][1][1]), "0:9 1:0 2:4 3:3 4:1");
  // The first row has no draw before it and compares with zeros: 7 and 8 do not occur there, so
  // the count is 0. In the next row the back two 3 1 repeats d1 and d3 of 1 2 3.
  EXPECT_EQ(marked(t["c"][2][0]), "0:0");
  EXPECT_EQ(marked(t["c"][2][1]), "2:2 3:~AC");
  EXPECT_EQ(marked(t["c"][3][2]), "0:5x2 4:9 5:0 9:4");
  // The odd digits of 9 0 4 3 1 are split at 5 and sorted: 1 and 3 in the first cell, 9 in the
  // second.
  EXPECT_EQ(marked(t["c"][4][1]), "0:13 1:9");
  EXPECT_EQ(marked(t["c"][5][2]), "0:偏 1:降");
  EXPECT_EQ(marked(t["c"][6][0]), "1:偶");
  EXPECT_EQ(marked(t["c"][7][1]), "1:1");  // 0 of 9 0 4 3 1 is of element 0

  // A table of the newest draw alone: the repeat columns compare with the zero draw, the
  // neighbour columns with the stored draw before it.
  Json last = Table("id=5&fn=sq3cf,cmfb.h&limit=1");
  // Makes sure the single row is the third draw, as the two checks after it depend on which draw
  // precedes it.
  ASSERT_EQ(last["c"][0][0][0]["t"], "23-003");
  EXPECT_EQ(marked(last["c"][1][0]), "2:2 3:~ABC");  // against 9 0 4: "1:1 3:~B"
  EXPECT_EQ(marked(last["c"][2][0]), "3:3");         // 9, 0 and 4 of 9 0 4 3 1
}

// The bar route over the real history: the counts of d4 + d5 over the latest 100 draws.
TEST_F(DefineP5Test, BackSumOverTheRealHistory) {
  const std::vector<::kelto::testing::CsvDraw> draws =
      ::kelto::testing::BuildHis(dir_.path() + "/db", lot::kP5);
  // Must come before the loop: with fewer than 100 draws the unsigned subtraction would wrap
  // around.
  ASSERT_GE(draws.size(), 100u);
  std::map<int, int> count;
  for (size_t i = draws.size() - 100; i < draws.size(); ++i) {
    const std::vector<int> d = ::kelto::testing::NumbersOf(draws[i]);
    // The size is asserted before d[3] and d[4] are read.
    ASSERT_EQ(d.size(), 5u);
    ++count[d[3] + d[4]];
  }
  Json want = Json::array();
  // The map is sorted by sum and holds only sums that occurred, so the route has to return its
  // bars in ascending order and without empty ones.
  for (const auto& [sum, n] : count) want.push_back({{"l", std::to_string(sum)}, {"v", n}});
  const Json bar = chart_.HandlerBar(Query("id=5&fn=hz.h2&limit=100"));
  EXPECT_EQ(DumpJson(bar["s"]), R"({"c":100,"r":{"n":)" +
                                    std::to_string(draws[draws.size() - 100].issue) + R"(,"x":)" +
                                    std::to_string(draws.back().issue) + "}}");
  EXPECT_EQ(DumpJson(bar["v"]["hz.h2"]), DumpJson(want));

  // The window of issues 2026111 … 2026210.
  const Json window =
      chart_.HandlerBar(Query("id=5&fn=hz.h2&by=1&issue_min=2026111&issue_max=2026210"));
  EXPECT_EQ(DumpJson(window["s"]), R"({"c":100,"r":{"n":2026111,"x":2026210}})");
  std::map<std::string, int> bars;
  for (const Json& b : window["v"]["hz.h2"]) bars[b["l"].get<std::string>()] = b["v"].get<int>();
  // A label without a bar reads as 0 through operator[], so a missing bar fails the comparison.
  EXPECT_EQ(bars["7"], 13);
  EXPECT_EQ(bars["8"], 12);
  EXPECT_EQ(bars["5"], 10);
  EXPECT_EQ(bars["18"], 1);
}

}  // namespace
}  // namespace kelto::chart
