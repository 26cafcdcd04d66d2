#pragma once

// One compound ticket worked with the game's codec: its normal text, the split of a football
// pool ticket match by match, and the cut of a 5+2 ticket into every smaller compound.
//
// The handlers take the request body and return the reply value, or throw kelto::Error with
// the text the reply carries. They keep no state; safe from any thread.

#include <string>
#include <string_view>

#include "lib/json.h"

namespace kelto::tools::tickets {

// Body {"v" ticket, "i" game}: the ticket's text in the codec's normal form.
Json ParseCode(std::string_view body);

// Body {"n" passes, "f" {"c" tickets}, "i" game}: {"v": [{"c" text, "i" bets}]} in pass order.
// Games 7, 8 and 18 split at their widest match "n" times; game 17 first takes every 9-match
// choice, with "n" 0 standing for that conversion alone. A split of games 7, 8 and 18 whose
// codes and reply text would not fit the request budget (codes::RequestBudget), or whose reply
// would pass 256 MiB, is refused before a code is made: "拆分结果超过上限". SplitFsText appends
// the value's JSON text to `out`, written straight from the codes, and lets the body go once
// read; SplitFs parses it back.
void SplitFsText(std::string body, std::string& out);
Json SplitFs(std::string_view body);

// Body {"n" "a~b", "f" {"c" tickets}, "i" 3}: every a-of-front × b-of-back compound of the
// first ticket, front choices outermost; the further tickets must parse and are not used.
Json SplitFsDlt(std::string_view body);

}  // namespace kelto::tools::tickets
