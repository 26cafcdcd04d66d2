// The indicators, trend-table columns and omission items of the 7-of-30 game.
#include "chart/definitions.h"

#include <fmt/format.h>

#include <memory>
#include <string>

#include "chart/columns/basic.h"
#include "chart/columns/cells.h"
#include "chart/columns/lhc.h"
#include "chart/columns/lotto.h"
#include "chart/columns/ratio.h"
#include "chart/headers.h"
#include "chart/number_funcs.h"
#include "chart/qlc/columns.h"
#include "features/kl8/omit.h"
#include "features/qlc/omit.h"

namespace kelto::chart {

void InitQlcChartFunc(Utils& u) {
  const ChartItem hmfb = MakeHeader("号码分布", TwoDigitTexts(1, 30), kTsLh, 1.0f, false, 0);
  // The callback keeps a reference to u, so u must stay alive and in place for as long as the
  // column can be called.
  u.AddChartFunc("hmfb", [&u](Bytes code, const Params& p, FtRow& row) { u.CtHmOne(code, p, row); },
                 &hmfb, nullptr);
  // Splits 1 … 30 into three zones of ten or five zones of six: zone 2 of five runs from 6·2 − 6 +
  // 1 = 7 to 12. Both splits share their titles, so only the "5." in the key tells them apart.
  for (int parts : {3, 5}) {
    const int w = 30 / parts;
    for (int z = 1; z <= parts; ++z) {
      const std::string title = fmt::format("{}区", ChineseNumeral(z));
      const ChartItem h =
          MakeHeader(title.c_str(), TwoDigitTexts(w * z - w + 1, w * z), kTsLh, 1.0f, false, 0);
      const std::string key = parts == 3 ? fmt::format("hm.fq.{}", z) : fmt::format("hm.fq.5.{}", z);
      u.AddChartFunc(key, CtHmFx(u, 30, parts, z - 1), &h, nullptr);
    }
  }
  for (int p = 1; p <= 7; ++p) {
    // The 24 labels must line up with the cells of CtDwQlc: position 7 is labelled 07 to 30, and 7
    // falls in cell 0.
    const ChartItem h = MakeHeader(PlaceTitle(p).c_str(), TwoDigitTexts(p, p + 23), kTsYl, 1.0f, true, 0);
    u.AddChartFunc(fmt::format("dw{}", p), CtDwQlc(static_cast<size_t>(p - 1)), &h, nullptr);
  }
  AddTailColumns(u, 1, 6, 0.81f, 1);
  AddTailColumns(u, 7, 7, 1.0f, 0);
  AddRatioColumns(u, RatioHeadersOf(RatioGame::kQlc));
  const ChartItem text = MakeHeader("开奖号", DecimalTexts(1, 7), kTsNo, 0.81f, false, 2);
  u.AddChartFunc("hm.txt", CtHmQlcText, &text, MakeHelp("奖号", "", "号码"));
  AddLhcColumns(u, LhcQlc(u), LhcColumns{"", false, 0.81f, 1});
  AddSummaryColumns(u, 7);
  // Six labels for the six cells of Ct012LuQlc, so "5" also heads counts of six and seven. These
  // "hm0lu" keys are counts; the dotted "hm.0lu" keys below show the numbers themselves.
  AddColumns(u,
             {{"hm0lu", Ct012LuQlc(0), "0路 - 个数"},
              {"hm1lu", Ct012LuQlc(1), "1路 - 个数"},
              {"hm2lu", Ct012LuQlc(2), "2路 - 个数"}},
             DecimalTexts(0, 5), kTsYl, 0.72f, true, 3);
  const LuHeaders& lu = LuHeadersQlc();
  for (int r = 0; r < 3; ++r) {
    u.AddChartFunc(fmt::format("hm.{}lu", r), CtHm012Qlc(r), &lu.lu[r],
                   MakeHelp(fmt::format("{}路 - 分布", r), "", "号码,012路"));
  }
  AddDwFamilies(u, LottoGame::kQlc, nullptr);
}

void InitQlcOmit(Utils& u) {
  namespace qlc = features::qlc;
  const ChartItem qq = MakeHeader("号码分布", TwoDigitTexts(1, 30), kTsLh, 1.0f, false, 0);
  // The bounds are the smallest and largest sums of seven different numbers: 1 + … + 7 = 28 and 24
  // + … + 30 = 189.
  const ChartItem hz = MakeHeader("和值", DecimalTexts(28, 189), kTsYl, 1.0f, true, 0);
  const ChartItem pairs = MakeHeader("二码", features::kl8::Code2M(2, 30), kTsLh, 1.0f, false, 0);
  // The omission groups of QlcTemplate refer to these three keys, so a renamed key must change
  // there too.
  u.AddOmitFunc("qq", std::make_shared<qlc::HitQlc>(), &qq);
  u.AddOmitFunc("hz.hq", std::make_shared<qlc::HitQlcHz>(), &hz);
  u.AddOmitFunc("yl.2m", std::make_shared<qlc::Hit2M>(), &pairs);
}

}  // namespace kelto::chart
