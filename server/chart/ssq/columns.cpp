/*
 * Builds the row functions of the 6+1 game by binding its sizes to the shared lotto helpers: six
 * reds, the blue at index 6, seven numbers in all. The factories return lambdas that fill one row
 * from one code.
 */
#include "chart/ssq/columns.h"

#include "chart/columns/cells.h"
#include "chart/columns/lotto.h"
#include "chart/columns/ratio.h"

namespace kelto::chart {
namespace {

constexpr size_t kReds = 6;
constexpr size_t kBlue = 6;
constexpr size_t kNumbers = 7;

}  // namespace

RowFunc CtHmSsqZone(const Utils& u, int zone) { return CtHmFx(u, 33, 3, zone); }

RowFunc CtDwSsq(size_t pos) {
  if (pos == kBlue) {
    return [](Bytes code, const Params&, FtRow& row) { LottoPosition(code, kBlue, 1, 16, row); };
  }
  // Position 5 starts at 6, and its 28 cells end at 33, the highest red.
  const int low = static_cast<int>(pos) + 1;
  return [pos, low](Bytes code, const Params&, FtRow& row) { LottoPosition(code, pos, low, 28, row); };
}

RowFunc CtBigRatioSsq(const Utils& u) {
  return [&u](Bytes code, const Params&, FtRow& row) {
    LottoRatio(code, kNumbers, [&u](size_t i, uint8_t n) { return i < kReds ? u.IsBig(n) : n > 8; }, row);
  };
}
void CtOddRatioSsq(Bytes code, const Params&, FtRow& row) { LottoOddRatio(code, kNumbers, row); }
void CtPrimeRatioSsq(Bytes code, const Params&, FtRow& row) { LottoPrimeRatio(code, kNumbers, row); }

void CtHmSSqText(Bytes code, const Params&, FtRow& row) { LottoText(code, kNumbers, kBlue, row); }

}  // namespace kelto::chart
