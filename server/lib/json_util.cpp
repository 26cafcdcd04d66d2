/*
 * Reads single JSON values leniently, converts lists strictly, and builds the two reply envelopes.
 * The single-value readers accept the pointer Member returns, null included, so lookups chain
 * unchecked: Member(Member(v, "a"), "b") is null when either step is missing. The list converters
 * give an empty list for a value that is not an array, but throw at the first element of a wrong
 * kind, counting from 1. ToByteArray and ToIntRows go through ToIntArray and so share its integer
 * check and error text.
 */
#include "lib/json_util.h"

#include <fmt/format.h>

#include <limits>

#include "lib/error.h"

namespace kelto {

// The result points into `v` itself and is valid only while that value lives unchanged.
const Json* Member(const Json* v, std::string_view key) {
  if (v == nullptr || !v->is_object()) return nullptr;
  auto it = v->find(key);
  return it == v->end() ? nullptr : &*it;
}

int64_t IntOf(const Json* v) {
  if (v == nullptr || !v->is_number_integer()) return 0;
  // An unsigned 18446744073709551615 would become -1 when read as int64_t, so anything above
  // 9223372036854775807 gives 0.
  if (v->is_number_unsigned()) {
    uint64_t u = v->get<uint64_t>();
    return u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) ? 0
                                                                          : static_cast<int64_t>(u);
  }
  return v->get<int64_t>();
}

double RealOf(const Json* v) { return v != nullptr && v->is_number() ? v->get<double>() : 0.0; }

std::string TextOf(const Json* v) {
  return v != nullptr && v->is_string() ? v->get<std::string>() : std::string();
}

std::vector<bool> ToBoolArray(const Json& array) {
  std::vector<bool> out;
  if (!array.is_array()) return out;
  for (size_t i = 0; i < array.size(); ++i) {
    if (!array[i].is_boolean()) throw Error(fmt::format("数组第{}项不是布尔值", i + 1));
    out.push_back(array[i].get<bool>());
  }
  return out;
}

std::vector<int64_t> ToIntArray(const Json& array) {
  std::vector<int64_t> out;
  if (!array.is_array()) return out;
  for (size_t i = 0; i < array.size(); ++i) {
    const Json& e = array[i];
    bool fits = e.is_number_integer() &&
                (!e.is_number_unsigned() ||
                 e.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()));
    if (!fits) throw Error(fmt::format("数组第{}项不是整数", i + 1));
    out.push_back(e.get<int64_t>());
  }
  return out;
}

std::vector<uint8_t> ToByteArray(const Json& array) {
  std::vector<uint8_t> out;
  // The mask also maps negatives into 0..255: -1 gives 255.
  for (int64_t v : ToIntArray(array)) out.push_back(static_cast<uint8_t>(v & 0xff));
  return out;
}

std::vector<std::string> ToStringArray(const Json& array) {
  std::vector<std::string> out;
  if (!array.is_array()) return out;
  out.reserve(array.size());
  for (size_t i = 0; i < array.size(); ++i) {
    if (!array[i].is_string()) throw Error(fmt::format("数组第{}项不是文本", i + 1));
    out.push_back(array[i].get<std::string>());
  }
  return out;
}

std::vector<std::vector<int64_t>> ToIntRows(const Json& array) {
  std::vector<std::vector<int64_t>> out;
  if (!array.is_array()) return out;
  out.reserve(array.size());
  for (size_t i = 0; i < array.size(); ++i) {
    if (!array[i].is_array()) throw Error(fmt::format("数组第{}项不是数组", i + 1));
    // An error thrown here counts within the row: [[1],["2"]] reports element 1, not row 2.
    out.push_back(ToIntArray(array[i]));
  }
  return out;
}

Json StringA(std::span<const std::string> texts) {
  Json a = Json::array();
  for (const std::string& t : texts) a.push_back(t);
  return a;
}

std::string NewSuccess(const Json& value) {
  Json o = Json::object();
  o["result"] = value;
  return DumpJson(o);
}

std::string NewError(int code, std::string_view message) {
  Json e = Json::object();
  // Members are written in insertion order, so code comes before message in the reply.
  e["code"] = code;
  e["message"] = message;
  Json o = Json::object();
  o["error"] = std::move(e);
  return DumpJson(o);
}

}  // namespace kelto
