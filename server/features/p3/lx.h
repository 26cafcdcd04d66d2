#pragma once

// Number types of a straight 3-digit code (three digits, hundreds first: a b c) in four
// families, and the index and text functions the 3-digit charts read. Two digits are cyclic
// neighbours when they differ by 1 or are 0 and 9. Every test is pure, sorts into a stack copy when
// it needs the sorted digits and allocates nothing; any task may call them.

#include <cstdint>
#include <string>

#include "features/numbers.h"

namespace kelto::features::p3 {

using LxTest = bool (*)(Numbers code);

// Group 0 基本类型.
bool IsABB(Numbers c);  // a ≠ b, b = c
bool IsABA(Numbers c);  // a ≠ b, a = c
bool IsBBA(Numbers c);  // a = b, b ≠ c
bool IsAAA(Numbers c);
bool IsABC(Numbers c);
// Group 1 连号类型.
bool IsSeq3(Numbers c);     // rising or falling by one in code order, 890/901 and 098/109 too
bool IsSeq3Not(Numbers c);  // IsSeq but not IsSeq3
bool IsSeq2Z3(Numbers c);   // exactly two digits equal and IsSeq2
bool IsSeq01(Numbers c);    // a, b neighbours, all differ, not IsSeq
bool IsSeq02(Numbers c);
bool IsSeq12(Numbers c);
bool IsSeqN(Numbers c);  // no two digits are cyclic neighbours
// Group 2 升降组合.
bool IsSx(Numbers c);  // a < b < c
bool IsJx(Numbers c);  // a > b > c
bool IsTx(Numbers c);  // a < b > c
bool IsAx(Numbers c);  // a > b < c
bool IsBz(Numbers c);  // a = b = c
bool IsOther(Numbers c);
// Group 3 组选.
bool IsZu3(Numbers c);  // ascending group-three: a = b < c or a < b = c
bool IsZu6(Numbers c);  // a < b < c
// Three digits consecutive in any order (the sorted digits 0 8 9 and 0 1 9 count).
bool IsSeq(Numbers c);
// Some two positions hold cyclic neighbours and IsSeq does not hold.
bool IsSeq2(Numbers c);

// The type index within groups 0, 1 (6 when none of the first six holds) and 2.
int64_t JbLx(Numbers c);
int64_t LhLx(Numbers c);
int64_t OtLx(Numbers c);
// 100a + 10b + c.
int64_t Index(Numbers c);
// The consecutive digits of the sorted code, without the 9-0 wrap: 125 "12", 145 "45",
// 321 "123", 135 "".
std::string SeqText(Numbers c);

}  // namespace kelto::features::p3
