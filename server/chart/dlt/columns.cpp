/*
 * Supplies the 5+2 game's sizes to the shared lotto helpers, which fill the rows. Columns that
 * need settings are returned as closures, and the others are row functions themselves.
 */
#include "chart/dlt/columns.h"

#include "chart/columns/lotto.h"
#include "chart/columns/ratio.h"

namespace kelto::chart {
namespace {

constexpr size_t kFronts = 5;
constexpr size_t kNumbers = 7;

}  // namespace

RowFunc CtHmDltZone(const Utils& u, int zone) { return CtHmFx(u, 35, 5, zone); }

RowFunc CtDwDlt(size_t pos) {
  const bool front = pos < kFronts;
  // Numbers ascend from 1 within a zone, so the second back number (pos 6) starts at 2 and reaches
  // 12, which makes 11 cells.
  const int low = static_cast<int>(front ? pos : pos - kFronts) + 1;
  const size_t cells = front ? 31 : 11;
  return [pos, low, cells](Bytes code, const Params&, FtRow& row) {
    LottoPosition(code, pos, low, cells, row);
  };
}

RowFunc CtBigRatioDlt(const Utils& u) {
  return [&u](Bytes code, const Params&, FtRow& row) {
    LottoRatio(code, kNumbers, [&u](size_t i, uint8_t n) { return i < kFronts ? u.IsBig(n) : n > 6; }, row);
  };
}
void CtOddRatioDlt(Bytes code, const Params&, FtRow& row) { LottoOddRatio(code, kNumbers, row); }
void CtPrimeRatioDlt(Bytes code, const Params&, FtRow& row) { LottoPrimeRatio(code, kNumbers, row); }

void CtHmDltText(Bytes code, const Params&, FtRow& row) { LottoText(code, kNumbers, kFronts, row); }

}  // namespace kelto::chart
