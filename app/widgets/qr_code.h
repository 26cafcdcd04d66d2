#pragma once

#include <QtQml/qqmlregistration.h>

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QQuickPaintedItem>
#include <QString>
#include <optional>
#include <vector>

namespace kelto::app {

// A QR symbol (ISO/IEC 18004): the modules row by row, true for dark.
struct QrSymbol {
  int version = 0;
  int side = 0;  // modules per side: 17 + 4 × version
  std::vector<bool> dark;

  bool isDark(int column, int row) const {
    return dark[static_cast<size_t>(row) * static_cast<size_t>(side) + static_cast<size_t>(column)];
  }
};

// The most bytes that one byte-mode segment of level M holds (version 40).
inline constexpr int kQrMaxBytes = 2331;

// The bytes as one byte-mode segment at level M in the smallest version that holds them, with
// the mask of fewest penalty points (the lowest-numbered on a tie). None for no bytes or more
// than kQrMaxBytes. Safe from any thread.
std::optional<QrSymbol> EncodeQr(const QByteArray& bytes);

// Fills the dark modules of the symbol over a square of `side` from (0, 0); light modules and
// the quiet zone are not painted.
void PaintQr(QPainter& painter, const QrSymbol& symbol, qreal side, const QColor& color);

// The symbol painted as PaintQr does on a transparent square of `side` pixels.
QImage QrImage(const QrSymbol& symbol, int side, const QColor& color = Qt::black);

// The code of `data` (UTF-8) filling the item's width, as PrettyQr paints it: dark modules
// only, anti-aliased, no quiet zone. Nothing is painted for an empty text or one above the
// capacity (`tooLong`). GUI thread only.
class QrCodeItem : public QQuickPaintedItem {
  Q_OBJECT
  QML_NAMED_ELEMENT(PrettyQr)
  Q_PROPERTY(QString data READ data WRITE setData NOTIFY dataChanged)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
  // Modules per side, 0 without a symbol.
  Q_PROPERTY(int modules READ modules NOTIFY dataChanged)
  Q_PROPERTY(int version READ version NOTIFY dataChanged)
  Q_PROPERTY(bool tooLong READ tooLong NOTIFY dataChanged)
  Q_PROPERTY(int byteCount READ byteCount NOTIFY dataChanged)

 public:
  explicit QrCodeItem(QQuickItem* parent = nullptr);

  void paint(QPainter* painter) override;

  QString data() const { return data_; }
  void setData(const QString& data);
  QColor color() const { return color_; }
  void setColor(const QColor& color);
  int modules() const { return symbol_ ? symbol_->side : 0; }
  int version() const { return symbol_ ? symbol_->version : 0; }
  bool tooLong() const { return byte_count_ > kQrMaxBytes; }
  int byteCount() const { return byte_count_; }

  // The symbol as a PNG of the item's side × `ratio` pixels on a transparent ground; empty
  // without a symbol.
  Q_INVOKABLE QByteArray png(qreal ratio) const;

 signals:
  void dataChanged();
  void colorChanged();

 private:
  QString data_;
  QColor color_ = Qt::black;
  std::optional<QrSymbol> symbol_;
  int byte_count_ = 0;
};

}  // namespace kelto::app
