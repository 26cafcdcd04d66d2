#pragma once

// The football pools' reader of the request key "co", which the number games' code sources
// (5-of-15, keno, the lotto games) share.

#include <string>

#include "lib/json.h"

namespace kelto::filter::modules {

// One line of ticket text from "co": a JSON text as it is; an array's elements joined by ",",
// a text element giving its text and any other element "#" (an empty array gives the empty
// text). Throws "无效号码参数" for a missing (null pointer) or null value, and the JSON
// reader's "value doesn't contain array; it contains %s" for any other kind. Pure.
std::string GetJsonCode(const Json* co);

}  // namespace kelto::filter::modules
