#pragma once

// The omission category of one digit position, shared by the positional digit games (3-digit,
// five-digit, 7-star), and the test of a straight 3-digit code.
//
// Thread-safety: a category holds only constants; one instance serves any number of tasks at
// once.

#include <cstdint>
#include <string>

#include "codes/buffer.h"
#include "omit/hit.h"

namespace kelto::omit {

// Whether the code is a straight 3-digit code in decimal form: at least three bytes, the first
// three (hundreds first) digits 0-9. Only these fall in a class of a 3-digit category.
inline bool IsStraight(codes::CodeView c) {
  return !c.IsBin() && c.Len() >= 3 && c[0] <= 9 && c[1] <= 9 && c[2] <= 9;
}

// The digit at position `ID` (0 hundreds, 1 tens, 2 units; another position classifies no
// code). "dw0", "dw1", "dw2"; Num `num` in each of the ten classes and Cycle 10. The positional
// games use it with their own code length and class size: the 7-star game as
// OmitHitDw(i, 7, 1500000) for positions 1-6 ("dw0" … "dw5"), where a code of at least seven
// bytes in the decimal form is classified by its digit at `ID`.
class OmitHitDw final : public OmitIndex {
 public:
  explicit OmitHitDw(int64_t id, size_t positions = 3, int64_t num = 100)
      : id_(id), positions_(positions), num_(num) {}
  int64_t ID() const { return id_; }
  std::string Bucket() const override { return "dw" + std::to_string(id_); }
  size_t Len() const override { return 10; }
  int64_t Num(size_t) const override { return num_; }
  double Cycle(size_t) const override { return 10; }
  OmitBuffer Hits(codes::CodeView draw) const override;
  int64_t Index(codes::CodeView code) const override;
  void Init() const override {}
  std::string Title(size_t i) const override;

 private:
  const int64_t id_;
  const size_t positions_;
  const int64_t num_;
};

}  // namespace kelto::omit
