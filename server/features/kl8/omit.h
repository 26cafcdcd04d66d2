#pragma once

// The keno omission categories: HitKl8, the 80 numbers ("kl8_2"), and HitKl8Em, the 3160
// pairs a < b of 1-80 in lexicographic order ("kl8_2m"); and Code2M, the texts of all
// combinations of a size, which label the entries of combination categories.
// Both categories are stateless: one instance serves many tasks at once.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "omit/hit.h"

namespace kelto::features::kl8 {

// Entry i is number i + 1. A draw's first 20 numbers count; numbers outside 1-80 are skipped.
class HitKl8 : public omit::Hit {
 public:
  static constexpr size_t kLen = 80;
  std::string Bucket() const override { return "kl8_2"; }
  double Cycle(size_t) const override { return 4; }
  omit::OmitBuffer Hits(codes::CodeView draw) const override;
  size_t Len() const override { return kLen; }
  int64_t Num(size_t) const override { return 1; }
};

// The entry of the pair a < b (1 <= a < b <= 80): (a − 1)·80 − (a − 1)·a / 2 + b − a − 1, so
// (1, 2) is 0, (1, 80) 78, (2, 3) 79 and (79, 80) 3159.
constexpr size_t PairIndex(unsigned a, unsigned b) {
  return (a - 1) * 80 - (a - 1) * a / 2 + b - a - 1;
}

// Every pair of two of the draw's first 20 numbers is hit, whatever their order (the smaller
// number first); numbers outside 1-80 and a number paired with itself are skipped. A draw of 20
// distinct numbers hits 190 entries.
class HitKl8Em : public omit::Hit {
 public:
  static constexpr size_t kLen = 3160;
  std::string Bucket() const override { return "kl8_2m"; }
  // The expected gap of a pair: C(80, 2) pairs over the C(20, 2) of a draw.
  double Cycle(size_t) const override { return static_cast<double>(kLen) / 190; }
  omit::OmitBuffer Hits(codes::CodeView draw) const override;
  size_t Len() const override { return kLen; }
  int64_t Num(size_t) const override { return static_cast<int64_t>(kLen); }
};

// The texts of all combinations of `size` numbers out of 1 … count, in lexicographic order,
// each its numbers in two digits joined by one blank: Code2M(2, 3) is "01 02", "01 03",
// "02 03". Empty when size is 0 or above count.
std::vector<std::string> Code2M(int size, int count);

}  // namespace kelto::features::kl8
