#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QHash>
#include <QImage>
#include <QVariantList>
#include <memory>

#include "models/charts/cell_look.h"
#include "models/charts/table_layout.h"

namespace kelto::app {

class TableModel;

// A trend table painted as one item over the viewport of a flickable area: the pinned header
// at the top, the frozen issue column at the left and the body, scrolled by contentX and
// contentY, with the connector lines of the line columns. Only the rows and columns in view
// are painted. The geometry is TableLayout's, the cells CellLook's. variant: 0 the fixed set,
// 1 the fitted set (the whole width, no sideways scrolling), 2 the second version. GUI thread
// only.
class TrendTableView : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(kelto::app::TableModel* model READ model WRITE setModel NOTIFY modelChanged)
  Q_PROPERTY(int variant READ variant WRITE setVariant NOTIFY layoutChanged)
  // The width the automatic sizes fit the table into.
  Q_PROPERTY(double available READ available WRITE setAvailable NOTIFY layoutChanged)
  // The fixed set's row lines: 0 those of the trend table, 1 those of the sum table (1.5 after
  // every sixth row, else 0.6).
  Q_PROPERTY(int rowLines READ rowLines WRITE setRowLines NOTIFY layoutChanged)
  Q_PROPERTY(double contentX READ contentX WRITE setContentX NOTIFY scrolled)
  Q_PROPERTY(double contentY READ contentY WRITE setContentY NOTIFY scrolled)
  Q_PROPERTY(QColor background READ background WRITE setBackground NOTIFY lookChanged)
  Q_PROPERTY(QColor headerColor READ headerColor WRITE setHeaderColor NOTIFY lookChanged)
  Q_PROPERTY(QColor headerTextColor READ headerTextColor WRITE setHeaderTextColor NOTIFY lookChanged)
  Q_PROPERTY(QColor shadowColor READ shadowColor WRITE setShadowColor NOTIFY lookChanged)
  Q_PROPERTY(double cellSize READ cellSize NOTIFY layoutChanged)
  Q_PROPERTY(double dividerWidth READ dividerWidth NOTIFY layoutChanged)
  Q_PROPERTY(double headerHeight READ headerHeight NOTIFY layoutChanged)
  Q_PROPERTY(double frozenWidth READ frozenWidth NOTIFY layoutChanged)
  Q_PROPERTY(double contentWidth READ contentWidth NOTIFY layoutChanged)
  Q_PROPERTY(double contentHeight READ contentHeight NOTIFY layoutChanged)
  Q_PROPERTY(int rowCount READ rowCount NOTIFY layoutChanged)
  Q_PROPERTY(int columnCount READ columnCount NOTIFY layoutChanged)
  // The connector lines of the last paint.
  Q_PROPERTY(int segmentCount READ segmentCount NOTIFY painted)

 public:
  explicit TrendTableView(QQuickItem* parent = nullptr);
  ~TrendTableView() override;

  TableModel* model() const { return model_; }
  void setModel(TableModel* model);
  int variant() const { return static_cast<int>(variant_); }
  void setVariant(int variant);
  double available() const { return available_; }
  void setAvailable(double width);
  int rowLines() const { return row_lines_; }
  void setRowLines(int kind);
  double contentX() const { return content_x_; }
  void setContentX(double x);
  double contentY() const { return content_y_; }
  void setContentY(double y);
  QColor background() const { return background_; }
  void setBackground(const QColor& c);
  QColor headerColor() const { return header_color_; }
  void setHeaderColor(const QColor& c);
  QColor headerTextColor() const { return header_text_; }
  void setHeaderTextColor(const QColor& c);
  QColor shadowColor() const { return shadow_; }
  void setShadowColor(const QColor& c);

  double cellSize() const { return grid_.c; }
  double dividerWidth() const { return grid_.d; }
  double headerHeight() const { return grid_.header; }
  double frozenWidth() const { return grid_.left; }
  double contentWidth() const { return grid_.left + grid_.width; }
  double contentHeight() const { return grid_.header + grid_.rowY.back(); }
  int rowCount() const { return static_cast<int>(grid_.rowY.size()) - 1; }
  int columnCount() const { return static_cast<int>(grid_.x.size()); }
  int segmentCount() const { return segment_count_; }

  // For tests and keys: the text of a cell (its miss number when a miss is what it shows),
  // the texts of the hits of a row across the columns 1 … m − 1, a cell's shape in item
  // coordinates at the current scroll (empty when it is out of view or draws nothing), the
  // shown colour of that shape, and the text colour of a filled chip (a rectangle or text
  // cell; invalid for any other shape).
  Q_INVOKABLE QString cellText(int column, int row, int position) const;
  Q_INVOKABLE QVariantList hitTexts(int row) const;
  Q_INVOKABLE QRectF cellRect(int column, int row, int position) const;
  Q_INVOKABLE QColor cellColor(int column, int row, int position) const;
  Q_INVOKABLE QColor chipTextColor(int column, int row, int position) const;
  // The body y (contentY) that brings a row to the top.
  Q_INVOKABLE double rowTop(int row) const;

  void paint(QPainter* painter) override;

 protected:
  void itemChange(ItemChange change, const ItemChangeData& value) override;

 signals:
  void modelChanged();
  void layoutChanged();
  void scrolled();
  void lookChanged();
  void painted();

 private:
  void relayout();
  CellFlags flags() const;
  const FtCell* cellAt(int column, int row, int position) const;
  // The slot of a cell, in item coordinates at the current scroll.
  QRectF slotRect(int column, int row, int position) const;
  QRectF shapeRect(const QRectF& slot, const CellLook& look) const;
  double columnLeft(int column) const;
  int cellsOf(int column, const FtRow& row) const;
  double rowLine(int row) const;
  // The size of one device pixel of the window (1 when not shown); 0 for the fitted table,
  // whose lines are not snapped.
  double pixel() const;

  void paintStrip(QPainter& p, int column, int row, double x, double y) const;
  void paintCell(QPainter& p, const CellLook& look, const QRectF& shape) const;
  // Draws the look from the sprite cache: equal looks are painted once.
  void drawCell(QPainter& p, const CellLook& look, const QRectF& shape) const;
  void paintHeader(QPainter& p, int column, double x) const;
  int paintConnectors(QPainter& p, std::pair<int, int> rows, std::pair<int, int> columns) const;

  QPointer<TableModel> model_;
  std::shared_ptr<const FtTable> table_;
  TableLayout::Variant variant_ = TableLayout::Variant::kFixed;
  double available_ = 0;
  int row_lines_ = 0;
  double content_x_ = 0;
  double content_y_ = 0;
  QColor background_ = QColor(0xFA, 0xFA, 0xFA);
  QColor header_color_ = Qt::white;
  QColor header_text_ = QColor::fromRgba(cell_colors::kBlack54);
  QColor shadow_ = Qt::black;
  TableLayout::Grid grid_;
  std::vector<TableLayout::Column> columns_;
  int segment_count_ = 0;
  // Painted looks by their key, at the device pixel ratio of `sprite_scale_`.
  mutable QHash<QString, QImage> sprites_;
  mutable qreal sprite_scale_ = 0;
};

}  // namespace kelto::app
