#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

#include "lib/json.h"
#include "wire/filter_records.h"

// The field readers of the range editors, the editor configurations and the parameter
// records of the whole-list steps, with their QML face `FilterFields`. Plain values.
namespace kelto::app::filter {

// An optionally signed decimal integer, blanks around it ignored; anything else (empty too)
// is 0.
qint64 ReadIntField(const QString& text);
// A real in decimal or exponent form, blanks around it ignored; anything else is 0.
double ReadRealField(const QString& text);

// Decoded JSON and the QML values: objects are maps (their keys in alphabetical order),
// whole numbers from QML become integers.
QVariant ToVariant(const Json& value);
Json FromVariant(const QVariant& value);
// Integer lists between the records and QML.
QVariantList IntList(const std::vector<qint64>& values);
std::vector<qint64> FromList(const QVariantList& list);

// A list of choosable integers with texts: "t" texts, "r" the integers n..x, "h" a hint.
// Read leniently from a catalogue configuration (anything that is not an object reads as
// empty); an empty "t" is filled with n..x in decimal. Written as "r" then "t".
struct TwoIntConfig {
  QStringList t;
  RangeInt r;
  QString h;

  static TwoIntConfig fromMap(const Json& map);
  Json toMap() const;
};

// The seed of a sort step: "rs", the clock's milliseconds when missing.
struct ModRandom {
  qint64 rs = 0;

  static ModRandom make();
  static ModRandom fromMap(const Json& map);
  Json toMap() const;
};

// A count with a seed: "n" (a number, or a decimal text; 0 when missing), "rs" (the clock's
// milliseconds when missing).
struct ModSjZs {
  qint64 n = 0;
  qint64 rs = 0;

  // The random pick's new record: 9 tickets.
  static ModSjZs make();
  static ModSjZs fromMap(const Json& map);
  Json toMap() const;
};

// The extension step's count "n" (a number or a decimal text; 1 when missing).
struct ModHmKz {
  qint64 n = 1;

  static ModHmKz fromMap(const Json& map);
  Json toMap() const;
};

// The drop-down steps' configuration: values "v" and their labels "t", in the same order.
struct VtConfig {
  std::vector<qint64> v;
  QStringList t;

  static VtConfig fromMap(const Json& map);
  Json toMap() const;
};

// The clock of the seeds (AppClock): milliseconds and microseconds since 1970 UTC.
qint64 SeedMs();
qint64 SeedUs();

// The readers and records above for the QML controls. Maps in, maps out; a value that does
// not read gives the record's default. GUI thread only.
class FilterFields : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  explicit FilterFields(QObject* parent = nullptr) : QObject(parent) {}

  Q_INVOKABLE double readInt(const QString& text) const { return double(ReadIntField(text)); }
  Q_INVOKABLE double readReal(const QString& text) const { return ReadRealField(text); }
  // "0.0", "1.5".
  Q_INVOKABLE QString realText(double value) const;
  // {t: [texts], r: {n, x}}.
  Q_INVOKABLE QVariantMap twoIntConfig(const QVariant& config) const;
  // {rs}: the node's seed, or a new one when `p` is not a map.
  Q_INVOKABLE QVariantMap modRandom(const QVariant& p) const;
  // {n, rs}; without parameters the random pick's new record (9) or, with `wheel`, n 1 and a
  // seed in microseconds.
  Q_INVOKABLE QVariantMap modSjZs(const QVariant& p, bool wheel = false) const;
  // {n}.
  Q_INVOKABLE QVariantMap modHmKz(const QVariant& p) const;
  // {v: [values], t: [labels]}.
  Q_INVOKABLE QVariantMap vtConfig(const QVariant& config) const;
};

}  // namespace kelto::app::filter
