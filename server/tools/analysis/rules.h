#pragma once

// The rule functions of the number analysis: the title, the hit key and the pick key of a drawn
// number, and its five properties, each chosen by the game whose rules are asked for. A number
// n is a drawn (or picked) number, p its place in the draw, or its group in the pick, from 0.
// Plain constant value; safe from any thread.

#include <cstddef>
#include <cstdint>
#include <string>

#include "lib/json.h"

namespace kelto::tools::analysis {

// One property of one drawn number: {"t": title, "c": colour}. Colours 0 and 1 mark the zone
// (1 the second zone or the special place), 2 to 4 the property classes.
struct Value {
  std::string title;
  int color = 0;

  Json ToJson() const;
  friend bool operator==(const Value&, const Value&) = default;
};

class Rules {
 public:
  // The rules of a game id: own rules for 2 (6+1), 3 (5+2), 9 (7-of-30), 5 and 10 (the
  // positional games); every other id gets the defaults (those of 20-of-80).
  static Rules For(int64_t game);

  // fm: "%.2d" of n; "%d" for the positional games.
  std::string Title(uint8_t n) const;
  // fmK: "%.2d" of n (20-of-80); "<zone>.%.2d" for the lotto games; "%d.%d" of p and n for
  // the positional games.
  std::string HitKey(uint8_t n, size_t p) const;
  // The key of number n in group g of a pick (the codec's zones or positions): n alone for the
  // one-zone games; the zone and n for 6+1 and 5+2, so that a number hits only in its own zone;
  // the position and n for the positional games. Below kPickKeys.
  uint32_t PickKey(uint8_t n, size_t g) const;
  // The same key of the drawn number n at place p of a draw.
  uint32_t DrawKey(uint8_t n, size_t p) const;
  static constexpr uint32_t kPickKeys = 256 * 256;

  Value T(uint8_t n, size_t p) const;   // coT
  Value DX(uint8_t n, size_t p) const;  // dxT: "大" 3 or "小" 4
  static Value JO(uint8_t n);           // joT: "奇" 3 or "偶" 4 by the filter engine's odd table
  static Value ZH(uint8_t n);           // zhT: "质" 3 or "合" 4 by its prime table (1 is prime)
  static Value Lu012(uint8_t n);        // lu012T: "0", "1" or "2" with colour 2 + n mod 3

 private:
  enum class Kind { kDefault, kSsq, kDlt, kQlc, kDigits };
  explicit Rules(Kind kind) : kind_(kind) {}
  // The place from which the hit key carries zone 1 ("1."): none for the defaults and digits.
  size_t BackFrom() const;

  Kind kind_;
};

}  // namespace kelto::tools::analysis
