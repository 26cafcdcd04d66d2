// The 14-match pool filter routes through the real route table: the module list, runs over the
// pool's code source with the metric conditions, number extension and the wheel reduction.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "codec/register.h"
#include "codes/store.h"
#include "core/route_testing.h"
#include "core/router.h"
#include "core/routes.h"
#include "core/settings.h"
#include "db/path.h"
#include "filter/common_modules.h"
#include "filter/module.h"
#include "filter/sfc/catalogue.h"
#include "lib/error.h"
#include "testing/fixture.h"
#include "workbench/settings_store.h"

namespace kelto::core {
namespace {

namespace fs = std::filesystem;

const char* const kThrees = "33333333333333";

class FootballRoutes : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    StartRouteTestProcess();
    // The factory and the catalogue live to the process end, and so does their folder.
    static kelto::testing::TempDir* dir = [] {
      auto* d = new kelto::testing::TempDir;
      const fs::path root = d->path();
      fs::create_directories(root / "db");
      fs::create_directories(root / "f");
      codes::SetTempPath(root / "t");
      workbench::SetFilesPath(root / "f");
      filter::sfc::RegisterCatalogue();
      // Another suite of this process may have filed the common steps already.
      try {
        filter::GetModule(0, "sort.asc");
      } catch (const Error&) {
        filter::RegisterCommonModules();
      }
      return d;
    }();
    dir_ = dir;
  }

  void SetUp() override {
    db::SetDBPath(dir_->path() + "/db");
    GetSettings().files_path = dir_->path() + "/f";
    GetSettings().temp_path = dir_->path() + "/t";
    InitRouter(router_);
  }

  Json Call(const std::string& method, const std::string& path, const std::string& body = "") {
    return Json::parse(DispatchRequest(router_, method, path, body).body);
  }

  // A run of game 18 with the parameter object p; the reply's result or error.
  Json Run(const Json& p) {
    return Call("POST", "/v1/tools/filter/18", Json{{"m", "f"}, {"p", p}}.dump());
  }

  // Every code the run left, or {"error": message}.
  Json Codes(const Json& p) {
    const Json r = Run(p);
    if (r.contains("error")) return Json{{"error", r["error"]["message"]}};
    const Json page =
        Call("POST", "/v1/tools/filter/18",
             Json{{"m", "c"}, {"p", {{"f", r["result"]["key"]}, {"o", 0}, {"c", 0}}}}.dump());
    EXPECT_EQ(page["result"]["no"], r["result"]["ono"]);
    return page["result"]["co"];
  }

  static kelto::testing::TempDir* dir_;
  Router router_;
};

kelto::testing::TempDir* FootballRoutes::dir_ = nullptr;

// {"co": co, "cn": top-level nodes}.
// A group of the nodes.
Json Group(const std::vector<Json>& nodes) {
  Json g = Json::object();
  g["m"] = "";
  g["p"] = Json(nodes);
  return g;
}

// {"co": co, "cn": a group of the top-level nodes}.
Json FootballRequest(const Json& co, const std::vector<Json>& nodes) {
  Json r = Json::object();
  r["co"] = co;
  r["cn"] = Group(nodes);
  return r;
}

Json Node(const char* m, const Json& p) { return Json{{"m", m}, {"p", p}}; }

int Agreement(const std::string& a, const std::string& b) {
  int n = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] == b[i] ? 1 : 0;
  return n;
}

TEST_F(FootballRoutes, ModuleList) {
  const Json help = Call("GET", "/v1/tools/filter/18/module");
  const std::vector<std::string> items = Ids(help["i"]);
  ASSERT_GE(items.size(), 10u);
  EXPECT_EQ(std::vector<std::string>(items.begin(), items.begin() + 10),
            (std::vector<std::string>{"s.dw", "n3", "n1", "n0", "n10.diff", "n30.diff", "n31.diff",
                                      "dd", "dddx", "ddjo"}));
  EXPECT_EQ(items.back(), "jhys");
  EXPECT_EQ(std::set<std::string>(items.begin(), items.end()).size(), items.size());
  EXPECT_EQ(Ids(help["g"]),
            (std::vector<std::string>{"", "sjzs", "zyxz", "sort.asc", "sort.desc", "sort.rnd",
                                      "sort.rev", "hmkz", "znbc", "plxz", "pldb.adv", "plxz.adv"}));
  for (const Json& g : help["g"]) {
    if (g["k"] == "hmkz") {
      EXPECT_EQ(g.dump(),
                R"({"h":{"n":"号码扩展","m":"～","t":"～"},"w":4,"c":{"t":["      1  场   ",)"
                R"("      2  场   ","      3  场   ","      4  场   ","      5  场   ",)"
                R"("      6  场   "],"v":[1,2,3,4,5,6]},"k":"hmkz"})");
    }
  }
  for (const Json& e : help["i"]) {
    if (e["k"] == "n3") {
      EXPECT_EQ(e.dump(),
                R"({"h":{"n":"胜场数","m":"","t":""},"w":2,"c":{"r":{"x":14,"n":0}},"k":"n3"})");
    }
  }
  // Number extension is the goals pool's too; the any-9 pool shares the metric conditions (its
  // reference-file rows come with its source).
  EXPECT_EQ(Ids(Call("GET", "/v1/tools/filter/7/module")["g"]).back(), "hmkz");
  const std::set<std::string> reference = {"pjmz",     "pjmz.diff",     "mzfb", "mzfb.pl",
                                           "mzfb.max", "mzfb.max.diff", "mzdb", "mzdb.pl",
                                           "fzmz",     "fzmz.diff",     "tdtc"};
  // The any-9 rows of its own (the reference-file ids among them) are its catalogue's; another
  // suite of this process may have filed them.
  const std::vector<std::string> any9 = Ids(Call("GET", "/v1/tools/filter/17/module")["i"]);
  for (const std::string& id : items) {
    if (reference.count(id) == 0) {
      EXPECT_NE(std::find(any9.begin(), any9.end(), id), any9.end()) << id;
    }
  }
}

// A reference-file condition in a run: the tickets of a file named by its path, and the
// preparation's error as the run's error.
TEST_F(FootballRoutes, ReferenceFileCondition) {
  const std::string path = dir_->path() + "/refs.txt";
  std::ofstream(path) << "// reference tickets\n" << kThrees << "\n";
  const auto mzfb = [](Json files) {
    Json rows = Json::array({{{"c", true}, {"id", 14}, {"hit", {{"e", {{"n", 1}, {"x", 1}}}}}}});
    return Node("mzfb", {{"c", Json(std::vector<bool>(14, true))},
                         {"h", std::move(rows)},
                         {"f", std::move(files)}});
  };
  const Json kept =
      Codes(FootballRequest("310 3 3 3 3 3 3 3 3 3 3 3 3 3", {Group({mzfb({{{"f", path}}})})}));
  EXPECT_EQ(kept, Json::array({kThrees}));
  const Json r = Run(FootballRequest(kThrees, {Group({mzfb({{{"c", {"// none"}}}})})}));
  EXPECT_EQ(r["error"]["message"], "号码为空");
}

TEST_F(FootballRoutes, ExtensionAndAMetricGroup) {
  const Json extend = Node("hmkz", {{"n", 1}});
  const Json all = Codes(FootballRequest(kThrees, {extend}));
  ASSERT_EQ(all.size(), 29u) << all.dump();
  EXPECT_EQ(all[0], "13333333333333");
  EXPECT_EQ(all[1], "03333333333333");
  EXPECT_EQ(all[2], "31333333333333");
  EXPECT_EQ(all[28], kThrees);
  const Json kept = Codes(FootballRequest(kThrees, {extend, Group({Node("n3", {{"v", {13}}})})}));
  EXPECT_EQ(kept.size(), 28u);
  for (const Json& c : kept) EXPECT_NE(c, kThrees);
  // No rounds: the compound's singles alone.
  EXPECT_EQ(Codes(FootballRequest("3,3,3,3,3,3,3,3,3,3,3,3,3,31", {Node("hmkz", Json::object())})),
            Json({"33333333333331", "33333333333333"}));
}

TEST_F(FootballRoutes, WheelReduction) {
  const Json extend = Node("hmkz", {{"n", 1}});
  const Json shrink = Node("znbc", {{"n", 1}, {"rs", 12345}});
  const Json all = Codes(FootballRequest(kThrees, {extend}));
  const Json kept = Codes(FootballRequest(kThrees, {extend, shrink}));
  EXPECT_EQ(Codes(FootballRequest(kThrees, {extend, shrink})), kept);
  ASSERT_LT(kept.size(), all.size());
  for (const Json& c : all) {
    int best = 0;
    for (const Json& k : kept) best = std::max(best, Agreement(c, k));
    EXPECT_GE(best, 13) << c;
  }
  EXPECT_EQ(Codes(FootballRequest(kThrees, {extend, Node("znbc", {{"n", 14}})})).size(), 1u);
  EXPECT_EQ(Codes(FootballRequest("31031031031031", {shrink})), Json({"31031031031031"}));
}

TEST_F(FootballRoutes, SourceErrors) {
  struct Case {
    Json co;
    const char* want;
  };
  const Case cases[] = {
      {5, "value doesn't contain array; it contains number"},
      {nullptr, "无效号码参数"},
      {Json::array(), "无效足彩14场号码: "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Codes(FootballRequest(c.co, {})), Json({{"error", c.want}})) << c.co;
  }
  Json no_co = FootballRequest(kThrees, {});
  no_co.erase("co");
  EXPECT_EQ(Codes(no_co), Json({{"error", "无效号码参数"}}));
  // Fourteen texts joined by ",", a number standing for "#": a compound ticket.
  Json co = Json::array();
  for (int i = 0; i < 13; ++i) co.push_back("3");
  co.push_back(7);
  EXPECT_EQ(Codes(FootballRequest(co, {})), Json({"3333333333333#"}));
  co[0] = "31";
  EXPECT_EQ(Codes(FootballRequest(co, {})), Json({"1333333333333#", "3333333333333#"}));
}

TEST_F(FootballRoutes, ValueSets) {
  const Json extend = Node("hmkz", {{"n", 1}});
  auto count = [&](const Json& node) {
    const Json r = Run(FootballRequest(kThrees, {extend, Group({node})}));
    return r.contains("error") ? Json(r["error"]["message"]) : r["result"]["ono"];
  };
  // An empty value list chooses nothing, kept or deleted: refused by the condition's name.
  EXPECT_EQ(count(Node("n3", {{"v", Json::array()}, {"d", true}})), "胜场数: 未选择任何值");
  EXPECT_EQ(count(Node("n3", {{"v", Json::array()}})), "胜场数: 未选择任何值");
  EXPECT_EQ(count(Node("n3", {{"n", 14}, {"x", 13}})), 0);
  EXPECT_EQ(count(Json{{"m", "n3"}}), 0);
  EXPECT_EQ(count(Node("n3", {{"v", {"a"}}})), "数组第1项不是整数");
  // A chosen value outside the table is not chosen.
  EXPECT_EQ(count(Node("n3", {{"v", {99, 14}}})), 1);
  EXPECT_EQ(count(Node("n3", {{"v", {99}}, {"d", true}})), 29);
  EXPECT_EQ(count(Node("n3", {{"n", 13}, {"x", 500}})), 29);
  EXPECT_EQ(count(Node("ls", {{"v", {14}}})), 1);
  EXPECT_EQ(count(Node("n31.diff", {{"n", 13}, {"x", 14}})), 15);
  EXPECT_EQ(count(Node("stddev", {{"n", 0}, {"x", 0}})), 1);
}

// Six rounds over a thousand codes meet far more than 50,000,000 variants, but the distinct codes
// can never pass the 3^14 codes of the pool: the run succeeds.
TEST_F(FootballRoutes, ExtensionWithinThePoolsCodesRuns) {
  Json lines = Json::array();
  uint32_t x = 2463534242u;
  for (int i = 0; i < 1000; ++i) {
    std::string code;
    for (int m = 0; m < 14; ++m) {
      x ^= x << 13;
      x ^= x >> 17;
      x ^= x << 5;
      code += "310"[x % 3];
    }
    lines.push_back(code);
  }
  Json request = FootballRequest(kThrees, {Node("hmkz", {{"n", 6}})});
  request["fi"] = Json{{"c", lines}};
  const Json r = Run(request);
  ASSERT_FALSE(r.contains("error")) << r.dump().substr(0, 300);
  EXPECT_GT(r["result"]["no"].get<int64_t>(), 1000);
  EXPECT_LE(r["result"]["no"].get<int64_t>(), 4782969);
  EXPECT_EQ(Ids(Call("GET", "/v1/tools/filter/18/module")["g"]).back(), "plxz.adv");
}

}  // namespace
}  // namespace kelto::core
