#include "wire/chart_records.h"

#include "wire/wire.h"

namespace kelto::app {

FuncHelp FuncHelp::fromMap(const Json& map) {
  return FuncHelp{wire::TextOr(map, "n"), wire::TextOr(map, "t"), wire::TextOr(map, "m")};
}

FuncItem FuncItem::fromMap(const Json& map) {
  FuncItem out;
  out.k = wire::RequireText(map, "k");
  if (wire::Member(map, "h")) {
    out.h = FuncHelp::fromMap(wire::RequireObjectMember(map, "h"));
  }
  out.w = wire::RequireInt(map, "w");
  return out;
}

FtSet FtSet::fromMap(const Json& map) {
  FtSet out;
  out.n = wire::RequireText(map, "n");
  out.l = wire::List<FuncItem>(wire::RequireArrayMember(map, "l"), FuncItem::fromMap);
  out.t = wire::RequireInt(map, "t");
  return out;
}

FtSet FtSet::fromText(const QString& name, const QString& text) {
  FtSet out{name, {}, 3};
  for (const QString& key : text.split(u',')) out.l.push_back(FuncItem{key, {}, 0});
  return out;
}

FtTable FtTable::fromMap(const Json& map) {
  wire::RequireObject(map, "a chart table");
  FtTable out;
  out.h = wire::RequireArrayMember(map, "h");
  out.c = wire::RequireArrayMember(map, "c");
  if (const Json* v = wire::Member(map, "v")) out.v = *v;
  if (const Json* s = wire::Member(map, "s")) out.s = *s;
  return out;
}

}  // namespace kelto::app
