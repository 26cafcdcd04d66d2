/*
 * Turns loose QML and JSON values into small parameter records and back. A record call on
 * FilterFields sends its argument through FromVariant, a lenient fromMap, toMap and ToVariant, so
 * QML gets a map with the defaults filled in. Missing or ill-typed members do not fail the
 * reading; they are dropped or replaced. A missing seed comes from AppClock, so two readings of
 * the same seedless map can differ.
 */
#include "models/filter/filter_fields.h"

#include <QJSValue>
#include <QVariantList>
#include <cmath>
#include <cstdlib>
#include <string>

#include "models/filter/params.h"
#include "services/app_clock.h"
#include "wire/wire.h"

namespace kelto::app::filter {

namespace {

// A number member taken unchanged, a text member read as a decimal integer; `fallback` when
// missing or of another kind.
qint64 CountOr(const Json& map, const char* key, qint64 fallback) {
  if (!map.is_object()) return fallback;
  const Json* v = wire::Member(map, key);
  if (!v) return fallback;
  // Integers are tested first because is_number() holds for them too, and the way through double
  // would lose digits above 2^53.
  if (v->is_number_integer()) return v->get<qint64>();
  if (v->is_number()) return qint64(v->get<double>());
  // Text that is present but unreadable gives 0, not the fallback: ModHmKz reads {"n":"abc"} as 0
  // but {} as 1.
  if (v->is_string()) return ReadIntField(wire::ToQ(v->get<std::string>()));
  return fallback;
}

// Unlike a count, a seed in text form is not read: {"rs":"5"} gets the clock's milliseconds.
qint64 SeedOr(const Json& map) {
  if (map.is_object()) {
    if (const Json* v = wire::Member(map, "rs"); v && v->is_number()) {
      return v->is_number_integer() ? v->get<qint64>() : qint64(v->get<double>());
    }
  }
  return SeedMs();
}

}  // namespace

qint64 ReadIntField(const QString& text) {
  const QString t = text.trimmed();
  bool ok = false;
  // A number beyond 64 bits clears ok and so reads as 0, just as letters do.
  const qint64 n = t.toLongLong(&ok, 10);
  return ok ? n : 0;
}

double ReadRealField(const QString& text) {
  const std::string t = text.trimmed().toStdString();
  if (t.empty()) return 0;
  // Decimal and exponent forms only: no hexadecimal, infinities or NaN.
  for (const char c : t) {
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == 'e' || c == 'E' ||
          c == '+' || c == '-')) {
      return 0;
    }
  }
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  // strtod stops at the first character it cannot use, so the whole text must be consumed: "1.5e"
  // stops after 1.5 and gives 0. "1e999" overflows to infinity and gives 0 as well.
  if (end != t.c_str() + t.size() || !std::isfinite(v)) return 0;
  return v;
}

QVariantList IntList(const std::vector<qint64>& values) {
  QVariantList out;
  out.reserve(qsizetype(values.size()));
  for (qint64 v : values) out.append(v);
  return out;
}

std::vector<qint64> FromList(const QVariantList& list) {
  std::vector<qint64> out;
  out.reserve(size_t(list.size()));
  // An element that does not convert becomes 0 instead of being dropped, so the others keep their
  // positions.
  for (const QVariant& v : list) out.push_back(v.toLongLong());
  return out;
}

QVariant ToVariant(const Json& value) {
  if (value.is_object()) {
    QVariantMap map;
    for (auto it = value.begin(); it != value.end(); ++it) {
      map.insert(wire::ToQ(it.key()), ToVariant(it.value()));
    }
    return map;
  }
  if (value.is_array()) {
    QVariantList list;
    for (const Json& v : value) list.append(ToVariant(v));
    return list;
  }
  if (value.is_string()) return wire::ToQ(value.get<std::string>());
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number_integer()) return QVariant::fromValue(value.get<qint64>());
  if (value.is_number()) return value.get<double>();
  return {};
}

Json FromVariant(const QVariant& value) {
  // A JavaScript value can arrive wrapped in a QJSValue; it is unwrapped first because the switch
  // below knows only plain Qt types.
  if (value.typeId() == qMetaTypeId<QJSValue>()) return FromVariant(value.value<QJSValue>().toVariant());
  switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
      return nullptr;
    case QMetaType::Bool:
      return value.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
      return value.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float: {
      const double d = value.toDouble();
      // JavaScript numbers are often doubles, so 3.0 is written as 3 while 1.5 stays real. The
      // bound lies just under 2^53 (about 9.007e15), where whole doubles are still exact; larger
      // values, infinities and NaN stay doubles.
      if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15) return qint64(d);
      return d;
    }
    case QMetaType::QString:
      return wire::ToStd(value.toString());
    default:
      break;
  }
  // List types are kept out of the map branch by name, so that they reach the array branch below.
  if (value.canConvert<QVariantMap>() && value.typeId() != QMetaType::QStringList &&
      value.typeId() != QMetaType::QVariantList) {
    const QVariantMap map = value.toMap();
    Json out = Json::object();
    for (auto it = map.begin(); it != map.end(); ++it) out[wire::ToStd(it.key())] = FromVariant(*it);
    return out;
  }
  if (value.canConvert<QVariantList>()) {
    Json out = Json::array();
    for (const QVariant& v : value.toList()) out.push_back(FromVariant(v));
    return out;
  }
  return wire::ToStd(value.toString());
}

TwoIntConfig TwoIntConfig::fromMap(const Json& map) {
  TwoIntConfig c;
  if (map.is_object()) {
    if (const Json* t = wire::Member(map, "t"); t && t->is_array()) {
      for (const Json& v : *t) {
        if (v.is_string()) c.t.append(wire::ToQ(v.get<std::string>()));
      }
    }
    if (const Json* r = wire::Member(map, "r"); r && r->is_object()) {
      c.r = RangeInt{CountOr(*r, "n", 0), CountOr(*r, "x", 0)};
    }
    if (const Json* h = wire::Member(map, "h"); h && h->is_string()) {
      c.h = wire::ToQ(h->get<std::string>());
    }
  }
  if (c.t.isEmpty()) {
    // Both ends are included: r {n:3, x:5} gives "3", "4", "5". With x below n the list stays
    // empty.
    for (qint64 i = c.r.n; i <= c.r.x; ++i) c.t.append(QString::number(i));
  }
  return c;
}

Json TwoIntConfig::toMap() const {
  Json texts = Json::array();
  for (const QString& s : t) texts.push_back(wire::ToStd(s));
  // The hint h is not written, so a pass through fromMap and toMap drops it.
  return Json::object({{"r", r.toMap()}, {"t", std::move(texts)}});
}

ModRandom ModRandom::make() { return ModRandom{SeedMs()}; }

ModRandom ModRandom::fromMap(const Json& map) { return ModRandom{SeedOr(map)}; }

Json ModRandom::toMap() const { return Json::object({{"rs", rs}}); }

ModSjZs ModSjZs::make() { return ModSjZs{9, SeedMs()}; }

ModSjZs ModSjZs::fromMap(const Json& map) { return ModSjZs{CountOr(map, "n", 0), SeedOr(map)}; }

Json ModSjZs::toMap() const { return Json::object({{"n", n}, {"rs", rs}}); }

ModHmKz ModHmKz::fromMap(const Json& map) { return ModHmKz{CountOr(map, "n", 1)}; }

Json ModHmKz::toMap() const { return Json::object({{"n", n}}); }

VtConfig VtConfig::fromMap(const Json& map) {
  VtConfig c;
  if (!map.is_object()) return c;
  if (const Json* v = wire::Member(map, "v"); v && v->is_array()) {
    for (const Json& e : *v) {
      if (e.is_number()) c.v.push_back(e.is_number_integer() ? e.get<qint64>() : qint64(e.get<double>()));
    }
  }
  if (const Json* t = wire::Member(map, "t"); t && t->is_array()) {
    // A label that is not text becomes an empty string, so the labels after it keep their
    // positions.
    for (const Json& e : *t) c.t.append(e.is_string() ? wire::ToQ(e.get<std::string>()) : QString());
  }
  return c;
}

Json VtConfig::toMap() const {
  Json texts = Json::array();
  for (const QString& s : t) texts.push_back(wire::ToStd(s));
  return Json::object({{"v", v}, {"t", std::move(texts)}});
}

qint64 SeedMs() { return AppClock::Now().toMSecsSinceEpoch(); }

qint64 SeedUs() { return AppClock::Now().toMSecsSinceEpoch() * 1000; }

QString FilterFields::realText(double value) const { return RealText(value); }

QVariantMap FilterFields::twoIntConfig(const QVariant& config) const {
  return ToVariant(TwoIntConfig::fromMap(FromVariant(config)).toMap()).toMap();
}

QVariantMap FilterFields::modRandom(const QVariant& p) const {
  const Json map = FromVariant(p);
  return ToVariant((map.is_object() ? ModRandom::fromMap(map) : ModRandom::make()).toMap()).toMap();
}

QVariantMap FilterFields::modSjZs(const QVariant& p, bool wheel) const {
  const Json map = FromVariant(p);
  ModSjZs record = wheel ? ModSjZs{1, SeedUs()} : ModSjZs::make();
  // A map wins over both defaults, even an empty one: {} gives n 0, not 9 or the wheel's 1.
  if (map.is_object()) record = ModSjZs::fromMap(map);
  return ToVariant(record.toMap()).toMap();
}

QVariantMap FilterFields::modHmKz(const QVariant& p) const {
  return ToVariant(ModHmKz::fromMap(FromVariant(p)).toMap()).toMap();
}

QVariantMap FilterFields::vtConfig(const QVariant& config) const {
  return ToVariant(VtConfig::fromMap(FromVariant(config)).toMap()).toMap();
}

}  // namespace kelto::app::filter
