#pragma once

// Omission categories of the 3-digit games (games 1 and 4) that sort a straight code into
// classes by a digit, the sum, the span, a shape or a ratio. A code is three bytes, hundreds
// first (d0 d1 d2), as the 3-digit codec reads a draw; a code that is not straight (fewer bytes,
// a byte above 9, bitmask form) falls in no class. Num is the number of the 1,000 straight codes
// in the class and Cycle 1000 / Num, except where a category says otherwise; for an index
// outside 0 … Len() − 1 a count table gives Num 0 and Cycle 0, and Title is empty.
//
// Each category is a row of features/category.h, defined in omit.cpp.
//
// Thread-safety: every category holds only constants; one instance serves any number of tasks
// at once.

#include "features/category.h"
#include "omit/position.h"

namespace kelto::features::p3 {

// Every digit the code holds (one to three classes). "dw012".
extern const DigitRow kDigits;
using HitP3 = DigitCategory<kDigits>;

// The digit categories "dw0", "dw1", "dw2" are omit::OmitHitDw (omit/position.h).

// The sum, 0-27. "hz".
extern const DigitRow kSum;
using HitP3Hz = DigitIndex<kSum>;

// The pairs {d0, d1}, {d1, d2}, {d0, d2} (one to three classes); pair {a, b}, a ≤ b, is class
// 10a − a(a − 1)/2 + (b − a) of the 55 pairs 00, 01 … 09, 11 … 99. "zx2m".
extern const DigitRow kPairs;
using HitP3Zx2M = DigitCategory<kPairs>;

// The largest digit. "p3_big".
extern const DigitRow kLargest;
using HitP3Big = DigitCategory<kLargest>;

// The smallest digit. "p3_small".
extern const DigitRow kSmallest;
using HitP3Small = DigitCategory<kSmallest>;

// The last digit of the sum. "hzw".
extern const DigitRow kSumDigit;
using HitP3HzW = DigitCategory<kSumDigit>;

// The average: the sum divided by 3, remainder dropped (299 gives 6). "pjz".
extern const DigitRow kAverage;
using HitP3Pjz = DigitCategory<kAverage>;

// Odd-even shape 4·E(d0) + 2·E(d1) + E(d2), E 1 for an even digit: class 0 odd-odd-odd, 7
// even-even-even. "joxt".
extern const DigitRow kOddShape;
using HitP3Joxt = DigitCategory<kOddShape>;

// Big-small shape 4·S(d0) + 2·S(d1) + S(d2), S 1 for a small digit (0-4): class 0
// big-big-big, 7 small-small-small. "dxxt".
extern const DigitRow kBigShape;
using HitP3Dxxt = DigitCategory<kBigShape>;

// Prime-composite shape 4·C(d0) + 2·C(d1) + C(d2), C 1 for a composite digit (0, 4, 6, 8, 9;
// 1 counts as prime): class 0 prime-prime-prime, 7 composite-composite-composite. "zhxt".
extern const DigitRow kPrimeShape;
using HitP3Zhxt = DigitCategory<kPrimeShape>;

// The span, largest minus smallest digit. "jhjj".
extern const DigitRow kSpan;
using HitP3Kd = DigitCategory<kSpan>;

// The number of odd digits (class k is the ratio k:(3 − k)). "job".
extern const DigitRow kOddCount;
using HitP3Jobl = DigitCategory<kOddCount>;

// The number of big digits (5-9). "dxbl".
extern const DigitRow kBigCount;
using HitP3Dxbl = DigitCategory<kBigCount>;

// The number of prime digits (1, 2, 3, 5, 7). "zhbl".
extern const DigitRow kPrimeCount;
using HitP3Zhbl = DigitCategory<kPrimeCount>;

// The straight number 100·d0 + 10·d1 + d2; Num and Cycle are 1000 for every class. Titles
// have three digits ("007"). "p3_zx".
extern const DigitRow kStraight;
using HitP3Zx = DigitIndex<kStraight>;

// The route pattern 9·r0 + 3·r1 + r2, rk = dk mod 3; class i is titled i in base 3 with three
// places ("000" … "222") and holds the product of its routes' sizes (4 digits in route 0, 3 in
// routes 1 and 2). "p3_012lu".
extern const DigitRow kRoutes;
using HitP3012Lu = DigitIndex<kRoutes>;

// Class 0 ("大") for a sum of 19 or more, class 1 ("小") for 8 or less; sums 9-18 fall in no
// class. Num 165 and Cycle 6 for both classes. "hz.dx".
extern const DigitRow kSumBigSmall;
using HitP3HzDx = DigitCategory<kSumBigSmall>;

}  // namespace kelto::features::p3

// Instantiated in omit.cpp, where the rows are constants.
namespace kelto::features {
extern template class DigitCategory<p3::kDigits>;
extern template class DigitIndex<p3::kSum>;
extern template class DigitCategory<p3::kPairs>;
extern template class DigitCategory<p3::kLargest>;
extern template class DigitCategory<p3::kSmallest>;
extern template class DigitCategory<p3::kSumDigit>;
extern template class DigitCategory<p3::kAverage>;
extern template class DigitCategory<p3::kOddShape>;
extern template class DigitCategory<p3::kBigShape>;
extern template class DigitCategory<p3::kPrimeShape>;
extern template class DigitCategory<p3::kSpan>;
extern template class DigitCategory<p3::kOddCount>;
extern template class DigitCategory<p3::kBigCount>;
extern template class DigitCategory<p3::kPrimeCount>;
extern template class DigitIndex<p3::kStraight>;
extern template class DigitIndex<p3::kRoutes>;
extern template class DigitCategory<p3::kSumBigSmall>;
}  // namespace kelto::features
