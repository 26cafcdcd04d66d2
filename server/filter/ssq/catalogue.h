#pragma once

// The 6+1 lotto catalogue (game 2): six red numbers of 1-33 at code positions 0-5, the blue
// number of 1-16 at 6. The code source, the number match and the
// past-draw filter bound to that layout, and the 18 conditions of the catalogue (hz.g is filed
// by the shared catalogue, filter/modules/catalogue.h).

#include <cstdint>

#include "filter/lotto/catalogue.h"
#include "filter/modules/hmpp_zones.h"
#include "filter/modules/kjgl.h"

namespace kelto::filter::ssq {

// The code source of "co". Stateless.
class Filter : public lotto::Source {
 public:
  Filter();
};

// Red hit counts 0-6 and blue 0-1 of the red numbers 0-33 and the blue ones 0-16.
using ParamsHmPp = modules::ParamsHmPpZones;
class FilterHmPp : public modules::FilterHmPpZones {
 public:
  FilterHmPp();
};

// Against the 6+1 draws; a missing "vr" or "vb" is "命中范围为空".
using ParamsKjGl = modules::ParamsKjGl;
class FilterKjGl : public modules::FilterKjGl {
 public:
  FilterKjGl();
};

// Files the code source and the catalogue. Call once at start-up, after the codecs; a second
// call is fatal.
void RegisterCatalogue();

}  // namespace kelto::filter::ssq
