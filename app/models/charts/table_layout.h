#pragma once

#include <QPointF>
#include <QRectF>
#include <optional>
#include <vector>

#include "wire/chart_records.h"

namespace kelto::app {

// The geometry of a trend table, pure and in logical pixels: cell sizes of the three cell
// variants, the automatic sizes that fit a table to a width, the row and cell lines and the
// connector segment between two hits. c is the cell size, d the divider width, w a column's
// width factor, k its cells per row.
class TableLayout {
 public:
  enum class Variant { kFixed, kFitted, kV2 };

  // One column as the sizes see it: width factor, label count (the header's labels, else the
  // first row's cells) and cells per row.
  struct Column {
    double w = 1;
    int n = 0;
    int k = 0;
  };
  static std::vector<Column> Columns(const FtTable& table);

  // The fitted table: c = A / Σ w·n.
  static double FittedCellSize(const std::vector<Column>& columns, double available);
  // The second version with the automatic size: c = (A − (m − 1)·1.5d − Σ d·(k − 1)) / Σ w·n.
  static double V2CellSize(const std::vector<Column>& columns, double available, double d);

  // A header's width and height.
  static double HeaderWidth(Variant v, double c, double d, double w, int k);
  static double HeaderHeight(Variant v, double c, double d);
  // A row strip's width (as wide as the header).
  static double RowWidth(Variant v, double c, double d, double w, int k) {
    return HeaderWidth(v, c, d, w, k);
  }
  // A cell's slot width and the edge of its ball.
  static double SlotWidth(Variant v, double c, double d, double w);
  static double CellEdge(Variant v, double c, double w);
  // The x of a cell's left edge within its strip.
  static double CellX(Variant v, double c, double d, double w, int position);

  // The thickness of the row line below row `row` (0-based): thicker after every fifth row.
  // With `pixel` (the size of one device pixel) both snap to whole device pixels, the thin line
  // one at least and the fifth-row line at least one more, so the two differ on any screen.
  static double RowDivider(Variant v, int row, double d, double pixel = 0);
  // `width` rounded to whole device pixels of size `pixel`, one at least; as it is without one.
  static double SnapLine(double width, double pixel);

  // The vertical cell lines of a strip of n cells of width a: the first variant at
  // i·a + i for i = 0 … n − 1 (the first 1.2 wide, the others 0.6), the second at i·a + i·t
  // for i = 1 … n − 1 (t wide). {x, width} each.
  struct Line {
    double x;
    double width;
  };
  static std::vector<Line> CellLines(Variant v, int n, double a, double t);

  // The connector line from a source hit to a target hit, rim to rim (radii from the heights
  // when the left edges are equal, else from the widths; insets rounded half away from zero).
  // None when the centres coincide or either end lies within 2.4 source heights of the top or
  // 2.1 source widths of the left edge (under the header or the issue column).
  struct Segment {
    QPointF from;
    QPointF to;
  };
  static std::optional<Segment> Connector(const QRectF& source, const QRectF& target);

  // Where everything of one table lies. The frozen part (column 0 and its separator) is
  // `left` wide; the other columns lie in the scrolled part, column i from x[i] (x[0] is 0 and
  // stands for column 0 in the frozen part) over strip[i]. Rows lie below the pinned header of
  // height `header`: row r from rowY[r], c high; rowY has one more entry, the body's height
  // with its last row line.
  struct Grid {
    Variant variant = Variant::kFixed;
    double c = 0;
    double d = 0;
    double header = 0;
    double headerCells = 0;  // the header cells' height, without the line below them
    double left = 0;
    double width = 0;  // of the scrolled part
    std::vector<double> x;
    std::vector<double> strip;
    std::vector<double> rowY;
    // The separator after column i (after the frozen part for i = 0); none in the fitted set.
    double separator = 0;
  };
  // The fitted set packs every column side by side in `left` with an empty scrolled part.
  static Grid Arrange(Variant v, const std::vector<Column>& columns, int rows, double c, double d,
                      double pixel = 0);
  // The rows that overlap the body band [top, top + height) (body coordinates): first and one
  // past the last; empty when there are none.
  static std::pair<int, int> VisibleRows(const Grid& grid, double top, double height);
  // The columns 1 … m − 1 whose strips overlap [from, from + width) of the scrolled part.
  static std::pair<int, int> VisibleColumns(const Grid& grid, double from, double width);
};

}  // namespace kelto::app
