#pragma once

// Merging of positional codes (7-star, 5-digit, 3-digit): codes that differ in one position
// only, with disjoint values there, become one compound code holding the union, so the set
// stands for exactly the same single bets in fewer codes.
//
// A merge works on one set that no other task uses during the call.

#include <cstdint>
#include <span>

#include "codes/fcode.h"

namespace kelto::codec::positional {

// A position mask equal to its position's stop mask is never merged, neither as the growing
// code nor as the code to absorb. The 7-star merge stops positions 1-6 at exactly the values
// 0-7 and position 7 at exactly 0-6; the 3- and 5-digit merge stops every position at 0-7.
inline constexpr uint16_t kStopLow = 0x00FF;
inline constexpr uint16_t kStopSeventh = 0x007F;
inline constexpr uint16_t kStopsQxc[] = {kStopLow, kStopLow, kStopLow,     kStopLow,
                                         kStopLow, kStopLow, kStopSeventh, kStopLow};
inline constexpr uint16_t kStopsP5[] = {kStopLow, kStopLow, kStopLow, kStopLow,
                                        kStopLow, kStopLow, kStopLow, kStopLow};
// Most positions a mergeable code has (two bytes each).
inline constexpr size_t kMaxMergePositions = 8;

// The merge of the 7-star game and of the 5- and 3-digit games: every code is turned into
// bitmask form with the set's codec, then passes merge along one position each (the one that
// GetBinCodeMinIndex chooses) until a pass merges nothing; finally the codes that stayed single
// return to decimal form (byte for byte as before) and the merged ones stay compound. A set of
// fewer than two codes is left alone. Codes marked deleted, and codes whose length differs
// from the first code's, keep their place and take no part.
void Merge(codes::FCode& set);
void MergeP5(codes::FCode& set);
// Merge with the given stop mask per position.
void MergeWithStops(codes::FCode& set, std::span<const uint16_t, kMaxMergePositions> stops);

// The position (from 0) along which the next pass merges: the one whose blanking leaves the
// fewest distinct codec keys (Hash) over the set's codes, the lowest on a tie; 0 for an empty
// set. The codes are in bitmask form; the number of positions is Len / 2 of the first code.
// Keys only steer this choice: codes are merged only when their bytes say so.
int GetBinCodeMinIndex(const codes::FCode& set);

// The only position in which two bitmask codes differ; 0 when they are equal; -1 when they
// differ in two or more positions or have different lengths.
int FBinIndexDiff(codes::CodeView a, codes::CodeView b);

// One merge pass along position `index` over the set's bitmask codes, in list order: each code
// in turn absorbs every later code that differs from it only at `index` with a disjoint,
// non-empty mask, neither mask being the stop mask (the growing mask included). Absorbed codes
// leave the set; a code that absorbed becomes compound. Returns the number absorbed.
int64_t MergeByIndex(codes::FCode& set, int index,
                     std::span<const uint16_t, kMaxMergePositions> stops);

}  // namespace kelto::codec::positional
