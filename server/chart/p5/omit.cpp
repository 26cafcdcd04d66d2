// The 58 omission items and 5 omission lines of the 5-digit game.
#include "features/p5/omit.h"

#include <fmt/format.h>

#include <memory>
#include <string>

#include "chart/columns/cells.h"
#include "chart/columns/omit_line.h"
#include "chart/definitions.h"
#include "chart/headers.h"
#include "omit/group.h"

namespace kelto::chart {
namespace {

namespace p5 = features::p5;

constexpr int kP5OmitPositions = 5;

// Of the 100,000 draws, how many have the digits of `width` positions in one group of m
// digits: m^width × 100,000 / 10^width.
int64_t GroupDraws(int m, int width) {
  int64_t n = 100000;
  for (int i = 0; i < width; ++i) n = n / 10 * m;
  return n;
}

// "0~9", "10" … "35", "36~45".
Labels SumGroupLabels() {
  Labels out = {"0~9"};
  for (int s = 10; s <= 35; ++s) out.push_back(DecimalText(s));
  out.push_back("36~45");
  return out;
}

}  // namespace

void InitPl5Omit(Utils& u) {
  for (int p = 1; p <= kP5OmitPositions; ++p) {
    const std::string key = fmt::format("dw{}", p);
    u.AddOmitFunc(key, p5::OmitHitDw(static_cast<size_t>(p - 1)), &u.chart_item_config.at(key));
  }
  const ChartItem sum = MakeHeader("和值", SumGroupLabels(), kTsYl, 0.81f, true, 1);
  u.AddOmitFunc("yl.hz", std::make_shared<p5::HitHz>(), &sum);
  const ChartItem back = MakeHeader("后二", TwoDigitTexts(0, 99), kTsYl, 0.81f, true, 1);
  u.AddOmitFunc("yl.h2", std::make_shared<p5::HitH2>(), &back);

  // One header per group size, shared by every item of that size.
  ChartItem groups[10];
  for (int m = 1; m <= 9; ++m) {
    groups[m] = MakeHeader(fmt::format("{}码", ChineseNumeral(m)).c_str(), omit::DigitSets(m),
                           kTsYl, 1.8f, true, 1);
  }
  for (int p = 1; p <= kP5OmitPositions; ++p) {
    for (int m = 1; m <= 9; ++m) {
      u.AddOmitFunc(fmt::format("dw{}.{}m", p, m),
                    std::make_shared<p5::HitDwZu>(p - 1, m, GroupDraws(m, 1), omit::DigitSets(m)),
                    &groups[m]);
    }
  }
  for (int m = 4; m <= 9; ++m) {
    u.AddOmitFunc(fmt::format("q4.{}m", m),
                  std::make_shared<p5::HitQ4Zu>(m, GroupDraws(m, 4), omit::DigitSets(m)),
                  &groups[m]);
  }

  const Labels digits = DecimalTexts(0, 9);
  for (int p = 1; p <= kP5OmitPositions; ++p) {
    const std::string key = fmt::format("dw{}", p);
    u.AddOmitLineFunc(key, NewOmitFunc(u, key), digits);
  }
}

}  // namespace kelto::chart
