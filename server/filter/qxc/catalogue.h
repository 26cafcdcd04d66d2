#pragma once

// The 7-star condition catalogue: the code source of game 10 and its 27 conditions, of which
// hz.g, zd, zx, jhjj and hzw are filed for other games too.

#include <cstdint>
#include <string>

namespace kelto::filter::qxc {

// Files the catalogue. Call once at start-up, after the codecs; a second call is fatal.
void RegisterCatalogue();

// The zone titles of the 7-star zone condition for k zones: "000000+0 ~ 333332+14", ….
std::string ZoneTitle(int64_t zones, int64_t j);

}  // namespace kelto::filter::qxc
