#pragma once

#include <QString>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lib/json.h"
#include "models/filter/editor_records.h"
#include "models/filter/params.h"
#include "models/filter/zx_records.h"
#include "wire/filter_records.h"

// The records of the football pools' hit-count conditions ("mzfb.max", "mzfb.max.diff",
// "mzdb", "mtfb", "mzfb.pl"), of the average hits ("pjmz", "pjmz.diff") and the media line of
// "mtfb". Each reads a stored "p" with a default per missing key (fromMap), writes its keys in
// a fixed order (toMap) and summarises itself (text). A required key that is missing, or a
// value of another kind, throws kelto::Error. Plain values.
namespace kelto::app::filter {

// "mzfb.max": positions "c", range "h", files "f", statistic "t" (false: the highest hit,
// true: the number of references with it).
struct MzMaxParams {
  std::vector<bool> c;
  RangeInt h;
  std::vector<FileCode> f;
  bool t = false;

  // n flags set, 1~3, no files, the highest hit.
  static MzMaxParams zero(int n);
  static MzMaxParams fromMap(const Json& map);
  Json toMap() const;
  std::string toJson() const { return DumpJson(toMap()); }
  // "文件=2 | 命中范围=1~3", "… | 命中个数范围=…" with "t".
  QString text() const;
};

// "mzfb.max.diff": the same statistic over files A and B, as A minus B.
struct MzMaxDiffParams {
  std::vector<bool> c;
  RangeInt h;
  std::vector<FileCode> fa;
  std::vector<FileCode> fb;
  bool t = false;

  static MzMaxDiffParams zero(int n);
  static MzMaxDiffParams fromMap(const Json& map);
  Json toMap() const;
  std::string toJson() const { return DumpJson(toMap()); }
  // "A(1) - B(2) | 命中范围=0~0".
  QString text() const;
};

// "mzdb": positions, A/B hit rows "h", files "fa" and "fb", tolerance "e".
struct MzDiffParams {
  std::vector<bool> c;
  std::vector<MzDiffHitItem> h;
  std::vector<FileCode> fa;
  std::vector<FileCode> fb;
  ZxError e;

  // n flags set; rows (n, n) down to (0, 0), inactive.
  static MzDiffParams zero(int n);
  static MzDiffParams fromMap(const Json& map);
  Json toMap() const;
  std::string toJson() const { return DumpJson(toMap()); }
  // "A(0) - B(0)".
  QString text() const;
};

// "mtfb": positions, media files "f" (entries whose lines are media lines), tolerance "e".
struct MtFbParams {
  std::vector<bool> c;
  std::vector<FileCode> f;
  ZxError e;

  static MtFbParams zero(int n);
  static MtFbParams fromMap(const Json& map);
  Json toMap() const;
  std::string toJson() const { return DumpJson(toMap()); }
  // "文件=1|容错=0~0,0~0".
  QString text() const;
};

// "mzfb.pl": one hit distribution per entry "h", the number of entries that may fail "e"
// (required).
struct MzFbPlParams {
  std::vector<ZxLxParams> h;
  RangeInt e;

  static MzFbPlParams zero() { return {}; }
  static MzFbPlParams fromMap(const Json& map);
  Json toMap() const;
  std::string toJson() const { return DumpJson(toMap()); }
  // "共有 3 个条件".
  QString text() const;
};

// One media line or template: name "t", taking part "c", removing "d", tickets "v", match
// and fault range "e". Its text is six fields joined by "|":
// "Y|报A|1,3,0|1~3|0~1|保留"; a removing line ends in "删除".
struct MtParams {
  QString t;
  bool c = true;
  bool d = false;
  QString v;
  ZxError e;

  static MtParams zero() { return {}; }
  static MtParams fromMap(const Json& map);
  Json toMap() const;
  std::string toJson() const { return DumpJson(toMap()); }
  QString text() const;
  // Six fields split at "|", or at tabs when there is no "|"; both "删除" and "滤除" read as
  // removing. Any other number of fields gives a zero line whose tickets are the whole text.
  static MtParams fromText(const QString& text);
  // "1~3,0~1|保留": the template list's subtitle ("滤除" for a removing template).
  QString subtitle() const;
};

// The characters a media name or ticket text cannot hold: the field separators.
bool IsMtFieldChar(QChar c);

// One row of "pjmz": ranges "r" (required), files "f", active "e" (required).
struct PjMzHitItem {
  RangeDoubleTwo r;
  std::vector<FileCode> f;
  bool e = true;

  static PjMzHitItem fromMap(const Json& map);
  Json toMap() const;
};

// One row of "pjmz.diff": ranges "r", groups "fa" and "fb", active "e".
struct PjMzDiffHitItem {
  RangeDoubleTwo r;
  std::vector<FileCode> fa;
  std::vector<FileCode> fb;
  bool e = true;

  static PjMzDiffHitItem fromMap(const Json& map);
  Json toMap() const;
};

// "pjmz": rows "h", the number of rows that may fail "e" (required).
struct PjMzParams {
  std::vector<PjMzHitItem> h;
  RangeInt e;

  static PjMzParams zero() { return {}; }
  static PjMzParams fromMap(const Json& map);
  Json toMap() const;
  std::string toJson() const { return DumpJson(toMap()); }
  // "共有 2 个条件".
  QString text() const;
};

// "pjmz.diff": rows of A and B groups, "e" required.
struct PjMzDiffParams {
  std::vector<PjMzDiffHitItem> h;
  RangeInt e;

  static PjMzDiffParams zero() { return {}; }
  static PjMzDiffParams fromMap(const Json& map);
  Json toMap() const;
  std::string toJson() const { return DumpJson(toMap()); }
  QString text() const;
};

// The registry's factories; the position records take 14 positions.
std::unique_ptr<ModParams> newMzMaxParams(const Json* p, const Json& config);
std::unique_ptr<ModParams> newMzMaxDiffParams(const Json* p, const Json& config);
std::unique_ptr<ModParams> newMzDiffParams(const Json* p, const Json& config);
std::unique_ptr<ModParams> newMtFbParams(const Json* p, const Json& config);
std::unique_ptr<ModParams> newMzFbPlParams(const Json* p, const Json& config);
std::unique_ptr<ModParams> newPjMzParams(const Json* p, const Json& config);
std::unique_ptr<ModParams> newPjMzDiffParams(const Json* p, const Json& config);

class ModuleTable;
// The registry rows of these editors and of the football hit distribution "mzfb".
void AddFootballHitEditors(ModuleTable& table);

}  // namespace kelto::app::filter
