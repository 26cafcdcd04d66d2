/*
 * Shared helpers for the keno condition tests. Loading it registers an environment that supplies
 * the draws and files the conditions; Tree then turns JSON text into a prepared filter root. The
 * other helpers build such trees over sets from Set and reduce the outcome to a string of 1s and
 * 0s, an error text or a report.
 */
#include "filter/kl8/kl8_testing.h"

#include <gtest/gtest.h>

#include "codec/kl8/kl8.h"
#include "filter/common_modules.h"
#include "filter/group.h"
#include "filter/kl8/catalogue.h"
#include "filter/modules/catalogue.h"
#include "lib/error.h"
#include "lot/id.h"
#include "testing/env.h"

namespace kelto::filter::kl8::testing {
namespace {

// A global, so that its initialiser adds the environment before main starts the tests; nothing
// reads it afterwards.
[[maybe_unused]] ::testing::Environment* const kEnvironment =
    kelto::testing::AddGameEnvironment({lot::kKl8}, [] {
      modules::RegisterCatalogue();
      RegisterCatalogue();
      RegisterCommonModules();
    });

// Verdicts of a run over the tickets, by matching the survivors in order.
std::string RunVerdicts(const std::string& cn, const std::vector<std::string>& tickets) {
  codes::FCode all = Set(tickets);
  codes::FCode set = all.Clone();
  Tree tree(cn);
  tree.root->ExecuteMulti(set);
  std::string out;
  size_t next = 0;
  for (size_t i = 0; i < all.List().size(); ++i) {
    // Walks both lists together, which works because survivors keep their order: tickets A, B, C
    // with survivors A, C give 101.
    const bool kept = next < set.List().size() && all.Text(i) == set.Text(next);
    out += kept ? '1' : '0';
    next += kept ? 1 : 0;
  }
  // A survivor that was changed or moved finds no partner, and next then stops short of the end.
  EXPECT_EQ(next, set.List().size()) << "survivors out of order";
  return out;
}

}  // namespace

const std::vector<kelto::testing::CsvDraw>& Draws() { return kelto::testing::EnvDraws(lot::kKl8); }

codes::FCode Set(const std::vector<std::string>& tickets) {
  codes::FCode set = codec::kl8::NewFCode();
  for (const std::string& t : tickets) set.AddStr(t);
  return set;
}

Tree::Tree(const std::string& cn, Json extra) : params(std::move(extra)) {
  params["cn"] = Json::parse(cn);
  FilterParams fp;
  fp.Unmarshal(params);
  root = std::make_unique<FilterRoot>(22);
  // This is the address of the member; extra has been moved from.
  root->SetParams(&params);
  root->BeforeExecute(std::move(fp.cn));
}

// Does not run when the constructor throws, so AfterExecute is called only on a root whose
// BeforeExecute succeeded.
Tree::~Tree() { root->AfterExecute(); }

// Gets the verdicts in three ways that must agree: a plain group, a group with a tolerance of 0 to
// 0, and the check of one ticket at a time.
std::string Verdicts(const std::string& node, const std::vector<std::string>& tickets) {
  const std::string plain = RunVerdicts("{\"p\":[{\"p\":[" + node + "]}]}", tickets);
  const std::string tolerant =
      RunVerdicts(R"({"p":[{"e":{"c":true,"r":{"n":0,"x":0}},"p":[)" + node + "]}]}", tickets);
  EXPECT_EQ(plain, tolerant) << "plain and tolerant groups disagree: " << node;
  std::string checked;
  codes::FCode set = Set(tickets);
  for (size_t i = 0; i < set.List().size(); ++i) {
    // A new tree for each ticket keeps state of one check out of the next.
    Tree tree("{\"p\":[" + node + "]}");
    checked += tree.root->Debug(set[i]).pass ? '1' : '0';
  }
  EXPECT_EQ(plain, checked) << "the check disagrees with the run: " << node;
  return plain;
}

std::string BuildError(const std::string& node) {
  try {
    Tree tree("{\"p\":[{\"p\":[" + node + "]}]}");
  } catch (const Error& e) {
    return e.what();
  }
  return "";
}

DebugResult Check(const std::string& node, const std::string& ticket) {
  codes::FCode set = Set({ticket});
  Tree tree("{\"p\":[" + node + "]}");
  DebugResult r = tree.root->Debug(set[0]);
  // The tree holds a single node, so entry 0 of the root's list is that node's own report.
  return {r.report["v"][0], r.pass};
}

}  // namespace kelto::filter::kl8::testing
