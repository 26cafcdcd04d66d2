/*
 * Scales three statistics of each keno number by the largest in their list and folds them into one
 * cached sum per number. Init ends by calling Finish, and Score reads that cache alone, so changes
 * to the public lists reach Score after another Finish, while Ratio sees them at once.
 */
#include "features/kl8/hot.h"

#include <algorithm>
#include <cmath>

namespace kelto::features::kl8 {

namespace {

double Term(double x) { return x > 0 ? x * std::log2(x) : 0.0; }

}  // namespace

void HotBy::Init(const omit::Item& item) {
  constexpr size_t kNumbers = kSize - 1;
  auto at = [](const auto& list, size_t i) -> double {
    return i < list.size() ? static_cast<double>(list[i]) : 0.0;
  };
  double cmax = 0;
  double mmax = 0;
  double vmax = 0;
  for (size_t i = 0; i < kNumbers; ++i) {
    cmax = std::max(cmax, at(item.count, i));
    vmax = std::max(vmax, at(item.value, i));
    const double m = at(item.mean, i);
    // An infinite mean taken as the maximum would push the finite ones to 0.
    if (std::isfinite(m)) mmax = std::max(mmax, m);
  }
  count.fill(0);
  avg.fill(0);
  value.fill(0);
  for (size_t i = 0; i < kNumbers; ++i) {
    const size_t n = i + 1;
    const double m = at(item.mean, i);
    const double v = at(item.value, i);
    count[n] = cmax > 0 ? at(item.count, i) / cmax : 0.0;
    avg[n] = mmax > 0 && std::isfinite(m) ? m / mmax : 0.0;
    // A gap of 0 would add nothing; 0.03 adds about 0.152.
    value[n] = v == 0 ? 0.03 : (vmax > 0 ? v / vmax : 0.0);
  }
  Finish();
}

double HotBy::Ratio(size_t number) const {
  if (number == 0 || number >= kSize) return 0.0;
  return -(Term(count[number]) + Term(avg[number]) + Term(value[number]));
}

void HotBy::Finish() {
  for (size_t n = 0; n < kSize; ++n) ratio_[n] = Ratio(n);
}

double HotBy::Score(std::span<const uint8_t> code) const {
  double s = 0;
  for (uint8_t v : code) s += v < kSize ? ratio_[v] : 0.0;
  return s;
}

}  // namespace kelto::features::kl8
