#include "filter/catalogue.h"

#include <fmt/format.h>

namespace kelto::filter {

std::string Help(const char* name, int w, const std::string& config, const char* memo) {
  std::string d =
      fmt::format(R"({{"h":{{"n":"{}","m":"{}","t":"{}"}},"w":{})", name, memo, memo, w);
  if (!config.empty()) d += ",\"c\":" + config;
  return d + "}";
}

void FileAdv(const char* id, int64_t weight, const char* name, IntFn f, int64_t max,
             const std::string& config, std::span<const codes::GameId> games) {
  File(
      id, weight, [f, max] { return std::make_unique<FilterIntAdv>(f, max); },
      Help(name, 2, config), games);
}

void FileAdv(const char* id, int64_t weight, const char* name, IntFn f, int64_t max,
             const std::string& config, std::initializer_list<codes::GameId> games) {
  FileAdv(id, weight, name, std::move(f), max, config,
          std::span<const codes::GameId>(games.begin(), games.size()));
}

void FileKeep(const char* id, int64_t weight, const char* name, IntFn f, const std::string& config,
              std::initializer_list<codes::GameId> games) {
  File(
      id, weight, [f] { return std::make_unique<FilterIntKeep>(f); }, Help(name, 5, config), games);
}

}  // namespace kelto::filter
