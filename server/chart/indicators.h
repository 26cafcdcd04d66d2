#pragma once

// The indicator dictionary: the integer indicators that several games register, by key. A game's
// definition files its keys in its own order (AddIndicators); an indicator that only one game
// has, or whose function differs by game (the number-list games' big-number counts and sums),
// the game registers itself.

#include <initializer_list>

#include "chart/utils.h"

namespace kelto::chart {

// Registers the dictionary's indicator of each key, in order (Utils::AddFunc); every key must be
// in the dictionary.
void AddIndicators(Utils& u, std::initializer_list<const char*> keys);

// The indicators of the positional digit games (7-star, 5-digit) over "dw1" … "dw<positions>":
// the 7-star game counts the big numbers ("dh") third, the 5-digit game after "jh" and has the sums
// of its front four and back two ("hz.q4", "hz.h2") after "hz".
void AddDigitIndicators(Utils& u, int positions);

}  // namespace kelto::chart
