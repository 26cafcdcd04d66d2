#pragma once

#include <QString>
#include <QStringList>
#include <QUuid>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lib/json.h"
#include "models/filter/editor_records.h"
#include "wire/filter_records.h"

// The records of the file-hit conditions: the shared hit rows and tolerances, and the
// parameter records of the vertical conditions ("zxlx", "zxzs", "zxzsdb", "zxzsdb.v2") and of
// the hit distribution ("mzfb"). Readers throw kelto::Error for a required key that is
// missing or a value of another kind; only the bounds inside a range may be missing (read as
// 0). Plain values.
namespace kelto::app::filter {

// A match range "e" and a fault range "s", both required. Text "0~0,0~0".
struct ZxError {
  RangeInt e;
  RangeInt s;

  static ZxError zero() { return {}; }
  static ZxError fromMap(const Json& map);
  static ZxError fromJson(std::string_view text);
  Json toMap() const;
  std::string toJson() const;
  QString toString() const;
};

// One hit row: ranges "hit", hit count "id", active flag "c" (all required). Text "3[0~0,0~0]".
struct ZxHitItem {
  ZxError hit;
  qint64 id = 0;
  bool c = false;

  static ZxHitItem zero(qint64 k) { return {ZxError{}, k, false}; }
  static ZxHitItem fromMap(const Json& map);
  Json toMap() const;
  std::string toJson() const { return DumpJson(toMap()); }
  QString toString() const;
};

// One hit row keyed by the hit counts "ha" (file A) and "hb" (file B). Text "5 - 4[0~2,0~0]".
struct MzDiffHitItem {
  ZxError hit;
  qint64 ha = 0;
  qint64 hb = 0;
  bool c = false;

  static MzDiffHitItem zero(qint64 k) { return {ZxError{}, k, k, false}; }
  static MzDiffHitItem fromMap(const Json& map);
  Json toMap() const;
  std::string toJson() const { return DumpJson(toMap()); }
  QString toString() const;
};

// One side of a comparison row: hit count "h", range "r". Text "3:0~2".
struct ZxValue {
  qint64 h = 0;
  RangeInt r;

  static ZxValue zero(qint64 k) { return {k, RangeInt{}}; }
  static ZxValue fromMap(const Json& map);
  Json toMap() const;
  std::string toJson() const { return DumpJson(toMap()); }
  QString toString() const;
};

// One A/B comparison row: sides "a" and "b", difference range "r". `id` is the row's identity
// on screen: made afresh by zero and fromMap, never written. Text "(3:0~1)-(3:0~0)=0~2".
struct ZxHitDiffItem {
  ZxValue a;
  ZxValue b;
  RangeInt r;
  QUuid id = QUuid::createUuid();

  // Both hit counts n, the highest possible.
  static ZxHitDiffItem zero(qint64 n);
  static ZxHitDiffItem fromMap(const Json& map);
  Json toMap() const;
  std::string toJson() const { return DumpJson(toMap()); }
  QString toString() const;
  // The identity's 36-character text.
  QString key() const { return id.toString(QUuid::WithoutBraces); }
};

// The editor configuration of the file-hit editors: one position title per comparable
// position, "t" (empty when missing).
struct ZxDiffConfig {
  QStringList t;

  static ZxDiffConfig fromMap(const Json& map);
  Json toMap() const;
  std::string toJson() const { return DumpJson(toMap()); }
};

// "zxlx" and "mzfb": position flags "c", hit rows "h", files "f", tolerance "e" (each empty
// or zero when missing).
struct ZxLxParams {
  std::vector<bool> c;
  std::vector<ZxHitItem> h;
  std::vector<FileCode> f;
  ZxError e;

  // n flags set; rows for n down to 0, inactive; no files; zero tolerance.
  static ZxLxParams zero(int n);
  static ZxLxParams fromMap(const Json& map);
  Json toMap() const;
  std::string toJson() const { return DumpJson(toMap()); }
  // "文件=1|命中=2[1~3,0~0]|容错=0~0,0~0"; no active row: "未设置".
  QString text() const;
};

// "zxzsdb": flags "c", rows "h", files "fa" and "fb", tolerance "e" (a range).
struct ZxDiffParams {
  std::vector<bool> c;
  std::vector<ZxHitItem> h;
  std::vector<FileCode> fa;
  std::vector<FileCode> fb;
  RangeInt e;

  static ZxDiffParams zero(int n);
  static ZxDiffParams fromMap(const Json& map);
  Json toMap() const;
  std::string toJson() const { return DumpJson(toMap()); }
  // "A(2) - B(0)".
  QString text() const;
};

// "zxzs": flags, rows, files "f" and one tolerance range. Read from "c" (else "ck"), "h" (else
// "hit") and "e" (else "err"). Written as the server reads it: "ck", "hit", "f", the range
// under "err", and "err1" 1~1 when that range is not 0~0 (tolerance on), else 0~0.
struct ZxZsParams {
  std::vector<bool> c;
  std::vector<ZxHitItem> h;
  std::vector<FileCode> f;
  RangeInt e;

  static ZxZsParams zero(int n);
  static ZxZsParams fromMap(const Json& map);
  Json toMap() const;
  std::string toJson() const { return DumpJson(toMap()); }
  // "文件=0|未设置|容错=0~0".
  QString text() const;
};

// "zxzsdb.v2": flags "c", comparison rows "h", files "fa" and "fb", tolerance "e".
struct ZxZsDiffParams {
  std::vector<bool> c;
  std::vector<ZxHitDiffItem> h;
  std::vector<FileCode> fa;
  std::vector<FileCode> fb;
  RangeInt e;

  // Always three positions and one row ZxHitDiffItem::zero(3).
  static ZxZsDiffParams zero();
  static ZxZsDiffParams fromMap(const Json& map);
  Json toMap() const;
  std::string toJson() const { return DumpJson(toMap()); }
  // "A(0) - B(0)|命中=(3:0~0)-(3:0~0)=0~0|容错=0~0"; no rows: "未设置".
  QString text() const;
};

// A record's map with the code lines of its files left out (the files' "c" emptied), for the
// log: a record whose files keep their content can hold megabytes.
Json WithoutFileLines(Json map);

// The text of a comparison's two file sets by their sizes: "A(2) - B(1)".
QString Sides(size_t a, size_t b);

// The registry's factories.
std::unique_ptr<ModParams> newZxLxParams(const Json* p, const Json& config);
std::unique_ptr<ModParams> newZxZsParams(const Json* p, const Json& config);
std::unique_ptr<ModParams> newZxDiffParams(const Json* p, const Json& config);
std::unique_ptr<ModParams> newZxDiffV2Params(const Json* p, const Json& config);
std::unique_ptr<ModParams> newMzFbParams(const Json* p, const Json& config);

}  // namespace kelto::app::filter
