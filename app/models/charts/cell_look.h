#pragma once

#include <QColor>
#include <QSizeF>
#include <QString>

#include "models/charts/table_layout.h"
#include "wire/chart_records.h"

namespace kelto::app {

// The display switches a cell is drawn under.
struct CellFlags {
  bool showMiss = false;
  bool showTh = false;
  bool showCh = false;
  bool showLh = false;
  bool showBh = false;
  bool showZlXL = true;
  bool ballShadow = false;
  // The opaque colour the cells are drawn on (the table's background under its row tint).
  QRgb ground = 0xFFFAFAFA;
};

// What one trend-table cell paints, decided from its marks, count and miss alone (pure).
// `size` is the shape's box, centred in the cell's slot; a fill or ring colour of alpha 0 is
// not painted. A font size of 0 never occurs: the default (box height / 1.8) is filled in.
// Text reads at 4.5:1 on what lies under it: its own colour where that reads, else on an
// opaque fill black or white, and over a dark ground its colour opaque and lightened. On a
// light ground the faded figures over no fill keep their colour.
struct CellLook {
  enum class Kind { kNone, kText, kRect, kBall, kRing };
  Kind kind = Kind::kNone;
  bool hit = false;
  bool raised = false;  // the settings-styled ball
  QSizeF size;
  QRgb fill = 0;
  QRgb ring = 0;
  QRgb textColor = 0;
  QString text;
  double fontSize = 0;
  bool bold = false;
  qint64 badge = 0;  // 2 or more: the count badge
  double badgeSize = 0;

  static CellLook Of(TableLayout::Variant v, const FtCell& cell, const CellFlags& flags,
                     double c);
  // The hit colour: the shape colour replaced by each switched-on highlight in turn, then
  // always by TsBlue.
  static QRgb HitColor(const FtCell& cell, const CellFlags& flags);
};

// Colours of the cells (Material).
namespace cell_colors {
inline constexpr QRgb kLightBlue = 0xFF03A9F4;
inline constexpr QRgb kTeal = 0xFF009688;
inline constexpr QRgb kPurpleAccent = 0xFFE040FB;
inline constexpr QRgb kGreen = 0xFF4CAF50;
inline constexpr QRgb kBrown = 0xFF795548;
inline constexpr QRgb kBlueAccent = 0xFF448AFF;
inline constexpr QRgb kPurple = 0xFF9C27B0;
inline constexpr QRgb kGrey = 0xFF9E9E9E;
inline constexpr QRgb kGrey350 = 0xFFD6D6D6;
inline constexpr QRgb kBlack45 = 0x73000000;
inline constexpr QRgb kBlack54 = 0x8A000000;
}  // namespace cell_colors

}  // namespace kelto::app
