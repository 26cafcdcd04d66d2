// The lotto games' filter routes (6+1, 5+2, 7-of-30) through HTTP against the real binary: the
// module lists, a run over each game's own code source and the check of one ticket.
#include <gtest/gtest.h>

#include "route_suite.h"

namespace kelto::e2e {
namespace {

class LottoRoutes : public RouteSuite {};

TEST_F(LottoRoutes, ModuleLists) {
  for (int game : {2, 3, 9}) {
    auto res = cli_->Get("/v1/tools/filter/" + std::to_string(game) + "/module");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    const Json list = Json::parse(res->body);
    std::vector<std::string> ids;
    for (const Json& e : list["i"]) ids.push_back(e["k"]);
    std::vector<std::string> want = {"hmpp", "s.dw", "dh",   "hm0lu", "hm1lu", "hm2lu", "jh",
                                     "zh",   "hz",   "hz.g", "hzw",   "jhhz",  "ohhz",  "pjz",
                                     "zhhz", "ac",   "jhjj", "kjgl",  "zygs"};
    if (game == 9) std::erase(want, "kjgl");
    EXPECT_EQ(ids, want) << game;
  }
}

TEST_F(LottoRoutes, RunAndCheck) {
  struct Case {
    int game;
    const char* co;
    Json node;
    int64_t kept;
  };
  const Case cases[] = {
      // 7 red sets (sums 21-27) × blues 1 and 2: three totals of 24-26 with each blue.
      {2, "01 02 03 04 05 06 07+01 02", {{"m", "hz"}, {"p", {{"v", {{"n", 24}, {"x", 26}}}}}}, 6},
      // 6 front sets × 1 back pair; front hits among 01-02 must be 2.
      {3,
       "01 02 03 04 05 06+01 02",
       {{"m", "hmpp"},
        {"p", {{"v", {{"r", {2}}, {"b", {0, 1, 2}}}}, {"c", {{"r", {1, 2}}, {"b", {1}}}}}}},
       4},
      // 8 sets of seven of 01-08: big numbers (16+) never.
      {9, "01 02 03 04 05 06 07 08", {{"m", "dh"}, {"p", {{"v", {0}}}}}, 8},
  };
  for (const Case& c : cases) {
    const Json run = {{"m", "f"}, {"p", {{"co", c.co}, {"cn", Group(Group(c.node))}}}};
    const Json r = Post(*cli_, "/v1/tools/filter/" + std::to_string(c.game), run);
    ASSERT_TRUE(r.contains("result")) << r.dump();
    EXPECT_EQ(r["result"]["ono"], c.kept) << c.game;
  }

  const Json hmpp = {{"m", "hmpp"},
                     {"p",
                      {{"v", {{"r", {2}}, {"b", {0}}}},
                       {"c", {{"r", {1, 2, 3, 4, 5, 6}}, {"b", {12}}}}}}};
  Json test = {{"p", {{"co", "01 02 10 11 20+03 04"}, {"pp", Group(hmpp)}}}};
  Json r = Post(*cli_, "/v1/tools/filter/3/test", test);
  ASSERT_TRUE(r.contains("result")) << r.dump();
  EXPECT_EQ(r["result"]["k"], true);
  EXPECT_EQ(r["result"]["v"][0]["v"], "2+0") << r.dump();
  r = Post(*cli_, "/v1/tools/filter/3", {{"m", "f"}, {"p", {{"cn", Group(Group(hmpp))}}}});
  ASSERT_TRUE(r.contains("error")) << r.dump();
  EXPECT_EQ(r["error"]["message"], "无效号码参数");
}

}  // namespace
}  // namespace kelto::e2e
