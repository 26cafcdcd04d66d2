/*
 * Builds the JSON records of the line routes from plain values, with no state kept between calls.
 */
#include "chart/linear.h"

namespace kelto::chart {

std::string TimeText(const lot::Time& t) { return lot::FormatRfc3339(lot::ChinaTime(t.utc)); }

Json SalesJson(int64_t issue, const std::string& code, const std::map<std::string, double>& values,
               const std::string& time, int64_t index) {
  Json o = Json::object();
  o["i"] = issue;
  o["c"] = code;
  // Starting from an object makes an empty map come out as {} instead of null.
  Json v = Json::object();
  for (const auto& [key, value] : values) v[key] = value;
  o["v"] = std::move(v);
  o["t"] = time;
  o["p"] = index;
  return o;
}

Json RangeJson(int64_t min, int64_t max) {
  Json r = Json::object();
  r["n"] = min;
  r["x"] = max;
  return r;
}

}  // namespace kelto::chart
