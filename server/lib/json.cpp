#include "lib/json.h"

#include <cmath>

#include "lib/error.h"

namespace kelto {

std::string DumpJson(const Json& value) {
  std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
  // Outside strings JSON never holds these three characters, so a plain pass is exact.
  std::string out;
  out.reserve(text.size() + 16);
  for (char c : text) {
    switch (c) {
      case '<': out += "\\u003c"; break;
      case '>': out += "\\u003e"; break;
      case '&': out += "\\u0026"; break;
      default: out += c;
    }
  }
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
