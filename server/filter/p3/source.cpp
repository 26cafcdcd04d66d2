/*
 * Reads the ticket into text first and only then fills an empty set from NewCode, so a reader
 * error leaves nothing half-built.
 */
#include "filter/p3/source.h"

#include "codec/p3/p3.h"
#include "filter/modules/json_code.h"
#include "lib/json_util.h"

namespace kelto::filter::p3 {

codes::FCode Filter::NewCode() const { return codec::p3::NewFCode(); }

codes::FCode Filter::NewFile(const Json& params) const {
  const std::string text = modules::GetPositionsJsonCode(Member(params, "co"));
  codes::FCode set = NewCode();
  set.AddStr(text);
  return set;
}

}  // namespace kelto::filter::p3
