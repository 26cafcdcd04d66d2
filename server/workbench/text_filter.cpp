/*
 * Builds a game's code set from the ticket text of a request, turning text without any ticket into
 * an error.
 */
#include "workbench/text_filter.h"

#include "lib/error.h"
#include "lib/json_util.h"

namespace kelto::workbench {

codes::FCode TextFilter::NewCode() const { return codes::NewFCode(game_); }

codes::FCode TextFilter::NewFile(const Json& params) const {
  codes::FCode set = NewCode();
  set.LoadString(TextOf(Member(params, "co")));
  if (set.Count() == 0) throw Error("空白号码");
  return set;
}

}  // namespace kelto::workbench
