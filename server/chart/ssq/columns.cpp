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

RowFunc CtHmSsqOne1(const Utils& u) { return CtHmFx(u, 33, 3, 0); }
RowFunc CtHmSsqOne2(const Utils& u) { return CtHmFx(u, 33, 3, 1); }
RowFunc CtHmSsqOne3(const Utils& u) { return CtHmFx(u, 33, 3, 2); }

void CtDw1Ssq(Bytes code, const Params&, FtRow& row) { LottoPosition(code, 0, 1, 28, row); }
void CtDw2Ssq(Bytes code, const Params&, FtRow& row) { LottoPosition(code, 1, 2, 28, row); }
void CtDw3Ssq(Bytes code, const Params&, FtRow& row) { LottoPosition(code, 2, 3, 28, row); }
void CtDw4Ssq(Bytes code, const Params&, FtRow& row) { LottoPosition(code, 3, 4, 28, row); }
void CtDw5Ssq(Bytes code, const Params&, FtRow& row) { LottoPosition(code, 4, 5, 28, row); }
void CtDw6Ssq(Bytes code, const Params&, FtRow& row) { LottoPosition(code, 5, 6, 28, row); }
void CtDw7Ssq(Bytes code, const Params&, FtRow& row) { LottoPosition(code, kBlue, 1, 16, row); }

RowFunc CtBigRatioSsq(const Utils& u) {
  return [&u](Bytes code, const Params&, FtRow& row) {
    LottoRatio(code, kNumbers, [&u](size_t i, uint8_t n) { return i < kReds ? u.IsBig(n) : n > 8; }, row);
  };
}
void CtOddRatioSsq(Bytes code, const Params&, FtRow& row) { LottoOddRatio(code, kNumbers, row); }
void CtPrimeRatioSsq(Bytes code, const Params&, FtRow& row) { LottoPrimeRatio(code, kNumbers, row); }

void CtHmSSqText(Bytes code, const Params&, FtRow& row) { LottoText(code, kNumbers, kBlue, row); }

}  // namespace kelto::chart
