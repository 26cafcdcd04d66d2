/*
 * Sorts a 3-digit code into types by comparing its digits. Small predicates answer one question
 * each, and the index functions run them in turn and return the position of the one that holds.
 * Tests that ignore digit order work on a sorted copy, the others on the code as given. All of
 * them read c[0] to c[2] unchecked, so the caller must pass at least three digits.
 */
#include "features/p3/lx.h"

#include <algorithm>
#include <array>

namespace kelto::features::p3 {

namespace {

bool Neighbours(int x, int y) {
  const int d = x > y ? x - y : y - x;
  return d == 1 || d == 9;
}

// The three digits sorted ascending, in a stack copy.
std::array<uint8_t, 3> Sorted(Numbers c) {
  std::array<uint8_t, 3> s = {c[0], c[1], c[2]};
  // Three compare-and-swap steps are enough: the first two bring the largest digit to the end, the
  // third orders the other two. 951 becomes 591, 519, 159.
  if (s[0] > s[1]) std::swap(s[0], s[1]);
  if (s[1] > s[2]) std::swap(s[1], s[2]);
  if (s[0] > s[1]) std::swap(s[0], s[1]);
  return s;
}

bool AllDiffer(Numbers c) { return c[0] != c[1] && c[1] != c[2] && c[0] != c[2]; }

// x and y are positions, not digits. Requiring different digits leaves codes such as 112 to
// IsSeq2Z3.
bool TwoSeq(Numbers c, int x, int y) { return Neighbours(c[x], c[y]) && !IsSeq(c) && AllDiffer(c); }

}  // namespace

bool IsABB(Numbers c) { return c[0] != c[1] && c[1] == c[2]; }
bool IsABA(Numbers c) { return c[0] != c[1] && c[0] == c[2]; }
bool IsBBA(Numbers c) { return c[0] == c[1] && c[1] != c[2]; }
bool IsAAA(Numbers c) { return c[0] == c[1] && c[1] == c[2]; }
bool IsABC(Numbers c) { return AllDiffer(c); }

bool IsSeq(Numbers c) {
  const auto s = Sorted(c);
  if (s[1] == s[0] + 1 && s[2] == s[1] + 1) return true;
  return s[0] == 0 && s[2] == 9 && (s[1] == 8 || s[1] == 1);
}

bool IsSeq2(Numbers c) {
  return (Neighbours(c[0], c[1]) || Neighbours(c[0], c[2]) || Neighbours(c[1], c[2])) && !IsSeq(c);
}

bool IsSeq3(Numbers c) {
  const int a = c[0], b = c[1], d = c[2];
  if ((b == a + 1 && d == b + 1) || (b == a - 1 && d == b - 1)) return true;
  const int n = a * 100 + b * 10 + d;
  // 98 stands for the code 098, whose leading zero is lost in the number.
  return n == 890 || n == 901 || n == 98 || n == 109;
}

bool IsSeq3Not(Numbers c) { return IsSeq(c) && !IsSeq3(c); }

bool IsSeq2Z3(Numbers c) {
  // The sum is 0, 1 or 3, never 2, since two equalities imply the third. So 1 means exactly one
  // pair and excludes triples.
  const int equal = (c[0] == c[1]) + (c[1] == c[2]) + (c[0] == c[2]);
  return equal == 1 && IsSeq2(c);
}

bool IsSeq01(Numbers c) { return TwoSeq(c, 0, 1); }
bool IsSeq02(Numbers c) { return TwoSeq(c, 0, 2); }
bool IsSeq12(Numbers c) { return TwoSeq(c, 1, 2); }

bool IsSeqN(Numbers c) {
  return !Neighbours(c[0], c[1]) && !Neighbours(c[0], c[2]) && !Neighbours(c[1], c[2]);
}

bool IsSx(Numbers c) { return c[0] < c[1] && c[1] < c[2]; }
bool IsJx(Numbers c) { return c[0] > c[1] && c[1] > c[2]; }
bool IsTx(Numbers c) { return c[0] < c[1] && c[2] < c[1]; }
bool IsAx(Numbers c) { return c[1] < c[0] && c[1] < c[2]; }
bool IsBz(Numbers c) { return IsAAA(c); }
// What remains are codes with two equal digits side by side and a different third, such as 112 or
// 221.
bool IsOther(Numbers c) { return !IsSx(c) && !IsJx(c) && !IsTx(c) && !IsAx(c) && !IsBz(c); }

// Only the ascending arrangement passes, so each group is counted once: 113 does, 131 and 311 do
// not.
bool IsZu3(Numbers c) { return (c[0] == c[1] && c[1] < c[2]) || (c[0] < c[1] && c[1] == c[2]); }
bool IsZu6(Numbers c) { return IsSx(c); }

int64_t JbLx(Numbers c) {
  if (IsABB(c)) return 0;
  if (IsABA(c)) return 1;
  if (IsBBA(c)) return 2;
  if (IsAAA(c)) return 3;
  return 4;
}

int64_t LhLx(Numbers c) {
  // The position in this table is the returned index, so reordering changes results. At most one
  // test holds for a code, and none holds exactly when IsSeqN does.
  static constexpr LxTest kTests[] = {IsSeq3, IsSeq3Not, IsSeq2Z3, IsSeq01, IsSeq02, IsSeq12};
  for (int64_t i = 0; i < 6; ++i) {
    if (kTests[i](c)) return i;
  }
  return 6;
}

int64_t OtLx(Numbers c) {
  if (IsSx(c)) return 0;
  if (IsJx(c)) return 1;
  if (IsTx(c)) return 2;
  if (IsAx(c)) return 3;
  if (IsBz(c)) return 4;
  return 5;
}

int64_t Index(Numbers c) { return 100 * c[0] + 10 * c[1] + c[2]; }

std::string SeqText(Numbers c) {
  const auto s = Sorted(c);
  std::string text;
  if (s[1] == s[0] + 1) {
    text += static_cast<char>('0' + s[0]);
    text += static_cast<char>('0' + s[1]);
  }
  if (s[2] == s[1] + 1) {
    // The middle digit is already there if the first step matched: 123 gives "12" and then adds
    // "3", while 145 starts here with "4".
    if (text.empty()) text += static_cast<char>('0' + s[1]);
    text += static_cast<char>('0' + s[2]);
  }
  return text;
}

}  // namespace kelto::features::p3
