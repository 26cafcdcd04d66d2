#pragma once

// Omission categories of the 3-digit game (福彩3D, game 1) for tests: the digit at one position
// and the sum of the three digits. The game's own categories come with its filter modules.

#include <array>
#include <atomic>
#include <string>

#include "omit/hit.h"

namespace kelto::omit::testing {

// The digit at position `pos` (0-2): 10 elements, each 100 codes, cycle 10. Bucket "dw<pos+1>".
class Position : public Hit {
 public:
  explicit Position(size_t pos) : pos_(pos) {}
  std::string Bucket() const override { return "dw" + std::to_string(pos_ + 1); }
  double Cycle(size_t) const override { return 10; }
  OmitBuffer Hits(codes::CodeView draw) const override {
    hits_.fetch_add(1, std::memory_order_relaxed);
    OmitBuffer b = GetOmitBuffer(10);
    b[draw[pos_]] = 0;
    return b;
  }
  size_t Len() const override { return 10; }
  int64_t Num(size_t) const override { return 100; }

  // Draws folded through this category so far.
  int64_t hits() const { return hits_.load(); }

 private:
  size_t pos_;
  mutable std::atomic<int64_t> hits_{0};
};

// The sum of the three digits (0-27): 28 elements; Num the codes with that sum, cycle 1000/Num.
class Sum : public Hit {
 public:
  Sum() {
    for (int a = 0; a < 10; ++a)
      for (int b = 0; b < 10; ++b)
        for (int c = 0; c < 10; ++c) ++num_[a + b + c];
  }
  std::string Bucket() const override { return "hz"; }
  double Cycle(size_t s) const override { return 1000.0 / static_cast<double>(num_[s]); }
  OmitBuffer Hits(codes::CodeView draw) const override {
    OmitBuffer b = GetOmitBuffer(28);
    b[draw[0] + draw[1] + draw[2]] = 0;
    return b;
  }
  size_t Len() const override { return 28; }
  int64_t Num(size_t s) const override { return num_[s]; }

 private:
  std::array<int64_t, 28> num_{};
};

}  // namespace kelto::omit::testing
