/*
 * Fills single trend-table rows from one draw of the 5-of-15 game. The position columns share
 * X15x5Mark and differ only in the PositionColumn values they pass, the remainder counts delegate
 * to the 3-digit builders, and the zone count is a closure built from its settings. Nothing is
 * kept between draws.
 */
#include "chart/x15x5/columns.h"

#include <algorithm>
#include <array>

#include "chart/columns/cells.h"
#include "chart/columns/digit.h"

namespace kelto::chart {
namespace {

constexpr size_t kX15x5Numbers = 5;

// One position column: `cells` cells from the number `low`; the number `merged` (0 for none)
// goes to cell `merged_cell`.
struct PositionColumn {
  // Index into the ascending draw, from 0, so position 1 is pos 0.
  size_t pos;
  size_t cells;
  int low;
  int merged;
  size_t merged_cell;
};

void X15x5Mark(Bytes code, const PositionColumn& p, FtRow& row) {
  // The row gets its width before the length check, so a short draw still yields a full row of
  // empty cells.
  row.Resize(p.cells);
  if (code.size() < kX15x5Numbers) return;
  // The draw is only a view of the caller's bytes, so a copy is sorted and the stored order stays
  // intact.
  std::array<uint8_t, kX15x5Numbers> sorted;
  std::copy_n(code.begin(), kX15x5Numbers, sorted.begin());
  std::sort(sorted.begin(), sorted.end());
  const int x = sorted[p.pos];
  // Tested first because the merged number lies outside the regular range: at position 1, 11 goes
  // to cell 9 with its own text "11". Otherwise the cell is x - low, so 7 at position 3 lands in
  // cell 7 - 3 = 4.
  if (p.merged != 0 && x == p.merged) {
    row[p.merged_cell].SetText(TwoDigitText(x));
  } else if (x >= p.low && x < p.low + static_cast<int>(p.cells)) {
    row[static_cast<size_t>(x - p.low)].SetText(TwoDigitText(x));
  }
}

}  // namespace

void CtDw1LtcSw(Bytes code, const Params&, FtRow& row) { X15x5Mark(code, {0, 10, 1, 11, 9}, row); }
void CtDw2Ltc(Bytes code, const Params&, FtRow& row) { X15x5Mark(code, {1, 11, 2, 0, 0}, row); }
void CtDw3Ltc(Bytes code, const Params&, FtRow& row) { X15x5Mark(code, {2, 11, 3, 0, 0}, row); }
void CtDw4Ltc(Bytes code, const Params&, FtRow& row) { X15x5Mark(code, {3, 11, 4, 0, 0}, row); }
void CtDw5LtcSw(Bytes code, const Params&, FtRow& row) { X15x5Mark(code, {4, 10, 6, 5, 0}, row); }

// The 3-digit remainder counts have len + 1 cells: six for this game.
RowFunc Ct0Lu15x5(const Utils& u) { return Ct0Lu3D(u); }
RowFunc Ct1Lu15x5(const Utils& u) { return Ct1Lu3D(u); }
RowFunc Ct2Lu15x5(const Utils& u) { return Ct2Lu3D(u); }

RowFunc CtHmFqC(const Utils& u, int total, int parts, int zone) {
  const int w = parts > 0 ? total / parts : 0;
  const size_t len_one = static_cast<size_t>(std::max(u.len_one, 0));
  // Captures copies, so later changes to u.len_one do not reach this column; it must be set before
  // the call.
  return [w, zone, len_one](Bytes code, const Params&, FtRow& row) {
    row.Resize(static_cast<size_t>(std::max(w, 0)) + 1);
    int c = 0;
    for (uint8_t b : code.first(std::min(code.size(), len_one))) {
      // The lower bound is exclusive: with w = 3, zone 1 counts 4, 5 and 6 but not 3 or 7.
      c += b > zone * w && b <= (zone + 1) * w ? 1 : 0;
    }
    row[static_cast<size_t>(c)].SetText(DecimalText(c));
  };
}

}  // namespace kelto::chart
