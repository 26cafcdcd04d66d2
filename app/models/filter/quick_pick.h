#pragma once

#include <QtGlobal>
#include <cstddef>
#include <vector>

// The quick selections of the editors that pick values from a list of candidates. They go by
// the candidate's position (counted from 0), not by its value. Pure functions.
namespace kelto::app::filter {

enum class QuickPick { kBig, kSmall, kOdd, kEven, kPrime, kComposite };

// Whether position k counts as prime: 1 does, 0 does not, then the primes. Computed for
// every position, so positions 0 to 99 agree with the 100-entry table the picks were made
// with and long candidate lists (316 chips) go on by the same rule.
bool IsPrimePosition(size_t k);

// Whether candidate k of `count` is picked by `pick`: "大" from half the count (rounded
// down) on, "小" below it, "奇"/"偶" odd/even positions, "质"/"合" by IsPrimePosition.
bool QuickPicked(QuickPick pick, size_t k, size_t count);

// For each candidate in order: removed from `chosen` when there, appended when not. Values
// of `chosen` that are no candidates stay in front.
void InvertChoice(std::vector<qint64>& chosen, const std::vector<qint64>& candidates);

// Appends `value` and sorts ascending unless `chosen` holds it; false when it did.
bool AddChoice(std::vector<qint64>& chosen, qint64 value);
void RemoveChoice(std::vector<qint64>& chosen, qint64 value);

}  // namespace kelto::app::filter
