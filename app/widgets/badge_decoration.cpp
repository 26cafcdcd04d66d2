#include "widgets/badge_decoration.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace kelto::app {

namespace {

constexpr qreal kCornerRadius = 6;

// The text's ink in `font`, its origin on the baseline.
QRectF Ink(const QString& text, const QFont& font) {
  return QFontMetricsF(font).tightBoundingRect(text);
}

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

namespace {

// How far in from both outer edges the ink's top-right corner must lie to clear the rounded
// corner: r (1 - 1/√2) and a quarter pixel.
qreal LetterInset(qreal s) {
  return std::min(kCornerRadius, s / 2) * (1 - 1 / std::sqrt(2.0)) + 0.25;
}

}  // namespace

qreal BadgeDecoration::LetterRoom(qreal s) {
  // Ink w × h with its top-right corner `a` in from both outer edges keeps its bottom-left
  // corner (s - w - h - 2a) / √2 above the diagonal; half a pixel of that is kept clear.
  return s - 2 * LetterInset(s) - std::sqrt(2.0) / 2;
}

QFont BadgeDecoration::LetterFont(qreal s, const QString& text, const QFont& font) {
  const qreal room = LetterRoom(s);
  QFont out = font;
  for (int i = 0; i < 8; ++i) {
    const QRectF ink = Ink(text, out);
    const qreal need = ink.width() + ink.height();
    const int size = out.pixelSize() > 0 ? out.pixelSize() : qRound(out.pointSizeF());
    if (need <= room || size <= 4) break;
    // The ink grows about linearly with the size; one pixel less again when that missed.
    out.setPixelSize(std::max(4, static_cast<int>(std::floor(size * room / need)) - (i > 0)));
  }
  return out;
}

QRectF BadgeDecoration::LetterRect(qreal s, const QString& text, const QFont& font) {
  const QRectF ink = Ink(text, LetterFont(s, text, font));
  // As far from the outer edges as from the diagonal, where the room allows.
  const qreal a = std::max(LetterInset(s), (s - ink.width() - ink.height()) / (2 + std::sqrt(2.0)));
  return QRectF(s - a - ink.width(), a, ink.width(), ink.height());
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
    const QFont letter = LetterFont(s, text, font);
    const QRectF ink = Ink(text, letter);
    const QRectF place = LetterRect(s, text, font);
    painter.setFont(letter);
    painter.setPen(text_color);
    painter.drawText(place.topLeft() - ink.topLeft(), text);
  }
  painter.restore();
}

void BadgeDecoration::paint(QPainter* painter) {
  Paint(*painter, QPointF(width() - overhang_, overhang_), size_, color_, text_, font_,
        text_color_);
}

void BadgeDecoration::setOverhang(qreal overhang) {
  if (overhang == overhang_) return;
  overhang_ = overhang;
  emit overhangChanged();
  update();
}

void BadgeDecoration::setBadgeColor(const QColor& color) {
  if (color == color_) return;
  color_ = color;
  emit badgeColorChanged();
  update();
}

void BadgeDecoration::setBadgeSize(qreal size) {
  if (size == size_) return;
  size_ = size;
  emit badgeSizeChanged();
  update();
}

void BadgeDecoration::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  emit textChanged();
  update();
}

void BadgeDecoration::setTextColor(const QColor& color) {
  if (color == text_color_) return;
  text_color_ = color;
  emit textColorChanged();
  update();
}

void BadgeDecoration::setFont(const QFont& font) {
  if (font == font_) return;
  font_ = font;
  emit fontChanged();
  update();
}

}  // namespace kelto::app
