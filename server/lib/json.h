#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kelto {

// Replies keep the member order in which they are written.
using Json = nlohmann::ordered_json;

// An empty object or array with room for n members or elements, so that filling it allocates
// its storage once.
inline Json ObjectOf(size_t n) {
  Json o = Json::object();
  o.get_ref<Json::object_t&>().reserve(n);
  return o;
}
inline Json ArrayOf(size_t n) {
  Json a = Json::array();
  a.get_ref<Json::array_t&>().reserve(n);
  return a;
}

// Compact JSON as the system writes it: no white space, UTF-8 kept, and "<", ">", "&" written
// as \u003c, \u003e, \u0026 so that a reply can never be read as markup. Invalid UTF-8 in texts
// is replaced rather than failing the reply.
std::string DumpJson(const Json& value);
// Appends the JSON text of a list of integers to `out`, the bytes DumpJson writes for the same
// list as a Json array, without building one: long number lists are written this way.
void AppendJsonInts(std::span<const int64_t> values, std::string& out);

// Deepest nesting of arrays and objects that a request body or a stored document may have.
// Every walk over a parsed value (writing, copying, comparing) recurses once per level, so a
// bound here is what keeps such walks within the stack.
inline constexpr int kMaxJsonDepth = 256;

// Reads one whole JSON text, counting the nesting while it reads: an array or object deeper
// than `max_depth` stops the read at once with kelto::Error "JSON嵌套超过<max_depth>层". Text
// that is not JSON throws what Json::parse throws: Json::parse_error, or Json::out_of_range for
// a number past the range of a double (both derive from Json::exception).
Json ParseJson(std::string_view text, int max_depth = kMaxJsonDepth);
// ParseJson that answers empty instead of throwing either error.
std::optional<Json> TryParseJson(std::string_view text, int max_depth = kMaxJsonDepth);

// The user's text of a failure of the JSON reader: "无效JSON: 第<line>行第<column>列: <reason>"
// for text that is not JSON (the reason in Chinese), "数字超出范围: <number>" for a number past
// the range of a double, "无效参数" for a value of the wrong type, "无效JSON" for anything else.
std::string JsonErrorText(const Json::exception& e);

// A stored document read by ParseJson; a failure throws kelto::Error "cannot parse JSON: <why>",
// where an empty text gives "cannot parse empty string; unparsed tail: \"\"" and any other
// failure JsonErrorText (a nesting error keeps its own text).
Json ParseStoredJson(std::string_view text);

// DumpJson for writers that must not lose a value: a real number that is not finite (which
// DumpJson would write as null) throws kelto::Error ("json: unsupported value: NaN").
std::string EncodeJson(const Json& value);

}  // namespace kelto
