#pragma once

// Seeded pick generators: one per game, turning a seed, an issue and a pick request into one
// ticket of the game, and the omission-ranked picks of the keno and 3-digit games.
//
// A generator holds only its codec and its services, set when it is made; all random state
// lives in the request's own Randomizer. Safe to share between tasks.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "codes/buffer.h"
#include "codes/code.h"
#include "codes/rand.h"
#include "lib/json.h"
#include "omit/item.h"

namespace kelto::db {
class HisDB;
}
namespace kelto::omit {
class List;
}

namespace kelto::tools::pick {

// The message of a pick request the generators cannot serve.
inline constexpr const char* kBadPick = "无效选号参数";
// The message of a game without a generator or an operation a generator lacks.
inline constexpr const char* kUnsupported = "暂不支持的彩种";

// The services the generators and the pick routes read. Null members stand for the
// process-wide ones; empty functions for the system clock and the clock-derived seed.
struct Env {
  db::HisDB* his = nullptr;
  kelto::omit::List* store = nullptr;
  std::function<std::chrono::system_clock::time_point()> clock;
  std::function<uint32_t()> entropy;

  db::HisDB& History() const;
  kelto::omit::List& Store() const;
  std::chrono::system_clock::time_point Now() const;
  uint32_t Entropy() const;
};

// One xorshift step (13, 17, 5) on 32 bits.
constexpr uint32_t Xs(uint32_t x) {
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  return x;
}
// The generator state of a seed and an issue: Xs(seed) XOR Xs(issue), each cut to 32 bits.
constexpr uint32_t State(int64_t seed, int64_t issue) {
  return Xs(static_cast<uint32_t>(seed)) ^ Xs(static_cast<uint32_t>(issue));
}

// The pick request of the wire object "r": "n" Len and "v" Value (integers 0-255), "t" Ct.
// Other members are not read. Throws kBadPick for a value that is not an object, a member of
// the wrong kind or a number out of range.
codes::Randomizer ReadPick(const Json& v);

// A game's generator. Every operation takes the request record (null: refused with kBadPick).
class ICalc {
 public:
  virtual ~ICalc() = default;
  // Largest back-zone and front-zone hits the back-test counts.
  virtual int BlueLen() const = 0;
  virtual int RedLen() const = 0;
  // Bet count of the ticket New makes for the request; 0 for a request it cannot count.
  virtual int64_t Count(const codes::Randomizer* r) const = 0;
  // One ticket in bitmask form for the seed and issue; seeds the request's generator first.
  // A state of 0 (seed equal to the issue) takes the environment's clock-derived seed.
  virtual codes::ByteBuffer New(int64_t seed, int64_t issue, codes::Randomizer* r) const = 0;
  // One single ticket from the request's current stream; kUnsupported unless overridden.
  virtual codes::ByteBuffer NewDs(codes::Randomizer* r) const;
};

// The generator of a game: 1 and 4 (P3), 2, 3, 5, 9, 10, 11, 18, 22 (Kl8 with `type` numbers
// per single ticket); null for any other game. The environment must outlive the generator.
std::unique_ptr<ICalc> NewCalc(int64_t game, const Env& env, int type = 0);

// The largest stored issue below issue in the game's draw database; 0 for issue 0. Fails with
// "未发现前期数据: " and the database's message.
int64_t Previous(const Env& env, int64_t issue, int64_t game);

// The first n items of a category's statistics ranked by ascending score: the heat Ratio of
// count / largest count, mean / largest mean and current omission / largest current omission
// (hit_value for an item hit in the last draw). Scores that are not numbers come last; equal
// scores keep item order.
std::vector<size_t> RankItems(const kelto::omit::Item& item, size_t n, double hit_value);

// The omission-ranked picks ("t" 1) of keno (bounds [first, last] of 1-80) and of the 3-digit
// game `game` (three pairs of bounds of 1-10), ranked on the state before the target issue.
codes::ByteBuffer NewSortKl8(const Env& env, int64_t issue, const codes::Randomizer& r);
codes::ByteBuffer NewSortP3(const Env& env, int64_t game, int64_t issue,
                            const codes::Randomizer& r);

}  // namespace kelto::tools::pick
