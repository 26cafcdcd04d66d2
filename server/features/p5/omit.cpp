/*
 * Turns five-digit codes into omission classes in two ways. The plain categories are constant rows
 * whose functions test a code and compute its class, while the group categories pass chosen digits
 * to the scoring of their GroupHit base. Codes too short for a group category get a fresh buffer
 * of the full length with no class marked.
 */
#include "features/p5/omit.h"

#include <array>
#include <climits>

#include "omit/position.h"

namespace kelto::features::p5 {

namespace {

constexpr double kCodes = 100000;
constexpr int64_t kPositionCodes = 10000;

// Codes per sum group, groups 0 (sums 0-9) to 27 (sums 36-45).
constexpr std::array<int64_t, 28> kSumCounts = {
    2002, 996,  1340, 1745, 2205, 2710, 3246, 3795, 4335, 4840, 5280, 5631, 5875, 6000,
    6000, 5875, 5631, 5280, 4840, 4335, 3795, 3246, 2710, 2205, 1745, 1340, 996,  2002};

// Both tails are merged and the middle shifts by 9: 9 gives 0, 10 gives 1, 35 gives 26 and 36
// gives 27.
int64_t SumGroup(int64_t s) { return s <= 9 ? 0 : s <= 35 ? s - 9 : 27; }

bool Any(codes::CodeView) { return true; }
int64_t SumGroupOf(codes::CodeView code) {
  if (code.Len() == 1) return SumGroup(code[0]);
  int64_t s = 0;
  for (uint8_t v : code.B()) s += v;
  return SumGroup(s);
}
// The length test comes first so that the digits are read only when present. The digit limits keep
// LastTwo within 0-99 and unambiguous: 4 and 12 would otherwise give 52, the class of 5 and 2.
bool LastTwoDigits(codes::CodeView code) { return code.Len() >= 5 && code[3] <= 9 && code[4] <= 9; }
int64_t LastTwo(codes::CodeView code) { return 10 * code[3] + code[4]; }
std::string Decimal(size_t i) { return std::to_string(i); }

}  // namespace

// Class sizes differ, so the cycle follows from the count table: class 0 has 2,002 codes and a
// cycle of about 49.95.
constexpr DigitRow kSumGroups{"hz", 28,  kSumCounts, kCodes,  0,
                              0,    Any, SumGroupOf, nullptr, Decimal};
constexpr DigitRow kLastTwo{"h2", 100, {}, 0, 1000, 100, LastTwoDigits, LastTwo, nullptr, Decimal};

std::shared_ptr<const omit::OmitIndex> OmitHitDw(size_t index) {
  return std::make_shared<omit::OmitHitDw>(static_cast<int64_t>(index), 5, kPositionCodes);
}

HitDwZu::HitDwZu(size_t i, uint8_t n, int64_t num, std::vector<std::string> code, double space)
    : GroupHit(n, num, std::move(code), space, omit::Marks::kCount, omit::OnReject::kStop), i_(i) {}

std::string HitDwZu::Bucket() const {
  return "v8.dw1" + std::to_string(i_) + ".m." + std::to_string(N());
}

// One digit is scored with a lower bound of 1 and no real upper bound, so holding the digit is
// enough. The position must be checked before the read.
omit::OmitBuffer HitDwZu::Hits(codes::CodeView draw) const {
  if (i_ >= draw.Len()) return omit::GetOmitBuffer(Len());
  const uint8_t digit[1] = {draw[i_]};
  return Scored(digit, 1, INT_MAX);
}

HitQ4Zu::HitQ4Zu(uint8_t n, int64_t num, std::vector<std::string> code)
    : GroupHit(n, num, std::move(code), kCodes, omit::Marks::kCount, omit::OnReject::kStop) {}

std::string HitQ4Zu::Bucket() const { return "v2.q4.m." + std::to_string(N()); }

// Both bounds are 4, so every one of the four digits must lie in the group: 1 1 2 3 scores 2 + 1 +
// 1 = 4 against "0123" but only 3 against "0124".
omit::OmitBuffer HitQ4Zu::Hits(codes::CodeView draw) const {
  if (draw.Len() < 4) return omit::GetOmitBuffer(Len());
  return Scored(draw.B().first(4), 4, 4);
}

}  // namespace kelto::features::p5

namespace kelto::features {

// These definitions answer the extern template declarations in the header, so a new row needs a
// line in both places.
template class DigitIndex<p5::kSumGroups>;
template class DigitIndex<p5::kLastTwo>;

}  // namespace kelto::features
