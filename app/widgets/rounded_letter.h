#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QQuickPaintedItem>
#include <QString>

namespace kelto::app {

// What a rounded letter paints: a text on a filled form with an optional ring.
struct ShapeConfiguration {
  int shape_type = 0;  // 0 circle, 1 rectangle, 2 triangle, 3 pentagon, 4 (and above) hexagon
  QColor shape_color = Qt::white;
  QColor text_color = Qt::black;
  bool bold = false;
  qreal height = 20;  // h
  qreal width = 20;   // w
  QString text;
  QString font_family;  // empty: "Roboto"
  qreal font_size = 12;
  qreal border_width = 0;  // b
  QColor border_color = Qt::transparent;
};

// The outlines and text of the forms. Pure functions.
namespace shapes {
// (s/2, x) → (s − x, s − x/2) → (x, s − x/2), closed.
QPainterPath TrianglePath(qreal size, qreal inset);
// From the centre through the n + 1 points at angles k × 6.283184 / n, the first straight
// below the centre, at distance size/2 − inset; closed.
QPainterPath PolygonalPath(qreal size, qreal inset, int sides);
// The text's font: the family (or "Roboto") and its fallbacks, weight 700 or 400.
QFont TextFont(const ShapeConfiguration& c);
// The top-left corner of the laid-out text (its size rounded up to whole pixels).
QPointF TextOrigin(const ShapeConfiguration& c);
// The ring, the form and the text, in this order, in a box of (w + 2b) × (h + 2b).
void Draw(QPainter& painter, const ShapeConfiguration& c);
}  // namespace shapes

// A short text on a circle, rectangle, triangle, pentagon or hexagon. Its box is
// (letterWidth + 2 × borderWidth) × (letterHeight + 2 × borderWidth). Changes of the form,
// text, size, colours of text and form and the font size repaint it; changes of the border
// width or colour, the weight and the family alone do not. GUI thread only.
class RoundedLetter : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int shapeType READ shapeType WRITE setShapeType NOTIFY shapeTypeChanged)
  Q_PROPERTY(QColor shapeColor READ shapeColor WRITE setShapeColor NOTIFY shapeColorChanged)
  Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor NOTIFY textColorChanged)
  Q_PROPERTY(bool bold READ bold WRITE setBold NOTIFY boldChanged)
  Q_PROPERTY(qreal letterHeight READ letterHeight WRITE setLetterHeight NOTIFY letterHeightChanged)
  // Negative (the default): as high as it is.
  Q_PROPERTY(qreal letterWidth READ letterWidth WRITE setLetterWidth NOTIFY letterWidthChanged)
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
  Q_PROPERTY(QString fontFamily READ fontFamily WRITE setFontFamily NOTIFY fontFamilyChanged)
  Q_PROPERTY(qreal fontSize READ fontSize WRITE setFontSize NOTIFY fontSizeChanged)
  Q_PROPERTY(qreal borderWidth READ borderWidth WRITE setBorderWidth NOTIFY borderWidthChanged)
  Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY borderColorChanged)
  Q_PROPERTY(int paintCount READ paintCount NOTIFY painted)

 public:
  explicit RoundedLetter(QQuickItem* parent = nullptr);

  void paint(QPainter* painter) override;
  ShapeConfiguration configuration() const;

  int shapeType() const { return c_.shape_type; }
  void setShapeType(int type);
  QColor shapeColor() const { return c_.shape_color; }
  void setShapeColor(const QColor& color);
  QColor textColor() const { return c_.text_color; }
  void setTextColor(const QColor& color);
  bool bold() const { return c_.bold; }
  void setBold(bool bold);
  qreal letterHeight() const { return c_.height; }
  void setLetterHeight(qreal height);
  qreal letterWidth() const { return width_ < 0 ? c_.height : width_; }
  void setLetterWidth(qreal width);
  QString text() const { return c_.text; }
  void setText(const QString& text);
  QString fontFamily() const { return c_.font_family; }
  void setFontFamily(const QString& family);
  qreal fontSize() const { return c_.font_size; }
  void setFontSize(qreal size);
  qreal borderWidth() const { return c_.border_width; }
  void setBorderWidth(qreal width);
  QColor borderColor() const { return c_.border_color; }
  void setBorderColor(const QColor& color);
  // Paints so far (tests of the repaint rule).
  int paintCount() const { return paint_count_; }

 signals:
  void shapeTypeChanged();
  void shapeColorChanged();
  void textColorChanged();
  void boldChanged();
  void letterHeightChanged();
  void letterWidthChanged();
  void textChanged();
  void fontFamilyChanged();
  void fontSizeChanged();
  void borderWidthChanged();
  void borderColorChanged();
  void painted();

 private:
  // `repaint`: whether the change is one that repaints.
  void changedLook(bool repaint);
  // Each input has its own signal, so that a binding of one input over another (the font size
  // over the height) is not woken by its own write.

  ShapeConfiguration c_;
  qreal width_ = -1;
  int paint_count_ = 0;
};

}  // namespace kelto::app
