#include "wire/filter_records.h"

#include "wire/wire.h"

namespace kelto::app {

RangeInt RangeInt::fromMap(const Json& map) {
  wire::RequireObject(map, "a range");
  return RangeInt{wire::IntOr(map, "n", 0), wire::IntOr(map, "x", 0)};
}

RangeInt RangeInt::fromText(const QString& text) {
  QStringList parts = text.split(u'~');
  if (parts.size() != 2) parts = text.split(u'-');
  if (parts.size() != 2) return {};
  return RangeInt{parts[0].trimmed().toLongLong(), parts[1].trimmed().toLongLong()};
}

Json RangeInt::toMap() const { return Json::object({{"n", n}, {"x", x}}); }

ShrinkList ShrinkListFromMap(const Json& map) {
  wire::RequireObject(map, "the shrink list");
  ShrinkList out;
  for (const auto& [key, texts] : map.items()) {
    std::vector<RangeInt> ranges;
    for (const Json& text : wire::RequireArray(texts, "a shrink entry")) {
      ranges.push_back(RangeInt::fromText(wire::RequireTextValue(text, "a range text")));
    }
    out.emplace_back(wire::ToQ(key), std::move(ranges));
  }
  return out;
}

ModuleInfoList ModuleInfoList::fromJson(std::string_view text) {
  const Json map = wire::ParseObject(text);
  ModuleInfoList out;
  if (wire::Member(map, "g")) out.g = wire::RequireArrayMember(map, "g");
  if (wire::Member(map, "i")) out.i = wire::RequireArrayMember(map, "i");
  return out;
}

std::string FileCode::toJson() const {
  return DumpJson(Json::object({{"c", c}, {"f", f}, {"b", b}, {"v", v}}));
}

}  // namespace kelto::app
