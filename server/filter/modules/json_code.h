#pragma once

// The readers of the request key "co" that the code sources share: the list form of the football
// pools, 5-of-15, keno and the lotto games, and the positional form of the 5- and 3-digit games.

#include <string>

#include "lib/json.h"

namespace kelto::filter::modules {

// One line of ticket text from "co": a JSON text as it is; an array's elements joined by ",",
// a text element giving its text and any other element "#" (an empty array gives the empty
// text). Throws "无效号码参数" for a missing (null pointer) or null value, and the JSON
// reader's "value doesn't contain array; it contains %s" for any other kind. Pure.
std::string GetJsonCode(const Json* co);

// The ticket text of a positional "co": a JSON text is returned as it is; an array of arrays of
// integers gives each position's integers written one after another, each position followed by
// one blank ([[1,2],[3],[4],[5],[6,7]] gives "12 3 4 5 67 "). Throws "无效号码参数" for a missing
// or null "co", and the JSON reader's error for any other kind of value, an element that is not
// an array or a member that is not an integer. Pure; safe from any task.
std::string GetPositionsJsonCode(const Json* co);

}  // namespace kelto::filter::modules
