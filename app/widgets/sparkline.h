#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <vector>

namespace kelto::app {

// A line of values over their index, without axes, grid, dots or fill: the values span the
// item's height (a flat line lies in the middle). GUI thread only.
class Sparkline : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QVariantList data READ data WRITE setData NOTIFY dataChanged)
  Q_PROPERTY(double lineWidth READ lineWidth WRITE setLineWidth NOTIFY lookChanged)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY lookChanged)
  Q_PROPERTY(int pointCount READ pointCount NOTIFY dataChanged)

 public:
  explicit Sparkline(QQuickItem* parent = nullptr);

  QVariantList data() const { return data_; }
  void setData(const QVariantList& data);
  double lineWidth() const { return line_width_; }
  void setLineWidth(double width);
  QColor color() const { return color_; }
  void setColor(const QColor& color);
  int pointCount() const { return static_cast<int>(values_.size()); }

  void paint(QPainter* painter) override;

 signals:
  void dataChanged();
  void lookChanged();

 private:
  QVariantList data_;
  std::vector<double> values_;
  double line_width_ = 1;
  QColor color_ = Qt::blue;
};

}  // namespace kelto::app
