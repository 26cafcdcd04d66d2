#pragma once

// The goals-pool catalogue (game 7): its code source and its own conditions; number extension
// (hmkz) comes from the 14-match pool's catalogue.

namespace kelto::filter::jqc {

// Files the code source and the conditions. Call once at start-up, after the codecs; a second
// call is fatal.
void RegisterCatalogue();

}  // namespace kelto::filter::jqc
