#pragma once

// The fixed code lists of the 3-digit group categories and the forms of a straight code. The
// sets of N different digits are omit::DigitSets(N). Every list is built once; safe from any
// task.

#include <cstdint>
#include <string>
#include <vector>

#include "codes/buffer.h"
#include "omit/position.h"

namespace kelto::features::p3 {

// "000", "111" … "999".
const std::vector<std::string>& TripleTexts();
// The 16 runs of three consecutive digits, rising or falling, without wrap-around, in ascending
// numeric order: "012", "123", "210", "234" … "876", "987".
const std::vector<std::string>& TractorTexts();
// The 90 group-3 texts: for every x from 0 to 8 first "xxy", then "xyy", for y = x + 1 … 9
// ("001" … "009", "011", "022" … "099", "112" … "899").
const std::vector<std::string>& Group3Texts();
// The 210 groups (group-3 and group-6) with their digits ascending, in ascending text order:
// "001" … "009", "011", "012" … "899".
const std::vector<std::string>& GroupTexts();
// The 55 pairs a ≤ b in lexicographic order: "00", "01" … "09", "11" … "99".
const std::vector<std::string>& PairsWithRepeats();

// Whether the code is a straight 3-digit code (omit/position.h).
using omit::IsStraight;
// 100·d0 + 10·d1 + d2 of a straight code.
inline int Straight(codes::CodeView c) { return c[0] * 100 + c[1] * 10 + c[2]; }

// The group form of a straight code: three equal digits, exactly two, or three different ones.
enum class Form : uint8_t { kTriple, kGroup3, kGroup6 };
inline Form FormOf(codes::CodeView c) {
  if (c[0] == c[1] && c[1] == c[2]) return Form::kTriple;
  if (c[0] == c[1] || c[1] == c[2] || c[0] == c[2]) return Form::kGroup3;
  return Form::kGroup6;
}

}  // namespace kelto::features::p3
