#pragma once

// The keno catalogue (game 22): the code source and its 32 conditions. The position sum hz.g is
// filed for game 22 by the shared catalogue (filter/modules/catalogue.h).

namespace kelto::filter::kl8 {

// Files the code source and the catalogue. Call once at start-up, after the codecs; a second
// call is fatal.
void RegisterCatalogue();

}  // namespace kelto::filter::kl8
