/*
 * Checks the two-zone hit condition for the 5+2 and the 6+1 game, comparing its verdicts, texts
 * and build errors with fixed expectations. HmppBound takes a module through SetParams and
 * BeforeExecute, leaves it open for queries and ends with AfterExecute when it is destroyed;
 * HmppBuildError takes the same path to catch a refusal. Tree wraps the same parameters as text
 * for Survivors, which counts the tickets left of a whole set. In the parameters "v" holds the
 * accepted hit counts and "c" the chosen numbers, with "r" for the front or red zone and "b" for
 * the back or blue one.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "filter/dlt/catalogue.h"
#include "filter/lotto/lotto_testing.h"
#include "filter/modules/hmpp_zones.h"
#include "filter/ssq/catalogue.h"
#include "lib/error.h"

namespace kelto::filter::lotto {
namespace {

// A module of the game bound to one node with "p" (none for a null p).
template <class Module>
struct HmppBound {
  // The node and the module get the addresses of the members p and root, not of the argument, so a
  // bound object must stay where it was built. When BeforeExecute throws, the constructor does not
  // finish and AfterExecute is not called.
  explicit HmppBound(Json params) : p(std::move(params)) {
    auto node = std::make_unique<Condition>();
    node->method = "hmpp";
    if (!p.is_null()) node->params = &p;
    module.SetParams(&root);
    module.BeforeExecute(std::move(node));
  }
  ~HmppBound() { module.AfterExecute(); }

  bool Keeps(codes::GameId game, const std::string& ticket) {
    // The ticket buffer is a temporary that lives until the end of this return statement, long
    // enough for Execute to read the view into it.
    return module.Execute(codes::NewCode(game)->NewDs(ticket).View());
  }
  // root and p are declared before module, so they are destroyed after it and the addresses it was
  // given hold for its whole life.
  Json root = Json::object();
  Json p;
  Module module;
};

// Returns the message of the refusal, or the empty text when building and teardown both went
// through. An exception that is not an Error is not caught here and fails the test.
template <class Module>
std::string HmppBuildError(Json p) {
  try {
    HmppBound<Module> b(std::move(p));
  } catch (const Error& e) {
    return e.what();
  }
  return "";
}

// The tree of one group holding the node {"m":"hmpp","p":p}.
std::string Tree(const Json& p) {
  // The braces of pairs make an object, while the lists around the node and the group are built
  // with Json::array so that they are surely arrays.
  Json node = {{"m", "hmpp"}, {"p", p}};
  Json group = Json::object();
  group["p"] = Json::array({node});
  Json root = Json::object();
  root["p"] = Json::array({group});
  return root.dump();
}

// Accepts exactly two hits among the front numbers 1 to 6 and no hit on the back number 12. "d" is
// added only for the removing variant, which turns the verdict round.
Json Dlt(bool del) {
  Json p = {{"v", {{"r", {2}}, {"b", {0}}}}, {"c", {{"r", {1, 2, 3, 4, 5, 6}}, {"b", {12}}}}};
  if (del) p["d"] = true;
  return p;
}

// Both variants see the same tickets and must give opposite verdicts. For the first ticket 01 and
// 02 lie in 1 to 6 and neither 03 nor 04 is 12, which gives 2+0.
TEST(LottoHmPpTest, FiveAndTwoVerdicts) {
  struct Case {
    const char* ticket;
    bool kept;
  };
  const Case cases[] = {
      {"01 02 10 11 20+03 04", true},   // two front hits, no back hit
      {"01 02 03 10 11+03 04", false},  // three front hits
      {"01 02 10 11 20+03 12", false},  // one back hit
  };
  HmppBound<TwoZoneHmPp<dlt::kGame>> keep(Dlt(false));
  HmppBound<TwoZoneHmPp<dlt::kGame>> drop(Dlt(true));
  codes::FCode set = codes::NewFCode(3);
  for (const Case& c : cases) {
    EXPECT_EQ(keep.Keeps(3, c.ticket), c.kept) << c.ticket;
    EXPECT_EQ(drop.Keeps(3, c.ticket), !c.kept) << c.ticket;
    set.AddStr(c.ticket);
  }
  // One of the three tickets matches 2+0, so keeping leaves 1 and removing leaves the other 2.
  EXPECT_EQ(testing::Survivors(3, set, Tree(Dlt(false))), 1);
  EXPECT_EQ(testing::Survivors(3, set, Tree(Dlt(true))), 2);

  // The check of a removed ticket still reports its hits and that it matched.
  const codes::ByteBuffer first = codes::NewCode(3)->NewDs(cases[0].ticket);
  // "v" holds the ticket's own hits and "r" marks a match before "d" is applied, so a removed
  // ticket has "r" and still fails. The reports are compared as whole strings, so the order of the
  // keys counts too.
  const DebugResult r = drop.module.Debug(first.View());
  EXPECT_FALSE(r.pass);
  EXPECT_EQ(r.report.dump(), R"({"m":"hmpp","f":"滤除|1,2,3,4,5,6+12=2+0","v":"2+0","r":true})");
  const codes::ByteBuffer third = codes::NewCode(3)->NewDs(cases[2].ticket);
  const DebugResult miss = keep.module.Debug(third.View());
  EXPECT_FALSE(miss.pass);
  EXPECT_EQ(miss.report.dump(), R"({"m":"hmpp","f":"保留|1,2,3,4,5,6+12=2+0","v":"2+1"})");

  // A compound ticket never passes.
  codes::FCode compound = codes::NewFCode(3);
  // By its numbers this ticket would match, with 01 and 02 as front hits and no 12, so the refusal
  // comes from its being compound and not from the hits.
  compound.AddStr("01 02 10 11 20 21+03 04");
  ASSERT_TRUE(compound.List()[0].IsFs());
  EXPECT_FALSE(keep.module.Execute(compound.List()[0]));
}

TEST(LottoHmPpTest, Texts) {
  Json p = Dlt(false);
  p["v"]["r"] = {2, 3};
  EXPECT_EQ(HmppBound<TwoZoneHmPp<dlt::kGame>>(p).module.limit().String(),
            "保留|1,2,3,4,5,6+12=2,3+0");
  EXPECT_EQ(modules::ParamsHmPpZones(modules::HmPpLayout{5, 2, 5, 2, 35, 12}).String(), "保留|+=+");
  // Only a JSON true switches to removal: the string "true" and the number 1 are accepted without
  // an error but leave del false.
  for (const Json& d : {Json("true"), Json(1)}) {
    p["d"] = d;
    EXPECT_FALSE(HmppBound<TwoZoneHmPp<dlt::kGame>>(p).module.limit().del) << d.dump();
  }
}

// 6+1: the blue hit count is 0 or 1, so blues 1-8 with count [1] pass blues 1-8 only.
TEST(LottoHmPpTest, SixAndOneBlue) {
  // The red counts list 0 to 6, which covers any possible result, so the blue zone alone decides.
  const Json p = {{"v", {{"r", {0, 1, 2, 3, 4, 5, 6}}, {"b", {1}}}},
                  {"c", {{"r", {1}}, {"b", {1, 2, 3, 4, 5, 6, 7, 8}}}}};
  HmppBound<TwoZoneHmPp<ssq::kGame>> f(p);
  for (int blue = 1; blue <= 16; ++blue) {
    const std::string ticket = fmt::format("01 02 03 04 05 06+{:02d}", blue);
    EXPECT_EQ(f.Keeps(2, ticket), blue <= 8) << ticket;
  }
  codes::FCode set = codes::NewFCode(2);
  set.AddStr("01 02 03 04 05 06+01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16");
  // Split turns the compound ticket into one single ticket per blue number, since six reds give
  // one combination: 1 × 16 = 16.
  set.Split();
  ASSERT_EQ(set.Count(), 16);
  EXPECT_EQ(testing::Survivors(2, set, Tree(p)), 8);
}

// A zone without numbers is no condition: the red numbers and hits alone decide, whatever
// hits the blue zone names.
TEST(LottoHmPpTest, OneZoneLeftEmpty) {
  const Json p = {{"v", {{"r", {0, 1}}, {"b", {0, 1}}}}, {"c", {{"r", {1, 4, 16, 22, 26, 31}}}}};
  const Json no_blue_hits = {{"v", {{"r", {0, 1}}}}, {"c", {{"r", {1, 4, 16, 22, 26, 31}}}}};
  struct Case {
    const char* ticket;
    bool kept;
  };
  // The blue numbers 16, 01 and 04 are also among the chosen reds, which shows that the zones are
  // counted apart. If blue 01 counted as a red hit, the second ticket would have two hits and be
  // refused.
  const Case cases[] = {
      {"02 03 05 06 07 08+16", true},   // no red hit
      {"01 03 05 06 07 08+01", true},   // one
      {"01 04 05 06 07 08+04", false},  // two
  };
  for (const Json& q : {p, no_blue_hits}) {
    HmppBound<TwoZoneHmPp<ssq::kGame>> f(q);
    for (const Case& c : cases) EXPECT_EQ(f.Keeps(2, c.ticket), c.kept) << q.dump() << c.ticket;
  }
  // Blue numbers alone: 6+1 tickets with blue 01 … 08.
  codes::FCode set = codes::NewFCode(2);
  set.AddStr("01 02 03 04 05 06+01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16");
  set.Split();
  EXPECT_EQ(testing::Survivors(2, set, Tree({{"v", {{"b", {1}}}},
                                             {"c", {{"b", {1, 2, 3, 4, 5, 6, 7, 8}}}}})),
            8);
}

// The expected messages also fix the order of the checks: numbers in at least one zone, then front
// counts, then back counts. Counts are required just for a zone that has numbers, so {"r":[1]} in
// both "v" and "c" is enough.
TEST(LottoHmPpTest, RefusedParameters) {
  struct Case {
    const char* what;
    const char* p;  // "null" for a node without "p"
    const char* dlt;
    const char* ssq;
  };
  const char* ok = "";
  const char* bad = "无效参数设置";
  // The same parameters go to both games because their limits differ: front number 34 fits 5+2 but
  // not 6+1, and back number 13 fits 6+1 but not 5+2.
  const Case cases[] = {
      {"no p", "null", bad, bad},
      {"nothing", "{}", "请选择要匹配的号码", "请选择要匹配的号码"},
      {"no v, no c", R"({"d":true})", "请选择要匹配的号码", "请选择要匹配的号码"},
      {"no c", R"({"v":{"r":[1],"b":[0]}})", "请选择要匹配的号码", "请选择要匹配的号码"},
      {"empty c", R"({"v":{"r":[1],"b":[0]},"c":{"r":[],"b":[]}})", "请选择要匹配的号码",
       "请选择要匹配的号码"},
      {"no v", R"({"c":{"r":[1],"b":[1]}})", "前区命中个数为空", "红球命中个数为空"},
      {"empty v r", R"({"v":{"r":[],"b":[0]},"c":{"r":[1],"b":[1]}})", "前区命中个数为空",
       "红球命中个数为空"},
      {"no v b", R"({"v":{"r":[1]},"c":{"r":[1],"b":[1]}})", "后区命中个数为空",
       "蓝球命中个数为空"},
      {"no back numbers", R"({"v":{"r":[1],"b":[0]},"c":{"r":[1],"b":[]}})", ok, ok},
      {"no back numbers nor counts", R"({"v":{"r":[1]},"c":{"r":[1]}})", ok, ok},
      {"no front numbers nor counts", R"({"v":{"b":[0]},"c":{"b":[1]}})", ok, ok},
      {"all there", R"({"v":{"r":[1],"b":[0]},"c":{"r":[1],"b":[1]}})", ok, ok},
      {"front count 6", R"({"v":{"r":[6],"b":[0]},"c":{"r":[1],"b":[1]}})", bad, ok},
      {"front count 7", R"({"v":{"r":[7],"b":[0]},"c":{"r":[1],"b":[1]}})", bad, bad},
      {"back count 2", R"({"v":{"r":[1],"b":[2]},"c":{"r":[1],"b":[1]}})", ok, bad},
      {"back count 3", R"({"v":{"r":[1],"b":[3]},"c":{"r":[1],"b":[1]}})", bad, bad},
      {"front number 34", R"({"v":{"r":[1],"b":[0]},"c":{"r":[34],"b":[1]}})", ok, bad},
      {"front number 36", R"({"v":{"r":[1],"b":[0]},"c":{"r":[36],"b":[1]}})", bad, bad},
      {"back number 13", R"({"v":{"r":[1],"b":[0]},"c":{"r":[1],"b":[13]}})", bad, ok},
      {"back number 17", R"({"v":{"r":[1],"b":[0]},"c":{"r":[1],"b":[17]}})", bad, bad},
      {"negative", R"({"v":{"r":[-1],"b":[0]},"c":{"r":[1],"b":[1]}})", bad, bad},
      {"zero front number", R"({"v":{"r":[1],"b":[0]},"c":{"r":[0],"b":[1]}})", bad, bad},
      {"zero back number", R"({"v":{"r":[1],"b":[0]},"c":{"r":[1],"b":[0]}})", bad, bad},
      {"count 0 of numbers 1", R"({"v":{"r":[0],"b":[0]},"c":{"r":[1],"b":[1]}})", ok, ok},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HmppBuildError<TwoZoneHmPp<dlt::kGame>>(Json::parse(c.p)), c.dlt) << c.what;
    EXPECT_EQ(HmppBuildError<TwoZoneHmPp<ssq::kGame>>(Json::parse(c.p)), c.ssq) << c.what;
  }
  // Here any Error will do, since the test asks for a refusal without fixing its text.
  EXPECT_NE(HmppBuildError<TwoZoneHmPp<dlt::kGame>>(
                Json::parse(R"({"v":{"r":["1"],"b":[0]},"c":{"r":[1],"b":[1]}})")),
            "")
      << "a member that is not an integer";
}

}  // namespace
}  // namespace kelto::filter::lotto
