/*
 * Builds condition trees and bound modules for the tests and reduces their outcome to strings of 1
 * and 0, a report or an error text. Registration must precede sets and trees, so the helpers that
 * need it call Setup themselves. A verdict is reached by several paths that must agree; a mismatch
 * is recorded as a test failure without stopping the helper.
 */
#include "filter/sfc/reference_testing.h"

#include <gtest/gtest.h>

#include <mutex>

#include "codec/register.h"
#include "filter/catalogue_testing.h"
#include "filter/condition.h"
#include "filter/group.h"
#include "filter/sfc/reference_catalogue.h"
#include "lib/error.h"

namespace kelto::filter::sfc::testing {

namespace {

// A tree of game 18 for one request {"cn": cn}.
struct Tree : TreeRun {
  explicit Tree(const Json& cn) : TreeRun(18, Json{{"cn", cn}}) {}
};

Json InGroup(const Json& node, bool tolerant) {
  Json group = {{"p", Json::array({node})}};
  // A tolerated range of 0 to 0 should leave the verdict the same as in the plain group.
  if (tolerant) group["e"] = {{"c", true}, {"r", {{"n", 0}, {"x", 0}}}};
  return {{"p", Json::array({group})}};
}

// Verdicts of a run over the tickets, by matching the survivors in order.
std::string RunVerdicts(const Json& cn, const std::vector<std::string>& tickets) {
  codes::FCode all = Set(tickets);
  codes::FCode set = all.Clone();
  Tree tree(cn);
  tree.root.ExecuteMulti(set);
  std::string out;
  size_t next = 0;
  for (size_t i = 0; i < all.List().size(); ++i) {
    // One cursor walks the survivors: X, Y, Z with X and Z left gives 101. This relies on the run
    // keeping the input order.
    const bool kept = next < set.List().size() && all.Text(i) == set.Text(next);
    out += kept ? '1' : '0';
    next += kept ? 1 : 0;
  }
  EXPECT_EQ(next, set.List().size()) << "survivors out of order";
  return out;
}

}  // namespace

void Setup() {
  static std::once_flag once;
  std::call_once(once, [] {
    codec::RegisterCodecs();
    RegisterReferenceConditions();
  });
}

codes::FCode Set(const std::vector<std::string>& tickets, codes::GameId game) {
  Setup();
  codes::FCode set = codes::NewFCode(game);
  for (const std::string& t : tickets) set.AddStr(t);
  return set;
}

Json Lines(const std::vector<std::string>& tickets) { return {{"c", tickets}}; }

Json Files(const std::vector<std::vector<std::string>>& groups) {
  Json files = Json::array();
  for (const auto& g : groups) files.push_back(Lines(g));
  return files;
}

Json Flags(int counted) {
  Json c = Json::array();
  for (int i = 0; i < 14; ++i) c.push_back(i < counted);
  return c;
}

Json Range(int n, int x) { return {{"n", n}, {"x", x}}; }

Json Ranges(int en, int ex, int sn, int sx) { return {{"e", Range(en, ex)}, {"s", Range(sn, sx)}}; }

Json Node(const std::string& id, Json p) { return {{"m", id}, {"p", std::move(p)}}; }

std::string Verdicts(const Json& node, const std::vector<std::string>& tickets) {
  Setup();
  const std::string plain = RunVerdicts(InGroup(node, false), tickets);
  const std::string tolerant = RunVerdicts(InGroup(node, true), tickets);
  EXPECT_EQ(plain, tolerant) << "plain and tolerant groups disagree: " << node.dump();
  std::string checked;
  codes::FCode set = Set(tickets);
  for (size_t i = 0; i < set.List().size(); ++i) {
    // The node hangs directly under the root here, without the inner group, and each ticket gets
    // its own tree.
    Tree tree(Json{{"p", Json::array({node})}});
    checked += tree.root.Debug(set[i]).pass ? '1' : '0';
  }
  EXPECT_EQ(plain, checked) << "the check disagrees with the run: " << node.dump();
  return plain;
}

std::string BuildError(const Json& node, codes::GameId game) {
  Setup();
  try {
    // Only construction is tried, so an error raised while tickets run is not seen; exceptions
    // other than Error pass through to the test.
    TreeRun run(game, Json{{"cn", InGroup(node, false)}});
  } catch (const Error& e) {
    return e.what();
  }
  return "";
}

DebugResult Check(const Json& node, const std::string& ticket) {
  codes::FCode set = Set({ticket});
  Tree tree(Json{{"p", Json::array({node})}});
  DebugResult r = tree.root.Debug(set[0]);
  // Item 0 of the root's "v" belongs to the only node, while the verdict is the root's.
  return {r.report["v"][0], r.pass};
}

Bound::Bound(std::unique_ptr<Module> m, Json n) : node(std::move(n)), module(std::move(m)) {
  Setup();
  std::unique_ptr<Condition> c = GetCondition();
  // Reads the member, as the parameter has been moved from. If this or BeforeExecute throws, the
  // destructor does not run and AfterExecute is not called.
  c->Unmarshal(&node);
  module->BeforeExecute(std::move(c));
}

Bound::~Bound() { module->AfterExecute(); }

std::string Bound::Verdicts(const std::vector<std::string>& tickets, codes::GameId game) {
  codes::FCode set = Set(tickets, game);
  std::string out;
  for (size_t i = 0; i < set.List().size(); ++i) {
    const bool keep = module->Execute(set[i]);
    EXPECT_EQ(module->Debug(set[i]).pass, keep) << set.Text(i) << " " << node.dump();
    out += keep ? '1' : '0';
  }
  return out;
}

std::string BindError(std::unique_ptr<Module> module, const Json& node) {
  try {
    // A successful bind ends at once: b leaves the block and its destructor calls AfterExecute.
    Bound b(std::move(module), node);
  } catch (const Error& e) {
    return e.what();
  }
  return "";
}

}  // namespace kelto::filter::sfc::testing
