#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <string_view>
#include <vector>

#include "lib/json.h"

// Reading helpers for the short-key records of the wire. Every Require* throws kelto::Error
// naming the member when it is missing or of another kind.
namespace kelto::app::wire {

// Decodes a JSON text; throws kelto::Error when it is not JSON or not of the required kind.
Json ParseAny(std::string_view text);
Json ParseObject(std::string_view text);
Json ParseArray(std::string_view text);

// Throws unless the value is an object / an array; `what` names it in the message.
const Json& RequireObject(const Json& value, std::string_view what);
const Json& RequireArray(const Json& value, std::string_view what);

// The member, or nullptr when it is absent or null.
const Json* Member(const Json& object, const char* key);

// The member, which must be present and an array / an object.
const Json& RequireArrayMember(const Json& object, const char* key);
const Json& RequireObjectMember(const Json& object, const char* key);
// A text value (not a member); `what` names it in the message.
QString RequireTextValue(const Json& value, std::string_view what);
qint64 RequireIntValue(const Json& value, std::string_view what);

qint64 RequireInt(const Json& object, const char* key);
std::optional<qint64> OptInt(const Json& object, const char* key);
qint64 IntOr(const Json& object, const char* key, qint64 fallback);
QString RequireText(const Json& object, const char* key);
std::optional<QString> OptText(const Json& object, const char* key);
QString TextOr(const Json& object, const char* key, const QString& fallback = {});
bool RequireBool(const Json& object, const char* key);

QString ToQ(const std::string& utf8);
std::string ToStd(const QString& text);

// Reads a JSON array whose elements are objects through `read`, keeping the order.
template <typename T, typename Read>
std::vector<T> List(const Json& array, Read&& read) {
  RequireArray(array, "the list");
  std::vector<T> out;
  out.reserve(array.size());
  for (const Json& item : array) out.push_back(read(RequireObject(item, "a list item")));
  return out;
}

// ISO-8601 date-time as the server and the stored records write it: "yyyy-MM-dd", optional
// "T" or blank and "hh:mm[:ss[.fff]]", optional "Z" or "+hh:mm". The result keeps the written
// clock time and zone (local time when none is written). Empty when the text does not parse.
std::optional<QDateTime> ParseDateTime(const QString& text);
// As ParseDateTime, but throws naming the member / the value.
QDateTime RequireDateTime(const Json& object, const char* key);
QDateTime RequireDateTimeValue(const Json& value, std::string_view what);
// ISO-8601 text with milliseconds and, when the time has one, its offset.
QString DateTimeText(const QDateTime& time);

}  // namespace kelto::app::wire
