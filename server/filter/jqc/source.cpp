/*
 * Counts entries of two goals and turns a request into a goals-pool set: NewFile fills the empty
 * set from NewCode, leaving the ticket's format to AddStr.
 */
#include "filter/jqc/source.h"

#include <algorithm>

#include "codec/jqc/jqc.h"
#include "filter/modules/json_code.h"
#include "lib/json_util.h"

namespace kelto::filter::jqc {

int64_t N2(std::span<const uint8_t> code) { return std::count(code.begin(), code.end(), 2); }

codes::FCode Filter::NewCode() const { return codec::jqc::NewFCode(); }

codes::FCode Filter::NewFile(const Json& params) const {
  const std::string text = modules::GetJsonCode(Member(params, "co"));
  codes::FCode set = NewCode();
  set.AddStr(text);
  return set;
}

}  // namespace kelto::filter::jqc
