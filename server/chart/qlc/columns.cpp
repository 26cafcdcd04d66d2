/*
 * Turns the bytes of one draw into marked cells. The factories capture a position or remainder by
 * value, so their callbacks stay valid after the call; positions and draw text go through the
 * shared lotto helpers, while the remainder columns read at most seven bytes themselves.
 */
#include "chart/qlc/columns.h"

#include <algorithm>

#include "chart/columns/cells.h"
#include "chart/columns/lotto.h"

namespace kelto::chart {
namespace {

constexpr size_t kQlcNumbers = 7;
constexpr int kMax = 30;
constexpr size_t kLuCells = kMax / 3;

}  // namespace

RowFunc CtDwQlc(size_t pos) {
  const int low = static_cast<int>(pos) + 1;
  return [pos, low](Bytes code, const Params&, FtRow& row) {
    LottoPosition(code, pos, low, 24, row, false);
  };
}

void CtHmQlcText(Bytes code, const Params&, FtRow& row) {
  LottoText(code, kQlcNumbers, kQlcNumbers, row);
}

RowFunc Ct012LuQlc(int r) {
  return [r](Bytes code, const Params&, FtRow& row) {
    row.Resize(6);
    const Bytes numbers = code.first(std::min(code.size(), kQlcNumbers));
    const auto k = std::count_if(numbers.begin(), numbers.end(), [r](uint8_t n) { return n % 3 == r; });
    // Counts of five and more share the last cell, but the text keeps the true count.
    row[static_cast<size_t>(std::min<std::ptrdiff_t>(k, 5))].SetText(DecimalText(k));
  };
}

RowFunc CtHm012Qlc(int r) {
  return [r](Bytes code, const Params&, FtRow& row) {
    row.Resize(kLuCells);
    for (uint8_t n : code.first(std::min(code.size(), kQlcNumbers))) {
      // The range test guards the index: 31 would give cell 10 of a ten-cell row.
      if (n >= 1 && n <= kMax && n % 3 == r) row[(n - 1u) / 3].SetText(TwoDigitText(n));
    }
  };
}

bool FitsQlc(Bytes code) {
  return std::all_of(code.begin(), code.end(), [](uint8_t n) { return n >= 1 && n <= kMax; });
}

}  // namespace kelto::chart
