#pragma once

// The 5-of-15 code source (game 11): the ticket "co" becomes a code set of one code on the
// 5-of-15 codec.

#include "filter/module.h"

namespace kelto::filter::x15x5 {

// Stateless: safe for concurrent use.
class Filter : public IFilter {
 public:
  codes::FCode NewCode() const override;
  // One code (compound or single, as the codec reads it) from the ticket text of "co"
  // (modules::GetJsonCode); throws its error, before any set is made, or the codec's.
  codes::FCode NewFile(const Json& params) const override;
};

}  // namespace kelto::filter::x15x5
