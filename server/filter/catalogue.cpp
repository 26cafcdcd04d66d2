/*
 * Builds the JSON descriptors of filter modules and files integer conditions under them. FileAdv
 * and FileKeep pair a factory lambda, which makes a new module around f on each call, with the
 * text from Help and pass both to File. The initializer_list form of FileAdv only forwards to the
 * span form.
 */
#include "filter/catalogue.h"

#include <fmt/format.h>

#include "lib/json.h"

namespace kelto::filter {

std::string Help(const char* name, int w, const std::string& config, const char* memo) {
  std::string d =
      fmt::format(R"({{"h":{{"n":"{}","m":"{}","t":"{}"}},"w":{})", name, memo, memo, w);
  // config goes in as raw text, so it must be a complete JSON value.
  if (!config.empty()) d += ",\"c\":" + config;
  return d + "}";
}

std::string RangeConfig(int64_t n, int64_t x) {
  return fmt::format(R"({{"r":{{"x":{},"n":{}}}}})", x, n);
}

std::string Choices(const std::vector<std::string>& labels) {
  Json v = Json::array();
  // Values count from 1: three labels give [1, 2, 3].
  for (size_t i = 1; i <= labels.size(); ++i) v.push_back(i);
  Json d = Json::object();
  d["t"] = labels;
  d["v"] = std::move(v);
  return d.dump();
}

std::string WheelChoices(int k) {
  std::vector<std::string> labels;
  // k = 7 gives labels for 7/6, 6/5 and 5/4 with the values 1, 2 and 3; k below 5 gives empty
  // lists.
  for (int n = k; n >= 5; --n) labels.push_back(fmt::format("   中{}保{}   ", n, n - 1));
  return Choices(labels);
}

void FileAdv(const char* id, int64_t weight, const char* name, IntFn f, int64_t max,
             const std::string& config, std::span<const codes::GameId> games, Outside outside,
             int w, const char* memo) {
  File(
      id, weight, [f, max, outside] { return std::make_unique<FilterIntAdv>(f, max, outside); },
      Help(name, w, config, memo), games);
}

void FileAdv(const char* id, int64_t weight, const char* name, IntFn f, int64_t max,
             const std::string& config, std::initializer_list<codes::GameId> games,
             Outside outside, int w, const char* memo) {
  FileAdv(id, weight, name, std::move(f), max, config,
          std::span<const codes::GameId>(games.begin(), games.size()), outside, w, memo);
}

void FileKeep(const char* id, int64_t weight, const char* name, IntFn f, const std::string& config,
              std::initializer_list<codes::GameId> games, const char* memo) {
  File(
      id, weight, [f] { return std::make_unique<FilterIntKeep>(f); }, Help(name, 5, config, memo),
      games);
}

}  // namespace kelto::filter
