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
  static_cast<RpcResult&>(out) = RpcResult::fromMap(wire::ParseObject(text));
  return out;
}

std::string kl8::Query::toJson() const {
  return DumpJson(Json::object({{"v", v}, {"i", i}, {"d", d}}));
}

}  // namespace kelto::app
