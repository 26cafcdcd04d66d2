#pragma once

// The 3D-variant catalogue (game 1): its code source and the nine conditions bound to game 1's
// own draws, omission store and script context. The other 27 come from the 3-digit package,
// which files them for games 4 and 1, so both games offer the same list.

#include "filter/p3/source.h"

namespace kelto::filter::f3 {

// Game 1 shares the 3-digit codec and reads "co" the same way.
using Filter = p3::Filter;

// Files the code source and the nine conditions for game 1. Call once at start-up, after the
// codecs; a second call is fatal.
void RegisterCatalogue();

}  // namespace kelto::filter::f3
