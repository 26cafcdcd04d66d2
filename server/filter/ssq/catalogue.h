#pragma once

// The 6+1 lotto catalogue (game 2): six red numbers of 1-33 at code positions 0-5, the blue
// number of 1-16 at 6. The code source, the number match and the past-draw filter bound to
// that layout are filter/lotto/two_zone.h's over kGame, and the 18 conditions of the catalogue
// (hz.g is filed by the shared catalogue, filter/modules/catalogue.h).

#include "filter/lotto/two_zone.h"

namespace kelto::filter::ssq {

// The zones of features/ssq/omit.h: hmpp takes red hit counts 0-6 and blue 0-1 of the red
// numbers 0-33 and the blue ones 0-16. The s.dw titles 红 and 蓝; a missing "vr" or "vb" of
// kjgl is "命中范围为空".
extern const lotto::TwoZoneGame kGame;

// Files the code source and the catalogue. Call once at start-up, after the codecs; a second
// call is fatal.
void RegisterCatalogue();

}  // namespace kelto::filter::ssq
