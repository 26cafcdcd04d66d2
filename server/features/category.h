#pragma once

// Table-driven omission categories of the digit games: one row says what a category is (bucket,
// number of classes, the count of codes in each class and the cycle, which codes it reads, how a
// code falls in its classes) and a class template turns a row into a category. Each row is its
// own instantiation: the game's source defines the row as a constant and instantiates the
// template there (the header declares the row and `extern template`), so a code's class is
// computed in line, with no call through a pointer per code.
//
// Thread-safety: a row and its category hold only constants; one instance serves any number of
// tasks at once.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "codes/buffer.h"
#include "omit/hit.h"

namespace kelto::features {

struct DigitRow {
  const char* bucket;
  size_t len;
  // Codes per class, len entries: Num(i) is counts[i] and Cycle(i) space / counts[i], both 0
  // for an index outside the classes. Empty when every class, and every index, has Num `num`
  // and Cycle `cycle`.
  std::span<const int64_t> counts;
  double space = 0;
  int64_t num = 0;
  double cycle = 0;
  // Whether the category reads the code at all; a code it does not read falls in no class.
  bool (*reads)(codes::CodeView) = nullptr;
  // The one class of a code it reads, −1 for none…
  int64_t (*class_of)(codes::CodeView) = nullptr;
  // …or, for a category whose code falls in several classes, clears each of them in `hits`.
  void (*mark)(codes::CodeView, int* hits) = nullptr;
  // The display text of class i < len (categories that classify single codes).
  std::string (*title)(size_t) = nullptr;
};

template <const DigitRow& R, class Base>
class DigitCategoryOf : public Base {
 public:
  std::string Bucket() const override { return R.bucket; }
  size_t Len() const override { return R.len; }
  int64_t Num(size_t i) const override {
    if (R.counts.empty()) return R.num;
    return i < R.len ? R.counts[i] : 0;
  }
  double Cycle(size_t i) const override {
    if (R.counts.empty()) return R.cycle;
    return i < R.len ? R.space / static_cast<double>(R.counts[i]) : 0;
  }
  omit::OmitBuffer Hits(codes::CodeView draw) const override {
    omit::OmitBuffer b = omit::GetOmitBuffer(R.len);
    if (!R.reads(draw)) return b;
    if (R.class_of != nullptr) {
      if (const int64_t c = R.class_of(draw); c >= 0) b[static_cast<size_t>(c)] = 0;
    } else {
      R.mark(draw, b.data());
    }
    return b;
  }
};

// A category whose draws may clear several classes.
template <const DigitRow& R>
class DigitCategory final : public DigitCategoryOf<R, omit::Hit> {};

// A category in which every code it reads falls in one class, so that a condition can filter
// codes by their class: the row has class_of and title.
template <const DigitRow& R>
class DigitIndex final : public DigitCategoryOf<R, omit::OmitIndex> {
 public:
  int64_t Index(codes::CodeView code) const override {
    return R.reads(code) ? R.class_of(code) : -1;
  }
  void Init() const override {}
  std::string Title(size_t i) const override { return i < R.len ? R.title(i) : ""; }
};

}  // namespace kelto::features
