#pragma once

// The five-digit code source (game 5): the ticket chosen on the filter page, request key "co",
// becomes a code set on the five-digit codec.

#include <string>

#include "filter/module.h"

namespace kelto::filter::p5 {

// The ticket text of "co": a JSON text is returned as it is; an array of arrays of integers gives
// each position's integers written one after another, each position followed by one blank
// ([[1,2],[3],[4],[5],[6,7]] gives "12 3 4 5 67 "). Throws "无效号码参数" for a missing or null
// "co", and the JSON reader's error for any other kind of value, an element that is not an array
// or a member that is not an integer. Pure; safe from any task.
std::string GetJsonCode(const Json* co);

// Stateless: safe for concurrent use.
class Filter : public IFilter {
 public:
  codes::FCode NewCode() const override;
  // One code (compound or single, as the codec reads it) from GetJsonCode of "co"; throws its
  // error (before any set is made) or the codec's.
  codes::FCode NewFile(const Json& params) const override;
};

}  // namespace kelto::filter::p5
