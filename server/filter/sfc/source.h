#pragma once

// The 14-match pool code source (game 18): the ticket of the request key "co" becomes a code
// set on the 14-match codec.

#include "filter/module.h"

namespace kelto::filter::sfc {

// Stateless: safe for concurrent use.
class Filter : public IFilter {
 public:
  codes::FCode NewCode() const override;
  // One code (a compound in bitmask form, or a single) from GetJsonCode of "co"; throws its
  // error or the codec's. Reads no other key.
  codes::FCode NewFile(const Json& params) const override;
};

}  // namespace kelto::filter::sfc
