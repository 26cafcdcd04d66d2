/*
 * Turns one table cell into a description of how to draw it: kind, size, fill, text, font and
 * badge. CellLook::Of tests the cell's marks and hit count in a fixed order and the first match
 * decides the look. HitColor picks the colour of a hit, and the `text` and `rect` helpers pass
 * their text colour through ReadableOn so that it suits the ground.
 */
#include "models/charts/cell_look.h"

#include <algorithm>

#include "models/shell/theme_model.h"

namespace kelto::app {

namespace {

using V = TableLayout::Variant;
using K = CellLook::Kind;

// Replaces the colour's alpha, rounding to the nearest step: 0.15 gives 38 of 255.
QRgb WithAlpha(QRgb colour, double opacity) {
  return qRgba(qRed(colour), qGreen(colour), qBlue(colour), static_cast<int>(opacity * 255 + 0.5));
}

// See CellLook: the text colour that reads (4.5:1) on `fill` over `ground`.
QRgb ReadableOn(QRgb fill, QRgb text, QRgb ground) {
  const QRgb white = qRgb(255, 255, 255);
  const QRgb black = qRgb(0, 0, 0);
  const bool dark = ContrastRatio(ground, white) > ContrastRatio(ground, black);
  // On a light ground a translucent or empty fill keeps its text colour unchecked, so faint
  // figures stay faint there.
  if (qAlpha(fill) != 255 && !dark) return text;
  const QRgb under = Over(fill, ground);
  // The text is blended too, since colours such as kBlack45 are translucent and their contrast
  // depends on what lies beneath.
  if (ContrastRatio(Over(text, under), under) >= 4.5) return text;
  // A chip's own fill: black or white, whichever reads better (one of them reaches 4.5:1).
  if (qAlpha(fill) == 255)
    return ContrastRatio(white, under) >= ContrastRatio(black, under) ? white : black;
  // A figure over the dark ground: its colour, opaque and lightened as far as it must be.
  return Readable(text | 0xFF000000, under);
}

}  // namespace

QRgb CellLook::HitColor(const FtCell& cell, const CellFlags& flags) {
  QRgb k = cell.shapeColor;
  const FtMarks& m = cell.marks;
  // Later tests override earlier ones: a cell with both tsTh and tsBh, and both flags on, comes
  // out green. TsBlue needs no flag and beats them all.
  if (flags.showTh && m.has(FtCellStat::tsTh)) k = cell_colors::kLightBlue;
  if (flags.showCh && m.has(FtCellStat::tsCh)) k = cell_colors::kTeal;
  if (flags.showLh && m.has(FtCellStat::tsLh)) k = cell_colors::kPurpleAccent;
  if (flags.showBh && m.has(FtCellStat::tsBh)) k = cell_colors::kGreen;
  if (flags.showZlXL && m.has(FtCellStat::TsZlXl)) k = cell_colors::kBrown;
  if (m.has(FtCellStat::TsBlue)) k = cell_colors::kBlueAccent;
  return k;
}

CellLook CellLook::Of(V v, const FtCell& cell, const CellFlags& flags, double c) {
  const bool fitted = v == V::kFitted;
  const double x = TableLayout::CellEdge(v, c, cell.width);
  // Outside the fitted variant a box is 2 shorter than its row, which leaves a gap between rows.
  const double rect_h = fitted ? c : c - 2;
  const QRgb k0 = cell.shapeColor;
  const QRgb t = cell.textColor;
  const FtMarks& m = cell.marks;
  CellLook out;
  auto text = [&](QSizeF size, QRgb fill, QString s, double font, QRgb colour) {
    out.kind = K::kText;
    out.size = size;
    out.fill = fill;
    out.text = std::move(s);
    // A font of 0 means "derive from the height": a height of 36 gives 20.
    out.fontSize = font > 0 ? font : size.height() / 1.8;
    out.textColor = ReadableOn(fill, colour, flags.ground);
  };
  auto rect = [&](double h, QRgb fill, double font, QRgb colour) {
    out.kind = K::kRect;
    out.size = QSizeF(x, h);
    out.fill = fill;
    out.text = cell.text;
    out.fontSize = font > 0 ? font : h / 1.8;
    out.textColor = ReadableOn(fill, colour, flags.ground);
  };

  // Text cells come first, so their text is shown whatever their hit count.
  if (m.has(FtCellStat::tsTxt)) {
    if (m.has(FtCellStat::tsStats)) {
      text(QSizeF(x, c), k0, cell.text, c / 2.4, t);
    } else if (m.has(FtCellStat::tsOmit)) {
      text(QSizeF(x, c), 0, cell.text, c / 2.4,
           cell.text == QStringLiteral("0") ? cell_colors::kGrey : k0);
    } else {
      text(QSizeF(x, c), k0, cell.text, 0, t);
    }
  } else if (cell.count > 0) {
    out.hit = true;
    const QRgb kc = HitColor(cell, flags);
    switch (cell.shape) {
      case 1:
        // In the fitted variant cell.fontSize is a factor on the usual size, not a size itself; 0
        // falls back to the default.
        rect(rect_h, kc, fitted ? c / 1.8 * cell.fontSize : 0, t);
        out.bold = fitted && cell.bold;
        break;
      case 2:
        // With no fill, the hit colour goes to the figure instead of the box.
        rect(rect_h, 0, 0, kc);
        break;
      case 3:
        rect(rect_h, kc, c / 1.5, t);
        break;
      case 4:
        rect(c, 0, c, kc);
        break;
      default: {
        out.kind = K::kBall;
        // A ball wider than its row would spill over the row lines.
        const double edge = std::min(x, c - (fitted ? 0.6 : 2));
        // With a row of 30 and a cell 40 wide, the ball is 28 across, or 29.4 when fitted.
        out.size = QSizeF(edge, edge);
        out.fill = kc;
        out.text = cell.text;
        out.textColor = t;
        out.raised = flags.ballShadow && v != V::kFixed;
        out.fontSize = v == V::kV2 && !out.raised ? edge / 1.5 : edge / 1.618;
        break;
      }
    }
    // Applies to every shape above; a single hit gets no badge.
    if (cell.count >= 2) {
      out.badge = cell.count;
      out.badgeSize = v == V::kV2 ? x / 2.1 : x / 2.4;
    }
  } else if (m.has(FtCellStat::tsLgc)) {
    rect(rect_h, WithAlpha(k0, 0.15), 0, cell_colors::kBlack45);
  } else if (fitted && m.has(FtCellStat::TsPre)) {
    // In the other variants a TsPre cell falls through to the branches below. The ring brings its
    // own white fill, so its text does not depend on flags.ground.
    out.kind = K::kRing;
    const double edge = std::min(x - 1, c - 1);
    out.size = QSizeF(edge, edge);
    out.fill = 0xFFFFFFFF;
    out.ring = k0;
    out.text = cell.text;
    out.fontSize = x / 1.8;
    out.textColor = cell_colors::kBlack45;
  } else if (m.has(FtCellStat::tsStats)) {
    // Shows the miss count even when it is 0 or showMiss is off, unlike the branch below.
    text(QSizeF(x, c), 0, QString::number(cell.miss), c / 2.4, cell_colors::kBlack45);
  } else if (cell.miss > 0 && flags.showMiss) {
    const bool yl = m.has(FtCellStat::tsYl);
    const double font = fitted && yl ? c * 0.51 : c / 2.1;
    // Figures marked tsYl take the cell's own colour, faded; the others are plain grey.
    const QRgb colour = yl ? WithAlpha(k0, fitted ? 0.42 : 0.3) : cell_colors::kGrey350;
    text(QSizeF(x, c), 0, QString::number(cell.miss), font, colour);
  }
  // A cell that matched no branch, such as one with no hit and a miss count of 0, keeps the
  // default look.
  return out;
}

}  // namespace kelto::app
