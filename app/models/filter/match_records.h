#pragma once

#include <QString>
#include <vector>

#include "lib/json.h"
#include "models/query_item.h"
#include "wire/filter_records.h"

// The records of the number-matching conditions ("hmpp", "lhjj") and of the past-draw filter
// ("kjgl"). Each reads a stored "p" (fromMap), writes every key in its fixed order (toMap) and
// summarises itself for the group card (text). A member of another kind, or a required one that
// is missing, throws kelto::Error. Plain values.
namespace kelto::app::filter {

// One integer list per zone: front "r", back "b". A missing list reads as empty; both are
// always written.
struct HmPpV {
  std::vector<qint64> r;
  std::vector<qint64> b;

  static HmPpV fromMap(const Json& map);
  Json toMap() const;
};

// Two-zone number matching: accepted counts "v", delete flag "d", chosen numbers "c".
struct HmPpDltParams {
  HmPpV v;
  bool d = false;
  HmPpV c;

  static HmPpDltParams zero() { return {}; }
  static HmPpDltParams fromMap(const Json& map);
  Json toMap() const;
  // "删除|1,2,3+5|0,1+1".
  QString text() const;
};

// One-zone number matching and keno gaps: accepted counts "v", "d", chosen values "c".
struct HmPpParams {
  std::vector<qint64> v;
  bool d = false;
  std::vector<qint64> c;

  static HmPpParams zero() { return {}; }
  static HmPpParams fromMap(const Json& map);
  Json toMap() const;
  // "保留|1,2,3[2,3]".
  QString text() const;
};

// The past draws of a stored record: its "q", or without one the latest "t" draws (3 when
// "t" is missing too).
QueryItem StoredQuery(const Json& map);
// The latest `n` draws, counting back from the run's issue.
QueryItem LatestQuery(int n);

// Two-zone past-draw filter: accepted counts "vr", "vb", "d", the draws "q", and how many of
// them must count "c" (required).
struct DltLsGlParams {
  std::vector<qint64> vr;
  std::vector<qint64> vb;
  bool d = false;
  QueryItem q = LatestQuery(3);
  RangeInt c;

  static DltLsGlParams zero() { return {}; }
  static DltLsGlParams fromMap(const Json& map);
  Json toMap() const;
  // "保留|最近 3 期、命中() + ()、出现 0~0 期".
  QString text() const;
};

// One-zone past-draw filter: counts "v", "d", "q", "c" (required).
struct LsGlParams {
  std::vector<qint64> v;
  bool d = false;
  QueryItem q = LatestQuery(3);
  RangeInt c;

  static LsGlParams zero() { return {}; }
  static LsGlParams fromMap(const Json& map);
  Json toMap() const;
  // "保留|最近 3 期、命中、出现 0~0 期".
  QString text() const;
};

}  // namespace kelto::app::filter
