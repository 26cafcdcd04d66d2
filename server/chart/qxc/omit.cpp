// The 76 omission items and 7 omission lines of the 7-star game.
#include <fmt/format.h>

#include <memory>
#include <string>

#include "chart/columns/omit_line.h"
#include "chart/definitions.h"
#include "chart/headers.h"
#include "features/qxc/omit_group.h"
#include "features/qxc/position.h"
#include "omit/group.h"
#include "omit/position.h"

namespace kelto::chart {
namespace {

namespace qxc = features::qxc;

// Of the 15,000,000 tickets, how many have the digits of `width` positions in one group of m
// digits: m^width × 15,000,000 / 10^width.
int64_t GroupTickets(int m, int width) {
  // Dividing before multiplying loses nothing up to width 6, since 15,000,000 is 15 × 10^6 and
  // each step uses up one factor of ten. For m = 6 and width 4 the steps are 9,000,000, 5,400,000,
  // 3,240,000 and 1,944,000.
  int64_t n = 15000000;
  for (int i = 0; i < width; ++i) n = n / 10 * m;
  return n;
}

}  // namespace

void InitQxcOmit(Utils& u) {
  // The headers are those of the table columns, so InitQxcChartFunc must have run first; at()
  // throws when a column is missing.
  for (int p = 0; p < 6; ++p) {
    u.AddOmitFunc(fmt::format("dw{}", p + 1),
                  std::make_shared<omit::OmitHitDw>(p, 7, qxc::kQxcClassCodes),
                  &u.chart_item_config.at(fmt::format("dw{}", p + 1)));
  }
  // The seventh position has fifteen values instead of ten and therefore a hit class of its own.
  // The 6 is its index counted from 0.
  u.AddOmitFunc("dw7", std::make_shared<qxc::HitQxcDw7>(6), &u.chart_item_config.at("dw7"));

  const Labels digits = DecimalTexts(0, 9);
  for (int p = 1; p <= 6; ++p) {
    const std::string key = fmt::format("dw{}", p);
    u.AddOmitLineFunc(key, NewOmitFunc(u, key), digits);
  }
  u.AddOmitLineFunc("dw7", NewOmitFunc(u, "dw7"), DecimalTexts(0, 14));

  // One header per group size, shared by every item of that size.
  ChartItem groups[10];
  // The index is the group size, so groups[m] fits each item whose key ends in {m}m. Its labels
  // come from the same DigitSets(m) as the item's groups, which keeps header and cells equally
  // long.
  for (int m = 1; m <= 9; ++m) {
    groups[m] = MakeHeader(fmt::format("{}码", ChineseNumeral(m)).c_str(), omit::DigitSets(m),
                           kTsYl, 1.8f, true, 1);
  }
  // Keys count positions from 1 and the hit object from 0, hence p - 1.
  for (int p = 1; p <= 6; ++p) {
    for (int m = 1; m <= 9; ++m) {
      u.AddOmitFunc(fmt::format("dw{}.{}m", p, m),
                    std::make_shared<qxc::HitDwZu>(p - 1, m, GroupTickets(m, 1),
                                                   omit::DigitSets(m)),
                    &groups[m]);
    }
  }
  for (int m = 4; m <= 9; ++m) {
    u.AddOmitFunc(fmt::format("q4.{}m", m),
                  std::make_shared<qxc::HitQ4Zu>(m, GroupTickets(m, 4), omit::DigitSets(m)),
                  &groups[m]);
  }
  for (int m = 5; m <= 9; ++m) {
    u.AddOmitFunc(fmt::format("q5.{}m", m),
                  std::make_shared<qxc::HitQ5Zu>(m, GroupTickets(m, 5), omit::DigitSets(m)),
                  &groups[m]);
  }
  // For six positions and m = 9 the winning tickets are 15,000,000 × 0.531441 = 7,971,615.
  for (int m = 6; m <= 9; ++m) {
    u.AddOmitFunc(fmt::format("q6.{}m", m),
                  std::make_shared<qxc::HitQ6Zu>(m, GroupTickets(m, 6), omit::DigitSets(m)),
                  &groups[m]);
  }
}

}  // namespace kelto::chart
