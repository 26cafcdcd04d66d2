/*
 * Works in two steps: the JSON value of "co" becomes ticket text, then AddStr lets the five-digit
 * set parse that text.
 */
#include "filter/p5/source.h"

#include "codec/p5/p5.h"
#include "filter/modules/json_code.h"
#include "lib/json_util.h"

namespace kelto::filter::p5 {

codes::FCode Filter::NewCode() const { return codec::p5::NewFCode(); }

codes::FCode Filter::NewFile(const Json& params) const {
  std::string text = modules::GetPositionsJsonCode(Member(params, "co"));
  codes::FCode set = NewCode();
  set.AddStr(text);
  return set;
}

}  // namespace kelto::filter::p5
