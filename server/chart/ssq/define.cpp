// The indicators, trend-table columns and omission items of the 6+1 game.
#include "chart/definitions.h"

#include <fmt/format.h>

#include <memory>
#include <string>

#include "chart/columns/basic.h"
#include "chart/columns/cells.h"
#include "chart/columns/lhc.h"
#include "chart/columns/lotto.h"
#include "chart/columns/spj.h"
#include "chart/columns/two_zone.h"
#include "chart/headers.h"
#include "chart/number_funcs.h"
#include "features/kl8/omit.h"
#include "features/ssq/omit.h"

namespace kelto::chart {

// Registers the table columns in the order the app lists them, so moving a call moves its column.
// The headers carry the labels and the row functions mark the cells, so the two have to agree in
// width and starting number.
void InitSsqChartFunc(Utils& u) {
  const Labels reds = TwoDigitTexts(1, 33);
  const Labels blues = TwoDigitTexts(1, 16);
  const ChartItem hmfb = MakeHeader("红球分布", reds, kTsLh, 1.0f, false, 0);
  const ChartItem lqfb = MakeHeader("蓝球分布", blues, kTsLh, 1.0f, true, 0);
  ChartItem hmfb_txt = MakeHeader("红球分布", reds, kTsLh, 0.72f, false, 1);
  ChartItem lqfb_txt = MakeHeader("蓝球分布", blues, kTsLh, 0.72f, true, 1);
  // Only the two .txt headers are changed; the plain pair uses the same labels and row functions.
  for (ChartItem* h : {&hmfb_txt, &lqfb_txt}) {
    h->font_size = 1.0f;
    h->font_bold = true;
  }
  // The lambda holds u by reference, so it may run only while the registry lives. hmfb and
  // hmfb.txt both use it and differ only in header and help.
  const RowFunc red_one = [&u](Bytes code, const Params& p, FtRow& row) { u.CtHmOne(code, p, row); };
  u.AddChartFunc("hmfb", red_one, &hmfb, nullptr);
  u.AddChartFunc("lqfb", CtHmTwo(u), &lqfb, nullptr);
  u.AddChartFunc("hmfb.txt", red_one, &hmfb_txt, MakeHelp("红球分布", "", "定位"));
  u.AddChartFunc("lqfb.txt", CtHmTwo(u), &lqfb_txt, MakeHelp("蓝球分布", "", "定位"));
  for (int z = 1; z <= 3; ++z) {
    const std::string title = fmt::format("红球{}区", z);
    // Zone 2 gets the labels 12 to 22. The key and the title count zones from 1, CtTwoZoneZone
    // from 0.
    const ChartItem h =
        MakeHeader(title.c_str(), TwoDigitTexts(11 * z - 10, 11 * z), kTsLh, 1.0f, false, 0);
    u.AddChartFunc(fmt::format("hm.fq.{}", z), CtTwoZoneZone(u, kSsqLayout, z - 1), &h, nullptr);
  }
  // Among six different ascending reds the p-th is at least p and at most p + 27, so position 6
  // runs from 6 to 33, with 28 labels for its 28 cells. Place 7 is the blue with its own 16
  // labels.
  for (int p = 1; p <= 7; ++p) {
    const std::string title = p == 7 ? "蓝球" : PlaceTitle(p);
    const Labels labels = p == 7 ? blues : TwoDigitTexts(p, p + 27);
    const ChartItem h = MakeHeader(title.c_str(), labels, kTsYl, 1.0f, true, 0);
    u.AddChartFunc(fmt::format("dw{}", p), CtTwoZonePosition(kSsqLayout, static_cast<size_t>(p - 1)), &h, nullptr);
  }
  AddTailColumns(u, 1, 6, 0.81f, 1);
  const RatioHeaders& ratio = RatioHeadersOf(RatioGame::kSsq);
  u.AddChartFunc("dxbl", CtTwoZoneBigRatio(u, kSsqLayout), &ratio.big, nullptr);
  u.AddChartFunc("jobl", CtTwoZoneOddRatio(kSsqLayout), &ratio.odd, nullptr);
  u.AddChartFunc("zhbl", CtTwoZonePrimeRatio(kSsqLayout), &ratio.prime, nullptr);

  Labels places = PlaceTitles(6);
  places.push_back("蓝球");
  AddSpjColumns(u, places, places);
  // The last heading is the blue's, whose count starts again at 1.
  const ChartItem text =
      MakeHeader("开奖号", {"1", "2", "3", "4", "5", "6", "1"}, kTsNo, 0.81f, false, 2);
  u.AddChartFunc("hm.txt", CtTwoZoneText(kSsqLayout), &text, MakeHelp("奖号", "", "号码"));
  AddDwFamilies(u, LottoGame::kSsq, CtDxSsqLq);
  AddLhcColumns(u, LhcSsq(u), LhcColumns{"", false, 0.81f, 1});
}

void InitSsqOmit(Utils& u) {
  namespace ssq = features::ssq;
  // The label ranges follow from drawing six different reds out of 1 to 33. The maximum is at
  // least 6 and the minimum at most 28, the sum runs from 1 + … + 6 = 21 to 28 + … + 33 = 183, and
  // the span from 5 to 32.
  const OmitItem items[] = {
      {"qq", std::make_shared<ssq::HitSsq1>(),
       MakeHeader("红球号码", TwoDigitTexts(1, 33), kTsLh, 1.0f, false, 0)},
      {"hq", std::make_shared<ssq::HitSsq2>(),
       MakeHeader("蓝球号码", TwoDigitTexts(1, 16), kTsLh, 1.0f, false, 0)},
      {"ssq.zdh", std::make_shared<ssq::HitSsqBig>(),
       MakeHeader("最大号", DecimalTexts(6, 33), kTsLh, 1.0f, false, 0)},
      {"ssq.zxh", std::make_shared<ssq::HitSsqSmall>(),
       MakeHeader("最小号", DecimalTexts(1, 28), kTsLh, 1.0f, false, 0)},
      {"hz.hq", std::make_shared<ssq::HitSsqSum>(),
       MakeHeader("和值", DecimalTexts(21, 183), kTsLh, 1.0f, false, 0)},
      {"yl.2m", std::make_shared<ssq::Hit2M>(),
       MakeHeader("红球 - 二码", features::kl8::Code2M(2, 33), kTsLh, 1.0f, false, 0)},
      {"yl.3m", std::make_shared<ssq::Hit3M>(),
       MakeHeader("红球 - 三码", features::kl8::Code2M(3, 33), kTsLh, 1.0f, false, 0)},
      {"yl.kd", std::make_shared<ssq::HitKd>(),
       MakeHeader("跨度", DecimalTexts(5, 32), kTsYl, 0.6f, true, 1)},
  };
  AddOmitItems(u, items);
}

}  // namespace kelto::chart
