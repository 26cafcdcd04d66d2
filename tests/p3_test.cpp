// The two 3-digit games' filter routes through HTTP against the real binary: their module
// lists, a run over their own code source and the check of one ticket.
#include <gtest/gtest.h>

#include "route_suite.h"

namespace kelto::e2e {
namespace {

class P3Routes : public RouteSuite {
 protected:
  // Accepts the list either bare or wrapped in "result". A failed request gives a null Json, which
  // cannot equal a real list.
  Json Modules(int game) {
    auto res = cli_->Get("/v1/tools/filter/" + std::to_string(game) + "/module");
    if (!res || res->status != 200) return Json();
    Json reply = Json::parse(res->body);
    return reply.contains("result") ? reply["result"] : reply;
  }
};

// This suite's database holds no draws: omissions have nothing to count, and every route that
// reads them asks for another query, as the chart line does.
TEST_F(P3Routes, OmissionsOfAnEmptyDatabaseAskForAnotherQuery) {
  // An omission condition with the range 0 to 10. It is well formed, so the error expected below
  // comes from the missing draws and not from the parameters.
  const Json yl = {{"m", "yl.zx"}, {"p", {{"v", {{"n", 0}, {"x", 10}}}}}};
  const std::pair<std::string, Json> requests[] = {
      {"/v1/omit?id=4", {{"f", {"hz"}}, {"i", 0}}},
      {"/v1/omit/table/1", {{"f", {"bz"}}, {"i", 0}}},
      {"/v1/tools/filter/4",
       {{"m", "f"}, {"p", {{"co", "0123456789 0123456789 0123456789"}, {"cn", Group(Group(yl))}}}}},
  };
  for (const auto& [path, body] : requests) {
    Json r = Post(*cli_, path, body);
    EXPECT_EQ(r["error"]["message"], "查询内容为空，请调整查询条件") << path << " " << r.dump();
  }
}

TEST_F(P3Routes, ModuleLists) {
  const Json list = Modules(4);
  std::vector<std::string> ids;
  for (const Json& e : list["i"]) ids.push_back(e["k"]);
  // Comparing vectors checks the order as well as the names, so a module added, dropped or moved
  // on the server needs the same change here.
  EXPECT_EQ(ids,
            (std::vector<std::string>{
                "hmlx",     "s.dw",   "zxpp",   "ch",     "dh",    "jh",      "s.qj",      "zh",
                "hz",       "hzw",    "jhhz",   "ohhz",   "wjh",   "zhhz",    "emc",       "emzx",
                "s.em",     "zd",     "zx",     "jhjj",   "dzx",   "hm012lu", "xt.012lu",  "joxt",
                "jobl",     "dxbl",   "dxxt",   "zxlx",   "zxzs",  "zxzsdb",  "zxzsdb.v2", "kjgl",
                "yl.012lu", "yl.dw1", "yl.dw2", "yl.dw3", "yl.hz", "yl.zx",   "zygs"}));
  // Counted instead of searched for, so a sorting entry listed twice fails too.
  int hot = 0;
  for (const Json& e : list["g"]) hot += e["k"] == "sort.hot" ? 1 : 0;
  EXPECT_EQ(hot, 1);
  // Compares the whole reply, labels and defaults included, not just the ids: both games must
  // offer exactly the same modules.
  EXPECT_EQ(Modules(1), list);
}

TEST_F(P3Routes, RunAndCheck) {
  for (int game : {4, 1}) {
    const std::string path = "/v1/tools/filter/" + std::to_string(game);
    Json hmlx = {{"m", "hmlx"},
                 {"p", Json::parse(R"({"z":{"i":0,"t":"基本类型"},"v":[4],)"
                                   R"("t":["ABB","ABA","BBA","AAA","ABC"],"d":true})")}};
    // The code source gives ten digits for each of three positions, 1000 codes in all. Those with
    // three different digits number 10 × 9 × 8 = 720, and the expected 280 is the rest: 10 triples
    // and 270 codes with one pair. That fits entry 4 of the type list, "ABC", being the kind taken
    // out.
    Json run = {{"m", "f"},
                {"p", {{"co", "0123456789 0123456789 0123456789"}, {"cn", Group(Group(hmlx))}}}};
    Json r = Post(*cli_, path, run);
    ASSERT_TRUE(r.contains("result")) << r.dump();
    EXPECT_EQ(r["result"]["ono"], 280) << game;
    // The same request is changed step by step: first without a code source, then with a
    // four-digit code. The condition stays valid throughout, so each error can only concern the
    // codes.
    run["p"].erase("co");
    r = Post(*cli_, path, run);
    ASSERT_TRUE(r.contains("error")) << r.dump();
    EXPECT_EQ(r["error"]["message"], "无效号码参数");
    run["p"]["co"] = "1234";
    r = Post(*cli_, path, run);
    ASSERT_TRUE(r.contains("error")) << r.dump();
    EXPECT_EQ(r["error"]["message"], "无效3D、排列3号码: 1234");

    // Flags stand at the index of their digit; those at 1 and 9 are set. Ticket 911 holds both
    // digits, hence the value "1,9" and a true result.
    Json zxpp = {
        {"m", "zxpp"},
        {"p", {{"v", {false, true, false, false, false, false, false, false, false, true}}}}};
    Json test = {{"p", {{"co", "911"}, {"pp", Group(Group(zxpp))}}}};
    r = Post(*cli_, path + "/test", test);
    ASSERT_TRUE(r.contains("result")) << r.dump();
    EXPECT_EQ(r["result"]["k"], true) << r.dump();
    // The reply mirrors the nesting of the request: the first index picks the inner group, the
    // second the zxpp node within it.
    EXPECT_EQ(r["result"]["v"][0]["v"][0]["v"], "1,9") << r.dump();
    EXPECT_EQ(r["result"]["v"][0]["v"][0]["r"], true) << r.dump();
  }
}

// A choice list that chooses nothing is refused with the module's own text, as are numbers
// outside the game's range, and nothing runs.
TEST_F(P3Routes, EmptyAndOutOfRangeChoicesAreRefused) {
  struct Case {
    int game;
    const char* node;
    const char* message;
  };
  // An empty selection comes both as an empty list and as flags that are all false, and both must
  // give the same text. The last two cases name a number one past the end of the range: 16 for the
  // 5-of-15 game and 31 for the 7-of-30 game.
  const Case cases[] = {
      {4,
       R"({"m":"hmlx","p":{"z":{"i":0,"t":"基本类型"},"v":[],"t":["ABB","ABA","BBA","AAA","ABC"]}})",
       "号码类型为空"},
      {4, R"({"m":"emzx","p":{"v":[]}})", "二码组选为空"},
      {1, R"({"m":"emzx","p":{"v":[false,false]}})", "二码组选为空"},
      {4, R"({"m":"zxpp","p":{"v":[]}})", "组选号码为空"},
      {11, R"({"m":"hmpp","p":{"v":[1],"c":[16]}})", "无效参数设置"},
      {9, R"({"m":"hmpp","p":{"v":[1],"c":[31]}})", "无效参数设置"},
  };
  for (const Case& c : cases) {
    // Each game gets a code that is valid for it, so the refusal must come from the condition and
    // not from the code source.
    const std::string co = c.game == 11  ? "01 02 03 04 05"
                           : c.game == 9 ? "01 02 03 04 05 06 07"
                                         : "123";
    Json run = {{"m", "f"}, {"p", {{"co", co}, {"cn", Group(Group(Json::parse(c.node)))}}}};
    Json r = Post(*cli_, "/v1/tools/filter/" + std::to_string(c.game), run);
    ASSERT_TRUE(r.contains("error")) << c.node << " " << r.dump();
    EXPECT_EQ(r["error"]["message"], c.message) << c.node;
  }
  // The whole range of the 5-of-15 game still runs.
  Json ok = {{"m", "f"},
             {"p",
              {{"co", "01 02 03 04 05"},
               {"cn", Group(Group(Json::parse(R"({"m":"hmpp","p":{"v":[1],"c":[15]}})")))}}}};
  // Number 15 is the highest one allowed; together with the refused 16 above it pins the limit
  // from both sides.
  EXPECT_TRUE(Post(*cli_, "/v1/tools/filter/11", ok).contains("result"));
}

}  // namespace
}  // namespace kelto::e2e
