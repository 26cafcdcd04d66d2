#pragma once

// Test support of the keno package (kl8_testing.cpp): the environment (real codecs, the real
// keno draws in a draw database, the omission store, the real catalogues) and runs of one
// condition node of game 22.

#include <string>
#include <vector>

#include "codes/fcode.h"
#include "filter/module.h"
#include "testing/fixture.h"

namespace kelto::filter::kl8::testing {

// The keno draws written to the database, oldest first.
const std::vector<kelto::testing::CsvDraw>& Draws();

// A set of the tickets as the keno codec reads them (compound tickets left whole).
codes::FCode Set(const std::vector<std::string>& tickets);

// A tree for one request {"cn": cn, …extra}; the request lives as long as the tree.
struct Tree {
  Tree(const std::string& cn, Json extra = Json::object());
  ~Tree();
  Json params;
  std::unique_ptr<Module> root;
};

// The verdict of each ticket under one node: "1" kept, "0" deleted. Runs the node in a plain
// and in a tolerant group and checks each ticket with Debug; all must agree.
std::string Verdicts(const std::string& node, const std::vector<std::string>& tickets);

// The error with which building the node fails; empty when it builds.
std::string BuildError(const std::string& node);

// The node's check report of one ticket and its verdict.
DebugResult Check(const std::string& node, const std::string& ticket);

}  // namespace kelto::filter::kl8::testing
