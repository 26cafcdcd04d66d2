/*
 * Makes random or statistically ranked picks for the lottery games and computes the count that
 * belongs to a pick. ReadPick decodes the request into a Randomizer, NewCalc chooses the game's
 * calculator, and its methods read the Randomizer's len, ct and value. Random picks seed the
 * Randomizer's generator in New and then draw from it, so the order of the draws shapes the
 * result; NewDs draws on without seeding. Ranked picks draw nothing: they order the numbers by the
 * omission statistics before the issue and cut out a range of ranks. The calculators hold a
 * reference to the Env, which must outlive them.
 */
#include "tools/pick/calc.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include "db/his.h"
#include "db/his_db.h"
#include "features/kl8/hot.h"
#include "features/kl8/omit.h"
#include "lib/error.h"
#include "lot/id.h"
#include "omit/position.h"
#include "omit/store.h"

namespace kelto::tools::pick {

db::HisDB& Env::History() const { return his ? *his : db::DefaultHisDB(); }
kelto::omit::List& Env::Store() const { return store ? *store : omit::OmitStore(); }
std::chrono::system_clock::time_point Env::Now() const {
  return clock ? clock() : std::chrono::system_clock::now();
}
// SeedFrom falls back on this when the state is 0, so setting a fixed function makes those picks
// repeatable too.
uint32_t Env::Entropy() const { return entropy ? entropy() : codes::GetRandomUint32(); }

// Reads "n" into len, "t" into ct and "v" into value. A missing or null member leaves 0 or an
// empty list; a wrong type, or a length or list entry outside 0 to 255, throws kBadPick.
codes::Randomizer ReadPick(const Json& v) {
  if (!v.is_object()) throw Error(kBadPick);
  codes::Randomizer r;
  auto integer = [&](const char* key) -> int64_t {
    auto it = v.find(key);
    if (it == v.end() || it->is_null()) return 0;
    if (!it->is_number_integer()) throw Error(kBadPick);
    // An unsigned number above the int64 range turns negative, 2^64 − 1 into −1 for instance,
    // which byte then refuses for "n".
    return it->is_number_unsigned() ? static_cast<int64_t>(it->get<uint64_t>())
                                    : it->get<int64_t>();
  };
  auto byte = [](int64_t x) {
    if (x < 0 || x > 255) throw Error(kBadPick);
    return static_cast<uint8_t>(x);
  };
  r.len = byte(integer("n"));
  r.ct = integer("t");
  if (auto it = v.find("v"); it != v.end() && !it->is_null()) {
    if (!it->is_array()) throw Error(kBadPick);
    for (const Json& e : *it) {
      // Large unsigned entries are refused before the conversion to int64; negative ones pass here
      // and are refused by byte.
      if (!e.is_number_integer() || (e.is_number_unsigned() && e.get<uint64_t>() > 255)) {
        throw Error(kBadPick);
      }
      r.value.push_back(byte(e.get<int64_t>()));
    }
  }
  return r;
}

// The default for calculators without a NewDs of their own, which are X5, Qlc, Digits and Zc14.
codes::ByteBuffer ICalc::NewDs(codes::Randomizer*) const { throw Error(kUnsupported); }

namespace {

// C(n, k), 0 when n < k, saturated at the largest int64.
int64_t Choose(int64_t n, int64_t k) {
  if (k < 0 || n < k) return 0;
  __int128 c = 1;
  for (int64_t i = 1; i <= k; ++i) {
    // After step i, c is C(n − k + i, i), so the division leaves no remainder: C(7, 5) runs
    // through 3, 6, 10, 15 and 21.
    c = c * (n - k + i) / i;
    // Each factor is at least 1, so c does not shrink again and the result can be settled as soon
    // as it passes the limit. Stopping here also keeps the next product within 128 bits.
    if (c > std::numeric_limits<int64_t>::max()) return std::numeric_limits<int64_t>::max();
  }
  return static_cast<int64_t>(c);
}

const codes::Randomizer& Need(const codes::Randomizer* r) {
  if (!r) throw Error(kBadPick);
  return *r;
}

// Seeds the request's generator from seed and issue.
void SeedFrom(const Env& env, codes::Randomizer& r, int64_t seed, int64_t issue) {
  uint32_t x = State(seed, issue);
  // A state of 0 is replaced by entropy, so such a pick is not tied to seed and issue.
  if (x == 0) x = env.Entropy();
  r.r.Seed(x);
}

// k distinct numbers base … base + n − 1, sorted. A count above the pool draws nothing: its
// entries stay 0 (the codecs refuse such a text).
std::vector<uint8_t> Draw(codes::Rand& rand, uint32_t n, size_t k, uint8_t base) {
  std::vector<uint8_t> out(k, 0);
  rand.Randomizer(n, out, base);
  std::sort(out.begin(), out.end());
  return out;
}

void AppendTwoDigit(const std::vector<uint8_t>& numbers, std::string& out) {
  for (uint8_t n : numbers) fmt::format_to(std::back_inserter(out), "{:02d}", n);
}

void AppendDigits(const std::vector<uint8_t>& numbers, std::string& out) {
  for (uint8_t n : numbers) fmt::format_to(std::back_inserter(out), "{}", n);
}

codes::ByteBuffer Parse(const codes::Code& codec, const std::string& text) {
  codes::ByteBuffer code = codec.NewFs(text);
  // NewFs may return a code that is binary already; ToBin is called just for the others.
  if (!code.IsBin()) codec.ToBin(code);
  return code;
}

void NeedValues(const codes::Randomizer& r, size_t n) {
  if (r.value.size() < n) throw Error(kBadPick);
}

class Base : public ICalc {
 public:
  Base(const Env& env, std::shared_ptr<codes::Code> codec, int red, int blue)
      : env_(env), codec_(std::move(codec)), red_(red), blue_(blue) {}
  int BlueLen() const override { return blue_; }
  int RedLen() const override { return red_; }

 protected:
  const Env& env_;
  std::shared_ptr<codes::Code> codec_;

 private:
  int red_, blue_;
};

// Games whose drawn numbers are the code's bytes: `pool` numbers from 1, `Len` of them.
class Direct : public Base {
 public:
  Direct(const Env& env, std::shared_ptr<codes::Code> codec, int red, int blue, uint32_t pool)
      : Base(env, std::move(codec), red, blue), pool_(pool) {}
  codes::ByteBuffer New(int64_t seed, int64_t issue, codes::Randomizer* r) const override {
    Need(r);
    // Draw would leave zeros in place of numbers for such a count, so it is refused before the
    // generator is seeded.
    if (r->len > pool_) throw Error(kBadPick);
    SeedFrom(env_, *r, seed, issue);
    std::vector<uint8_t> numbers = Draw(r->r, pool_, r->len, 1);
    codes::ByteBuffer code(numbers);
    codec_->ToBin(code);
    return code;
  }

 private:
  uint32_t pool_;
};

class X5 final : public Direct {
 public:
  X5(const Env& env) : Direct(env, codes::NewCode(lot::k15x5), 5, 0, 15) {}
  // The pick covers every 5-number choice from its numbers: 7 numbers give C(7, 5) = 21.
  int64_t Count(const codes::Randomizer* r) const override { return Choose(Need(r).len, 5); }
};

class Qlc final : public Direct {
 public:
  Qlc(const Env& env) : Direct(env, codes::NewCode(lot::kQlc), 7, 1, 30) {}
  // 8 numbers give C(8, 7) = 8.
  int64_t Count(const codes::Randomizer* r) const override { return Choose(Need(r).len, 7); }
};

class Kl8 final : public Direct {
 public:
  Kl8(const Env& env, int type) : Direct(env, codes::NewCode(lot::kKl8), 20, 0, 80), type_(type) {}
  int64_t Count(const codes::Randomizer* r) const override {
    const codes::Randomizer& q = Need(r);
    // With ct 0 the count is the amount of numbers itself, not a number of combinations.
    if (q.ct == 0) return q.len;
    if (q.value.size() != 2) return 0;
    // Otherwise value holds the first and last rank, both included: [3, 12] gives 10.
    return static_cast<uint8_t>(q.value[1] - q.value[0] + 1);
  }
  codes::ByteBuffer New(int64_t seed, int64_t issue, codes::Randomizer* r) const override {
    // A ranked pick depends on the issue and the rank range; seed and len play no part in it.
    if (Need(r).ct == 1) return NewSortKl8(env_, issue, *r);
    return Direct::New(seed, issue, r);
  }
  codes::ByteBuffer NewDs(codes::Randomizer* r) const override {
    Need(r);
    // A negative type becomes 0 and draws no number; cast directly to size_t it would ask for a
    // huge list.
    std::vector<uint8_t> numbers = Draw(r->r, 80, static_cast<size_t>(std::max(type_, 0)), 1);
    // The text is the type, a bar and the sorted two-digit numbers without separators, such as
    // "3|052471".
    std::string text = fmt::format("{}|", type_);
    AppendTwoDigit(numbers, text);
    codes::ByteBuffer code = codec_->NewDs(text);
    codec_->ToBin(code);
    return code;
  }

 private:
  int type_;
};

// The two-zone lotto games: v[0] front numbers of 1-front, v[1] back numbers of 1-back.
class TwoZone final : public Base {
 public:
  TwoZone(const Env& env, lot::ID game, int red, int blue, uint32_t front, uint32_t back)
      : Base(env, codes::NewCode(game), red, blue), game_(game), front_(front), back_(back) {}
  int64_t Count(const codes::Randomizer* r) const override {
    const codes::Randomizer& q = Need(r);
    if (q.value.size() < 2) return 0;
    // 7 front and 3 back numbers give C(7, 5) · C(3, 2) = 21 · 3 = 63.
    if (game_ == lot::kDlt) return Choose(q.value[0], 5) * Choose(q.value[1], 2);
    // One back number belongs to a ticket here, so each counts once: 7 front and 2 back numbers
    // give 7 · 2 = 14.
    return Choose(q.value[0], 6) * q.value[1];
  }
  codes::ByteBuffer New(int64_t seed, int64_t issue, codes::Randomizer* r) const override {
    // A short list throws here, while Count answers it with 0.
    NeedValues(Need(r), 2);
    SeedFrom(env_, *r, seed, issue);
    return Make(*r, r->value[0], r->value[1]);
  }
  codes::ByteBuffer NewDs(codes::Randomizer* r) const override {
    Need(r);
    // Draws a single ticket, with exactly the numbers one entry of the game needs.
    return game_ == lot::kDlt ? Make(*r, 5, 2) : Make(*r, 6, 1);
  }

 private:
  codes::ByteBuffer Make(codes::Randomizer& r, size_t front, size_t back) const {
    std::string text;
    // The front zone has to be drawn first: both zones use the same generator, so swapping them
    // would change the picks of a given seed. The text looks like "010509172433+07".
    AppendTwoDigit(Draw(r.r, front_, front, 1), text);
    text += '+';
    AppendTwoDigit(Draw(r.r, back_, back, 1), text);
    return Parse(*codec_, text);
  }

  lot::ID game_;
  uint32_t front_, back_;
};

// The digit games: v[k] digits of 0-9 per position, positions joined by ",".
class Digits final : public Base {
 public:
  Digits(const Env& env, lot::ID game, int id, size_t positions, int red, int blue)
      : Base(env, codes::NewCode(game), red, blue), id_(id), positions_(positions) {}
  int64_t Count(const codes::Randomizer* r) const override {
    const codes::Randomizer& q = Need(r);
    // The 3-digit games with a nonzero ct hold a first and last rank for each of the three
    // positions.
    if (id_ != 0 && q.ct != 0) {
      if (q.value.size() != 6) return 0;
      int64_t c = 1;
      // Both ends are included: [1, 3, 2, 2, 1, 10] gives 3 · 1 · 10 = 30.
      for (size_t i = 0; i < 6; i += 2) c *= int64_t{q.value[i + 1]} - q.value[i] + 1;
      return c;
    }
    if (q.value.size() < positions_) return 0;
    int64_t c = 1;
    // value[i] is the number of digits at position i, so 2, 1 and 3 digits give 6 codes.
    for (size_t i = 0; i < positions_; ++i) c *= q.value[i];
    return c;
  }
  codes::ByteBuffer New(int64_t seed, int64_t issue, codes::Randomizer* r) const override {
    Need(r);
    // Branches off before NeedValues and the seeding because a ranked pick checks its six entries
    // itself and needs no generator.
    if (id_ != 0 && r->ct == 1) return NewSortP3(env_, id_, issue, *r);
    NeedValues(*r, positions_);
    SeedFrom(env_, *r, seed, issue);
    std::string text;
    // With seven positions, this loop covers the six that draw from 0-9; the last has its own pool
    // and separators.
    const size_t digits = positions_ == 7 ? 6 : positions_;
    for (size_t i = 0; i < digits; ++i) {
      if (i > 0) text += ',';
      // Digits are distinct and ascending within a position: the amounts 2, 1, 3 may give
      // "38,5,019".
      AppendDigits(Draw(r->r, 10, r->value[i], 0), text);
    }
    if (positions_ == 7) {
      // The seventh position draws 0-13 only.
      text += '+';
      std::vector<uint8_t> last = Draw(r->r, 14, r->value[6], 0);
      for (size_t i = 0; i < last.size(); ++i) {
        // 10 to 13 take two characters, so the blank is needed to tell 1 and 12 from 11 and 2.
        if (i > 0) text += ' ';
        text += std::to_string(last[i]);
      }
    }
    return Parse(*codec_, text);
  }

 private:
  int id_;  // 1 or 4 for the 3-digit games, 0 otherwise
  size_t positions_;
};

// The 14-match pool: v = [0, 0, doubles, triples], built in bitmask form.
class Zc14 final : public ICalc {
 public:
  explicit Zc14(const Env& env) : env_(env) {}
  int BlueLen() const override { return 0; }
  int RedLen() const override { return 14; }
  int64_t Count(const codes::Randomizer* r) const override {
    const codes::Randomizer& q = Need(r);
    // Doubles and triples together cannot exceed the 14 matches.
    if (q.value.size() != 4 || q.value[2] + q.value[3] > 14) return 0;
    int64_t c = 1;
    // A triple covers three results and a double two, so 2 triples and 3 doubles give 9 · 8 = 72.
    for (int i = 0; i < q.value[3]; ++i) c *= 3;
    for (int i = 0; i < q.value[2]; ++i) c *= 2;
    return c;
  }
  codes::ByteBuffer New(int64_t seed, int64_t issue, codes::Randomizer* r) const override {
    Need(r);
    codes::ByteBuffer code = codes::GetFsBuffer(14);
    if (r->value.size() != 4) return code;
    const size_t doubles = r->value[2], triples = r->value[3];
    if (doubles + triples > 14) throw Error(kBadPick);
    SeedFrom(env_, *r, seed, issue);
    // The matches are taken in this random order: the first become triples, the next doubles and
    // the rest singles. k runs on through the three loops, so no place in the order is used twice.
    std::vector<int64_t> order = codes::RandomId(r->r, 14);
    static constexpr uint8_t kBit[] = {1, 2, 8};  // results 0, 1 and 3
    size_t k = 0;
    for (; k < triples; ++k) code[order[k]] = 1 | 2 | 8;
    std::array<int, 3> places{0, 1, 2};
    for (; k < triples + doubles; ++k) {
      // Taking the first two places after a shuffle gives two different results: places 2, 0, 1
      // give 8 | 1 = 9, the results 3 and 0. The array is not reset between matches; each shuffle
      // starts from the last order.
      r->r.Shuffle(3, [&](size_t i, size_t j) { std::swap(places[i], places[j]); });
      code[order[k]] = kBit[places[0]] | kBit[places[1]];
    }
    for (; k < 14; ++k) code[order[k]] = kBit[r->r.Uint32n(3)];
    return code;
  }

 private:
  const Env& env_;
};

}  // namespace

// Returns the item indexes 0 … n − 1 by ascending HotBy ratio. Count, mean and value enter as
// shares of their largest entry, except that a value of 0 enters as hit_value.
std::vector<size_t> RankItems(const omit::Item& item, size_t n, double hit_value) {
  auto at = [](const auto& list, size_t i) -> double {
    // A list shorter than n reads as 0 beyond its end.
    return i < list.size() ? static_cast<double>(list[i]) : 0.0;
  };
  double d = 0, e = 0, g = 0;
  bool have_g = false;
  for (size_t i = 0; i < n; ++i) {
    d = std::max(d, at(item.count, i));
    e = std::max(e, at(item.value, i));
    const double m = at(item.mean, i);
    // NaN means are passed over, and the first real one sets g whatever its size, so the maximum
    // does not depend on the starting 0.
    if (!std::isnan(m) && (!have_g || m > g)) {
      g = m;
      have_g = true;
    }
  }
  features::kl8::HotBy by;
  for (size_t i = 0; i < n; ++i) {
    // HotBy is indexed from 1, hence i + 1 below. With a largest count of 8, a count of 4 enters
    // as 0.5. If all counts are 0, the share is 0 / 0, a NaN, which the sort has to cope with. The
    // value's division has no such case: it runs only for a nonzero v, and then e is at least v.
    const double v = at(item.value, i);
    by.count[i + 1] = at(item.count, i) / d;
    by.avg[i + 1] = at(item.mean, i) / g;
    by.value[i + 1] = v == 0 ? hit_value : v / e;
  }
  std::vector<double> score(n);
  for (size_t i = 0; i < n; ++i) score[i] = by.Ratio(i + 1);
  std::vector<size_t> order(n);
  std::iota(order.begin(), order.end(), size_t{0});
  // Stable, so items with equal scores keep the lower index first.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const bool na = std::isnan(score[a]), nb = std::isnan(score[b]);
    // NaN compares false with every number, which would break the strict order the sort relies on.
    // Here a NaN ranks after all numbers, and two NaNs count as equal.
    if (na || nb) return !na && nb;
    return score[a] < score[b];
  });
  return order;
}

namespace {

omit::Item HitStats(omit::DB& odb, const omit::Hit& hit, int64_t issue, const codes::Code& codec) {
  try {
    return odb.QueryHit(hit, issue, &codec);
  } catch (const Error&) {
    // Replaces whatever the store reported with a text that names the issue.
    throw Error(fmt::format("{} 期遗漏数据空白", issue));
  }
}

int64_t PreviousOf(const Env& env, int64_t issue, int64_t game) {
  try {
    return Previous(env, issue, game);
  } catch (const Error& e) {
    throw Error(fmt::format("未发现前期数据: {}", e.what()));
  }
}

}  // namespace

int64_t Previous(const Env& env, int64_t issue, int64_t game) {
  // 0 is passed through without opening the history.
  if (issue == 0) return 0;
  try {
    return env.History().Get(static_cast<lot::ID>(game)).Previous(issue);
  } catch (const Error& e) {
    throw Error(fmt::format("未发现前期数据: {}", e.what()));
  }
}

codes::ByteBuffer NewSortKl8(const Env& env, int64_t issue, const codes::Randomizer& r) {
  const auto& v = r.value;
  // value is the first and last rank, counted from 1. The bounds keep the index into order within
  // the 80 numbers.
  if (v.size() != 2 || v[0] < 1 || v[1] > 80 || v[0] > v[1]) throw Error("排序截取范围有误");
  omit::DB& odb = env.Store().Get(lot::kKl8);
  // The statistics end before the issue, so the pick does not draw on that issue's own result.
  const int64_t prev = PreviousOf(env, issue, lot::kKl8);
  std::shared_ptr<codes::Code> codec = codes::NewCode(lot::kKl8);
  const omit::Item item = HitStats(odb, features::kl8::HitKl8(), prev, *codec);
  const std::vector<size_t> order = RankItems(item, features::kl8::HitKl8::kLen, 0.03);
  std::vector<uint8_t> numbers;
  // Ranks count from 1 but order holds indexes from 0: rank 1 with order[0] = 6 gives the number
  // 7.
  for (size_t k = v[0] - 1; k < v[1]; ++k) numbers.push_back(static_cast<uint8_t>(order[k] + 1));
  // The numbers come in rank order and are put back in ascending order for the code.
  std::sort(numbers.begin(), numbers.end());
  codes::ByteBuffer code(numbers);
  codec->ToBin(code);
  return code;
}

codes::ByteBuffer NewSortP3(const Env& env, int64_t game, int64_t issue,
                            const codes::Randomizer& r) {
  const auto& v = r.value;
  if (v.size() != 6) throw Error("排序截取范围有误");
  for (size_t p = 0; p < 3; ++p) {
    // Each position has ten digits, so ranks run from 1 to 10 and order[k − 1] below stays in
    // range.
    if (v[2 * p] < 1 || v[2 * p + 1] > 10) throw Error("排序截取范围有误");
  }
  omit::DB& odb = env.Store().Get(static_cast<codes::GameId>(game));
  const int64_t prev = PreviousOf(env, issue, game);
  // Both 3-digit games use this codec, while the store and the history are those of the game asked
  // for.
  std::shared_ptr<codes::Code> codec = codes::NewCode(lot::kP3);
  std::vector<omit::Item> items;
  for (int64_t p = 0; p < 3; ++p) {
    // The statistics of all three positions are read before any text is built, one Hit per
    // position.
    items.push_back(HitStats(odb, omit::OmitHitDw(p), prev, *codec));
  }
  std::string text;
  for (size_t p = 0; p < 3; ++p) {
    if (p > 0) text += ',';
    const std::vector<size_t> order = RankItems(items[p], 10, 0.01);
    // The digits stay in rank order and are not sorted: ranks 1 to 3 of an order 7, 0, 4 give
    // "704".
    for (size_t k = v[2 * p]; k <= v[2 * p + 1]; ++k) text += static_cast<char>('0' + order[k - 1]);
  }
  return Parse(*codec, text);
}

// Returns null for a game without a calculator, so the result must be checked before use. type is
// read for keno only, where it sets how many numbers NewDs draws.
std::unique_ptr<ICalc> NewCalc(int64_t game, const Env& env, int type) {
  switch (game) {
    case lot::k3d:
    case lot::kP3:
      // The game's own id goes along with the shared codec: being nonzero it enables ranked picks,
      // and it selects the store and history they read.
      return std::make_unique<Digits>(env, lot::kP3, static_cast<int>(game), 3, 4, 0);
    case lot::kSsq:
      return std::make_unique<TwoZone>(env, lot::kSsq, 6, 1, 33, 16);
    case lot::kDlt:
      return std::make_unique<TwoZone>(env, lot::kDlt, 5, 2, 35, 12);
    case lot::kP5:
      return std::make_unique<Digits>(env, lot::kP5, 0, 5, 5, 0);
    case lot::kQlc:
      return std::make_unique<Qlc>(env);
    case lot::kQxc:
      // Seven positions, reported as 6 red and 1 blue; this count of positions is what switches
      // Digits to the separate last draw.
      return std::make_unique<Digits>(env, lot::kQxc, 0, 7, 6, 1);
    case lot::k15x5:
      return std::make_unique<X5>(env);
    case lot::kZc14:
      return std::make_unique<Zc14>(env);
    case lot::kKl8:
      return std::make_unique<Kl8>(env, type);
    default:
      return nullptr;
  }
}

}  // namespace kelto::tools::pick
