#pragma once

// The five-digit code source (game 5): the ticket chosen on the filter page, request key "co",
// becomes a code set on the five-digit codec.

#include "filter/module.h"

namespace kelto::filter::p5 {

// Stateless: safe for concurrent use.
class Filter : public IFilter {
 public:
  codes::FCode NewCode() const override;
  // One code (compound or single, as the codec reads it) from modules::GetPositionsJsonCode of
  // "co"; throws its error (before any set is made) or the codec's.
  codes::FCode NewFile(const Json& params) const override;
};

}  // namespace kelto::filter::p5
