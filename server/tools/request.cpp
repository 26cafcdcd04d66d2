/*
 * Parses a request body into JSON and reads its members as typed values. ParseBody lets through an
 * object or null, and the typed readers then look members up through Member, which gives a null
 * value when there is nothing to find. That null becomes each reader's zero value, while a wrong
 * kind ends in Mismatch, which throws.
 */
#include "tools/request.h"

#include <fmt/format.h>

#include <limits>

#include "lib/error.h"

namespace kelto::tools {
namespace {

// Numbers carry their own text, so 1.5 reads "number 1.5"; null has no case and falls to "value".
std::string KindOf(const Json& v) {
  switch (v.type()) {
    case Json::value_t::string:
      return "string";
    case Json::value_t::boolean:
      return "bool";
    case Json::value_t::array:
      return "array";
    case Json::value_t::object:
      return "object";
    case Json::value_t::number_float:
      return fmt::format("number {}", v.dump());
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return fmt::format("number {}", v.dump());
    default:
      return "value";
  }
}

// For example, 5 under "c" of DltQuery gives "json: cannot unmarshal number 5 into field
// DltQuery.c of type string".
[[noreturn]] void Mismatch(const Json& v, std::string_view key, std::string_view record,
                           std::string_view type) {
  throw Error(fmt::format("json: cannot unmarshal {} into field {}.{} of type {}", KindOf(v),
                          record, key, type));
}

}  // namespace

Json ParseBody(std::string_view body, std::string_view record, JsonLists& lists,
               std::initializer_list<std::string_view> lists_at) {
  // The empty path stands for the body itself.
  std::vector<std::string_view> paths{""};
  paths.insert(paths.end(), lists_at.begin(), lists_at.end());
  Json v;
  try {
    v = ParseJsonLists(body, paths, lists, kMaxJsonDepth, BodyBudget(body.size()));
  } catch (const Json::exception& e) {
    throw Error(JsonErrorText(e));
  }
  if (!v.is_object() && !v.is_null()) {
    // A body taken into `lists` may no longer look like an array in v, so `lists` is asked before
    // KindOf.
    const std::string kind = lists.Of(&v) != nullptr ? "array" : KindOf(v);
    throw Error(fmt::format("json: cannot unmarshal {} into value of type {}", kind, record));
  }
  return v;
}

Json ParseBody(std::string_view body, std::string_view record) {
  // Dropping these lists loses nothing: only the body itself could land there, and such a body is
  // refused.
  JsonLists lists;
  return ParseBody(body, record, lists);
}

const Json& Member(const Json& object, std::string_view key) {
  // Static, because callers get a reference; any other result points into `object`, which must
  // outlive it.
  static const Json kNull;
  if (!object.is_object()) return kNull;
  auto it = object.find(key);
  return it == object.end() ? kNull : *it;
}

const Json& ObjectMember(const Json& object, std::string_view key, std::string_view record,
                         std::string_view type) {
  const Json& v = Member(object, key);
  if (!v.is_null() && !v.is_object()) Mismatch(v, key, record, type);
  return v;
}

std::string TextMember(const Json& object, std::string_view key, std::string_view record) {
  const Json& v = Member(object, key);
  if (v.is_null()) return {};
  if (!v.is_string()) Mismatch(v, key, record, "string");
  return v.get<std::string>();
}

int64_t IntMember(const Json& object, std::string_view key, std::string_view record) {
  const Json& v = Member(object, key);
  if (v.is_null()) return 0;
  // Checked first because is_number_integer also accepts unsigned values, and 9223372036854775808
  // would turn negative in get<int64_t>.
  if (v.is_number_unsigned() &&
      v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
    Mismatch(v, key, record, "int");
  }
  // Floats fail even when whole, such as 1.0.
  if (!v.is_number_integer()) Mismatch(v, key, record, "int");
  return v.get<int64_t>();
}

bool BoolMember(const Json& object, std::string_view key, std::string_view record) {
  const Json& v = Member(object, key);
  if (v.is_null()) return false;
  if (!v.is_boolean()) Mismatch(v, key, record, "bool");
  return v.get<bool>();
}

std::vector<uint8_t> BytesMember(const Json& object, std::string_view key,
                                 std::string_view record) {
  const Json& v = Member(object, key);
  std::vector<uint8_t> out;
  if (v.is_null()) return out;
  if (!v.is_array()) Mismatch(v, key, record, "[]uint8");
  out.reserve(v.size());
  for (const Json& e : v) {
    if (!e.is_number_integer() || e.get<int64_t>() < 0 || e.get<int64_t>() > 255 ||
        (e.is_number_unsigned() && e.get<uint64_t>() > 255)) {
      // Reports the element, not the array: 256 gives "number 256" and type uint8.
      Mismatch(e, key, record, "uint8");
    }
    out.push_back(static_cast<uint8_t>(e.get<int64_t>()));
  }
  return out;
}

TextList TextListMember(const Json& object, std::string_view key, std::string_view record,
                        JsonLists& lists) {
  // Moves the list out, so read each member once; a member not held in `lists` takes the ordinary
  // path with its null and kind checks.
  if (TextList* taken = lists.Of(&Member(object, key))) return std::move(*taken);
  return TextList(TextsMember(object, key, record));
}

std::vector<std::string> TextsMember(const Json& object, std::string_view key,
                                     std::string_view record) {
  const Json& v = Member(object, key);
  std::vector<std::string> out;
  if (v.is_null()) return out;
  if (!v.is_array()) Mismatch(v, key, record, "[]string");
  out.reserve(v.size());
  for (const Json& e : v) {
    // A null element is refused, unlike a null member.
    if (!e.is_string()) Mismatch(e, key, record, "string");
    out.push_back(e.get<std::string>());
  }
  return out;
}

}  // namespace kelto::tools
