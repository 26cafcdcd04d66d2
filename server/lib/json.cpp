#include "lib/json.h"

#include <cmath>

#include "lib/error.h"

namespace kelto {

namespace {

// The first "<", ">" or "&" of text from `from` on; npos when none.
size_t FindMarkup(const std::string& text, size_t from) {
  for (size_t i = from; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '<' || c == '>' || c == '&') return i;
  }
  return std::string::npos;
}

}  // namespace

std::string DumpJson(const Json& value) {
  std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
  // Outside strings JSON never holds these three characters, so a plain pass is exact. Most
  // replies hold none and are returned as dumped.
  size_t at = FindMarkup(text, 0);
  if (at == std::string::npos) return text;
  std::string out;
  out.reserve(text.size() + 16);
  size_t from = 0;
  for (; at != std::string::npos; at = FindMarkup(text, from)) {
    out.append(text, from, at - from);
    out += text[at] == '<' ? "\\u003c" : text[at] == '>' ? "\\u003e" : "\\u0026";
    from = at + 1;
  }
  out.append(text, from, std::string::npos);
  return out;
}

namespace {

void CheckFinite(const Json& value) {
  if (value.is_number_float()) {
    double d = value.get<double>();
    if (std::isnan(d)) throw Error("json: unsupported value: NaN");
    if (std::isinf(d)) {
      throw Error(d > 0 ? "json: unsupported value: +Inf" : "json: unsupported value: -Inf");
    }
  } else if (value.is_structured()) {
    for (const Json& item : value) CheckFinite(item);
  }
}

}  // namespace

std::string EncodeJson(const Json& value) {
  CheckFinite(value);
  return DumpJson(value);
}

}  // namespace kelto
