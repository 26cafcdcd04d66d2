#pragma once

// The trend-table columns and the zone-count indicator particular to the 20-of-80 game: the
// drawn numbers spread over odd, even, prime and composite numbers and over the classes of a
// remainder, counts per class, zone and tail digit, and the draw text. Each is one pass over the
// draw with lookups in fixed tables built once (Kl8Numbers); pure, safe from any thread.
// Numbers outside 1 … 80 are skipped; a draw longer than twenty numbers writes no cell outside
// its row.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "chart/table.h"
#include "chart/utils.h"

namespace kelto::chart {

// The fixed number tables over 0 … 99 (numbers of the game 1 … 80).
struct Kl8Tables {
  static constexpr int kDivisors[5] = {3, 4, 5, 8, 10};
  std::array<bool, 100> odd{}, even{}, prime{}, composite{};  // 1 counts as prime, 0 composite
  std::array<uint8_t, 100> parity_pos{};  // (n − 1) div 2
  std::array<uint8_t, 100> prime_pos{};   // index among the numbers of 1 … 80 of n's prime flag
  // The numbers n of 1 … 80 with n mod d = r, ascending, as two-digit labels; index by
  // DivisorIndex(d).
  std::array<std::vector<std::vector<std::string>>, 5> classes;
  std::vector<std::string> odd_labels, even_labels;      // "01" … "79", "02" … "80"
  std::vector<std::string> prime_labels, composite_labels;  // plain decimal ("1" … "79", "4" … "80")
  static int DivisorIndex(int d);  // 0 … 4, −1 for another divisor
};
const Kl8Tables& Kl8Numbers();

// The classes of the numbers 1 … 80: odd, even, prime (1 counts), composite.
enum class Kl8Class { kOdd, kEven, kPrime, kComposite };

// One cell per number of the class (40 odd, 40 even, 23 prime, 57 composite) in ascending
// order; a drawn number of the class puts its two-digit text into its cell.
RowFunc CtClassFb(Kl8Class c);

// How many drawn numbers are of the class, in a window of counts 3 … 16 (composite 9 … 19)
// clamped at both ends; the text is always the true count.
RowFunc CtClassCount(Kl8Class c);

// Twenty cells in stored order, each its number in two digits; 41 … 80 with mark 15.
void CtHmKl8Text(Bytes code, const Params& params, FtRow& row);

// Ten cells, one per tail digit: a count of 1 … 3 as a hit, 0 or 4 and more with mark 14 and
// count 0.
void CtCountWei(Bytes code, const Params& params, FtRow& row);

// Zone `zone` (from 0) of `parts` zones of 1 … max: cells for the counts 0 … m, m = zone size
// div 2, over the first len_one numbers; a count above m shows "m+" in the last cell.
RowFunc CtHmFxC(const Utils& u, int max, int parts, int zone);

// Thirteen cells: how many numbers have remainder r by 3, clamped at 12.
RowFunc Ct012LuKl8(int r);
// Six cells: how many numbers end in digit r, clamped at 5.
RowFunc CtHmDiv10Count(int r);

// One cell per number of class r of divisor d (3, 4, 5, 8 or 10): a drawn number of the class
// puts its two-digit text at its place (n − 1) div d.
RowFunc CtHmDivBy(int d, int r);
inline RowFunc CtHm012(int r) { return CtHmDivBy(3, r); }
inline RowFunc CtHmDiv4(int r) { return CtHmDivBy(4, r); }
inline RowFunc CtHmDiv5(int r) { return CtHmDivBy(5, r); }
inline RowFunc CtHmDiv8(int r) { return CtHmDivBy(8, r); }
inline RowFunc CtHmDiv10(int r) { return CtHmDivBy(10, r); }

// How many drawn numbers lie in zone·size < n ≤ (zone + 1)·size.
IntFunc ZoneCount(int size, int zone);

}  // namespace kelto::chart
