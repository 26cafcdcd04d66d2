#pragma once

// The any-9 pool catalogue (game 17): its code source and its own registrations. Most of its
// conditions are the 14-match pool's, filed for game 17 by that catalogue; these reuse the ids
// of the 14-match pool's own reference-file conditions with any-9 code sets, and add the wheel
// reduction over nine matches, mzxt and hmth.

namespace kelto::filter::rx9 {

// Files the code source and the registrations. Call once at start-up, after the codecs; a
// second call is fatal.
void RegisterCatalogue();

}  // namespace kelto::filter::rx9
