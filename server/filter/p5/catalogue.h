#pragma once

// The five-digit condition catalogue: the code source of game 5 and its 25 conditions. With the
// shared hz.g, zd, zx, jhjj and hzw (filter/modules/catalogue.h) the game offers 30.

#include <cstdint>
#include <string>

namespace kelto::filter::p5 {

// Files the code source and the catalogue. Call once at start-up, after the codecs; a second
// call is fatal.
void RegisterCatalogue();

// The zone titles of the zone condition for k zones: "00000 ~ 33332", …; the last part of every
// row ends at 99999.
std::string ZoneTitle(int64_t zones, int64_t j);

}  // namespace kelto::filter::p5
