#pragma once

// Arithmetic on the bet lines of the single-match game (19) and of competitive football (20):
// the bet count and highest prize of each line, the split into printable tickets, and the
// split into single tickets priced from the stored odds of each match.
//
// Each request makes its own calculators and odds map; the handlers keep no state and are
// safe from any thread. Failures throw kelto::Error with the text the reply carries.

#include <cstdint>
#include <optional>
#include <string_view>

#include "codec/dc/dc.h"
#include "db/his_db.h"
#include "lib/json.h"

namespace kelto::tools::tickets {

// Most single tickets one split or prize request may make.
inline constexpr int64_t kMaxTickets = 1'000'000;
// Largest multiple of one line, as the selection pages bound it.
inline constexpr int64_t kMaxMultiple = 999'999;

// A fresh calculator for the game: 19 the single-match table, 99 per ticket and its rule;
// any other id the competitive-football table, 50 per ticket and its rule.
codec::dc::Counter NewCounter(int64_t game);

// Body {"v" lines, "i" game, "o" odds key → the odds of its picked options in the order
// written, "h" (optional) match key → RSP handicap}: one {"c","n","m","b","l"} per accepted
// line, null when none. "b" is the highest prize and "l" the lowest one in which a bet wins
// (codec/dc/prize.h), multiple included; both are left out when a picked option has no odds.
// A line past the search's size carries "e" instead. Refused lines are skipped; an empty odds
// list in "o" refuses the request.
Json Count(std::string_view body);

// Body {"v" lines, "i" 19 or 20}: every printable ticket of the accepted lines, in line order.
Json Split(std::string_view body);

// Body {"v" lines with comments, "i" game}: one {"c","n","b","t"} per single ticket of each
// line, priced with the odds documents of game 20 in `dbs`; the first refused line fails.
Json Prize(std::string_view body, db::HisDB& dbs);

// Body {"v" lines with comments, "i" game}: {"b","l"}, the highest and the lowest total prize
// of all the lines' bets together, each line at its multiple, over the joint results of the
// matches (codec/dc/prize.h), priced as Prize prices them; the first refused line fails, and so
// does a search past its size.
Json PrizeRange(std::string_view body, db::HisDB& dbs);

// The odds document "<match>.o" of game 20, each play's list read on its own: a list that does
// not decode is left empty (and the key logged). Nothing for a missing document or database,
// or for a document that is not a JSON object.
std::optional<codec::dc::SpItem> GetJcZqOdds(db::HisDB& dbs, std::string_view match);

}  // namespace kelto::tools::tickets
