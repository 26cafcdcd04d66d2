/*
 * Checks and converts JSON values for the record readers, throwing errors of one form that name
 * the value at fault. Member folds a null member into an absent one, and the member readers are
 * built on it, so both cases act alike. The Opt and Or readers hand a present member on to the
 * matching Require reader: only absence gives the empty value or the fallback, while a wrong kind
 * still throws. Date-times pass a pattern first and range checks after it.
 */
#include "wire/wire.h"

#include <QRegularExpression>

#include "lib/error.h"

namespace kelto::app::wire {

namespace {

// Being noreturn lets callers use the value right after the check, such as dereferencing a Member
// pointer, with no further branch.
[[noreturn]] void Fail(std::string_view what, const char* kind) {
  throw Error("invalid reply: " + std::string(what) + " must be " + kind);
}

std::string MemberName(const char* key) { return std::string("member \"") + key + "\""; }

}  // namespace

Json ParseAny(std::string_view text) {
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& e) {
    throw Error(std::string("invalid reply: not JSON (") + e.what() + ")");
  }
}

Json ParseObject(std::string_view text) {
  Json value = ParseAny(text);
  RequireObject(value, "the reply");
  return value;
}

Json ParseArray(std::string_view text) {
  Json value = ParseAny(text);
  RequireArray(value, "the reply");
  return value;
}

const Json& RequireObject(const Json& value, std::string_view what) {
  if (!value.is_object()) Fail(what, "an object");
  return value;
}

const Json& RequireArray(const Json& value, std::string_view what) {
  if (!value.is_array()) Fail(what, "an array");
  return value;
}

// The pointer, like the references returned by the readers built on it, points into `object`,
// which must outlive it.
const Json* Member(const Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

const Json& RequireArrayMember(const Json& object, const char* key) {
  const Json* v = Member(object, key);
  if (!v || !v->is_array()) Fail(MemberName(key), "an array");
  return *v;
}

const Json& RequireObjectMember(const Json& object, const char* key) {
  const Json* v = Member(object, key);
  if (!v || !v->is_object()) Fail(MemberName(key), "an object");
  return *v;
}

QString RequireTextValue(const Json& value, std::string_view what) {
  if (!value.is_string()) Fail(what, "a text");
  return ToQ(value.get_ref<const std::string&>());
}

qint64 RequireIntValue(const Json& value, std::string_view what) {
  // A number written with a fraction, even 3.0, is parsed as floating point and refused here.
  if (!value.is_number_integer()) Fail(what, "an integer");
  return value.get<qint64>();
}

qint64 RequireInt(const Json& object, const char* key) {
  const Json* v = Member(object, key);
  // A missing member is passed on as a null Json, so it fails with the same message as one of
  // another kind.
  return RequireIntValue(v ? *v : Json(), MemberName(key));
}

std::optional<qint64> OptInt(const Json& object, const char* key) {
  if (!Member(object, key)) return std::nullopt;
  return RequireInt(object, key);
}

qint64 IntOr(const Json& object, const char* key, qint64 fallback) {
  return OptInt(object, key).value_or(fallback);
}

QString RequireText(const Json& object, const char* key) {
  const Json* v = Member(object, key);
  if (!v || !v->is_string()) Fail(MemberName(key), "a text");
  return ToQ(v->get_ref<const std::string&>());
}

std::optional<QString> OptText(const Json& object, const char* key) {
  if (!Member(object, key)) return std::nullopt;
  return RequireText(object, key);
}

QString TextOr(const Json& object, const char* key, const QString& fallback) {
  return OptText(object, key).value_or(fallback);
}

bool RequireBool(const Json& object, const char* key) {
  const Json* v = Member(object, key);
  if (!v || !v->is_boolean()) Fail(MemberName(key), "a truth value");
  return v->get<bool>();
}

QString ToQ(const std::string& utf8) {
  return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

std::string ToStd(const QString& text) { return text.toStdString(); }

std::optional<QDateTime> ParseDateTime(const QString& text) {
  static const QRegularExpression kIso(QStringLiteral(
      R"(^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d{1,9}))?)?)?)"
      R"(\s*(Z|[+-]\d{2}(?::?\d{2})?)?$)"));
  const QRegularExpressionMatch m = kIso.match(text.trimmed());
  if (!m.hasMatch()) return std::nullopt;
  const QDate date(m.capturedView(1).toInt(), m.capturedView(2).toInt(), m.capturedView(3).toInt());
  int ms = 0;
  // The fraction is padded or cut to three digits, not rounded: "5" becomes 500 ms and "1239"
  // becomes 123 ms.
  if (m.hasCaptured(7)) ms = m.captured(7).leftJustified(3, u'0').left(3).toInt();
  // Groups that took no part in the match are empty and convert to 0, so a bare date means
  // midnight.
  const QTime time(m.capturedView(4).toInt(), m.capturedView(5).toInt(), m.capturedView(6).toInt(),
                   ms);
  if (!date.isValid() || !time.isValid()) return std::nullopt;
  const QString zone = m.captured(8);
  if (zone.isEmpty()) return QDateTime(date, time);
  if (zone == u"Z") return QDateTime(date, time, Qt::UTC);
  const int sign = zone.startsWith(u'-') ? -1 : 1;
  // With sign and colon gone, "+05:30" and "+0530" both leave "0530": 5 hours and 30 minutes,
  // 19800 seconds. "+08" leaves two digits, so the minutes are 0. The sign covers both parts,
  // which makes "-05:30" -19800.
  const QString digits = zone.mid(1).remove(u':');
  const int hours = digits.left(2).toInt();
  const int minutes = digits.size() > 2 ? digits.mid(2).toInt() : 0;
  if (hours > 23 || minutes > 59) return std::nullopt;
  return QDateTime(date, time, Qt::OffsetFromUTC, sign * (hours * 3600 + minutes * 60));
}

QDateTime RequireDateTime(const Json& object, const char* key) {
  const Json* v = Member(object, key);
  return RequireDateTimeValue(v ? *v : Json(), MemberName(key));
}

QDateTime RequireDateTimeValue(const Json& value, std::string_view what) {
  std::optional<QDateTime> t;
  // A value that is not a string leaves `t` empty, so a wrong kind and an unreadable text end in
  // the same error.
  if (value.is_string()) t = ParseDateTime(ToQ(value.get_ref<const std::string&>()));
  if (!t) Fail(what, "an ISO-8601 date-time");
  return *t;
}

QString DateTimeText(const QDateTime& time) { return time.toString(Qt::ISODateWithMs); }

}  // namespace kelto::app::wire
