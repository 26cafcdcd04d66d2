/*
 * Files the condition modules under test ids and runs single condition nodes through filter trees,
 * so that the different ways of judging a ticket can be compared. Ticket texts become a code set,
 * a request text becomes a tree, and the tree either thins out the set or reports on one code.
 * RegisterTestModules has to run before a node with a "t." id is built. Disagreements surface as
 * gtest expectations, so Verdicts belongs inside a running test.
 */
#include "filter/modules/modules_testing.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>

#include "codec/positional/register.h"
#include "features/qxc/count.h"
#include "filter/catalogue_testing.h"
#include "filter/group.h"
#include "filter/modules/bool_value.h"
#include "filter/modules/dw.h"
#include "filter/modules/hz_group.h"
#include "filter/modules/xt.h"
#include "filter/modules/zone.h"
#include "lib/error.h"

namespace kelto::filter::modules::testing {

using features::CountOdd, features::SumBy, features::qxc::CountBig;

namespace {

// The factories passed in return pointers to different module classes; the inner lambda converts
// each to the common std::unique_ptr<Module>. It holds a copy of make, and with it whatever make
// captured.
template <class Make>
void File(const char* id, Make make, std::initializer_list<codes::GameId> games) {
  const char* d = R"({"h":{"n":"t","m":"","t":""},"w":1})";
  RegisterModule(NewModuleInfo(
                     id, 10, [make]() -> std::unique_ptr<Module> { return make(); }, d),
                 games);
}

std::vector<std::string> Titles(std::initializer_list<const char*> names) {
  return std::vector<std::string>(names.begin(), names.end());
}

// A tree for one request {"cn": cn}; the request stays alive with it.
struct Tree : TreeRun {
  // cn is spliced in unquoted, so it must itself be valid JSON text.
  Tree(codes::GameId game, const std::string& cn)
      : TreeRun(game, Json::parse("{\"cn\":" + cn + "}")) {}
};

codes::FCode Set(codes::GameId game, const std::vector<std::string>& tickets) {
  codes::FCode set = codes::NewFCode(game);
  for (const std::string& t : tickets) set.AddStr(t);
  return set;
}

// Verdicts of a tree run over the tickets, by matching the survivors in order.
std::string RunVerdicts(codes::GameId game, const std::string& cn,
                        const std::vector<std::string>& tickets) {
  // The full set stays beside the clone because the run removes codes from the set it is given.
  codes::FCode all = Set(game, tickets);
  codes::FCode set = all.Clone();
  Tree tree(game, cn);
  tree.root.ExecuteMulti(set);
  std::string out;
  size_t next = 0;
  for (size_t i = 0; i < all.List().size(); ++i) {
    // The next survivor not yet claimed is compared with each ticket in turn. With tickets A B C
    // and survivors A C, A matches, B is compared with C and fails, C matches: "101".
    bool kept = next < set.List().size() && all.Text(i) == set.Text(next) &&
                all[i].IsFs() == set[next].IsFs();
    out += kept ? '1' : '0';
    next += kept ? 1 : 0;
  }
  // A survivor that never found its ticket leaves next short of the count, which is how a
  // reordered result shows.
  EXPECT_EQ(next, set.List().size()) << "survivors out of order";
  return out;
}

}  // namespace

void RegisterTestModules() {
  // Each test's SetUp may call this; the flag limits the registration to one per process.
  static std::once_flag once;
  std::call_once(once, [] {
    codec::positional::RegisterDigitCodecs();
    auto joxt = Titles({"全部", "奇数", "偶数"});
    auto dxxt = Titles({"全部", "大号", "小号"});
    auto lu = Titles({"全部", "0路", "1路", "2路"});
    File("t.s.dw", [] { return std::make_unique<FilterDw>(FHitDw, 7, 15); }, {10});
    File("t.hm012lu", [] { return std::make_unique<FilterDw>(FHit012Lu, 3, 8); }, {10});
    File("t.dzx", [] { return std::make_unique<FilterDw>(FHitDzx, 3, 8); }, {10});
    File("t.jobl", [] { return std::make_unique<FilterBoolValue>(CountOdd, 7); }, {10});
    File("t.dxbl", [] { return std::make_unique<FilterBoolValue>(CountBig, 7); }, {10});
    File("t.dxbl", [] { return std::make_unique<FilterBoolValue>(CountBig, 3); }, {4});
    File("t.hz.g", [] { return std::make_unique<FilterHzGroup>(); }, {10, 5});
    // The titles are captured by copy because the factory runs after these locals are gone. The 7
    // is the least number of choices a node must give.
    File("t.xt.012lu",
         [lu] { return std::make_unique<FilterXt>(std::make_shared<FCount012LXt>(), lu, 7); },
         {10});
    File("t.joxt",
         [joxt] { return std::make_unique<FilterXt>(std::make_shared<FCountJoXt>(), joxt, 7); },
         {10});
    File("t.dxxt",
         [dxxt] { return std::make_unique<FilterXt>(std::make_shared<FCountDxXt>(), dxxt, 7); },
         {10});
    // One id is filed three times, each time for another game and with a zone function of another
    // range: 1,000,000, 100,000 and 1,000 values.
    File("t.s.qj", [] { return std::make_unique<FilterZone>(std::make_shared<FFilterZoneQxc>()); },
         {10});
    File("t.s.qj",
         [] { return std::make_unique<FilterZone>(std::make_shared<FFilterZone>(100000)); }, {5});
    File("t.s.qj", [] { return std::make_unique<FilterZone>(std::make_shared<FFilterZone>(1000)); },
         {4});
  });
}

std::string Verdicts(codes::GameId game, const std::string& node,
                     const std::vector<std::string>& tickets) {
  std::string plain = RunVerdicts(game, "{\"p\":[{\"p\":[" + node + "]}]}", tickets);
  // The tolerance range runs from 0 to 0, so this group is expected to give the plain group's
  // verdicts.
  std::string tolerant = RunVerdicts(
      game, R"({"p":[{"e":{"c":true,"r":{"n":0,"x":0}},"p":[)" + node + "]}]}", tickets);
  EXPECT_EQ(plain, tolerant) << "plain and tolerant groups disagree: " << node;
  std::string checked;
  codes::FCode set = Set(game, tickets);
  for (size_t i = 0; i < set.List().size(); ++i) {
    // Each code gets a newly built tree, so nothing from one check can carry over to the next.
    Tree tree(game, "{\"p\":[" + node + "]}");
    checked += tree.root.Debug(set[i]).pass ? '1' : '0';
  }
  EXPECT_EQ(plain, checked) << "the check disagrees with the run: " << node;
  return plain;
}

std::string BuildError(codes::GameId game, const std::string& node) {
  try {
    // Building alone raises the errors of interest, so the tree is never run. Exceptions other
    // than Error pass through to the test.
    Tree tree(game, "{\"p\":[{\"p\":[" + node + "]}]}");
  } catch (const Error& e) {
    return e.what();
  }
  return "";
}

Json Check(codes::GameId game, const std::string& node, const std::string& ticket) {
  codes::FCode set = Set(game, {ticket});
  Tree tree(game, "{\"p\":[" + node + "]}");
  DebugResult r = tree.root.Debug(set[0]);
  // The node sits directly below the root, so its report is the first entry of the root's "v". The
  // Json is returned by value and outlives the tree.
  return r.report["v"][0];
}

}  // namespace kelto::filter::modules::testing
