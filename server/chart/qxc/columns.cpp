#include "chart/qxc/columns.h"

#include "chart/columns/cells.h"
#include "features/numbers.h"
#include "features/qxc/count.h"

namespace kelto::chart {
namespace {

constexpr size_t kPositions = 7;
constexpr size_t kValues = 15;

void Mark(size_t cell, int64_t value, FtRow& row) { row[cell].SetText(DecimalText(value)); }

// Two cells: cell 0 with first when the number at p is in the class, else cell 1 with second.
RowFunc TwoWay(size_t p, bool (*in)(size_t p, uint8_t v), const char* const (&labels)[2]) {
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
  for (size_t i = 0; i < code.size() && i < kPositions; ++i) {
    if (code[i] < kValues) Mark(code[i], code[i], row);
  }
}

void CtHmQxcText(Bytes code, const Params&, FtRow& row) {
  row.Resize(kPositions);
  for (size_t i = 0; i < code.size() && i < kPositions; ++i) Mark(i, code[i], row);
}

RowFunc CtDx(size_t p) { return TwoWay(p, features::qxc::IsBigAt, kBigSmall); }

RowFunc CtJoQxc(size_t p) {
  return TwoWay(
      p, [](size_t, uint8_t v) { return features::IsOdd(v); }, kOddEven);
}

RowFunc CtZhQxc(size_t p) {
  return TwoWay(
      p, [](size_t, uint8_t v) { return features::IsPrime(v); }, kPrimeComposite);
}

RowFunc Ct012(size_t p) {
  return [p](Bytes code, const Params&, FtRow& row) {
    row.Resize(3);
    if (p < code.size()) Mark(code[p] % 3, code[p] % 3, row);
  };
}

}  // namespace kelto::chart
