/*
 * Computes the sizes and positions of a trend table for three variants, which differ mainly in how
 * the divider d enters the widths. Columns reduces a table to plain numbers, the two cell size
 * functions can fit those to a width, and Arrange builds a Grid whose x and rowY are running sums.
 * VisibleRows and VisibleColumns search these sums by bisection, so they need a Grid whose offsets
 * ascend, as Arrange fills them. Connector stands apart and works on two rectangles only.
 */
#include "models/charts/table_layout.h"

#include <algorithm>
#include <cmath>

namespace kelto::app {

std::vector<TableLayout::Column> TableLayout::Columns(const FtTable& table) {
  std::vector<Column> out;
  out.reserve(table.headers.size());
  for (size_t i = 0; i < table.headers.size(); ++i) {
    const FtHeader& h = table.headers[i];
    Column c;
    c.w = h.width;
    // A header without a cell count gives k = 0, and without labels n is then 0 too, so the column
    // adds nothing to the sums of the automatic sizes.
    c.k = static_cast<int>(h.cellCount.value_or(0));
    c.n = h.subTitles.empty() ? c.k : static_cast<int>(h.subTitles.size());
    out.push_back(c);
  }
  return out;
}

double TableLayout::FittedCellSize(const std::vector<Column>& columns, double available) {
  double t = 0;
  for (const Column& c : columns) t += c.w * c.n;
  // A table without columns or labels has a zero sum; the cell size is then 0 instead of a
  // division by zero.
  return t > 0 ? available / t : 0;
}

double TableLayout::V2CellSize(const std::vector<Column>& columns, double available, double d) {
  double s = 0;
  double t = 0;
  for (const Column& c : columns) {
    s += d * std::max(c.k - 1, 0);
    t += c.w * c.n;
  }
  // The count is raised to 1 before the subtraction because size_t is unsigned: with no columns, 0
  // - 1 would wrap to a huge number.
  const double separators = static_cast<double>(std::max<size_t>(columns.size(), 1) - 1) * 1.5 * d;
  return t > 0 ? (available - separators - s) / t : 0;
}

// The fixed variant counts one divider per cell and takes the last one off, while the second
// version adds k - 1 dividers, so from k = 1 on both give the same width.
double TableLayout::HeaderWidth(Variant v, double c, double d, double w, int k) {
  switch (v) {
    case Variant::kFixed:
      return (c * w + d) * k - d;
    case Variant::kFitted:
      return c * w * k;
    case Variant::kV2:
      return c * w * k + std::max(k - 1, 0) * d;
  }
  return 0;
}

double TableLayout::HeaderHeight(Variant v, double c, double d) {
  return v == Variant::kFitted ? 2 * c + 0.6 : 2 * c + d;
}

double TableLayout::SlotWidth(Variant v, double c, double d, double w) {
  return v == Variant::kFixed ? c * w + d : c * w;
}

double TableLayout::CellEdge(Variant v, double c, double w) {
  return v == Variant::kFitted ? c * w - 0.6 : c * w - 2;
}

double TableLayout::CellX(Variant v, double c, double d, double w, int position) {
  switch (v) {
    case Variant::kFixed:
      return position * (c * w + d);
    case Variant::kFitted:
      return position * c * w;
    case Variant::kV2:
      return position * (c * w + d);
  }
  return 0;
}

double TableLayout::SnapLine(double width, double pixel) {
  // Written as a negation so that a NaN pixel size also returns the width unchanged.
  if (!(pixel > 0)) return width;
  return std::max(pixel, std::round(width / pixel) * pixel);
}

double TableLayout::RowDivider(Variant v, int row, double d, double pixel) {
  // Rows count from 0, so rows 4, 9, 14 and so on carry the thicker line.
  const bool fifth = (row + 1) % 5 == 0;
  const double width = !fifth ? d : v == Variant::kV2 ? 1.5 * d : 2 * d;
  if (!(pixel > 0)) return width;
  const double thin = SnapLine(d, pixel);
  // Rounding can make both lines equal: at d 0.6 and pixel 1 in the second version, 0.6 and 0.9
  // both snap to 1. The minimum of thin + pixel lifts the fifth line to 2.
  return fifth ? std::max(thin + pixel, SnapLine(width, pixel)) : thin;
}

std::vector<TableLayout::Line> TableLayout::CellLines(Variant v, int n, double a, double t) {
  std::vector<Line> out;
  if (v == Variant::kV2) {
    for (int i = 1; i < n; ++i) out.push_back({i * a + i * t, t});
  } else {
    // The step here is a + 1 whatever t is, though the lines are drawn 1.2 or 0.6 wide; the fitted
    // variant takes this branch too.
    for (int i = 0; i < n; ++i) out.push_back({i * a + i, i == 0 ? 1.2 : 0.6});
  }
  return out;
}

std::optional<TableLayout::Segment> TableLayout::Connector(const QRectF& source,
                                                           const QRectF& target) {
  const bool same_left = source.left() == target.left();
  const double rs = same_left ? source.height() / 2 : source.width() / 2;
  const double rt = same_left ? target.height() / 2 : target.width() / 2;
  const QPointF s = source.center();
  const QPointF t = target.center();
  // The differences run from target to source, so subtracting the insets moves the start towards
  // the target, and adding them moves the end towards the source.
  const double dx = s.x() - t.x();
  const double dy = s.y() - t.y();
  const double l = std::round(std::hypot(dx, dy));
  // The distance is already rounded, so centres less than half a unit apart also give no line, and
  // the divisions below never see a zero.
  if (l == 0) return std::nullopt;
  const double ix = std::round(dx * rs / l);
  const double iy = std::round(dy * rt / l);
  const QPointF from(s.x() - ix, s.y() - iy);
  const QPointF to(t.x() + ix, t.y() + iy);
  const double min_y = 2.4 * source.height();
  const double min_x = 2.1 * source.width();
  if (from.y() <= min_y || to.y() <= min_y || from.x() <= min_x || to.x() <= min_x) {
    return std::nullopt;
  }
  return Segment{from, to};
}

TableLayout::Grid TableLayout::Arrange(Variant v, const std::vector<Column>& columns, int rows,
                                       double c, double d, double pixel) {
  Grid g;
  g.variant = v;
  g.c = c;
  g.d = d;
  const size_t m = columns.size();
  g.x.assign(m, 0);
  g.strip.assign(m, 0);
  for (size_t i = 0; i < m; ++i) {
    // The strip is the drawn width of a column; the step to the next column is added up separately
    // below, as it may include a divider or separator.
    g.strip[i] = HeaderWidth(v, c, d, columns[i].w, columns[i].k);
  }
  g.headerCells = HeaderHeight(v, c, d);
  switch (v) {
    case Variant::kFixed: {
      // The frozen part is the first row's width × c + d; every other column takes
      // (w·c + d)·k, one d more than its strip.
      g.header = g.headerCells + 0.6;
      g.left = m > 0 ? columns[0].w * columns[0].k * c + d : 0;
      double x = 0;
      for (size_t i = 1; i < m; ++i) {
        g.x[i] = x;
        x += (columns[i].w * c + d) * columns[i].k;
      }
      g.width = x;
      g.separator = d;
      break;
    }
    case Variant::kFitted: {
      g.header = g.headerCells;
      double x = 0;
      for (size_t i = 0; i < m; ++i) {
        g.x[i] = x;
        x += g.strip[i];
      }
      g.left = x;
      g.width = 0;
      g.separator = 0;
      break;
    }
    case Variant::kV2: {
      // A strip d high below the header; a separator 1.5d after the frozen part and between
      // the columns.
      g.header = g.headerCells + d;
      g.separator = 1.5 * d;
      g.left = m > 0 ? columns[0].w * columns[0].k * c + d + g.separator : 0;
      double x = 0;
      for (size_t i = 1; i < m; ++i) {
        g.x[i] = x;
        // The last column gets no separator, so the scrolled width ends at its strip.
        x += g.strip[i] + (i + 1 < m ? g.separator : 0);
      }
      g.width = x;
      break;
    }
  }
  // The extra entry exists even for zero or negative row counts, so rowY.back() below is valid and
  // holds 0 for an empty body.
  g.rowY.resize(static_cast<size_t>(std::max(rows, 0)) + 1);
  double y = 0;
  for (int r = 0; r < rows; ++r) {
    g.rowY[static_cast<size_t>(r)] = y;
    y += c + RowDivider(v, r, d, pixel);
  }
  g.rowY.back() = y;
  return g;
}

// Both searches leave out the last entry of rowY, which is the body's height and not a row. A band
// beyond the body therefore yields the last row rather than an empty range, and a negative top is
// clamped to row 0. The line below a row counts as part of that row.
std::pair<int, int> TableLayout::VisibleRows(const Grid& grid, double top, double height) {
  const int rows = static_cast<int>(grid.rowY.size()) - 1;
  if (rows <= 0 || height <= 0) return {0, 0};
  // The last row starting at or above `top`.
  auto first = std::upper_bound(grid.rowY.begin(), grid.rowY.end() - 1, top);
  int a = static_cast<int>(first - grid.rowY.begin()) - 1;
  a = std::max(a, 0);
  auto last = std::lower_bound(grid.rowY.begin(), grid.rowY.end() - 1, top + height);
  int b = static_cast<int>(last - grid.rowY.begin());
  b = std::min(std::max(b, a), rows);
  return {a, b};
}

std::pair<int, int> TableLayout::VisibleColumns(const Grid& grid, double from, double width) {
  const int m = static_cast<int>(grid.x.size());
  // The fitted set has nothing in the scrolled part, so its range is empty whatever the band.
  if (grid.variant == Variant::kFitted || m <= 1 || width <= 0) return {1, 1};
  // The search starts at index 1 because x[0] is only a placeholder for the frozen column. A
  // separator counts as part of the column before it.
  auto first = std::upper_bound(grid.x.begin() + 1, grid.x.end(), from);
  int a = std::max(static_cast<int>(first - grid.x.begin()) - 1, 1);
  auto last = std::lower_bound(grid.x.begin() + 1, grid.x.end(), from + width);
  int b = static_cast<int>(last - grid.x.begin());
  return {a, std::max(a, b)};
}

}  // namespace kelto::app
