#include "filter/p5/source.h"

#include <fmt/format.h>

#include "codec/p5/p5.h"
#include "filter/json_util.h"
#include "lib/error.h"

namespace kelto::filter::p5 {

std::string GetJsonCode(const Json* co) {
  if (co == nullptr || co->is_null()) throw Error("无效号码参数");
  if (co->is_string()) return co->get<std::string>();
  if (!co->is_array()) throw Error(fmt::format("号码参数不是文本或数组: {}", co->type_name()));
  std::string text;
  for (size_t i = 0; i < co->size(); ++i) {
    const Json& position = (*co)[i];
    if (!position.is_array()) throw Error(fmt::format("数组第{}项不是数组", i + 1));
    for (int64_t v : ToIntArray(position)) text += std::to_string(v);
    text += ' ';
  }
  return text;
}

codes::FCode Filter::NewCode() const { return codec::p5::NewFCode(); }

codes::FCode Filter::NewFile(const Json& params) const {
  std::string text = GetJsonCode(Member(params, "co"));
  codes::FCode set = NewCode();
  set.AddStr(text);
  return set;
}

}  // namespace kelto::filter::p5
