// The indicators, trend-table columns and omission items of the 5+2 game.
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
#include "features/dlt/omit.h"
#include "features/kl8/omit.h"

namespace kelto::chart {

// The calls below run in the order in which the app lists the keys, "hmfb" first and the neighbour
// columns last, so moving a call changes the list.
void InitDltChartFunc(Utils& u) {
  const Labels fronts = TwoDigitTexts(1, 35);
  const Labels backs = TwoDigitTexts(1, 12);
  const ChartItem hmfb = MakeHeader("前区分布", fronts, kTsLh, 1.0f, false, 0);
  const ChartItem lqfb = MakeHeader("后区分布", backs, kTsLh, 1.0f, false, 0);
  ChartItem hmfb_txt = MakeHeader("前区分布", fronts, kTsLh, 0.6f, false, 1);
  ChartItem lqfb_txt = MakeHeader("后区分布", backs, kTsLh, 0.6f, false, 1);
  // Copied from the plain headers so that allow_pre can be set for the ".lk" keys while "hmfb" and
  // "lqfb" keep theirs.
  ChartItem hmfb_lk = hmfb;
  ChartItem lqfb_lk = lqfb;
  hmfb_txt.font_size = lqfb_txt.font_size = 1.0f;
  hmfb_lk.allow_pre = lqfb_lk.allow_pre = true;
  // One row function serves three keys that differ in their headers. It holds u by reference, so
  // the registry must outlive the columns.
  const RowFunc front = [&u](Bytes code, const Params& p, FtRow& row) { u.CtHmOne(code, p, row); };
  u.AddChartFunc("hmfb", front, &hmfb, nullptr);
  u.AddChartFunc("lqfb", CtHmTwo(u), &lqfb, nullptr);
  u.AddChartFunc("hmfb.txt", front, &hmfb_txt, MakeHelp("前区分布", "", "定位"));
  u.AddChartFunc("lqfb.txt", CtHmTwo(u), &lqfb_txt, MakeHelp("后区分布", "", "定位"));
  u.AddChartFunc("hmfb.lk", front, &hmfb_lk, nullptr);
  u.AddChartFunc("lqfb.lk", CtHmTwo(u), &lqfb_lk, nullptr);
  // Zones are numbered from 1 in keys and titles but from 0 in CtTwoZoneZone. Zone 5 has the
  // labels 7·5 - 6 = 29 to 35.
  for (int z = 1; z <= 5; ++z) {
    const std::string title = fmt::format("前区  {} 分区", z);
    const ChartItem h =
        MakeHeader(title.c_str(), TwoDigitTexts(7 * z - 6, 7 * z), kTsLh, 1.0f, false, 0);
    u.AddChartFunc(fmt::format("hm.fq.{}", z), CtTwoZoneZone(u, kDltLayout, z - 1), &h, nullptr);
  }

  for (int p = 1; p <= 7; ++p) {
    // The labels must cover the same numbers as the position's cells. Position 3 has two smaller
    // and two larger front numbers beside it, but its labels run over 31 values, 3 to 33; position
    // 7, the second back number, runs from 2 to 12.
    const Labels labels = p <= 5 ? TwoDigitTexts(p, p + 30) : TwoDigitTexts(p - 5, p + 5);
    const std::string title = DwName(LottoGame::kDlt, static_cast<size_t>(p - 1));
    const ChartItem h = MakeHeader(title.c_str(), labels, kTsYl, 1.0f, true, 0);
    u.AddChartFunc(fmt::format("dw{}", p), CtTwoZonePosition(kDltLayout, static_cast<size_t>(p - 1)), &h, nullptr);
  }
  AddTailColumns(u, 1, 5, 0.81f, 1);
  const RatioHeaders& ratio = RatioHeadersOf(RatioGame::kDlt);
  u.AddChartFunc("dxbl", CtTwoZoneBigRatio(u, kDltLayout), &ratio.big, nullptr);
  u.AddChartFunc("jobl", CtTwoZoneOddRatio(kDltLayout), &ratio.odd, nullptr);
  u.AddChartFunc("zhbl", CtTwoZonePrimeRatio(kDltLayout), &ratio.prime, nullptr);
  // These labels are places within the zones, not drawn numbers, so 1 and 2 come again for the
  // back zone.
  const ChartItem text =
      MakeHeader("开奖号", {"1", "2", "3", "4", "5", "1", "2"}, kTsNo, 0.81f, false, 2);
  u.AddChartFunc("hm.txt", CtTwoZoneText(kDltLayout), &text, MakeHelp("奖号", "", "号码"));
  AddDwFamilies(u, LottoGame::kDlt, CtDxDltHq);

  // Two sets of names are passed: the seventh place is "后区2" here, while its rise-flat-fall help
  // says "第七位".
  Labels names;
  for (size_t p = 0; p < 7; ++p) names.push_back(DwName(LottoGame::kDlt, p));
  AddSpjColumns(u, names, PlaceTitles(7));
  AddLhcColumns(u, LhcDlt(u), LhcColumns{"", false, 0.81f, 1});
}

void InitDltOmit(Utils& u) {
  namespace dlt = features::dlt;
  // Label i names the group at index i of the hit's buffer, so the label range has to agree with
  // the hit class. The sum starts at 1+2+3+4+5 = 15 and ends at 31+32+33+34+35 = 165; the span
  // runs from 5 - 1 = 4 to 35 - 1 = 34.
  const OmitItem items[] = {
      {"qq", std::make_shared<dlt::HitDlt1>(),
       MakeHeader("前区号码", TwoDigitTexts(1, 35), kTsLh, 1.0f, false, 0)},
      {"hq", std::make_shared<dlt::HitDltHq>(),
       MakeHeader("后区号码", DecimalTexts(1, 12), kTsLh, 1.0f, false, 0)},
      {"hq.1", std::make_shared<dlt::HitDltHq1>(),
       MakeHeader("后区号码1", DecimalTexts(1, 12), kTsLh, 1.0f, false, 0)},
      {"hq.2", std::make_shared<dlt::HitDltHq2>(),
       MakeHeader("后区号码2", DecimalTexts(1, 12), kTsLh, 1.0f, false, 0)},
      {"hz", std::make_shared<dlt::HitDltSum>(),
       MakeHeader("和值", DecimalTexts(15, 165), kTsLh, 1.0f, false, 0)},
      {"yl.2m", std::make_shared<dlt::Hit2M>(),
       MakeHeader("前区二码", features::kl8::Code2M(2, 35), kTsLh, 1.0f, false, 0)},
      {"yl.3m", std::make_shared<dlt::Hit3M>(),
       MakeHeader("前区三码", features::kl8::Code2M(3, 35), kTsLh, 1.0f, false, 0)},
      {"yl.2m.hq", std::make_shared<dlt::Hit2MHq>(),
       MakeHeader("后区二码", features::kl8::Code2M(2, 12), kTsLh, 1.0f, false, 0)},
      {"yl.kd", std::make_shared<dlt::HitKd>(),
       MakeHeader("跨度", DecimalTexts(4, 34), kTsYl, 0.6f, true, 1)},
  };
  AddOmitItems(u, items);
}

}  // namespace kelto::chart
