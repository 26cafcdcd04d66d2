#include "chart/dlt/columns.h"

#include "chart/columns/lotto.h"
#include "chart/columns/ratio.h"

namespace kelto::chart {
namespace {

constexpr size_t kFronts = 5;
constexpr size_t kNumbers = 7;

}  // namespace

RowFunc CtHmDltOne1(const Utils& u) { return CtHmFx(u, 35, 5, 0); }
RowFunc CtHmDltOne2(const Utils& u) { return CtHmFx(u, 35, 5, 1); }
RowFunc CtHmDltOne3(const Utils& u) { return CtHmFx(u, 35, 5, 2); }
RowFunc CtHmDltOne4(const Utils& u) { return CtHmFx(u, 35, 5, 3); }
RowFunc CtHmDltOne5(const Utils& u) { return CtHmFx(u, 35, 5, 4); }

void CtDw1Dlt(Bytes code, const Params&, FtRow& row) { LottoPosition(code, 0, 1, 31, row); }
void CtDw2Dlt(Bytes code, const Params&, FtRow& row) { LottoPosition(code, 1, 2, 31, row); }
void CtDw3Dlt(Bytes code, const Params&, FtRow& row) { LottoPosition(code, 2, 3, 31, row); }
void CtDw4Dlt(Bytes code, const Params&, FtRow& row) { LottoPosition(code, 3, 4, 31, row); }
void CtDw5Dlt(Bytes code, const Params&, FtRow& row) { LottoPosition(code, 4, 5, 31, row); }
void CtDw6Dlt(Bytes code, const Params&, FtRow& row) { LottoPosition(code, 5, 1, 11, row); }
void CtDw7Dlt(Bytes code, const Params&, FtRow& row) { LottoPosition(code, 6, 2, 11, row); }

RowFunc CtBigRatioDlt(const Utils& u) {
  return [&u](Bytes code, const Params&, FtRow& row) {
    LottoRatio(code, kNumbers, [&u](size_t i, uint8_t n) { return i < kFronts ? u.IsBig(n) : n > 6; }, row);
  };
}
void CtOddRatioDlt(Bytes code, const Params&, FtRow& row) { LottoOddRatio(code, kNumbers, row); }
void CtPrimeRatioDlt(Bytes code, const Params&, FtRow& row) { LottoPrimeRatio(code, kNumbers, row); }

void CtHmDltText(Bytes code, const Params&, FtRow& row) { LottoText(code, kNumbers, kFronts, row); }

}  // namespace kelto::chart
