#pragma once

// Test fixtures of the shared condition modules: the digit codecs and the modules filed under
// test ids ("t." and the catalogue id) with the construction settings of the catalogues, and
// runs of one condition node through the tree run and the check of one code.
//
//   game 10: t.s.dw, t.hm012lu, t.dzx, t.jobl, t.dxbl, t.hz.g, t.xt.012lu, t.joxt, t.dxxt,
//            t.s.qj
//   game 5:  t.hz.g, t.s.qj (FFilterZone, 100,000)
//   game 4:  t.dxbl, t.s.qj (FFilterZone, 1,000)

#include <string>
#include <vector>

#include "codes/code.h"
#include "filter/module.h"

namespace kelto::filter::modules::testing {

void RegisterTestModules();

// A compound game-10 ticket: 1 or 2 first, 10 or 14 last.
inline const std::string kCompound = "12 3 0 4 5 6+10 14";

// The verdict of each ticket (read with the game's codec, compound tickets left whole) under
// one condition node: "1" kept, "0" deleted, in order. Runs the node in a plain group and in a
// tolerant one, by the batch and the per-code paths, and through the check of each code; every
// way must agree (a failed expectation otherwise).
std::string Verdicts(codes::GameId game, const std::string& node,
                     const std::vector<std::string>& tickets);

// The error with which building the node fails; empty when it builds.
std::string BuildError(codes::GameId game, const std::string& node);

// The node's check report of one ticket, with "k" when it passed.
Json Check(codes::GameId game, const std::string& node, const std::string& ticket);

}  // namespace kelto::filter::modules::testing
