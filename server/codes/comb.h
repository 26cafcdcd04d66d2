#pragma once

// Combinatorics and compound expansion: recognising and cutting compound ticket texts,
// enumerating k-subsets and k-choices of positions, cartesian products of per-position options
// into codes, and exact binomial counts.
//
// All functions are pure apart from appending to the caller's list. An expansion that would make
// more than its limit fails with kelto::Error before producing anything.

#include <gmpxx.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "codes/buffer.h"
#include "codes/code_list.h"

namespace kelto::codes {

using Options = std::vector<uint8_t>;    // the byte values allowed at one position
using Positions = std::vector<Options>;  // one option list per position of a ticket

// A position whose option list is exactly {kNotPlayed} is a match that is not played.
constexpr uint8_t kNotPlayed = 254;
// Most codes one expansion may append to a code list.
constexpr int64_t kMaxExpandCodes = 50'000'000;
// Most entries an enumeration may return as separate lists (subsets, position lists).
constexpr int64_t kMaxExpandLists = 5'000'000;

// True when the text holds a tab, blank, "(", ",", "-", "|" or "+".
bool IsFs(std::string_view text);

// The per-position option texts of a compound ticket text: cut at blanks, ",", "-" and "|"; or,
// when the text holds "(", groups in brackets and single characters outside them.
std::vector<std::string> Kh2Dh(std::string_view text);

// Calls fn(indexes) for every k-subset of 0 … n − 1, its indexes ascending (a
// std::span<const int> of k entries), in lexicographic order; none when k < 0 or k > n.
template <class Fn>
void ForEachSubset(int n, int k, Fn&& fn) {
  if (k < 0 || k > n) return;
  std::vector<int> c(static_cast<size_t>(k));
  for (int i = 0; i < k; ++i) c[i] = i;
  while (true) {
    fn(std::span<const int>(c));
    int i = k - 1;
    while (i >= 0 && c[i] == n - k + i) --i;
    if (i < 0) return;
    ++c[i];
    for (int j = i + 1; j < k; ++j) c[j] = c[j - 1] + 1;
  }
}

// Every k-subset of the numbers, in lexicographic order of positions. k > size gives none.
std::vector<std::vector<uint8_t>> Combine(std::span<const uint8_t> numbers, int k);
// Appends every k-subset of the code's numbers as codes of k bytes with the code's `Style`.
void CombineLtc(CodeView code, int k, CodeList& out);

// One position list per choice of k positions (the others set to {kNotPlayed}), in the rotated
// order: from the second lexicographic choice to the last, then the first. A list of at most k
// positions is appended once, unchanged.
void Comb(const Positions& positions, std::vector<Positions>& result, int k);
// As Comb over the choices of k entries of `eligible` (position indexes).
std::vector<Positions> CombValue(const Positions& positions, int k, std::span<const int> eligible);
// Appends every single code of a ticket that bets on any k of its played positions; unchosen
// positions hold kNotPlayed. The choices come in Comb's rotated order, each one's options as
// Combination orders them; the codes are made one by one, with no list of choices held.
void CombRx(const Positions& positions, int k, CodeList& out);

// Appends the cartesian product of the options of positions depth.. (the first varying slowest)
// as codes of one byte per position; positions before depth take their first option. A
// position without options gives no codes; no positions give one empty code. At most 255
// positions.
void Combination(const Positions& positions, CodeList& out, int depth = 0);
// Combination through Comb3, Comb5, Comb7 and Comb14 for those lengths.
void CombinationOne(const Positions& positions, CodeList& out);
// The product for exactly that many positions; a position whose first option is kNotPlayed
// contributes only that option.
void Comb3(const Positions& positions, CodeList& out);
void Comb5(const Positions& positions, CodeList& out);
void Comb7(const Positions& positions, CodeList& out);
void Comb8(const Positions& positions, CodeList& out);
void Comb12(const Positions& positions, CodeList& out);
void Comb14(const Positions& positions, CodeList& out);

// The binomial coefficient C(n, k), exactly: 0 when k > n or n < 0.
mpz_class CountBig(int64_t n, int64_t k);

}  // namespace kelto::codes
