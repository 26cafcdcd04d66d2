// The 43 indicators and 90 trend-table columns of the 5-digit game.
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
#include "chart/p5/columns.h"
#include "chart/p5/repeat.h"
#include "chart/qxc/columns.h"
#include "features/numbers.h"
#include "features/p5/count.h"
#include "features/qxc/count.h"

namespace kelto::chart {

namespace {

// Also the length of the kDw table below, which holds one column function for each position.
constexpr int kP5Positions = 5;

}  // namespace

void InitPl5Funcs(Utils& u) {
  AddDigitIndicators(u, kP5Positions);
}

// The order of the calls is the order in which the app lists the keys, and the key list test
// compares it as a whole; a new column changes that list.
void InitPl5ChartFunc(Utils& u) {
  const Labels digits = DecimalTexts(0, 9);
  AddColumns(u, {{"hmfb", CtHm3D, "不定位分布"}}, digits, kTsLh, 1.0f, false, 0);

  static constexpr void (*kDw[kP5Positions])(Bytes, const Params&, FtRow&) = {CtDw1, CtDw2, CtDw3,
                                                                              CtDw4, CtDw5};
  // All wide columns are registered before the narrow ones, so the keys run dw1 … dw5, then dw1.r
  // … dw5.r. Only the narrow ones pass a help record and a font size here.
  for (bool narrow : {false, true}) {
    for (int p = 0; p < kP5Positions; ++p) {
      const std::string place = PlaceTitle(p + 1);
      ChartItem h =
          MakeHeader(place.c_str(), digits, kTsLh, narrow ? 0.48f : 1.0f, true, narrow ? 1 : 0);
      if (narrow) h.font_size = 1;
      u.AddChartFunc(narrow ? fmt::format("dw{}.r", p + 1) : fmt::format("dw{}", p + 1), kDw[p], &h,
                     narrow ? MakeHelp(place, "", "定位") : nullptr);
    }
  }

  // The labels come from the same array that CtOtLxTxtP5 indexes: rise, flat, fall.
  const Labels spj = LabelsOf(kRiseFlatFall);
  AddPositionColumns(u, kP5Positions, "spj", CtDwFSpj, spj, kTsLh, 0.81f, true, 1, nullptr);
  AddSpjColumns(u, {}, {});
  AddElementColumns(u, kP5Positions);

  // Shared by the neighbour columns and by the six repeat columns further down.
  const Lhc lhc = LhcP5(u);
  AddDigitLhcColumns(u, lhc);

  const Help draw = MakeHelp("奖号", "", "号码");
  const ChartItem hm = MakeHeader("开奖号", {"一", "二", "三", "四", "五"}, kTsNo, 0.6f, false, 2);
  u.AddChartFunc("hm.txt", CtHmP5Text, &hm, draw);
  // The same column under letter headings. These are the letters by which the repeat columns name
  // positions, so "AC" there means d1 and d3.
  const ChartItem hm1 = MakeHeader("开奖号", {"A", "B", "C", "D", "E"}, kTsNo, 0.6f, false, 2);
  u.AddChartFunc("hm.txt.1", CtHmP5Text, &hm1, draw);
  // The labels must match the cells that PartTexts sizes: four here, and five for kd.t, which adds
  // the sum of the two parts.
  const Labels parts = {"总", "前", "后", "差"};
  AddColumns(u,
             {{"hz.t", CtTxtHzP5(features::Sum), "和值"},
              {"hzw.t", CtTxtHzP5(features::SumWei), "和值尾"}},
             parts, kTsCh, 0.72f, false, 2);
  AddColumns(u, {{"kd.t", CtTxtKdP5(features::Kd), "跨度"}}, {"总", "前", "后", "差", "和"}, kTsCh,
             0.72f, false, 2);
  AddColumns(u, {{"chbl", CtChBlP3(u, kP5Positions), "出号比例"}}, {"奇偶", "大小", "质合"}, kTsCh,
             1.2f, false, 2);
  AddColumns(u, {{"012lu", CtCh012LuP3, "012路"}}, DecimalTexts(0, 2), kTsCh, 0.6f, false, 2);
  // Cell 0 belongs to the front three and cell 1 to the back two in each column that uses these
  // labels.
  const Labels halves = {"前三", "后二"};
  AddColumns(u, {{"otlx", CtOtLxTxtP5, "升降组合"}}, halves, kTsCh, 1.2f, false, 2);
  AddColumns(u, {{"lhlx", CtOtLhTxtP5, "是否连号"}, {"lhlx.t", CtLhTxtP5, "连号"}}, halves, kTsNo,
             1.2f, false, 2);
  // The first three cells count repeated positions, with three counted under "2"; the fourth names
  // the positions.
  AddColumns(u,
             {{"s1q2q3", CtS1H2Q3TxtP5(lhc), "上后2重前3"},
              {"s2q2q3", CtS2H2Q3TxtP5(lhc), "上上后2重前3"},
              {"sq3cf", CtSQ3CfTxtP5(lhc), "上前3重复"},
              {"bq3h2", CtBq3H2CfTxtP5(lhc), "本前3重后2"},
              {"sq3h2", CtSq3H2CfTxtP5(lhc), "上前3重本后2"},
              {"s2q3h2", CtS2q3H2CfTxtP5(lhc), "上上前3重本后2"}},
             {"0", "1", "2", "位"}, kTsYl, 1.0f, true, 1);
  AddColumns(u, {{"chm", CtChmTxtP5, "重合码"}}, halves, kTsNo, 1.2f, false, 2);
  // CtHmP5JhText copies u.max.big during this call, so the threshold must be set before the
  // columns are registered.
  AddColumns(u,
             {{"jh.t", CtHmP5JhText(u, features::IsOdd), "出现奇数"},
              {"oh.t", CtHmP5JhText(u, features::IsEven), "出现偶数"},
              {"zh.t", CtHmP5JhText(u, features::IsPrime), "出现质数"},
              {"hh.t", CtHmP5JhText(u, IsCompositeDigit), "出现合数"}},
             {"小", "大"}, kTsNo, 1.2f, false, 2);
  AddRatioColumns(u, RatioHeadersOf(RatioGame::kP5));

  AddDigitFamilies(u, kP5Positions);
  // Builds the labels in the cell order of the column function. The two must agree: CtDxBigP5 puts
  // digit 5 in cell 0 and digit 0 in cell 5, so its header starts with 5 and has 0 in sixth place.
  auto order = [](std::initializer_list<int> digits) {
    Labels out;
    for (int d : digits) out.push_back(DecimalText(d));
    return out;
  };
  AddColumns(u, {{"dxfb", CtDxBigP5, "大小分布"}}, order({5, 6, 7, 8, 9, 0, 1, 2, 3, 4}), kTsLh,
             1.0f, false, 0);
  AddColumns(u, {{"jofb", CtJoFbP5, "奇偶分布"}}, order({1, 3, 5, 7, 9, 0, 2, 4, 6, 8}), kTsLh,
             1.0f, false, 0);
  AddColumns(u, {{"zhfb", CtZhFbP5, "质合分布"}}, order({1, 2, 3, 5, 7, 0, 4, 6, 8, 9}), kTsLh,
             1.0f, false, 0);
  // Registers hm0lu, hm1lu and hm2lu, which close the list of table keys.
  AddLuCountColumns(u, kP5Positions);
}

}  // namespace kelto::chart
