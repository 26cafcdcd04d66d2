#pragma once

// The 3-digit condition catalogue of games 4 and 1 (the 3D variant shares the codec): the code
// source and 36 conditions for each, 27 of them filed for both games at once and nine that read a
// game's own draws, omission store or script context filed for each game bound to its data. With
// the shared zd, zx, jhjj and hzw (filter/modules/catalogue.h) and the common steps they make the
// games' module lists.

#include <cstdint>
#include <string>

#include "codes/code.h"

namespace kelto::filter::p3 {

// Files the code source and the catalogue of game 4, then game 1's source and history-bound
// conditions. Call once at start-up, after the codecs; a second call is fatal.
void RegisterCatalogue();

// Files the nine history-bound conditions (kjgl, the six yl.*, sort.hot, zygs) for `game`
// alone, bound to that game's data; RegisterCatalogue files them for games 4 and 1.
void RegisterHistoryModules(codes::GameId game);

// The title of zone j of k zones over 000-999: "000 ~ 332"; the last zone ends at 999.
std::string ZoneTitle(int64_t zones, int64_t j);

}  // namespace kelto::filter::p3
