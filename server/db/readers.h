#pragma once

// Small readers of request values shared by the history query and the query routes.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/json.h"

namespace kelto::db {

// URL query arguments in request order, as the HTTP layer parses them (httplib::Params).
using Params = std::multimap<std::string, std::string>;

// The first occurrence of key; empty when absent.
std::optional<std::string> FirstArg(const Params& params, const std::string& key);
// The first occurrence of key; "" when absent.
std::string Arg(const Params& params, const std::string& key);

// A decimal integer with an optional sign and nothing else (no blanks); empty otherwise.
std::optional<std::int64_t> ParseDecimal(std::string_view text);

// Every maximal run of the characters 0-9 and "-" is one decimal integer, every other
// character separates ("3、12 -4" gives 3, 12, -4). A run that is no integer ("-", "3-")
// throws kelto::Error.
std::vector<std::int64_t> ParseInts(std::string_view text);

// Typed lists from the elements of a JSON array; the first element of another kind throws
// kelto::Error naming its position. Integers are JSON integer numbers (no fraction, no
// exponent, within 64 bits).
std::vector<bool> ToBoolArray(const Json& array);
std::vector<std::int64_t> ToIntArray(const Json& array);

}  // namespace kelto::db
