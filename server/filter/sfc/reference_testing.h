#pragma once

// Test support of the reference-file conditions (reference_testing.cpp): the pool codecs and
// the catalogue rows, registered once, sets of pool tickets, file entries, and runs of one
// condition node through the registry (game 18) or through a module made by the test.

#include <memory>
#include <string>
#include <vector>

#include "codes/fcode.h"
#include "filter/module.h"
#include "lib/json.h"

namespace kelto::filter::sfc::testing {

// Tickets of fourteen 3s, 1s and 0s.
inline constexpr const char* kAll3 = "33333333333333";
inline constexpr const char* kAll1 = "11111111111111";
inline constexpr const char* kAll0 = "00000000000000";
// Seven 3s, then seven 1s.
inline constexpr const char* kHalf = "33333331111111";

// Registers the codecs and the reference conditions; safe to call from every test.
void Setup();

// A set of the tickets on the game's codec (compound tickets kept whole).
codes::FCode Set(const std::vector<std::string>& tickets, codes::GameId game = 18);

// The file entry {"c": tickets} and a list of such entries, one per ticket group.
Json Lines(const std::vector<std::string>& tickets);
Json Files(const std::vector<std::vector<std::string>>& groups);

// Position flags "c": the first `counted` of 14 true.
Json Flags(int counted = 14);
// {"n": n, "x": x}, and {"e": {"n": en, "x": ex}, "s": {"n": sn, "x": sx}}.
Json Range(int n, int x);
Json Ranges(int en, int ex, int sn, int sx);

// The node {"m": id, "p": p}.
Json Node(const std::string& id, Json p);

// The verdict of each ticket under one node of game 18: "1" kept, "0" deleted. Runs the node
// in a plain and in a tolerant group, and checks each ticket with the group's Debug; all must
// agree.
std::string Verdicts(const Json& node, const std::vector<std::string>& tickets);

// The error with which building the node of the game fails; empty when it builds.
std::string BuildError(const Json& node, codes::GameId game = 18);

// The node's own check report of one ticket (with the group's marks) and its verdict.
DebugResult Check(const Json& node, const std::string& ticket);

// A module bound to a node (BeforeExecute on construction, AfterExecute on destruction).
struct Bound {
  Bound(std::unique_ptr<Module> module, Json node);
  ~Bound();
  // "1"/"0" per ticket of the game from Execute; checks that Debug's verdict agrees.
  std::string Verdicts(const std::vector<std::string>& tickets, codes::GameId game);
  Json node;
  std::unique_ptr<Module> module;
};

// The error with which binding the module to the node fails; empty when it binds.
std::string BindError(std::unique_ptr<Module> module, const Json& node);

}  // namespace kelto::filter::sfc::testing
