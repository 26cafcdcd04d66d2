// The 43 indicators and 83 trend-table columns of the 7-star game.
#include "chart/qxc/define.h"

#include <fmt/format.h>

#include <string>

#include "chart/cells.h"
#include "chart/columns.h"
#include "chart/digit_columns.h"
#include "chart/element_columns.h"
#include "chart/headers.h"
#include "chart/lhc.h"
#include "chart/qxc/columns.h"
#include "chart/ratio.h"
#include "chart/spj.h"
#include "features/numbers.h"
#include "features/qxc/count.h"

namespace kelto::chart {

namespace {

constexpr int kPositions = 7;

std::string Place(int p) { return PlaceTitle(p + 1); }

}  // namespace

void InitQxc(Utils& u) {
  InitQxcFuncs(u);
  InitQxcChartFunc(u);
  InitQxcOmit(u);
  InitQxcChartGroup(u);
}

void InitQxcFuncs(Utils& u) {
  namespace f = features;
  namespace q = features::qxc;
  u.AddFunc("ac", f::Ac);
  u.AddFunc("c3ysh", f::SumDiv3);
  u.AddFunc("dh", CountBig(u));
  u.AddFunc("dd", f::FDd);
  u.AddFunc("ddjo", f::FDdJo);
  u.AddFunc("dhhz", SumBig(u));
  u.AddFunc("dw1", Dw1);
  u.AddFunc("dw2", Dw2);
  u.AddFunc("dw3", Dw3);
  u.AddFunc("dw4", Dw4);
  u.AddFunc("dw5", Dw5);
  u.AddFunc("dw6", Dw6);
  u.AddFunc("dw7", Dw7);
  u.AddFunc("hkc", f::Hkc);
  u.AddFunc("hkh", f::Hkh);
  u.AddFunc("hm0lu", f::Count0Lu);
  u.AddFunc("hm1lu", f::Count1Lu);
  u.AddFunc("hm2lu", f::Count2Lu);
  u.AddFunc("hzw", f::SumWei);
  u.AddFunc("hz", f::Sum);
  u.AddFunc("jh", f::CountOdd);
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
  AddColumns(u,
             {{"hz.spj", CtHzSpj, "和值"},
              {"pjz.spj", CtPjzSpj, "平均值"},
              {"hzw.spj", CtHzWeiSpj, "和值尾数"},
              {"kd.spj", CtKdSpj, "跨度"}},
             LabelsOf(kRiseFlatFall), kTsLh, 0.81f, true, 1);
  AddColumns(u, {{"hm.txt", CtHmQxcText, "开奖号"}}, DecimalTexts(1, 7), kTsNo, 0.6f, false, 2);
  const RatioHeaders& ratio = RatioHeadersQxc();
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
