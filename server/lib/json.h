#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lib/text_list.h"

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
// Appends the JSON text of a text, the bytes DumpJson writes for it as a Json string: long
// lists of code texts are written this way.
void AppendJsonText(std::string_view text, std::string& out);

// Deepest nesting of arrays and objects that a request body or a stored document may have.
// Every walk over a parsed value (writing, copying, comparing) recurses once per level, so a
// bound here is what keeps such walks within the stack.
inline constexpr int kMaxJsonDepth = 256;

// The memory a parsed value may take, in bytes of the allocator's blocks, counted while it is
// built: its arrays' and objects' storage (at the capacity they hold), their members' keys, the
// block of each array and object and what each text takes beyond an allowance of 4 × (n + 1)
// bytes for a text of n characters. A list of codes (双色球's take 80 of their 84), the
// largest body the desktop program sends, costs little more than its slots however long it is;
// a flood of small values (numbers, empty texts, empty arrays) costs 16 bytes and more for each
// one or two bytes of text.
struct JsonBudget {
  size_t bytes = SIZE_MAX;
};

// The budget of a request body of `size` bytes: one and a half times its size and 32 MiB, so
// that the body and its value together stay under 3 × its size + 64 MB, the texts' allowance
// aside (the rest is what the server holds besides while it reads: about half the body again).
JsonBudget BodyBudget(size_t size);

// Reads one whole JSON text, counting the nesting while it reads: an array or object deeper
// than `max_depth` stops the read at once with kelto::Error "JSON嵌套超过<max_depth>层", and a
// value that would pass `budget` stops it with kelto::Error "JSON内容过多，超出内存上限". Text
// that is not JSON throws what Json::parse throws: Json::parse_error, or Json::out_of_range for
// a number past the range of a double (both derive from Json::exception).
Json ParseJson(std::string_view text, int max_depth = kMaxJsonDepth, JsonBudget budget = {});
// The arrays of texts that ParseJsonLists read into lists of their own. The value holds a mark
// (a binary value) where each such array stood.
class JsonLists {
 public:
  // The list whose mark is `v`; null for any other value.
  TextList* Of(const Json* v);
  // Adds a list and gives its mark.
  Json Mark(TextList list);

  // The lists of the body that this thread is handling, while a Scope holds them; null
  // outside any. For handlers whose readers take the body alone.
  static JsonLists* Current();
  class Scope {
   public:
    explicit Scope(JsonLists& lists);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    JsonLists* outer_;
  };

 private:
  std::vector<TextList> lists_;
};

// ParseJson that reads each array of texts found at one of `paths` into a TextList of `lists`,
// never building its texts as values: a list of millions of codes takes its characters and
// four bytes each instead of about a hundred bytes each. A path is the keys from the root
// joined by "/", "*" standing for any element of an array: "a/*/c" is the member "c" of each
// element of the array "a"; "" is the root itself. An array there that holds anything but
// texts is read as ParseJson reads it. Nesting, budget and faults are as ParseJson's, the
// lists counted at their own size.
Json ParseJsonLists(std::string_view text, std::span<const std::string_view> paths,
                    JsonLists& lists, int max_depth = kMaxJsonDepth, JsonBudget budget = {});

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
