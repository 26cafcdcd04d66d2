#pragma once

// Number-property functions: small pure functions over the numbers of one code (its bytes in
// code order, x1 … xn), each giving one integer. They do not sort: neighbours are neighbours
// in code order. The class tables (odd, even, prime — where 1 counts as prime — and the
// remainder mod 3) cover 0 to 99; a number of 100 or more belongs to no class. Nothing here
// allocates except Remove, and nothing reads outside its inputs, so any task may call them.

#include <cstdint>
#include <span>
#include <vector>

namespace kelto::features {

using Numbers = std::span<const uint8_t>;

int64_t Sum(Numbers x);
int64_t SumWei(Numbers x);  // Sum mod 10
// The sum of the numbers whose flag is true; numbers beyond the flags are not summed.
int64_t SumBy(Numbers x, std::span<const bool> flags);
int64_t WeiSum(Numbers x);  // the sum of the last digits
int64_t Mean(Numbers x);    // Sum / n, the remainder dropped; 0 for no numbers
int64_t Min(Numbers x);     // 0 for no numbers
int64_t Max(Numbers x);     // 0 for no numbers
int64_t Kd(Numbers x);      // Max − Min
int64_t CountOdd(Numbers x);
int64_t CountPrime(Numbers x);
int64_t SumOdd(Numbers x);
int64_t SumEven(Numbers x);
int64_t SumPrime(Numbers x);
int64_t SumDiv3(Numbers x);  // the sum of the numbers mod 3
int64_t Count0Lu(Numbers x);
int64_t Count1Lu(Numbers x);
int64_t Count2Lu(Numbers x);
// The number of distinct absolute differences of all pairs, less n − 1; 0 when negative.
int64_t Ac(Numbers x);
// How many distinct values occur at least twice.
int64_t FCh(Numbers x);
// How many neighbours differ.
int64_t FDd(Numbers x);
// How many neighbours differ in parity (odd table).
int64_t FDdJo(Numbers x);
// 1·x1 + 2·x2 + … + n·xn.
int64_t FWjh(Numbers x);
// How many neighbours differ by exactly 1.
int64_t Lh(Numbers x);
// The number of maximal stretches of such neighbours.
int64_t Lhz(Numbers x);
// How many distinct last digits occur.
int64_t Lhwz(Numbers x);
// The longest streak of numbers satisfying a predicate, as the number of adjacent pairs in it
// (its length − 1; a lone number gives 0).
int64_t LhMaxF(Numbers x, bool (*pred)(uint8_t));
int64_t LhMaxOdd(Numbers x);
int64_t LhMaxEven(Numbers x);
int64_t LhMaxPrime(Numbers x);
int64_t Hkh(Numbers x);  // SumWei + Kd
int64_t Hkc(Numbers x);  // |SumWei − Kd|
// Gaps between neighbours: their sum, the largest (0 when n < 2), the smallest (255 when
// n < 2).
int64_t LhJjh(Numbers x);
int64_t LhJjhMax(Numbers x);
int64_t LhJjhMin(Numbers x);
// The numbers not in `drop`, in code order.
std::vector<uint8_t> Remove(Numbers x, Numbers drop);

// The class tables as predicates.
bool IsOdd(uint8_t k);
bool IsEven(uint8_t k);
bool IsPrime(uint8_t k);

// A number is big from `front` on at positions 0 … positions − 1 and from `back` on after
// them. Pure; no allocation.
struct BigFrom {
  size_t positions;
  uint8_t front;
  uint8_t back;

  int64_t Count(Numbers x) const;
  int64_t SumBig(Numbers x) const;
  int64_t SumSmall(Numbers x) const;
};

}  // namespace kelto::features
