#pragma once

// Prize checkers of the back-test: per game, the prize level of every code of a set against
// one draw.
//
// Codes and draws are single codes in decimal form, as the games' codecs read draw texts and
// as a filter run leaves its survivors; a code shorter than the positions a checker reads
// matches nothing in the missing positions. Football-pool positions hold a result, 254 for a
// match not played ("#") or, in a draw, 255 for a void match ("*"), which every result
// matches.
//
// Not thread-safe: a checker serves one back-test at a time, reset after each draw.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backtest/record.h"
#include "codes/buffer.h"
#include "codes/code.h"
#include "codes/comb.h"
#include "codes/fcode.h"

namespace kelto::backtest {

inline constexpr uint8_t kAnyResult = 255;

// The checker interface.
class Hit {
 public:
  virtual ~Hit() = default;

  // Counts the set's codes (marked ones skipped) per prize level against the draw and appends
  // the rows.
  virtual void Add(const codes::FCode& set, codes::CodeView draw) = 0;
  // Throws kelto::Error for a ticket text the checker cannot handle; called once before Play.
  virtual void Check(std::string_view ticket) const { (void)ticket; }
  // The rows of the current draw, in the order the checker appended them. (Not `Hit`: a
  // member cannot share its class's name.)
  const Rows& Hits() const { return rows_; }
  // The labels that a row's level position points into.
  virtual const std::vector<std::string>& Level() const = 0;
  // Zeroes the counters and starts a new empty row list.
  virtual void Reset() = 0;

 protected:
  Rows rows_;
};

// The checker of the game, or null for a game without one (games 1, 4, 5, 7, 10, 17, 18 and
// 22 have one).
std::unique_ptr<Hit> NewHit(codes::GameId game);

// Games 1 and 4. Levels "直选", "组选3", "组选6" at 1040, 346 and 173.
class P3 : public Hit {
 public:
  void Add(const codes::FCode& set, codes::CodeView draw) override;
  const std::vector<std::string>& Level() const override;
  void Reset() override;

 private:
  int64_t hs1_ = 0, hs2_ = 0, hs3_ = 0;
  bool z3_ = false;  // the draw holds exactly one pair
  bool bz_ = false;  // the draw is a triple
};

// Game 5. One level, "一等奖", at 100000: all five positions equal.
class P5 : public Hit {
 public:
  void Add(const codes::FCode& set, codes::CodeView draw) override;
  Rows Info() const { return rows_; }
  const std::vector<std::string>& Level() const override;
  void Reset() override;

 private:
  int64_t hs0_ = 0;
};

// Game 10. Six levels by the longest run of equal positions among the first six and whether
// the seventh is equal.
class Qxc : public Hit {
 public:
  void Add(const codes::FCode& set, codes::CodeView draw) override;
  Rows Info() const { return rows_; }
  const std::vector<std::string>& Level() const override;
  void Reset() override;

  // The level of a code (0-5), or -1 for no prize.
  static int LevelOf(codes::CodeView code, codes::CodeView draw);

 private:
  std::array<int64_t, 6> hs_{};  // codes per level
};

// Football pools: codes with exactly `full` matched positions win level 0, with `full` - 1
// level 1 when the pool has two levels.
class Pool : public Hit {
 public:
  void Add(const codes::FCode& set, codes::CodeView draw) override;
  Rows Info() const { return rows_; }
  const std::vector<std::string>& Level() const override;
  void Reset() override;

  // Positions of the code that match the draw: draw positions of 254 are skipped, code
  // positions of 254 never match, a draw position of 255 matches any other code value.
  static int Matches(codes::CodeView code, codes::CodeView draw);

 protected:
  Pool(int full, bool second) : full_(full), second_(second) {}

 private:
  int64_t hs1_ = 0, hs2_ = 0;
  int full_;
  bool second_;
};

// Game 7: 8 matches.
class Jqc : public Pool {
 public:
  Jqc() : Pool(8, false) {}
};

// Game 17: 9 matches.
class Zc9 : public Pool {
 public:
  Zc9() : Pool(9, false) {}
};

// Game 18: 14 matches (level 0) and 13 (level 1).
class Zc14 : public Pool {
 public:
  Zc14() : Pool(14, true) {}
};

// Game 22. Every code of a set is a single bet of the play of its first code; 40 levels,
// grouped by play.
class Kl8 : public Hit {
 public:
  void Add(const codes::FCode& set, codes::CodeView draw) override;
  // Reads the whole text as one 快乐8 code (its error is thrown) and refuses a compound ticket
  // of play 5 to 10 with more numbers than the play allows.
  void Check(std::string_view ticket) const override;
  Rows Info() const { return rows_; }
  const std::vector<std::string>& Level() const override;
  void Reset() override;

 private:
  std::array<int64_t, 11> hs1_{};  // codes per count of numbers drawn
};

}  // namespace kelto::backtest
