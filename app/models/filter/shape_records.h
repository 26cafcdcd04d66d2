#pragma once

#include <QString>
#include <algorithm>
#include <QStringList>
#include <vector>

#include "lib/json.h"
#include "models/filter/params.h"
#include "wire/filter_records.h"

// The records of the position sum ("hz.g"), the ratio and shape conditions and the free
// formula, with the catalogue configurations of the ratio and shape editors. Same rules as the
// other condition records: toMap writes every key, a missing required key or a value of another
// kind throws kelto::Error. Plain values.
namespace kelto::app::filter {

// Chosen positions "v" (1-based; empty when missing), "d" (false), sum range "r" (1~9).
struct HzFzParams {
  std::vector<qint64> v;
  bool d = false;
  RangeInt r{1, 9};

  // Positions 1, 2, 3 and 3~18.
  static HzFzParams zero();
  static HzFzParams fromMap(const Json& map);
  Json toMap() const;
  // "保留|3~18[1,2,3]".
  QString text() const;
};

// The ratio items: labels "v" when given, else the n + 1 ratios 0:n .. n:0 ("n", 7 when
// missing). Read leniently: anything that is no object is the default.
struct BlConfig {
  qint64 n = 7;
  QStringList v;

  static BlConfig fromMap(const Json& map);
  size_t items() const { return v.isEmpty() ? size_t(std::max<qint64>(n, 0) + 1) : size_t(v.size()); }
};

// Allowed items "v" and "d" (both required), the labels "t" copied for the summary.
struct JoBlParams {
  std::vector<bool> v;
  bool d = false;
  QStringList t;

  // `k` items, all allowed; keep; no labels.
  static JoBlParams zero(size_t k);
  static JoBlParams fromMap(const Json& map);
  Json toMap() const;
  // "保留|0:3,1:2" or the labels of the allowed items.
  QString text() const;
};

// The shape classes "v" (index 0 means any) and the position titles "t", both required.
struct XtConfig {
  QStringList v;
  QStringList t;

  static XtConfig fromMap(const Json& map);
};

// The demanded class per position "v" and "d" (both required); `classes` serve the summary
// only and are never written.
struct JoXtParams {
  std::vector<qint64> v;
  bool d = false;
  QStringList classes;

  static JoXtParams zero(size_t n);
  static JoXtParams fromMap(const Json& map);
  Json toMap() const;
  // "保留|奇数,*,偶数": "*" for any, "?" for an index without a class text.
  QString text() const;
};

// The free formula "c" (empty when missing), "d" (required), the result range "r" (0~0).
struct JsParams {
  QString c;
  bool d = false;
  RangeDouble r;

  // "Sum(...C())", keep, 0~0.
  static JsParams zero();
  static JsParams fromMap(const Json& map);
  Json toMap() const;
  // "保留|0.0~0.0|Sum(...C())".
  QString text() const;
};

// A trial run's reply: the draw's numbers "c", the value "v", its issue "i" (all required).
struct JsResult {
  QString c;
  QString v;
  qint64 i = 0;

  static JsResult fromMap(const Json& map);
};

}  // namespace kelto::app::filter
