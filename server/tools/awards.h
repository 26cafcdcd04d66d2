#pragma once

// The prize levels of the number games whose prizes depend on the hits per zone: 6+1 (双色球,
// game 2), 5+2 (大乐透, 3), 7-of-30 (七乐彩, 9), 7-star (七星彩, 10) and 5-of-15 (game 11).
//
// A table maps a packed hit value (back-zone hits × 256 + front-zone hits, the codec's BinHit of
// two bitmask codes) to the level such a hit wins; a value that is not a key wins nothing. The
// tables are constants built into the program, so they exist before the first request and are
// read from any thread without a lock.

#include <cstdint>
#include <span>
#include <string_view>

#include "lib/json.h"

namespace kelto::tools {

// One prize level. Wire {"i": rank, "n": name, "b": fixed prize in yuan, 0 when it floats}.
struct Level {
  int64_t index = 0;  // 0 for the first prize; levels of one name share one rank
  std::string_view name;
  double bonus = 0;

  Json ToJson() const;
  friend bool operator==(const Level&, const Level&) = default;
};

struct LevelEntry {
  int hit;  // packed hit value
  Level level;
};

// A read-only table of levels keyed by packed hit value.
class LevelTable {
 public:
  constexpr explicit LevelTable(std::span<const LevelEntry> entries) : entries_(entries) {}

  // The level of a hit value; null when the value wins nothing.
  const Level* Find(int hit) const;
  // The keys with their levels, in the order of the prize list.
  std::span<const LevelEntry> entries() const { return entries_; }

 private:
  std::span<const LevelEntry> entries_;
};

extern const LevelTable LevelDlt;
extern const LevelTable LevelSsq;
extern const LevelTable LevelQlc;
extern const LevelTable Level15x5;
extern const LevelTable LevelQxc;

// The table of a game (2, 3, 9, 10 and 11 have one); null for every other game.
const LevelTable* LevelByGame(int64_t game);

}  // namespace kelto::tools
