#pragma once

#include <nlohmann/json.hpp>
#include <string>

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

// DumpJson for writers that must not lose a value: a real number that is not finite (which
// DumpJson would write as null) throws kelto::Error ("json: unsupported value: NaN").
std::string EncodeJson(const Json& value);

}  // namespace kelto
