#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "lib/json.h"
#include "models/filter/params.h"
#include "wire/filter_records.h"

// The parameter records of the generic condition editors and their catalogue
// configurations. A record reads from a stored "p" map (fromMap), writes its ordered map
// (toMap) and its JSON text (toJson), and summarises itself for the group card (text). A
// required key that is missing, or a value of another kind, throws kelto::Error. Plain values.
namespace kelto::app::filter {

// The base of every condition's parameter record, as the registry's factories hand it out.
class ModParams {
 public:
  virtual ~ModParams() = default;
  virtual Json toMap() const = 0;
  virtual QString text() const = 0;
  std::string toJson() const { return DumpJson(toMap()); }
};

// Any record with toMap() and text() as condition parameters.
template <typename Record>
class HeldParams final : public ModParams {
 public:
  explicit HeldParams(Record record) : record_(std::move(record)) {}
  Json toMap() const override { return record_.toMap(); }
  QString text() const override { return record_.text(); }

 private:
  Record record_;
};

template <typename Record>
std::unique_ptr<ModParams> HoldParams(Record record) {
  return std::make_unique<HeldParams<Record>>(std::move(record));
}

// "删除" when `d`, else "保留".
QString KeepText(bool d);

// A value set: picked values "v" (empty when missing), delete flag "d" (false when missing).
struct HzParams {
  std::vector<qint64> v;
  bool d = false;

  static HzParams zero() { return {}; }
  static HzParams fromMap(const Json& map);
  Json toMap() const;
  // "保留|3,4,5"; no picks give "保留|".
  QString text() const;
};

// Per position the picked values "v" and delete flag "d" (both required), the hit range
// "r" (when missing: c~c for the c positions that have picks).
struct DwParams {
  std::vector<std::vector<qint64>> v;
  bool d = false;
  RangeInt r;

  // n empty positions, keep, n~n.
  static DwParams zero(int n);
  static DwParams fromMap(const Json& map);
  Json toMap() const;
  // "保留|1 2,*,5|1~2": positions joined by ",", "*" for one without picks.
  QString text() const;
};

// The offered values per position: "c" (lists, taken as given) or, when "c" is missing,
// "v" (ranges n..x ascending); "t" the titles. "t" and one of "c", "v" are required.
struct DwConfig {
  std::vector<std::vector<qint64>> values;
  QStringList titles;

  static DwConfig fromMap(const Json& map);
};

// One zone scheme: title "t", number "i" (both required).
struct Zone {
  QString t = QStringLiteral("?");
  qint64 i = 0;

  static Zone fromMap(const Json& map);
  Json toMap() const;
};

// The allowed zones "v" of the scheme "z", whose zone texts are "t"; delete flag "d". All
// four keys are required.
struct ZoneParams {
  std::vector<qint64> v;
  QStringList t;
  bool d = false;
  Zone z;

  static ZoneParams zero() { return {}; }
  static ZoneParams fromMap(const Json& map);
  Json toMap() const;
  // "保留| 3分区 [000 ~ 332,666 ~ 999]"; an index beyond "t" shows nothing.
  QString text() const;
};

// The schemes "z" and, in the same order, the zone texts of each "t" (both required).
struct ZoneConfig {
  std::vector<QStringList> t;
  std::vector<Zone> z;

  static ZoneConfig fromMap(const Json& map);
  Json toMap() const;
};

// A real range "v" (required) with the delete flag "d" (false when missing).
struct SpHzParams {
  RangeDouble v;
  bool d = false;

  static SpHzParams zero() { return {}; }
  static SpHzParams fromMap(const Json& map);
  Json toMap() const;
  // "保留|0.0~0.0".
  QString text() const;
};

// The suggested whole range "r" of a range module (0~0 when missing; other keys ignored).
struct IntRangeConfig {
  RangeInt r;

  static IntRangeConfig fromMap(const Json& map);
  Json toMap() const;
};

// The same for a real range (0.0~0.0 when missing).
struct SpHzConfig {
  RangeDouble r;

  static SpHzConfig fromMap(const Json& map);
  Json toMap() const;
};

}  // namespace kelto::app::filter
