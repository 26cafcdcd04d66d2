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
#include "features/numbers.h"
#include "features/qxc/count.h"

namespace kelto::chart {

namespace {

constexpr int kQxcPositions = 7;

// Positions run from 0 here while PlaceTitle counts from 1, so p = 6 gives the title of the
// seventh place.
std::string QxcPlace(int p) { return PlaceTitle(p + 1); }

}  // namespace

void InitQxcFuncs(Utils& u) {
  AddDigitIndicators(u, kQxcPositions);
}

void InitQxcChartFunc(Utils& u) {
  const Labels digits = DecimalTexts(0, 9);
  const Labels values = DecimalTexts(0, 14);
  AddColumns(u, {{"hmfb", CtHmQxc, "不定位分布"}}, values, kTsLh, 1.0f, false, 0);

  // Entry p must be the writer of position p, since the loop below pairs kDw[p] with the key dw{p
  // + 1}.
  static constexpr void (*kDw[kQxcPositions])(Bytes, const Params&, FtRow&) = {
      CtDw1, CtDw2, CtDw3, CtDw4, CtDw5, CtDw6, CtDw7};
  // The outer loop runs over the width, so dw1 to dw7 are registered before dw1.r to dw7.r. The
  // list of columns follows registration order, so swapping the loops would interleave the keys.
  for (bool narrow : {false, true}) {
    for (int p = 0; p < kQxcPositions; ++p) {
      const bool last = p == kQxcPositions - 1;
      // The seventh position reaches 14 and needs fifteen labels, the others ten. The label count
      // has to match the cells its writer marks.
      ChartItem h = MakeHeader(QxcPlace(p).c_str(), last ? values : digits, kTsLh,
                               !narrow ? 1.0f : last ? 0.66f : 0.48f, true, narrow ? 1 : 0);
      if (narrow) h.font_size = 1;
      u.AddChartFunc(narrow ? fmt::format("dw{}.r", p + 1) : fmt::format("dw{}", p + 1), kDw[p], &h,
                     MakeHelp(QxcPlace(p), "", "定位"));
    }
  }

  AddPositionColumns(u, kQxcPositions, "spj", CtDwFSpj, LabelsOf(kRiseFlatFall), kTsLh, 0.81f, true,
                     1, nullptr);
  AddSpjColumns(u, {}, {});
  // These labels number the positions 1 to 7, not drawn values: cell i shows the number at
  // position i.
  AddColumns(u, {{"hm.txt", CtHmQxcText, "开奖号"}}, DecimalTexts(1, 7), kTsNo, 0.6f, false, 2);
  AddRatioColumns(u, RatioHeadersOf(RatioGame::kQxc));
  AddDigitFamilies(u, kQxcPositions);
  AddLuCountColumns(u, kQxcPositions);
  AddElementColumns(u, kQxcPositions);

  AddDigitLhcColumns(u, LhcQxc(u));
}

}  // namespace kelto::chart
