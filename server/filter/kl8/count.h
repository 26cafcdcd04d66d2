#pragma once

// Keno number features: big numbers (41-80) and the big/small shape. Pure; safe from any task.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "features/numbers.h"
#include "filter/pattern.h"

namespace kelto::filter::kl8 {

// Numbers above this one are big; 1 … 40 are small.
inline constexpr uint8_t kSmallMax = 40;

// How many numbers of the code are big.
int64_t CountBig(Numbers x);

// Choice 1 big, 2 small, 0 any; names "全部", "大号", "小号". A position without a choice (a code
// longer than the choice list) requires nothing. Compound codes pass.
class FCountDxXt : public FuncXtInt {
 public:
  bool Ds(Numbers code, std::span<const int64_t> choices) const override;
  std::vector<std::string> DsValue(Numbers code,
                                   std::span<const std::string> titles) const override;
  bool Fs(codes::CodeView, std::span<const int64_t>) const override { return true; }
};

}  // namespace kelto::filter::kl8
