/*
 * Turns one draw into per-cell counts and shades and paints them as a grid. Setters that change
 * the draw, kind, columns or request go through rebuild, which refills counts_ and shades_
 * together, while colour setters only ask for a repaint. Kinds that load their shades go on from
 * scheduleLoad through load to applyValues, and send nothing before componentComplete. Painting,
 * contentHeight and cellAt all derive from pitch, so they agree on where a cell lies. lookOf turns
 * a cell's count and shade into colours for both paint and labelColor.
 */
#include "models/hl_grid.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "services/qml_singletons.h"
#include "services/session.h"
#include "wire/code_omit_args.h"

namespace kelto::app::hl {
namespace {

constexpr QRgb kRed = 0xFFF44336;
constexpr QRgb kBlue = 0xFF2196F3;
constexpr QRgb kAmber = 0xFFF9A825;
constexpr QRgb kPurple = 0xFF9C27B0;
constexpr QRgb kYellow = 0xFFFFFF00;
constexpr QRgb kDeepOrange = 0xFFFF5722;

// Scales the alpha the colour already has instead of replacing it, so a translucent theme colour
// stays translucent: 0.5 with a = 0.6 gives 0.3.
QColor Alpha(QColor c, double a) {
  c.setAlphaF(static_cast<float>(std::clamp(a, 0.0, 1.0) * c.alphaF()));
  return c;
}

// setKind and kind() cast between int and Kind, so the QML enum must keep the same numbers.
static_assert(HlGrid::Board == static_cast<int>(Kind::kBoard) &&
              HlGrid::Kl8Omit == static_cast<int>(Kind::kKl8Omit));

// Kinds shaded from the draw alone: rebuild computes them at once, with no request.
bool IsCode(Kind k) { return !IsHot(k) && !IsOmit(k) && k != Kind::kBoard; }

// The drawn-number mark of a cell: a dot 1 px inside its top-right corner, at most a 2.4th of
// the cell, shrunk so that 2 px stay between it and the centred label's ink, above it or to
// its right (the margin also covers the rounding of the text's position). A label below 8 px
// cannot be read: there the mark keeps its full size, as it alone tells the drawn numbers.
QRectF MarkRect(const QRectF& cell, const QFont& font, const QString& text) {
  constexpr double kInset = 1;
  constexpr double kGap = 2;
  double d = cell.width() / 2.4;
  if (font.pixelSize() >= 8) {
    const QFontMetricsF metrics(font);
    const QRectF ink = metrics.tightBoundingRect(text);
    // AlignCenter centres the font's line box, not the ink, so the baseline is found from ascent
    // and descent; ink.top() is relative to it and negative above it.
    const double baseline =
        cell.center().y() - (metrics.ascent() + metrics.descent()) / 2 + metrics.ascent();
    const double left = cell.center().x() - metrics.horizontalAdvance(text) / 2;
    const double above = baseline + ink.top() - cell.top() - kInset - kGap;
    const double beside = cell.right() - (left + ink.right()) - kInset - kGap;
    // Room on one side is enough, as a mark wholly above or wholly right of the ink cannot touch
    // it. In a 24 px cell the limit is 10; with 3 px above and 5 beside, d is 5.
    d = std::clamp(std::max(above, beside), 0.0, d);
  }
  return QRectF(cell.right() - kInset - d, cell.top() + kInset, d, d);
}

}  // namespace

HlGrid::HlGrid(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  rebuild(false);
}

void HlGrid::setKind(int kind) {
  // An unknown number is ignored and the old kind stays, so kind_ always holds a real enumerator.
  if (kind < 0 || kind >= kKindCount || kind == static_cast<int>(kind_)) return;
  kind_ = static_cast<Kind>(kind);
  rebuild(true);
}

void HlGrid::setColumns(int columns) {
  if (columns == columns_) return;
  columns_ = columns;
  rebuild(false);  // the shades of code kinds follow the columns; counts stay
}

void HlGrid::setCode(const QString& code) {
  if (code == code_) return;
  code_ = code;
  rebuild(true);
}

void HlGrid::setIssue(qint64 issue) {
  if (issue == issue_) return;
  issue_ = issue;
  rebuild(true);
}

void HlGrid::setShowIssue(bool on) {
  if (on == show_issue_) return;
  show_issue_ = on;
  emit inputChanged();
  emit geometryDone();
  // The header takes one row of height but no data, so this repaints without a rebuild.
  update();
}

void HlGrid::setGame(int game) {
  if (game == game_) return;
  game_ = game;
  rebuild(true);
}

void HlGrid::setTop(int top) {
  if (top == top_) return;
  top_ = top;
  rebuild(true);
}

void HlGrid::setLayout(int layout) {
  if (layout == layout_) return;
  layout_ = layout;
  rebuild(false);
}

void HlGrid::setPrimary(const QColor& c) {
  if (c == primary_) return;
  primary_ = c;
  emit lookChanged();
  update();
}

void HlGrid::setOnPrimary(const QColor& c) {
  if (c == on_primary_) return;
  on_primary_ = c;
  emit lookChanged();
  update();
}

void HlGrid::setSecondary(const QColor& c) {
  if (c == secondary_) return;
  secondary_ = c;
  emit lookChanged();
  update();
}

void HlGrid::setDark(bool on) {
  if (on == dark_) return;
  dark_ = on;
  emit lookChanged();
  update();
}

int HlGrid::usedColumns() const { return columns_ >= 1 ? columns_ : DefaultColumns(kind_); }

int HlGrid::rows() const {
  const int cols = kind_ == Kind::kBoard ? 9 : usedColumns();
  // Rounds up so that a partial last row counts: 80 cells in 12 columns give 91 / 12 = 7 rows.
  return (cellCount() + cols - 1) / cols;
}

double HlGrid::pitch() const {
  const double w = width();
  if (kind_ == Kind::kBoard) return std::max(0.0, (w - 1) / 9);
  const double inset = kind_ == Kind::kKl8 ? 0.9 : 2.0;
  // The inset leaves a narrow margin that originX splits between both sides: 470 px and ten
  // columns give a pitch of 46.8 and 1 px left and right. An item narrower than the inset gets
  // pitch 0.
  return std::max(0.0, (w - inset) / usedColumns());
}

double HlGrid::contentHeight() const { return pitch() * (rows() + (headerShown() ? 1 : 0)); }

double HlGrid::originX() const {
  const int cols = kind_ == Kind::kBoard ? 9 : usedColumns();
  return std::max(0.0, (width() - pitch() * cols) / 2);
}

// For kBoard the index is a number, not a cell, because rebuild counts by number there; lookOf
// maps the cell to its number first.
int HlGrid::count(int i) const {
  return i >= 0 && i < static_cast<int>(counts_.size()) ? counts_[static_cast<size_t>(i)] : 0;
}

double HlGrid::shade(int i) const {
  return i >= 0 && i < static_cast<int>(shades_.size()) ? shades_[static_cast<size_t>(i)] : 0;
}

QString HlGrid::label(int i) const {
  if (i < 0 || i >= cellCount()) return {};
  if (kind_ == Kind::kBoard) return Layout(layout_).labels[static_cast<size_t>(i)];
  return Label(kind_, i);
}

int HlGrid::cellAt(double x, double y) const {
  const double p = pitch();
  if (p <= 0) return -1;
  const double top = headerShown() ? p : 0;
  const int cols = kind_ == Kind::kBoard ? 9 : usedColumns();
  // Floor, not truncation: a point just left of the grid gives -1, where a cast alone would round
  // -0.3 to column 0. The same holds for rows, so a point in the header is no cell.
  const int c = static_cast<int>(std::floor((x - originX()) / p));
  const int r = static_cast<int>(std::floor((y - top) / p));
  if (c < 0 || c >= cols || r < 0) return -1;
  const int i = r * cols + c;
  // The last row may be partly empty; its free places belong to no cell.
  return i < cellCount() ? i : -1;
}

void HlGrid::componentComplete() {
  QQuickPaintedItem::componentComplete();
  completed_ = true;
  // The first request waits until here so that it carries all the initial property values.
  if (IsHot(kind_) || IsOmit(kind_)) scheduleLoad();
}

void HlGrid::geometryChange(const QRectF& now, const QRectF& before) {
  QQuickPaintedItem::geometryChange(now, before);
  // Pitch depends on the width alone, so a change of height moves no cell.
  if (now.width() != before.width()) emit geometryDone();
}

void HlGrid::rebuild(bool reload) {
  if (IsCode(kind_)) {
    counts_ = CountCode(kind_, code_);
    shades_ = EmptyShades(counts_, usedColumns(), BaseShade(kind_));
  } else if (kind_ == Kind::kBoard) {
    counts_ = CountCode(kind_, code_);  // by number
    // The board's tint comes from its layout's opacities in lookOf, so these stay 0.
    shades_.assign(81, 0);
  } else if (reload || counts_.size() != static_cast<size_t>(cellCount())) {
    counts_ = CountCode(kind_, code_);
    shades_.assign(counts_.size(), kWaitingShade);
    failed_ = false;
    if (completed_) scheduleLoad();
  }
  emit inputChanged();
  emit geometryDone();
  update();
}

void HlGrid::scheduleLoad() {
  if (load_pending_) return;
  load_pending_ = true;
  // Inputs set together (a delegate's bindings) give one request.
  QTimer::singleShot(0, this, [this] {
    // Cleared before load runs, so that a change from here on can schedule the next request.
    load_pending_ = false;
    load();
  });
}

int HlGrid::requestGame() const {
  switch (kind_) {
    case Kind::kP3Hot:
    case Kind::kP3Omit:
      return game_;
    case Kind::kP5Hot:
    case Kind::kP5Omit:
      return static_cast<int>(ID::IdP5);
    default:
      return static_cast<int>(ID::IdKl8);
  }
}

void HlGrid::load() {
  // The kind may have changed to one that loads nothing since the timer was started.
  if (!IsHot(kind_) && !IsOmit(kind_)) return;
  const QStringList keys = Keys(kind_);
  const CodeOmitArgs args{std::vector<QString>(keys.begin(), keys.end()), issue_, top_};
  const int request = ++request_;
  const ID game = static_cast<ID>(requestGame());
  auto done = [this, request, keys](Outcome<CodeOmitResult> reply) {
    if (request != request_) return;  // a newer draw or window is on its way
    std::vector<qint64> joined;
    bool complete = reply.ok() && reply.value().message.isEmpty();
    if (complete) {
      // Joined in the order of the keys asked for, not of the reply, so that list p starts at its
      // own block of cells. One missing or empty list fails the whole reply, as the later values
      // would shift into wrong cells.
      for (const QString& key : keys) {
        const auto& values = reply.value().values;
        auto it = std::find_if(values.begin(), values.end(),
                               [&key](const auto& entry) { return entry.first == key; });
        if (it == values.end() || it->second.empty()) {
          complete = false;
          break;
        }
        joined.insert(joined.end(), it->second.begin(), it->second.end());
      }
    }
    // Shades are matched to cells by index, so 29 values for 30 cells count as a failure.
    if (complete && joined.size() != static_cast<size_t>(cellCount())) complete = false;
    applyValues(complete ? &joined : nullptr);
  };
  const QString body = QString::fromStdString(args.toJson());
  Session& session = SessionOrPublished(session_);
  if (IsHot(kind_)) {
    session.queryCodeHot(game, body, this, std::move(done));
  } else {
    session.queryCodeOmit(game, body, this, std::move(done));
  }
}

void HlGrid::applyValues(const std::vector<qint64>* joined) {
  // The drawn numbers come from the code, not the reply, so they stay marked after a failure too.
  counts_ = CountCode(kind_, code_);
  failed_ = joined == nullptr;
  if (joined == nullptr) {
    shades_.assign(counts_.size(), kWaitingShade);
  } else if (kind_ == Kind::kKl8Hot || kind_ == Kind::kKl8Omit) {
    shades_ = RangeShades(*joined);
  } else {
    shades_ = RatioShades(*joined);
  }
  ++replies_;
  emit replied();
  update();
}

HlGrid::CellLook HlGrid::lookOf(int i) const {
  const hl::Board* board = kind_ == Kind::kBoard ? &Layout(layout_) : nullptr;
  // Board cells without a number hold 0 and never count as drawn.
  const int n = board ? board->numbers[static_cast<size_t>(i)] : 0;
  CellLook out;
  out.hits = board ? (n > 0 ? count(n) : 0) : count(i);
  const double t = board ? board->opacity[static_cast<size_t>(i)] : shade(i);
  const QColor text_dark = dark_ ? QColor(255, 255, 255, 178) : QColor(0, 0, 0, 153);
  // In hot and omission grids the fill already shows the statistic, so a drawn cell gets a mark;
  // in the other kinds the fill itself shows the hit.
  if (IsHot(kind_)) {
    out.fill = Alpha(QColor(kRed), t);
    out.pen = kind_ == Kind::kKl8Hot && t > 0.9 ? QColor(Qt::white) : text_dark;
    if (kind_ != Kind::kKl8Hot) out.pen = dark_ ? text_dark : QColor::fromRgba(0x8A000000u);
    if (out.hits > 0) out.mark = kYellow;
  } else if (IsOmit(kind_)) {
    out.fill = Alpha(QColor(kBlue), t);
    out.pen = t >= 0.6 ? QColor(Qt::white) : text_dark;
    if (out.hits > 0) out.mark = kDeepOrange;
  } else if (out.hits > 0) {
    QColor hit = primary_;
    // The second number set starts at cell 35 here and at cell 33 for kSsq, and takes the other
    // colour.
    if (kind_ == Kind::kDlt) hit = QColor(i >= 35 ? kAmber : kBlue);
    if (kind_ == Kind::kSsq) hit = QColor(i >= 33 ? kBlue : kRed);
    out.fill = hit;
    out.pen = on_primary_;
  } else {
    out.fill = Alpha(primary_, t);
    out.pen = (kind_ == Kind::kKl8 || board) ? Alpha(secondary_, 0.6) : secondary_;
    if (dark_) out.pen = text_dark;
  }
  return out;
}

QColor HlGrid::labelColor(int i) const {
  // The range is checked here because lookOf indexes the board's tables directly.
  return i >= 0 && i < cellCount() ? lookOf(i).pen : QColor();
}

void HlGrid::paint(QPainter* painter) {
  const double p = pitch();
  // At a pitch of 1 or less the squares, one pixel smaller than the pitch, would have no size.
  if (p <= 1) return;
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setRenderHint(QPainter::TextAntialiasing);
  const double x0 = originX();
  double y0 = 0;
  QFont font = painter->font();
  if (headerShown()) {
    font.setPixelSize(std::max(1, static_cast<int>(p / 2.1)));
    painter->setFont(font);
    painter->setPen(Alpha(secondary_, kind_ == Kind::kKl8 ? 1.0 : 0.6));
    painter->drawText(QRectF(0, 0, width(), p), Qt::AlignCenter,
                      QString::number(issue_) + QStringLiteral(" 期"));
    y0 = p;
  }
  const double s = p - 1;
  // A pitch of 46.8 gives s = 45.8 and a 23 px label. At least 1, as a pixel size must be
  // positive.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(0.51 * s))));
  QFont badge_font = font;
  badge_font.setPixelSize(std::max(1, static_cast<int>(s / 3.3)));
  const int cols = kind_ == Kind::kBoard ? 9 : usedColumns();
  const QRectF clip = painter->clipBoundingRect();
  auto cellRect = [&](int i) {
    return QRectF(x0 + (i % cols) * p + 0.5, y0 + (i / cols) * p + 0.5, s, s);
  };
  // QPainter reports an empty rectangle when no clip is set; then every cell is drawn.
  auto shown = [&](const QRectF& cell) { return clip.isEmpty() || clip.intersects(cell); };
  // The squares without antialiasing: their edges are not pixel-aligned, and antialiased
  // rectangles cost the raster engine some thirty times as much as plain ones.
  painter->setRenderHint(QPainter::Antialiasing, false);
  // All squares come before all labels, so antialiasing is switched once and not for each cell.
  for (int i = 0; i < cellCount(); ++i) {
    const QRectF cell = cellRect(i);
    if (shown(cell)) painter->fillRect(cell, lookOf(i).fill);
  }
  painter->setRenderHint(QPainter::Antialiasing, true);
  painter->setFont(font);
  for (int i = 0; i < cellCount(); ++i) {
    const QRectF cell = cellRect(i);
    if (!shown(cell)) continue;
    const CellLook look = lookOf(i);
    painter->setPen(look.pen);
    const QString text = label(i);
    painter->drawText(cell, Qt::AlignCenter, text);
    if (look.mark != 0) {
      const QRectF m = MarkRect(cell, font, text);
      painter->setPen(QPen(QColor(0, 0, 0, 90), 1));
      painter->setBrush(QColor(look.mark));
      painter->drawEllipse(m);
      painter->setBrush(Qt::NoBrush);
    }
    // A digit drawn more than once gets a ball with its count, such as 2 for a pair.
    if (kind_ == Kind::kQlc && look.hits > 1) {
      const double d = s / 3;
      const QRectF ball(cell.right() - d, cell.top(), d, d);
      painter->setPen(Qt::NoPen);
      painter->setBrush(QColor(kPurple));
      painter->drawEllipse(ball);
      painter->setBrush(Qt::NoBrush);
      painter->setFont(badge_font);
      painter->setPen(Qt::white);
      painter->drawText(ball, Qt::AlignCenter, QString::number(look.hits));
      // The badge changed the painter's font; the next cell's label needs the large one again.
      painter->setFont(font);
    }
  }
}

}  // namespace kelto::app::hl
