/*
 * Ranks all outcome combinations over a few chosen matches by the product of their odds and finds
 * the place of a code in that order. SpfID::Init runs Prepare, which reads and checks the odds and
 * selects the matches, and then BuildRanks, which stores a place from 1 up for each combination
 * id. Calc forms the id of a code with the same digits and looks it up, so it needs Init first.
 * SpfIndex does this for one code with an SpfID borrowed from a shared pool.
 */
#include "features/sfc/odds_sort.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <numeric>

#include "codec/sfc/sfc.h"
#include "codes/comb.h"
#include "lib/error.h"

namespace kelto::features::sfc {

namespace {

using codec::sfc::odds::Row;

// The odds of the digits 0, 1, 2 of a combination id: loss, draw, win.
using Weights = std::array<double, 3>;

// The order must match Digit: BuildRanks numbers combinations by these positions and Calc looks
// them up by those digits.
Weights WeightsOf(const Row& row) { return {row[0], row[1], row[3]}; }

// Digit of an outcome in a combination id; 254 and every other byte count as a loss.
uint32_t Digit(uint8_t outcome) {
  switch (outcome) {
    case 3:
      return 2;
    case 1:
      return 1;
    default:
      return 0;
  }
}

// Ascending with a not-a-number value last, then by id.
bool Before(double a, uint32_t ia, double b, uint32_t ib) {
  // NaN compares false with every number, which would break the strict order std::sort requires,
  // so it is settled first. The id decides between equal values.
  const bool na = std::isnan(a), nb = std::isnan(b);
  if (na != nb) return nb;
  if (!na && a != b) return a < b;
  return ia < ib;
}

// Emits, in ascending value, every (value × w[d], id × 3 + d) of a list ascending by value:
// three streams of the list scaled by a non-negative weight each, merged. Rounding is
// monotone, so each scaled stream stays ascending.
template <class Emit>
void Merge3(const std::vector<double>& value, const std::vector<uint32_t>& id, const Weights& w,
            Emit&& emit) {
  // value must not be empty, since value[0] is read at once. With value {1}, id {0} and w {4, 3,
  // 2} the pairs emitted are (2, 2), (3, 1) and (4, 0).
  const size_t n = value.size();
  std::array<size_t, 3> at = {0, 0, 0};
  std::array<double, 3> head;
  for (size_t d = 0; d < 3; ++d) head[d] = value[0] * w[d];
  for (size_t left = 3 * n; left > 0; --left) {
    size_t d = 0;
    for (size_t e = 1; e < 3; ++e) {
      // A used-up stream keeps its old head, so its position is tested before the values are
      // compared.
      if (at[e] < n && (at[d] >= n || head[e] < head[d])) d = e;
    }
    const size_t i = at[d]++;
    emit(head[d], id[i] * 3 + static_cast<uint32_t>(d));
    if (at[d] < n) head[d] = value[at[d]] * w[d];
  }
}

// Holds idle SpfID objects for reuse. Get passes ownership to the caller and Put takes it back, so
// an object has one user at a time and the lock need only cover the list.
class SpfPool {
 public:
  std::unique_ptr<SpfID> Get() {
    std::lock_guard lock(mu_);
    if (free_.empty()) return std::make_unique<SpfID>();
    std::unique_ptr<SpfID> id = std::move(free_.back());
    free_.pop_back();
    return id;
  }
  void Put(std::unique_ptr<SpfID> id) {
    std::lock_guard lock(mu_);
    free_.push_back(std::move(id));
  }

 private:
  std::mutex mu_;
  std::vector<std::unique_ptr<SpfID>> free_;
};

// Counts calls of SpfIndex, failed ones included. Relaxed order suffices because no other data
// depends on the counter.
std::atomic<uint64_t> spf_index_calls{0};

SpfPool& Pool() {
  // The pool is never destroyed, so it stays usable while other statics are torn down at exit.
  static SpfPool* pool = new SpfPool;
  return *pool;
}

}  // namespace

void SpfID::Prepare(std::string_view text, std::span<const int64_t> places, int64_t mode,
                    size_t need) {
  try {
    odds_.UnmarshalText(text);
  } catch (const Error& e) {
    throw Error(std::string("无效赔率: ") + e.what());
  }
  if (odds_.size() < need) throw Error("无效赔率数据");
  if (places.empty() || places.size() > kMaxSpfPlaces) throw Error("无效过滤参数");
  for (int64_t p : places) {
    // Places count from 1: place p names entry p - 1 of order.
    if (p < 1 || static_cast<uint64_t>(p) > odds_.size()) throw Error("无效过滤参数");
  }
  std::vector<int> order(odds_.size());
  // In mode 1 a place counts along the order given by the odds model's Index, in any other mode
  // along the matches as listed.
  if (mode == 1) {
    order = odds_.IDValue().Index();
  } else {
    std::iota(order.begin(), order.end(), 0);
  }
  match_.resize(places.size());
  favourite_.resize(places.size());
  std::vector<double> numbers;
  numbers.reserve(3 * places.size());
  for (size_t i = 0; i < places.size(); ++i) {
    match_[i] = order[static_cast<size_t>(places[i] - 1)];
    const Row& row = odds_.B()[static_cast<size_t>(match_[i])];
    favourite_[i] = codec::sfc::odds::One(row);
    // Row i of chosen_ thus belongs to place i, not to match i.
    numbers.insert(numbers.end(), {row[3], row[1], row[0]});
  }
  chosen_.Load(numbers);
}

void SpfID::Init(std::string_view text, std::span<const int64_t> places, int64_t mode,
                 size_t need) {
  Prepare(text, places, mode, need);
  BuildRanks();
}

void SpfID::BuildRanks() {
  const size_t n = match_.size();
  std::vector<Weights> w(n);
  bool monotone = true;
  for (size_t i = 0; i < n; ++i) {
    w[i] = WeightsOf(chosen_.B()[i]);
    // The merge needs scaling to preserve order. A negative weight would reverse it and NaN or
    // infinity could spoil it, so a single such weight selects the general sort.
    for (double x : w[i]) monotone = monotone && std::isfinite(x) && x >= 0;
  }
  size_t total = 1;
  for (size_t i = 0; i < n; ++i) total *= 3;
  rank_.assign(total, 0);

  if (!monotone) {
    // Negative or unreadable odds: every product, one general sort.
    std::vector<double> value(total);
    for (uint32_t c = 0; c < total; ++c) {
      uint32_t rest = c;
      std::array<uint32_t, kMaxSpfPlaces> digit{};
      // The lowest digit belongs to the last place, hence the backward loop. For n = 2, id 5 is 1
      // × 3 + 2: a draw, then a win.
      for (size_t i = n; i-- > 0;) {
        digit[i] = rest % 3;
        rest /= 3;
      }
      double p = 1;
      for (size_t i = 0; i < n; ++i) p *= w[i][digit[i]];
      value[c] = p;
    }
    std::vector<uint32_t> order(total);
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(),
              [&value](uint32_t a, uint32_t b) { return Before(value[a], a, value[b], b); });
    for (size_t p = 0; p < total; ++p) rank_[order[p]] = static_cast<uint32_t>(p + 1);
    return;
  }

  // Products of the first k matches, ascending, grown one match at a time by merging; the
  // last match is merged straight into the ranks.
  std::vector<double> value{1.0}, next_value;
  std::vector<uint32_t> id{0}, next_id;
  // Leaves out the last match. With a single match the loop does not run and the list stays at
  // product 1 with id 0.
  for (size_t k = 0; k + 1 < n; ++k) {
    next_value.resize(3 * value.size());
    next_id.resize(3 * value.size());
    size_t o = 0;
    Merge3(value, id, w[k], [&](double v, uint32_t c) {
      next_value[o] = v;
      next_id[o++] = c;
    });
    value.swap(next_value);
    id.swap(next_id);
  }
  next_value = {};
  next_id = {};
  uint32_t place = 1;
  std::vector<uint32_t> tie;  // ids of one run of equal products
  double tie_value = 0;
  const auto flush = [&] {
    // Merge3 need not emit equal products by id, so each tie is sorted to follow the same rule as
    // Before. Weights {2, 3, 4} and {3, 2, 4} give 4 for id 1 and 6 for ids 0 and 4, which take
    // places 1, 2 and 3.
    std::sort(tie.begin(), tie.end());
    for (uint32_t c : tie) rank_[c] = place++;
    tie.clear();
  };
  Merge3(value, id, w[n - 1], [&](double v, uint32_t c) {
    if (!tie.empty() && v != tie_value) flush();
    tie.push_back(c);
    tie_value = v;
  });
  // The last tie has no larger value after it to trigger the flush.
  flush();
}

uint32_t SpfID::Calc(std::span<const uint8_t> code) const {
  uint32_t c = 0;
  for (size_t i = 0; i < match_.size(); ++i) {
    const size_t m = static_cast<size_t>(match_[i]);
    // A match beyond the end of the code counts as not played, which Digit treats as a loss.
    uint8_t e = m < code.size() ? code[m] : codec::sfc::kNotPlayed;
    if (e == codec::sfc::kAnyOutcome) e = favourite_[i];
    c = c * 3 + Digit(e);
  }
  // Places start at 1, so 0 can signal that the ranks have not been built for this id.
  return c < rank_.size() ? rank_[c] : 0;
}

uint32_t SpfIndex(std::string_view text, std::span<const int64_t> places,
                  std::span<const uint8_t> code, int64_t mode) {
  spf_index_calls.fetch_add(1, std::memory_order_relaxed);
  std::unique_ptr<SpfID> sid = Pool().Get();
  try {
    sid->Init(text, places, mode);
  } catch (...) {
    // The object returns to the pool on failure too, and the next Init replaces its contents.
    Pool().Put(std::move(sid));
    throw;
  }
  const uint32_t rank = sid->Calc(code);
  Pool().Put(std::move(sid));
  return rank;
}

}  // namespace kelto::features::sfc

namespace kelto::features::sfc {

uint64_t SpfIndexCalls() { return spf_index_calls.load(std::memory_order_relaxed); }

codes::FCode NewSpfCode(size_t n) {
  // Checked before the reservation below, which grows as 3 to the power n: 9 codes for n = 2.
  if (n > kMaxSpfPlaces) throw Error("无效过滤参数");
  codes::FCode set = codec::sfc::NewFCode();
  const codes::Positions outcomes(n, codes::Options{3, 1, 0});
  set.List().Reserve(static_cast<size_t>(std::pow(3.0, static_cast<double>(n))),
                     static_cast<uint8_t>(n));
  codes::Combination(outcomes, set.List());
  return set;
}

}  // namespace kelto::features::sfc
