#pragma once

// The 7-star code source (game 10): the ticket chosen on the filter page, request key "co",
// becomes a code set on the 7-star codec.

#include <string>

#include "filter/module.h"

namespace kelto::filter::qxc {

// The ticket text of "co": a JSON text is returned as it is; an array of at least seven arrays
// of integers gives positions 1-6 (each position's integers written one after another, the
// positions separated by one blank), "+", then position 7's integers separated by blanks
// ([[1,2],[3],[0],[4],[5],[6],[10,14]] gives "12 3 0 4 5 6+10 14"); elements after the seventh
// are ignored. Throws "无效号码参数" for a missing or null "co" and for an array of fewer than
// seven elements, and the JSON reader's error for any other kind of value, an element that is
// not an array or a member that is not an integer. Pure; safe from any task.
std::string GetJsonCode(const Json* co);

// Stateless: safe for concurrent use.
class Filter : public IFilter {
 public:
  codes::FCode NewCode() const override;
  // One code (compound or single, as the codec reads it) from GetJsonCode of "co"; throws its
  // error or the codec's.
  codes::FCode NewFile(const Json& params) const override;
};

// Files the 7-star code source under game 10. Call once at start-up, after the codecs.
void Register();

}  // namespace kelto::filter::qxc
