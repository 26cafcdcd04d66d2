#pragma once

// The series records the line routes share (FORMAT.md): LinearSales points and the issue
// range of the statistics blocks.

#include <cstdint>
#include <map>
#include <string>

#include "lib/json.h"
#include "lot/time.h"

namespace kelto::chart {

// RFC 3339 in China time.
std::string TimeText(const lot::Time& t);
// {"i", "c", "v" (keys in byte order), "t", "p"}.
Json SalesJson(int64_t issue, const std::string& code, const std::map<std::string, double>& values,
               const std::string& time, int64_t index);
// {"n", "x"}.
Json RangeJson(int64_t min, int64_t max);

}  // namespace kelto::chart
