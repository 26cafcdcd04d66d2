#pragma once

// The URL query arguments of a request, as the history query and the query routes read them.

#include <map>
#include <optional>
#include <string>

namespace kelto::db {

// URL query arguments in request order, as the HTTP layer parses them (httplib::Params).
using Params = std::multimap<std::string, std::string>;

// The first occurrence of key; empty when absent.
std::optional<std::string> FirstArg(const Params& params, const std::string& key);
// The first occurrence of key; "" when absent.
std::string Arg(const Params& params, const std::string& key);

}  // namespace kelto::db
