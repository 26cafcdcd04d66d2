/*
 * Draws the text as a mask on an off-screen image, tints it with the gradient and copies the
 * result to the item. Setters ignore an equal value; otherwise they store it, emit the shared
 * changed() and ask for a repaint. Text and font go through relayout(), since they also alter the
 * implicit size.
 */
#include "widgets/gradient_text.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QRadialGradient>
#include <cmath>

namespace kelto::app {

GradientText::GradientText(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  relayout();
}

void GradientText::relayout() {
  const QFontMetricsF metrics(font_);
  setImplicitSize(std::ceil(metrics.horizontalAdvance(text_)), std::ceil(metrics.height()));
  emit changed();
  update();
}

void GradientText::paint(QPainter* painter) {
  const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
  // Rounded up so that a fractional edge keeps its pixels: width 33.5 at ratio 1.5 gives 50.25,
  // hence 51.
  const QSize pixels(static_cast<int>(std::ceil(width() * ratio)),
                     static_cast<int>(std::ceil(height() * ratio)));
  if (pixels.isEmpty()) return;
  QImage layer(pixels, QImage::Format_ARGB32_Premultiplied);
  // From here p works in item units, so the box and the gradient need no scaling.
  layer.setDevicePixelRatio(ratio);
  layer.fill(Qt::transparent);
  QPainter p(&layer);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setFont(font_);
  p.setPen(Qt::white);
  const QRectF box(0, 0, width(), height());
  p.drawText(box, alignment_, text_);
  // The gradient over the text's own rectangle, kept where the glyphs have ink.
  QRadialGradient gradient(QPointF(0, 0), std::min(width(), height()));
  gradient.setColorAt(0, inner_);
  gradient.setColorAt(1, outer_);
  // In a 100 × 20 item the radius is 20: the outer colour is reached 20 from the corner, the inner
  // one again at 40.
  gradient.setSpread(QGradient::ReflectSpread);
  // SourceIn keeps only the alpha of what is already drawn, so it needs a layer holding nothing
  // but the text.
  p.setCompositionMode(QPainter::CompositionMode_SourceIn);
  p.fillRect(box, gradient);
  p.end();
  painter->drawImage(box, layer);
}

void GradientText::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  relayout();
}

void GradientText::setFont(const QFont& font) {
  if (font == font_) return;
  font_ = font;
  relayout();
}

void GradientText::setInnerColor(const QColor& color) {
  if (color == inner_) return;
  inner_ = color;
  emit changed();
  update();
}

void GradientText::setOuterColor(const QColor& color) {
  if (color == outer_) return;
  outer_ = color;
  emit changed();
  update();
}

void GradientText::setAlignment(int alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  emit changed();
  update();
}

}  // namespace kelto::app
