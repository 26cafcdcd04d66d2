/*
 * Sorts numbers into five classes by remainder and marks either the class cell of a number or the
 * one cell that tells how many numbers share a class; rows are sized before marking, so a code too
 * short leaves them empty.
 */
#include "chart/columns/element.h"

#include <algorithm>

#include "chart/columns/cells.h"

namespace kelto::chart {
namespace {

void MarkElement(uint8_t n, FtRow& row) { row[n % 5].SetText(kElements[n % 5]); }

}  // namespace

RowFunc CtWhF(size_t p) {
  return [p](Bytes code, const Params&, FtRow& row) {
    row.Resize(5);
    if (p < code.size()) MarkElement(code[p], row);
  };
}

void CtWhFb(Bytes code, const Params&, FtRow& row) {
  row.Resize(5);
  for (uint8_t n : code) MarkElement(n, row);
}

int CtWhCountF(int e, Bytes code) {
  int j = 0;
  for (uint8_t n : code) j += n % 5 == e;
  return j;
}

RowFunc CtWhCount(int e, int n) {
  // A negative n still leaves the one cell for count 0.
  const size_t cells = static_cast<size_t>(std::max(n, 0)) + 1;
  return [e, cells](Bytes code, const Params&, FtRow& row) {
    row.Resize(cells);
    const int j = CtWhCountF(e, code);
    row[static_cast<size_t>(j)].SetText(DecimalText(j));
  };
}

}  // namespace kelto::chart
