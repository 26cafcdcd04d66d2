// The chart menu of the 20-of-80 game: 55 fixed groups and the rise/flat/fall group, with the
// help records of their items.
#include <fmt/format.h>

#include <map>
#include <string>
#include <vector>

#include "chart/definitions.h"
#include "chart/headers.h"
#include "chart/help.h"
#include "chart/help_rows.h"
#include "chart/number_funcs.h"

namespace kelto::chart {
namespace {


// The keys of zone set `parts` (2, 4, 5, 8): "hm.fq.P.Z" or, for 8 zones, "hm.fq.Z", with
// `suffix` appended.
std::vector<std::string> ZoneKeys(int parts, const char* suffix) {
  // With 4 and ".c" the result runs from "hm.fq.4.1.c" to "hm.fq.4.4.c"; with 8 and "" it runs
  // from "hm.fq.1" to "hm.fq.8". The short form stays distinct from the others because it carries
  // one number, not two. Zone z sits at index z - 1, which AddZoneHelps relies on.
  std::vector<std::string> out;
  for (int z = 1; z <= parts; ++z) {
    out.push_back((parts == 8 ? fmt::format("hm.fq.{}", z) : fmt::format("hm.fq.{}.{}", parts, z)) +
                  suffix);
  }
  return out;
}

// Fills the one placeholder of `format` with each number from `from` to `to`, both ends included;
// an empty range gives an empty list. The format arrives as a parameter, so it needs fmt::runtime,
// and a malformed one throws when called instead of failing to compile.
std::vector<std::string> Numbered(const char* format, int from, int to) {
  std::vector<std::string> out;
  for (int n = from; n <= to; ++n) out.push_back(fmt::format(fmt::runtime(format), n));
  return out;
}

// The zone helps: "二分区 • 1区 - 出号个数" (counts) and "二分区 - 1区" (distributions), memo the
// zone's range "01～40"; the distribution of the fifth of five zones has no memo.
void AddZoneHelps(std::map<std::string, Help>& helps) {
  const std::pair<int, const char*> sets[] = {{2, "二"}, {4, "四"}, {5, "五"}, {8, "八"}};
  for (const auto& [parts, numeral] : sets) {
    // 80 divides evenly by all four zone counts, giving zones of 40, 20, 16 and 10 numbers. A
    // count that does not divide 80 would leave the top numbers outside every range.
    const int s = 80 / parts;
    const std::vector<std::string> counts = ZoneKeys(parts, ".c");
    const std::vector<std::string> zones = ZoneKeys(parts, "");
    for (int z = 1; z <= parts; ++z) {
      // For the third of five zones, s is 16, so the range is (3 - 1) * 16 + 1 = 33 to 3 * 16 =
      // 48, written "33～48".
      const std::string range = fmt::format("{:02d}～{:02d}", (z - 1) * s + 1, z * s);
      const auto i = static_cast<size_t>(z - 1);
      helps[counts[i]] = MakeHelp(fmt::format("{}分区 • {}区 - 出号个数", numeral, z), range, "定位");
      helps[zones[i]] = MakeHelp(fmt::format("{}分区 - {}区", numeral, z), range, "定位");
    }
  }
}

// Builds the groups in display order, which InitKl8ChartGroup keeps. One key may stand in groups
// of different types, such as "hm0lu" under line, bar and table; the group's type decides which
// kind of item is meant.
std::vector<MenuGroup> Kl8Template() {
  const std::vector<std::string> big = {"dh", "zd", "zx"};
  const std::vector<std::string> lu = {"hm0lu", "hm1lu", "hm2lu"};
  // The five-zone counts appear only in a table group, while the other three sets also feed line
  // and bar groups.
  const auto c2 = ZoneKeys(2, ".c"), c4 = ZoneKeys(4, ".c"), c5 = ZoneKeys(5, ".c"),
             c8 = ZoneKeys(8, ".c");
  std::vector<MenuGroup> g = {{"大小号", kLineGroup, big}};
  // These groups must go in before AppendGroups runs, so that they follow the first line group and
  // precede the sum.
  for (MenuGroup& group : CountRunLineGroups()) g.push_back(std::move(group));
  AppendGroups(g, {
      {"和值", kLineGroup, {"hz", "hzw"}},
      {"AC值", kLineGroup, {"ac"}},
      {"平均值", kLineGroup, {"pjz"}},
      {"跨度", kLineGroup, {"jhjj"}},
      {"012路", kLineGroup, lu},
      {"二分区", kLineGroup, c2},
      {"四分区", kLineGroup, c4},
      {"八分区", kLineGroup, c8},
      {"大小号", kBarGroup, big},
      {"奇号个数", kBarGroup, {"jh"}},
      {"质号个数", kBarGroup, {"zh"}},
      {"和值", kBarGroup, {"hz"}},
      {"和值尾数", kBarGroup, {"hzw"}},
      {"AC值", kBarGroup, {"ac"}},
      {"平均值", kBarGroup, {"pjz"}},
      {"跨度", kBarGroup, {"jhjj"}},
      {"012路 • 个数", kBarGroup, lu},
      {"二分区 • 个数", kBarGroup, c2},
      {"四分区 • 个数", kBarGroup, c4},
      {"八分区 • 个数", kBarGroup, c8},
      {"号码分布", kTableGroup, {"hmfb"}},
      {"二分区 • 号码分布", kTableGroup, ZoneKeys(2, "")},
      {"二分区 • 出号个数", kTableGroup, c2},
      {"四分区 • 号码分布", kTableGroup, ZoneKeys(4, "")},
      {"四分区 • 出号个数", kTableGroup, c4},
      {"五分区 • 号码分布", kTableGroup, ZoneKeys(5, "")},
      {"五分区 • 出号个数", kTableGroup, c5},
      {"八分区 • 号码分布", kTableGroup, ZoneKeys(8, "")},
      {"八分区 • 出号个数", kTableGroup, c8},
      {"尾号个数", kTableGroup, ConcatKeys({"ws.c"}, Numbered("c10y{}.c", 0, 9))},
      {"012路 • 0路分布", kTableGroup, {"hm.0lu", "hm0lu"}},
      {"012路 • 1路分布", kTableGroup, {"hm.1lu", "hm1lu"}},
      {"012路 • 2路分布", kTableGroup, {"hm.2lu", "hm2lu"}},
      {"除3余数 • 分布", kTableGroup, {"hm.0lu", "hm.1lu", "hm.2lu"}},
      {"除4余数 • 分布", kTableGroup, Numbered("c4y{}", 0, 3)},
      {"除5余数 • 分布", kTableGroup, Numbered("c5y{}", 0, 4)},
      {"除8余数 • 分布", kTableGroup, Numbered("c8y{}", 0, 7)},
      {"除10余数 • 分布", kTableGroup, Numbered("c10y{}", 0, 9)},
      {"奇号分布", kTableGroup, {"hm.js", "hm.js.c"}},
      {"偶号分布", kTableGroup, {"hm.os", "hm.os.c"}},
      {"质号分布", kTableGroup, {"hm.zs", "hm.zs.c"}},
      {"合号分布", kTableGroup, {"hm.hs", "hm.hs.c"}},
      {"邻码分布", kTableGroup, {"lmfb", "lmfb.h"}},
      {"孤码分布", kTableGroup, {"gmfb", "gmfb.h"}},
      {"传码分布", kTableGroup, {"cmfb", "cmfb.h"}},
      {"综合数据", kTableGroup, {"hm.txt", "hm.adv.t", "chbl", "012lu", "lh.adv.t"}},
      {"单码", kOmitHistoryGroup, {"qq"}},
      {"二码", kOmitHistoryGroup, {"2m"}},
  });
  return g;
}

}  // namespace

// Collects the help records by key, then rebuilds the menu from the template. The direct
// assignments below replace a record already stored under the same key, so their order matters.
// The registration must have filled u.item_help beforehand for the neighbour columns to get their
// records.
void InitKl8ChartGroup(Utils& u) {
  std::map<std::string, Help> helps;
  AddMenuHelps(helps, HelpRows(HelpBook::kNumberGames));
  AddMenuHelps(helps, HelpRows(HelpBook::kKl8));
  AddLottoHelps(helps, 80);
  AddZoneHelps(helps);
  // "hm.fq.5.5" keeps its own record without a memo.
  helps["hm.fq.5.5"] = MakeHelp("五分区 - 5区", "", "定位");
  for (int r = 0; r <= 9; ++r) helps[fmt::format("c10y{}.c", r)] = Div5CountHelp(r, 10);
  // These divisors match the template's remainder groups 4, 5, 8 and 10; the groups for 3 use the
  // "hm.0lu" family instead.
  for (int d : {4, 5, 8, 10}) {
    for (int r = 0; r < d; ++r) helps[fmt::format("c{}y{}", d, r)] = Div5Help(r, d);
  }
  // The neighbour columns keep the records given at registration.
  for (const char* key : {"lmfb", "lmfb.h", "gmfb", "gmfb.h", "cmfb", "cmfb.h"}) {
    // A key that was not registered keeps whatever the map already holds for it, possibly nothing.
    if (auto it = u.item_help.find(key); it != u.item_help.end()) helps[key] = it->second;
  }

  // Clearing first lets a repeated call rebuild the menu instead of doubling it.
  u.chart_set.clear();
  for (const MenuGroup& row : Kl8Template()) {
    Group group{row.name, {}, row.type};
    for (const std::string& key : row.keys) {
      // An item with no record is still listed, with a null help.
      auto it = helps.find(key);
      group.list.push_back(Item{key, it != helps.end() ? it->second : nullptr, Json(), 0});
    }
    u.chart_set.push_back(std::move(group));
  }
  // Built apart from the template because its help is made per position, "dw1.spj" to "dw20.spj",
  // without the map. It is pushed after the loop and so closes the menu.
  Group spj{"升平降", {}, kTableGroup};
  for (int n = 1; n <= 20; ++n) {
    spj.list.push_back(Item{fmt::format("dw{}.spj", n),
                            MakeHelp(fmt::format("第{}位 - 升平降", n),
                                     "本期值大于上期值叫升，本期值等于上期值叫平，本期值小于上期值叫降",
                                     "号码"),
                            Json(), 0});
  }
  u.chart_set.push_back(std::move(spj));
}

}  // namespace kelto::chart
