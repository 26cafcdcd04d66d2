#pragma once

// The 5-of-15 catalogue (game 11): the code source and its 16 conditions. The position sum hz.g
// is filed for game 11 by the shared catalogue (filter/modules/catalogue.h).

namespace kelto::filter::x15x5 {

// Files the code source and the catalogue. Call once at start-up, after the codecs; a second
// call is fatal.
void RegisterCatalogue();

}  // namespace kelto::filter::x15x5
