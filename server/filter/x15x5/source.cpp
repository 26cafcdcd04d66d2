/*
 * Makes code sets on the 5-of-15 codec, empty or filled from a ticket whose text is extracted
 * before the set is made.
 */
#include "filter/x15x5/source.h"

#include "codec/15x5/x15x5.h"
#include "filter/modules/json_code.h"
#include "lib/json_util.h"

namespace kelto::filter::x15x5 {

codes::FCode Filter::NewCode() const { return codec::x15x5::NewFCode(); }

codes::FCode Filter::NewFile(const Json& params) const {
  const std::string text = modules::GetJsonCode(Member(params, "co"));
  codes::FCode set = NewCode();
  set.AddStr(text);
  return set;
}

}  // namespace kelto::filter::x15x5
