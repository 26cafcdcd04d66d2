#pragma once

// The 3-digit condition catalogue: the code source of game 4 and its 36 conditions, 27 of them
// filed for games 4 and 1 (the 3D variant shares the codec) and nine that read a game's own
// draws, omission store or script context filed for game 4 only. With the 7-star package's zd,
// zx, jhjj and hzw and the common steps they make the game's module list.

#include <cstdint>
#include <string>

#include "codes/code.h"

namespace kelto::filter::p3 {

// Files the code source and the catalogue. Call once at start-up, after the codecs; a second
// call is fatal.
void RegisterCatalogue();

// Files the nine history-bound conditions (kjgl, the six yl.*, sort.hot, zygs) for `game`
// alone, bound to that game's data; RegisterCatalogue files them for game 4.
void RegisterHistoryModules(codes::GameId game);

// The title of zone j of k zones over 000-999: "000 ~ 332"; the last zone ends at 999.
std::string ZoneTitle(int64_t zones, int64_t j);

}  // namespace kelto::filter::p3
