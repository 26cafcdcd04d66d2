// The 7-star filter routes through the real route table: the module catalogue, the check of
// one ticket with free formulas, and runs over the game's own code source.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>
#include <clocale>
#include <filesystem>

#include "codec/register.h"
#include "codes/store.h"
#include "core/router.h"
#include "core/routes.h"
#include "core/settings.h"
#include "db/path.h"
#include "filter/common_modules.h"
#include "filter/qxc/catalogue.h"
#include "lot/id.h"
#include "omit/store.h"
#include "script/watchdog.h"
#include "testing/fixture.h"
#include "workbench/settings_store.h"

namespace kelto::core {
namespace {

namespace fs = std::filesystem;

class QxcFilterRoutes : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "kelto_core_test";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr) new QCoreApplication(argc, argv);
    std::setlocale(LC_ALL, "C");
    codec::RegisterCodecs();
    // The factories and the catalogue live to the process end, and so does their folder.
    static kelto::testing::TempDir* dir = [] {
      auto* d = new kelto::testing::TempDir;
      const fs::path root = d->path();
      kelto::testing::BuildHis((root / "db").string(), lot::kQxc);
      codes::SetTempPath(root / "t");
      workbench::SetFilesPath(root / "f");
      fs::create_directories(root / "f");
      omit::MakeOmitStore(root / "t");
      filter::qxc::RegisterCatalogue();
      filter::RegisterCommonModules();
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
    httplib::Request raw;
    raw.method = method;
    raw.target = raw.path = path;
    raw.body = body;
    raw.set_header("Host", "127.0.0.1:8886");
    Response res;
    router_.Dispatch(raw, res);
    return Json::parse(res.body);
  }

  // The check report of one ticket under the tree, or the error envelope.
  Json Test(const std::string& ticket, const Json& tree) {
    Json body = {{"m", "t"}, {"p", {{"id", ""}, {"co", ticket}, {"ss", 0}, {"pp", tree}}}};
    return Call("POST", "/v1/tools/filter/10/test", body.dump());
  }

  // A run over the game's own code source "co" with one group of the nodes.
  Json Run(const Json& co, const Json& nodes) {
    Json body = {{"m", "f"}, {"p", {{"co", co}, {"cn", {{"p", Json::array({{{"p", nodes}}})}}}}}};
    return Call("POST", "/v1/tools/filter/10", body.dump());
  }

  static kelto::testing::TempDir* dir_;
  Router router_;
};

kelto::testing::TempDir* QxcFilterRoutes::dir_ = nullptr;

std::vector<std::string> Ids(const Json& list) {
  std::vector<std::string> ids;
  for (const Json& e : list) ids.push_back(e["k"]);
  return ids;
}

Json Entry(const Json& help, const std::string& id) {
  for (const Json& e : help["i"]) {
    if (e["k"] == id) return e;
  }
  return Json();
}

TEST_F(QxcFilterRoutes, ModuleCatalogue) {
  const Json help = Call("GET", "/v1/tools/filter/10/module");
  EXPECT_EQ(Ids(help["i"]),
            (std::vector<std::string>{"s.dw", "s.qj", "ch", "dd", "dh", "jh", "zh", "hz", "hz.g",
                                      "hzw", "jhhz", "ohhz", "wjh", "zhhz", "zd", "zx", "jhjj",
                                      "dzx", "hm012lu", "xt.012lu", "joxt", "jobl", "dxbl", "dxxt",
                                      "kjgl", "zygs"}));
  EXPECT_EQ(Ids(help["g"]), (std::vector<std::string>{"", "sjzs", "zyxz", "sort.asc", "sort.desc",
                                                      "sort.rnd", "sort.rev", "sort.hot"}));
  for (int game : {5, 4, 1}) {
    const Json other = Call("GET", "/v1/tools/filter/" + std::to_string(game) + "/module");
    for (const char* id : {"zd", "zx", "jhjj", "hzw"}) {
      ASSERT_FALSE(Entry(other, id).is_null()) << game << " " << id;
      EXPECT_EQ(Entry(other, id), Entry(help, id)) << game << " " << id;
    }
  }
  for (int game : {5, 3, 2, 22, 9, 11}) {
    const Json other = Call("GET", "/v1/tools/filter/" + std::to_string(game) + "/module");
    ASSERT_FALSE(Entry(other, "hz.g").is_null()) << game;
    EXPECT_EQ(Entry(other, "hz.g"), Entry(help, "hz.g")) << game;
  }
}

Json Formula(const Json& p) { return {{"p", Json::array({{{"m", "zygs"}, {"p", p}}})}}; }

Json Formula(const std::string& c, double n, double x, bool del = false) {
  Json p = {{"c", c}, {"r", {{"n", n}, {"x", x}}}};
  if (del) p["d"] = true;
  return Formula(p);
}

// "v" is the formula's value in the script's own text form (NaN has no JSON number).
TEST_F(QxcFilterRoutes, FormulaCheck) {
  Json r = Test("1 2 3 4 5 6+7", Formula("Sum(...C())", 28, 28))["result"];
  EXPECT_EQ(r["k"], true);
  const Json& node = r["v"][0];
  EXPECT_EQ(node["m"], "zygs");
  EXPECT_EQ(node["v"], "28");
  EXPECT_EQ(node["f"], "保留|28.000000~28.000000");
  EXPECT_EQ(node["k"], true);

  r = Test("1 1 2 2 3 3+4",
           Formula("let u = [...new Set(C())]; Array.from(u, x => x * 2).length", 0, 7))["result"];
  EXPECT_EQ(r["v"][0]["v"], "4");

  struct Case {
    std::string c;
    bool del;
    std::string v;
    bool kept;
  };
  const Case cases[] = {
      {"7.000000005", false, "7.000000005", true},
      {"7.00000002", false, "7.00000002", false},
      {"var a=1", false, "NaN", false},
      {"var a=1", true, "NaN", true},
      {"2 > 1", false, "1", true},
  };
  for (const Case& c : cases) {
    Json node = Test("1 2 3 4 5 6+7", Formula(c.c, 0, 7, c.del))["result"]["v"][0];
    EXPECT_EQ(node["v"], c.v) << c.c;
    EXPECT_EQ(node.value("k", false), c.kept) << c.c << " d=" << c.del;
  }

  // An interpreter error: its text as "v", nothing else but the verdict.
  for (bool del : {false, true}) {
    Json node = Test("1 2 3 4 5 6+7", Formula("1+", 0, 7, del))["result"]["v"][0];
    ASSERT_TRUE(node["v"].is_string()) << node.dump();
    EXPECT_FALSE(node["v"].get<std::string>().empty());
    EXPECT_FALSE(node.contains("m"));
    EXPECT_FALSE(node.contains("f"));
    EXPECT_FALSE(node.contains("k"));
  }

  for (const Json& p : {Json{{"r", {{"n", 0}, {"x", 7}}}}, Json{{"c", ""}}, Json{{"c", 5}}}) {
    Json reply = Test("1 2 3 4 5 6+7", Formula(p));
    EXPECT_EQ(reply.dump(), R"({"error":{"code":0,"message":"公式为空"}})") << p.dump();
  }
}

// An endless formula spends one budget per worker, then every code fails at once.
TEST_F(QxcFilterRoutes, EndlessFormulaRunEnds) {
  script::SetBudget(std::chrono::milliseconds(200));
  const auto start = std::chrono::steady_clock::now();
  Json r = Run(Json::parse("[[0],[0],[0],[0,1,2,3,4,5,6,7,8,9],[0,1,2,3,4,5,6,7,8,9],"
                           "[0,1,2,3,4,5,6,7,8,9],[0]]"),
               Formula("while(true){}", 0, 7)["p"]);
  const auto spent = std::chrono::steady_clock::now() - start;
  script::SetBudget(std::chrono::milliseconds(2000));
  EXPECT_EQ(r["result"]["ono"], 0) << r.dump();
  EXPECT_LT(spent, std::chrono::seconds(20));  // 1,000 budgets would be 200 s
}

// The four-condition group over the whole 7-star space (each figure is recounted by the
// condition tests' own loop).
TEST_F(QxcFilterRoutes, FullCodeSpaceGroup) {
  Json co = Json::array();
  for (int i = 0; i < 6; ++i) co.push_back({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  co.push_back({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
  Json titles = Json::array();
  for (int j = 0; j < 4; ++j) titles.push_back(filter::qxc::ZoneTitle(4, j));
  Json nodes = Json::array(
      {{{"m", "hz"}, {"p", {{"v", {{"n", 30}, {"x", 40}}}}}},
       {{"m", "jobl"}, {"p", {{"v", {false, false, false, true, true, false, false, false}}}}},
       {{"m", "s.qj"}, {"p", {{"z", {{"i", 4}, {"t", "4分区"}}}, {"v", {1}}, {"t", titles}}}},
       {{"m", "dxxt"}, {"p", {{"v", {0, 0, 0, 0, 0, 0, 1}}}}}});
  Json r = Run(co, nodes);
  EXPECT_EQ(r["result"]["ono"], 615765) << r.dump().substr(0, 300);
}

}  // namespace
}  // namespace kelto::core
