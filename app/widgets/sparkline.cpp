/*
 * Draws a list of values as one polyline stretched over the item's box. The setters store their
 * input, signal the change and request a repaint; paint() then rebuilds the path from the doubles
 * that setData() converted.
 */
#include "widgets/sparkline.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace kelto::app {

Sparkline::Sparkline(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void Sparkline::setData(const QVariantList& data) {
  data_ = data;
  values_.clear();
  values_.reserve(static_cast<size_t>(data.size()));
  // An entry that does not convert becomes 0 and keeps its place in the line.
  for (const QVariant& v : data) values_.push_back(v.toDouble());
  emit dataChanged();
  update();
}

void Sparkline::setLineWidth(double width) {
  if (width == line_width_) return;
  line_width_ = width;
  emit lookChanged();
  update();
}

void Sparkline::setColor(const QColor& color) {
  if (color == color_) return;
  color_ = color;
  emit lookChanged();
  update();
}

void Sparkline::paint(QPainter* painter) {
  // One value alone would make the step below a division by zero.
  if (values_.size() < 2 || width() <= 0 || height() <= 0) return;
  const auto [lo, hi] = std::minmax_element(values_.begin(), values_.end());
  const double span = *hi - *lo;
  const double inset = line_width_;
  const double h = height() - 2 * inset;
  const double step = width() / static_cast<double>(values_.size() - 1);
  QPainterPath path;
  for (size_t i = 0; i < values_.size(); ++i) {
    // At height 20 and line width 1, the highest value lands at y = 1 and the lowest at 19.
    const double y = span > 0 ? inset + h * (1 - (values_[i] - *lo) / span) : height() / 2;
    const QPointF point(static_cast<double>(i) * step, y);
    if (i == 0) {
      path.moveTo(point);
    } else {
      path.lineTo(point);
    }
  }
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(QPen(color_, line_width_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter->drawPath(path);
}

}  // namespace kelto::app
