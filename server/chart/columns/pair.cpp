/*
 * Computes a sum, sum tail, signed difference or distance of two digits and marks it in a row. One
 * template holds all the arithmetic. Each public function is an instance of it with the two
 * 0-based positions and the measure fixed at compile time, so the functions share no state.
 */
#include "chart/columns/pair.h"

#include <cstdlib>

#include "chart/columns/cells.h"

namespace kelto::chart {
namespace {

enum PairMeasure { kSum, kSumTail, kDifference, kDistance };

template <size_t X, size_t Y, PairMeasure M>
void Pair(Bytes code, const Params&, FtRow& row) {
  // Sums run from 0 to 18 and differences from -9 to 9, 19 values each; tails and distances need
  // ten. The width is set even for a short draw.
  row.Resize(M == kSum || M == kDifference ? 19 : 10);
  // Y is the larger position in every instance below, so this one check covers both reads.
  if (code.size() <= Y) return;
  const int x = code[X], y = code[Y];
  int v = 0, cell = 0;
  switch (M) {
    case kSum:
      v = cell = x + y;
      break;
    case kSumTail:
      v = cell = (x + y) % 10;
      break;
    case kDifference:
      v = x - y;
      // The shift makes the index non-negative for digits: 1 and 8 give -7 in cell 2.
      cell = v + 9;
      break;
    case kDistance:
      v = cell = std::abs(x - y);
      break;
  }
  // Only a difference below -9, from a number that is not a digit, fails this check; the cast
  // would make it a huge index.
  if (cell >= 0) row[static_cast<size_t>(cell)].SetText(DecimalText(v));
}

}  // namespace

void CtDw1Dw2Hz(Bytes c, const Params& p, FtRow& r) { Pair<0, 1, kSum>(c, p, r); }
void CtDw1Dw3Hz(Bytes c, const Params& p, FtRow& r) { Pair<0, 2, kSum>(c, p, r); }
void CtDw2Dw3Hz(Bytes c, const Params& p, FtRow& r) { Pair<1, 2, kSum>(c, p, r); }
void CtDw1Dw2HzW(Bytes c, const Params& p, FtRow& r) { Pair<0, 1, kSumTail>(c, p, r); }
void CtDw1Dw3HzW(Bytes c, const Params& p, FtRow& r) { Pair<0, 2, kSumTail>(c, p, r); }
void CtDw2Dw3HzW(Bytes c, const Params& p, FtRow& r) { Pair<1, 2, kSumTail>(c, p, r); }
void CtDw1Dw2C(Bytes c, const Params& p, FtRow& r) { Pair<0, 1, kDifference>(c, p, r); }
void CtDw1Dw3C(Bytes c, const Params& p, FtRow& r) { Pair<0, 2, kDifference>(c, p, r); }
void CtDw2Dw3C(Bytes c, const Params& p, FtRow& r) { Pair<1, 2, kDifference>(c, p, r); }
void CtDw1Dw2CW(Bytes c, const Params& p, FtRow& r) { Pair<0, 1, kDistance>(c, p, r); }
void CtDw1Dw3CW(Bytes c, const Params& p, FtRow& r) { Pair<0, 2, kDistance>(c, p, r); }
void CtDw2Dw3CW(Bytes c, const Params& p, FtRow& r) { Pair<1, 2, kDistance>(c, p, r); }
void CtKdDw123D(Bytes c, const Params& p, FtRow& r) { Pair<0, 1, kDistance>(c, p, r); }
void CtKdDw133D(Bytes c, const Params& p, FtRow& r) { Pair<0, 2, kDistance>(c, p, r); }
void CtKdDw233D(Bytes c, const Params& p, FtRow& r) { Pair<1, 2, kDistance>(c, p, r); }

}  // namespace kelto::chart
