#pragma once

// Step-wise splitting of compound pool codes at their widest match, for the compound split of
// the 14-match, half/full-time and goals pools (the any-9 pool's variant is rx9::SplitFs).
// Both functions only read their input.

#include <cstdint>

#include "codes/fcode.h"

namespace kelto::codec::sfc {

// n split steps: each step makes a new set on the input set's codec, splits every compound
// code with SplitFsOne into it and copies every single code; codes marked deleted are left
// out. n <= 0 gives a copy of the input. After as many steps as a code has positions every
// further step only copies, so n is cut to the longest code's length. Throws kelto::Error when
// a step would hold more codes than the engine's expansion limit.
codes::FCode SplitFs(const codes::FCode& set, int64_t n);

// The number of codes SplitFs(set, n) gives, without making them, saturating at the largest
// int64_t: per code the product of the option counts at the positions its steps split.
int64_t SplitFsCount(const codes::FCode& set, int64_t n);

// The bytes of the reply entries {"c":"<text>","i":<count>} and their commas that SplitFs(set, n)
// gives, without making them, saturating like SplitFsCount: all results of one code have texts
// of one length and one count, so one result per code is made and measured.
int64_t SplitFsReplyBytes(const codes::FCode& set, int64_t n);

// One step for one compound code in bitmask form: at its widest position (the most options,
// the first on a tie, position 0 when no position has any), one copy per option of that
// position, in ascending outcome order, each holding that option's bit there and keeping the
// code's flags (so still compound). An any-outcome byte (one option, [254]) becomes 0. A code
// in decimal form is copied unchanged.
void SplitFsOne(codes::CodeView code, codes::FCode& out);

}  // namespace kelto::codec::sfc
