/*
 * Turns JSON members into typed values and back for the condition records. A strict reader checks
 * the kind of a value and calls Fail, which throws, before converting it. The readers ending in
 * "Or" look the member up first: a missing one gives a default, while a present one goes through
 * the matching strict reader and can still throw. In the strict readers the key serves the error
 * message alone. The writers build JSON lists from the same kinds of values.
 */
#include "models/filter/num_fields.h"

#include "lib/error.h"
#include "wire/wire.h"

namespace kelto::app::filter::fields {

void Fail(const char* key, const char* kind) {
  throw kelto::Error(std::string("invalid record: member \"") + key + "\" must be " + kind);
}

// The reference points into `map` and must not outlive it. Fail does not return, so `v` is not
// null at the dereference.
const Json& Required(const Json& map, const char* key) {
  const Json* v = wire::Member(map, key);
  if (!v) Fail(key, "present");
  return *v;
}

bool ReadBool(const Json& value, const char* key) {
  if (!value.is_boolean()) Fail(key, "a truth value");
  return value.get<bool>();
}

std::vector<qint64> ReadInts(const Json& value, const char* key) {
  if (!value.is_array()) Fail(key, "a list of integers");
  std::vector<qint64> out;
  out.reserve(value.size());
  // One element of another kind rejects the whole list: [1, 2.5] throws and the 1 already read is
  // dropped.
  for (const Json& e : value) {
    if (!e.is_number_integer()) Fail(key, "a list of integers");
    out.push_back(e.get<qint64>());
  }
  return out;
}

std::vector<bool> ReadBools(const Json& value, const char* key) {
  if (!value.is_array()) Fail(key, "a list of truth values");
  std::vector<bool> out;
  out.reserve(value.size());
  // A bad element is reported under the key of the list, without its index.
  for (const Json& e : value) out.push_back(ReadBool(e, key));
  return out;
}

QStringList ReadTexts(const Json& value, const char* key) {
  if (!value.is_array()) Fail(key, "a list of texts");
  QStringList out;
  out.reserve(qsizetype(value.size()));
  for (const Json& e : value) out.append(ReadText(e, key));
  return out;
}

QString ReadText(const Json& value, const char* key) {
  if (!value.is_string()) Fail(key, "a text");
  return wire::ToQ(value.get<std::string>());
}

RangeInt ReadRange(const Json& value, const char* key) {
  if (!value.is_object()) Fail(key, "a range");
  // Bounds are checked before RangeInt reads them so that the error names the outer member: {"n":
  // 1.5} under "v" reports "v", not "n". An absent bound passes this check.
  for (const char* bound : {"n", "x"}) {
    const Json* b = wire::Member(value, bound);
    if (b && !b->is_number_integer()) Fail(key, "a range of integers");
  }
  return RangeInt::fromMap(value);
}

bool BoolOr(const Json& map, const char* key, bool fallback) {
  const Json* v = wire::Member(map, key);
  return v ? ReadBool(*v, key) : fallback;
}

std::vector<qint64> IntsOr(const Json& map, const char* key) {
  const Json* v = wire::Member(map, key);
  return v ? ReadInts(*v, key) : std::vector<qint64>{};
}

QStringList TextsOr(const Json& map, const char* key) {
  const Json* v = wire::Member(map, key);
  return v ? ReadTexts(*v, key) : QStringList{};
}

RangeInt RangeOr(const Json& map, const char* key) {
  const Json* v = wire::Member(map, key);
  return v ? ReadRange(*v, key) : RangeInt{};
}

// Checks the outer kind alone; the elements are left to the caller, and the pointer is good only
// while `map` lives.
const Json* Array(const Json& map, const char* key) {
  const Json* v = wire::Member(map, key);
  if (v && !v->is_array()) Fail(key, "a list");
  return v;
}

Json Ints(const std::vector<qint64>& values) {
  Json out = ArrayOf(values.size());
  for (qint64 v : values) out.push_back(v);
  return out;
}

Json Bools(const std::vector<bool>& values) {
  Json out = ArrayOf(values.size());
  for (bool v : values) out.push_back(v);
  return out;
}

Json Texts(const QStringList& texts) {
  Json out = ArrayOf(size_t(texts.size()));
  for (const QString& t : texts) out.push_back(wire::ToStd(t));
  return out;
}

QString Join(const std::vector<qint64>& values, QChar sep) {
  QString out;
  // The separator goes before each item but the first: {3, 7, 12} with a comma gives "3,7,12", and
  // an empty list gives an empty text.
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) out += sep;
    out += QString::number(values[i]);
  }
  return out;
}

}  // namespace kelto::app::filter::fields
