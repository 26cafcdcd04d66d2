#pragma once

// Competitive football (game 20): its pass table, its prize rule and its bet calculator.

#include "codec/dc/dc.h"

namespace kelto::codec::jczq {

// The 55 passes of game 20.
const dc::PassTable& PassTable();
// RoundTo(x) × 2, at least 2.
double Bonus(double x);
// A calculator of game 20: its table, 50 per ticket, Bonus.
dc::Counter NewCountJcZq();

}  // namespace kelto::codec::jczq
