#pragma once

// Merging of pool codes (14-match, half/full-time, goals, any-9): codes that differ at one
// position only become one compound code holding the union there, so the set stands for
// exactly the same bets in fewer codes.
//
// A merge changes the set it is given: no other task may use the set during the call.

#include <cstdint>

#include "codes/fcode.h"

namespace kelto::codec::sfc {

// The pool merge: every code is turned into bitmask form with the set's codec, then passes
// merge along the position that GetZcBinCodeMinIndex chooses until a pass removes no code;
// finally the codes that stayed single return to decimal form and the merged ones stay
// compound. A set of fewer than two codes is left alone. Codes marked deleted, and codes
// whose length differs from the first unmarked code's, keep their place and take no part.
void Merge(codes::FCode& set);

// The position of the next pass: the one whose blanking leaves the fewest distinct codec keys
// (Hash) over the codes, the lowest on a tie. A byte is blanked (set to 0) only when it holds
// no bits outside 11, so goal value 2 and any-outcome bytes keep codes apart. 0 for a set
// without codes.
int GetZcBinCodeMinIndex(const codes::FCode& set);

// One pass along position p over bitmask codes, in list order: each code A absorbs every later
// code B that equals it outside p, when at p both are played, their options are disjoint and
// neither is 11; A's byte becomes the union and A turns compound. (Overlapping options are
// never joined: the union would stand for fewer bets than the two codes.) Absorbed codes leave
// the set; the others keep their order. Returns the number removed.
int64_t MergeSfcByIndex(codes::FCode& set, int p);

}  // namespace kelto::codec::sfc
