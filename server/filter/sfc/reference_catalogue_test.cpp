/*
 * Checks the catalogue of reference-file conditions from three sides: the registered rows and
 * their descriptors, the verdicts of every condition on random codes, and the equality of
 * single-worker and parallel runs. Nodes supplies the parameter sets for the last two, built over
 * two random ticket files. Fixed seeds make a failure repeatable. The ranges are chosen so that
 * conditions split the codes, since a condition that keeps all or none would prove little.
 */
#include "filter/sfc/reference_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "filter/catalogue_testing.h"
#include "filter/group.h"
#include "filter/sfc/reference_mzxt.h"
#include "filter/sfc/reference_testing.h"
#include "lib/error.h"
#include "lib/executor.h"
#include "lot/id.h"

namespace kelto::filter::sfc {
namespace {

using testing::Files;
using testing::Node;
using testing::Ranges;

TEST(ReferenceCatalogueTest, Rows) {
  testing::Setup();
  RegisterReferenceConditions();  // a second call files nothing
  const Json help = ModulesHelp(lot::kZc14);
  // The order agrees with weight first and id second: mzdb stands before mzfb.max, both of weight
  // 105, although it is filed after it.
  const std::vector<std::string> rows = {"pjmz",    "pjmz.diff", "mzfb",          "mzfb.pl",
                                         "mzdb",    "mzdb.pl",   "mzfb.max",      "mzfb.max.diff",
                                         "fzmz",    "fzmz.diff", "tdtc"};
  // The rest of the 14-match catalogue may stand in the list too (another test of this program
  // files it): the rows keep their order among the others.
  std::vector<std::string> listed;
  for (const std::string& id : ModuleIds(help["i"])) {
    if (std::find(rows.begin(), rows.end(), id) != rows.end()) listed.push_back(id);
  }
  EXPECT_EQ(listed, rows);
  EXPECT_EQ(FindModule(help["i"], "pjmz").dump(),
            R"({"h":{"n":"平均命中 - 批量","m":"","t":""},"w":1,"c":{},"k":"pjmz"})");
  // The labels are the default condition that MatchLabels supplies: 14 of them, so index 13 holds
  // "14".
  EXPECT_EQ(FindModule(help["i"], "mzdb")["c"]["t"].size(), 14u);
  EXPECT_EQ(FindModule(help["i"], "mzdb")["c"]["t"][13], "14");
  const std::string pldb = R"({"h":{"n":"#批量对比 🚀🚀🚀","m":"～","t":"～"},"w":3,"k":"pldb.adv"})";
  EXPECT_EQ(FindModule(ModulesHelp(lot::kZc14)["g"], "pldb.adv").dump(), pldb);
  EXPECT_EQ(FindModule(ModulesHelp(lot::kRx9)["g"], "pldb.adv").dump(), pldb);
  EXPECT_THROW(GetModule(lot::kRx9, "pjmz"), Error) << "any-9 rows come with its source";
}

std::vector<std::string> RandomTickets(std::mt19937& rng, size_t n) {
  std::vector<std::string> out;
  for (size_t i = 0; i < n; ++i) {
    std::string t;
    for (int m = 0; m < 14; ++m) t += "310"[rng() % 3];
    // The generator is passed by reference, so successive calls continue one sequence and give
    // different tickets.
    out.push_back(t);
  }
  return out;
}

Json EveryFourthOut() {
  Json c = Json::array();
  // False at indexes 3, 7 and 11, which leaves eleven of the fourteen positions true.
  for (int i = 0; i < 14; ++i) c.push_back(i % 4 != 3);
  return c;
}

// One node per condition (and the tolerances where the check report and the test could part),
// over random reference tickets.
std::vector<Json> Nodes(const Json& a, const Json& b) {
  // A random ticket agrees with a random code at 14 / 3, about 4.67, positions on average, so the
  // ranges around that value keep some codes and drop others.
  const auto avg_row = [&a](double n, double x) {
    return Json{
        {"r", {{"e", {{"n", n}, {"x", x}}}, {"s", {{"n", 3}, {"x", 3.5}}}}}, {"f", a}, {"e", true}};
  };
  // The super-match range 0~0 lies inside the match range and holds nothing more.
  const Json diff_row = {{"r", {{"e", {{"n", -0.2}, {"x", 0.2}}}, {"s", {{"n", 0}, {"x", 0}}}}},
                         {"fa", a},
                         {"fb", b},
                         {"e", true}};
  const auto mzfb = [&a](Json e) {
    return Json{{"e", std::move(e)},
                {"c", EveryFourthOut()},
                {"h", Json::array({{{"c", true}, {"id", 4}, {"hit", Ranges(7, 11, 5, 13)}},
                                   {{"c", true}, {"id", 6}, {"hit", Ranges(1, 3, 0, 5)}},
                                   {{"c", true}, {"id", 2}, {"hit", Ranges(4, 7, 2, 9)}}})},
                {"f", a}};
  };
  const auto mzdb = [&a, &b](Json e) {
    return Json{
        {"e", std::move(e)},
        {"c", EveryFourthOut()},
        {"h", Json::array({{{"c", true}, {"ha", 4}, {"hb", 4}, {"hit", Ranges(-1, 1, -2, 2)}},
                           {{"c", true}, {"ha", 6}, {"hb", 5}, {"hit", Ranges(-2, 0, -3, 1)}}})},
        {"fa", a},
        {"fb", b}};
  };
  const auto pl = [](const char* id, int n, int x, std::vector<Json> sets) {
    // By the batch rule, 0~2 has a zero bound, so one failing record rejects the code; 1~1 turns
    // the tolerance on and demands exactly one failing record.
    return Node(id, {{"e", testing::Range(n, x)}, {"h", std::move(sets)}});
  };
  // An average of 4.6 lies in both rows' ranges and passes 0~0; 4.8 lies in the first only, which
  // makes one failure and passes 1~1 instead.
  const auto pjmz = [&avg_row](int n, int x) {
    return Node("pjmz", {{"e", testing::Range(n, x)},
                         {"h", Json::array({avg_row(4.5, 5), avg_row(4, 4.7)})}});
  };
  return {
      pjmz(0, 0),
      pjmz(1, 1),
      Node("pjmz.diff", {{"e", testing::Range(0, 0)}, {"h", Json::array({diff_row})}}),
      Node("mzfb", mzfb(Ranges(0, 0, 0, 0))),
      Node("mzfb", mzfb(Ranges(1, 1, 0, 1))),
      Node("mzfb", mzfb(Ranges(2, 3, 0, 3))),
      pl("mzfb.pl", 0, 2, {mzfb(Ranges(0, 1, 0, 0)), mzfb(Ranges(0, 0, 0, 0))}),
      pl("mzfb.pl", 1, 1, {mzfb(Ranges(0, 1, 0, 0)), mzfb(Ranges(0, 0, 0, 0))}),
      Node("mzfb.max", {{"c", EveryFourthOut()}, {"h", testing::Range(8, 9)}, {"f", a}}),
      Node("mzfb.max",
           {{"c", EveryFourthOut()}, {"t", true}, {"h", testing::Range(1, 2)}, {"f", a}}),
      Node("mzfb.max.diff",
           {{"c", EveryFourthOut()}, {"h", testing::Range(-1, 0)}, {"fa", a}, {"fb", b}}),
      Node("mzdb", mzdb(Ranges(0, 0, 0, 0))),
      Node("mzdb", mzdb(Ranges(1, 1, 0, 1))),
      Node("mzdb", mzdb(Ranges(2, 3, 0, 3))),
      pl("mzdb.pl", 0, 2, {mzdb(Ranges(0, 1, 0, 1)), mzdb(Ranges(0, 0, 0, 0))}),
      pl("mzdb.pl", 1, 1, {mzdb(Ranges(0, 1, 0, 1)), mzdb(Ranges(0, 0, 0, 0))}),
      Node("pldb.adv", {{"e", {{"c", true}, {"r", testing::Range(0, 0)}}}, {"fa", a}, {"fb", b}}),
      Node("fzmz", {{"c", EveryFourthOut()}, {"h", testing::Range(3, 4)}, {"f", a}}),
      Node("fzmz.diff",
           {{"c", EveryFourthOut()}, {"h", testing::Range(-1, 0)}, {"fa", a}, {"fb", b}}),
      Node("tdtc", {{"c", EveryFourthOut()},
                    {"t", 2},
                    {"h", testing::Range(235, 255)},
                    {"fa", a},
                    {"fb", b}}),
  };
}

// The one-code check gives the verdict of the run, for every condition; none keeps every code
// or none.
TEST(ReferenceCatalogueTest, CheckVerdictIsTheRunsVerdict) {
  std::mt19937 rng(43);
  const Json a = Files({RandomTickets(rng, 40)});
  const Json b = Files({RandomTickets(rng, 40)});
  const std::vector<std::string> codes = RandomTickets(rng, 300);
  for (const Json& node : Nodes(a, b)) {
    const std::string v = testing::Verdicts(node, codes);
    // A condition whose ranges keep nothing or drop nothing fails here, and the message names it
    // with its tolerance.
    EXPECT_NE(v.find('1'), std::string::npos) << node["m"] << " " << node["p"]["e"];
    EXPECT_NE(v.find('0'), std::string::npos) << node["m"] << " " << node["p"]["e"];
  }
  // mzxt is filed with the any-9 source: its module, on any-9 codes.
  std::vector<std::string> any9;
  // Blanks the last five matches and leaves nine played, with the length still 14.
  for (std::string t : RandomTickets(rng, 300)) any9.push_back(t.replace(9, 5, "#####"));
  const Json mzxt = Node(
      "mzxt", {{"f", Files({any9})},
               {"p", {{"p", Json::array({{{"h", {{"h", 6}, {"p", testing::Range(8, 14)}}}}})}}}});
  testing::Bound m(std::make_unique<FilterMzXt>(lot::kRx9), mzxt);
  // Shortened only after the node has been built, so the reference file holds all 300 codes while
  // the first 100 of them serve as candidates.
  any9.resize(100);
  const std::string v = m.Verdicts(any9, lot::kRx9);
  EXPECT_NE(v.find('1'), std::string::npos);
  EXPECT_NE(v.find('0'), std::string::npos);
}

// A run over 5,000 codes on every worker keeps the codes that one worker keeps, in order.
TEST(ReferenceCatalogueTest, ParallelRunKeepsTheSameCodes) {
  testing::Setup();
  std::mt19937 rng(4343);
  const Json a = Files({RandomTickets(rng, 60)});
  const Json b = Files({RandomTickets(rng, 60)});
  Json children = Json::array();
  // Each node is taken by value because "e" is added to it before it moves into the group.
  for (Json node : Nodes(a, b)) {
    node["e"] = {{"c", true}};
    children.push_back(std::move(node));
  }
  const Json cn = {{"p", Json::array({{{"e", {{"c", true}, {"r", testing::Range(0, 12)}}},
                                       {"p", std::move(children)}}})}};
  const codes::FCode source = testing::Set(RandomTickets(rng, 5000));
  const auto run = [&](int workers) {
    // The pool and the parameters are declared before the root, which is given pointers to both,
    // so they are destroyed after it.
    Executor pool(workers);
    const Json params = {{"cn", cn}};
    FilterParams fp;
    fp.Unmarshal(params);
    FilterRoot root(lot::kZc14, &pool);
    root.SetParams(&params);
    root.BeforeExecute(std::move(fp.cn));
    // ExecuteMulti filters the set in place; a clone gives the second run the full source again.
    codes::FCode set = source.Clone();
    root.ExecuteMulti(set);
    root.AfterExecute();
    return set.Slice();
  };
  const std::vector<std::string> one = run(1);
  // Neither an empty nor an untouched result would show that the runs filter alike.
  EXPECT_GT(one.size(), 0u);
  EXPECT_LT(one.size(), 5000u);
  // At least two workers are used even on a single processor, and comparing vectors checks the
  // order as well as the codes.
  EXPECT_EQ(run(std::max(2, WorkersFor(UsableProcessors()))), one);
}

}  // namespace
}  // namespace kelto::filter::sfc
