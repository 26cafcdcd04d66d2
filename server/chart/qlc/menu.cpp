// The chart menu of the 7-of-30 game: 58 groups with the help records of their items.
#include <fmt/format.h>

#include <map>
#include <string>
#include <vector>

#include "chart/columns/lotto.h"
#include "chart/definitions.h"
#include "chart/headers.h"
#include "chart/number_funcs.h"

namespace kelto::chart {

namespace {

const MenuHelp kHelps[] = {
    {"zd", "最大号码", "", "最大"},
    {"zx", "最小号码", "", "最小"},
    {"hz.hq", "和值", "开奖号码进行累加之后的和值", "和值"},
    {"dhhz", "大号 - 和值", "", "和值,大号"},
    {"xhhz", "小号和值", "", "和值,小号"},
    {"dh", "大号 - 个数", "", "个数,大号"},
    {"hmfb", "号码分布", "", "号码"},
    {"hm.fq.1", "三分区 - 1区", "", "定位"},
    {"hm.fq.2", "三分区 - 2区", "", "定位"},
    {"hm.fq.3", "三分区 - 3区", "", "定位"},
    {"hm.fq.5.1", "五分区 - 1区", "01～06", "定位"},
    {"hm.fq.5.2", "五分区 - 2区", "07～12", "定位"},
    {"hm.fq.5.3", "五分区 - 3区", "", "定位"},
    {"hm.fq.5.4", "五分区 - 4区", "19～24", "定位"},
    {"hm.fq.5.5", "五分区 - 5区", "25～30", "定位"},
    {"chbl", "出号比例", "", "比例"},
    {"012lu", "012路 - 个数", "", "号码,012路"},
    {"lh.adv.t", "连号", "", "连号"},
    {"qq", "基本号码", "", "号码"},
    {"yl.2m", "二码", "", "号码"},
    {"dxbl", "大小比例", "", "大小,比例"},
    {"zhbl", "质合比例",
     "[质号] 01 02 03 05 07 11 13 17 19 23 29\n"
     "[合号] 04 06 08 09 10 12 14 15 16 18 20 21 22 24 25 26 27 28 30",
     "质合,比例"},
    {"hm.adv.t", "基础数据", "", ""},
};

// The per-position helps: the 21 big/small, odd/even and prime/composite ones first.
void AddNumberedHelps(std::map<std::string, Help>& helps) {
  for (size_t pos = 0; pos < 7; ++pos) helps[fmt::format("dw{}.dx", pos + 1)] = DwDxHelp(pos);
  for (size_t pos = 0; pos < 7; ++pos) helps[fmt::format("dw{}.jo", pos + 1)] = DwJoHelp(pos);
  for (size_t pos = 0; pos < 7; ++pos) helps[fmt::format("dw{}.zh", pos + 1)] = DwZhHelp(pos);
  for (int p = 1; p <= 7; ++p) {
    helps[fmt::format("dw{}", p)] = MakeHelp(PlaceTitle(p), "", "定位");
    helps[fmt::format("dw{}w", p)] = MakeHelp(PlaceTitle(p) + " 尾数", "", "定位");
  }
}

std::vector<MenuGroup> Template() {
  const std::vector<std::string> data = {"chbl", "012lu", "lh.adv.t"};
  std::vector<MenuGroup> g = NumberLineGroups(7);
  for (int p = 1; p <= 7; ++p) g.push_back({PlaceTitle(p), kBarGroup, {fmt::format("dw{}", p)}});
  const std::vector<MenuGroup> bars = NumberBarGroups(kBarGroup);
  // "连号个数" … "小号和值", then "首尾和值" before "跨度", then "奇偶断点".
  for (size_t i : {0, 1, 2, 3, 4, 5, 6, 8, 7, 9}) g.push_back(bars[i]);
  g.push_back({"号码分布", kTableGroup, {"hmfb"}});
  g.push_back({"三分区", kTableGroup, ConcatKeys(FormatKeys("hm.fq.{}", 1, 3), data)});
  g.push_back({"五分区", kTableGroup, ConcatKeys(FormatKeys("hm.fq.5.{}", 1, 5), data)});
  for (int p = 1; p <= 7; ++p) g.push_back({PlaceTitle(p), kTableGroup, {"hm.txt", fmt::format("dw{}", p)}});
  const std::vector<MenuGroup> middle = {
      {"尾数分布", kTableGroup, FormatKeys("dw{}w", 1, 7)},
      {"基本号码", kOmitGroup, {"qq"}},
      {"和值", kOmitGroup, {"hz.hq"}},
      {"单码", kOmitHistoryGroup, {"qq"}},
      {"二码", kOmitHistoryGroup, {"yl.2m"}},
      {"和值", kOmitHistoryGroup, {"hz.hq"}},
  };
  g.insert(g.end(), middle.begin(), middle.end());
  const std::vector<MenuGroup> trends = LottoTrendGroups(false);
  g.insert(g.end(), trends.begin(), trends.end());
  g.push_back({"012路分布", kTableGroup, {"hm.0lu", "hm0lu", "hm.1lu", "hm1lu", "hm.2lu", "hm2lu"}});
  const std::vector<MenuGroup> lhc = LhcGroups();
  g.insert(g.end(), lhc.begin(), lhc.end());
  g.push_back({"综合数据", kTableGroup, ConcatKeys({"hm.txt", "hm.adv.t"}, data)});
  return g;
}

}  // namespace

void InitQlcChartGroup(Utils& u) {
  std::map<std::string, Help> helps;
  AddNumberedHelps(helps);
  AddMenuHelps(helps, NumberGameHelps());
  AddLottoHelps(helps, 30);
  AddMenuHelps(helps, kHelps);
  // The neighbour, isolated and repeated columns and the remainder distributions keep the helps
  // given at registration.
  SetMenu(u, Template(), helps);
  // The sum line group names "xhhz" apart; the bar group's name is the key's.
  for (Item& item : u.chart_set[6].list) {
    if (item.key == "xhhz") item.help = MakeHelp("小号 - 和值", "", "和值,小号");
  }
}

}  // namespace kelto::chart
