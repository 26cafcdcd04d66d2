/*
 * Turns a draw of the 20-of-80 game into trend-table rows or, in ZoneCount, into one integer. The
 * factories fix their settings when the chart is defined and return a closure that runs for a
 * draw, sizes its row and writes text into the cells the numbers select. Class flags, places and
 * labels come from one Kl8Tables object, filled by MakeTables at the first call of Kl8Numbers and
 * only read afterwards. Row sizes here have to agree with the header labels registered for the
 * same columns.
 */
#include "chart/kl8/columns.h"

#include <algorithm>

#include "chart/columns/cells.h"
#include "features/numbers.h"

namespace kelto::chart {
namespace {

constexpr int kKl8MaxNumber = 80;

// The flag and place arrays have 100 entries while a uint8_t reaches 255, so this test has to come
// before a lookup by n.
bool InGame(uint8_t n) { return n >= 1 && n <= kKl8MaxNumber; }

Kl8Tables MakeTables() {
  Kl8Tables t;
  auto is_prime = [](int n) {
    if (n == 1) return true;
    if (n < 2) return false;
    for (int k = 2; k * k <= n; ++k) {
      if (n % k == 0) return false;
    }
    return true;
  };
  int primes = 0, composites = 0;
  for (int n = 0; n < 100; ++n) {
    const auto i = static_cast<size_t>(n);
    t.odd[i] = n % 2 == 1;
    t.even[i] = n % 2 == 0;
    t.prime[i] = is_prime(n);
    t.composite[i] = !t.prime[i];
    t.parity_pos[i] = static_cast<uint8_t>(n > 0 ? (n - 1) / 2 : 0);
    // 0 and 81 … 99 get flags but no place and no label, so the running places count the game's
    // own numbers alone.
    if (n < 1 || n > kKl8MaxNumber) continue;
    if (t.prime[i]) {
      // Primes and composites share this array because no number is both; a place has meaning only
      // together with its flag. 1 2 3 5 get places 0 1 2 3, and so do 4 6 8 9.
      t.prime_pos[i] = static_cast<uint8_t>(primes++);
      t.prime_labels.push_back(DecimalText(n));
    } else {
      t.prime_pos[i] = static_cast<uint8_t>(composites++);
      t.composite_labels.push_back(DecimalText(n));
    }
    (t.odd[i] ? t.odd_labels : t.even_labels).push_back(TwoDigitText(n));
  }
  for (size_t k = 0; k < 5; ++k) {
    const int d = Kl8Tables::kDivisors[k];
    t.classes[k].resize(static_cast<size_t>(d));
    for (int n = 1; n <= kKl8MaxNumber; ++n)
      t.classes[k][static_cast<size_t>(n % d)].push_back(TwoDigitText(n));
  }
  return t;
}

// Fills the cell of every drawn number of a class at its place in the class.
void Kl8Distribution(Bytes code, FtRow& row, size_t cells, const std::array<bool, 100>& in,
                     const std::array<uint8_t, 100>& pos) {
  row.Resize(cells);
  for (uint8_t n : code) {
    if (InGame(n) && in[n]) row[pos[n]].SetText(TwoDigitText(n));
  }
}

// The true count j of a class in the cell of j within first … first + cells − 1, clamped.
void ClampedCount(Bytes code, FtRow& row, const std::array<bool, 100>& in, int first,
                  int cells) {
  row.Resize(static_cast<size_t>(cells));
  int j = 0;
  for (uint8_t n : code) j += InGame(n) && in[n] ? 1 : 0;
  // Twenty odd numbers with first 3 and 14 cells give 20 − 3 = 17, clamped to cell 13; no odd
  // number gives −3, clamped to cell 0.
  const int cell = std::clamp(j - first, 0, cells - 1);
  row[static_cast<size_t>(cell)].SetText(DecimalText(j));
}

// A class's membership and places, the cells of its distribution and the window of its count.
struct ClassRow {
  std::array<bool, 100> Kl8Tables::*in;
  std::array<uint8_t, 100> Kl8Tables::*pos;
  size_t cells;
  int first;
  int count_cells;
};
// By Kl8Class.
constexpr ClassRow kClasses[] = {
    {&Kl8Tables::odd, &Kl8Tables::parity_pos, 40, 3, 14},
    {&Kl8Tables::even, &Kl8Tables::parity_pos, 40, 3, 14},
    {&Kl8Tables::prime, &Kl8Tables::prime_pos, 23, 3, 14},
    {&Kl8Tables::composite, &Kl8Tables::prime_pos, 57, 9, 11},
};

}  // namespace

int Kl8Tables::DivisorIndex(int d) {
  for (int k = 0; k < 5; ++k) {
    if (kDivisors[k] == d) return k;
  }
  return -1;
}

const Kl8Tables& Kl8Numbers() {
  // A static local is initialised once even when several threads make the first call together, and
  // callers may keep the reference for the program's life.
  static const Kl8Tables tables = MakeTables();
  return tables;
}

RowFunc CtClassFb(Kl8Class c) {
  // The enum value is the index, so kClasses must keep the order of Kl8Class. The closure can hold
  // a reference because the array has static storage.
  const ClassRow& r = kClasses[static_cast<size_t>(c)];
  return [&r](Bytes code, const Params&, FtRow& row) {
    const Kl8Tables& t = Kl8Numbers();
    Kl8Distribution(code, row, r.cells, t.*r.in, t.*r.pos);
  };
}

RowFunc CtClassCount(Kl8Class c) {
  const ClassRow& r = kClasses[static_cast<size_t>(c)];
  return [&r](Bytes code, const Params&, FtRow& row) {
    ClampedCount(code, row, Kl8Numbers().*r.in, r.first, r.count_cells);
  };
}

void CtHmKl8Text(Bytes code, const Params&, FtRow& row) {
  row.Resize(20);
  for (size_t i = 0; i < code.size() && i < 20; ++i) {
    const uint8_t n = code[i];
    if (n > 40)
      row[i].SetBlueText(TwoDigitText(n));
    else
      row[i].SetText(TwoDigitText(n));
  }
}

void CtCountWei(Bytes code, const Params&, FtRow& row) {
  row.Resize(10);
  std::array<uint8_t, 10> tails{};
  for (uint8_t n : code) {
    if (InGame(n)) ++tails[n % 10];
  }
  for (size_t t = 0; t < 10; ++t) {
    if (tails[t] >= 1 && tails[t] <= 3)
      row[t].SetText(DecimalText(tails[t]));
    else
      row[t].SetLgc(tails[t]);
  }
}

RowFunc CtHmFxC(const Utils& u, int max, int parts, int zone) {
  const int s = parts >= 1 ? max / parts : 0;
  const int m = s / 2;
  // Read once, when the column is built, so u.len_one must be set before this call; a negative
  // length becomes 0.
  const size_t len_one = static_cast<size_t>(std::max(u.len_one, 0));
  return [s, m, zone, len_one](Bytes code, const Params&, FtRow& row) {
    row.Resize(static_cast<size_t>(m + 1));
    int c = 0;
    for (uint8_t n : code.first(std::min(code.size(), len_one)))
      c += n > zone * s && n <= (zone + 1) * s ? 1 : 0;
    // 80 numbers in 8 zones give s = 10 and m = 5: five hits show "5", six show "5+", both in cell
    // 5.
    if (c <= m)
      row[static_cast<size_t>(c)].SetText(DecimalText(c));
    else
      row[static_cast<size_t>(m)].SetText(DecimalText(m) + "+");
  };
}

namespace {
// Cells 0 … last: how many numbers have remainder r by d, clamped at the last cell.
RowFunc ClassCount(int d, int r, int last) {
  return [d, r, last](Bytes code, const Params&, FtRow& row) {
    row.Resize(static_cast<size_t>(last + 1));
    int j = 0;
    for (uint8_t n : code) j += InGame(n) && n % d == r ? 1 : 0;
    row[static_cast<size_t>(std::min(j, last))].SetText(DecimalText(j));
  };
}
}  // namespace

RowFunc Ct012LuKl8(int r) { return ClassCount(3, r, 12); }
RowFunc CtHmDiv10Count(int r) { return ClassCount(10, r, 5); }

RowFunc CtHmDivBy(int d, int r) {
  const int k = Kl8Tables::DivisorIndex(d);
  const auto& classes = Kl8Numbers().classes;
  const size_t cells = k >= 0 && r >= 0 && r < d
                           ? classes[static_cast<size_t>(k)][static_cast<size_t>(r)].size()
                           : 0;
  return [d, r, cells](Bytes code, const Params&, FtRow& row) {
    row.Resize(cells);
    for (uint8_t n : code) {
      // The formula also fits remainder 0: by 3, the number 3 goes to cell 0 and 78 to 77 / 3 =
      // 25, the order of the class labels.
      if (InGame(n) && n % d == r) row[static_cast<size_t>((n - 1) / d)].SetText(TwoDigitText(n));
    }
  };
}

IntFunc ZoneCount(int size, int zone) {
  return [size, zone](Bytes code) -> int64_t {
    int64_t c = 0;
    // Counts the whole draw, where CtHmFxC stops after len_one numbers.
    for (uint8_t n : code) c += n > zone * size && n <= (zone + 1) * size ? 1 : 0;
    return c;
  };
}

}  // namespace kelto::chart
