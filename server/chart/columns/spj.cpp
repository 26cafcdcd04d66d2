/*
 * Compares one measure of the current code with the same measure of the previous row and marks
 * rise, flat or fall. The whole-code columns pass a measure function to Move, while CtDwFSpj reads
 * a single position itself; both end in MarkMove, which expects the row to have its three cells
 * already.
 */
#include "chart/columns/spj.h"

#include "chart/columns/cells.h"
#include "features/numbers.h"

namespace kelto::chart {
namespace {

using Measure = int64_t (*)(Bytes code);

// Marks the move from w (before) to v (now).
void MarkMove(int64_t w, int64_t v, FtRow& row) {
  // The cell number also picks the label, so both follow the order rise, flat, fall.
  const size_t cell = w < v ? 0 : w == v ? 1 : 2;
  row[cell].SetText(kRiseFlatFall[cell]);
}

void Move(Bytes code, const Params& params, Measure measure, FtRow& row) {
  row.Resize(3);
  const Code* prev = PreviousRow(params);
  MarkMove(prev ? measure(prev->value.B()) : 0, measure(code), row);
}

}  // namespace

RowFunc CtDwFSpj(size_t p) {
  return [p](Bytes code, const Params& params, FtRow& row) {
    row.Resize(3);
    // A position beyond the code leaves three blank cells.
    if (p >= code.size()) return;
    const Code* prev = PreviousRow(params);
    // A previous code too short for the position counts as 0, just like a missing previous row.
    MarkMove(prev && p < prev->value.B().size() ? prev->value[p] : 0, code[p], row);
  };
}

void CtHzSpj(Bytes code, const Params& params, FtRow& row) {
  Move(code, params, features::Sum, row);
}
void CtPjzSpj(Bytes code, const Params& params, FtRow& row) {
  Move(code, params, features::Mean, row);
}
void CtHzWeiSpj(Bytes code, const Params& params, FtRow& row) {
  Move(code, params, features::SumWei, row);
}
void CtKdSpj(Bytes code, const Params& params, FtRow& row) {
  Move(code, params, features::Kd, row);
}

}  // namespace kelto::chart
