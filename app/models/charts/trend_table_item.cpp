/*
 * Paints a trend table as one item: tinted column strips, cells, row lines, connector lines and a
 * pinned header, with the first column frozen in the variants that scroll. relayout() turns the
 * model's table, the cell size and the available width into grid_, and the painting and query
 * methods read their positions from it. Changes to the table, settings or variant go through
 * relayout(), while scrolling, colours and display switches only repaint. Cells pass from
 * CellLook::Of() to drawCell(), which keeps their pictures in sprites_ until the next relayout or
 * a change of device pixel ratio.
 */
#include "models/charts/trend_table_item.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QQuickWindow>
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "models/charts/table_model.h"
#include "models/shell/theme_model.h"
#include "widgets/code_ball.h"

namespace kelto::app {

namespace {

using V = TableLayout::Variant;
using K = CellLook::Kind;

// The opacity replaces the alpha the colour came with; it is not multiplied into it.
QColor Alpha(QRgb colour, double opacity) {
  QColor c = QColor::fromRgba(colour);
  c.setAlphaF(static_cast<float>(opacity));
  return c;
}

QFont TextFont(double pixels, bool bold = false) {
  QFont f;
  // Never below 1, since Qt refuses a pixel size of zero or less.
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
  if (bold) f.setBold(true);
  return f;
}

// A text wider than its box is drawn smaller, down to 0.7 of its size, so that it fits whole
// (an issue "26-067" in a narrow frozen column); what still does not fit is elided.
void CentredText(QPainter& p, const QRectF& box, const QString& text, const QFont& font,
                 const QColor& colour) {
  if (text.isEmpty()) return;
  QFont shown = font;
  const double wide = QFontMetricsF(font).horizontalAdvance(text);
  if (wide > box.width() && font.pixelSize() > 1) {
    // A text 40 wide in a box of 30 scales by 0.75, so a 20 pixel font becomes 15. At 60 wide the
    // ratio of 0.5 is raised to 0.7, the font becomes 14 and the rest is elided. Rounding down
    // keeps the smaller text from growing past the box.
    const double scale = std::max(0.7, box.width() / wide);
    shown.setPixelSize(std::max(1, static_cast<int>(std::floor(font.pixelSize() * scale))));
  }
  p.setFont(shown);
  p.setPen(colour);
  const QFontMetricsF fm(shown);
  p.drawText(box, Qt::AlignCenter, fm.elidedText(text, Qt::ElideRight, box.width()));
}

}  // namespace

TrendTableView::TrendTableView(QQuickItem* parent) : QQuickPaintedItem(parent) {
  // Opaque painting obliges paint() to cover the whole item, which its first fill does.
  setOpaquePainting(true);
  setAntialiasing(true);
  // rowY holds the top of each row and, as its last entry, the height of the rows together. An
  // empty table therefore still has one entry, and back() stays valid before the first layout.
  grid_.rowY.assign(1, 0);
  connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
  connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

TrendTableView::~TrendTableView() = default;

// The old model is disconnected first, or it would go on triggering layouts here. A new table or
// setting can move the geometry and needs relayout(); the switches change only how cells look, so
// a repaint is enough.
void TrendTableView::setModel(TableModel* model) {
  if (model_ == model) return;
  if (model_) disconnect(model_, nullptr, this, nullptr);
  model_ = model;
  if (model_) {
    connect(model_, &TableModel::tableChanged, this, &TrendTableView::relayout);
    connect(model_, &ChartSettingsModel::settingsChanged, this, &TrendTableView::relayout);
    connect(model_, &TableModel::flagsChanged, this, [this] { update(); });
  }
  emit modelChanged();
  relayout();
}

void TrendTableView::setVariant(int variant) {
  // 1 is the fitted table and 2 the second version; other numbers fall back to the fixed one.
  const V v = variant == 1 ? V::kFitted : variant == 2 ? V::kV2 : V::kFixed;
  if (v == variant_) return;
  variant_ = v;
  relayout();
}

void TrendTableView::setAvailable(double width) {
  if (width == available_) return;
  available_ = width;
  relayout();
}

void TrendTableView::setRowLines(int kind) {
  if (kind == row_lines_) return;
  row_lines_ = kind;
  relayout();
}

// The grid does not depend on the scroll offset, which is taken off only when positions are worked
// out. Scrolling thus costs a repaint and keeps the sprites.
void TrendTableView::setContentX(double x) {
  if (x == content_x_) return;
  content_x_ = x;
  emit scrolled();
  update();
}

void TrendTableView::setContentY(double y) {
  if (y == content_y_) return;
  content_y_ = y;
  emit scrolled();
  update();
}

// Colours take no part in the grid, so the setters repaint without a new layout. An unchanged
// colour is dropped, which also stops a binding from signalling in a circle.
#define KELTO_COLOUR_SETTER(name, field)     \
  void TrendTableView::name(const QColor& c) { \
    if (c == field) return;                   \
    field = c;                                \
    emit lookChanged();                       \
    update();                                 \
  }
KELTO_COLOUR_SETTER(setBackground, background_)
KELTO_COLOUR_SETTER(setHeaderColor, header_color_)
KELTO_COLOUR_SETTER(setHeaderTextColor, header_text_)
KELTO_COLOUR_SETTER(setShadowColor, shadow_)
#undef KELTO_COLOUR_SETTER

double TrendTableView::pixel() const {
  // The fitted table keeps its exact lines: its pictures have fixed heights.
  if (variant_ == V::kFitted) return 0;
  // The size of one device pixel in item units: 0.5 at a ratio of 2. Until the item is in a window
  // a ratio of 1 is assumed, and itemChange() lays the table out again when it enters one.
  const QQuickWindow* w = window();
  return 1.0 / (w ? w->effectiveDevicePixelRatio() : 1.0);
}

double TrendTableView::rowLine(int row) const {
  // Kind 1 draws a heavier line below every sixth row, that is after rows 5, 11, 17 counted from
  // 0. It is at least one device pixel thicker than the thin line, so the groups stay visible even
  // where both would snap to the same thickness.
  if (row_lines_ == 1) {
    const double px = pixel();
    const double thin = TableLayout::SnapLine(0.6, px);
    return (row + 1) % 6 == 0 ? std::max(thin + px, TableLayout::SnapLine(1.5, px)) : thin;
  }
  return TableLayout::RowDivider(variant_, row, grid_.d, pixel());
}

void TrendTableView::relayout() {
  // The cell size may change here, so the cached pictures are dropped. table_ shares ownership,
  // which keeps the painted table alive until the next layout even if the model has moved on.
  sprites_.clear();
  table_ = model_ ? model_->data() : nullptr;
  columns_ = table_ ? TableLayout::Columns(*table_) : std::vector<TableLayout::Column>{};
  // Headers without a column draw nothing.
  if (table_ && columns_.size() > table_->columns.size()) columns_.resize(table_->columns.size());
  // The first column sets the row count for the whole grid.
  const int rows = table_ && !table_->columns.empty()
                       ? static_cast<int>(table_->columns.front().rows.size())
                       : 0;
  const double d = model_ ? model_->dividerWidth() : 0.6;
  double c = model_ ? model_->cellSize() : 27;
  // The fitted variant always derives its cell size from the available width, the second version
  // only while automatic size is on. Otherwise the model's own size stands. model_ needs no test
  // here, since table_ can only have come from it.
  if (table_ && available_ > 0) {
    if (variant_ == V::kFitted) {
      c = TableLayout::FittedCellSize(columns_, available_);
    } else if (variant_ == V::kV2 && model_->autoBallSize()) {
      c = TableLayout::V2CellSize(columns_, available_, d);
    }
  }
  // The negated test also catches NaN, so a fit that yields no usable size falls back to the
  // model's cell size, or to 27 without a model.
  if (!(c > 0)) c = model_ ? model_->cellSize() : 27;
  grid_ = TableLayout::Arrange(variant_, columns_, rows, c, d, pixel());
  // Kind 1 has its own line thicknesses, so the row tops from Arrange() are replaced. With cells
  // of 27 and lines of 1 they become 0, 28, 56, and the last entry takes the total. The sum uses
  // rowLine(), the same function paint() draws with, so lines and rows cannot drift apart.
  if (row_lines_ == 1) {
    double y = 0;
    for (int r = 0; r < rows; ++r) {
      grid_.rowY[static_cast<size_t>(r)] = y;
      y += c + rowLine(r);
    }
    grid_.rowY.back() = y;
  }
  emit layoutChanged();
  update();
}

void TrendTableView::itemChange(ItemChange change, const ItemChangeData& value) {
  QQuickPaintedItem::itemChange(change, value);
  // The row lines are whole device pixels of the window the table is shown in.
  if (change == ItemSceneChange || change == ItemDevicePixelRatioHasChanged) relayout();
}

// Without a model the defaults of CellFlags apply. The ground colour is not set here because it
// differs from row to row; paintStrip() fills it in.
CellFlags TrendTableView::flags() const {
  CellFlags f;
  if (!model_) return f;
  f.showMiss = model_->showMiss();
  f.showTh = model_->showTh();
  f.showCh = model_->showCh();
  f.showLh = model_->showLh();
  f.showBh = model_->showBh();
  f.showZlXL = model_->showZlXL();
  f.ballShadow = model_->ballShadow();
  return f;
}

int TrendTableView::cellsOf(int column, const FtRow& row) const {
  // The first row fixes a column's cell count; a longer row is cut there.
  const int k = columns_[static_cast<size_t>(column)].k;
  return std::min(static_cast<int>(row.cells.size()), k);
}

// Returns null for a column, row or position outside the table, so the query methods below need
// only this one check. The pointer belongs to table_ and is good only until the next relayout().
const FtCell* TrendTableView::cellAt(int column, int row, int position) const {
  if (!table_ || column < 0 || column >= columnCount() || row < 0) return nullptr;
  const FtColumn& col = table_->columns[static_cast<size_t>(column)];
  if (row >= static_cast<int>(col.rows.size())) return nullptr;
  const FtRow& r = col.rows[static_cast<size_t>(row)];
  if (position < 0 || position >= cellsOf(column, r)) return nullptr;
  return &r.cells[static_cast<size_t>(position)];
}

double TrendTableView::columnLeft(int column) const {
  const double x = grid_.x[static_cast<size_t>(column)];
  // The first column and the fitted variant do not scroll. Elsewhere x counts from the right edge
  // of the frozen part: with a left width of 60, x 100 and a scroll of 30 the column starts at
  // 130.
  if (column == 0 || variant_ == V::kFitted) return x;
  return grid_.left + x - content_x_;
}

QRectF TrendTableView::slotRect(int column, int row, int position) const {
  const double c = grid_.c;
  const double w = columns_[static_cast<size_t>(column)].w;
  const double x = columnLeft(column) + TableLayout::CellX(variant_, c, grid_.d, w, position);
  // The result is in item coordinates, so a row scrolled up gets a y above the header's lower
  // edge, or a negative one.
  const double y = grid_.header + grid_.rowY[static_cast<size_t>(row)] - content_y_;
  return QRectF(x, y, w * c, c);
}

QRectF TrendTableView::shapeRect(const QRectF& slot, const CellLook& look) const {
  // The shape keeps its own size and shares only the centre with the slot, so it may be smaller or
  // larger than the slot.
  QRectF r(QPointF(0, 0), look.size);
  r.moveCenter(slot.center());
  return r;
}

void TrendTableView::paintCell(QPainter& p, const CellLook& look, const QRectF& shape) const {
  switch (look.kind) {
    case K::kNone:
      return;
    case K::kText:
    case K::kRect:
      // A fill with alpha 0 means a text without a box.
      if (qAlpha(look.fill) != 0) p.fillRect(shape, QColor::fromRgba(look.fill));
      CentredText(p, shape, look.text, TextFont(look.fontSize, look.bold),
                  QColor::fromRgba(look.textColor));
      break;
    case K::kBall:
      if (look.raised) {
        CodeBall::Look l;
        l.size = look.size;
        l.fill = QColor::fromRgba(look.fill);
        l.border = Qt::transparent;
        l.text_color = QColor::fromRgba(look.textColor);
        l.radius = look.size.height() / 2;
        // The margin in drawCell() is worked out for this same elevation of 3; a higher one here
        // would need a wider margin there, or the shadow could be cut off at the sprite's edge.
        l.elevation = 3;
        l.circle = true;
        l.text = look.text;
        const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
        const QImage image = CodeBall::Image(l, dpr);
        const qreal m = CodeBall::Margin(l.elevation);
        // The picture includes the shadow's margin on every side, so its target is the shape grown
        // by that margin; the ball itself then lands exactly on the shape.
        p.drawImage(QRectF(shape.topLeft() - QPointF(m, m), shape.size() + QSizeF(2 * m, 2 * m)),
                    image);
      } else {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(look.fill));
        p.drawEllipse(shape);
        CentredText(p, shape, look.text, CodeBall::BallFont(look.fontSize, 500),
                    QColor::fromRgba(look.textColor));
      }
      break;
    case K::kRing:
      p.setPen(QPen(QColor::fromRgba(look.ring), 0.5));
      p.setBrush(QColor::fromRgba(look.fill));
      p.drawEllipse(shape);
      CentredText(p, shape, look.text, TextFont(look.fontSize), QColor::fromRgba(look.textColor));
      break;
  }
  // A count of 1 gets no badge. The badge overlaps the top right corner: at size 8 it starts 6
  // left of the shape's right edge and 1.6 above its top, so 2 of its width stand out to the
  // right.
  if (look.badge >= 2) {
    const double b = std::max(look.badgeSize, 6.0);
    const QRectF badge(shape.right() - b * 0.75, shape.top() - b * 0.2, b, b);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(cell_colors::kPurple));
    p.drawEllipse(badge);
    CentredText(p, badge, QString::number(look.badge), TextFont(b * 2.4 / 2.7),
                Qt::white);
  }
}

// Equal looks are painted once and then copied, which spares the text and shadow work on each
// scroll step.
void TrendTableView::drawCell(QPainter& p, const CellLook& look, const QRectF& shape) const {
  if (look.kind == K::kNone) return;
  const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
  // Sprites are made for one device pixel ratio and would be blurred at another. The limit of
  // 20000 bounds the memory; the cache is emptied whole and refills with what is on screen.
  if (dpr != sprite_scale_ || sprites_.size() > 20000) {
    sprites_.clear();
    sprite_scale_ = dpr;
  }
  // The sprite reaches beyond the shape for the badge and the raised ball's shadow.
  const double margin = std::ceil(std::max(look.raised ? CodeBall::Margin(3) : 0.0,
                                           look.badge >= 2 ? std::max(look.badgeSize, 6.0) : 0.0));
  // Sprites land on whole device pixels, so that one sprite serves every place.
  const QString key = QString::number(static_cast<int>(look.kind)) + u'|' +
                      QString::number(look.size.width(), 'f', 2) + u'x' +
                      QString::number(look.size.height(), 'f', 2) + u'|' +
                      QString::number(look.fill, 16) + u'|' + QString::number(look.ring, 16) +
                      u'|' + QString::number(look.textColor, 16) + u'|' +
                      QString::number(look.fontSize, 'f', 2) + (look.bold ? u'b' : u'n') +
                      (look.raised ? u'r' : u'f') + QString::number(look.badge) + u'|' +
                      look.text;
  auto it = sprites_.constFind(key);
  if (it == sprites_.cend()) {
    // The extra unit and pixel leave room for smoothed edges and for toSize(), which rounds to the
    // nearest. A shape 20 wide with a margin of 3 gives a box of 27, which at a ratio of 2 makes
    // 54 + 1 = 55 pixels.
    const QSizeF box(look.size.width() + 2 * margin + 1, look.size.height() + 2 * margin + 1);
    QImage image((box * dpr).toSize() + QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter ip(&image);
    ip.setRenderHint(QPainter::Antialiasing, true);
    ip.setRenderHint(QPainter::TextAntialiasing, true);
    paintCell(ip, look, QRectF(QPointF(margin, margin), look.size));
    ip.end();
    it = sprites_.insert(key, image);
  }
  // The margin is taken off again, so the shape and not the sprite's corner meets the slot. At a
  // ratio of 2 a position of 10.3 becomes round(20.6) / 2 = 10.5.
  const QPointF at(std::round((shape.x() - margin) * dpr) / dpr,
                   std::round((shape.y() - margin) * dpr) / dpr);
  p.drawImage(at, *it);
}

void TrendTableView::paintStrip(QPainter& p, int column, int row, double x, double y) const {
  const FtRow& r = table_->columns[static_cast<size_t>(column)].rows[static_cast<size_t>(row)];
  const TableLayout::Column& col = columns_[static_cast<size_t>(column)];
  const double c = grid_.c;
  const double d = grid_.d;
  const double width = grid_.strip[static_cast<size_t>(column)];
  // The first cell decides for the whole row: outside the fitted variant a statistics row is
  // tinted black instead of in its own colour.
  const bool stats = variant_ != V::kFitted && !r.cells.empty() &&
                     r.cells.front().marks.has(FtCellStat::tsStats);
  const QRgb tint = stats ? 0xFF000000 : r.shapeColor;
  // Rows alternate, the odd ones being the darker, counted from 0. The row index of the table is
  // used, so the bands move with the rows when scrolling.
  const double opacity = row % 2 == 1 ? 0.09 : (variant_ == V::kV2 ? 0.027 : 0.045);
  const QColor strip = Alpha(tint, opacity);
  p.fillRect(QRectF(x, y, width, c), strip);
  // Cell lines: the fitted and fixed sets from the left edge, on the slots' edges.
  const double step = TableLayout::SlotWidth(variant_, c, d, col.w);
  // CellLines() is given the bare cell width in the second version and the slot width less 1 in
  // the others. In the second version a line ends at its x, hence the shift by its own width
  // below.
  const double a = variant_ == V::kV2 ? col.w * c : step - 1;
  for (const TableLayout::Line& line : TableLayout::CellLines(variant_, col.k, a, d)) {
    p.fillRect(QRectF(x + line.x - (variant_ == V::kV2 ? line.width : 0), y, line.width, c),
               Qt::white);
  }
  CellFlags f = flags();
  // The strip is translucent, so it is blended with the background to give the colour that really
  // lies behind the cells. It changes with the row's tint and parity and is therefore set per
  // strip.
  f.ground = Over(strip.rgba(), background_.rgb());
  const int n = cellsOf(column, r);
  for (int i = 0; i < n; ++i) {
    const CellLook look = CellLook::Of(variant_, r.cells[static_cast<size_t>(i)], f, c);
    if (look.kind == K::kNone) continue;
    const QRectF slot(x + TableLayout::CellX(variant_, c, d, col.w, i), y, col.w * c, c);
    drawCell(p, look, shapeRect(slot, look));
  }
}

void TrendTableView::paintHeader(QPainter& p, int column, double x) const {
  const FtHeader& h = table_->headers[static_cast<size_t>(column)];
  const FtColumn& col = table_->columns[static_cast<size_t>(column)];
  const TableLayout::Column& lc = columns_[static_cast<size_t>(column)];
  const double c = grid_.c;
  const double d = grid_.d;
  const double w = grid_.strip[static_cast<size_t>(column)];
  const double hh = grid_.headerCells;
  // The title takes the colour of the first row, or the header's own when the column has no rows.
  const QRgb first = col.rows.empty() ? h.shapeColor : col.rows.front().shapeColor;
  // Without sub-titles the title fills the full header height, in a font of a third of the shorter
  // side, so narrow columns get smaller text.
  if (h.subTitles.empty()) {
    p.fillRect(QRectF(x, 0, w, hh), Alpha(h.shapeColor, 0.3));
    CentredText(p, QRectF(x, 0, w, hh), h.title, TextFont(std::min(w, hh) / 3), header_text_);
    return;
  }
  const double line = variant_ == V::kV2 ? d : 0.6;
  p.fillRect(QRectF(x, 0, w, c), Alpha(first, 0.3));
  CentredText(p, QRectF(x, 0, w, c), h.title, TextFont(c / 1.8), header_text_);
  p.fillRect(QRectF(x, c, w, line), Qt::white);
  const double y = c + line;
  // The sub-titles get what the title row and its line leave over: with cells of 27, a line of 0.6
  // and a header of 50 the band is 22.4 high.
  const double band = hh - y;
  p.fillRect(QRectF(x, y, w, band), Alpha(h.shapeColor, 0.36));
  const int n = static_cast<int>(h.subTitles.size());
  // Labels on the cells' slots when there is one per cell, else spread evenly.
  const double slot = n == lc.k ? TableLayout::SlotWidth(variant_, c, d, lc.w) : w / n;
  const QFont font = TextFont(band / 1.8);
  for (int i = 0; i < n; ++i) {
    const double lx = n == lc.k ? TableLayout::CellX(variant_, c, d, lc.w, i) : i * slot;
    CentredText(p, QRectF(x + lx, y, lc.w * c, band), h.subTitles[static_cast<size_t>(i)], font,
                header_text_);
    // The divider stands just before its label and is left out at the first one, where the
    // column's own edge is.
    if (i > 0) {
      const double t = variant_ == V::kV2 ? d : 0.6;
      p.fillRect(QRectF(x + lx - t, y, t, band), Qt::white);
    }
  }
}

int TrendTableView::paintConnectors(QPainter& p, std::pair<int, int> rows,
                                    std::pair<int, int> columns) const {
  const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
  // At least one device pixel wide, but never under 0.39: 1 at a ratio of 1, 0.5 at 2 and 0.39 at
  // 3.
  const double pen = std::max(0.39, 1.0 / dpr);
  // The ground colour is left unset, as only the hit mark, kind and size of a look are used here;
  // the line's colour comes from the cell.
  const CellFlags f = flags();
  const double c = grid_.c;
  int drawn = 0;
  auto line = [&](const QRectF& from, const QRectF& to, QRgb colour) {
    const auto seg = TableLayout::Connector(from, to);
    // Connector() may give no segment for a pair of shapes; such a pair is not counted either.
    if (!seg) return;
    p.setPen(QPen(QColor::fromRgba(colour), pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(seg->from, seg->to);
    ++drawn;
  };
  // The last hit of a row: of two hits in one row, the one filed last is joined.
  auto lastHit = [&](int column, int row, QRectF* rect) -> const FtCell* {
    const FtRow& r = table_->columns[static_cast<size_t>(column)].rows[static_cast<size_t>(row)];
    for (int i = cellsOf(column, r) - 1; i >= 0; --i) {
      const FtCell& cell = r.cells[static_cast<size_t>(i)];
      const CellLook look = CellLook::Of(variant_, cell, f, c);
      if (!look.hit) continue;
      *rect = shapeRect(slotRect(column, row, i), look);
      return &cell;
    }
    return nullptr;
  };
  // The frozen column is on screen at every scroll position, so it is added to the visible range.
  // The fitted variant has no scrolled part and takes its columns in full.
  std::vector<int> shown;
  shown.push_back(0);
  for (int i = columns.first; i < columns.second; ++i) shown.push_back(i);
  if (variant_ == V::kFitted) {
    shown.clear();
    for (int i = 0; i < columnCount(); ++i) shown.push_back(i);
  }
  for (int column : shown) {
    const FtColumn& col = table_->columns[static_cast<size_t>(column)];
    if (col.line) {
      for (int r = rows.first; r + 1 < rows.second; ++r) {
        QRectF a;
        QRectF b;
        const FtCell* from = lastHit(column, r, &a);
        // Only neighbouring rows are joined, so a row without a hit breaks the line instead of
        // being bridged. The segment has the colour of the upper cell.
        if (!from || !lastHit(column, r + 1, &b)) continue;
        line(a, b, from->shapeColor);
      }
    } else if (variant_ == V::kFitted) {
      // Links by the cells' own ids, within the column.
      std::unordered_map<QString, QRectF> ids;
      // Links are drawn in a second pass because a target may lie in a later row than its source
      // and would not yet be in ids.
      std::vector<std::pair<const FtCell*, QRectF>> sources;
      for (int r = rows.first; r < rows.second; ++r) {
        const FtRow& row = col.rows[static_cast<size_t>(r)];
        for (int i = 0; i < cellsOf(column, row); ++i) {
          const FtCell& cell = row.cells[static_cast<size_t>(i)];
          if (!cell.id()) continue;
          const CellLook look = CellLook::Of(variant_, cell, f, c);
          // Hits and rings can be targets, but only hits start a link. When an id occurs twice,
          // the later cell replaces the earlier one.
          if (!look.hit && look.kind != K::kRing) continue;
          const QRectF rect = shapeRect(slotRect(column, r, i), look);
          ids[*cell.id()] = rect;
          if (look.hit && cell.targetIds()) sources.emplace_back(&cell, rect);
        }
      }
      for (const auto& [cell, rect] : sources) {
        for (const QString& t : *cell->targetIds()) {
          // A target outside the visible rows is not in ids, and its link is left out.
          if (auto it = ids.find(t); it != ids.end()) line(rect, it->second, cell->shapeColor);
        }
      }
    }
  }
  return drawn;
}

// Painted from back to front, since later steps cover what earlier ones leave sticking out: body,
// frozen column, row lines, connectors, header, frozen edge. Changing the order would let scrolled
// cells show over the pinned parts.
void TrendTableView::paint(QPainter* painter) {
  QPainter& p = *painter;
  const double vw = width();
  const double vh = height();
  p.fillRect(QRectF(0, 0, vw, vh), background_);
  int segments = 0;
  if (table_ && columnCount() > 0 && rowCount() >= 0) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const double header = grid_.header;
    const double left = variant_ == V::kFitted ? 0 : grid_.left;
    const auto rows = TableLayout::VisibleRows(grid_, content_y_, vh - header);
    const auto cols = TableLayout::VisibleColumns(grid_, content_x_, vw - left);
    // The right edge of the table's content in the view. With a left part of 60, a scrolled width
    // of 500 and an offset of 100 it is 460, and in a wider view the row lines end there.
    const double body_w = variant_ == V::kFitted ? grid_.left : left + grid_.width - content_x_;
    const QRectF body(0, header, std::min(vw, body_w), vh - header);

    auto paintRows = [&](int column) {
      for (int r = rows.first; r < rows.second; ++r) {
        const double y = header + grid_.rowY[static_cast<size_t>(r)] - content_y_;
        paintStrip(p, column, r, columnLeft(column), y);
      }
    };
    // Body: the scrolled columns, then the frozen one over them.
    p.save();
    // The clip keeps a half-scrolled column off the frozen one and a half-scrolled row off the
    // header.
    p.setClipRect(QRectF(left, header, vw - left, vh - header));
    if (variant_ == V::kFitted) {
      for (int i = 0; i < columnCount(); ++i) paintRows(i);
    } else {
      for (int i = cols.first; i < cols.second; ++i) {
        paintRows(i);
        if (variant_ == V::kV2 && i + 1 < columnCount()) {
          const double sx = columnLeft(i) + grid_.strip[static_cast<size_t>(i)];
          // A thin white line in the middle of the gap: with a separator of 4 and a divider of 0.6
          // it is 0.36 thick and starts 1.82 after the strip.
          const double t = 0.6 * grid_.d;
          p.fillRect(QRectF(sx + (grid_.separator - t) / 2, header, t, vh - header), Qt::white);
        }
      }
    }
    p.restore();
    if (variant_ != V::kFitted) {
      p.save();
      p.setClipRect(QRectF(0, header, left, vh - header));
      paintRows(0);
      p.restore();
    }
    // Row lines across the whole width.
    for (int r = rows.first; r < rows.second; ++r) {
      // On a device-pixel edge, so that the line keeps its whole thickness.
      const double px = pixel();
      double y = header + grid_.rowY[static_cast<size_t>(r)] - content_y_ + grid_.c;
      // With a device pixel of 0.5, a y of 55.3 moves to 55.5. The fitted variant has a pixel of 0
      // and keeps its exact position.
      if (px > 0) y = std::round(y / px) * px;
      p.fillRect(QRectF(0, y, body.width(), rowLine(r)), Qt::white);
    }
    // Connector lines over the body.
    p.save();
    p.setClipRect(body);
    segments = paintConnectors(p, rows, cols);
    p.restore();
    // The pinned header.
    p.fillRect(QRectF(0, 0, vw, header), header_color_);
    p.save();
    p.setClipRect(QRectF(left, 0, vw - left, header));
    if (variant_ == V::kFitted) {
      for (int i = 0; i < columnCount(); ++i) paintHeader(p, i, columnLeft(i));
    } else {
      for (int i = cols.first; i < cols.second; ++i) paintHeader(p, i, columnLeft(i));
    }
    p.restore();
    // Drawn after the clip is lifted, because the frozen header cell lies in the area the clip
    // shut out.
    if (variant_ != V::kFitted) paintHeader(p, 0, 0);
    p.fillRect(QRectF(0, grid_.headerCells, std::min(vw, body_w), header - grid_.headerCells),
               Qt::white);
    // The frozen column's edge: a white strip with a soft shadow while it is scrolled over.
    if (variant_ != V::kFitted) {
      const double sep = variant_ == V::kV2 ? grid_.separator : grid_.d;
      const double sx = left - sep;
      p.fillRect(QRectF(sx, 0, sep, std::min(vh, header + grid_.rowY.back())), Qt::white);
      // The shadow fades from 0.15 to nothing over 6 units. It is left out with automatic size,
      // and at offset 0, where no column has moved under the edge.
      if (!(model_ && model_->autoBallSize()) && content_x_ > 0) {
        QLinearGradient g(QPointF(left, 0), QPointF(left + 6, 0));
        QColor s = shadow_;
        s.setAlphaF(0.15f);
        g.setColorAt(0, s);
        s.setAlphaF(0);
        g.setColorAt(1, s);
        p.fillRect(QRectF(left, 0, 6, std::min(vh, header + grid_.rowY.back())), g);
      }
    }
  }
  if (segments != segment_count_) {
    segment_count_ = segments;
  }
  // Sent after every paint, even with no table, and after the segment count is stored, so a
  // receiver reads the count of this paint.
  emit painted();
}

QString TrendTableView::cellText(int column, int row, int position) const {
  const FtCell* cell = cellAt(column, row, position);
  if (!cell) return {};
  // The text as it is drawn under the current variant and switches, which can differ from the text
  // stored in the cell.
  return CellLook::Of(variant_, *cell, flags(), grid_.c).text;
}

QVariantList TrendTableView::hitTexts(int row) const {
  QVariantList out;
  // Starts at 1 to pass over the frozen column. The hits are told by the stored count and their
  // stored text is returned, so the display switches have no influence.
  for (int column = 1; column < columnCount(); ++column) {
    const FtColumn& col = table_->columns[static_cast<size_t>(column)];
    if (row < 0 || row >= static_cast<int>(col.rows.size())) continue;
    const FtRow& r = col.rows[static_cast<size_t>(row)];
    for (int i = 0; i < cellsOf(column, r); ++i) {
      if (r.cells[static_cast<size_t>(i)].count > 0) out.push_back(r.cells[static_cast<size_t>(i)].text);
    }
  }
  return out;
}

QRectF TrendTableView::cellRect(int column, int row, int position) const {
  const FtCell* cell = cellAt(column, row, position);
  if (!cell) return {};
  const CellLook look = CellLook::Of(variant_, *cell, flags(), grid_.c);
  if (look.kind == K::kNone) return {};
  const QRectF r = shapeRect(slotRect(column, row, position), look);
  const double left = variant_ == V::kFitted || column == 0 ? 0 : grid_.left;
  // A cell wholly under the header or frozen column, or outside the item, gives an empty
  // rectangle. One that is partly covered gives its full rectangle, not the visible part.
  if (r.bottom() <= grid_.header || r.top() >= height() || r.right() <= left || r.left() >= width()) {
    return {};
  }
  return r;
}

QColor TrendTableView::cellColor(int column, int row, int position) const {
  const FtCell* cell = cellAt(column, row, position);
  if (!cell) return {};
  const CellLook look = CellLook::Of(variant_, *cell, flags(), grid_.c);
  // A cell without a fill is known by its text colour instead.
  return QColor::fromRgba(qAlpha(look.fill) != 0 ? look.fill : look.textColor);
}

QColor TrendTableView::chipTextColor(int column, int row, int position) const {
  const FtCell* cell = cellAt(column, row, position);
  if (!cell) return {};
  const CellLook look = CellLook::Of(variant_, *cell, flags(), grid_.c);
  // Balls and rings give an invalid colour, as do texts without a fill and chips without text.
  const bool chip = look.kind == K::kRect || look.kind == K::kText;
  return chip && qAlpha(look.fill) != 0 && !look.text.isEmpty() ? QColor::fromRgba(look.textColor)
                                                                : QColor();
}

double TrendTableView::rowTop(int row) const {
  if (row < 0 || row >= rowCount()) return 0;
  // Measured from the top of the rows, without the header or the scroll offset. An unknown row
  // gives 0, the same as the first row.
  return grid_.rowY[static_cast<size_t>(row)];
}

}  // namespace kelto::app
