/*
 * Reads the ticket text under "co" into a set on the game's own codec and refuses a text that
 * yields no code.
 */
#include "filter/testcodec/text_filter.h"

#include "filter/json_util.h"
#include "lib/error.h"

namespace kelto::filter::testcodec {

FCode TextFilter::NewCode() const { return NewFCode(game_); }

FCode TextFilter::NewFile(const Json& params) const {
  FCode set = NewCode();
  set.LoadString(TextOf(Member(params, "co")));
  if (set.Count() == 0) throw Error("空白号码");
  return set;
}

}  // namespace kelto::filter::testcodec
