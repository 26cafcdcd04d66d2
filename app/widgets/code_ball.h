#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QQuickItem>
#include <QSizeF>
#include <QString>
#include <QVariantAnimation>

namespace kelto::app {

// A number ball: the item is exactly ballWidth × ballHeight; it paints, reaching
// `Margin(elevation)` beyond its box on every side, the soft shadow of the given depth, the
// radial fill at opacity 0.72, 0.81, 0.9 and 1.0, the 0.3-pixel border and the centred text.
// Circle: corner radius height / 2; otherwise 3. Changes of size, shape and fill after the
// first layout animate over 200 ms. A painted look is kept in a process-wide image cache
// (guarded by a mutex), so equal balls are painted once. GUI thread only, apart from the
// scene-graph update, which runs while the GUI thread waits.
class CodeBall : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY lookChanged)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY lookChanged)
  // Transparent (the default): no border.
  Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY lookChanged)
  // Transparent (the default): black on a light fill, white on a dark one.
  Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor NOTIFY lookChanged)
  Q_PROPERTY(qreal ballWidth READ ballWidth WRITE setBallWidth NOTIFY lookChanged)
  Q_PROPERTY(qreal ballHeight READ ballHeight WRITE setBallHeight NOTIFY lookChanged)
  Q_PROPERTY(qreal elevation READ elevation WRITE setElevation NOTIFY lookChanged)
  Q_PROPERTY(bool circle READ circle WRITE setCircle NOTIFY lookChanged)
  // 0 (the default): medium, 500.
  Q_PROPERTY(int fontWeight READ fontWeight WRITE setFontWeight NOTIFY lookChanged)
  Q_PROPERTY(QColor shownTextColor READ shownTextColor NOTIFY lookChanged)
  Q_PROPERTY(qreal fontPixelSize READ fontPixelSize NOTIFY lookChanged)

 public:
  // What one frame paints.
  struct Look {
    QSizeF size;
    QColor fill;
    QColor border;  // alpha 0: none
    QColor text_color;
    qreal radius = 3;
    qreal elevation = 0;
    bool circle = false;
    QString text;
    int weight = 500;
  };

  explicit CodeBall(QQuickItem* parent = nullptr);
  ~CodeBall() override;

  // Paints `look` with the ball's top-left corner at `origin`; the shadow reaches
  // Margin(look.elevation) around it.
  static void Paint(QPainter& painter, const Look& look, QPointF origin);
  static qreal Margin(qreal elevation);
  // Flutter's estimate: (L + 0.05)² > 0.15 is light, L the relative luminance.
  static bool IsLight(const QColor& color);
  // 0.6 × height for one character, 0.51 × height otherwise.
  static qreal FontPixelSize(const QString& text, qreal height);
  // "Roboto" and its fallbacks, then the installed sans.
  static QFont BallFont(qreal pixel_size, int weight);

  QString text() const { return text_; }
  void setText(const QString& text);
  QColor color() const { return color_; }
  void setColor(const QColor& color);
  QColor borderColor() const { return border_color_; }
  void setBorderColor(const QColor& color);
  QColor textColor() const { return text_color_; }
  void setTextColor(const QColor& color);
  qreal ballWidth() const { return ball_width_; }
  void setBallWidth(qreal width);
  qreal ballHeight() const { return ball_height_; }
  void setBallHeight(qreal height);
  qreal elevation() const { return elevation_; }
  void setElevation(qreal elevation);
  bool circle() const { return circle_; }
  void setCircle(bool circle);
  int fontWeight() const { return font_weight_; }
  void setFontWeight(int weight);
  QColor shownTextColor() const;
  qreal fontPixelSize() const { return FontPixelSize(text_, ball_height_); }

  // The look of the current animation frame.
  Look currentLook() const;
  // The look painted at `scale` device pixels per pixel, from the cache when it is there.
  static QImage Image(const Look& look, qreal scale, bool cache = true);

 signals:
  void lookChanged();

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

 private:
  // The look that the inputs ask for.
  Look target() const;
  // Starts the move from the current frame to the target (or jumps there before the first
  // layout).
  void retarget(bool animate);

  QString text_;
  QColor color_ = QColor(0xF4, 0x43, 0x36);
  QColor border_color_ = Qt::transparent;
  QColor text_color_ = Qt::transparent;
  qreal ball_width_ = 30;
  qreal ball_height_ = 30;
  qreal elevation_ = 0;
  bool circle_ = false;
  int font_weight_ = 0;

  Look from_;
  Look to_;
  qreal progress_ = 1;
  QVariantAnimation animation_;
};

}  // namespace kelto::app
