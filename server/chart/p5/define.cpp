// The 43 indicators and 90 trend-table columns of the 5-digit game.
#include "chart/p5/define.h"

#include <fmt/format.h>

#include <string>

#include "chart/cells.h"
#include "chart/columns.h"
#include "chart/digit_columns.h"
#include "chart/element_columns.h"
#include "chart/headers.h"
#include "chart/lhc.h"
#include "chart/p5/columns.h"
#include "chart/p5/repeat.h"
#include "chart/qxc/columns.h"
#include "chart/ratio.h"
#include "chart/spj.h"
#include "features/numbers.h"
#include "features/p5/count.h"
#include "features/qxc/count.h"

namespace kelto::chart {

namespace {

constexpr int kPositions = 5;

}  // namespace

void InitPl5(Utils& u) {
  InitPl5Funcs(u);
  InitPl5ChartFunc(u);
  InitPl5Omit(u);
  InitPl5ChartGroup(u);
}

void InitPl5Funcs(Utils& u) {
  namespace f = features;
  namespace q = features::qxc;
  u.AddFunc("ac", f::Ac);
  u.AddFunc("c3ysh", f::SumDiv3);
  u.AddFunc("dd", f::FDd);
  u.AddFunc("ddjo", f::FDdJo);
  u.AddFunc("dhhz", SumBig(u));
  u.AddFunc("dw1", Dw1);
  u.AddFunc("dw2", Dw2);
  u.AddFunc("dw3", Dw3);
  u.AddFunc("dw4", Dw4);
  u.AddFunc("dw5", Dw5);
  u.AddFunc("hkc", f::Hkc);
  u.AddFunc("hkh", f::Hkh);
  u.AddFunc("hm0lu", f::Count0Lu);
  u.AddFunc("hm1lu", f::Count1Lu);
  u.AddFunc("hm2lu", f::Count2Lu);
  u.AddFunc("hzw", f::SumWei);
  u.AddFunc("hz", f::Sum);
  u.AddFunc("hz.q4", f::p5::SumQ4);
  u.AddFunc("hz.h2", f::p5::SumH2);
  u.AddFunc("jh", f::CountOdd);
  u.AddFunc("dh", CountBig(u));
  u.AddFunc("jhhz", f::SumOdd);
  u.AddFunc("jhjj", f::Kd);
  u.AddFunc("lh", f::Lh);
  u.AddFunc("ch", f::FCh);
  u.AddFunc("zd", f::Max);
  u.AddFunc("zx", f::Min);
  u.AddFunc("n0", q::Num0);
  u.AddFunc("n1", q::Num1);
  u.AddFunc("n2", q::Num2);
  u.AddFunc("n3", q::Num3);
  u.AddFunc("n4", q::Num4);
  u.AddFunc("n5", q::Num5);
  u.AddFunc("n6", q::Num6);
  u.AddFunc("n7", q::Num7);
  u.AddFunc("n8", q::Num8);
  u.AddFunc("n9", q::Num9);
  u.AddFunc("ohhz", f::SumEven);
  u.AddFunc("pjz", f::Mean);
  u.AddFunc("swhz", SumFirstLast3D(u));
  u.AddFunc("xhhz", SumSmall(u));
  u.AddFunc("zh", f::CountPrime);
  u.AddFunc("zhhz", f::SumPrime);
}

void InitPl5ChartFunc(Utils& u) {
  const Labels digits = DecimalTexts(0, 9);
  AddColumns(u, {{"hmfb", CtHm3D, "不定位分布"}}, digits, kTsLh, 1.0f, false, 0);

  static constexpr void (*kDw[kPositions])(Bytes, const Params&, FtRow&) = {CtDw1, CtDw2, CtDw3,
                                                                            CtDw4, CtDw5};
  for (bool narrow : {false, true}) {
    for (int p = 0; p < kPositions; ++p) {
      const std::string place = PlaceTitle(p + 1);
      ChartItem h =
          MakeHeader(place.c_str(), digits, kTsLh, narrow ? 0.48f : 1.0f, true, narrow ? 1 : 0);
      if (narrow) h.font_size = 1;
      u.AddChartFunc(narrow ? fmt::format("dw{}.r", p + 1) : fmt::format("dw{}", p + 1), kDw[p], &h,
                     narrow ? MakeHelp(place, "", "定位") : nullptr);
    }
  }

  const Labels spj = LabelsOf(kRiseFlatFall);
  AddPositionColumns(u, kPositions, "spj", CtDwFSpj, spj, kTsLh, 0.81f, true, 1, nullptr);
  AddColumns(u,
             {{"hz.spj", CtHzSpj, "和值"},
              {"pjz.spj", CtPjzSpj, "平均值"},
              {"hzw.spj", CtHzWeiSpj, "和值尾数"},
              {"kd.spj", CtKdSpj, "跨度"}},
             spj, kTsLh, 0.81f, true, 1);
  const Labels elements = LabelsOf(kElements);
  AddColumns(u, {{"wh.fb", CtWhFb, "五行分布"}}, elements, kTsYl, 0.81f, false, 1);
  AddPositionColumns(u, kPositions, "wh", CtWhF, elements, kTsYl, 0.81f, true, 1, nullptr);
  const Labels counts = DecimalTexts(0, kPositions);
  AddColumns(u,
             {{"wh.j.c", CtWhCount(0, kPositions), "金码个数"},
              {"wh.m.c", CtWhCount(1, kPositions), "木码个数"},
              {"wh.s.c", CtWhCount(2, kPositions), "水码个数"},
              {"wh.h.c", CtWhCount(3, kPositions), "火码个数"},
              {"wh.t.c", CtWhCount(4, kPositions), "土码个数"}},
             counts, kTsYl, 0.81f, true, 1);

  const Lhc lhc = LhcP5(u);
  AddLhcColumns(u, lhc, "传码个数");
  for (const char* key : {"lmfb.c", "lmfb.h", "gmfb.c", "gmfb.h", "cmfb.c", "cmfb.h"}) {
    u.chart_item_config[key].shape = 3;
  }

  const Help draw = MakeHelp("奖号", "", "号码");
  const ChartItem hm = MakeHeader("开奖号", {"一", "二", "三", "四", "五"}, kTsNo, 0.6f, false, 2);
  u.AddChartFunc("hm.txt", CtHmP5Text, &hm, draw);
  const ChartItem hm1 = MakeHeader("开奖号", {"A", "B", "C", "D", "E"}, kTsNo, 0.6f, false, 2);
  u.AddChartFunc("hm.txt.1", CtHmP5Text, &hm1, draw);
  const Labels parts = {"总", "前", "后", "差"};
  AddColumns(u,
             {{"hz.t", CtTxtHzP5(features::Sum), "和值"},
              {"hzw.t", CtTxtHzP5(features::SumWei), "和值尾"}},
             parts, kTsCh, 0.72f, false, 2);
  AddColumns(u, {{"kd.t", CtTxtKdP5(features::Kd), "跨度"}}, {"总", "前", "后", "差", "和"}, kTsCh,
             0.72f, false, 2);
  AddColumns(u, {{"chbl", CtChBlP3(u, kPositions), "出号比例"}}, {"奇偶", "大小", "质合"}, kTsCh,
             1.2f, false, 2);
  AddColumns(u, {{"012lu", CtCh012LuP3, "012路"}}, DecimalTexts(0, 2), kTsCh, 0.6f, false, 2);
  const Labels halves = {"前三", "后二"};
  AddColumns(u, {{"otlx", CtOtLxTxtP5, "升降组合"}}, halves, kTsCh, 1.2f, false, 2);
  AddColumns(u, {{"lhlx", CtOtLhTxtP5, "是否连号"}, {"lhlx.t", CtLhTxtP5, "连号"}}, halves, kTsNo,
             1.2f, false, 2);
  AddColumns(u,
             {{"s1q2q3", CtS1H2Q3TxtP5(lhc), "上后2重前3"},
              {"s2q2q3", CtS2H2Q3TxtP5(lhc), "上上后2重前3"},
              {"sq3cf", CtSQ3CfTxtP5(lhc), "上前3重复"},
              {"bq3h2", CtBq3H2CfTxtP5(lhc), "本前3重后2"},
              {"sq3h2", CtSq3H2CfTxtP5(lhc), "上前3重本后2"},
              {"s2q3h2", CtS2q3H2CfTxtP5(lhc), "上上前3重本后2"}},
             {"0", "1", "2", "位"}, kTsYl, 1.0f, true, 1);
  AddColumns(u, {{"chm", CtChmTxtP5, "重合码"}}, halves, kTsNo, 1.2f, false, 2);
  AddColumns(u,
             {{"jh.t", CtHmP5JhText(u, features::IsOdd), "出现奇数"},
              {"oh.t", CtHmP5JhText(u, features::IsEven), "出现偶数"},
              {"zh.t", CtHmP5JhText(u, features::IsPrime), "出现质数"},
              {"hh.t", CtHmP5JhText(u, IsCompositeDigit), "出现合数"}},
             {"小", "大"}, kTsNo, 1.2f, false, 2);
  const RatioHeaders& ratio = RatioHeadersP5();
  u.AddChartFunc("dxbl", CtBigRatio(u), &ratio.big, nullptr);
  u.AddChartFunc("jobl", CtOddRatio(u), &ratio.odd, nullptr);
  u.AddChartFunc("zhbl", CtPrimeRatio(u), &ratio.prime, nullptr);

  AddPositionColumns(u, kPositions, "dx", CtDx, LabelsOf(kBigSmall), kTsYl, 1.0f, false, 1, "大小");
  AddPositionColumns(u, kPositions, "jo", CtJoQxc, LabelsOf(kOddEven), kTsYl, 1.0f, false, 1,
                     "奇偶");
  AddPositionColumns(u, kPositions, "zh", CtZhQxc, LabelsOf(kPrimeComposite), kTsYl, 1.0f, false, 1,
                     "质合");
  AddPositionColumns(u, kPositions, "012", Ct012, DecimalTexts(0, 2), kTsYl, 0.81f, true, 1,
                     "012路");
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
  static constexpr RowFunc (*kLu[3])(const Utils&) = {Ct0Lu3D, Ct1Lu3D, Ct2Lu3D};
  for (int r = 0; r < 3; ++r) {
    const ChartItem h =
        MakeHeader(fmt::format("{}路个数", r).c_str(), counts, kTsYl, 0.6f, true, 1);
    u.AddChartFunc(fmt::format("hm{}lu", r), kLu[r](u), &h, nullptr);
  }
}

}  // namespace kelto::chart
