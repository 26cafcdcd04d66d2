#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QQuickPaintedItem>
#include <QString>

namespace kelto::app {

// A corner badge over the top-right corner of the item (which lies over the box it marks):
// the upper-right half of a badgeSize square, its outer corner rounded by 6, with the text
// upright and whole in that half, tucked into the outer corner as far from the outer edges as
// from the diagonal (the font is scaled down when the text's ink would not fit). GUI thread
// only.
class BadgeDecoration : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QColor badgeColor READ badgeColor WRITE setBadgeColor NOTIFY badgeColorChanged)
  Q_PROPERTY(qreal badgeSize READ badgeSize WRITE setBadgeSize NOTIFY badgeSizeChanged)
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
  Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor NOTIFY textColorChanged)
  Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
  // The most that the width and the height of the text's ink may add up to.
  Q_PROPERTY(qreal letterRoom READ letterRoom NOTIFY badgeSizeChanged)
  // How far the item reaches beyond the top and right edges of the box it marks (the box's
  // top-right corner lies `overhang` in from the item's).
  Q_PROPERTY(qreal overhang READ overhang WRITE setOverhang NOTIFY overhangChanged)

 public:
  explicit BadgeDecoration(QQuickItem* parent = nullptr);

  // The badge's outline in the square's own coordinates.
  static QPainterPath BadgePath(qreal size);
  // The most that the width and the height of the text's ink may add up to.
  static qreal LetterRoom(qreal size);
  // The font the text is drawn in: `font`, scaled down until the text's ink fits.
  static QFont LetterFont(qreal size, const QString& text, const QFont& font);
  // Where the text's ink lies, in the square's own coordinates.
  static QRectF LetterRect(qreal size, const QString& text, const QFont& font);
  // Paints the badge into the top-right corner of a box whose top-right corner is `corner`.
  static void Paint(QPainter& painter, QPointF corner, qreal size, const QColor& color,
                    const QString& text, const QFont& font, const QColor& text_color);

  void paint(QPainter* painter) override;

  QColor badgeColor() const { return color_; }
  void setBadgeColor(const QColor& color);
  qreal badgeSize() const { return size_; }
  void setBadgeSize(qreal size);
  QString text() const { return text_; }
  void setText(const QString& text);
  QColor textColor() const { return text_color_; }
  void setTextColor(const QColor& color);
  QFont font() const { return font_; }
  void setFont(const QFont& font);
  qreal letterRoom() const { return LetterRoom(size_); }
  qreal overhang() const { return overhang_; }
  void setOverhang(qreal overhang);

 signals:
  // One signal per property: a binding of one (the text colour against the badge colour)
  // must not be woken by its own write.
  void badgeColorChanged();
  void badgeSizeChanged();
  void textChanged();
  void textColorChanged();
  void fontChanged();
  void overhangChanged();

 private:
  QColor color_ = Qt::red;
  qreal size_ = 27;
  QString text_;
  QColor text_color_ = Qt::white;
  QFont font_;
  qreal overhang_ = 0;
};

}  // namespace kelto::app
