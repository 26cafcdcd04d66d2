#pragma once

// Personal picks: single tickets drawn from one stream seeded by the game, one personal input
// and the issue (or the present time).
//
// Pure over the environment; safe from any thread. The body holds personal data: nothing of
// it is logged.

#include <cstdint>
#include <string>
#include <string_view>

#include "lib/json.h"
#include "tools/pick/calc.h"

namespace kelto::tools::pick {

// The request body of POST /v1/tools/code/select.
struct Q {
  int64_t id = 0;     // "id" game
  int64_t issue = 0;  // "is"
  Json q;             // "q": "sx", "xz" (lists of booleans), "sr", "na", "mob" (texts)
  int64_t t = 0;      // which input seeds the pick: 0 sx, 1 xz, 2 sr, 3 na, 4 mob
  int64_t r = 0;      // 0: the issue enters the seed; otherwise the present time
  int64_t n = 0;      // tickets
  int64_t f = 0;      // keno: play index; tickets of f − 3 numbers

  // Throws the decoder's text for a body it cannot read.
  static Q Decode(std::string_view body);
  // Adler-32 (start 1) of the game key, "_t_", the chosen input's compact JSON and "$", then
  // "_is_" or the local time text of now.
  uint32_t Seed(const Env& env) const;
};

// The most tickets one request may ask for.
inline constexpr int64_t kMaxTickets = 10000;

// {"c": ticket texts}, "c" left out when no ticket was made.
Json Rnd(std::string_view body, const Env& env);

}  // namespace kelto::tools::pick
