/*
 * Derives everything from the sum of the draw's numbers, or from that sum's last digit, and marks
 * a single cell of the row. Value uses the number itself as the cell index and text, which suits
 * the plain sum and the remainders. TwoWay handles the two-class columns, with OddValue and
 * PrimeValue deciding the class where a comparison is not enough.
 */
#include "chart/columns/sum.h"

#include <algorithm>

#include "chart/columns/cells.h"
#include "features/numbers.h"

namespace kelto::chart {
namespace {

// The sum's value in `cells` cells.
void Value(int64_t v, size_t cells, FtRow& row) {
  row.Resize(cells);
  if (v >= 0) row[static_cast<size_t>(v)].SetText(DecimalText(v));
}

// Cell 0 when `first`, else cell 1, each with its label.
void TwoWay(bool first, const char* const (&labels)[2], FtRow& row) {
  row.Resize(2);
  // The same index selects cell and label, so each label array must list the class for a true
  // condition first.
  row[first ? 0 : 1].SetText(labels[first ? 0 : 1]);
}

bool OddValue(int64_t v) { return v % 2 == 1; }
bool PrimeValue(int64_t v) {
  // The range check comes before the cast to 8 bits, which would otherwise fold a large value such
  // as 257 onto 1; values from 100 up therefore count as not prime.
  return v >= 0 && v < 100 && features::IsPrime(static_cast<uint8_t>(v));
}

}  // namespace

RowFunc CtHz(const Utils& u) {
  // The width is worked out once and captured by value, so this column does not hold on to the
  // registry.
  const size_t cells = static_cast<size_t>(std::max(u.max.hz, 0)) + 1;
  return [cells](Bytes code, const Params&, FtRow& row) { Value(features::Sum(code), cells, row); };
}

void CtHzWei(Bytes code, const Params&, FtRow& row) { Value(features::Sum(code) % 10, 10, row); }

void CtHzDx(Bytes code, const Params&, FtRow& row) {
  TwoWay(features::Sum(code) >= 15, kBigSmall, row);
}
void CtHzJo(Bytes code, const Params&, FtRow& row) {
  TwoWay(OddValue(features::Sum(code)), kOddEven, row);
}
void CtHzZh(Bytes code, const Params&, FtRow& row) {
  TwoWay(PrimeValue(features::Sum(code)), kPrimeComposite, row);
}
void CtHzWDx(Bytes code, const Params&, FtRow& row) {
  TwoWay(features::Sum(code) % 10 >= 5, kBigSmall, row);
}
void CtHzWJo(Bytes code, const Params&, FtRow& row) {
  TwoWay(OddValue(features::Sum(code) % 10), kOddEven, row);
}
void CtHzWZh(Bytes code, const Params&, FtRow& row) {
  TwoWay(PrimeValue(features::Sum(code) % 10), kPrimeComposite, row);
}

void CtHzYs3(Bytes code, const Params&, FtRow& row) { Value(features::Sum(code) % 3, 3, row); }
void CtHzYs4(Bytes code, const Params&, FtRow& row) { Value(features::Sum(code) % 4, 4, row); }
void CtHzYs5(Bytes code, const Params&, FtRow& row) { Value(features::Sum(code) % 5, 5, row); }
void CtHzW012Lu(Bytes code, const Params&, FtRow& row) {
  // The last digit is taken first, which matters: 27 gives 7 and then 1, whereas 27 mod 3 would be
  // 0.
  Value(features::Sum(code) % 10 % 3, 3, row);
}

}  // namespace kelto::chart
