// The 43 indicators and 83 trend-table columns of the 7-star game.
#include "chart/definitions.h"

#include <fmt/format.h>

#include <string>

#include "chart/columns/basic.h"
#include "chart/columns/cells.h"
#include "chart/columns/digit.h"
#include "chart/columns/element.h"
#include "chart/columns/lhc.h"
#include "chart/columns/ratio.h"
#include "chart/columns/spj.h"
#include "chart/digit_menu.h"
#include "chart/headers.h"
#include "chart/indicators.h"
#include "chart/qxc/columns.h"

namespace kelto::chart {

namespace {

constexpr int kPositions = 7;

std::string Place(int p) { return PlaceTitle(p + 1); }

}  // namespace

void InitQxcFuncs(Utils& u) {
  AddDigitIndicators(u, kPositions);
}

void InitQxcChartFunc(Utils& u) {
  const Labels digits = DecimalTexts(0, 9);
  const Labels values = DecimalTexts(0, 14);
  AddColumns(u, {{"hmfb", CtHmQxc, "不定位分布"}}, values, kTsLh, 1.0f, false, 0);

  static constexpr void (*kDw[kPositions])(Bytes, const Params&, FtRow&) = {
      CtDw1, CtDw2, CtDw3, CtDw4, CtDw5, CtDw6, CtDw7};
  for (bool narrow : {false, true}) {
    for (int p = 0; p < kPositions; ++p) {
      const bool last = p == kPositions - 1;
      ChartItem h = MakeHeader(Place(p).c_str(), last ? values : digits, kTsLh,
                               !narrow ? 1.0f : last ? 0.66f : 0.48f, true, narrow ? 1 : 0);
      if (narrow) h.font_size = 1;
      u.AddChartFunc(narrow ? fmt::format("dw{}.r", p + 1) : fmt::format("dw{}", p + 1), kDw[p], &h,
                     MakeHelp(Place(p), "", "定位"));
    }
  }

  AddPositionColumns(u, kPositions, "spj", CtDwFSpj, LabelsOf(kRiseFlatFall), kTsLh, 0.81f, true, 1,
                     nullptr);
  AddSpjColumns(u, {}, {});
  AddColumns(u, {{"hm.txt", CtHmQxcText, "开奖号"}}, DecimalTexts(1, 7), kTsNo, 0.6f, false, 2);
  AddRatioColumns(u, RatioHeadersQxc());
  AddDigitFamilies(u, kPositions);
  const Labels counts = DecimalTexts(0, kPositions);
  for (int r = 0; r < 3; ++r) {
    static constexpr RowFunc (*kLu[3])(const Utils&) = {Ct0Lu3D, Ct1Lu3D, Ct2Lu3D};
    const ChartItem h =
        MakeHeader(fmt::format("{}路个数", r).c_str(), counts, kTsYl, 0.6f, true, 1);
    u.AddChartFunc(fmt::format("hm{}lu", r), kLu[r](u), &h, nullptr);
  }
  AddColumns(u, {{"wh.fb", CtWhFb, "五行分布"}}, LabelsOf(kElements), kTsYl, 0.81f, false, 1);
  AddPositionColumns(u, kPositions, "wh", CtWhF, LabelsOf(kElements), kTsYl, 0.81f, true, 1,
                     nullptr);
  AddColumns(u,
             {{"wh.j.c", CtWhCount(0, kPositions), "金码个数"},
              {"wh.m.c", CtWhCount(1, kPositions), "木码个数"},
              {"wh.s.c", CtWhCount(2, kPositions), "水码个数"},
              {"wh.h.c", CtWhCount(3, kPositions), "火码个数"},
              {"wh.t.c", CtWhCount(4, kPositions), "土码个数"}},
             counts, kTsYl, 0.81f, true, 1);

  AddLhcColumns(u, LhcQxc(u), "传码个数");
  for (const char* key : {"lmfb.c", "lmfb.h", "gmfb.c", "gmfb.h", "cmfb.c", "cmfb.h"}) {
    u.chart_item_config[key].shape = 3;
  }
}

}  // namespace kelto::chart
