// The indicators, trend-table columns and omission items of the 5-of-15 game.
#include "chart/definitions.h"

#include <fmt/format.h>

#include <memory>
#include <string>

#include "chart/columns/basic.h"
#include "chart/columns/cells.h"
#include "chart/columns/digit.h"
#include "chart/columns/lhc.h"
#include "chart/columns/ratio.h"
#include "chart/columns/spj.h"
#include "chart/headers.h"
#include "chart/number_funcs.h"
#include "chart/x15x5/columns.h"
#include "features/kl8/omit.h"
#include "features/x15x5/omit.h"

namespace kelto::chart {

namespace {

constexpr int kX15x5MaxNumber = 15;

// Shared by the "hmfb" column and the "qq" omission item, so both show the same fifteen labels 01
// to 15.
ChartItem NumberHeader() {
  return MakeHeader("号码分布", TwoDigitTexts(1, kX15x5MaxNumber), kTsLh, 1.0f, false, 0);
}

}  // namespace

void Init11x5ChartFunc(Utils& u) {
  const ChartItem hmfb = NumberHeader();
  // The closure keeps a reference to u, so the registry must stay at its address for as long as
  // the column can be called.
  u.AddChartFunc("hmfb", [&u](Bytes code, const Params& p, FtRow& row) { u.CtHmOne(code, p, row); },
                 &hmfb, nullptr);
  // Three zones of five numbers: z = 1 gives the labels 06 to 10. Keys and titles count zones from
  // 1, while CtHmFx takes them from 0.
  for (int z = 0; z < 3; ++z) {
    const ChartItem h = MakeHeader(fmt::format("{}区", z + 1).c_str(),
                                   TwoDigitTexts(z * 5 + 1, z * 5 + 5), kTsLh, 1.0f, false, 0);
    u.AddChartFunc(fmt::format("hm.fq.{}", z + 1), CtHmFx(u, kX15x5MaxNumber, 3, z), &h, nullptr);
  }
  // Five zones of three numbers: z = 4 gives 13 to 15. The 5 inside the key is the number of zones
  // and keeps these keys apart from the three-zone ones.
  for (int z = 0; z < 5; ++z) {
    const ChartItem h = MakeHeader(fmt::format("{}区", z + 1).c_str(),
                                   TwoDigitTexts(z * 3 + 1, z * 3 + 3), kTsLh, 1.0f, false, 0);
    u.AddChartFunc(fmt::format("hm.fq.5.{}", z + 1), CtHmFx(u, kX15x5MaxNumber, 5, z), &h, nullptr);
  }
  for (int z = 0; z < 5; ++z) {
    // Four labels, 0 to 3, match the w + 1 cells of CtHmFqC with w = 15 / 5 = 3.
    const ChartItem h = MakeHeader(fmt::format("{}区个数", z + 1).c_str(), DecimalTexts(0, 3),
                                   kTsLh, 0.81f, true, 1);
    u.AddChartFunc(fmt::format("hm.fq.5.{}.c", z + 1), CtHmFqC(u, kX15x5MaxNumber, 5, z), &h,
                   nullptr);
  }

  static constexpr void (*kDw[5])(Bytes, const Params&, FtRow&) = {
      CtDw1LtcSw, CtDw2Ltc, CtDw3Ltc, CtDw4Ltc, CtDw5LtcSw};
  // First and last label of each position. They must agree with the cell layout behind kDw: 10,
  // 11, 11, 11 and 10 labels. Position 1 ends at 10 because 11 shares that cell, and position 5
  // starts at 06 because 05 shares it.
  static constexpr int kDwFrom[5] = {1, 2, 3, 4, 6};
  static constexpr int kDwTo[5] = {10, 12, 13, 14, 15};
  for (int p = 0; p < 5; ++p) {
    const ChartItem h = MakeHeader(PlaceTitle(p + 1).c_str(), TwoDigitTexts(kDwFrom[p], kDwTo[p]),
                                   kTsYl, 1.0f, true, 0);
    u.AddChartFunc(fmt::format("dw{}", p + 1), kDw[p], &h, nullptr);
  }
  AddSpjColumns(u, PlaceTitles(5), PlaceTitles(5));
  const ChartItem text = MakeHeader("开奖号", {}, kTsNo, 3.6f, false, 2);
  u.AddChartFunc("hm.txt", CtHm15x5Text, &text, MakeHelp("奖号", "", "号码"));
  AddLhcColumns(u, Lhc15x5(u), "");

  AddTailColumns(u, 1, 5, 0.81f, 1);
  // Six labels, 0 to 5, since all five numbers may leave the same remainder.
  AddColumns(u,
             {{"hm0lu", Ct0Lu15x5(u), "0路 - 个数"},
              {"hm1lu", Ct1Lu15x5(u), "1路 - 个数"},
              {"hm2lu", Ct2Lu15x5(u), "2路 - 个数"}},
             DecimalTexts(0, 5), kTsYl, 1.0f, true, 1);
  AddColumns(u,
             {{"dw1012lu", CtDw1012Lu, "1位012路"},
              {"dw2012lu", CtDw2012Lu, "2位012路"},
              {"dw3012lu", CtDw3012Lu, "3位012路"},
              {"dw4012lu", CtDw4012Lu, "4位012路"},
              {"dw5012lu", CtDw5012Lu, "5位012路"}},
             DecimalTexts(0, 2), kTsYl, 1.0f, true, 0);
  AddRatioColumns(u, RatioHeadersOf(RatioGame::k15x5));
  AddSummaryColumns(u, 5);
}

void Init11x5Omit(Utils& u) {
  namespace x = features::x15x5;
  const ChartItem numbers = NumberHeader();
  u.AddOmitFunc("qq", std::make_shared<x::Hit15x5>(), &numbers);
  const char* const titles[] = {"二码", "三码", "四码"};
  // Runs parallel to titles: entry k - 2 belongs to the sets of k numbers, so both arrays must
  // change together with the loop bounds.
  const std::shared_ptr<const omit::Hit> hits[] = {
      std::make_shared<x::Hit2M>(), std::make_shared<x::Hit3M>(), std::make_shared<x::Hit4M>()};
  for (int k = 2; k <= 4; ++k) {
    // The labels are the sets of k numbers out of 15, so their count grows fast: 105 pairs, 455
    // triples and 1365 quadruples.
    const ChartItem h =
        MakeHeader(titles[k - 2], features::kl8::Code2M(k, kX15x5MaxNumber), kTsLh, 1.0f, false, 0);
    u.AddOmitFunc(fmt::format("yl.{}m", k), hits[k - 2], &h);
  }
  // The range follows from the lowest draw, 1 + 2 + 3 + 4 + 5 = 15, and the highest, 11 + 12 + 13
  // + 14 + 15 = 65, which makes 51 labels.
  const ChartItem sums = MakeHeader("和值", DecimalTexts(15, 65), kTsLh, 1.0f, false, 0);
  u.AddOmitFunc("yl.hz", std::make_shared<x::HitSum>(), &sums);
}

}  // namespace kelto::chart
