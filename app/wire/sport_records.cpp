#include "wire/sport_records.h"

#include <algorithm>

#include "lib/error.h"
#include "wire/wire.h"

namespace kelto::app {

std::string QueryCount::toJson() const {
  return DumpJson(Json::object({{"v", v}, {"i", i}, {"o", o}}));
}

CountResult CountResult::fromMap(const Json& map) {
  wire::RequireObject(map, "the count result");
  CountResult out;
  out.c = wire::RequireText(map, "c");
  out.n = wire::RequireInt(map, "n");
  out.m = wire::RequireInt(map, "m");
  const Json* b = wire::Member(map, "b");
  if (!b || !b->is_number()) throw Error("invalid reply: member \"b\" must be a number");
  out.b = b->get<double>();
  return out;
}

Json CountResult::toMap() const {
  return Json::object({{"c", wire::ToStd(c)}, {"n", n}, {"m", m}, {"b", b}});
}

DcCodeCount DcCodeCount::fromJson(std::string_view text) {
  const Json map = wire::ParseObject(text);
  if (const Json* e = wire::Member(map, "error")) RpcError::fromMap(*e);
  DcCodeCount out;
  if (wire::Member(map, "result")) {
    out.result =
        wire::List<CountResult>(wire::RequireArrayMember(map, "result"), CountResult::fromMap);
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
  auto opt = [&](const char* key) -> List {
    const Json* v = wire::Member(map, key);
    if (!v) return std::nullopt;
    std::vector<double> out;
    for (const Json& e : wire::RequireArray(*v, key)) {
      if (!e.is_number())
        throw Error(std::string("invalid reply: odds \"") + key + "\" must be numbers");
      out.push_back(e.get<double>());
    }
    return out;
  };
  DcOdds out;
  out.spf = opt("spf");
  out.rsp = opt("rsp");
  out.cbf = opt("cbf");
  out.jqs = opt("jqs");
  out.bqc = opt("bqc");
  out.sxp = opt("sxp");
  out.sf = opt("sf");
  return out;
}

std::pair<std::vector<int>, std::vector<int>> OddsRanks(const std::vector<double>& odds) {
  std::vector<int> index(odds.size());
  for (size_t i = 0; i < odds.size(); ++i) index[i] = int(i);
  std::stable_sort(index.begin(), index.end(), [&](int a, int b) { return odds[a] < odds[b]; });
  std::vector<int> color(odds.size());
  for (size_t k = 0; k < index.size(); ++k) color[size_t(index[k])] = int(k);
  return {std::move(index), std::move(color)};
}

bool DcOdds::ok() const {
  auto fill = [](const List& odds, Ranks& index, Ranks& color) {
    if (!odds) return false;
    auto [i, c] = OddsRanks(*odds);
    index = std::move(i);
    color = std::move(c);
    return true;
  };
  bool any = fill(spf, spfOddsIndex, spfColorId);
  any = fill(cbf, cbfOddsIndex, cbfColorId) || any;
  any = fill(jqs, jqsOddsIndex, jqsColorId) || any;
  any = fill(bqc, bqcOddsIndex, bqcColorId) || any;
  any = fill(sxp, sxpOddsIndex, sxpColorId) || any;
  any = fill(sf, sfOddsIndex, sfColorId) || any;
  any = fill(rsp, rsfOddsIndex, rsfColorId) || any;
  return any;
}

const std::vector<double>* DcOdds::list(const QString& play) const {
  const List* l = play == u"SPF"   ? &spf
                  : play == u"RSP" ? &rsp
                  : play == u"CBF" ? &cbf
                  : play == u"JQS" ? &jqs
                  : play == u"BQC" ? &bqc
                  : play == u"SXP" ? &sxp
                  : play == u"SF"  ? &sf
                                   : nullptr;
  return l && *l ? &**l : nullptr;
}

QDateTime ChinaTime(const QDateTime& time) { return time.toOffsetFromUtc(8 * 3600); }

QString getDcDayIssue(const QDateTime& time) {
  QDateTime t = ChinaTime(time);
  const QTime clock = t.time();
  if (clock.hour() < 10 || (clock.hour() == 10 && clock.minute() == 0)) t = t.addSecs(-86400);
  static const char16_t* const kDays[] = {u"周一", u"周二", u"周三", u"周四",
                                          u"周五", u"周六", u"周日"};
  const QDate d = t.date();
  return QString::fromUtf16(kDays[d.dayOfWeek() - 1]) + u' ' + d.toString(u"yyyy-MM-dd");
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
  out.color = color.isEmpty() ? QColor(Qt::transparent) : QColor::fromString(color);
  if (!out.color.isValid()) throw Error("invalid reply: member \"color\" must be a colour");
  out.lose = wire::OptInt(map, "lose");
  out.time = ChinaTime(wire::RequireDateTime(map, "time"));
  return out;
}

Json DcMatchInfo::toMap() const {
  auto text = [](const std::optional<QString>& t) { return t ? Json(wire::ToStd(*t)) : Json(); };
  return Json::object({{"id", id},
                       {"home", text(home)},
                       {"away", text(away)},
                       {"league", wire::ToStd(league)},
                       {"color", wire::ToStd(color.name(QColor::HexArgb))},
                       {"lose", lose ? Json(*lose) : Json()},
                       {"time", wire::ToStd(time.toString(Qt::ISODate))}});
}

std::string DcMatchInfo::toJson() const { return DumpJson(toMap()); }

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
  if (const Json* e = wire::Member(map, "error"); e && !e->is_null()) {
    out.error = RpcError::fromMap(*e);
    // An error reply carries no result.
    out.result = wire::TextOr(map, "result");
    return out;
  }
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
