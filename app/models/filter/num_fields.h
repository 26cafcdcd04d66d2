#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "lib/json.h"
#include "wire/filter_records.h"

// The member readers and writers of the number-game condition records. A reader throws
// kelto::Error naming the member when the value is of another kind. Pure functions.
namespace kelto::app::filter::fields {

[[noreturn]] void Fail(const char* key, const char* kind);
const Json& Required(const Json& map, const char* key);
bool ReadBool(const Json& value, const char* key);
std::vector<qint64> ReadInts(const Json& value, const char* key);
std::vector<bool> ReadBools(const Json& value, const char* key);
QStringList ReadTexts(const Json& value, const char* key);
QString ReadText(const Json& value, const char* key);
// An object of integer bounds "n" and "x".
RangeInt ReadRange(const Json& value, const char* key);

// The member when present, else `fallback`.
bool BoolOr(const Json& map, const char* key, bool fallback);
std::vector<qint64> IntsOr(const Json& map, const char* key);
QStringList TextsOr(const Json& map, const char* key);
// The range when present, else the empty range.
RangeInt RangeOr(const Json& map, const char* key);
// The list when present, else null.
const Json* Array(const Json& map, const char* key);

Json Ints(const std::vector<qint64>& values);
Json Bools(const std::vector<bool>& values);
Json Texts(const QStringList& texts);
QString Join(const std::vector<qint64>& values, QChar sep = u',');

}  // namespace kelto::app::filter::fields
