#pragma once

// The 5-of-15 omission categories (game 11), over a draw in the codec's single form (five
// numbers of 1-15):
//   Hit15x5 "15x5"       15 numbers, entry i the number i + 1
//   Hit2M   "15x5.2m.2"  105 pairs, Hit3M "15x5.3m.2" 455 triples, Hit4M "4m" 1365 sets of
//                        four, each in lexicographic order of the ascending combinations of 1-15
//   HitSum  "yl.sum"     51 sums, entry i the sum i + 15
// Num is how many of the 3003 possible draws fall in an entry's class, Cycle 3003 / Num.
// The combination families key a draw by its numbers in ascending order, so the order of the
// draw's bytes does not matter. Numbers outside 1-15 and repeats of a number mark nothing, nor
// does a sum outside 15-65. All hold no mutable state besides tables built once, shared by every
// instance: one instance serves many tasks at once.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "omit/hit.h"

namespace kelto::features::x15x5 {

// C(15, 5), the number of possible draws.
inline constexpr int64_t kDraws = 3003;

class Hit15x5 : public omit::Hit {
 public:
  static constexpr size_t kLen = 15;
  std::string Bucket() const override { return "15x5"; }
  double Cycle(size_t) const override { return 3; }
  // The draw's first five numbers.
  omit::OmitBuffer Hits(codes::CodeView draw) const override;
  size_t Len() const override { return kLen; }
  int64_t Num(size_t) const override { return 1001; }
};

// The sets of `size` (2, 3 or 4) of the distinct numbers among the draw's first five.
class HitCombination : public omit::Hit {
 public:
  std::string Bucket() const override { return bucket_; }
  double Cycle(size_t) const override { return static_cast<double>(kDraws) / num_; }
  omit::OmitBuffer Hits(codes::CodeView draw) const override;
  size_t Len() const override { return len_; }
  int64_t Num(size_t) const override { return num_; }
  // Builds the shared index table of the size unless it is built; Hits calls it first.
  void Init() const;
  // The entry of the combination whose numbers are the set bits of mask (bit n − 1 for the
  // number n); −1 when the mask holds another count of numbers or a bit above 15.
  int Index(uint32_t mask) const;

 protected:
  HitCombination(int size, std::string bucket, size_t len, int64_t num)
      : size_(size), bucket_(std::move(bucket)), len_(len), num_(num) {}

 private:
  int size_;
  std::string bucket_;
  size_t len_;
  int64_t num_;
};

class Hit2M : public HitCombination {
 public:
  static constexpr size_t kLen = 105;
  Hit2M() : HitCombination(2, "15x5.2m.2", kLen, 286) {}
};

class Hit3M : public HitCombination {
 public:
  static constexpr size_t kLen = 455;
  Hit3M() : HitCombination(3, "15x5.3m.2", kLen, 66) {}
};

class Hit4M : public HitCombination {
 public:
  static constexpr size_t kLen = 1365;
  Hit4M() : HitCombination(4, "4m", kLen, 11) {}
};

class HitSum : public omit::Hit {
 public:
  static constexpr size_t kLen = 51;
  static constexpr int kMinSum = 15;
  std::string Bucket() const override { return "yl.sum"; }
  // 3003 / Num; 0 for an entry outside the table.
  double Cycle(size_t element) const override;
  // The sum of all the draw's bytes.
  omit::OmitBuffer Hits(codes::CodeView draw) const override;
  size_t Len() const override { return kLen; }
  // How many draws have the sum element + 15; 0 outside the table.
  int64_t Num(size_t element) const override;
};

}  // namespace kelto::features::x15x5
