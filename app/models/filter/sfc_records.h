#pragma once

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "lib/json.h"
#include "models/filter/editor_records.h"
#include "models/filter/params.h"
#include "wire/filter_records.h"

// The records of the football-pool conditions over reference files ("fzmz", "fzmz.diff",
// "tdtc") and over chosen matches ("jbpx", "plh.g", "plj.g", "pl.v"). Each reads a stored "p"
// (fromMap; a missing key takes its default), writes every key in its fixed order (toMap) and
// summarises itself for the group card (text). A value of another kind, or a required key that
// is missing, throws kelto::Error. Plain values.
namespace kelto::app::filter {

// The position mode of the match records: 0 match order ("场序"), any other odds order
// ("赔序"); written back as read.
QString PxTypeText(qint64 t);

// "fzmz": position flags "c", peak range "h", reference files "f".
struct FzMzParams {
  std::vector<bool> c;
  RangeInt h;
  std::vector<FileCode> f;

  // n flags set, range 0~n, no files.
  static FzMzParams zero(int n);
  static FzMzParams fromMap(const Json& map);
  Json toMap() const;
  std::string toJson() const { return DumpJson(toMap()); }
  // "文件=1|峰值=0~14".
  QString text() const;
};

// "fzmz.diff": flags "c", range "h" of peak A minus peak B, files "fa" and "fb".
struct FzMzDiffParams {
  std::vector<bool> c;
  RangeInt h;
  std::vector<FileCode> fa;
  std::vector<FileCode> fb;

  // n flags set, range 0~0, no files.
  static FzMzDiffParams zero(int n);
  static FzMzDiffParams fromMap(const Json& map);
  Json toMap() const;
  std::string toJson() const { return DumpJson(toMap()); }
  // "A(1) - B(2) =0~0".
  QString text() const;
};

// "tdtc": mode "t" (0 "同对", 1 "同错", 2 "同对+同错"; required), flags "c", count range "h",
// media "fa" and "fb".
struct TdTcParams {
  qint64 t = 0;
  std::vector<bool> c;
  RangeInt h;
  std::vector<FileCode> fa;
  std::vector<FileCode> fb;

  // Mode 0, n flags set, range 0~n, no media.
  static TdTcParams zero(int n);
  static TdTcParams fromMap(const Json& map);
  Json toMap() const;
  std::string toJson() const { return DumpJson(toMap()); }
  // The A files only: "文件=2|峰值=0~14".
  QString text() const;
};

// "jbpx": matches "v" (1-based), delete flag "d", rank range "r", position mode "t".
struct JbPxParams {
  std::vector<qint64> v;
  bool d = false;
  RangeInt r{1, 1};
  qint64 t = 0;

  // Matches 1, 2, 3, range 1~3, odds order.
  static JbPxParams zero();
  static JbPxParams fromMap(const Json& map);
  Json toMap() const;
  std::string toJson() const { return DumpJson(toMap()); }
  // "保留|1~3|赔序[1,2,3]".
  QString text() const;
};

// "plh.g", "plj.g": matches "v", "d", the real range "r" of the odds sum or product, mode "t".
struct PlFzParams {
  std::vector<qint64> v;
  bool d = false;
  RangeDouble r{1, 1};
  qint64 t = 0;

  // Matches 1, 2, 3, range 1.0~6.0, match order.
  static PlFzParams zero();
  static PlFzParams fromMap(const Json& map);
  Json toMap() const;
  std::string toJson() const { return DumpJson(toMap()); }
  // "保留|1.0~6.0|场序[1,2,3]".
  QString text() const;
};

// "pl.v": matches "c", "d", occurrence range "n", odds range "r", mode "t".
struct PlValueParams {
  std::vector<qint64> c;
  bool d = false;
  RangeInt n{1, 1};
  RangeDouble r{0, 3};
  qint64 t = 0;

  // Matches 1, 2, 3, occurrences 1~3, odds 0.0~3.0, match order.
  static PlValueParams zero();
  static PlValueParams fromMap(const Json& map);
  Json toMap() const;
  std::string toJson() const { return DumpJson(toMap()); }
  // "保留[1,2,3|场序|0.0~3.0|1~3]".
  QString text() const;
};

// The registry's factories: the file-hit records with 14 positions.
std::unique_ptr<ModParams> newFzMzParams(const Json* p, const Json& config);
std::unique_ptr<ModParams> newFzMzDiffParams(const Json* p, const Json& config);
std::unique_ptr<ModParams> newTdTcParams(const Json* p, const Json& config);
std::unique_ptr<ModParams> newJbPxParams(const Json* p, const Json& config);
std::unique_ptr<ModParams> newPlFzParams(const Json* p, const Json& config);
std::unique_ptr<ModParams> newPlzParams(const Json* p, const Json& config);

}  // namespace kelto::app::filter
