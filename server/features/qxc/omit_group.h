#pragma once

// Group omission categories of the 7-star game: for every group of N distinct digits (the
// charts pass omit::DigitSets(n)), whether the digits at chosen positions of a ticket all lie in
// it. A ticket is seven bytes, positions 1-6 a digit and position 7 a value 0-14, so the game has
// 15,000,000 tickets and Cycle(i) is 15,000,000 / num. Position 7 is never tested. A text that
// is not exactly N digits stops the table there: later groups are never marked. A ticket shorter
// than the positions read, or a value above 14, marks nothing.
//
// Thread-safety: the table is built once on first use under a run-once guard and only read
// afterwards; one instance serves any number of tasks at once.

#include <cstdint>
#include <string>
#include <vector>

#include "omit/group.h"

namespace kelto::features::qxc {

// The groups holding the digit at position `i` (0-5). "dw.zu.<i>.m.<n>".
class HitDwZu final : public omit::GroupHit<15> {
 public:
  HitDwZu(size_t i, uint8_t n, int64_t num, std::vector<std::string> code);
  size_t I() const { return i_; }
  std::string Bucket() const override;
  omit::OmitBuffer Hits(codes::CodeView draw) const override;

 private:
  const size_t i_;
};

// The groups holding every digit of positions 1 to `Width` (each digit counted as often as it
// occurs, so the counts add up to Width). Buckets "v2.q4.m.<n>", "v2.q5.m.<n>", "v1.q6.m.<n>".
template <size_t Width>
class HitQZu final : public omit::GroupHit<15> {
 public:
  HitQZu(uint8_t n, int64_t num, std::vector<std::string> code);
  std::string Bucket() const override;
  omit::OmitBuffer Hits(codes::CodeView draw) const override;
};

using HitQ4Zu = HitQZu<4>;
using HitQ5Zu = HitQZu<5>;
using HitQ6Zu = HitQZu<6>;

extern template class HitQZu<4>;
extern template class HitQZu<5>;
extern template class HitQZu<6>;

}  // namespace kelto::features::qxc
