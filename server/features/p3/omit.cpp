#include "filter/p3/omit.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "filter/p3/lists.h"

namespace kelto::filter::p3 {
namespace {

using omit::GetOmitBuffer;
using omit::OmitBuffer;

// Straight codes per class (1,000 in every table).
constexpr std::array<int64_t, 28> kSumCounts = {1,  3,  6,  10, 15, 21, 28, 36, 45, 55,
                                                63, 69, 73, 75, 75, 73, 69, 63, 55, 45,
                                                36, 28, 21, 15, 10, 6,  3,  1};
constexpr std::array<int64_t, 10> kBigCounts = {1, 7, 19, 37, 61, 91, 127, 169, 217, 271};
constexpr std::array<int64_t, 10> kSmallCounts = {271, 217, 169, 127, 91, 61, 37, 19, 7, 1};
// Sums 3k … 3k + 2 for class k (only 27 for class 9).
constexpr std::array<int64_t, 10> kAverageCounts = {10, 46, 109, 187, 223, 205, 136, 64, 19, 1};
constexpr std::array<int64_t, 10> kSpanCounts = {10, 54, 96, 126, 144, 150, 144, 126, 96, 54};
constexpr std::array<int64_t, 4> kRatioCounts = {125, 375, 375, 125};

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
      const int n = 10 * a - a * (a - 1) / 2 + (b - a);
      out[10 * a + b] = static_cast<uint8_t>(n);
      out[10 * b + a] = static_cast<uint8_t>(n);
    }
  }
  return out;
}
constexpr std::array<uint8_t, 100> kPairNumber = PairNumbers();

constexpr std::array<int64_t, 27> RouteCounts() {
  constexpr int64_t kSize[3] = {4, 3, 3};
  std::array<int64_t, 27> out{};
  for (int i = 0; i < 27; ++i) out[i] = kSize[i / 9] * kSize[i / 3 % 3] * kSize[i % 3];
  return out;
}
constexpr std::array<int64_t, 27> kRouteCounts = RouteCounts();

// Digit kinds, indexed by digit.
constexpr bool kOdd[10] = {0, 1, 0, 1, 0, 1, 0, 1, 0, 1};
constexpr bool kPrime[10] = {0, 1, 1, 1, 0, 1, 0, 1, 0, 0};

template <size_t L>
int64_t NumOf(const std::array<int64_t, L>& counts, size_t i) {
  return i < L ? counts[i] : 0;
}
template <size_t L>
double CycleOf(const std::array<int64_t, L>& counts, size_t i) {
  return i < L ? 1000.0 / static_cast<double>(counts[i]) : 0;
}

// A buffer of `len` ones with entry `cls` cleared when the code is straight; `cls` reads only
// the digits of a straight code.
template <typename Class>
OmitBuffer One(size_t len, codes::CodeView c, Class cls) {
  OmitBuffer b = GetOmitBuffer(len);
  if (IsStraight(c)) b[cls(c)] = 0;
  return b;
}

int Sum(codes::CodeView c) { return c[0] + c[1] + c[2]; }
int Route(codes::CodeView c) { return 9 * (c[0] % 3) + 3 * (c[1] % 3) + c[2] % 3; }

}  // namespace

OmitBuffer HitP3::Hits(codes::CodeView draw) const {
  OmitBuffer b = GetOmitBuffer(10);
  if (IsStraight(draw)) b[draw[0]] = b[draw[1]] = b[draw[2]] = 0;
  return b;
}

int64_t HitP3Hz::Num(size_t i) const { return NumOf(kSumCounts, i); }
double HitP3Hz::Cycle(size_t i) const { return CycleOf(kSumCounts, i); }
OmitBuffer HitP3Hz::Hits(codes::CodeView draw) const { return One(28, draw, Sum); }
int64_t HitP3Hz::Index(codes::CodeView code) const { return IsStraight(code) ? Sum(code) : -1; }
std::string HitP3Hz::Title(size_t i) const { return i < 28 ? std::to_string(i) : ""; }

int64_t HitP3Zx2M::Num(size_t i) const { return NumOf(kPairCounts, i); }
double HitP3Zx2M::Cycle(size_t i) const { return CycleOf(kPairCounts, i); }
OmitBuffer HitP3Zx2M::Hits(codes::CodeView draw) const {
  OmitBuffer b = GetOmitBuffer(55);
  if (IsStraight(draw)) {
    b[kPairNumber[10 * draw[0] + draw[1]]] = 0;
    b[kPairNumber[10 * draw[1] + draw[2]]] = 0;
    b[kPairNumber[10 * draw[0] + draw[2]]] = 0;
  }
  return b;
}

int64_t HitP3Big::Num(size_t i) const { return NumOf(kBigCounts, i); }
double HitP3Big::Cycle(size_t i) const { return CycleOf(kBigCounts, i); }
OmitBuffer HitP3Big::Hits(codes::CodeView draw) const {
  return One(10, draw, [](codes::CodeView c) { return std::max({c[0], c[1], c[2]}); });
}

int64_t HitP3Small::Num(size_t i) const { return NumOf(kSmallCounts, i); }
double HitP3Small::Cycle(size_t i) const { return CycleOf(kSmallCounts, i); }
OmitBuffer HitP3Small::Hits(codes::CodeView draw) const {
  return One(10, draw, [](codes::CodeView c) { return std::min({c[0], c[1], c[2]}); });
}

OmitBuffer HitP3HzW::Hits(codes::CodeView draw) const {
  return One(10, draw, [](codes::CodeView c) { return Sum(c) % 10; });
}

int64_t HitP3Pjz::Num(size_t i) const { return NumOf(kAverageCounts, i); }
double HitP3Pjz::Cycle(size_t i) const { return CycleOf(kAverageCounts, i); }
OmitBuffer HitP3Pjz::Hits(codes::CodeView draw) const {
  return One(10, draw, [](codes::CodeView c) { return Sum(c) / 3; });
}

OmitBuffer HitP3Joxt::Hits(codes::CodeView draw) const {
  return One(8, draw,
             [](codes::CodeView c) { return 4 * !kOdd[c[0]] + 2 * !kOdd[c[1]] + !kOdd[c[2]]; });
}

OmitBuffer HitP3Dxxt::Hits(codes::CodeView draw) const {
  return One(8, draw,
             [](codes::CodeView c) { return 4 * (c[0] < 5) + 2 * (c[1] < 5) + (c[2] < 5); });
}

OmitBuffer HitP3Zhxt::Hits(codes::CodeView draw) const {
  return One(8, draw, [](codes::CodeView c) {
    return 4 * !kPrime[c[0]] + 2 * !kPrime[c[1]] + !kPrime[c[2]];
  });
}

int64_t HitP3Kd::Num(size_t i) const { return NumOf(kSpanCounts, i); }
double HitP3Kd::Cycle(size_t i) const { return CycleOf(kSpanCounts, i); }
OmitBuffer HitP3Kd::Hits(codes::CodeView draw) const {
  return One(10, draw, [](codes::CodeView c) {
    return std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]});
  });
}

int64_t HitP3Jobl::Num(size_t i) const { return NumOf(kRatioCounts, i); }
double HitP3Jobl::Cycle(size_t i) const { return CycleOf(kRatioCounts, i); }
OmitBuffer HitP3Jobl::Hits(codes::CodeView draw) const {
  return One(4, draw, [](codes::CodeView c) { return kOdd[c[0]] + kOdd[c[1]] + kOdd[c[2]]; });
}

int64_t HitP3Dxbl::Num(size_t i) const { return NumOf(kRatioCounts, i); }
double HitP3Dxbl::Cycle(size_t i) const { return CycleOf(kRatioCounts, i); }
OmitBuffer HitP3Dxbl::Hits(codes::CodeView draw) const {
  return One(4, draw, [](codes::CodeView c) { return (c[0] > 4) + (c[1] > 4) + (c[2] > 4); });
}

int64_t HitP3Zhbl::Num(size_t i) const { return NumOf(kRatioCounts, i); }
double HitP3Zhbl::Cycle(size_t i) const { return CycleOf(kRatioCounts, i); }
OmitBuffer HitP3Zhbl::Hits(codes::CodeView draw) const {
  return One(4, draw, [](codes::CodeView c) { return kPrime[c[0]] + kPrime[c[1]] + kPrime[c[2]]; });
}

OmitBuffer HitP3Zx::Hits(codes::CodeView draw) const { return One(1000, draw, Straight); }
int64_t HitP3Zx::Index(codes::CodeView code) const {
  return IsStraight(code) ? Straight(code) : -1;
}
std::string HitP3Zx::Title(size_t i) const { return i < 1000 ? fmt::format("{:03d}", i) : ""; }

int64_t HitP3012Lu::Num(size_t i) const { return NumOf(kRouteCounts, i); }
double HitP3012Lu::Cycle(size_t i) const { return CycleOf(kRouteCounts, i); }
OmitBuffer HitP3012Lu::Hits(codes::CodeView draw) const { return One(27, draw, Route); }
int64_t HitP3012Lu::Index(codes::CodeView code) const {
  return IsStraight(code) ? Route(code) : -1;
}
std::string HitP3012Lu::Title(size_t i) const {
  if (i >= 27) return "";
  return {static_cast<char>('0' + i / 9), static_cast<char>('0' + i / 3 % 3),
          static_cast<char>('0' + i % 3)};
}

OmitBuffer HitP3HzDx::Hits(codes::CodeView draw) const {
  OmitBuffer b = GetOmitBuffer(2);
  if (IsStraight(draw)) {
    const int s = Sum(draw);
    if (s >= 19) b[0] = 0;
    if (s <= 8) b[1] = 0;
  }
  return b;
}

}  // namespace kelto::filter::p3
