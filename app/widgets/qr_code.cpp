/*
 * Turns bytes into a matrix of modules with libqrencode and paints that matrix into an item or an
 * image. The item encodes once, when its data changes, and keeps the symbol; paint() and png()
 * both draw from it through PaintQr, so the screen and the exported picture share one geometry.
 */
#include "widgets/qr_code.h"

#include <qrencode.h>

#include <QBuffer>
#include <QPainterPath>
#include <cmath>
#include <memory>

namespace kelto::app {

std::optional<QrSymbol> EncodeQr(const QByteArray& bytes) {
  // The upper limit also keeps the cast of the size to int below in range.
  if (bytes.isEmpty() || bytes.size() > kQrMaxBytes) return std::nullopt;
  // Version 0 lets the encoder take the smallest version; it scores the eight masks by the
  // standard's penalty rules and keeps the first of the lowest.
  const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
      QRcode_encodeData(static_cast<int>(bytes.size()),
                        reinterpret_cast<const unsigned char*>(bytes.constData()), 0, QR_ECLEVEL_M),
      &QRcode_free);
  if (!code) return std::nullopt;
  QrSymbol out;
  out.version = code->version;
  out.side = code->width;
  const size_t count = static_cast<size_t>(code->width) * static_cast<size_t>(code->width);
  out.dark.resize(count);
  // Only the lowest bit tells dark from light; libqrencode uses the others to mark the module's
  // role.
  for (size_t i = 0; i < count; ++i) out.dark[i] = (code->data[i] & 1) != 0;
  return out;
}

void PaintQr(QPainter& painter, const QrSymbol& symbol, qreal side, const QColor& color) {
  if (symbol.side <= 0) return;
  // Modules may have a fractional size: a side of 100 over 21 modules gives about 4.76 each.
  const qreal module = side / symbol.side;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  // One path, so that neighbouring squares meet without anti-aliased seams between them.
  QPainterPath path;
  for (int row = 0; row < symbol.side; ++row) {
    for (int column = 0; column < symbol.side; ++column) {
      if (symbol.isDark(column, row)) {
        path.addRect(QRectF(column * module, row * module, module, module));
      }
    }
  }
  // The squares all run the same way round, so where rounding makes two overlap the winding rule
  // still fills; the default odd-even rule would leave a hole.
  path.setFillRule(Qt::WindingFill);
  painter.drawPath(path);
  painter.restore();
}

QImage QrImage(const QrSymbol& symbol, int side, const QColor& color) {
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  PaintQr(painter, symbol, side, color);
  return image;
}

QrCodeItem::QrCodeItem(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void QrCodeItem::paint(QPainter* painter) {
  // The square starts at the top-left corner: a 200 × 120 item gets a 120 × 120 code at its left.
  if (symbol_) PaintQr(*painter, *symbol_, std::min(width(), height()), color_);
}

void QrCodeItem::setData(const QString& data) {
  if (data == data_) return;
  data_ = data;
  const QByteArray bytes = data.toUtf8();
  byte_count_ = static_cast<int>(bytes.size());
  // The count and the symbol are both replaced before the signal, so handlers reading modules,
  // version or tooLong see values of the new data. The count is in UTF-8 bytes, not characters:
  // "é" counts as 2.
  symbol_ = EncodeQr(bytes);
  emit dataChanged();
  update();
}

void QrCodeItem::setColor(const QColor& color) {
  if (color == color_) return;
  color_ = color;
  emit colorChanged();
  update();
}

QByteArray QrCodeItem::png(qreal ratio) const {
  const int side = static_cast<int>(std::lround(std::min(width(), height()) * ratio));
  // An item without a size has no picture to encode, even when a symbol exists.
  if (!symbol_ || side <= 0) return {};
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  QrImage(*symbol_, side, color_).save(&buffer, "PNG");
  return out;
}

}  // namespace kelto::app
