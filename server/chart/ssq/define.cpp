// The indicators, trend-table columns and omission items of the 6+1 game.
#include "chart/ssq/define.h"

#include <fmt/format.h>

#include <memory>
#include <string>

#include "chart/cells.h"
#include "chart/columns.h"
#include "chart/headers.h"
#include "chart/lhc.h"
#include "chart/lotto_columns.h"
#include "chart/number_funcs.h"
#include "chart/spj.h"
#include "chart/ssq/columns.h"
#include "features/kl8/omit.h"
#include "features/numbers.h"
#include "features/ssq/count.h"
#include "features/ssq/omit.h"

namespace kelto::chart {

void InitSsq(Utils& u) {
  InitSsqFuncs(u);
  InitSsqChartFunc(u);
  InitSsqOmit(u);
  InitSsqChartGroup(u);
}

void InitSsqFuncs(Utils& u) {
  namespace ssq = features::ssq;
  // "ohhz" sums the even numbers and "jhhz" the odd ones; "swhz" is the
  // first red number plus the sixth.
  AddNumberFuncs(
      u, {7, features::SumEven, features::SumOdd, ssq::CountBig, ssq::SumBig, ssq::SumSmall});
}

void InitSsqChartFunc(Utils& u) {
  const Labels reds = TwoDigitTexts(1, 33);
  const Labels blues = TwoDigitTexts(1, 16);
  const ChartItem hmfb = MakeHeader("红球分布", reds, kTsLh, 1.0f, false, 0);
  const ChartItem lqfb = MakeHeader("蓝球分布", blues, kTsLh, 1.0f, true, 0);
  ChartItem hmfb_txt = MakeHeader("红球分布", reds, kTsLh, 0.72f, false, 1);
  ChartItem lqfb_txt = MakeHeader("蓝球分布", blues, kTsLh, 0.72f, true, 1);
  for (ChartItem* h : {&hmfb_txt, &lqfb_txt}) {
    h->font_size = 1.0f;
    h->font_bold = true;
  }
  const RowFunc red_one = [&u](Bytes code, const Params& p, FtRow& row) { u.CtHmOne(code, p, row); };
  u.AddChartFunc("hmfb", red_one, &hmfb, nullptr);
  u.AddChartFunc("lqfb", CtHmTwo(u), &lqfb, nullptr);
  u.AddChartFunc("hmfb.txt", red_one, &hmfb_txt, MakeHelp("红球分布", "", "定位"));
  u.AddChartFunc("lqfb.txt", CtHmTwo(u), &lqfb_txt, MakeHelp("蓝球分布", "", "定位"));
  AddColumns(u, {{"hm.fq.1", CtHmSsqOne1(u), "红球1区"}}, TwoDigitTexts(1, 11), kTsLh, 1.0f, false, 0);
  AddColumns(u, {{"hm.fq.2", CtHmSsqOne2(u), "红球2区"}}, TwoDigitTexts(12, 22), kTsLh, 1.0f, false, 0);
  AddColumns(u, {{"hm.fq.3", CtHmSsqOne3(u), "红球3区"}}, TwoDigitTexts(23, 33), kTsLh, 1.0f, false, 0);

  static constexpr void (*kDw[6])(Bytes, const Params&, FtRow&) = {
      CtDw1Ssq, CtDw2Ssq, CtDw3Ssq, CtDw4Ssq, CtDw5Ssq, CtDw6Ssq};
  for (int p = 1; p <= 6; ++p) {
    const ChartItem h = MakeHeader(PlaceTitle(p).c_str(), TwoDigitTexts(p, p + 27), kTsYl, 1.0f, true, 0);
    u.AddChartFunc(fmt::format("dw{}", p), kDw[p - 1], &h, nullptr);
  }
  AddColumns(u, {{"dw7", CtDw7Ssq, "蓝球"}}, blues, kTsYl, 1.0f, true, 0);
  AddColumns(u,
             {{"dw1w", CtDw1W, "第一位 - 尾数"},
              {"dw2w", CtDw2W, "第二位 - 尾数"},
              {"dw3w", CtDw3W, "第三位 - 尾数"},
              {"dw4w", CtDw4W, "第四位 - 尾数"},
              {"dw5w", CtDw5W, "第五位 - 尾数"},
              {"dw6w", CtDw6W, "第六位 - 尾数"}},
             DecimalTexts(0, 9), kTsYl, 0.81f, true, 1);
  const RatioHeaders& ratio = RatioHeadersSsq();
  u.AddChartFunc("dxbl", CtBigRatioSsq(u), &ratio.big, nullptr);
  u.AddChartFunc("jobl", CtOddRatioSsq, &ratio.odd, nullptr);
  u.AddChartFunc("zhbl", CtPrimeRatioSsq, &ratio.prime, nullptr);

  const Labels spj = LabelsOf(kRiseFlatFall);
  for (int p = 1; p <= 7; ++p) {
    const std::string place = p == 7 ? "蓝球" : PlaceTitle(p);
    const ChartItem h = MakeHeader(place.c_str(), spj, kTsLh, 0.81f, true, 1);
    u.AddChartFunc(fmt::format("dw{}.spj", p), CtDwFSpj(static_cast<size_t>(p - 1)), &h,
                   MakeHelp(place + " - 升平降", p == 1 ? kSpjMemo : "", "号码"));
  }
  AddColumns(u,
             {{"hz.spj", CtHzSpj, "和值"},
              {"pjz.spj", CtPjzSpj, "平均值"},
              {"hzw.spj", CtHzWeiSpj, "和值尾数"},
              {"kd.spj", CtKdSpj, "跨度"}},
             spj, kTsLh, 0.81f, true, 1);
  const ChartItem text =
      MakeHeader("开奖号", {"1", "2", "3", "4", "5", "6", "1"}, kTsNo, 0.81f, false, 2);
  u.AddChartFunc("hm.txt", CtHmSSqText, &text, MakeHelp("奖号", "", "号码"));
  AddDwFamilies(u, LottoGame::kSsq, CtDxSsqLq);
  AddLhcColumns(u, LhcSsq(u), LhcColumns{"", false, 0.81f, 1});
}

void InitSsqOmit(Utils& u) {
  namespace ssq = features::ssq;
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
