#include "models/charts/table_layout.h"

#include <cmath>

namespace kelto::app {

std::vector<TableLayout::Column> TableLayout::Columns(const FtTable& table) {
  std::vector<Column> out;
  out.reserve(table.headers.size());
  for (size_t i = 0; i < table.headers.size(); ++i) {
    const FtHeader& h = table.headers[i];
    Column c;
    c.w = h.width;
    c.k = static_cast<int>(h.cellCount.value_or(0));
    c.n = h.subTitles.empty() ? c.k : static_cast<int>(h.subTitles.size());
    out.push_back(c);
  }
  return out;
}

double TableLayout::FittedCellSize(const std::vector<Column>& columns, double available) {
  double t = 0;
  for (const Column& c : columns) t += c.w * c.n;
  return t > 0 ? available / t : 0;
}

double TableLayout::V2CellSize(const std::vector<Column>& columns, double available, double d) {
  double s = 0;
  double t = 0;
  for (const Column& c : columns) {
    s += d * std::max(c.k - 1, 0);
    t += c.w * c.n;
  }
  const double separators = static_cast<double>(std::max<size_t>(columns.size(), 1) - 1) * 1.5 * d;
  return t > 0 ? (available - separators - s) / t : 0;
}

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

double TableLayout::RowDivider(Variant v, int row, double d) {
  if ((row + 1) % 5 != 0) return d;
  return v == Variant::kV2 ? 1.5 * d : 2 * d;
}

std::vector<TableLayout::Line> TableLayout::CellLines(Variant v, int n, double a, double t) {
  std::vector<Line> out;
  if (v == Variant::kV2) {
    for (int i = 1; i < n; ++i) out.push_back({i * a + i * t, t});
  } else {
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
  const double dx = s.x() - t.x();
  const double dy = s.y() - t.y();
  const double l = std::round(std::hypot(dx, dy));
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

}  // namespace kelto::app
