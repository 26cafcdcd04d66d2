#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QFont>
#include <QQuickPaintedItem>
#include <QString>

namespace kelto::app {

// A line of text whose glyphs show a radial gradient: the text is drawn in white and the
// gradient kept only where the glyphs are (colour glyphs such as emoji included), from
// `innerColor` at the top-left corner to `outerColor` at the item's shorter side, mirrored
// beyond. GUI thread only.
class GradientText : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed)
  Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY changed)
  Q_PROPERTY(QColor innerColor READ innerColor WRITE setInnerColor NOTIFY changed)
  Q_PROPERTY(QColor outerColor READ outerColor WRITE setOuterColor NOTIFY changed)
  Q_PROPERTY(int alignment READ alignment WRITE setAlignment NOTIFY changed)

 public:
  explicit GradientText(QQuickItem* parent = nullptr);

  void paint(QPainter* painter) override;

  QString text() const { return text_; }
  void setText(const QString& text);
  QFont font() const { return font_; }
  void setFont(const QFont& font);
  QColor innerColor() const { return inner_; }
  void setInnerColor(const QColor& color);
  QColor outerColor() const { return outer_; }
  void setOuterColor(const QColor& color);
  int alignment() const { return alignment_; }
  void setAlignment(int alignment);

 signals:
  void changed();

 private:
  void relayout();

  QString text_;
  QFont font_;
  QColor inner_ = Qt::blue;
  QColor outer_ = Qt::red;
  int alignment_ = Qt::AlignCenter;
};

}  // namespace kelto::app
