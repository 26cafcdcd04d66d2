#include "db/readers.h"

#include <fmt/format.h>

#include <charconv>
#include <limits>

#include "lib/error.h"

namespace kelto::db {

std::optional<std::string> FirstArg(const Params& params, const std::string& key) {
  // Equal keys keep their insertion order, so the lower bound is the first occurrence.
  auto it = params.lower_bound(key);
  if (it == params.end() || it->first != key) return std::nullopt;
  return it->second;
}

std::string Arg(const Params& params, const std::string& key) {
  return FirstArg(params, key).value_or("");
}

std::optional<std::int64_t> ParseDecimal(std::string_view text) {
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::vector<std::int64_t> ParseInts(std::string_view text) {
  std::vector<std::int64_t> out;
  std::size_t i = 0;
  while (i < text.size()) {
    auto in_run = [&](std::size_t k) {
      return (text[k] >= '0' && text[k] <= '9') || text[k] == '-';
    };
    if (!in_run(i)) {
      ++i;
      continue;
    }
    std::size_t start = i;
    while (i < text.size() && in_run(i)) ++i;
    std::string_view run = text.substr(start, i - start);
    std::optional<std::int64_t> v = ParseDecimal(run);
    if (!v) throw Error(fmt::format("无效的整数 \"{}\"", run));
    out.push_back(*v);
  }
  return out;
}

std::vector<bool> ToBoolArray(const Json& array) {
  std::vector<bool> out;
  if (!array.is_array()) return out;
  for (std::size_t i = 0; i < array.size(); ++i) {
    if (!array[i].is_boolean()) throw Error(fmt::format("数组第{}项不是布尔值", i + 1));
    out.push_back(array[i].get<bool>());
  }
  return out;
}

std::vector<std::int64_t> ToIntArray(const Json& array) {
  std::vector<std::int64_t> out;
  if (!array.is_array()) return out;
  for (std::size_t i = 0; i < array.size(); ++i) {
    const Json& e = array[i];
    bool fits = e.is_number_integer() &&
                (!e.is_number_unsigned() ||
                 e.get<std::uint64_t>() <=
                     static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()));
    if (!fits) throw Error(fmt::format("数组第{}项不是整数", i + 1));
    out.push_back(e.get<std::int64_t>());
  }
  return out;
}

}  // namespace kelto::db
