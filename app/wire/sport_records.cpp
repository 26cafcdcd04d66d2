#include "wire/sport_records.h"

#include "lib/error.h"
#include "wire/wire.h"

namespace kelto::app {

std::string QueryCount::toJson() const {
  return DumpJson(Json::object({{"v", v}, {"i", i}, {"o", o}}));
}

DcCodeCount DcCodeCount::fromJson(std::string_view text) {
  const Json map = wire::ParseObject(text);
  if (const Json* e = wire::Member(map, "error")) RpcError::fromMap(*e);
  DcCodeCount out;
  if (wire::Member(map, "result")) {
    const Json& list = wire::RequireArrayMember(map, "result");
    out.result.emplace(list.begin(), list.end());
  }
  return out;
}

SplitResult SplitResult::fromJson(std::string_view text) {
  SplitResult out;
  static_cast<RpcResult&>(out) = RpcResult::fromMap(wire::ParseObject(text));
  return out;
}

DcOdds DcOdds::fromMap(const Json& map) {
  wire::RequireObject(map, "the odds");
  auto opt = [&](const char* key) -> std::optional<Json> {
    if (const Json* v = wire::Member(map, key)) return *v;
    return std::nullopt;
  };
  return DcOdds{opt("spf"), opt("rsp"), opt("cbf"), opt("jqs"), opt("bqc"), opt("sxp"), opt("sf")};
}

OddsMap oddsFromMap(std::string_view text) {
  const Json map = wire::ParseObject(text);
  OddsMap out;
  for (const auto& [id, odds] : map.items()) {
    out.emplace_back(wire::ToQ(id), DcOdds::fromMap(odds));
  }
  return out;
}

DcMatchInfo DcMatchInfo::fromMap(const Json& map) {
  DcMatchInfo out;
  out.id = wire::IntOr(map, "id", 0);
  out.home = wire::OptText(map, "home");
  out.away = wire::OptText(map, "away");
  out.let = wire::OptText(map, "let");
  out.type = wire::OptText(map, "type");
  out.league = wire::TextOr(map, "league");
  const QString color = wire::TextOr(map, "color", QStringLiteral("#336699"));
  out.color = QColor::fromString(color);
  if (!out.color.isValid()) throw Error("invalid reply: member \"color\" must be a colour");
  out.lose = wire::OptInt(map, "lose");
  out.time = wire::RequireDateTime(map, "time").toLocalTime();
  return out;
}

MatchInfo MatchInfo::fromMap(const Json& map) {
  MatchInfo out;
  out.a_cn = wire::RequireText(map, "a_cn");
  out.h_cn = wire::RequireText(map, "h_cn");
  out.full = wire::RequireText(map, "full");
  out.a_goals = wire::OptText(map, "a_goals");
  out.result = wire::OptText(map, "result");
  out.date = wire::TextOr(map, "date");
  out.league = wire::TextOr(map, "league");
  out.mid = wire::TextOr(map, "mid");
  out.time = wire::TextOr(map, "time");
  return out;
}

std::vector<JcZqMatchInfo> jcZqMatchInfoFromJson(std::string_view text) {
  return wire::List<JcZqMatchInfo>(wire::ParseArray(text),
                                   [](const Json& m) { return JcZqMatchInfo{m}; });
}

ParseResult ParseResult::fromMap(const Json& map) {
  wire::RequireObject(map, "the parse result");
  ParseResult out;
  if (const Json* e = wire::Member(map, "error")) out.error = RpcError::fromMap(*e);
  out.result = wire::RequireText(map, "result");
  return out;
}

ParseResult ParseResult::fromJson(std::string_view text) { return fromMap(wire::ParseAny(text)); }

std::string UserOddsArgs::toJson() const {
  return DumpJson(Json::object({{"v", v}, {"i", i}, {"k", k}}));
}

Prize Prize::fromRawJson(std::string_view text) {
  Prize out;
  static_cast<RpcResult&>(out) = RpcResult::fromMap(wire::ParseObject(text));
  return out;
}

}  // namespace kelto::app
