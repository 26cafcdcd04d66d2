#pragma once

#include <QString>
#include <string>
#include <vector>

#include "lib/json.h"

// The reply of POST /v1/omit/table/<game> and the rows built from it. Plain values.
namespace kelto::app::omit {

// The column header of one omission category: its title, one label per item in item order,
// the header width and the line flag.
struct T {
  QString t;
  std::vector<QString> s;
  double w = 0;
  bool l = false;

  // Throws kelto::Error naming the member when one has the wrong kind; absent members keep
  // their defaults.
  static T fromMap(const Json& map);
  Json toMap() const;
  std::string toJson() const;
};

struct V2;

// Every statistic of one category, one list per key with entry i belonging to item i.
struct V {
  std::vector<qint64> c1, x, p, v, n, lcx, lc, lcn, hcm, hci, hci2;
  std::vector<double> c2, r, m, pr, c, cy;
  std::vector<QString> is;
  qint64 s = 0;

  // Integers are accepted in the real lists; a list entry of another kind throws.
  static V fromMap(const Json& map);
  Json toMap() const;  // all 19 keys
  std::string toJson() const;
  // One row per label, in label order; a list shorter than the labels gives 0 there.
  std::vector<V2> toV2(const std::vector<QString>& labels) const;
};

// One category of the reply: header "t" and statistics "v".
struct Omit {
  T t;
  V v;

  static Omit fromMap(const Json& map);
  Json toMap() const;
  std::string toJson() const;
};

// One item's row on the omission pages.
struct V2 {
  QString label;
  qint64 c1 = 0;  // 出现次数
  double c2 = 0;  // 理论次数
  double r = 0;   // 出现频率
  double m = 0;   // 平均遗漏
  qint64 x = 0;   // 最大遗漏
  qint64 p = 0;   // 上次遗漏
  qint64 v = 0;   // 本次遗漏
  double pr = 0;  // 欲出几率
  double c = 0;   // 回补几率
  qint64 n = 0;   // 号码注数
  double cy = 0;  // 循环周期
  qint64 lcx = 0; // 最大连出
  qint64 lc = 0;  // 连出次数
};

// The category keys of a reply in reply order and the categories under them.
struct OmitMap {
  std::vector<std::pair<QString, Omit>> entries;

  // The "result" object of the envelope; throws kelto::Error on a member of the wrong kind.
  static OmitMap fromMap(const Json& result);
};

}  // namespace kelto::app::omit
