// The registries of the lotto games 2, 3, 9 and 11: key lists, headers and menu groups, one
// table of rows per game. What the games do not share is in their own folders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/game_routes_testing.h"
#include "chart/menu_testing.h"

namespace kelto::chart {
namespace {

using testing::GroupCase;
using testing::HeaderCase;
using testing::KeyLists;

// The indicators of the games of seven positions (2, 3 and 9), in registration order.
constexpr const char* kSevenPositionFuncs =
    "hz,hzw,dw1,dw2,dw3,dw4,dw5,dw6,dw7,ac,jhjj,c3ysh,ohhz,jhhz,zhhz,dhhz,xhhz,ws.hz,ddjo,hm0lu,"
    "hm1lu,hm2lu,jh,dh,zh,lh,lhz,lhwz,lh.max.jh,lh.max.oh,lh.max.zh,lhjjh,lhjjh.max,lhjjh.min,zd,"
    "zx,pjz,hkc,hkh,swhz";

// Pins the complete key lists of each game, so a key added, removed or moved in a registration
// fails here until the row is updated. Order counts, because the lists are compared as one joined
// string.
TEST(LottoDefinitionsTest, KeyLists) {
  // A plain array of these is enough, as KeyLists has the same fixed fields for every game; the
  // tests below hold vectors because their number of rows varies.
  struct Case {
    GameId game;
    KeyLists want;
  };
  // Adjacent string pieces are joined with nothing between them, so every piece but the last of a
  // list must end with its comma. The number after the table keys must equal the length of that
  // list. For kSsq it adds up as 4 distributions, 3 zones, 7 positions, 6 tails, 3 ratios, 7 + 4
  // rise/fall columns, "hm.txt", 3 * 7 size, parity and prime columns and 7 neighbour columns: 63.
  // A new table key therefore needs two edits, the string and the count.
  const Case cases[] = {
      {lot::kSsq,
       {kSevenPositionFuncs,
        "hmfb,lqfb,hmfb.txt,lqfb.txt,hm.fq.1,hm.fq.2,hm.fq.3,dw1,dw2,dw3,dw4,dw5,dw6,dw7,"
        "dw1w,dw2w,dw3w,dw4w,dw5w,dw6w,dxbl,jobl,zhbl,dw1.spj,dw2.spj,dw3.spj,dw4.spj,"
        "dw5.spj,dw6.spj,dw7.spj,hz.spj,pjz.spj,hzw.spj,kd.spj,hm.txt,dw1.dx,dw2.dx,dw3.dx,"
        "dw4.dx,dw5.dx,dw6.dx,dw7.dx,dw1.jo,dw2.jo,dw3.jo,dw4.jo,dw5.jo,dw6.jo,dw7.jo,dw1.zh,"
        "dw2.zh,dw3.zh,dw4.zh,dw5.zh,dw6.zh,dw7.zh,lmfb,lmfb.c,lmfb.h,gmfb,gmfb.h,cmfb,cmfb.h",
        63, "qq,hq,ssq.zdh,ssq.zxh,hz.hq,yl.2m,yl.3m,yl.kd"}},
      {lot::kDlt,
       {kSevenPositionFuncs,
        "hmfb,lqfb,hmfb.txt,lqfb.txt,hmfb.lk,lqfb.lk,hm.fq.1,hm.fq.2,hm.fq.3,hm.fq.4,hm.fq.5,"
        "dw1,dw2,dw3,dw4,dw5,dw6,dw7,dw1w,dw2w,dw3w,dw4w,dw5w,dxbl,jobl,zhbl,hm.txt,"
        "dw1.dx,dw2.dx,dw3.dx,dw4.dx,dw5.dx,dw6.dx,dw7.dx,dw1.jo,dw2.jo,dw3.jo,dw4.jo,dw5.jo,"
        "dw6.jo,dw7.jo,dw1.zh,dw2.zh,dw3.zh,dw4.zh,dw5.zh,dw6.zh,dw7.zh,dw1.spj,dw2.spj,"
        "dw3.spj,dw4.spj,dw5.spj,dw6.spj,dw7.spj,hz.spj,pjz.spj,hzw.spj,kd.spj,lmfb,lmfb.c,"
        "lmfb.h,gmfb,gmfb.h,cmfb,cmfb.h",
        66, "qq,hq,hq.1,hq.2,hz,yl.2m,yl.3m,yl.2m.hq,yl.kd"}},
      {lot::kQlc,
       {kSevenPositionFuncs,
        "hmfb,hm.fq.1,hm.fq.2,hm.fq.3,hm.fq.5.1,hm.fq.5.2,hm.fq.5.3,hm.fq.5.4,hm.fq.5.5,"
        "dw1,dw2,dw3,dw4,dw5,dw6,dw7,dw1w,dw2w,dw3w,dw4w,dw5w,dw6w,dw7w,dxbl,jobl,zhbl,hm.txt,"
        "lmfb,lmfb.c,lmfb.h,gmfb,gmfb.h,cmfb,cmfb.h,hm.adv.t,012lu,chbl,lh.adv.t,"
        "hm0lu,hm1lu,hm2lu,hm.0lu,hm.1lu,hm.2lu,"
        "dw1.dx,dw2.dx,dw3.dx,dw4.dx,dw5.dx,dw6.dx,dw7.dx,dw1.jo,dw2.jo,dw3.jo,dw4.jo,dw5.jo,"
        "dw6.jo,dw7.jo,dw1.zh,dw2.zh,dw3.zh,dw4.zh,dw5.zh,dw6.zh,dw7.zh",
        65, "qq,hz.hq,yl.2m"}},
      {lot::k15x5,
       {"hz,hzw,dw1,dw2,dw3,dw4,dw5,ac,jhjj,c3ysh,ohhz,jhhz,zhhz,dhhz,xhhz,ws.hz,ddjo,hm0lu,"
        "hm1lu,hm2lu,jh,dh,zh,lh,lhz,lhwz,lh.max.jh,lh.max.oh,lh.max.zh,lhjjh,lhjjh.max,"
        "lhjjh.min,zd,zx,pjz,hkc,hkh,swhz",
        "hmfb,hm.fq.1,hm.fq.2,hm.fq.3,hm.fq.5.1,hm.fq.5.2,hm.fq.5.3,hm.fq.5.4,hm.fq.5.5,"
        "hm.fq.5.1.c,hm.fq.5.2.c,hm.fq.5.3.c,hm.fq.5.4.c,hm.fq.5.5.c,dw1,dw2,dw3,dw4,dw5,"
        "dw1.spj,dw2.spj,dw3.spj,dw4.spj,dw5.spj,hz.spj,pjz.spj,hzw.spj,kd.spj,hm.txt,lmfb,"
        "lmfb.c,lmfb.h,gmfb,gmfb.c,gmfb.h,cmfb,cmfb.h,dw1w,dw2w,dw3w,dw4w,dw5w,hm0lu,hm1lu,"
        "hm2lu,dw1012lu,dw2012lu,dw3012lu,dw4012lu,dw5012lu,dxbl,jobl,zhbl,hm.adv.t,012lu,"
        "chbl,lh.adv.t",
        57, "qq,yl.2m,yl.3m,yl.4m,yl.hz"}},
  };
  for (const Case& c : cases) {
    // Adds the game to the message of a failure inside this iteration. The games share many keys,
    // so a message naming only "dw1" or a list would not tell which row broke.
    SCOPED_TRACE(c.game);
    testing::GameRoutes routes(c.game);
    // Compares the function, table and omission lists in full and also expects the list of
    // omission lines to be empty. A game that registers omission lines therefore cannot be added
    // to this table as it stands.
    testing::CheckKeyLists(routes.registry(), c.want);
  }
}

// The table headers of game 11 are checked with every label in its own folder.
TEST(LottoDefinitionsTest, Headers) {
  // The two lists are kept apart because they are looked up in different maps: `table` in the
  // column headers and `omissions` in the omission headers. A key such as "hz" in both worlds
  // would otherwise be ambiguous.
  struct Case {
    GameId game;
    std::vector<HeaderCase> table;
    std::vector<HeaderCase> omissions;
  };
  // For number labels the count follows from the ends. The third smallest of 6 numbers out of 33
  // lies between 3 and 30, hence 28 labels for "dw3". The sum runs from 1 + ... + 6 = 21 to 28 +
  // ... + 33 = 183, hence 163. Pairs number 33 * 32 / 2 = 528 and triples 33 * 32 * 31 / 6 = 5456.
  // "lmfb.c" ends at twice the numbers drawn: 12 for six, 10 for five, 14 for seven. Padding
  // matters too: kDlt has "01" for "lqfb" but "1" for "hq".
  const std::vector<Case> cases = {
      {lot::kSsq,
       {
           {"hmfb", "红球分布", 33, "01", "33", kTsLh, 1.0f, false, 0},
           {"lqfb", "蓝球分布", 16, "01", "16", kTsLh, 1.0f, true, 0},
           {"hmfb.txt", "红球分布", 33, "01", "33", kTsLh, 0.72f, false, 1},
           {"hm.fq.2", "红球2区", 11, "12", "22", kTsLh, 1.0f, false, 0},
           {"dw3", "第三位", 28, "03", "30", kTsYl, 1.0f, true, 0},
           {"dw7", "蓝球", 16, "01", "16", kTsYl, 1.0f, true, 0},
           {"dw6w", "第六位 - 尾数", 10, "0", "9", kTsYl, 0.81f, true, 1},
           {"zhbl", "质合比例", 8, "0:7", "7:0", kTsYl, 1.8f, true, 1},
           {"dw7.spj", "蓝球", 3, "升", "降", kTsLh, 0.81f, true, 1},
           {"hm.txt", "开奖号", 7, "1", "1", kTsNo, 0.81f, false, 2},
           {"dw7.dx", "蓝球", 2, "大", "小", kTsYl, 1.0f, false, 1},
           {"dw2.jo", "红球2", 2, "奇", "偶", kTsYl, 1.0f, false, 1},
           {"lmfb", "邻码分布", 33, "01", "33", kTsLh, 1.0f, false, 0},
           {"lmfb.c", "邻码个数", 11, "2", "12", kTsLh, 0.81f, true, 1},
           {"cmfb.h", "传码命中", 7, "0", "6", kTsLh, 0.81f, true, 1},
       },
       {
           {"qq", "红球号码", 33, "01", "33", kTsLh, 1.0f, false, 0},
           {"hq", "蓝球号码", 16, "01", "16", kTsLh, 1.0f, false, 0},
           {"ssq.zdh", "最大号", 28, "6", "33", kTsLh, 1.0f, false, 0},
           {"ssq.zxh", "最小号", 28, "1", "28", kTsLh, 1.0f, false, 0},
           {"hz.hq", "和值", 163, "21", "183", kTsLh, 1.0f, false, 0},
           {"yl.2m", "红球 - 二码", 528, "01 02", "32 33", kTsLh, 1.0f, false, 0},
           {"yl.3m", "红球 - 三码", 5456, "01 02 03", "31 32 33", kTsLh, 1.0f, false, 0},
           {"yl.kd", "跨度", 28, "5", "32", kTsYl, 0.6f, true, 1},
       }},
      {lot::kDlt,
       {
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
       },
       {
           {"qq", "前区号码", 35, "01", "35", kTsLh, 1.0f, false, 0},
           {"hq", "后区号码", 12, "1", "12", kTsLh, 1.0f, false, 0},
           {"hq.1", "后区号码1", 12, "1", "12", kTsLh, 1.0f, false, 0},
           {"hq.2", "后区号码2", 12, "1", "12", kTsLh, 1.0f, false, 0},
           {"hz", "和值", 151, "15", "165", kTsLh, 1.0f, false, 0},
           {"yl.2m", "前区二码", 595, "01 02", "34 35", kTsLh, 1.0f, false, 0},
           {"yl.3m", "前区三码", 6545, "01 02 03", "33 34 35", kTsLh, 1.0f, false, 0},
           {"yl.2m.hq", "后区二码", 66, "01 02", "11 12", kTsLh, 1.0f, false, 0},
           {"yl.kd", "跨度", 31, "4", "34", kTsYl, 0.6f, true, 1},
       }},
      {lot::kQlc,
       {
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
       },
       {
           {"qq", "号码分布", 30, "01", "30", kTsLh, 1.0f, false, 0},
           {"hz.hq", "和值", 162, "28", "189", kTsYl, 1.0f, true, 0},
           {"yl.2m", "二码", 435, "01 02", "29 30", kTsLh, 1.0f, false, 0},
       }},
      {lot::k15x5,
       {},
       {
           {"qq", "号码分布", 15, "01", "15", kTsLh, 1.0f, false, 0},
           {"yl.2m", "二码", 105, "01 02", "14 15", kTsLh, 1.0f, false, 0},
           {"yl.3m", "三码", 455, "01 02 03", "13 14 15", kTsLh, 1.0f, false, 0},
           {"yl.4m", "四码", 1365, "01 02 03 04", "12 13 14 15", kTsLh, 1.0f, false, 0},
           {"yl.hz", "和值", 51, "15", "65", kTsLh, 1.0f, false, 0},
       }},
  };
  // The rows are samples, not the full set, so a header without a row here can change unnoticed by
  // this test.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.game);
    testing::GameRoutes routes(c.game);
    // A key missing from the map makes at() throw, which fails the whole test. A wrong label count
    // ends only this call: the remaining column rows of the game are skipped, but the omission
    // check and the next games still run. For k15x5 the list is empty and the call does nothing.
    testing::CheckHeaders(routes.registry().chart_item_config, c.table);
    // Beyond the fields of each row, this compares the number of labels with the length of the
    // omission category under the same key. The key must therefore exist in both the header map
    // and the category map.
    testing::CheckOmitHeaders(routes.registry(), c.omissions);
  }
}

// Each group both in the registry and in the reply of the menu route.
TEST(LottoDefinitionsTest, MenuGroups) {
  // Rows are matched by index rather than by name, since names repeat within a menu: k15x5 has
  // "012路" at 16 as a line group and at 42 as a table group.
  struct Case {
    GameId game;
    std::vector<GroupCase> groups;
  };
  // Indexes count from 0 over the whole menu, and gaps between them are groups left unchecked.
  // Inserting a group shifts every later index: a new one before kDlt's 16 would move all of its
  // rows by one. Each index must lie inside the menu, since the checks subscript it directly. The
  // item keys are compared in full and in order. Type is part of the identity: kQlc lists "和值"
  // with "hz.hq" at 46 and again at 49, differing only in kOmitGroup against kOmitHistoryGroup.
  // kSsq has no rows in this table, unlike the two above.
  const std::vector<Case> cases = {
      {lot::kDlt,
       {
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
           {51, "大小走势", kTableGroup,
            "hm.txt,dw1.dx,dw2.dx,dw3.dx,dw4.dx,dw5.dx,dw6.dx,dw7.dx,dxbl"},
           {57, "传码分布", kTableGroup, "hm.txt,cmfb,cmfb.h"},
       }},
      {lot::kQlc,
       {
           {0, "定位", kLineGroup, "dw1,dw2,dw3,dw4,dw5,dw6,dw7"},
           {23, "第七位", kBarGroup, "dw7"},
           {30, "小号和值", kBarGroup, "xhhz"},
           {31, "首尾和值", kBarGroup, "swhz"},
           {32, "跨度", kBarGroup, "jhjj"},
           {33, "奇偶断点", kBarGroup, "ddjo"},
           {35, "三分区", kTableGroup, "hm.fq.1,hm.fq.2,hm.fq.3,chbl,012lu,lh.adv.t"},
           {36, "五分区", kTableGroup,
            "hm.fq.5.1,hm.fq.5.2,hm.fq.5.3,hm.fq.5.4,hm.fq.5.5,chbl,012lu,lh.adv.t"},
           {43, "第七位", kTableGroup, "hm.txt,dw7"},
           {44, "尾数分布", kTableGroup, "dw1w,dw2w,dw3w,dw4w,dw5w,dw6w,dw7w"},
           {45, "基本号码", kOmitGroup, "qq"},
           {46, "和值", kOmitGroup, "hz.hq"},
           {48, "二码", kOmitHistoryGroup, "yl.2m"},
           {49, "和值", kOmitHistoryGroup, "hz.hq"},
           {52, "质合走势", kTableGroup,
            "hm.txt,dw1.zh,dw2.zh,dw3.zh,dw4.zh,dw5.zh,dw6.zh,dw7.zh,zhbl"},
           {53, "012路分布", kTableGroup, "hm.0lu,hm0lu,hm.1lu,hm1lu,hm.2lu,hm2lu"},
           {56, "传码分布", kTableGroup, "hm.txt,cmfb,cmfb.h"},
           {57, "综合数据", kTableGroup, "hm.txt,hm.adv.t,chbl,012lu,lh.adv.t"},
       }},
      {lot::k15x5,
       {
           {0, "定位", kLineGroup, "dw1,dw2,dw3,dw4,dw5"},
           {6, "和值", kLineGroup, "hz,ohhz,jhhz,zhhz,dhhz,xhhz,ws.hz,hzw,c3ysh"},
           {16, "012路", kLineGroup, "hm0lu,hm1lu,hm2lu"},
           {17, "第一位", kBarGroup, "dw1"},
           {21, "第五位", kBarGroup, "dw5"},
           {30, "首尾和值", kBarGroup, "swhz"},
           {36, "2路个数", kBarGroup, "hm2lu"},
           {38, "号码分布 • 五分区", kTableGroup,
            "hm.fq.5.1,hm.fq.5.2,hm.fq.5.3,hm.fq.5.4,hm.fq.5.5,hm.fq.5.1.c,hm.fq.5.2.c,hm.fq.5.3.c,"
            "hm.fq.5.4.c,hm.fq.5.5.c"},
           {42, "012路", kTableGroup,
            "dw1012lu,dw2012lu,dw3012lu,dw4012lu,dw5012lu,hm0lu,hm1lu,hm2lu"},
           {43, "升平降", kTableGroup,
            "hmfb,dw1.spj,dw2.spj,dw3.spj,dw4.spj,dw5.spj,hz.spj,kd.spj,pjz.spj,hzw.spj"},
           {44, "邻孤传", kTableGroup, "lmfb,lmfb.c,lmfb.h,gmfb,gmfb.c,gmfb.h,cmfb,cmfb.h"},
           {45, "综合数据", kTableGroup, "hmfb,hm.adv.t,chbl,012lu,lh.adv.t"},
           {46, "单码", kOmitHistoryGroup, "qq"},
           {47, "二码", kOmitHistoryGroup, "yl.2m"},
           {48, "三码", kOmitHistoryGroup, "yl.3m"},
           {49, "四码", kOmitHistoryGroup, "yl.4m"},
           {50, "和值", kOmitHistoryGroup, "yl.hz"},
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.game);
    // One instance serves both checks, so the registry and the route reply come from the same
    // setup.
    testing::GameRoutes routes(c.game);
    // Picks the overload for Group structs, which reads the name, type and items straight from the
    // registry. If this one fails as well as the next, the menu definition itself has changed.
    testing::CheckGroups(routes.registry().chart_set, c.groups);
    // Picks the Json overload, which reads "n", "t" and "l" of each group and "k" of each item.
    // The same rows thus also cover how the menu is sent: when only this check fails, the
    // difference lies between the registry and the reply. The game's number goes into the query as
    // its decimal id.
    testing::CheckGroups(routes.Set("id=" + std::to_string(c.game)), c.groups);
  }
}

}  // namespace
}  // namespace kelto::chart
