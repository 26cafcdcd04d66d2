/*
 * Registers the columns the positional digit games share in the registry u, and builds the help
 * records, key lists and item groups for their menus. The column helpers write to u, while
 * PositionalHelps, PositionKeys and GroupItems return new values and leave their use to the
 * caller. The positions argument sets how many per-position keys there are and, for the counting
 * columns, the last label. The same "dw" names are put together separately for helps, key lists
 * and columns, so a change of pattern has to be made in step.
 */
#include "chart/digit_menu.h"

#include <fmt/format.h>

#include <utility>

#include "chart/columns/digit.h"
#include "chart/columns/element.h"
#include "chart/headers.h"
#include "chart/qxc/columns.h"
#include "chart/help_rows.h"

namespace kelto::chart {

namespace {


constexpr char kWhMemo[] =
    "五行 参照五行河图洛书：除5余数 0、5为土 1、6为水 2、7为火，3、8为木，4、9为金";

}  // namespace

std::map<std::string, Help> PositionalHelps(int positions) {
  std::map<std::string, Help> helps;
  // The shared rows go in first; the assignments below replace a record that has the same key.
  AddMenuHelps(helps, HelpRows(HelpBook::kDigitGames));
  static const std::pair<const char*, const char*> kKinds[] = {
      {"dx", "大小"}, {"jo", "奇偶"}, {"zh", "质合"}, {"012", "012路"}};
  for (int p = 1; p <= positions; ++p) {
    const std::string place = PlaceTitle(p);
    helps[fmt::format("dw{}", p)] = MakeHelp(place, "", "定位");
    for (const auto& [suffix, kind] : kKinds) {
      helps[fmt::format("dw{}.{}", p, suffix)] =
          MakeHelp(fmt::format("{} - {}", place, kind), "", kind);
    }
    // The long memo goes with the first position, and later positions get an empty one.
    helps[fmt::format("dw{}.spj", p)] =
        MakeHelp(place + " - 升平降", p == 1 ? kSpjMemo : "", "号码");
    helps[fmt::format("dw{}.wh", p)] =
        MakeHelp(fmt::format("第{}位 - 五行", p), p == 1 ? kWhMemo : "", "五行");
  }
  for (int n = 0; n <= 9; ++n) {
    helps[fmt::format("n{}", n)] =
        MakeHelp(fmt::format("{}的个数", n), fmt::format("号码中{}的个数", n), "号码个数");
  }
  return helps;
}

std::vector<std::string> PositionKeys(int positions, const char* suffix,
                                      std::vector<std::string> before,
                                      const std::vector<std::string>& after) {
  // `before` is the function's own copy, so it can grow into the result: two positions with suffix
  // ".dx" append "dw1.dx" and "dw2.dx".
  for (int p = 1; p <= positions; ++p) before.push_back(fmt::format("dw{}{}", p, suffix));
  before.insert(before.end(), after.begin(), after.end());
  return before;
}

Group GroupItems(std::string name, const char* format, int prefix, int from) {
  Group group{std::move(name), {}, kOmitHistoryGroup};
  for (int m = from; m <= 9; ++m) {
    // The pattern is known only at run time, hence fmt::runtime; one that doesn't fit two ints
    // throws here instead of failing to compile. "dw{}.{}m" with prefix 3 and m = 1 gives
    // "dw3.1m".
    group.list.push_back(Item{fmt::format(fmt::runtime(format), prefix, m),
                              MakeHelp(fmt::format("{}码", ChineseNumeral(m)), "", "定位"), Json(),
                              0});
  }
  return group;
}

void AddDigitFamilies(Utils& u, int positions) {
  AddPositionColumns(u, positions, "dx", CtDx, LabelsOf(kBigSmall), kTsYl, 1.0f, false, 1, "大小");
  AddPositionColumns(u, positions, "jo", CtJoQxc, LabelsOf(kOddEven), kTsYl, 1.0f, false, 1,
                     "奇偶");
  AddPositionColumns(u, positions, "zh", CtZhQxc, LabelsOf(kPrimeComposite), kTsYl, 1.0f, false, 1,
                     "质合");
  AddPositionColumns(u, positions, "012", Ct012, DecimalTexts(0, 2), kTsYl, 0.81f, true, 1,
                     "012路");
}

void AddElementColumns(Utils& u, int positions) {
  const Labels elements = LabelsOf(kElements);
  AddColumns(u, {{"wh.fb", CtWhFb, "五行分布"}}, elements, kTsYl, 0.81f, false, 1);
  AddPositionColumns(u, positions, "wh", CtWhF, elements, kTsYl, 0.81f, true, 1, nullptr);
  // The index given to CtWhCount has to match the element in the title. Counts run from 0 to
  // positions, so five positions need six labels.
  AddColumns(u,
             {{"wh.j.c", CtWhCount(0, positions), "金码个数"},
              {"wh.m.c", CtWhCount(1, positions), "木码个数"},
              {"wh.s.c", CtWhCount(2, positions), "水码个数"},
              {"wh.h.c", CtWhCount(3, positions), "火码个数"},
              {"wh.t.c", CtWhCount(4, positions), "土码个数"}},
             DecimalTexts(0, positions), kTsYl, 0.81f, true, 1);
}

void AddLuCountColumns(Utils& u, int positions) {
  // Indexed by remainder, so entry r must be the function that counts remainder r, as the key and
  // title are built from r.
  static constexpr RowFunc (*kLu[3])(const Utils&) = {Ct0Lu3D, Ct1Lu3D, Ct2Lu3D};
  const Labels counts = DecimalTexts(0, positions);
  for (int r = 0; r < 3; ++r) {
    const ChartItem h =
        MakeHeader(fmt::format("{}路个数", r).c_str(), counts, kTsYl, 0.6f, true, 1);
    u.AddChartFunc(fmt::format("hm{}lu", r), kLu[r](u), &h, nullptr);
  }
}

void AddDigitLhcColumns(Utils& u, const Lhc& lhc) {
  AddLhcColumns(u, lhc, "传码个数");
  // These settings change registered headers, so they come after AddLhcColumns.
  for (const char* key : {"lmfb.c", "lmfb.h", "gmfb.c", "gmfb.h", "cmfb.c", "cmfb.h"}) {
    u.chart_item_config[key].shape = 3;
  }
}

}  // namespace kelto::chart
