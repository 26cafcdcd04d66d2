#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "lib/json.h"
#include "wire/game_id.h"

// Chart records of the chart routes. Readers are strict: the first member of the wrong kind
// throws kelto::Error and nothing of the reply is used. Plain values, safe to build on any
// thread.
namespace kelto::app {

// Help of a chart function: name "n", memo "m", tag "t".
struct FuncHelp {
  QString n;
  QString t;
  QString m;

  static FuncHelp fromMap(const Json& map);
  // {"n", "m", "t"} in this order.
  Json toMap() const;
  std::string toJson() const;
};

// One chart function: key "k", help "h" (empty when absent), kind "w" (required integer).
struct FuncItem {
  QString k;
  FuncHelp h;
  qint64 w = 0;

  static FuncItem fromMap(const Json& map);
  Json toMap() const;
};

// One group of the chart menu: name "n", functions "l", group type "t".
struct FtSet {
  QString n;
  std::vector<FuncItem> l;
  qint64 t = 0;

  static FtSet fromMap(const Json& map);
  // A trend-table set (type 3) of one item per comma-separated key, in the order written.
  static FtSet fromText(const QString& name, const QString& text);
  Json toMap() const;
};

// What every chart screen is opened with: the set to show and its game. Travels through the
// router as the map {"set": FtSet map, "id": game index}.
struct ChartArguments {
  FtSet set;
  ID id = ID::IdEmpty;

  // Throws kelto::Error when the map does not hold a readable set or a known game.
  static ChartArguments fromVariant(const QVariant& value);
  QVariantMap toVariant() const;
};

// The kind of a chart model; its number is the "ft" of the function list.
enum class FtType : int { ftLine = 0, ftBar = 1, ftTable = 3, ftOmit = 4, ftOmitTable = 6 };

constexpr int Number(FtType type) { return static_cast<int>(type); }
// The values in number order.
const std::vector<FtType>& FtTypeValues();
// "FtType.ftLine".
QString Text(FtType type);

// The marks of a trend-table cell, numbered as the server writes them.
enum class FtCellStat : int {
  tsNo,
  tsTxt,
  tsStats,
  tsYl,
  tsLh,
  tsZl,
  tsXL,
  tsCh,
  tsBh,
  tsTh,
  TsZlXl,
  tsZx,
  tsYlFc,
  tsOmit,
  tsLgc,
  TsBlue,
  TsPre,
};
inline constexpr int kFtCellStatCount = 17;

// "FtCellStat.tsYl".
QString Text(FtCellStat mark);

// A set of cell marks, one bit per mark number.
class FtMarks {
 public:
  bool has(FtCellStat mark) const { return (bits_ >> static_cast<int>(mark)) & 1u; }
  void add(FtCellStat mark) { bits_ |= 1u << static_cast<int>(mark); }
  bool empty() const { return bits_ == 0; }
  quint32 bits() const { return bits_; }
  bool operator==(const FtMarks&) const = default;

 private:
  quint32 bits_ = 0;
};

// The range of issues of a statistics block, {"n": first, "x": last}; a missing end is 0.
struct IssueRange {
  qint64 n = 0;
  qint64 x = 0;
};

// Statistics of a bar reply: draw count "c" and issue range "r".
struct BarStats {
  qint64 count = 0;
  IssueRange issue;

  static BarStats zero() { return {}; }
  static BarStats fromMap(const Json& map);
};

// One bar: the counted value "l" as text and how often it occurred "v".
struct BarSales {
  QString label;
  qint64 value = 0;

  static BarSales fromMap(const Json& map);
};

// Bar statistics: the result of the bar route and the "s"/"v" part of a trend table. `values`
// keeps the reply's key order.
struct StatsBar {
  BarStats stats;
  std::vector<std::pair<QString, std::vector<BarSales>>> values;

  // Empty values and zero stats when "v" is absent or null ("s" is then not read).
  static StatsBar fromMap(const Json& map);
  // The bars of a key, or nullptr.
  const std::vector<BarSales>* find(const QString& key) const;
};

// The colours of trend-table columns by position (column i takes entry i modulo the size);
// the client passes the program's random-colour list.
using ColumnPalette = std::vector<QRgb>;

// One column header of a trend table.
struct FtHeader {
  QString title;
  std::vector<QString> subTitles;
  bool line = false;
  double width = 1;
  // Set from the first row decoded for the column; none for a header without a column.
  std::optional<qint64> cellCount;
  QRgb textColor = 0;
  QRgb shapeColor = 0;  // 0 (transparent) when "cs" is -1
  qint64 shape = 0;
  double fontSize = 1;
  bool bold = false;

  static constexpr QRgb kWhite = 0xFFFFFFFF;
  static constexpr QRgb kGrey = 0xFF9E9E9E;

  // The column index picks the shape colour from `palette`, whatever "cs" says but -1.
  static FtHeader fromMap(qint64 column, const Json& map, const ColumnPalette& palette);
};

// The link members of a cell: its own id and the ids of the cells its connector lines reach.
struct FtCellLinks {
  std::optional<QString> id;
  std::optional<std::vector<QString>> targetIds;
};

// One cell; the six style fields are the header's, so a cell draws without it. A table holds
// millions of cells, so the fields are as narrow as their values and the links, which few
// cells have, live apart.
struct FtCell {
  qint32 row = 0;
  qint32 position = 0;
  qint32 count = 0;
  qint32 miss = 0;
  FtMarks marks;
  QRgb shapeColor = 0;
  QRgb textColor = 0;
  qint32 shape = 0;
  bool bold = false;
  double width = 1;
  double fontSize = 1;
  QString text;
  std::shared_ptr<FtCellLinks> links;  // null when the cell has neither link member

  const std::optional<QString>& id() const;
  const std::optional<std::vector<QString>>& targetIds() const;
  // The links, made on first use.
  FtCellLinks& editLinks();
};

// One row of one column: a draw or a footer row.
struct FtRow {
  qint64 column = 0;
  QRgb shapeColor = 0;
  qint64 cellCount = 0;
  std::vector<FtCell> cells;

  // The sum of the cells' widths.
  double width() const;
};

// One column: the draws oldest first, then the footer rows.
struct FtColumn {
  bool line = false;
  qint64 rowCount = 0;
  std::vector<FtRow> rows;

  // The width of the first row; 0 without rows.
  double width() const;
};

// A trend table: columns "c" with their headers "h" (header i belongs to column i; extra
// headers are kept without a column) and the bar statistics of the same object.
struct FtTable {
  std::vector<FtColumn> columns;
  std::vector<FtHeader> headers;
  StatsBar bars;

  // Reads the reply text in one pass without a JSON tree of the cells; a row's first count
  // fixes its header's cellCount when the header has none.
  static FtTable fromText(std::string_view text, const ColumnPalette& palette);
  static FtTable fromMap(const Json& map, const ColumnPalette& palette);
};

// Statistics of one function over a line reply: kept are the mean, the deviation and the
// eleven quantiles (0, 0.1 ... 1).
struct Statistics {
  double m = 0;
  double sd = 0;
  std::vector<double> q;

  static Statistics fromMap(const Json& map);
};

// One point of a line reply. `v` holds the requested functions the draw could be computed
// for, and "m.3" and "m.3.v".
struct LinearSales {
  qint64 i = 0;
  std::vector<std::pair<QString, double>> v;
  QDateTime t;
  qint64 p = 0;
  QString c;

  static LinearSales fromMap(const Json& map);
  // The value under `key`, or none.
  std::optional<double> value(const QString& key) const;
};

// A line reply: statistics by key and the points oldest first (a last next-issue point with
// an empty code when the server added one).
struct LinearData {
  std::vector<std::pair<QString, Statistics>> s;
  std::vector<LinearSales> v;

  static LinearData fromMap(const Json& map);
  const Statistics* stats(const QString& key) const;
};

}  // namespace kelto::app
