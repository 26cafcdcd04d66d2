#pragma once

// Helpers of the games' catalogues (filter/<game>/catalogue.cpp): the descriptor text and the
// filing of modules for a list of games. Filing runs at start-up, before serving (see
// RegisterModule for what is fatal).

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "filter/kinds.h"
#include "filter/module.h"

namespace kelto::filter {

// A module descriptor {"h":{"n":name,"m":memo,"t":memo},"w":w,"c":config}; an empty config
// leaves "c" out.
std::string Help(const char* name, int w, const std::string& config = "", const char* memo = "");

// The default condition of a range editor, {"r":{"x":x,"n":n}}.
std::string RangeConfig(int64_t n, int64_t x);
// The editor's labels and values of a whole-list step: {"t": labels, "v": [1, 2, …]}.
std::string Choices(const std::vector<std::string>& labels);
// Choices of the football wheel reduction over k matches: "   中k保k−1   " down to
// "   中5保4   ".
std::string WheelChoices(int k);

// Files the module that make() builds (a std::unique_ptr to a Module) for the games; FileGroup
// lists it among the group-level steps.
template <class Make>
void File(const char* id, int64_t weight, Make make, const std::string& descriptor,
          std::span<const codes::GameId> games) {
  RegisterModule(
      NewModuleInfo(
          id, weight, [make]() -> std::unique_ptr<Module> { return make(); }, descriptor),
      games);
}
template <class Make>
void File(const char* id, int64_t weight, Make make, const std::string& descriptor,
          std::initializer_list<codes::GameId> games) {
  File(id, weight, std::move(make), descriptor,
       std::span<const codes::GameId>(games.begin(), games.size()));
}
template <class Make>
void FileGroup(const char* id, int64_t weight, Make make, const std::string& descriptor,
               std::initializer_list<codes::GameId> games) {
  RegisterModule(
      NewModuleGroupInfo(
          id, weight, [make]() -> std::unique_ptr<Module> { return make(); }, descriptor),
      games);
}

// The integer conditions over f: FilterIntAdv(f, max, outside) described by
// Help(name, w, config, memo), and FilterIntKeep(f) described by Help(name, 5, config, memo).
void FileAdv(const char* id, int64_t weight, const char* name, IntFn f, int64_t max,
             const std::string& config, std::span<const codes::GameId> games,
             Outside outside = Outside::kRefuse, int w = 2, const char* memo = "");
void FileAdv(const char* id, int64_t weight, const char* name, IntFn f, int64_t max,
             const std::string& config, std::initializer_list<codes::GameId> games,
             Outside outside = Outside::kRefuse, int w = 2, const char* memo = "");
void FileKeep(const char* id, int64_t weight, const char* name, IntFn f, const std::string& config,
              std::initializer_list<codes::GameId> games, const char* memo = "");

}  // namespace kelto::filter
