#include "chart/ssq/columns.h"

#include <algorithm>

#include "chart/cells.h"
#include "chart/help.h"
#include "chart/ratio.h"
#include "filter/numbers.h"

namespace kelto::chart {
namespace {

constexpr size_t kReds = 6;
constexpr size_t kBlue = 6;
constexpr size_t kNumbers = 7;

// The number at pos at cell v − low of `cells` cells.
void Position(Bytes code, size_t pos, int low, size_t cells, FtRow& row) {
  row.Resize(cells);
  if (pos >= code.size()) return;
  const int v = code[pos];
  if (v >= low && v < low + static_cast<int>(cells)) {
    row[static_cast<size_t>(v - low)].SetText(TwoDigitText(v));
  }
}

template <typename Test>
void Ratio(Bytes code, Test test, FtRow& row) {
  row.Resize(kNumbers + 1);
  if (code.size() < kNumbers) return;
  size_t j = 0;
  for (size_t i = 0; i < kNumbers; ++i) j += test(i, code[i]) ? 1 : 0;
  row[j].SetText(RatioTable()[kNumbers][j]);
}

bool IsOddNumber(size_t, uint8_t n) { return filter::IsOdd(n); }
bool IsPrimeNumber(size_t, uint8_t n) { return filter::IsPrime(n); }

}  // namespace

RowFunc CtHmSsqOne1(const Utils& u) { return CtHmFx(u, 33, 3, 0); }
RowFunc CtHmSsqOne2(const Utils& u) { return CtHmFx(u, 33, 3, 1); }
RowFunc CtHmSsqOne3(const Utils& u) { return CtHmFx(u, 33, 3, 2); }

void CtDw1Ssq(Bytes code, const Params&, FtRow& row) { Position(code, 0, 1, 28, row); }
void CtDw2Ssq(Bytes code, const Params&, FtRow& row) { Position(code, 1, 2, 28, row); }
void CtDw3Ssq(Bytes code, const Params&, FtRow& row) { Position(code, 2, 3, 28, row); }
void CtDw4Ssq(Bytes code, const Params&, FtRow& row) { Position(code, 3, 4, 28, row); }
void CtDw5Ssq(Bytes code, const Params&, FtRow& row) { Position(code, 4, 5, 28, row); }
void CtDw6Ssq(Bytes code, const Params&, FtRow& row) { Position(code, 5, 6, 28, row); }
void CtDw7Ssq(Bytes code, const Params&, FtRow& row) { Position(code, kBlue, 1, 16, row); }

RowFunc CtBigRatioSsq(const Utils& u) {
  return [&u](Bytes code, const Params&, FtRow& row) {
    Ratio(code, [&u](size_t i, uint8_t n) { return i < kReds ? u.IsBig(n) : n > 8; }, row);
  };
}
void CtOddRatioSsq(Bytes code, const Params&, FtRow& row) { Ratio(code, IsOddNumber, row); }
void CtPrimeRatioSsq(Bytes code, const Params&, FtRow& row) { Ratio(code, IsPrimeNumber, row); }

void CtHmSSqText(Bytes code, const Params&, FtRow& row) {
  row.Resize(kNumbers);
  for (size_t i = 0; i < std::min(code.size(), kNumbers); ++i) {
    if (i == kBlue) {
      row[i].SetBlueText(TwoDigitText(code[i]));
    } else {
      row[i].SetText(TwoDigitText(code[i]));
    }
  }
}

}  // namespace kelto::chart
