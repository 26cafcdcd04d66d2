/*
 * Runs the replacement step on short any-9 code lists and compares the joined text of the result,
 * or the error message, with a literal. Replace takes the step through SetParams, BeforeExecute,
 * ExecuteMulti and AfterExecute, so a table row needs only codes, parameters and request keys. The
 * three tests cover replacement order and repeats, the odds order, and refused parameters.
 */
#include "filter/sfc/hmth/hmth.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codec/rx9/rx9.h"
#include "filter/condition.h"
#include "lib/error.h"
#include "testing/env.h"

namespace kelto::filter::sfc::hmth {
namespace {

// The call runs during static initialization, ahead of the tests; nothing reads the pointer, hence
// the attribute.
[[maybe_unused]] ::testing::Environment* const kEnvironment =
    kelto::testing::AddGameEnvironment({}, nullptr);

// Odds of 14 matches; match `favourite` (from 1) has the smallest lowest odds.
std::string Odds(int favourite, int matches = 14) {
  std::string od;
  // The other matches tie at 2.00, so the tests rely only on the first place of the odds order,
  // which the 1.10 gives to the favourite.
  for (int m = 1; m <= matches; ++m) od += m == favourite ? "1.10 5.00 8.00 " : "2.00 3.00 3.50 ";
  return od;
}

// The codes after the step with parameters p (request keys `root` beside "cn"), joined by " ",
// or the error.
std::string Replace(const std::vector<std::string>& codes, const Json& p,
                    Json root = Json::object()) {
  codes::FCode set = codec::rx9::NewFCode();
  for (const std::string& c : codes) set.AddStr(c);
  const Json node = {{"m", "hmth"}, {"p", p}};
  std::unique_ptr<Condition> c = GetCondition();
  c->Unmarshal(&node);
  Filter step(17);
  // The step gets a pointer to root, which as a by-value parameter outlives the calls below.
  step.SetParams(&root);
  try {
    step.BeforeExecute(std::move(c));
  } catch (const Error& e) {
    // A refused BeforeExecute is followed by AfterExecute too, so both ways out of Replace end the
    // step alike.
    step.AfterExecute();
    return e.what();
  }
  step.ExecuteMulti(set);
  step.AfterExecute();
  std::string out;
  for (size_t i = 0; i < set.List().size(); ++i) out += (i ? " " : "") + set.Text(i);
  return out;
}

Json P(const char* text) { return Json::parse(text); }

TEST(NumberReplacementTest, ReplacesInOrder) {
  struct Case {
    const char* p;
    std::vector<std::string> codes;
    const char* want;
  };
  // In the four-code row with "u", 010310310 becomes 310310310, equal to the fourth code, so three
  // codes remain in their first order.
  const Case cases[] = {
      {R"({"p":[{"i":[1,2],"f":"","t":"3"}]})", {"013013013#####", "100100100#####"},
       "333013013##### 330100100#####"},
      {R"({"p":[{"i":[5],"f":"1","t":"0"}]})", {"310310310#####", "310330310#####"},
       "310300310##### 310330310#####"},
      // The second replacement sees the first one's result.
      {R"({"p":[{"i":[1],"f":"1","t":"3"},{"i":[1],"f":"3","t":"0"}]})",
       {"110310310#####", "310310310#####", "010310310#####"},
       "010310310##### 010310310##### 010310310#####"},
      {R"({"p":[{"i":[9],"f":"","t":"#"},{"i":[10],"f":"#","t":"1"}]})", {"310310310#####"},
       "31031031#1####"},
      {R"({"p":[{"i":[2],"f":"","t":"*"}]})", {"310310310#####"}, "3*0310310#####"},
      // Without "u" equal codes stay; with it the first of them stays, in its place.
      {R"({"p":[{"i":[1],"f":"","t":"3"}]})", {"110310310#####", "310310310#####"},
       "310310310##### 310310310#####"},
      {R"({"p":[{"i":[1],"f":"","t":"3"}],"u":true})",
       {"111111111#####", "010310310#####", "000000000#####", "310310310#####"},
       "311111111##### 310310310##### 300000000#####"},
      {R"({"u":true})", {"310310310#####", "310310310#####"}, "310310310#####"},
      {R"({})", {"310310310#####"}, "310310310#####"},
  };
  for (const Case& c : cases) EXPECT_EQ(Replace(c.codes, P(c.p)), c.want) << c.p;
}

TEST(NumberReplacementTest, OddsOrderNamesTheFavouriteFirst) {
  // Odds(3) puts match 3 first, so place 1 rewrites the third entry, 310… to 311…; without "o" the
  // same number rewrites the first entry, giving 110….
  const Json od = {{"od", Odds(3)}};
  EXPECT_EQ(Replace({"310310310#####"}, P(R"({"p":[{"i":[1],"f":"","t":"1"}],"o":true})"), od),
            "311310310#####");
  EXPECT_EQ(Replace({"310310310#####"}, P(R"({"p":[{"i":[1],"f":"","t":"1"}]})"), od),
            "110310310#####")
      << "without o the match number counts";
}

TEST(NumberReplacementTest, RefusesBadParameters) {
  struct Case {
    const char* p;
    Json root;
    const char* want;
  };
  // The row with "f":"10" and no "t" pins the order of the checks: the missing target is reported
  // before the overlong source. Match 14 over odds of 13 matches is refused although the codes
  // have 14 entries, because with "o" the odds set the bound.
  const Case cases[] = {
      {R"({"p":[{"i":[1],"f":"10","t":"3"}]})", Json::object(), "不支持替换复式号码"},
      {R"({"p":[{"i":[1],"f":"1","t":"31"}]})", Json::object(), "不支持替换复式号码"},
      {R"({"p":[{"i":[1],"f":"1","t":""}]})", Json::object(), "替换号码不允许为空"},
      {R"({"p":[{"i":[1],"f":"10"}]})", Json::object(), "替换号码不允许为空"},
      {R"({"p":[{"i":[15],"t":"3"}]})", Json::object(), "无效过滤参数"},
      {R"({"p":[{"i":[0],"t":"3"}]})", Json::object(), "无效过滤参数"},
      {R"({"p":[{"i":[-1],"t":"3"}]})", Json::object(), "无效过滤参数"},
      {R"({"p":[{"i":[14],"t":"3"}],"o":true})", Json::object(), "请先选择期号或自定义赔率"},
      {R"({"p":[{"i":[14],"t":"3"}],"o":true})", Json{{"od", Odds(1, 13)}}, "无效过滤参数"},
      {R"({"p":[{"i":[1],"t":"3"}],"o":true})", Json{{"od", "1 2"}}, "无效赔率1\t2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Replace({"310310310#####"}, P(c.p), c.root), c.want) << c.p;
  }
  // Match 14 is the largest number accepted without odds, and an absent "f" replaces even an
  // unplayed entry.
  EXPECT_EQ(Replace({"310310310#####"}, P(R"({"p":[{"i":[14],"t":"3"}]})")), "310310310####3");
}

}  // namespace
}  // namespace kelto::filter::sfc::hmth
