/*
 * Defines the rows that describe each omission category of the 3-digit games: how many codes a
 * class holds, which codes are accepted and how a code maps to its class. A row either returns one
 * class index or, when a code can fall in several, marks them in an array. The templates of
 * features/category.h take the rows as arguments and are instantiated at the end, where the row
 * values are visible. The header's extern declarations give these constexpr rows external linkage.
 */
#include "features/p3/omit.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "features/p3/lists.h"

namespace kelto::features::p3 {
namespace {

// Straight codes per class (1,000 in every table).
constexpr std::array<int64_t, 28> kSumCounts = {1,  3,  6,  10, 15, 21, 28, 36, 45, 55,
                                                63, 69, 73, 75, 75, 73, 69, 63, 55, 45,
                                                36, 28, 21, 15, 10, 6,  3,  1};
// The largest digit is k in (k + 1)³ - k³ codes: for k = 2, 27 - 8 = 19. The smallest digit
// mirrors this.
constexpr std::array<int64_t, 10> kBigCounts = {1, 7, 19, 37, 61, 91, 127, 169, 217, 271};
constexpr std::array<int64_t, 10> kSmallCounts = {271, 217, 169, 127, 91, 61, 37, 19, 7, 1};
// Sums 3k … 3k + 2 for class k (only 27 for class 9).
constexpr std::array<int64_t, 10> kAverageCounts = {10, 46, 109, 187, 223, 205, 136, 64, 19, 1};
// Span 0 has the 10 triples; span k above 0 has 6k(10 - k) codes, such as 6 · 5 · 5 = 150 for 5.
constexpr std::array<int64_t, 10> kSpanCounts = {10, 54, 96, 126, 144, 150, 144, 126, 96, 54};
// Five digits are odd, five are big and five count as prime, so all three ratios share this table:
// 125 codes per arrangement, times 1, 3, 3 and 1 arrangements.
constexpr std::array<int64_t, 4> kRatioCounts = {125, 375, 375, 125};

constexpr double kCodes = 1000;

// A pair of different digits occurs in 54 codes: 8 · 6 with another third digit, plus 6 with one
// of the two repeated. A double occurs in 27 + 1 = 28. A code can hold several pairs, so the
// counts add up to more than 1,000.
constexpr std::array<int64_t, 55> PairCounts() {
  std::array<int64_t, 55> out{};
  size_t i = 0;
  for (int a = 0; a <= 9; ++a) {
    for (int b = a; b <= 9; ++b) out[i++] = a == b ? 28 : 54;
  }
  return out;
}
constexpr std::array<int64_t, 55> kPairCounts = PairCounts();

// Pair number of 10a + b: the position of {a, b} among the 55 pairs; symmetric.
constexpr std::array<uint8_t, 100> PairNumbers() {
  std::array<uint8_t, 100> out{};
  for (int a = 0; a <= 9; ++a) {
    for (int b = a; b <= 9; ++b) {
      // The term before the bracket is the number of pairs in the rows before a. For {2, 5} it is
      // 20 - 1 = 19, and adding 3 gives 22.
      const int n = 10 * a - a * (a - 1) / 2 + (b - a);
      out[10 * a + b] = static_cast<uint8_t>(n);
      // Storing both orders lets MarkPairs look up digits as they come, without sorting.
      out[10 * b + a] = static_cast<uint8_t>(n);
    }
  }
  return out;
}
constexpr std::array<uint8_t, 100> kPairNumber = PairNumbers();

constexpr std::array<int64_t, 27> RouteCounts() {
  constexpr int64_t kSize[3] = {4, 3, 3};
  std::array<int64_t, 27> out{};
  // i is read as three base-3 places: i = 5 is routes 0, 1, 2, which hold 4 · 3 · 3 = 36 codes.
  for (int i = 0; i < 27; ++i) out[i] = kSize[i / 9] * kSize[i / 3 % 3] * kSize[i % 3];
  return out;
}
constexpr std::array<int64_t, 27> kRouteCounts = RouteCounts();

// Digit kinds, indexed by digit.
constexpr bool kOdd[10] = {0, 1, 0, 1, 0, 1, 0, 1, 0, 1};
// 1 is counted as prime here and 0 is not, which makes five of each kind.
constexpr bool kPrime[10] = {0, 1, 1, 1, 0, 1, 0, 1, 0, 0};

int64_t Sum(codes::CodeView c) { return c[0] + c[1] + c[2]; }
int64_t Route(codes::CodeView c) { return 9 * (c[0] % 3) + 3 * (c[1] % 3) + c[2] % 3; }
int64_t Largest(codes::CodeView c) { return std::max({c[0], c[1], c[2]}); }
int64_t Smallest(codes::CodeView c) { return std::min({c[0], c[1], c[2]}); }
int64_t StraightNumber(codes::CodeView c) { return Straight(c); }

// Writing 0 marks a class as hit and the other entries stay untouched. A repeated digit writes the
// same slot again, so 353 marks two classes.
void MarkDigits(codes::CodeView c, int* hits) { hits[c[0]] = hits[c[1]] = hits[c[2]] = 0; }
// The digits must be 0 to 9, or the lookup leaves the 100-entry table; the row pairs this function
// with IsStraight. 337 marks two classes, {3, 3} and {3, 7}.
void MarkPairs(codes::CodeView c, int* hits) {
  hits[kPairNumber[10 * c[0] + c[1]]] = 0;
  hits[kPairNumber[10 * c[1] + c[2]]] = 0;
  hits[kPairNumber[10 * c[0] + c[2]]] = 0;
}

std::string Decimal(size_t i) { return std::to_string(i); }
std::string ThreeDigits(size_t i) { return fmt::format("{:03d}", i); }
// Class 5 is titled "012", the same base-3 places that Route combines.
std::string RouteTitle(size_t i) {
  return {static_cast<char>('0' + i / 9), static_cast<char>('0' + i / 3 % 3),
          static_cast<char>('0' + i % 3)};
}

}  // namespace

// Rows: bucket, classes, counts per class (or Num and Cycle of every class), what reads a code,
// and its class (or the classes it marks) and the titles.
constexpr DigitRow kDigits{"dw012", 10, {}, 0, 271, kCodes / 271, IsStraight, nullptr, MarkDigits};
constexpr DigitRow kSum{"hz", 28, kSumCounts, kCodes, 0, 0, IsStraight, Sum, nullptr, Decimal};
constexpr DigitRow kPairs{"zx2m", 55, kPairCounts, kCodes, 0, 0, IsStraight, nullptr, MarkPairs};
constexpr DigitRow kLargest{"p3_big", 10, kBigCounts, kCodes, 0, 0, IsStraight, Largest};
constexpr DigitRow kSmallest{"p3_small", 10, kSmallCounts, kCodes, 0, 0, IsStraight, Smallest};
// For any first two digits the third takes the sum through all ten last digits, so each class has
// exactly 100 codes.
constexpr DigitRow kSumDigit{"hzw", 10, {},         0,
                             100,   10, IsStraight, [](codes::CodeView c) { return Sum(c) % 10; }};
// Class 9 is reached only by the sum 27, the code 999.
constexpr DigitRow kAverage{
    "pjz", 10, kAverageCounts, kCodes,
    0,     0,  IsStraight,     [](codes::CodeView c) { return Sum(c) / 3; }};
// Each even digit sets its place's bit, so 123 gives class 2. Every shape has 5 · 5 · 5 = 125
// codes.
constexpr DigitRow kOddShape{"joxt", 8, {}, 0, 125, 8, IsStraight, [](codes::CodeView c) {
                               return int64_t{4 * !kOdd[c[0]] + 2 * !kOdd[c[1]] + !kOdd[c[2]]};
                             }};
constexpr DigitRow kBigShape{"dxxt", 8, {}, 0, 125, 8, IsStraight, [](codes::CodeView c) {
                               return int64_t{4 * (c[0] < 5) + 2 * (c[1] < 5) + (c[2] < 5)};
                             }};
constexpr DigitRow kPrimeShape{
    "zhxt", 8, {}, 0, 125, 8, IsStraight, [](codes::CodeView c) {
      return int64_t{4 * !kPrime[c[0]] + 2 * !kPrime[c[1]] + !kPrime[c[2]]};
    }};
constexpr DigitRow kSpan{
    "jhjj", 10, kSpanCounts, kCodes,
    0,      0,  IsStraight,  [](codes::CodeView c) { return Largest(c) - Smallest(c); }};
constexpr DigitRow kOddCount{
    "job", 4, kRatioCounts, kCodes, 0, 0, IsStraight, [](codes::CodeView c) {
      return int64_t{kOdd[c[0]] + kOdd[c[1]] + kOdd[c[2]]};
    }};
// The cut between 4 and 5 is the same as in kBigShape and must stay so for the two to agree.
constexpr DigitRow kBigCount{
    "dxbl", 4, kRatioCounts, kCodes, 0, 0, IsStraight, [](codes::CodeView c) {
      return int64_t{(c[0] > 4) + (c[1] > 4) + (c[2] > 4)};
    }};
constexpr DigitRow kPrimeCount{
    "zhbl", 4, kRatioCounts, kCodes, 0, 0, IsStraight, [](codes::CodeView c) {
      return int64_t{kPrime[c[0]] + kPrime[c[1]] + kPrime[c[2]]};
    }};
// Each class is a single code out of 1,000. IsStraight keeps the number below 1000, within the
// row's classes.
constexpr DigitRow kStraight{"p3_zx",    1000,           {},      0,          1000, 1000,
                             IsStraight, StraightNumber, nullptr, ThreeDigits};
constexpr DigitRow kRoutes{"p3_012lu", 27,         kRouteCounts, kCodes,  0,
                           0,          IsStraight, Route,        nullptr, RouteTitle};
constexpr DigitRow kSumBigSmall{"hz.dx", 2, {}, 0, 165, 6, IsStraight, [](codes::CodeView c) {
                                  const int64_t s = Sum(c);
                                  // -1 means no class. The sums 0 to 8 cover 1 + 3 + 6 + … + 45 =
                                  // 165 codes, and 19 to 27 as many by symmetry.
                                  return s >= 19 ? int64_t{0} : s <= 8 ? int64_t{1} : int64_t{-1};
                                }};

}  // namespace kelto::features::p3

namespace kelto::features {

// These definitions match the header's extern template declarations. A new row needs both, with
// the same template, DigitCategory or DigitIndex, as its alias.
template class DigitCategory<p3::kDigits>;
template class DigitIndex<p3::kSum>;
template class DigitCategory<p3::kPairs>;
template class DigitCategory<p3::kLargest>;
template class DigitCategory<p3::kSmallest>;
template class DigitCategory<p3::kSumDigit>;
template class DigitCategory<p3::kAverage>;
template class DigitCategory<p3::kOddShape>;
template class DigitCategory<p3::kBigShape>;
template class DigitCategory<p3::kPrimeShape>;
template class DigitCategory<p3::kSpan>;
template class DigitCategory<p3::kOddCount>;
template class DigitCategory<p3::kBigCount>;
template class DigitCategory<p3::kPrimeCount>;
template class DigitIndex<p3::kStraight>;
template class DigitIndex<p3::kRoutes>;
template class DigitCategory<p3::kSumBigSmall>;

}  // namespace kelto::features
