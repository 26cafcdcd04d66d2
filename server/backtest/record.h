#pragma once

// The reply records of a back-test and their JSON and MessagePack forms (FORMAT.md). Plain
// values.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lib/json.h"

namespace kelto::backtest {

// One prize level of one draw. Keys "i", "c", "m".
struct Row {
  int64_t i = 0;  // position of the level's label in the checker's Level list
  int64_t c = 0;  // codes at that level
  float m = 0;    // fixed prize per code; 0 where the checker fixes none

  Json ToJson() const;
  std::string Encode() const;
  // Throws kelto::Error for bytes that are not such a record.
  static Row Decode(std::string_view bytes);

  friend bool operator==(const Row&, const Row&) = default;
};

using Rows = std::vector<Row>;

// Orders the rows by level position, highest first (stable for equal positions).
void Sort(Rows& rows);

// One draw with at least one prize. Keys "i", "h", "n", "c".
struct Info {
  int64_t issue = 0;
  Rows hit;
  int64_t count = 0;  // codes left after the conditions for that draw
  std::string code;   // the draw's numbers as stored

  Json ToJson() const;
  // The form in which a caller keeps a draw's result; an empty `hit` is written as nil.
  std::string Encode() const;
  // Throws kelto::Error for bytes that are not such a record (empty bytes included).
  static Info Decode(std::string_view bytes);

  friend bool operator==(const Info&, const Info&) = default;
};

// One level over the whole back-test. Keys "i", "c", "n".
struct Count {
  int64_t i = 0;  // level position
  int64_t c = 0;  // codes at that level over all draws
  int64_t n = 0;  // draws in which the level occurred

  Json ToJson() const;
  std::string Encode() const;
  static Count Decode(std::string_view bytes);

  friend bool operator==(const Count&, const Count&) = default;
};

// Ordered by level position ascending.
using Counts = std::vector<Count>;

// The reply of a back-test: {"i": infos, "l": labels, "s": {"c", "h", "d"}}; every empty list
// is written as null.
struct Stats {
  struct Summary {
    int64_t count = 0;  // draws examined
    int64_t hit = 0;    // draws with at least one prize
    Counts detail;

    friend bool operator==(const Summary&, const Summary&) = default;
  };

  std::vector<Info> info;  // in draw order
  std::vector<std::string> level;
  Summary stats;

  Json ToJson() const;

  friend bool operator==(const Stats&, const Stats&) = default;
};

}  // namespace kelto::backtest
