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

}  // namespace kelto::chart
