/*
 * Turns a draw's digits into table rows whose filled cell carries the meaning: a digit's place in
 * some order, a shape, a remainder, a rank or a pair. The public functions mostly bind a position,
 * an order or a label set to a shared helper. A helper sizes its row before looking at the code,
 * so a code that is too short still gives a row of the usual width. The remainder counts differ:
 * they are built from a registry, because their width depends on its code length.
 */
#include "chart/columns/digit.h"

#include <algorithm>
#include <array>
#include <string>

#include "chart/columns/cells.h"
#include "features/numbers.h"

namespace kelto::chart {
namespace {

// The place of each digit in a digit order (the inverse of the order).
using Places = std::array<uint8_t, 10>;
// Inverts an order, so the cell of a digit is one lookup instead of a search. The order must hold
// each of 0 to 9 once; a digit left out would keep place 0 and share that cell.
constexpr Places PlacesOf(std::array<uint8_t, 10> order) {
  Places p{};
  for (uint8_t i = 0; i < 10; ++i) p[order[i]] = i;
  return p;
}
// Digit 5 gets cell 0 and digit 0 gets cell 5.
constexpr Places kBigFirst = PlacesOf({5, 6, 7, 8, 9, 0, 1, 2, 3, 4});
constexpr Places kOddFirst = PlacesOf({1, 3, 5, 7, 9, 0, 2, 4, 6, 8});
// The digit 1 stands with the primes here, so 0 is the first of the other group, at cell 5.
constexpr Places kPrimeFirst = PlacesOf({1, 2, 3, 5, 7, 0, 4, 6, 8, 9});
constexpr Places kRemainderFirst = PlacesOf({0, 3, 6, 9, 1, 4, 7, 2, 5, 8});

void Mark(size_t cell, int64_t value, FtRow& row) { row[cell].SetText(DecimalText(value)); }

// Each digit of the code at its place in the order.
void DigitDistribution(Bytes code, const Places& places, FtRow& row) {
  row.Resize(10);
  for (uint8_t d : code) {
    // places has ten entries, so a larger value must be skipped before the lookup. A repeated
    // digit writes the same cell again.
    if (d < 10) Mark(places[d], d, row);
  }
}

// Position pos's digit at its place in the order.
void InOrder(Bytes code, size_t pos, const Places& places, FtRow& row) {
  row.Resize(10);
  if (pos < code.size() && code[pos] < 10) Mark(places[code[pos]], code[pos], row);
}

using Class = bool (*)(uint8_t d);
bool Small(uint8_t d) { return d < 5; }
bool EvenDigit(uint8_t d) { return !features::IsOdd(d); }
bool Composite(uint8_t d) { return !features::IsPrime(d); }

void Shape(Bytes code, Class second, const char* const (&labels)[8], FtRow& row) {
  row.Resize(8);
  if (code.size() < 3) return;
  // The three answers form a binary number with the first digit as its highest bit, and the labels
  // must follow that order. With Small, 7 2 8 gives 0, 1, 0, so cell 2, "大小大".
  const size_t cell = 4 * second(code[0]) + 2 * second(code[1]) + second(code[2]);
  row[cell].SetText(labels[cell]);
}

void Remainder(Bytes code, size_t pos, FtRow& row) {
  row.Resize(3);
  if (pos < code.size()) Mark(code[pos] % 3, code[pos] % 3, row);
}

RowFunc RemainderCount(const Utils& u, int r) {
  // A count runs from 0 to the code length, hence one cell more than u.len. The width is captured
  // by value, so the returned function does not refer to u.
  const size_t cells = static_cast<size_t>(std::max(u.len, 0)) + 1;
  return [cells, r](Bytes code, const Params&, FtRow& row) {
    row.Resize(cells);
    int64_t k = 0;
    for (uint8_t n : code) k += n % 3 == r;
    Mark(static_cast<size_t>(k), k, row);
  };
}

// The three digits ascending; false for a shorter code.
bool Sorted3(Bytes code, std::array<uint8_t, 3>& out) {
  if (code.size() < 3) return false;
  out = {code[0], code[1], code[2]};
  std::sort(out.begin(), out.end());
  return true;
}

void Order(Bytes code, size_t pos, FtRow& row) {
  row.Resize(3);
  if (code.size() < 3) return;
  size_t place = 0;  // the stable rank of position pos
  for (size_t j = 0; j < 3; ++j) {
    // Equal digits rank by position, so the three positions never share a place. For 5 3 5 they
    // get places 1, 0 and 2.
    place += code[j] < code[pos] || (code[j] == code[pos] && j < pos);
  }
  row[place].SetText(kOrder[place]);
}

// rank counts from the smallest of the first three digits: 0 is the minimum, 1 the middle, 2 the
// maximum. Equal digits count separately, so the middle of 5 3 5 is 5.
void Extreme(Bytes code, size_t rank, FtRow& row) {
  row.Resize(10);
  std::array<uint8_t, 3> s;
  if (Sorted3(code, s)) Mark(s[rank], s[rank], row);
}

// The cell of the two-digit group {a, b}, smaller digit first.
size_t GroupCell(uint8_t a, uint8_t b) {
  if (a > b) std::swap(a, b);
  // Groups are numbered row by row: ten start with 0, nine with 1, and so on down to {9, 9} at
  // cell 54. {7, 3} is swapped to {3, 7} and gives 30 - 3 + 4 = 31. Both digits must be at most 9.
  return static_cast<size_t>(a * 10 - a * (a - 1) / 2 + (b - a));
}

}  // namespace

void CtHm(Bytes code, const Params&, FtRow& row) {
  // The width follows the code itself here, not a fixed number of cells.
  row.Resize(code.size());
  for (size_t i = 0; i < code.size(); ++i) Mark(i, code[i], row);
}

void CtHmP3Text(Bytes code, const Params&, FtRow& row) {
  row.Resize(3);
  for (size_t i = 0; i < code.size() && i < 3; ++i) Mark(i, code[i], row);
}

void CtHm15x5Text(Bytes code, const Params&, FtRow& row) {
  row.Resize(1);
  std::string text;
  for (uint8_t n : code) {
    // The space goes in before a number except the first, so 3 and 12 give "03 12".
    if (!text.empty()) text += ' ';
    text += TwoDigitText(n);
  }
  row[0].SetText(std::move(text));
}

void CtHm3D(Bytes code, const Params&, FtRow& row) {
  row.Resize(10);
  for (uint8_t d : code) Mark(d, d, row);
}
void Ct012Lu(Bytes code, const Params&, FtRow& row) {
  DigitDistribution(code, kRemainderFirst, row);
}
void CtDxBigP5(Bytes code, const Params&, FtRow& row) { DigitDistribution(code, kBigFirst, row); }
void CtJoFbP5(Bytes code, const Params&, FtRow& row) { DigitDistribution(code, kOddFirst, row); }
void CtZhFbP5(Bytes code, const Params&, FtRow& row) { DigitDistribution(code, kPrimeFirst, row); }

void CtBigId3D(Bytes code, const Params&, FtRow& row) { Shape(code, Small, kBigShapes, row); }
void CtOddId3D(Bytes code, const Params&, FtRow& row) { Shape(code, EvenDigit, kOddShapes, row); }
void CtPrimeId3D(Bytes code, const Params&, FtRow& row) {
  Shape(code, Composite, kPrimeShapes, row);
}

void CtDw1Big3D(Bytes code, const Params&, FtRow& row) { InOrder(code, 0, kBigFirst, row); }
void CtDw2Big3D(Bytes code, const Params&, FtRow& row) { InOrder(code, 1, kBigFirst, row); }
void CtDw3Big3D(Bytes code, const Params&, FtRow& row) { InOrder(code, 2, kBigFirst, row); }
void CtDw1Odd3D(Bytes code, const Params&, FtRow& row) { InOrder(code, 0, kOddFirst, row); }
void CtDw2Odd3D(Bytes code, const Params&, FtRow& row) { InOrder(code, 1, kOddFirst, row); }
void CtDw3Odd3D(Bytes code, const Params&, FtRow& row) { InOrder(code, 2, kOddFirst, row); }
void CtDw1Prime3D(Bytes code, const Params&, FtRow& row) { InOrder(code, 0, kPrimeFirst, row); }
void CtDw2Prime3D(Bytes code, const Params&, FtRow& row) { InOrder(code, 1, kPrimeFirst, row); }
void CtDw3Prime3D(Bytes code, const Params&, FtRow& row) { InOrder(code, 2, kPrimeFirst, row); }

void CtDw1012Lu(Bytes code, const Params&, FtRow& row) { Remainder(code, 0, row); }
void CtDw2012Lu(Bytes code, const Params&, FtRow& row) { Remainder(code, 1, row); }
void CtDw3012Lu(Bytes code, const Params&, FtRow& row) { Remainder(code, 2, row); }
void CtDw4012Lu(Bytes code, const Params&, FtRow& row) { Remainder(code, 3, row); }
void CtDw5012Lu(Bytes code, const Params&, FtRow& row) { Remainder(code, 4, row); }

RowFunc Ct0Lu3D(const Utils& u) { return RemainderCount(u, 0); }
RowFunc Ct1Lu3D(const Utils& u) { return RemainderCount(u, 1); }
RowFunc Ct2Lu3D(const Utils& u) { return RemainderCount(u, 2); }

void CtDw1Sx(Bytes code, const Params&, FtRow& row) { Order(code, 0, row); }
void CtDw2Sx(Bytes code, const Params&, FtRow& row) { Order(code, 1, row); }
void CtDw3Sx(Bytes code, const Params&, FtRow& row) { Order(code, 2, row); }

void CtMax3D(Bytes code, const Params&, FtRow& row) { Extreme(code, 2, row); }
void CtMin3D(Bytes code, const Params&, FtRow& row) { Extreme(code, 0, row); }
void CtMiddle3D(Bytes code, const Params&, FtRow& row) { Extreme(code, 1, row); }

void CtZx2M(Bytes code, const Params&, FtRow& row) {
  // Two digits without regard to order, doubles included, make 10 + 9 + ... + 1 = 55 groups.
  row.Resize(55);
  if (code.size() < 3) return;
  const std::pair<uint8_t, uint8_t> pairs[3] = {
      {code[0], code[1]}, {code[1], code[2]}, {code[0], code[2]}};
  for (auto [a, b] : pairs) {
    // Only this pair is dropped; the others are still written.
    if (a > 9 || b > 9) continue;
    FtCell& cell = row[GroupCell(a, b)];
    // The padding keeps a leading zero: 5 and 0 give "05".
    cell.PutText(TwoDigitText(std::min(a, b) * 10 + std::max(a, b)));
    // Assigned, not added: 3 3 7 meets {3, 7} twice and its count stays 1.
    cell.count = 1;
  }
}

}  // namespace kelto::chart
