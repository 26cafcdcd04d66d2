#pragma once

// Competitive football (game 20): its pass table, its prize rule and its bet calculator.

#include "codec/dc/dc.h"

namespace kelto::codec::jczq {

// The 55 passes of game 20.
const dc::PassTable& PassTable();
// RoundTo(x) × 2, at least 2.
double Bonus(double x);
// Most one 2-unit bet over k matches pays, in 元: 100,000 for one match, 200,000 for 2 or 3,
// 500,000 for 4 or 5, 1,000,000 for 6 or more.
double Cap(int k);
// A calculator of game 20: its table, 50 per ticket, Bonus cut to Cap, plays decided together
// by each match's score.
dc::Counter NewCountJcZq();

}  // namespace kelto::codec::jczq
