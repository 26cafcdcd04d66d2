#pragma once

// The position categories of the 7-star game: positions 1-6 hold a digit 0-9 (the digit
// category of omit/position.h), position 7 a value 0-14.
//
// Thread-safety: a category holds only constants; one instance serves any number of tasks at
// once.

#include <cstdint>
#include <memory>
#include <string>

#include "omit/hit.h"

namespace kelto::features::qxc {

// The 7-star positions' class size: 1,500,000 codes per class, as the digit category.
inline constexpr int64_t kQxcClassCodes = 1500000;

// The value 0-14 at position `ID` (6 in use) of a 7-star code: fifteen classes, bucket "dw6".
// A code of fewer bytes, in the bitmask form or with a value above 14 falls in no class.
class HitQxcDw7 final : public omit::OmitIndex {
 public:
  explicit HitQxcDw7(int64_t id) : id_(id) {}
  std::string Bucket() const override { return "dw" + std::to_string(id_); }
  size_t Len() const override { return 15; }
  int64_t Num(size_t) const override { return kQxcClassCodes; }
  double Cycle(size_t) const override { return 15; }
  omit::OmitBuffer Hits(codes::CodeView draw) const override;
  int64_t Index(codes::CodeView code) const override;
  void Init() const override {}
  std::string Title(size_t i) const override { return i < 15 ? std::to_string(i) : ""; }

 private:
  const int64_t id_;
};

// The category of 7-star position i (0-based): OmitHitDw for 0-5, HitQxcDw7 for 6.
std::shared_ptr<const omit::OmitIndex> QxcPosition(size_t i);

}  // namespace kelto::features::qxc
