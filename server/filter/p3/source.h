#pragma once

// The 3-digit code source (games 4 and 1, which share the codec): the ticket chosen on the
// filter page, request key "co", becomes a code set on the 3-digit codec.

#include "filter/module.h"

namespace kelto::filter::p3 {

// Stateless: safe for concurrent use.
class Filter : public IFilter {
 public:
  codes::FCode NewCode() const override;
  // One code from "co" (a ticket text, or one array of integers per position): "123" and
  // "1 2 3" give a single code, "12 3 45" a compound one. Throws "无效号码参数" for a missing
  // "co" and the JSON reader's error for a malformed one, before any set is made; and the
  // codec's "无效3D、排列3号码: %s".
  codes::FCode NewFile(const Json& params) const override;
};

}  // namespace kelto::filter::p3
