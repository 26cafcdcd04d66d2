#pragma once

#include <QString>
#include <QUuid>
#include <string>
#include <string_view>

#include "lib/json.h"
#include "wire/game_id.h"
#include "wire/filter_records.h"

// The condition tree and the request envelope of the filter workbench, with the ranges that
// nearly every condition carries. Each record reads from a decoded JSON object (fromMap),
// writes an ordered map (toMap) and its JSON text (toJson, no blanks). Missing means absent or
// null; a required key that is missing, or a value of another kind (an integer bound sent as a
// real, a flag sent as text), throws kelto::Error and yields no record. Plain values.
namespace kelto::app::filter {

// A real range {"n", "x"}, 0.0 when missing; written as reals (2.0 keeps its point).
struct RangeDouble {
  double n = 0;
  double x = 0;

  static RangeDouble fromMap(const Json& map);
  Json toMap() const;
  // Each bound in its shortest form that reads back the same, whole values with ".0":
  // "0.0~1.5".
  QString text() const;

  bool operator==(const RangeDouble&) const = default;
};

// The shortest decimal text of a real that reads back as the same value; a whole value keeps
// ".0" (2.0, 1.5, 1e+21).
QString RealText(double value);

// The match range "e" and the fault range "s", both required; written "s" then "e".
struct RangeDoubleTwo {
  RangeDouble e;
  RangeDouble s;

  static RangeDoubleTwo fromMap(const Json& map);
  static RangeDoubleTwo fromJson(std::string_view text);
  Json toMap() const;
};

// The integer-range conditions: range "v" (required), delete flag "d" (false when missing).
struct IntRangeParams {
  RangeInt v;
  bool d = false;

  static IntRangeParams fromMap(const Json& map);
  Json toMap() const;
  std::string toJson() const;
  // "删除|3~7" or "保留|3~7".
  QString text() const;
};

// A node's title {"t"}.
struct Info {
  QString t;

  static Info fromMap(const Json& map);
  Json toMap() const;
};

// A node's fault tolerance: flag "c", range "r" of failing tolerant children. Written {"c"}
// when the range is 0~0, else {"r", "c"}. Empty (false, 0~0) leaves a node's "e" out.
struct Error {
  bool c = false;
  RangeInt r;

  bool empty() const { return !c && r == RangeInt{}; }
  static Error fromMap(const Json& map);
  static Error fromJson(std::string_view text);
  Json toMap() const;
  // Its JSON text.
  QString text() const;
};

// A node of a condition tree and the envelope of every filter, basket and saved-set request:
// module id or operation "m", children or payload "p" (taken unchanged, null when missing),
// title "i", tolerance "e". `uuid` keys the node inside the program: fresh on every creation
// and read, never written.
struct Params {
  QString m;
  Json p;
  Info i;
  Error e;
  QUuid uuid = QUuid::createUuid();

  // The node for `m` with "p" null, an empty title and no tolerance.
  static Params empty(const QString& m = {});
  static Params fromMap(const Json& map);
  // Writes "m", "p" (null too), "i", then "e" unless it is empty.
  Json toMap() const;
  std::string toJson() const;
  QString text() const;
};

// The payload of a run; all six keys are written, in this order.
struct FilterParams {
  QString co;
  Params cn;
  FileCode fi;
  QString sp;
  QString od;
  qint64 ss = 0;

  Json toMap() const;
  std::string toJson() const;
};

// What the filter page opens with: the game (or single-match play), the issue (0 when none)
// and the picked ticket. Its map {"c", "i", "lt"} names the game by its value name ("IdDlt").
struct FilterCode {
  ID lt = ID::IdEmpty;
  qint64 i = 0;
  QString c;

  static FilterCode fromMap(const Json& map);
  Json toMap() const;
};

}  // namespace kelto::app::filter
