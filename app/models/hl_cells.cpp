/*
 * Turns draw texts into hit counts per cell, turns counts into shades, rankings and bar lengths,
 * and builds the seven 9 × 9 keno boards. CountCode() picks a text splitter by kind and sends each
 * accepted value through Add(), which checks the index; its counts are what EmptyShades() expects.
 * The boards come from a number order laid along the spiral path, from an inward walk or from
 * block tables, and FinishBoard() then derives labels and rings. They are built together on the
 * first Layout() call and shared by reference afterwards.
 */
#include "models/hl_cells.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <optional>

#include "services/view_helpers.h"

namespace kelto::app::hl {
namespace {

// An empty result keeps a failed parse apart from a real 0, which is a valid digit in the
// positional games. "07" reads as 7, "x" as nothing.
std::optional<int> Whole(QStringView piece) {
  bool ok = false;
  const int n = piece.toInt(&ok);
  return ok ? std::optional<int>(n) : std::nullopt;
}

void Add(std::vector<int>& counts, int index) {
  if (index >= 0 && index < static_cast<int>(counts.size())) ++counts[static_cast<size_t>(index)];
}

// Blank-separated whole numbers of `text`, each n added at n + offset when lo <= n <= hi.
void AddNumbers(std::vector<int>& counts, QStringView text, int offset, int lo, int hi) {
  for (QStringView piece : text.split(u' ', Qt::SkipEmptyParts)) {
    const std::optional<int> n = Whole(piece);
    // A number out of range is skipped without voiding the rest, and a repeated one counts again.
    // With offset 34, the back number 06 of a kDlt draw lands in cell 40.
    if (n && *n >= lo && *n <= hi) Add(counts, *n + offset);
  }
}

// The digits of a positional draw: blank-separated pieces when the text holds a blank (as the
// server writes them, "2 9 6"), else one character per digit ("296").
QList<QStringView> DigitPieces(QStringView text) {
  // Trimming comes first: a stray blank at the end of "296 " would otherwise select the
  // blank-separated reading and yield one piece instead of three. The pieces are views, so the
  // caller's text must outlive them.
  text = text.trimmed();
  if (text.contains(u' ')) return text.split(u' ', Qt::SkipEmptyParts);
  QList<QStringView> out;
  for (qsizetype i = 0; i < text.size(); ++i) out.push_back(text.mid(i, 1));
  return out;
}

void AddPositions(std::vector<int>& counts, const QList<QStringView>& pieces, int positions) {
  // A wrong number of pieces drops the whole draw, since the digits could no longer be tied to
  // their positions. "2 9 6" with three positions gives cells 2, 19 and 26.
  if (pieces.size() != positions) return;
  for (int p = 0; p < positions; ++p) {
    const std::optional<int> d = Whole(pieces[p]);
    if (d && *d >= 0 && *d <= 9) Add(counts, 10 * p + *d);
  }
}

// The seven values of a 7-star draw, or none when the text has another shape. With a "+": the
// six positions before it (blank-separated, or digit by digit when they hold no blank, as the
// server writes "369543+12") and the value after it; without: blank-separated when a blank
// follows the first character, else character by character.
QList<QStringView> QxcPieces(QStringView text) {
  text = text.trimmed();
  const qsizetype plus = text.indexOf(u'+');
  if (plus >= 0) {
    QList<QStringView> out = DigitPieces(text.left(plus));
    const QStringView rest = text.mid(plus + 1).trimmed();
    // The part after the first "+" must be a single piece; a blank or another "+" in it voids the
    // draw.
    if (rest.isEmpty() || rest.contains(u' ') || rest.contains(u'+')) return {};
    out.push_back(rest);
    return out;
  }
  // The list may come out with a length other than seven here; CountCode() checks that before
  // counting.
  if (text.size() > 1 && text[1] == u' ') return text.split(u' ', Qt::SkipEmptyParts);
  QList<QStringView> out;
  for (qsizetype i = 0; i < text.size(); ++i) out.push_back(text.mid(i, 1));
  return out;
}

QString TwoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// The larger of the row and column distances from the centre cell 40, which makes square rings:
// cell 31 is in ring 1, the corner cell 0 in ring 4.
int RingOf(int cell) {
  const int r = cell / 9, c = cell % 9;
  return std::max(std::abs(r - 4), std::abs(c - 4));
}

std::array<int, 80> MakeSpiralPath() {
  std::array<int, 80> path{};
  size_t at = 0;
  for (int k = 1; k <= 4; ++k) {
    // Ring k spans rows and columns lo to hi and adds 8k cells, so the four rings give 8 + 16 + 24
    // + 32 = 80. Each side starts one cell past the corner the previous side ended on, so no cell
    // is taken twice. Ring 1 runs 39, 30, 31, 32, 41, 50, 49, 48.
    const int lo = 4 - k, hi = 4 + k;
    for (int r = hi - 1; r >= lo; --r) path[at++] = r * 9 + lo;       // up the left side
    for (int c = lo + 1; c <= hi; ++c) path[at++] = lo * 9 + c;       // along the top
    for (int r = lo + 1; r <= hi; ++r) path[at++] = r * 9 + hi;       // down the right side
    for (int c = hi - 1; c >= lo; --c) path[at++] = hi * 9 + c;       // back along the bottom
  }
  return path;
}

// Needs numbers filled in first, each of 0 to 80 exactly once: rings is the inverse lookup,
// indexed by number, and a missing number would keep ring 0.
void FinishBoard(Board& b) {
  for (int cell = 0; cell < 81; ++cell) {
    const int n = b.numbers[static_cast<size_t>(cell)];
    b.labels[static_cast<size_t>(cell)] = n == 0 ? CentreTile() : TwoDigits(n);
    b.rings[static_cast<size_t>(n)] = RingOf(cell);
  }
}

Board SpiralBoard(const std::vector<int>& sequence) {
  Board b;
  const auto& path = SpiralPath();
  // The sequence must hold at least 80 entries. The centre is not on the path, so it keeps the 0
  // from initialisation that FinishBoard() reads as the centre tile.
  for (size_t i = 0; i < path.size(); ++i) b.numbers[static_cast<size_t>(path[i])] = sequence[i];
  FinishBoard(b);
  for (int cell = 0; cell < 81; ++cell) b.opacity[static_cast<size_t>(cell)] = RingOf(cell) / 9.0;
  return b;
}

// 01 in the top-left corner, winding clockwise inward to 80 left of the centre.
Board NumInBoard() {
  Board b;
  int r = 0, c = 0, dr = 0, dc = 1;
  std::array<bool, 81> used{};
  // Marking the centre as used makes the walk turn away from it, which leaves it 0 and ends the
  // walk with 80 in cell 39.
  used[40] = true;
  for (int n = 1; n <= 80; ++n) {
    b.numbers[static_cast<size_t>(r * 9 + c)] = n;
    used[static_cast<size_t>(r * 9 + c)] = true;
    const int nr = r + dr, nc = c + dc;
    // The bounds tests must precede the lookup in used, which would otherwise be read outside the
    // array. At 9 the next column would be 9, so the direction (0, 1) turns to (1, 0), down the
    // right edge.
    if (nr < 0 || nr > 8 || nc < 0 || nc > 8 || used[static_cast<size_t>(nr * 9 + nc)]) {
      const int t = dr;  // turn clockwise
      dr = dc;
      dc = -t;
    }
    r += dr;
    c += dc;
  }
  FinishBoard(b);
  for (int cell = 0; cell < 81; ++cell) b.opacity[static_cast<size_t>(cell)] = RingOf(cell) / 9.0;
  return b;
}

// Nine 3 × 3 blocks: the tens around the centre tile, the units of each tens group around it.
Board NineGroupBoard() {
  static constexpr int kBlocks[3][3] = {{2, 3, 4}, {1, 0, 5}, {8, 7, 6}};
  static constexpr int kTens[3][3] = {{30, 40, 50}, {20, 0, 60}, {10, 80, 70}};
  static constexpr int kUnits[3][3] = {{3, 4, 5}, {2, 1, 6}, {9, 8, 7}};
  Board b;
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      const int block = kBlocks[r / 3][c / 3];
      const int tr = r % 3, tc = c % 3;
      // Block b from 1 to 8 holds the nine numbers 10(b − 1) + 1 to 10(b − 1) + 9, and the middle
      // block takes 10 to 80, so each number appears once. The top left cell is in block 2 with
      // unit 3: 10 + 3 = 13.
      const int n = block == 0 ? kTens[tr][tc] : 10 * (block - 1) + kUnits[tr][tc];
      const auto cell = static_cast<size_t>(r * 9 + c);
      b.numbers[cell] = n;
      b.opacity[cell] = (tr != 1 && tc != 1) ? 0.42 : 0.51;
    }
  }
  FinishBoard(b);
  return b;
}

bool IsPrime(int n) {
  if (n < 2) return false;
  // Trial division up to the square root is enough; the test must include equality, or 49 would
  // pass as prime.
  for (int d = 2; d * d <= n; ++d) {
    if (n % d == 0) return false;
  }
  return true;
}

// Every case splits 1 to 80 into groups without overlap or gap, which gives SpiralBoard() its 80
// entries. Group sizes decide where a group ends: the eight multiples of ten that open case 6 fill
// ring 1 exactly.
std::vector<int> Sequence(int id) {
  std::vector<int> out;
  auto take = [&out](auto keep) {
    for (int n = 1; n <= 80; ++n) {
      if (keep(n)) out.push_back(n);
    }
  };
  switch (id) {
    case 3:  // odd, then even
      take([](int n) { return n % 2 == 1; });
      take([](int n) { return n % 2 == 0; });
      break;
    case 4:  // 1 and the primes, then the others
      take([](int n) { return n == 1 || IsPrime(n); });
      take([](int n) { return n != 1 && !IsPrime(n); });
      break;
    case 5:  // remainders 0, 1, 2 of 3
      for (int r = 0; r < 3; ++r) take([r](int n) { return n % 3 == r; });
      break;
    case 6:  // tail digits 0 to 9
      for (int t = 0; t < 10; ++t) take([t](int n) { return n % 10 == t; });
      break;
    default:
      take([](int) { return true; });
  }
  return out;
}

std::vector<int> AscendingThenIndex(const std::vector<qint64>& values, bool descending) {
  std::vector<int> order(values.size());
  std::iota(order.begin(), order.end(), 0);
  // The indexes start in ascending order, so a stable sort leaves equal values by index. Both
  // comparisons must stay strict; reversing the result instead would also reverse the ties.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const qint64 va = values[static_cast<size_t>(a)], vb = values[static_cast<size_t>(b)];
    return descending ? va > vb : va < vb;
  });
  order.resize(std::min(order.size(), static_cast<size_t>(RankCount(values.size()))));
  return order;
}

}  // namespace

// The sizes must agree with the offsets in CountCode() and Label(): 35 + 12 for kDlt, 33 + 16 for
// kSsq, and six positions of ten plus the values 0 to 14 for kQxc.
int CellCount(Kind kind) {
  switch (kind) {
    case Kind::kDlt: return 47;
    case Kind::kSsq: return 49;
    case Kind::kQlc: return 30;
    case Kind::kQxc: return 75;
    case Kind::kP3:
    case Kind::kP3Hot:
    case Kind::kP3Omit: return 30;
    case Kind::kP5:
    case Kind::kP5Hot:
    case Kind::kP5Omit: return 50;
    case Kind::kSwxw: return 15;
    case Kind::kKl8:
    case Kind::kKl8Hot:
    case Kind::kKl8Omit: return 80;
    case Kind::kBoard: return 81;
  }
  return 0;
}

int DefaultColumns(Kind kind) {
  switch (kind) {
    case Kind::kKl8:
    case Kind::kKl8Hot:
    case Kind::kKl8Omit:
    case Kind::kP3Omit:
    case Kind::kP5Omit: return 10;
    case Kind::kBoard: return 9;
    default: return 5;
  }
}

bool IsHot(Kind kind) {
  return kind == Kind::kP3Hot || kind == Kind::kP5Hot || kind == Kind::kKl8Hot;
}

bool IsOmit(Kind kind) {
  return kind == Kind::kP3Omit || kind == Kind::kP5Omit || kind == Kind::kKl8Omit;
}

QStringList Keys(Kind kind) {
  switch (kind) {
    case Kind::kP3Hot:
    case Kind::kP3Omit: return {"dw1", "dw2", "dw3"};
    case Kind::kP5Hot:
    case Kind::kP5Omit: return {"dw1", "dw2", "dw3", "dw4", "dw5"};
    case Kind::kKl8Hot:
    case Kind::kKl8Omit: return {"qq"};
    default: return {};
  }
}

std::vector<int> CountCode(Kind kind, const QString& code) {
  // Zeros are allocated before any parsing, so every early break still returns a vector of the
  // full size.
  std::vector<int> counts(static_cast<size_t>(CellCount(kind)), 0);
  const QStringView text(code);
  switch (kind) {
    case Kind::kDlt:
    case Kind::kSsq: {
      const QList<QStringView> zones = text.split(u'+');
      // Exactly one "+" is required; none gives one zone and two give three.
      if (zones.size() != 2) break;
      const bool dlt = kind == Kind::kDlt;
      AddNumbers(counts, zones[0], -1, 1, dlt ? 35 : 33);
      AddNumbers(counts, zones[1], dlt ? 34 : 32, 1, dlt ? 12 : 16);
      break;
    }
    case Kind::kQlc: {
      // The special number is counted with the others on the same cells, so "07+07" gives cell 6 a
      // count of 2.
      QString plain = code;
      plain.replace(u'+', u' ');
      AddNumbers(counts, plain, -1, 1, 30);
      break;
    }
    case Kind::kQxc: {
      const QList<QStringView> pieces = QxcPieces(text);
      if (pieces.size() != 7) break;
      for (int p = 0; p < 6; ++p) {
        const std::optional<int> d = Whole(pieces[p]);
        if (d && *d >= 0 && *d <= 9) Add(counts, 10 * p + *d);
      }
      const std::optional<int> last = Whole(pieces[6]);
      if (last && *last >= 0 && *last <= 14) Add(counts, 60 + *last);
      break;
    }
    case Kind::kP3:
    case Kind::kP3Hot:
    case Kind::kP3Omit:
    case Kind::kP5:
    case Kind::kP5Hot:
    case Kind::kP5Omit: {
      const int positions = CellCount(kind) / 10;
      const qsizetype plus = text.indexOf(u'+');
      // What follows a "+" is left out of the count: "458+123" marks only 4, 5 and 8.
      AddPositions(counts, DigitPieces(plus >= 0 ? text.left(plus) : text), positions);
      break;
    }
    case Kind::kSwxw: {
      const QList<QStringView> pieces = text.split(u' ', Qt::SkipEmptyParts);
      // Five pieces are required as the shape; a piece that is out of range is still skipped on
      // its own.
      if (pieces.size() == 5) AddNumbers(counts, text, -1, 1, 15);
      break;
    }
    case Kind::kKl8:
    case Kind::kKl8Hot:
    case Kind::kKl8Omit:
      AddNumbers(counts, text, -1, 1, 80);
      break;
    case Kind::kBoard:
      AddNumbers(counts, text, 0, 1, 80);  // indexed by number
      break;
  }
  return counts;
}

std::vector<double> EmptyShades(const std::vector<int>& counts, int columns, double base) {
  std::vector<double> shades(counts.size(), base);
  if (columns < 1 || counts.empty()) return shades;
  const size_t cols = static_cast<size_t>(columns);
  // Rounded up so that a partial last row has a flag of its own: 47 cells in 7 columns make 7
  // rows, the last with 5 cells.
  const size_t rows = (counts.size() + cols - 1) / cols;
  std::vector<bool> used_row(rows, false), used_col(cols, false);
  for (size_t i = 0; i < counts.size(); ++i) {
    if (counts[i] > 0) {
      used_row[i / cols] = true;
      used_col[i % cols] = true;
    }
  }
  for (size_t i = 0; i < counts.size(); ++i) {
    // A cell that was hit always has its row and column marked, so it keeps the base shade.
    if (!used_row[i / cols] || !used_col[i % cols]) shades[i] = 0.3;
  }
  return shades;
}

double BaseShade(Kind kind) { return kind == Kind::kKl8 ? 0.15 : 0.21; }

std::vector<double> RatioShades(const std::vector<qint64>& values) {
  std::vector<double> out(values.size(), 0.015);
  if (values.empty()) return out;
  const qint64 largest = *std::max_element(values.begin(), values.end());
  // Stops before a division by zero, and before negative values could turn into ratios above 1.
  if (largest <= 0) return out;
  for (size_t i = 0; i < values.size(); ++i) {
    out[i] = std::max(static_cast<double>(values[i]) / static_cast<double>(largest), 0.015);
  }
  return out;
}

std::vector<double> RangeShades(const std::vector<qint64>& values) {
  std::vector<double> out(values.size(), 0.015);
  if (values.empty()) return out;
  const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
  // With equal values the subtracted term is 0 / 1, so every cell gets the full shade 1.0, not the
  // floor. For 12, 37 and 20 the last one gets 1 − 17/25 = 0.32.
  const double span = *hi == *lo ? 1.0 : static_cast<double>(*hi - *lo);
  for (size_t i = 0; i < values.size(); ++i) {
    out[i] = std::max(1.0 - static_cast<double>(*hi - values[i]) / span, 0.015);
  }
  return out;
}

// The remainder restarts the numbering in the second zone: kDlt cell 35 becomes "01" and kSsq cell
// 36 becomes "04". Boards are answered from layout 0 only, with the cell clamped to 0 to 80.
QString Label(Kind kind, int i) {
  switch (kind) {
    case Kind::kDlt: return TwoDigits(i % 35 + 1);
    case Kind::kSsq: return TwoDigits(i % 33 + 1);
    case Kind::kQxc: return QString::number(i < 60 ? i % 10 : i - 60);
    case Kind::kP3:
    case Kind::kP5:
    case Kind::kP3Hot:
    case Kind::kP5Hot:
    case Kind::kP3Omit:
    case Kind::kP5Omit: return QString::number(i % 10);
    case Kind::kSwxw: return QString::number(i + 1);
    case Kind::kBoard: return Layout(0).labels[static_cast<size_t>(std::clamp(i, 0, 80))];
    default: return TwoDigits(i + 1);
  }
}

QString CentreTile() { return QStringLiteral("🀄️"); }

const QStringList& LayoutNames() {
  static const QStringList kNames = {"01->80", "80->01", "9分组", "奇偶", "质合", "012路", "尾号"};
  return kNames;
}

const std::array<int, 80>& SpiralPath() {
  static const std::array<int, 80> kPath = MakeSpiralPath();
  return kPath;
}

const Board& Layout(int id) {
  // A function-local static is initialised once, even with several threads, so the returned
  // references stay valid for the rest of the program.
  static const std::array<Board, 7> kBoards = [] {
    std::array<Board, 7> out;
    for (int id = 0; id < 7; ++id) {
      out[static_cast<size_t>(id)] =
          id == 1 ? NumInBoard() : id == 2 ? NineGroupBoard() : SpiralBoard(Sequence(id));
    }
    return out;
  }();
  return kBoards[static_cast<size_t>(id >= 0 && id < 7 ? id : 0)];
}

int RankCount(size_t values) { return values == 80 ? 15 : 6; }

std::vector<int> HotRank(const std::vector<qint64>& values) {
  return AscendingThenIndex(values, true);
}

std::vector<int> ColdRank(const std::vector<qint64>& values) {
  return AscendingThenIndex(values, false);
}

std::vector<int> OmitRank(const std::vector<qint64>& values) {
  const std::vector<int> order = GetSortIndex(values);
  const size_t n = std::min(order.size(), static_cast<size_t>(RankCount(values.size())));
  // Reading from the back means that ties appear in the reverse of the order GetSortIndex() gives
  // them, unlike in HotRank() and ColdRank().
  return std::vector<int>(order.rbegin(), order.rbegin() + static_cast<std::ptrdiff_t>(n));
}

double HotBarValue(const std::vector<qint64>& values, qint64 v) {
  if (values.empty()) return 0;
  const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
  // Equal counts must return here, ahead of a division by zero. Otherwise the smallest count gets
  // an empty bar and the largest a full one.
  if (*hi == *lo) return 1;
  return 1.0 - static_cast<double>(*hi - v) / static_cast<double>(*hi - *lo);
}

double ShareBarValue(const std::vector<qint64>& values, qint64 v) {
  if (values.empty()) return 0;
  const qint64 hi = *std::max_element(values.begin(), values.end());
  // Measured from 0, not from the smallest count, so a count of 5 against a largest of 16 still
  // shows 0.3125 of the track.
  return hi <= 0 ? 0.0 : static_cast<double>(v) / static_cast<double>(hi);
}

}  // namespace kelto::app::hl
