/*
 * Builds code sets on the 14-match codec: NewFile extracts the ticket text from "co" and adds it
 * to a set made by NewCode.
 */
#include "filter/sfc/source.h"

#include "codec/sfc/sfc.h"
#include "filter/modules/json_code.h"
#include "lib/json_util.h"

namespace kelto::filter::sfc {

codes::FCode Filter::NewCode() const { return codec::sfc::NewFCode(); }

codes::FCode Filter::NewFile(const Json& params) const {
  const std::string text = modules::GetJsonCode(Member(params, "co"));
  codes::FCode set = NewCode();
  set.AddStr(text);
  return set;
}

}  // namespace kelto::filter::sfc
