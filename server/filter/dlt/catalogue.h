#pragma once

// The 5+2 lotto catalogue (game 3): five front numbers of 1-35 at code positions 0-4, two back
// numbers of 1-12 at 5 and 6. The code source, the number match and the past-draw filter bound
// to that layout are filter/lotto/two_zone.h's over kGame, and the 18 conditions of the
// catalogue (hz.g is filed by the shared catalogue, filter/modules/catalogue.h).

#include "filter/lotto/two_zone.h"

namespace kelto::filter::dlt {

// The zones of features/dlt/omit.h: hmpp takes front hit counts 0-5 and back 0-2 of the front
// numbers 0-35 and the back ones 0-12. The s.dw titles 前 and 后; a missing "vr" of kjgl is
// "前区命中范围为空", a missing "vb" "后区命中范围为空".
extern const lotto::TwoZoneGame kGame;

// Files the code source and the catalogue. Call once at start-up, after the codecs; a second
// call is fatal.
void RegisterCatalogue();

}  // namespace kelto::filter::dlt
