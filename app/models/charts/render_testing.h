/*
 * Turns an FtTable into JSON from the outside in: RenderTable walks the headers and then the
 * columns, rows and cells, and hands each header, each cell and the bars to a function that
 * returns a new object. The functions are inline and keep no state, so the result depends on the
 * table and the colours of randomColor alone. Because an absent key stands for the default value,
 * a new field needs the same check against its default here.
 */
#pragma once

#include <string>

#include "lib/json.h"
#include "services/colors.h"
#include "wire/chart_records.h"
#include "wire/wire.h"

// Test-only: a trend table as compact JSON for comparison. Only what differs from a field's
// default is written; a shape colour reads "i" when it is the colour of the column's index,
// "none" when transparent.
namespace kelto::app::testing {

inline Json RenderCell(const FtCell& cell) {
  Json out = Json::object();
  if (!cell.marks.empty()) {
    // The marks are tested in the order of their enum values, so equal sets give equal arrays
    // whatever the order in which they were set.
    Json marks = Json::array();
    for (int m = 0; m < kFtCellStatCount; ++m) {
      if (cell.marks.has(static_cast<FtCellStat>(m))) marks.push_back(m);
    }
    out["s"] = marks;
  }
  if (!cell.text.isEmpty()) out["t"] = wire::ToStd(cell.text);
  if (cell.count != 0) out["c"] = cell.count;
  if (cell.miss != 0) out["m"] = cell.miss;
  if (cell.id()) out["id"] = wire::ToStd(*cell.id());
  // A list that is present but empty is written as an empty array and so stays distinct from an
  // absent one.
  if (cell.targetIds()) {
    Json ids = Json::array();
    for (const QString& id : *cell.targetIds()) ids.push_back(wire::ToStd(id));
    out["tid"] = ids;
  }
  return out;
}

inline Json RenderHeader(size_t index, const FtHeader& h) {
  Json out = Json::object();
  out["t"] = wire::ToStd(h.title);
  if (!h.subTitles.empty()) {
    Json s = Json::array();
    for (const QString& t : h.subTitles) s.push_back(wire::ToStd(t));
    out["s"] = s;
  }
  if (h.line) out["l"] = true;
  if (h.width != 1) out["w"] = h.width;
  if (h.cellCount) out["n"] = *h.cellCount;
  if (h.textColor != FtHeader::kWhite) out["ct"] = "grey";
  // Zero is tested first, so a transparent shape reads "none" whatever the index. A colour equal
  // to the index's own leaves "cs" out; the index wraps at 31, so column 31 is compared with the
  // colour of column 0.
  if (h.shapeColor == 0) {
    out["cs"] = "none";
  } else if (h.shapeColor != randomColor(static_cast<int>(index % 31)).rgba()) {
    out["cs"] = wire::ToStd(toHex(QColor::fromRgba(h.shapeColor)));
  }
  if (h.shape != 0) out["sp"] = h.shape;
  if (h.fontSize != 1) out["fs"] = h.fontSize;
  if (h.bold) out["fb"] = true;
  return out;
}

// The three counters are written even when they are 0, since RenderTable has already decided
// whether the bars appear at all.
inline Json RenderBars(const StatsBar& bars) {
  Json out = Json::object();
  out["c"] = bars.stats.count;
  out["n"] = bars.stats.issue.n;
  out["x"] = bars.stats.issue.x;
  Json values = Json::object();
  for (const auto& [key, list] : bars.values) {
    Json l = Json::array();
    for (const BarSales& b : list) l.push_back(Json::array({wire::ToStd(b.label), b.value}));
    values[wire::ToStd(key)] = l;
  }
  out["v"] = values;
  return out;
}

// {"h": headers, "c": columns of rows of cells, "b": bars (absent when empty and zero)}.
inline Json RenderTable(const FtTable& table) {
  Json out = Json::object();
  Json headers = Json::array();
  for (size_t i = 0; i < table.headers.size(); ++i) {
    headers.push_back(RenderHeader(i, table.headers[i]));
  }
  out["h"] = headers;
  Json columns = Json::array();
  for (const FtColumn& column : table.columns) {
    Json rows = Json::array();
    for (const FtRow& row : column.rows) {
      Json cells = Json::array();
      for (const FtCell& cell : row.cells) cells.push_back(RenderCell(cell));
      rows.push_back(cells);
    }
    columns.push_back(rows);
  }
  out["c"] = columns;
  const StatsBar& b = table.bars;
  if (!b.values.empty() || b.stats.count != 0 || b.stats.issue.n != 0 || b.stats.issue.x != 0) {
    out["b"] = RenderBars(b);
  }
  return out;
}

}  // namespace kelto::app::testing
