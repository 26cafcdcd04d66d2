/*
 * Turns the request's code value into one line of ticket text, in a list form and a positional
 * form. Both refuse a missing or null value, pass a text through untouched and build the line from
 * an array. They part on bad elements: the list form writes a mark for them, the positional form
 * throws.
 */
#include "filter/modules/json_code.h"

#include <fmt/format.h>

#include "lib/error.h"
#include "lib/json_util.h"

namespace kelto::filter::modules {

namespace {

// The reader's name of a value's kind: a boolean is named by its literal.
std::string KindOf(const Json& v) {
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  if (v.is_number()) return "number";
  return v.type_name();
}

}  // namespace

std::string GetJsonCode(const Json* co) {
  if (co == nullptr || co->is_null()) throw Error("无效号码参数");
  if (co->is_string()) return co->get<std::string>();
  if (!co->is_array()) {
    throw Error(fmt::format("value doesn't contain array; it contains {}", KindOf(*co)));
  }
  std::string text;
  // A flag, not text.empty(), as a first element can be empty: ["","a"] gives ",a".
  bool first = true;
  for (const Json& e : *co) {
    if (!first) text += ',';
    first = false;
    if (e.is_string()) {
      text += e.get_ref<const std::string&>();
    } else {
      text += '#';
    }
  }
  return text;
}

std::string GetPositionsJsonCode(const Json* co) {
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

}  // namespace kelto::filter::modules
