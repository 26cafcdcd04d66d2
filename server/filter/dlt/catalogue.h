#pragma once

// The 5+2 lotto catalogue (game 3): five front numbers of 1-35 at code positions 0-4, two back
// numbers of 1-12 at 5 and 6. The code source, the number match and
// the past-draw filter bound to that layout, and the 18 conditions of the catalogue (hz.g is
// filed by the shared catalogue, filter/modules/catalogue.h).

#include <cstdint>

#include "filter/lotto/catalogue.h"
#include "filter/modules/hmpp_zones.h"
#include "filter/modules/kjgl.h"

namespace kelto::filter::dlt {

// The code source of "co". Stateless.
class Filter : public lotto::Source {
 public:
  Filter();
};

// Front hit counts 0-5 and back 0-2 of the front numbers 0-35 and the back ones 0-12.
using ParamsHmPp = modules::ParamsHmPpZones;
class FilterHmPp : public modules::FilterHmPpZones {
 public:
  FilterHmPp();
};

// Against the 5+2 draws; a missing "vr" is "前区命中范围为空", a missing "vb" "后区命中范围为空".
using ParamsKjGl = modules::ParamsKjGl;
class FilterKjGl : public modules::FilterKjGl {
 public:
  FilterKjGl();
};

// Files the code source and the catalogue. Call once at start-up, after the codecs; a second
// call is fatal.
void RegisterCatalogue();

}  // namespace kelto::filter::dlt
