/*
 * Paints a short text centred on a coloured circle, rectangle, triangle or polygon with an
 * optional border. The shapes functions work from a ShapeConfiguration alone; the item keeps one,
 * lets its setters change it and hands paint() a copy with the effective width filled in. Each
 * setter ignores an equal value, emits its signal and then calls changedLook(), so a handler of
 * that signal still sees the old implicit size.
 */
#include "widgets/rounded_letter.h"

#include <QFontMetricsF>
#include <cmath>

namespace kelto::app {

namespace shapes {

// An isosceles triangle, apex up, in a square of side s. The inset x moves the apex by x but the
// base by only x / 2: s = 40 and x = 4 give (20, 4), (36, 38) and (4, 38).
QPainterPath TrianglePath(qreal s, qreal x) {
  QPainterPath path;
  path.moveTo(s / 2, x);
  path.lineTo(s - x, s - x / 2);
  path.lineTo(x, s - x / 2);
  path.closeSubpath();
  return path;
}

// A regular polygon around the centre of a square of side s, its corners at distance s / 2 - x.
// Angle 0 points down, so the first corner is at the bottom: s = 40, x = 0 gives (20, 40).
QPainterPath PolygonalPath(qreal s, qreal x, int n) {
  QPainterPath path;
  const qreal r = s / 2;
  path.moveTo(r, r);
  // Guards the division below; the path then holds no more than its starting point.
  if (n <= 0) return path;
  const qreal step = 6.283184 / n;
  // Up to and including n, so that the last step comes back to the first corner and closes the
  // outline; the lines from and to the centre enclose no area.
  for (int k = 0; k <= n; ++k) {
    const qreal theta = k * step;
    path.lineTo(r + (r - x) * std::sin(theta), r + (r - x) * std::cos(theta));
  }
  path.closeSubpath();
  return path;
}

QFont TextFont(const ShapeConfiguration& c) {
  QFont font;
  // The installed sans comes before the emoji fonts: those carry the digits too, and would
  // paint them as colour pictures.
  font.setFamilies({c.font_family.isEmpty() ? QStringLiteral("Roboto") : c.font_family,
                    QStringLiteral("Roboto Condensed"), QStringLiteral("Segoe UI"),
                    QStringLiteral("Arial"), QStringLiteral("Noto Sans CJK SC"),
                    QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Color Emoji"),
                    QStringLiteral("Emoji One")});
  // Qt accepts only pixel sizes above 0, so small or negative sizes become 1.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(c.font_size))));
  font.setWeight(c.bold ? QFont::Bold : QFont::Normal);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

// The top-left corner of the text's box, not its baseline. Type 2 moves the text down, towards the
// wide part of the triangle. With height 40, border 2 and a text 20 high, y is 12; type 2 makes it
// 17, type 4 makes it 11.
QPointF TextOrigin(const ShapeConfiguration& c) {
  const QFontMetricsF metrics(TextFont(c));
  const qreal tw = std::ceil(metrics.horizontalAdvance(c.text));
  const qreal th = std::ceil(metrics.height());
  qreal y = c.height / 2 + c.border_width - th / 2;
  if (c.shape_type == 2) y += th / 4;
  if (c.shape_type >= 4) y -= th / 20;
  return QPointF(c.width / 2 + c.border_width - tw / 2, y);
}

void Draw(QPainter& painter, const ShapeConfiguration& c) {
  const qreal h = c.height;
  const qreal w = c.width;
  const qreal b = c.border_width;
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(Qt::NoPen);
  auto fill = [&painter](const QPainterPath& path, const QColor& color) {
    painter.setBrush(color);
    painter.drawPath(path);
  };
  // The border is a larger form painted first and covered by the fill, so a translucent fill lets
  // it show through. Types 0 and 1 grow outwards by the border; the others keep the outer size h
  // and shrink the fill. Only type 1 uses the width for its form.
  switch (c.shape_type) {
    case 0: {
      const QPointF centre(h / 2 + b, h / 2 + b);
      if (b > 0) {
        painter.setBrush(c.border_color);
        painter.drawEllipse(centre, h / 2 + b, h / 2 + b);
      }
      painter.setBrush(c.shape_color);
      painter.drawEllipse(centre, h / 2, h / 2);
      break;
    }
    case 1:
      // The ring is the whole box and the form lies inside it.
      if (b > 0) painter.fillRect(QRectF(0, 0, w + 2 * b, h + 2 * b), c.border_color);
      painter.fillRect(QRectF(b, b, w, h), c.shape_color);
      break;
    case 2:
      if (b > 0) fill(TrianglePath(h, 0), c.border_color);
      fill(TrianglePath(h, b), c.shape_color);
      break;
    default: {
      // Every value without a case of its own, 4 and above or negative, ends up as a hexagon.
      const int sides = c.shape_type == 3 ? 5 : 6;
      if (b > 0) fill(PolygonalPath(h, 0, sides), c.border_color);
      fill(PolygonalPath(h, b, sides), c.shape_color);
      break;
    }
  }
  if (c.text.isEmpty()) return;
  const QFont font = TextFont(c);
  painter.setFont(font);
  painter.setPen(c.text_color);
  const QPointF origin = TextOrigin(c);
  // drawText at a point takes the baseline, hence the ascent added to the top edge.
  painter.drawText(QPointF(origin.x(), origin.y() + QFontMetricsF(font).ascent()), c.text);
}

}  // namespace shapes

RoundedLetter::RoundedLetter(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  changedLook(false);
}

ShapeConfiguration RoundedLetter::configuration() const {
  ShapeConfiguration c = c_;
  // No setter writes the width in c_; setLetterWidth keeps it in width_, so it has to be filled in
  // here.
  c.width = letterWidth();
  return c;
}

// With Qt's threaded render loop this runs on the render thread while the GUI thread waits, so
// painted() may be emitted outside the GUI thread.
void RoundedLetter::paint(QPainter* painter) {
  shapes::Draw(*painter, configuration());
  ++paint_count_;
  emit painted();
}

// Sizes the item to the form plus a border on both sides: height 40 with border 2 gives 44.
// Callers passing false, such as setBold and setBorderColor, request no repaint of their own.
void RoundedLetter::changedLook(bool repaint) {
  const qreal b = c_.border_width;
  setImplicitSize(letterWidth() + 2 * b, c_.height + 2 * b);
  if (repaint) update();
}

void RoundedLetter::setShapeType(int type) {
  if (type == c_.shape_type) return;
  c_.shape_type = type;
  emit shapeTypeChanged();
  changedLook(true);
}

void RoundedLetter::setShapeColor(const QColor& color) {
  if (color == c_.shape_color) return;
  c_.shape_color = color;
  emit shapeColorChanged();
  changedLook(true);
}

void RoundedLetter::setTextColor(const QColor& color) {
  if (color == c_.text_color) return;
  c_.text_color = color;
  emit textColorChanged();
  changedLook(true);
}

void RoundedLetter::setBold(bool bold) {
  if (bold == c_.bold) return;
  c_.bold = bold;
  emit boldChanged();
  changedLook(false);
}

void RoundedLetter::setLetterHeight(qreal height) {
  if (height == c_.height) return;
  c_.height = height;
  emit letterHeightChanged();
  // While width_ is negative, a new height is announced as a new width too, so bindings on the
  // width are evaluated again.
  if (width_ < 0) emit letterWidthChanged();
  changedLook(true);
}

void RoundedLetter::setLetterWidth(qreal width) {
  if (width == width_) return;
  width_ = width;
  emit letterWidthChanged();
  changedLook(true);
}

void RoundedLetter::setText(const QString& text) {
  if (text == c_.text) return;
  c_.text = text;
  emit textChanged();
  changedLook(true);
}

void RoundedLetter::setFontFamily(const QString& family) {
  if (family == c_.font_family) return;
  c_.font_family = family;
  emit fontFamilyChanged();
  changedLook(false);
}

void RoundedLetter::setFontSize(qreal size) {
  if (size == c_.font_size) return;
  c_.font_size = size;
  emit fontSizeChanged();
  changedLook(true);
}

void RoundedLetter::setBorderWidth(qreal width) {
  if (width == c_.border_width) return;
  c_.border_width = width;
  emit borderWidthChanged();
  changedLook(false);
}

void RoundedLetter::setBorderColor(const QColor& color) {
  if (color == c_.border_color) return;
  c_.border_color = color;
  emit borderColorChanged();
  changedLook(false);
}

}  // namespace kelto::app
