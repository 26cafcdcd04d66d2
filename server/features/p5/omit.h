#pragma once

// Omission categories of the five-digit game (game 5). A code is five digits, one byte per
// position, as the codec reads a draw; 100,000 codes in all, so Cycle(i) is 100,000 / Num(i).
// A code shorter than a category reads, or with a digit above 9, falls in none of the classes
// that the missing or bad digit decides.
//
// The plain categories are rows of features/category.h, defined in omit.cpp.
//
// Thread-safety: the plain categories hold only constants; the group categories build their
// table once on first use under a run-once guard and only read it afterwards. One instance
// serves any number of tasks at once.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/category.h"
#include "omit/group.h"
#include "omit/hit.h"

namespace kelto::features::p5 {

// The digit at position `index` (0-4): buckets "dw0" … "dw4", Num 10,000, Cycle 10. The same
// category as the other positional games' (omit/position.h), sized for five positions.
std::shared_ptr<const omit::OmitIndex> OmitHitDw(size_t index);

// The sum group: sums 0-9 are class 0, a sum s of 10-35 class s − 9, sums 36-45 class 27. A
// one-byte code is taken as the sum itself. "hz".
extern const DigitRow kSumGroups;
using HitHz = DigitIndex<kSumGroups>;

// The last two digits, 10 × fourth + fifth; Num 1,000 and Cycle 100 for every class. "h2".
extern const DigitRow kLastTwo;
using HitH2 = DigitIndex<kLastTwo>;

// The groups (texts of `n` digits, class i is code[i]; the charts pass omit::DigitSets(n)) that
// hold the digit at position `i`. "v8.dw1<i>.m.<n>". A text that is not exactly n digits stops
// the table there: later groups are never marked. `space` is the number of the game's codes
// (Cycle = space / num): 100,000 here, 1,000 for the 3-digit charts.
class HitDwZu final : public omit::GroupHit<10> {
 public:
  HitDwZu(size_t i, uint8_t n, int64_t num, std::vector<std::string> code, double space = 100000);
  size_t I() const { return i_; }
  std::string Bucket() const override;
  omit::OmitBuffer Hits(codes::CodeView draw) const override;

 private:
  const size_t i_;
};

// The groups whose digit counts, summed over the first four digits (each counted as often as it
// occurs), make exactly 4. "v2.q4.m.<n>".
class HitQ4Zu final : public omit::GroupHit<10> {
 public:
  HitQ4Zu(uint8_t n, int64_t num, std::vector<std::string> code);
  std::string Bucket() const override;
  omit::OmitBuffer Hits(codes::CodeView draw) const override;
};

}  // namespace kelto::features::p5

// Instantiated in omit.cpp, where the rows are constants.
namespace kelto::features {
extern template class DigitIndex<p5::kSumGroups>;
extern template class DigitIndex<p5::kLastTwo>;
}  // namespace kelto::features
