/*
 * Turns one draw's bytes into marked cells, one callback per column. The two-way columns share
 * QxcTwoWay, fed with a class test and a label pair; the others mark through QxcMark, which checks
 * no bounds, so its callers size the row and limit the index first.
 */
#include "chart/qxc/columns.h"

#include "chart/columns/cells.h"
#include "features/numbers.h"
#include "features/qxc/count.h"

namespace kelto::chart {
namespace {

constexpr size_t kQxcColumnPositions = 7;
constexpr size_t kValues = 15;

void QxcMark(size_t cell, int64_t value, FtRow& row) { row[cell].SetText(DecimalText(value)); }

// Two cells: cell 0 with first when the number at p is in the class, else cell 1 with second.
RowFunc QxcTwoWay(size_t p, bool (*in)(size_t p, uint8_t v), const char* const (&labels)[2]) {
  // labels is held by reference, so the array must outlive the column.
  return [p, in, &labels](Bytes code, const Params&, FtRow& row) {
    row.Resize(2);
    if (p >= code.size()) return;
    const size_t cell = in(p, code[p]) ? 0 : 1;
    row[cell].SetText(labels[cell]);
  };
}

}  // namespace

void CtHmQxc(Bytes code, const Params&, FtRow& row) {
  row.Resize(kValues);
  for (size_t i = 0; i < code.size() && i < kQxcColumnPositions; ++i) {
    // The value is its own cell, so 14 is the last one shown and repeated numbers share a cell.
    if (code[i] < kValues) QxcMark(code[i], code[i], row);
  }
}

void CtHmQxcText(Bytes code, const Params&, FtRow& row) {
  row.Resize(kQxcColumnPositions);
  for (size_t i = 0; i < code.size() && i < kQxcColumnPositions; ++i) QxcMark(i, code[i], row);
}

RowFunc CtDx(size_t p) { return QxcTwoWay(p, features::qxc::IsBigAt, kBigSmall); }

RowFunc CtJoQxc(size_t p) {
  return QxcTwoWay(
      p, [](size_t, uint8_t v) { return features::IsOdd(v); }, kOddEven);
}

RowFunc CtZhQxc(size_t p) {
  return QxcTwoWay(
      p, [](size_t, uint8_t v) { return features::IsPrime(v); }, kPrimeComposite);
}

RowFunc Ct012(size_t p) {
  return [p](Bytes code, const Params&, FtRow& row) {
    row.Resize(3);
    // The remainder is both cell and text: 14 marks cell 2 with "2".
    if (p < code.size()) QxcMark(code[p] % 3, code[p] % 3, row);
  };
}

}  // namespace kelto::chart
