/*
 * Marks cells from values computed on a digit code, either directly, as a change since the
 * previous row, or as a shape class with a label. Amplitude supplies the change and Capped folds
 * large values into the last cell. The shape columns all go through Labelled, which pairs an index
 * function with a label array, so the order of the labels has to match the indices the function
 * returns. The builders that take a function keep their own copy of it inside the column.
 */
#include "chart/columns/shape.h"

#include <algorithm>
#include <cstdlib>

#include "chart/columns/cells.h"
#include "features/numbers.h"
#include "features/p3/lx.h"

namespace kelto::chart {
namespace {

// The amplitude of f against the previous row; f(C) on the oldest row.
template <typename F>
int64_t Amplitude(const F& f, Bytes code, const Params& params) {
  // A null result stands for the oldest row, where there is nothing to subtract.
  const Code* prev = PreviousRow(params);
  const int64_t v = f(code);
  return prev ? std::abs(v - f(prev->value.B())) : v;
}

// Cell min(v, cells − 1) of `cells` marked with v.
void Capped(int64_t v, size_t cells, FtRow& row) {
  row.Resize(cells);
  if (v >= 0) row[std::min(static_cast<size_t>(v), cells - 1)].SetText(DecimalText(v));
}

// N comes from the label array itself, so the row is as wide as there are labels. It is sized
// before the length check, which keeps the width the same for a code that is too short.
template <size_t N>
void Labelled(Bytes code, int64_t (*index)(features::Numbers), const char* const (&labels)[N],
              FtRow& row) {
  row.Resize(N);
  if (code.size() < 3) return;
  const int64_t i = index(code);
  if (i >= 0 && static_cast<size_t>(i) < N) row[static_cast<size_t>(i)].SetText(labels[i]);
}

// Equality is transitive, so the three comparisons can yield 0, 1 or 3 matches but not 2: all
// different, one pair, or all alike.
int64_t Repetition(features::Numbers c) {
  const int equal = (c[0] == c[1]) + (c[1] == c[2]) + (c[0] == c[2]);
  return equal == 0 ? 0 : equal == 3 ? 2 : 1;
}

// Integer division sets the borders: 249 / 250 is 0 and 250 / 250 is 1.
int64_t Range(features::Numbers c) { return features::p3::Index(c) / 250; }

}  // namespace

int64_t Kd(Bytes code) { return features::Kd(code); }

int64_t Div3(Bytes code) { return code.size() < 3 ? 0 : features::p3::Index(code) % 3; }

RowFunc CtP3(IntFunc f) {
  return [f = std::move(f)](Bytes code, const Params&, FtRow& row) {
    row.Resize(10);
    const int64_t v = f(code);
    // Only negative values are filtered here; the upper limit rests on the function passed in.
    if (v >= 0) row[static_cast<size_t>(v)].SetText(DecimalText(v));
  };
}

RowFunc CtZfP3(IntFunc f) {
  return [f = std::move(f)](Bytes code, const Params& params, FtRow& row) {
    row.Resize(10);
    const int64_t a = Amplitude(f, code, params);
    if (a >= 0) row[static_cast<size_t>(a)].SetText(DecimalText(a));
  };
}

void CtHzZfP3(Bytes code, const Params& params, FtRow& row) {
  Capped(Amplitude(features::Sum, code, params), 19, row);
}

void CtHKhP3(Bytes code, const Params&, FtRow& row) {
  row.Resize(19);
  const int64_t v = features::Hkh(code);
  // For digits, both the last digit of the sum and the span lie within 0 to 9, so their total fits
  // cells 0 to 18.
  row[static_cast<size_t>(v)].SetText(DecimalText(v));
}

void CtHKhZfP3(Bytes code, const Params& params, FtRow& row) {
  Capped(Amplitude(features::Hkh, code, params), 15, row);
}

void CtOtLxP3(Bytes code, const Params&, FtRow& row) {
  Labelled(code, features::p3::OtLx, kRiseFallShapes, row);
}
void CtJbLxP3(Bytes code, const Params&, FtRow& row) {
  Labelled(code, features::p3::JbLx, kBasicPatterns, row);
}
void CtLhLxP3(Bytes code, const Params&, FtRow& row) {
  Labelled(code, features::p3::LhLx, kConsecutiveTypes, row);
}
void CtChLxP3(Bytes code, const Params&, FtRow& row) {
  Labelled(code, Repetition, kRepetitionTypes, row);
}
void CtRangeP3(Bytes code, const Params&, FtRow& row) { Labelled(code, Range, kRangeBlocks, row); }

RowFunc CtTxtP3(IntFunc f) {
  return [f = std::move(f)](Bytes code, const Params&, FtRow& row) {
    row.Resize(1);
    // The value does not choose the cell, so it may exceed 9 here.
    row[0].SetText(DecimalText(f(code)));
  };
}

}  // namespace kelto::chart
