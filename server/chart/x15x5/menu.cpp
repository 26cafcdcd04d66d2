// The chart menu of the 5-of-15 game: 51 groups with the help records of their items.
#include <fmt/format.h>

#include <map>
#include <string>
#include <vector>

#include "chart/definitions.h"
#include "chart/headers.h"
#include "chart/number_funcs.h"

namespace kelto::chart {

namespace {

const MenuHelp kHelps[] = {
    {"zd", "最大号码", "", "最大"},
    {"zx", "最小号码", "", "最小"},
    {"yl.hz", "和值", "开奖号码进行累加之后的和值", "和值"},
    {"ohhz", "偶号 - 和值", "所有偶数号码相加之和，偶数号码包括02 04 06 08 10 12 14", "和值,偶号"},
    {"jhhz", "奇号 - 和值", "所有奇数号码相加之和，奇数号码包括01 03 05 07 09 11 13 15",
     "和值,奇号"},
    {"zhhz", "质号 - 和值", "别名素数,所有质数号码相加之和，质数号码包括01 02 03 05 07 11 13",
     "和值,质号"},
    {"dhhz", "大号 - 和值", "所有大数号码相加之和，大数号码包括08～15", "和值,大号"},
    {"xhhz", "小号和值", "所有小数号码相加之和，小数号码包括01～07", "和值,小号"},
    {"dh", "大号 - 个数", "大数号码包括08～15", "个数,大号"},
    {"jh", "奇号 - 个数", "奇数号码包括01 03 05 07 09 11 13 15", "个数,奇号"},
    {"hmfb", "号码分布", "", "定位"},
    {"hm.fq.1", "1区", "01～05", "定位"},
    {"hm.fq.2", "2区", "06～10", "定位"},
    {"hm.fq.3", "3区", "11～15", "定位"},
    {"dxbl", "大小比例", "", "大小,比例"},
    {"zhbl", "质合比例", "", "质合,比例"},
    {"hm.adv.t", "基础数据", "", ""},
    {"chbl", "出号比例", "", "比例"},
    {"012lu", "012路 - 个数", "", "号码,012路"},
    {"lh.adv.t", "连号", "", "连号"},
    {"qq", "基本号码", "", "号码"},
    {"yl.2m", "二码", "", "号码"},
    {"yl.3m", "三码", "", "号码"},
    {"yl.4m", "四码", "", "号码"},
};

// The per-position and per-zone helps.
void AddNumberedHelps(std::map<std::string, Help>& helps) {
  for (int p = 1; p <= 5; ++p) {
    const std::string place = PlaceTitle(p);
    helps[fmt::format("dw{}", p)] = MakeHelp(place, "", "定位");
    helps[fmt::format("dw{}w", p)] = MakeHelp(place + " 尾数", "", "定位");
    helps[fmt::format("dw{}012lu", p)] = MakeHelp(fmt::format("第{}位 - 012路", p), "",
                                                  fmt::format("定位,012路,第{}位", p));
    helps[fmt::format("dw{}.spj", p)] =
        MakeHelp(place + " - 升平降", p == 1 ? kSpjMemo : "", "号码");
  }
  for (int z = 1; z <= 5; ++z) {
    const std::string range = fmt::format("{:02d}～{:02d}", z * 3 - 2, z * 3);
    helps[fmt::format("hm.fq.5.{}", z)] = MakeHelp(fmt::format("五分区 • {}区", z), range, "定位");
    helps[fmt::format("hm.fq.5.{}.c", z)] =
        MakeHelp(fmt::format("五分区 • {}区 - 出号个数", z), range, "定位");
  }
}

std::vector<std::string> Five(const char* format) { return FormatKeys(format, 1, 5); }

std::vector<MenuGroup> Template() {
  const std::vector<std::string> lu = {"hm0lu", "hm1lu", "hm2lu"};
  std::vector<MenuGroup> g = NumberLineGroups(5);
  for (int p = 1; p <= 5; ++p) g.push_back({PlaceTitle(p), kBarGroup, {fmt::format("dw{}", p)}});
  const std::vector<MenuGroup> bars = NumberBarGroups(kBarGroup);
  g.insert(g.end(), bars.begin(), bars.end());
  const std::vector<MenuGroup> rest = {
      {"0路个数", kBarGroup, {"hm0lu"}},
      {"1路个数", kBarGroup, {"hm1lu"}},
      {"2路个数", kBarGroup, {"hm2lu"}},
      {"号码分布", kTableGroup, {"hmfb", "hm.fq.1", "hm.fq.2", "hm.fq.3"}},
      {"号码分布 • 五分区", kTableGroup, ConcatKeys(Five("hm.fq.5.{}"), Five("hm.fq.5.{}.c"))},
      {"尾数分布", kTableGroup, Five("dw{}w")},
      {"定位分布", kTableGroup, Five("dw{}")},
      {"比例", kTableGroup, {"hmfb", "dxbl", "jobl", "zhbl"}},
      {"012路", kTableGroup, ConcatKeys(Five("dw{}012lu"), lu)},
      {"升平降",
       kTableGroup,
       ConcatKeys(ConcatKeys({"hmfb"}, Five("dw{}.spj")), {"hz.spj", "kd.spj", "pjz.spj", "hzw.spj"})},
      {"邻孤传",
       kTableGroup,
       {"lmfb", "lmfb.c", "lmfb.h", "gmfb", "gmfb.c", "gmfb.h", "cmfb", "cmfb.h"}},
      {"综合数据", kTableGroup, {"hmfb", "hm.adv.t", "chbl", "012lu", "lh.adv.t"}},
      {"单码", kOmitHistoryGroup, {"qq"}},
      {"二码", kOmitHistoryGroup, {"yl.2m"}},
      {"三码", kOmitHistoryGroup, {"yl.3m"}},
      {"四码", kOmitHistoryGroup, {"yl.4m"}},
      {"和值", kOmitHistoryGroup, {"yl.hz"}},
  };
  g.insert(g.end(), rest.begin(), rest.end());
  return g;
}

}  // namespace

// Game 11's menu.
void Init11x5ChartGroup(Utils& u) {
  std::map<std::string, Help> helps;
  AddMenuHelps(helps, NumberGameHelps());
  AddMenuHelps(helps, kHelps);
  AddNumberedHelps(helps);
  // The neighbour, isolated and repeated columns keep the helps given at registration.
  SetMenu(u, Template(), helps);
}

}  // namespace kelto::chart
