#include "workbench/text_filter.h"

#include "filter/json_util.h"
#include "lib/error.h"

namespace kelto::workbench {

codes::FCode TextFilter::NewCode() const { return codes::NewFCode(game_); }

codes::FCode TextFilter::NewFile(const Json& params) const {
  codes::FCode set = NewCode();
  set.LoadString(filter::TextOf(filter::Member(params, "co")));
  if (set.Count() == 0) throw Error("空白号码");
  return set;
}

}  // namespace kelto::workbench
