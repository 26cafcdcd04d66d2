#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// The row-column family: one past draw as a grid of every number (or position digit) of its
// game, with hit counts and shades per cell, and the 9 × 9 keno boards. Pure functions; the
// painted grid (hl_grid.h) and the page models call them. The number pads have widgets of the
// same game names, hence the namespace of its own.
namespace kelto::app::hl {

// What a grid shows. Code kinds mark a draw and shade its empty rows and columns; hot and
// omission kinds shade by the server's counts before the draw; boards lay keno out 9 × 9.
enum class Kind {
  kDlt = 0,
  kSsq,
  kQlc,
  kQxc,
  kP3,
  kP5,
  kSwxw,
  kKl8,
  kP3Hot,
  kP5Hot,
  kKl8Hot,
  kP3Omit,
  kP5Omit,
  kKl8Omit,
  kBoard,  // a keno layout of Layout()
};
inline constexpr int kKindCount = static_cast<int>(Kind::kBoard) + 1;

// The cells of a kind's grid (81 for a board, the centre included).
int CellCount(Kind kind);
// The column count used for a stored or given count below 1.
int DefaultColumns(Kind kind);
bool IsHot(Kind kind);
bool IsOmit(Kind kind);
// The omission keys a hot or omission kind asks for; empty for the others.
QStringList Keys(Kind kind);

// How often the draw text holds each cell's value (CellCount entries). A text that does not
// have the shape the kind reads counts nothing; pieces that are not whole numbers are skipped.
std::vector<int> CountCode(Kind kind, const QString& code);

// Code-cell shading: `base` everywhere, 0.3 in every row or column without a hit.
std::vector<double> EmptyShades(const std::vector<int>& counts, int columns, double base);
// The code kinds' base shade (0.21; keno 0.15).
double BaseShade(Kind kind);
// value / largest, floor 0.015 (all 0.015 when the largest is 0 or below).
std::vector<double> RatioShades(const std::vector<qint64>& values);
// (value − smallest) / (largest − smallest), floor 0.015; the divisor is 1 when they are equal.
std::vector<double> RangeShades(const std::vector<qint64>& values);
inline constexpr double kWaitingShade = 0.03;

// The label of cell i (kind boards: use Board::labels).
QString Label(Kind kind, int i);

// A 9 × 9 keno board in cell order (row by row from the top left): the number each cell
// stands for (0 the centre tile), its label, and the opacity of an undrawn cell.
struct Board {
  std::array<int, 81> numbers{};
  std::array<QString, 81> labels;
  std::array<double, 81> opacity{};
  // The ring (0 centre, 1 to 4 outward) of the cell that holds each number 0 to 80.
  std::array<int, 81> rings{};
};

// The centre tile's label.
QString CentreTile();
// The layout names by id: "01->80", "80->01", "9分组", "奇偶", "质合", "012路", "尾号".
const QStringList& LayoutNames();
// The cells of the outward spiral in path order (80 cell indexes, ring 1 first).
const std::array<int, 80>& SpiralPath();
// The board of a layout id (0 to 6; others give layout 0).
const Board& Layout(int id);

// Ranked lists of the hot and omission rows: the indexes to show, first shown first. Up to
// 15 for 80 values, else 6 (all for shorter lists).
int RankCount(size_t values);
// Highest count first, equal counts by index ascending.
std::vector<int> HotRank(const std::vector<qint64>& values);
// Lowest count first, equal counts by index ascending.
std::vector<int> ColdRank(const std::vector<qint64>& values);
// Largest omission first: the end of the ascending order of GetSortIndex, taken backwards.
std::vector<int> OmitRank(const std::vector<qint64>& values);
// Bar lengths as fractions of the track: hot 1 − (max − v) / (max − min), all full when the
// counts are equal; cold and omission v / max, all empty when the largest is 0.
double HotBarValue(const std::vector<qint64>& values, qint64 v);
double ShareBarValue(const std::vector<qint64>& values, qint64 v);

}  // namespace kelto::app::hl
