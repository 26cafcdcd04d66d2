// The chart menu of the 7-of-30 game: 58 groups with the help records of their items.
#include <fmt/format.h>

#include <map>
#include <string>
#include <vector>

#include "chart/columns/lotto.h"
#include "chart/definitions.h"
#include "chart/headers.h"
#include "chart/help_rows.h"
#include "chart/number_funcs.h"

namespace kelto::chart {

namespace {

// The per-position helps: the 21 big/small, odd/even and prime/composite ones first.
std::map<std::string, Help> QlcNumberedHelps() {
  std::map<std::string, Help> helps;
  AddDwFamilyHelps(helps, LottoGame::kQlc);
  for (int p = 1; p <= 7; ++p) {
    helps[fmt::format("dw{}", p)] = MakeHelp(PlaceTitle(p), "", "定位");
    helps[fmt::format("dw{}w", p)] = MakeHelp(PlaceTitle(p) + " 尾数", "", "定位");
  }
  return helps;
}

std::vector<MenuGroup> QlcTemplate() {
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
  AppendGroups(g, {
      {"尾数分布", kTableGroup, FormatKeys("dw{}w", 1, 7)},
      {"基本号码", kOmitGroup, {"qq"}},
      {"和值", kOmitGroup, {"hz.hq"}},
      {"单码", kOmitHistoryGroup, {"qq"}},
      {"二码", kOmitHistoryGroup, {"yl.2m"}},
      {"和值", kOmitHistoryGroup, {"hz.hq"}},
  });
  AppendGroups(g, LottoTrendGroups(false));
  g.push_back({"012路分布", kTableGroup, {"hm.0lu", "hm0lu", "hm.1lu", "hm1lu", "hm.2lu", "hm2lu"}});
  AppendGroups(g, LhcGroups());
  g.push_back({"综合数据", kTableGroup, ConcatKeys({"hm.txt", "hm.adv.t"}, data)});
  return g;
}

}  // namespace

void InitQlcChartGroup(Utils& u) {
  // The neighbour, isolated and repeated columns and the remainder distributions keep the helps
  // given at registration.
  SetLottoMenu(u, QlcTemplate(), QlcNumberedHelps(), 30, HelpBook::kQlc);
  // The sum line group names "xhhz" apart; the bar group's name is the key's.
  for (Item& item : u.chart_set[6].list) {
    if (item.key == "xhhz") item.help = MakeHelp("小号 - 和值", "", "和值,小号");
  }
}

}  // namespace kelto::chart
