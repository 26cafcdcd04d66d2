#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "lib/json.h"

// Chart records of the chart routes as the shared client reads them. The chart screens own
// their full reading; readers throw kelto::Error.
namespace kelto::app {

// Help of a chart function: name "n", tag "t", memo "m".
struct FuncHelp {
  QString n;
  QString t;
  QString m;

  static FuncHelp fromMap(const Json& map);
};

// One chart function: key "k", help "h" (empty when absent), kind "w" (required integer).
struct FuncItem {
  QString k;
  FuncHelp h;
  qint64 w = 0;

  static FuncItem fromMap(const Json& map);
};

// One group of the chart menu: name "n", functions "l", group type "t".
struct FtSet {
  QString n;
  std::vector<FuncItem> l;
  qint64 t = 0;

  static FtSet fromMap(const Json& map);
  // A trend-table set (type 3) of one item per comma-separated key, in the order written.
  static FtSet fromText(const QString& name, const QString& text);
};

// A trend table: headers "h" and columns "c" (both required, matched by position) and the
// bar statistics "v" and "s" when present.
struct FtTable {
  Json h = Json::array();
  Json c = Json::array();
  std::optional<Json> v;
  std::optional<Json> s;

  static FtTable fromMap(const Json& map);
};

}  // namespace kelto::app
