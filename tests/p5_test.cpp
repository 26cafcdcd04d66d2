// The five-digit game's filter routes through HTTP against the real binary: its module list,
// a run over its own code source and the check of one ticket.
#include <gtest/gtest.h>

#include "route_suite.h"

namespace kelto::e2e {
namespace {

class P5Routes : public RouteSuite {};

TEST_F(P5Routes, ModuleList) {
  auto res = cli_->Get("/v1/tools/filter/5/module");
  ASSERT_TRUE(res);
  ASSERT_EQ(res->status, 200);
  Json reply = Json::parse(res->body);
  // The list may come bare or wrapped in "result"; both forms are accepted.
  Json list = reply.contains("result") ? reply["result"] : reply;
  std::vector<std::string> ids;
  for (const Json& e : list["i"]) ids.push_back(e["k"]);
  EXPECT_EQ(ids, (std::vector<std::string>{"s.dw",    "s.qj",     "ch",     "dd",   "dh",   "jh",
                                           "zh",      "hz",       "hz.g",   "hzw",  "jhhz", "ohhz",
                                           "wjh",     "zhhz",     "zd",     "zx",   "jhjj", "dzx",
                                           "hm012lu", "xt.012lu", "joxt",   "jobl", "dxbl", "dxxt",
                                           "zxlx",    "zxzs",     "zxzsdb", "kjgl", "zygs"}));
  bool hot = false;
  for (const Json& e : list["g"]) hot = hot || e["k"] == "sort.hot";
  EXPECT_TRUE(hot);
  // Index 1 is "s.qj" in the order checked above. Its first segment spans 33,333 of the 100,000
  // codes, about a third.
  EXPECT_EQ(list["i"][1]["c"]["t"][0][0], "00000 ~ 33332");
}

TEST_F(P5Routes, RunAndCheck) {
  const Json all = Json::parse("[0,1,2,3,4,5,6,7,8,9]");
  // Ten digits in each of five positions give all 100,000 codes. A digit sum of 45 needs five
  // nines (5 × 9), so 99999 is the only code that can stay.
  Json run = {{"m", "f"},
              {"p",
               {{"co", {all, all, all, all, all}},
                {"cn", Group(Group({{"m", "hz"}, {"p", {{"v", {45}}}}}))}}}};
  Json r = Post(*cli_, "/v1/tools/filter/5", run);
  ASSERT_TRUE(r.contains("result")) << r.dump();
  EXPECT_EQ(r["result"]["ono"], 1);
  EXPECT_EQ(r["result"]["co"], Json::array({"99999"}));
  run["p"].erase("co");
  r = Post(*cli_, "/v1/tools/filter/5", run);
  ASSERT_TRUE(r.contains("error")) << r.dump();
  EXPECT_EQ(r["error"]["message"], "无效号码参数");

  // The ticket equals three of the four lines in the text, yet the expected value is 2, so the
  // module does not simply count equal lines. The hit range of 2 to 2 accepts just that value.
  Json zxlx = {{"m", "zxlx"},
               {"p",
                {{"c", {true, true, true, true, true}},
                 {"h", Json::parse(R"([{"c":true,"id":5,"hit":{"e":{"n":2,"x":2}}}])")},
                 {"f", Json::parse(R"([{"v":"12345\n12345\n00000\n12345"}])")}}}};
  Json test = {{"p", {{"co", "12345"}, {"pp", Group(Group(zxlx))}}}};
  r = Post(*cli_, "/v1/tools/filter/5/test", test);
  ASSERT_TRUE(r.contains("result")) << r.dump();
  EXPECT_EQ(r["result"]["k"], true);
  // The indices lead through the inner group, the zxlx node and then that node's own list of
  // values, one level deeper than for a node with a single value.
  EXPECT_EQ(r["result"]["v"][0]["v"][0]["v"][0]["v"], 2) << r.dump();
  // Walks through both groups to the node's "c" and clears its five position flags. All else stays
  // as in the accepted request, so the error is due to them alone.
  test["p"]["pp"]["p"][0]["p"][0]["p"]["c"] = {false, false, false, false, false};
  r = Post(*cli_, "/v1/tools/filter/5/test", test);
  ASSERT_TRUE(r.contains("error")) << r.dump();
  EXPECT_EQ(r["error"]["message"], "未选择计算位置");
}

}  // namespace
}  // namespace kelto::e2e
