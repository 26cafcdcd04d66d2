/*
 * Turns the request's "co" into the text of one ticket and lets the 7-star codec read it.
 * GetJsonCode checks the JSON shape only; whether the values make a code is left to AddStr.
 */
#include "filter/qxc/source.h"

#include <fmt/format.h>

#include "codec/qxc/qxc.h"
#include "lib/error.h"
#include "lib/json_util.h"

namespace kelto::filter::qxc {

namespace {

constexpr size_t kPositions = 7;

}  // namespace

std::string GetJsonCode(const Json* co) {
  if (co == nullptr || co->is_null()) throw Error("无效号码参数");
  if (co->is_string()) return co->get<std::string>();
  if (!co->is_array()) throw Error(fmt::format("号码参数不是文本或数组: {}", co->type_name()));
  if (co->size() < kPositions) throw Error("无效号码参数");
  std::string text;
  for (size_t i = 0; i < kPositions; ++i) {
    const Json& position = (*co)[i];
    if (!position.is_array()) throw Error(fmt::format("数组第{}项不是数组", i + 1));
    std::vector<int64_t> values = ToIntArray(position);
    // Written before the position's values, so an empty position keeps its place: [[1],[],[4],…]
    // begins "1  4", with two blanks.
    if (i > 0) text += i + 1 == kPositions ? '+' : ' ';
    for (size_t k = 0; k < values.size(); ++k) {
      // Position 7 can hold 10 to 14, so 1 and 4 written together would read as 14.
      if (i + 1 == kPositions && k > 0) text += ' ';
      text += std::to_string(values[k]);
    }
  }
  return text;
}

codes::FCode Filter::NewCode() const { return codec::qxc::NewFCode(); }

codes::FCode Filter::NewFile(const Json& params) const {
  std::string text = GetJsonCode(Member(params, "co"));
  codes::FCode set = NewCode();
  set.AddStr(text);
  return set;
}

void Register() { RegisterFilter(std::make_shared<Filter>(), {codes::GameId{10}}); }

}  // namespace kelto::filter::qxc
