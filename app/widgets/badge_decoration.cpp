#include "widgets/badge_decoration.h"

#include <QFontMetricsF>
#include <cmath>

namespace kelto::app {

namespace {

constexpr qreal kCornerRadius = 6;
constexpr qreal kQuarterTurnHalf = 0.785398;  // radians, 45 degrees

}  // namespace

BadgeDecoration::BadgeDecoration(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  font_.setPixelSize(12);
}

QPainterPath BadgeDecoration::BadgePath(qreal s) {
  // The square with only its top-right corner rounded.
  QPainterPath square;
  const qreal r = std::min(kCornerRadius, s / 2);
  square.moveTo(0, 0);
  square.lineTo(s - r, 0);
  square.arcTo(QRectF(s - 2 * r, 0, 2 * r, 2 * r), 90, -90);
  square.lineTo(s, s);
  square.lineTo(0, s);
  square.closeSubpath();
  QPainterPath lower;
  lower.moveTo(0, 0);
  lower.lineTo(0, s);
  lower.lineTo(s, s);
  lower.closeSubpath();
  return square.subtracted(lower);
}

void BadgeDecoration::Paint(QPainter& painter, QPointF corner, qreal s, const QColor& color,
                            const QString& text, const QFont& font, const QColor& text_color) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.translate(corner.x() - s, corner.y());
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  painter.drawPath(BadgePath(s));
  if (!text.isEmpty()) {
    const QFontMetricsF metrics(font);
    const qreal line = s * std::sqrt(2.0);
    const qreal t = std::ceil(metrics.height()) * 0.42;
    const qreal d = t * std::sqrt(2.0) + 1;
    painter.translate(d, -d);
    painter.rotate(kQuarterTurnHalf * 180 / M_PI);
    painter.setFont(font);
    painter.setPen(text_color);
    painter.drawText(QRectF(0, 0, line, std::ceil(metrics.height())),
                     Qt::AlignHCenter | Qt::AlignTop, text);
  }
  painter.restore();
}

void BadgeDecoration::paint(QPainter* painter) {
  Paint(*painter, QPointF(width() - overhang_, overhang_), size_, color_, text_, font_,
        text_color_);
}

qreal BadgeDecoration::textLayoutWidth() const { return size_ * std::sqrt(2.0); }

void BadgeDecoration::changedLook() {
  emit changed();
  update();
}

void BadgeDecoration::setOverhang(qreal overhang) {
  if (overhang == overhang_) return;
  overhang_ = overhang;
  changedLook();
}

void BadgeDecoration::setBadgeColor(const QColor& color) {
  if (color == color_) return;
  color_ = color;
  changedLook();
}

void BadgeDecoration::setBadgeSize(qreal size) {
  if (size == size_) return;
  size_ = size;
  changedLook();
}

void BadgeDecoration::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  changedLook();
}

void BadgeDecoration::setTextColor(const QColor& color) {
  if (color == text_color_) return;
  text_color_ = color;
  changedLook();
}

void BadgeDecoration::setFont(const QFont& font) {
  if (font == font_) return;
  font_ = font;
  changedLook();
}

}  // namespace kelto::app
