#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lib/json.h"
#include "wire/chart_records.h"

// The filter records that the shared client reads and sends: ranges, the code source of a
// request, the reply of a run or a page, and the module catalogue. Written maps keep the key
// order given with each record. Readers throw kelto::Error (a required key missing, a value of
// another kind, 1.5 where an integer belongs) and yield no record.
namespace kelto::app {

// An integer range, on the wire {"n": min, "x": max}. No order is enforced.
struct RangeInt {
  qint64 n = 0;
  qint64 x = 0;

  // A missing member counts as 0.
  static RangeInt fromMap(const Json& map);
  // "3~7" or "3-7"; a part that is not an integer counts as 0; anything else is 0~0.
  static RangeInt fromText(const QString& text);
  Json toMap() const;
  // "3~7", "-2~5".
  QString text() const;

  bool operator==(const RangeInt&) const = default;
};

// /v1/cfg/shrink: key -> ranges, in the server's order.
using ShrinkList = std::vector<std::pair<QString, std::vector<RangeInt>>>;
ShrinkList ShrinkListFromMap(const Json& map);
// The list's key of `count` chosen numbers for tickets of `size`: "6~8" for the two-zone games
// (双色球 6, 大乐透 5), "x6~8" for 快乐8 选6, whose guarantees differ on the same sizes. A list
// without "x" keys (a data server's may share them) gives keno the plain key too.
QString ShrinkListKey(const ShrinkList& list, bool keno, int size, int count);

// One catalogue entry: module id "k", help "h" {"n", "m", "t"}, editor kind "w" (all three
// required) and the editor's configuration "c" (null when missing).
struct ModuleInfo {
  QString k;
  FuncHelp h;
  qint64 w = 0;
  Json c;

  static ModuleInfo fromMap(const Json& map);
  Json toMap() const;
};

// The module catalogue of a game: the group list "g" and the condition list "i", both
// required.
struct ModuleInfoList {
  std::vector<ModuleInfo> g;
  std::vector<ModuleInfo> i;

  static ModuleInfoList fromMap(const Json& map);
  static ModuleInfoList fromJson(std::string_view text);
  Json toMap() const;
};

// The code source of a run and the body of an open: basket "b", stored set "f", code lines
// "c", code text "v". Written as "c" (always), then "f", "b", "v" when not empty.
struct FileCode {
  QStringList c;
  QString f;
  QString b;
  QString v;

  static FileCode fromMap(const Json& map);
  Json toMap() const;
  std::string toJson() const;
};

// The reply of a run, a page or an open: "ono" (0 when missing), "key" (empty when missing),
// "no" and "co" (required).
struct FilterResult {
  qint64 ono = 0;
  QString key;
  qint64 no = 0;
  QStringList co;

  static FilterResult fromMap(const Json& map);
  Json toMap() const;
};

}  // namespace kelto::app
