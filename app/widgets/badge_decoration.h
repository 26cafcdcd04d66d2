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
// turned 45 degrees across it, laid out centred in a line badgeSize × √2 wide. GUI thread
// only.
class BadgeDecoration : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QColor badgeColor READ badgeColor WRITE setBadgeColor NOTIFY changed)
  Q_PROPERTY(qreal badgeSize READ badgeSize WRITE setBadgeSize NOTIFY changed)
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed)
  Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor NOTIFY changed)
  Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY changed)
  Q_PROPERTY(qreal textLayoutWidth READ textLayoutWidth NOTIFY changed)
  // How far the item reaches beyond the top and right edges of the box it marks, so that the
  // turned text is not cut at the box's edge (the box's top-right corner lies `overhang` in
  // from the item's).
  Q_PROPERTY(qreal overhang READ overhang WRITE setOverhang NOTIFY changed)

 public:
  explicit BadgeDecoration(QQuickItem* parent = nullptr);

  // The badge's outline in the square's own coordinates.
  static QPainterPath BadgePath(qreal size);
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
  qreal textLayoutWidth() const;
  qreal overhang() const { return overhang_; }
  void setOverhang(qreal overhang);

 signals:
  void changed();

 private:
  void changedLook();

  QColor color_ = Qt::red;
  qreal size_ = 27;
  QString text_;
  QColor text_color_ = Qt::white;
  QFont font_;
  qreal overhang_ = 0;
};

}  // namespace kelto::app
