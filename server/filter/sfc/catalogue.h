#pragma once

// The 14-match pool condition catalogue: the code source of game 18 and its condition modules,
// most of them filed for the any-9 pool (game 17) too and number extension also for the goals
// pool (game 7). The catalogue is one table of rows; the module list sorts by weight and id,
// so the order of the rows never shows.

namespace kelto::filter::sfc {

// Files the code source and the catalogue. Call once at start-up, after the codecs; a second
// call is fatal.
void RegisterCatalogue();

}  // namespace kelto::filter::sfc
