// The chart menu of the 5-of-15 game: 51 groups with the help records of their items.
#include <fmt/format.h>

#include <map>
#include <string>
#include <vector>

#include "chart/definitions.h"
#include "chart/headers.h"
#include "chart/help_rows.h"
#include "chart/number_funcs.h"

namespace kelto::chart {

namespace {


// The per-position and per-zone helps.
void AddNumberedHelps(std::map<std::string, Help>& helps) {
  // Each position files four helps; position 3 gives dw3, dw3w, dw3012lu and dw3.spj. Assigning
  // through operator[] replaces a help already filed under the same key.
  for (int p = 1; p <= 5; ++p) {
    const std::string place = PlaceTitle(p);
    helps[fmt::format("dw{}", p)] = MakeHelp(place, "", "定位");
    helps[fmt::format("dw{}w", p)] = MakeHelp(place + " 尾数", "", "定位");
    helps[fmt::format("dw{}012lu", p)] = MakeHelp(fmt::format("第{}位 - 012路", p), "",
                                                  fmt::format("定位,012路,第{}位", p));
    // Position 1 alone carries the kSpjMemo text; positions 2 to 5 pass an empty one.
    helps[fmt::format("dw{}.spj", p)] =
        MakeHelp(place + " - 升平降", p == 1 ? kSpjMemo : "", "号码");
  }
  for (int z = 1; z <= 5; ++z) {
    // Zone z covers three numbers ending at z * 3: zone 1 gives 01～03 and zone 5 gives 13～15, so
    // the five zones cover 1 to 15 without gap or overlap.
    const std::string range = fmt::format("{:02d}～{:02d}", z * 3 - 2, z * 3);
    helps[fmt::format("hm.fq.5.{}", z)] = MakeHelp(fmt::format("五分区 • {}区", z), range, "定位");
    helps[fmt::format("hm.fq.5.{}.c", z)] =
        MakeHelp(fmt::format("五分区 • {}区 - 出号个数", z), range, "定位");
  }
}

// The formats given here must spell the keys that AddNumberedHelps files, such as hm.fq.5.{}.c, or
// the items and their helps no longer match.
std::vector<std::string> Five(const char* format) { return FormatKeys(format, 1, 5); }

std::vector<MenuGroup> X15x5Template() {
  const std::vector<std::string> lu = {"hm0lu", "hm1lu", "hm2lu"};
  std::vector<MenuGroup> g = NumberLineGroups(5);
  // One bar group per position, each holding a single key, dw1 to dw5; the same five keys come
  // back together in the 定位分布 table.
  for (int p = 1; p <= 5; ++p) g.push_back({PlaceTitle(p), kBarGroup, {fmt::format("dw{}", p)}});
  AppendGroups(g, NumberBarGroups(kBarGroup));
  // A key may stand in several groups: hmfb opens four of these tables, and hm0lu has its own bar
  // group besides its place in the 012路 table.
  AppendGroups(g, {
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
  });
  return g;
}

}  // namespace

// Game 11's menu.
void Init11x5ChartGroup(Utils& u) {
  std::map<std::string, Help> helps;
  AddMenuHelps(helps, HelpRows(HelpBook::kNumberGames));
  AddMenuHelps(helps, HelpRows(HelpBook::k15x5));
  // Runs after both help books so that its entries win where a key is already present, and before
  // SetMenu, which receives the finished map.
  AddNumberedHelps(helps);
  // The neighbour, isolated and repeated columns keep the helps given at registration.
  SetMenu(u, X15x5Template(), helps);
}

}  // namespace kelto::chart
