#include "chart/p3/lrpx.h"

#include <array>

#include "features/hot.h"
#include "lib/error.h"
#include "omit/position.h"

namespace kelto::chart {
namespace {

const std::shared_ptr<const omit::Hit>& LrpxPosition(size_t i) {
  static const std::array<std::shared_ptr<const omit::Hit>, 3> hits = {
      std::make_shared<omit::OmitHitDw>(0), std::make_shared<omit::OmitHitDw>(1),
      std::make_shared<omit::OmitHitDw>(2)};
  return hits[i % 3];
}

}  // namespace

Func Lrpx(const Utils& u) {
  return [&u](int64_t issue, const codes::ByteBuffer& code) -> std::optional<double> {
    const Bytes draw = code.B();
    if (!u.code || draw.size() != 3 || draw[0] > 9 || draw[1] > 9 || draw[2] > 9) {
      return std::nullopt;
    }
    features::HotBy by;
    try {
      by.Init(static_cast<codes::GameId>(u.id()), issue, *u.code, LrpxPosition, 3);
    } catch (const Error&) {
      return std::nullopt;  // no statistics for the issue: the point leaves the key out
    }
    // The place in a stable descending sort of 000 … 999: the numbers scoring higher, and those
    // scoring the same with a smaller value, come first.
    const double own = by.Score(draw);
    const int value = draw[0] * 100 + draw[1] * 10 + draw[2];
    int place = 1;
    std::array<uint8_t, 3> n{};
    for (int v = 0; v < 1000; ++v) {
      n = {static_cast<uint8_t>(v / 100), static_cast<uint8_t>(v / 10 % 10),
           static_cast<uint8_t>(v % 10)};
      const double s = by.Score(n);
      place += s > own || (s == own && v < value);
    }
    return place;
  };
}

}  // namespace kelto::chart
