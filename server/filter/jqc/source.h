#pragma once

// The goals-pool code source (game 7): the ticket of the request key "co" becomes a code set on
// the goals-pool codec.

#include <cstdint>
#include <span>

#include "filter/module.h"

namespace kelto::filter::jqc {

// Entries equal to 2 (two goals); 254 and 255 never count. Pure.
int64_t N2(std::span<const uint8_t> code);

// Stateless: safe for concurrent use.
class Filter : public IFilter {
 public:
  codes::FCode NewCode() const override;
  // One code (a compound in bitmask form, or a single) from modules::GetJsonCode of "co"; throws
  // its error, before any set is made, or the codec's ("无效进球彩号码: %s").
  codes::FCode NewFile(const Json& params) const override;
};

}  // namespace kelto::filter::jqc
