#pragma once

// The 7-of-30 catalogue (game 9): seven numbers of 1-30, one zone. The code source and the
// 17 conditions of the catalogue: no past-draw filter, and the
// number match is the keno one (modules/hmpp.h). hz.g is filed by the shared catalogue.

#include <cstdint>

#include "filter/lotto/catalogue.h"

namespace kelto::filter::qlc {

// The code source of "co". Stateless.
class Filter : public lotto::Source {
 public:
  Filter();
};

// Files the code source and the catalogue. Call once at start-up, after the codecs; a second
// call is fatal.
void RegisterCatalogue();

}  // namespace kelto::filter::qlc
