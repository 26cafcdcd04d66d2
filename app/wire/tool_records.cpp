/*
 * Turns the replies of the tool routes from JSON into plain records, and the tool queries into
 * JSON text. The map readers check that they were given an object and then pull the members
 * through the wire helpers, so a malformed reply ends in an exception and no half-filled record
 * gets out. The keno rows nest: a row reads its list, whose elements read their own draws, and
 * toMap walks the same nesting back.
 */
#include "wire/tool_records.h"

#include "wire/wire.h"

namespace kelto::app {

OperationResult OperationResult::fromMap(const Json& map) {
  wire::RequireObject(map, "the operation result");
  return OperationResult{wire::RequireText(map, "f"), wire::RequireText(map, "e")};
}

CodeSplitSetResult CodeSplitSetResult::fromJson(const Json& map) {
  wire::RequireObject(map, "the split result");
  CodeSplitSetResult out;
  // An absent or null "f" skips the loop and leaves the list empty; a present one of another kind
  // throws.
  if (wire::Member(map, "f")) {
    for (const Json& f : wire::RequireArrayMember(map, "f")) {
      out.f.push_back(wire::RequireTextValue(f, "an output file"));
    }
  }
  out.e = wire::RequireText(map, "e");
  return out;
}

CodeOmitResult CodeOmitResult::fromMap(const std::optional<Json>& result, const QString& message) {
  CodeOmitResult out{{}, message};
  // Without a result the message still goes out, with no values. A result that is present but
  // holds JSON null is a different case: it fails the object check below.
  if (!result) return out;
  for (const auto& [key, list] : wire::RequireObject(*result, "the omission values").items()) {
    std::vector<qint64> values;
    for (const Json& v : wire::RequireArray(list, "an omission list")) {
      values.push_back(wire::RequireIntValue(v, "an omission value"));
    }
    out.values.emplace_back(wire::ToQ(key), std::move(values));
  }
  return out;
}

std::string ShrinkQuery::toJson() const {
  return DumpJson(Json::object({{"v", v}, {"h", h}, {"i", i}, {"b", b}, {"c", c}}));
}

std::string HitQuery::toJson() const {
  return DumpJson(Json::object({{"f", f}, {"v", v}, {"i", i}}));
}

std::string VerticalQuery::toJson() const {
  return DumpJson(Json::object({{"f", f}, {"v", v}, {"i", i}, {"c", c}}));
}

VerticalResultRpc VerticalResultRpc::fromJson(std::string_view text) {
  VerticalResultRpc out;
  // RpcResult::fromMap yields the base type, so its value is assigned into the base part of the
  // derived record.
  static_cast<RpcResult&>(out) = RpcResult::fromMap(wire::ParseObject(text));
  return out;
}

std::string kl8::Query::toJson() const {
  return DumpJson(Json::object({{"v", v}, {"i", i}, {"d", d}}));
}

namespace kl8 {
namespace {

// The list "v" of a reply row read by `read`; null or absent is an empty list.
template <typename T, typename Read>
std::vector<T> RowList(const Json& map, Read&& read) {
  const Json* v = wire::Member(map, "v");
  if (!v || v->is_null()) return {};
  return wire::List<T>(wire::RequireArray(*v, "the draws of a row"), read);
}

template <typename T>
Json ListMap(const std::vector<T>& list) {
  // Starting from an array rather than a default Json makes an empty list come out as [] instead
  // of null.
  Json out = Json::array();
  for (const T& e : list) out.push_back(e.toMap());
  return out;
}

}  // namespace

follow::A follow::A::fromMap(const Json& map) {
  wire::RequireObject(map, "a draw");
  return A{wire::RequireInt(map, "i"), wire::RequireText(map, "c")};
}

Json follow::A::toMap() const { return Json::object({{"i", i}, {"c", wire::ToStd(c)}}); }

follow::V follow::V::fromMap(const Json& map) {
  wire::RequireObject(map, "a pair of draws");
  // Both draws are required; braces evaluate left to right, so a fault in "a" is reported before
  // one in "b".
  return V{A::fromMap(wire::RequireObjectMember(map, "a")),
           A::fromMap(wire::RequireObjectMember(map, "b"))};
}

Json follow::V::toMap() const { return Json::object({{"a", a.toMap()}, {"b", b.toMap()}}); }

follow::Follow follow::Follow::fromMap(const Json& map) {
  wire::RequireObject(map, "a follow-up row");
  return Follow{wire::RequireText(map, "c"), RowList<V>(map, V::fromMap)};
}

Json follow::Follow::toMap() const {
  return Json::object({{"c", wire::ToStd(c)}, {"v", ListMap(v)}});
}

std::string follow::Follow::toJson() const { return DumpJson(toMap()); }

hmsk::HmSk hmsk::HmSk::fromMap(const Json& map) {
  wire::RequireObject(map, "a pair-count row");
  return HmSk{wire::RequireText(map, "c"), RowList<A>(map, A::fromMap)};
}

Json hmsk::HmSk::toMap() const { return Json::object({{"c", wire::ToStd(c)}, {"v", ListMap(v)}}); }

std::string hmsk::HmSk::toJson() const { return DumpJson(toMap()); }

}  // namespace kl8

}  // namespace kelto::app
