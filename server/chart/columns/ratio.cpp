/*
 * Turns the numbers of one draw into counts, ratios, zone marks and sums for the cells of a table
 * row. Column functions size their row first and then mark cells by index; the other builders
 * return plain numeric functions of the code. Most ratio work runs through CountIf with one of
 * three interchangeable tests, and Ratio looks up the text for the resulting count. FirstZone
 * limits the single ratios and the zone column to the leading numbers, while the remaining counts
 * take in the whole code.
 */
#include "chart/columns/ratio.h"

#include <algorithm>

#include "chart/columns/cells.h"
#include "chart/help.h"
#include "features/numbers.h"

namespace kelto::chart {
namespace {

// The ratio text "j:(n − j)"; empty where the table has none.
std::string Ratio(size_t n, size_t j) {
  const auto& table = RatioTable();
  return n < table.size() && j <= n ? table[n][j] : std::string();
}

// The first len_one numbers of a code.
Bytes FirstZone(const Utils& u, Bytes code) {
  // A negative len_one is raised to 0 before the cast, which would otherwise make it a huge size;
  // the min then keeps a short code from being overrun.
  return code.first(std::min(code.size(), static_cast<size_t>(std::max(u.len_one, 0))));
}

using Test = bool (*)(const Utils& u, uint8_t n);
// The three tests share one signature so that a plain function pointer can select among them; only
// the big test depends on the registry.
bool BigTest(const Utils& u, uint8_t n) { return u.IsBig(n); }
bool OddTest(const Utils&, uint8_t n) { return features::IsOdd(n); }
bool PrimeTest(const Utils&, uint8_t n) { return features::IsPrime(n); }

size_t CountIf(const Utils& u, Bytes code, Test test) {
  size_t c = 0;
  for (uint8_t n : code) c += test(u, n);
  return c;
}

RowFunc SingleRatio(const Utils& u, Test test) {
  return [&u, test](Bytes code, const Params&, FtRow& row) {
    const size_t n = static_cast<size_t>(std::max(u.len_one, 0));
    // The count runs from 0 to n inclusive, so the row needs one cell more than there are numbers.
    row.Resize(n + 1);
    const size_t j = CountIf(u, FirstZone(u, code), test);
    row[j].SetText(Ratio(n, j));
  };
}

}  // namespace

RowFunc CtChBlP3(const Utils& u, int n) {
  return [&u, n](Bytes code, const Params&, FtRow& row) {
    row.Resize(3);
    const Test tests[3] = {OddTest, BigTest, PrimeTest};
    const size_t total = static_cast<size_t>(std::max(n, 0));
    for (size_t i = 0; i < 3; ++i) {
      const size_t c = CountIf(u, code, tests[i]);
      std::string text = Ratio(total, c);
      // With n = 2, the three odd numbers of 1, 3, 5 have no text and leave cell 0 blank, while
      // the single big number still gives "1:1" in cell 1.
      if (text.empty()) continue;  // more numbers than the game has
      if (c > 0 && c < total) {
        row[i].SetText(std::move(text));
      } else {
        row[i].SetLgcText(std::move(text));
      }
    }
  };
}

void CtCh012LuP3(Bytes code, const Params&, FtRow& row) {
  row.Resize(3);
  int counts[3] = {0, 0, 0};
  for (uint8_t n : code) ++counts[n % 3];
  for (size_t r = 0; r < 3; ++r) {
    if (counts[r] > 0) {
      row[r].SetText(DecimalText(counts[r]));
    } else {
      row[r].SetLgcText(DecimalText(0));
    }
  }
}

RowFunc CtBigRatio(const Utils& u) { return SingleRatio(u, BigTest); }
RowFunc CtOddRatio(const Utils& u) { return SingleRatio(u, OddTest); }
RowFunc CtPrimeRatio(const Utils& u) { return SingleRatio(u, PrimeTest); }

RowFunc CtHmFx(const Utils& u, int total, int parts, int zone) {
  // Zero or negative parts give a width of 0 instead of a division by zero, and with it a row
  // without cells.
  const int w = parts > 0 ? total / parts : 0;
  return [&u, w, zone](Bytes code, const Params&, FtRow& row) {
    row.Resize(static_cast<size_t>(std::max(w, 0)));
    const int low = zone * w;
    for (uint8_t b : FirstZone(u, code)) {
      // With 15 numbers in 5 parts, w is 3 and zone 1 has low = 3: it takes 4 to 6, so 4 goes to
      // cell 0 and 6 to cell 2.
      if (b > low && b <= low + w) row[static_cast<size_t>(b - low - 1)].SetText(TwoDigitText(b));
    }
  };
}

RowFunc CtTxtAdv(std::vector<IntFunc> fns) {
  return [fns = std::move(fns)](Bytes code, const Params&, FtRow& row) {
    row.Resize(fns.size());
    for (size_t i = 0; i < fns.size(); ++i) row[i].SetText(DecimalText(fns[i](code)));
  };
}

IntFunc CountBig(const Utils& u) {
  return [&u](Bytes code) { return static_cast<int64_t>(CountIf(u, code, BigTest)); };
}

IntFunc SumBig(const Utils& u) {
  return [&u](Bytes code) {
    int64_t s = 0;
    for (uint8_t n : code) s += u.IsBig(n) ? n : 0;
    return s;
  };
}

IntFunc SumSmall(const Utils& u) {
  return [&u](Bytes code) {
    int64_t s = 0;
    for (uint8_t n : code) s += u.IsBig(n) ? 0 : n;
    return s;
  };
}

IntFunc SumFirstLast3D(const Utils& u) {
  return [&u](Bytes code) -> int64_t {
    // Raising len_one to at least 1 keeps the subtraction from wrapping around below zero.
    const size_t last = static_cast<size_t>(std::max(u.len_one, 1)) - 1;
    if (code.empty() || last >= code.size()) return 0;
    // The addition is done in int and then cut to 8 bits, so 200 + 100 would give 44.
    return static_cast<uint8_t>(code[0] + code[last]);
  };
}

}  // namespace kelto::chart
