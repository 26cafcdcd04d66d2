/*
 * Binds general column functions to a game with two number zones by translating its layout into
 * their arguments. Values that depend only on the layout are worked out when the column is built,
 * so those columns keep plain numbers; the big ratio copies the layout and refers to the registry.
 */
#include "chart/columns/two_zone.h"

#include "chart/columns/lotto.h"
#include "chart/columns/ratio.h"

namespace kelto::chart {

RowFunc CtTwoZoneZone(const Utils& u, const TwoZoneLayout& l, int zone) {
  return CtHmFx(u, l.first_max, l.zones, zone);
}

RowFunc CtTwoZonePosition(const TwoZoneLayout& l, size_t pos) {
  const bool first = pos < l.first;
  // The smallest number an ascending zone allows at this position: in the 5+2 layout, position 6
  // is the second back number and starts at 2.
  const int low = static_cast<int>(first ? pos : pos - l.first) + 1;
  // The width is the same for all positions of a zone, such as 33 − 6 + 1 = 28.
  const size_t cells = first ? static_cast<size_t>(l.first_max) - l.first + 1
                             : static_cast<size_t>(l.second_max) - l.second + 1;
  return [pos, low, cells](Bytes code, const Params&, FtRow& row) {
    LottoPosition(code, pos, low, cells, row);
  };
}

RowFunc CtTwoZoneBigRatio(const Utils& u, const TwoZoneLayout& l) {
  return [&u, l](Bytes code, const Params&, FtRow& row) {
    // The index decides which limit applies, because the same number can be big in one zone and
    // small in the other.
    auto big = [&u, &l](size_t i, uint8_t n) { return i < l.first ? u.IsBig(n) : n >= l.second_big; };
    LottoRatio(code, l.first + l.second, big, row);
  };
}

RowFunc CtTwoZoneOddRatio(const TwoZoneLayout& l) {
  const size_t count = l.first + l.second;
  return [count](Bytes code, const Params&, FtRow& row) { LottoOddRatio(code, count, row); };
}

RowFunc CtTwoZonePrimeRatio(const TwoZoneLayout& l) {
  const size_t count = l.first + l.second;
  return [count](Bytes code, const Params&, FtRow& row) { LottoPrimeRatio(code, count, row); };
}

RowFunc CtTwoZoneText(const TwoZoneLayout& l) {
  // The first zone's length is also the index at which the second zone begins.
  const size_t count = l.first + l.second, second = l.first;
  return [count, second](Bytes code, const Params&, FtRow& row) {
    LottoText(code, count, second, row);
  };
}

}  // namespace kelto::chart
