/*
 * Decides quick picks by position and edits lists of chosen values. QuickPicked judges one
 * position at a time, so a caller asks it for each candidate; the other functions change the
 * caller's list in place.
 */
#include "models/filter/quick_pick.h"

#include <algorithm>
#include <unordered_set>

namespace kelto::app::filter {

bool IsPrimePosition(size_t k) {
  if (k < 4) return k != 0;
  if (k % 2 == 0) return false;
  // Even numbers are gone by now, so odd divisors up to the square root suffice: 49 falls to 7,
  // while 53 passes 3, 5 and 7.
  for (size_t d = 3; d * d <= k; d += 2) {
    if (k % d == 0) return false;
  }
  return true;
}

bool QuickPicked(QuickPick pick, size_t k, size_t count) {
  // With 5 candidates half is 2: positions 0 and 1 are small, 2 to 4 big.
  const size_t half = count / 2;
  switch (pick) {
    case QuickPick::kBig:
      return k >= half;
    case QuickPick::kSmall:
      return k < half;
    case QuickPick::kOdd:
      return k % 2 == 1;
    case QuickPick::kEven:
      return k % 2 == 0;
    case QuickPick::kPrime:
      return IsPrimePosition(k);
    case QuickPick::kComposite:
      return !IsPrimePosition(k);
  }
  return false;
}

void InvertChoice(std::vector<qint64>& chosen, const std::vector<qint64>& candidates) {
  // A snapshot, because `chosen` loses its candidates before the loop asks what was held. {9, 2}
  // with candidates 1, 2, 3 becomes {9, 1, 3}.
  const std::unordered_set<qint64> before(chosen.begin(), chosen.end());
  const std::unordered_set<qint64> offered(candidates.begin(), candidates.end());
  std::erase_if(chosen, [&](qint64 v) { return offered.contains(v); });
  for (qint64 v : candidates) {
    if (!before.contains(v)) chosen.push_back(v);
  }
}

bool AddChoice(std::vector<qint64>& chosen, qint64 value) {
  if (std::find(chosen.begin(), chosen.end(), value) != chosen.end()) return false;
  chosen.push_back(value);
  std::sort(chosen.begin(), chosen.end());
  return true;
}

void RemoveChoice(std::vector<qint64>& chosen, qint64 value) { std::erase(chosen, value); }

}  // namespace kelto::app::filter
