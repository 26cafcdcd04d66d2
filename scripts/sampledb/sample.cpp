/*
 * Generates a repeatable made-up draw history for each game and writes it into draw databases.
 * Draws walks the calendar, skips days outside the game's Schedule, numbers the rest within their
 * year and asks DrawCode for each text, fed by an Rng seeded per game. So a game's history does
 * not depend on which games came before it. Write stores the histories and puts one marker
 * document beside them. A game added to Games also needs a Schedules entry and a DrawCode case, or
 * Draws throws.
 */
#include "sample.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <stdexcept>

#include "db/cache.h"
#include "db/his.h"

namespace kelto::sampledb {
namespace {

using namespace std::chrono;

constexpr year_month_day kFirstDay = 2024y / 1 / 1;
constexpr year_month_day kLastDay = 2026y / 12 / 1;
constexpr std::uint64_t kSeed = 0x6b656c746f2d7364;  // fixed: the history never changes

// splitmix64: fully specified, so the draws are the same with every compiler and library.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
  }

  // Uniform in [lo, hi], by rejection so that no value is favoured.
  int Between(int lo, int hi) {
    auto span = static_cast<std::uint64_t>(hi - lo + 1);
    // The limit is a multiple of span, so each remainder is equally likely below it. For 0 to 9
    // the span is 10 and only the top six values are drawn again. hi must not be below lo: a span
    // of 0 would divide by zero.
    std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t v;
    do {
      v = Next();
    } while (v >= limit);
    return lo + static_cast<int>(v % span);
  }

  // k distinct numbers of lo..hi, ascending.
  std::vector<int> Pick(int k, int lo, int hi) {
    std::vector<int> pool;
    for (int n = lo; n <= hi; ++n) pool.push_back(n);
    // A shuffle stopped after k places: step i swaps place i with itself or a later one, so a
    // number taken is not taken again. k must not exceed the size of the pool.
    for (int i = 0; i < k; ++i) std::swap(pool[i], pool[i + Between(0, int(pool.size()) - i - 1)]);
    std::vector<int> out(pool.begin(), pool.begin() + k);
    std::sort(out.begin(), out.end());
    return out;
  }

 private:
  std::uint64_t state_;
};

struct Schedule {
  std::vector<unsigned> weekdays;  // 0 Sunday .. 6 Saturday; empty: every day
  int hour;
  int minute;
};

const std::map<lot::ID, Schedule>& Schedules() {
  static const std::map<lot::ID, Schedule> schedules = {
      {lot::k3d, {{}, 21, 15}},         {lot::kSsq, {{2, 4, 0}, 21, 15}},
      {lot::kDlt, {{1, 3, 6}, 21, 25}}, {lot::kP3, {{}, 21, 25}},
      {lot::kP5, {{}, 21, 25}},         {lot::kQlc, {{1, 3, 5}, 21, 15}},
      {lot::kQxc, {{2, 5, 0}, 21, 25}}, {lot::k15x5, {{}, 21, 15}},
      {lot::kKl8, {{}, 21, 30}},
  };
  return schedules;
}

std::string Join(const std::vector<int>& numbers, const char* sep = " ") {
  std::string out;
  for (int n : numbers) out += (out.empty() ? "" : sep) + fmt::format("{:02d}", n);
  return out;
}

std::string Digits(Rng& rng, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += static_cast<char>('0' + rng.Between(0, 9));
  return out;
}

// One draw in the game's draw text.
std::string DrawCode(lot::ID game, Rng& rng) {
  switch (game) {
    case lot::kSsq:
      return Join(rng.Pick(6, 1, 33)) + "+" + fmt::format("{:02d}", rng.Between(1, 16));
    case lot::kDlt:
      return Join(rng.Pick(5, 1, 35)) + "+" + Join(rng.Pick(2, 1, 12));
    case lot::kQlc: {
      std::vector<int> eight = rng.Pick(8, 1, 30);
      // The special number is one of the eight already drawn, so it cannot repeat one of the seven
      // left, which stay ascending after the erase.
      int special = eight[rng.Between(0, 7)];
      eight.erase(std::find(eight.begin(), eight.end(), special));
      return Join(eight) + "+" + fmt::format("{:02d}", special);
    }
    case lot::kQxc: {
      std::string six = Digits(rng, 6);
      int last = rng.Between(0, 14);
      // A last number of 10 or more needs the plus to be told from two digits: 5 gives 1234565, 12
      // gives 123456+12.
      return six + (last >= 10 ? "+" : "") + std::to_string(last);
    }
    case lot::k3d:
    case lot::kP3:
      return Digits(rng, 3);
    case lot::kP5:
      return Digits(rng, 5);
    case lot::k15x5:
      return Join(rng.Pick(5, 1, 15));
    case lot::kKl8:
      return Join(rng.Pick(20, 1, 80));
    default:
      throw std::logic_error(fmt::format("no sample draws for game {}", game));
  }
}

}  // namespace

const std::vector<lot::ID>& Games() {
  static const std::vector<lot::ID> games = {lot::k3d,  lot::kSsq, lot::kDlt,  lot::kP3, lot::kP5,
                                             lot::kQlc, lot::kQxc, lot::k15x5, lot::kKl8};
  return games;
}

std::vector<lot::Item> Draws(lot::ID game) {
  const Schedule& s = Schedules().at(game);
  // Multiplying by an odd constant keeps distinct ids distinct, so k3d and kP3, both three digits
  // every day, start from different states.
  Rng rng(kSeed ^ (static_cast<std::uint64_t>(game) * 0x9e3779b97f4a7c15));
  std::vector<lot::Item> items;
  int year_of_seq = 0;
  int seq = 0;
  for (sys_days d = sys_days{kFirstDay}; d <= sys_days{kLastDay}; d += days{1}) {
    unsigned wd = weekday{d}.c_encoding();
    if (!s.weekdays.empty() &&
        std::find(s.weekdays.begin(), s.weekdays.end(), wd) == s.weekdays.end()) {
      continue;
    }
    year_month_day ymd{d};
    int y = int(ymd.year());
    if (y != year_of_seq) {
      year_of_seq = y;
      seq = 0;
    }
    lot::Qkj qkj;
    // Three places for the count: daily draws reach 2024366 in the leap year and go on at 2025001.
    qkj.issue = y * 1000 + ++seq;
    qkj.date = lot::ChinaClock(y, unsigned(ymd.month()), unsigned(ymd.day()), s.hour, s.minute);
    qkj.code = DrawCode(game, rng);
    items.push_back(lot::DbItem(qkj));  // since 0: a real synchronisation replaces every draw
  }
  return items;
}

std::string Marker() {
  return fmt::format(
      R"({{"sample":true,"text":"示例数据","note":"程序生成的模拟开奖，并非真实开奖结果",)"
      R"("version":{}}})",
      kVersion);
}

void Write(const std::string& folder) {
  db::Cache marker{kMarkerKey, Marker(), 0, false};
  for (lot::ID game : Games()) {
    std::unique_ptr<db::His> his = db::His::Open(folder, lot::DB(game));
    his->Add(Draws(game));
    his->storage().Put(marker);
  }
  // Game kEmpty gets no draws, so its cache is opened directly, under the database name with 2 in
  // front.
  db::Storage::Open(folder + "/2" + lot::DB(lot::kEmpty))->Put(marker);
}

}  // namespace kelto::sampledb
