// The 7-star, 5-of-15 and lotto filter routes through the real route table: the module
// catalogues, the check of one ticket, and runs over the games' own code sources.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <chrono>
#include <clocale>
#include <filesystem>
#include <sstream>

#include "codec/register.h"
#include "codes/store.h"
#include "core/route_testing.h"
#include "core/router.h"
#include "core/routes.h"
#include "core/settings.h"
#include "db/his_db.h"
#include "db/path.h"
#include "filter/common_modules.h"
#include "filter/dlt/catalogue.h"
#include "filter/modules/catalogue.h"
#include "filter/qlc/catalogue.h"
#include "filter/qxc/catalogue.h"
#include "filter/ssq/catalogue.h"
#include "filter/x15x5/catalogue.h"
#include "lot/id.h"
#include "lot/item.h"
#include "lot/time.h"
#include "omit/store.h"
#include "script/watchdog.h"
#include "testing/fixture.h"
#include "workbench/settings_store.h"

namespace kelto::core {
namespace {

namespace fs = std::filesystem;

class FilterRoutes : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    StartRouteTestProcess();
    // The factories and the catalogue live to the process end, and so does their folder.
    static kelto::testing::TempDir* dir = [] {
      auto* d = new kelto::testing::TempDir;
      const fs::path root = d->path();
      kelto::testing::BuildHis((root / "db").string(), lot::kQxc);
      kelto::testing::BuildHis((root / "db").string(), lot::k15x5);
      kelto::testing::BuildHis((root / "db").string(), lot::kSsq);
      codes::SetTempPath(root / "t");
      workbench::SetFilesPath(root / "f");
      fs::create_directories(root / "f");
      omit::MakeOmitStore(root / "t");
      filter::qxc::RegisterCatalogue();
      filter::modules::RegisterCatalogue();
      filter::x15x5::RegisterCatalogue();
      filter::ssq::RegisterCatalogue();
      filter::dlt::RegisterCatalogue();
      filter::qlc::RegisterCatalogue();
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
    return Json::parse(DispatchRequest(router_, method, path, body).body);
  }

  // The check report of one ticket under the tree, or the error envelope.
  Json Test(const std::string& ticket, const Json& tree, int game = 10) {
    Json body = {{"m", "t"}, {"p", {{"id", ""}, {"co", ticket}, {"ss", 0}, {"pp", tree}}}};
    return Call("POST", "/v1/tools/filter/" + std::to_string(game) + "/test", body.dump());
  }

  // A run over the game's own code source "co" with one group of the nodes.
  Json Run(const Json& co, const Json& nodes, int game = 10, Json extra = Json::object()) {
    Json p = std::move(extra);
    p["co"] = co;
    p["cn"] = {{"p", Json::array({{{"p", nodes}}})}};
    Json body = {{"m", "f"}, {"p", std::move(p)}};
    return Call("POST", "/v1/tools/filter/" + std::to_string(game), body.dump());
  }

  static kelto::testing::TempDir* dir_;
  Router router_;
};

kelto::testing::TempDir* FilterRoutes::dir_ = nullptr;

Json Entry(const Json& help, const std::string& id) {
  for (const Json& e : help["i"]) {
    if (e["k"] == id) return e;
  }
  return Json();
}

TEST_F(FilterRoutes, ModuleCatalogue) {
  const Json help = Call("GET", "/v1/tools/filter/10/module");
  EXPECT_EQ(Ids(help["i"]),
            (std::vector<std::string>{"s.dw", "s.qj", "ch",   "dd",   "dh",      "jh",       "zh",
                                      "hz",   "hz.g", "hzw",  "jhhz", "ohhz",    "wjh",      "zhhz",
                                      "zd",   "zx",   "jhjj", "dzx",  "hm012lu", "xt.012lu", "joxt",
                                      "jobl", "dxbl", "dxxt", "kjgl", "zygs"}));
  EXPECT_EQ(Ids(help["g"]), (std::vector<std::string>{"", "sjzs", "zyxz", "sort.asc", "sort.desc",
                                                      "sort.rnd", "sort.rev", "sort.hot"}));
  for (int game : {5, 4, 1}) {
    const Json other = Call("GET", "/v1/tools/filter/" + std::to_string(game) + "/module");
    for (const char* id : {"zd", "zx", "hzw"}) {
      ASSERT_FALSE(Entry(other, id).is_null()) << game << " " << id;
      EXPECT_EQ(Entry(other, id), Entry(help, id)) << game << " " << id;
    }
    // The 7-star seventh number runs to 14, so does its span; the digit games' spans to 9.
    EXPECT_EQ(Entry(other, "jhjj")["c"]["r"]["x"], 9) << game;
  }
  EXPECT_EQ(Entry(help, "jhjj")["c"]["r"]["x"], 14);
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
TEST_F(FilterRoutes, FormulaCheck) {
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
TEST_F(FilterRoutes, EndlessFormulaRunEnds) {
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

// A formula's globals and changed built-ins stay with its own run: a later run sees pristine
// ones on every worker, whichever worker ran what before.
TEST_F(FilterRoutes, FormulaRunsDoNotSeeEachOther) {
  const Json co = Json::parse(
      "[[0,1,2,3,4,5,6,7,8,9],[0,1,2,3,4,5,6,7,8,9],[0,1,2,3,4,5,6,7,8,9],"
      "[0,1,2,3,4,5,6,7,8,9],[0],[0],[0]]");
  const char* first =
      "x = 1; var v = 2; this.g = 3; Math.max = () => 99; Array.prototype.pop = null; 1";
  const char* second =
      "[typeof x, typeof v, typeof g].every((t) => t === 'undefined') && Math.max(1, 2) === 2 && "
      "typeof [].pop === 'function' ? 1 : 0";
  for (int round = 0; round < 2; ++round) {
    Json r = Run(co, Formula(first, 1, 1)["p"]);
    EXPECT_EQ(r["result"]["ono"], 10000) << r.dump().substr(0, 300);
    r = Run(co, Formula(second, 1, 1)["p"]);
    EXPECT_EQ(r["result"]["ono"], 10000) << "round " << round << " " << r.dump().substr(0, 300);
  }
}

// The four-condition group over the whole 7-star space (each figure is recounted by the
// condition tests' own loop).
TEST_F(FilterRoutes, FullCodeSpaceGroup) {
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

// The 5-of-15 catalogue: its 17 conditions, only the common steps.
TEST_F(FilterRoutes, FiveOf15ModuleCatalogue) {
  const Json help = Call("GET", "/v1/tools/filter/11/module");
  EXPECT_EQ(Ids(help["i"]), (std::vector<std::string>{
                                "hmpp", "s.dw", "dh", "hm0lu", "hm1lu", "hm2lu", "jh", "zh", "hz",
                                "hz.g", "jhhz", "ohhz", "zhhz", "ac", "jhjj", "kjgl", "zygs"}));
  EXPECT_EQ(Ids(help["g"]), (std::vector<std::string>{"", "sjzs", "zyxz", "sort.asc", "sort.desc",
                                                      "sort.rnd", "sort.rev"}));
  for (const Json& e : help["i"]) {
    EXPECT_EQ(e["h"]["m"], "") << e["k"];
    EXPECT_EQ(e["h"]["t"], "") << e["k"];
  }
  EXPECT_EQ(Entry(help, "hz")["c"].dump(), R"({"r":{"x":65,"n":0}})");
}

// Runs over every bet of 01-15 and over the real draws, each figure against a loop of its own.
TEST_F(FilterRoutes, FiveOf15Runs) {
  const Json co = "01 02 03 04 05 06 07 08 09 10 11 12 13 14 15";
  int64_t sum15 = 0, small = 0, all = 0;
  std::vector<std::array<int, 5>> bets;
  std::array<int, 5> c;
  for (c[0] = 1; c[0] <= 11; ++c[0])
    for (c[1] = c[0] + 1; c[1] <= 12; ++c[1])
      for (c[2] = c[1] + 1; c[2] <= 13; ++c[2])
        for (c[3] = c[2] + 1; c[3] <= 14; ++c[3])
          for (c[4] = c[3] + 1; c[4] <= 15; ++c[4]) bets.push_back(c);
  for (const auto& b : bets) {
    int sum = 0, odd = 0, low = 0, big = 0;
    bool diff[15] = {};
    for (size_t i = 0; i < 5; ++i) {
      sum += b[i];
      odd += b[i] % 2;
      low += b[i] <= 5 ? 1 : 0;
      big += b[i] >= 8 ? 1 : 0;
      for (size_t j = i + 1; j < 5; ++j) diff[b[j] - b[i]] = true;
    }
    int ac = -4;
    for (bool d : diff) ac += d ? 1 : 0;
    sum15 += sum == 15;
    small += big == 0;
    all += sum >= 35 && sum <= 45 && (odd == 2 || odd == 3) && ac >= 3 && ac <= 6 && low == 2;
  }
  ASSERT_EQ(bets.size(), 3003u);
  auto ono = [&](const Json& nodes, Json extra = Json::object()) {
    const Json r = Run(co, nodes, 11, std::move(extra));
    EXPECT_TRUE(r.contains("result")) << r.dump().substr(0, 300);
    return r["result"]["ono"];
  };
  EXPECT_EQ(ono(Json::array({{{"m", "hz"}, {"p", {{"v", {15}}}}}})), sum15);
  EXPECT_EQ(ono(Json::array({{{"m", "dh"}, {"p", {{"v", {0}}}}}})), small);
  EXPECT_EQ(small, 21);
  EXPECT_EQ(ono(Json::array({{{"m", "hz"}, {"p", {{"v", {{"n", 35}, {"x", 45}}}}}},
                             {{"m", "jh"}, {"p", {{"v", {2, 3}}}}},
                             {{"m", "ac"}, {"p", {{"v", {{"n", 3}, {"x", 6}}}}}},
                             {{"m", "hmpp"}, {"p", {{"v", {2}}, {"c", {1, 2, 3, 4, 5}}}}}})),
            all);
  EXPECT_EQ(all, 492);

  // Past draws before 2026236: a bet goes when it hits 4 or 5 numbers of a counting draw.
  const auto draws = kelto::testing::ReadCsv(kelto::testing::DataDir() + "/" +
                                             kelto::testing::CsvName(lot::k15x5));
  ASSERT_EQ(draws.back().issue, 2026235);
  auto remain = [&](size_t latest) {
    int64_t n = 0;
    for (const auto& b : bets) {
      bool gone = false;
      for (size_t d = draws.size() - latest; d < draws.size(); ++d) {
        std::istringstream in(draws[d].numbers);
        int x, hits = 0;
        while (in >> x) hits += static_cast<int>(std::count(b.begin(), b.end(), x));
        gone = gone || hits >= 4;
      }
      n += gone ? 0 : 1;
    }
    return n;
  };
  const Json ss = {{"ss", 2026236}};
  Json kjgl = {{"v", {4, 5}}, {"c", {{"n", 1}, {"x", 99}}}, {"d", true}};
  EXPECT_EQ(ono(Json::array({{{"m", "kjgl"}, {"p", kjgl}}}), ss), remain(1));
  EXPECT_EQ(remain(1), 2952);
  kjgl["q"] = {{"n", 30}};
  EXPECT_EQ(ono(Json::array({{{"m", "kjgl"}, {"p", kjgl}}}), ss), remain(1)) << "q changes nothing";
  kjgl.erase("q");
  kjgl["t"] = 10;
  EXPECT_EQ(ono(Json::array({{{"m", "kjgl"}, {"p", kjgl}}}), ss), remain(10));
  EXPECT_EQ(remain(10), 2564);
}

// The lotto catalogues: 19 conditions of 5+2 and 6+1 (with hz.g), 18 of 7-of-30, only the
// common steps.
TEST_F(FilterRoutes, LottoModuleCatalogues) {
  const std::vector<std::string> two_zone = {
      "hmpp", "s.dw", "dh",   "hm0lu", "hm1lu", "hm2lu", "jh",   "zh",   "hz",  "hz.g",
      "hzw",  "jhhz", "ohhz", "pjz",   "zhhz",  "ac",    "jhjj", "kjgl", "zygs"};
  std::vector<std::string> one_zone = two_zone;
  std::erase(one_zone, "kjgl");
  for (int game : {2, 3, 9}) {
    const Json help = Call("GET", "/v1/tools/filter/" + std::to_string(game) + "/module");
    EXPECT_EQ(Ids(help["i"]), game == 9 ? one_zone : two_zone) << game;
    EXPECT_EQ(Ids(help["g"]), (std::vector<std::string>{"", "sjzs", "zyxz", "sort.asc", "sort.desc",
                                                        "sort.rnd", "sort.rev"}))
        << game;
  }
  EXPECT_EQ(Entry(Call("GET", "/v1/tools/filter/3/module"), "jhjj")["c"].dump(),
            R"({"r":{"x":34,"n":1},"i":{"x":34,"n":0}})");
}

// The 双色球 sum line over the real draws: the newest 30 end with the empty next issue, the 30
// before them end at a drawn issue and get none.
TEST_F(FilterRoutes, SsqSumLineNamesOnlyRealDrawsWhenPaged) {
  const auto points = [&](const std::string& query) {
    const Json line = Call("GET", "/v1/chart/line?id=2&fn=hz" + query)["result"];
    std::vector<std::string> out;
    for (const Json& p : line["v"]) {
      const bool empty = !p.contains("c") || p["c"].get<std::string>().empty();
      out.push_back(std::to_string(p["i"].get<int64_t>()) + (empty ? " empty" : ""));
    }
    return out;
  };
  const auto range = [](int64_t first, int64_t last) {
    std::vector<std::string> out;
    for (int64_t i = first; i <= last; ++i) out.push_back(std::to_string(i));
    return out;
  };
  std::vector<std::string> latest = range(2026067, 2026096);
  latest.push_back("2026097 empty");
  EXPECT_EQ(points("&limit=30"), latest);
  EXPECT_EQ(points("&limit=30&offset=30"), range(2026037, 2026066));
}

// A compound ticket stored as the newest 7-star draw is no draw: the formula test, the
// omission route, the past-draw condition and the line chart read past it (the chart's window
// of the newest two keeps two, the condition's newest "t" draws are "t" single draws), and
// answer as they do without it.
TEST_F(FilterRoutes, CompoundStoredDrawIsSkippedByThePastDrawReaders) {
  const std::string js = R"j({"c":"C(1)","id":10})j";
  const std::string omit = R"({"f":["dw1"],"i":0})";
  const std::string line = "/v1/chart/line?id=10&fn=dw1&limit=2";
  const Json kjgl = {{"p", Json::array({{{"m", "kjgl"},
                                         {"p",
                                          {{"vr", {0, 1, 2, 3, 4, 5, 6}},
                                           {"vb", {0, 1}},
                                           {"t", -1},
                                           {"c", {{"n", 0}, {"x", 0}}}}}}})}};
  auto kjgl_count = [&] { return Test("1 2 3 4 5 6+7", kjgl)["result"]["v"][0]["v"]; };
  // Counts the newest draw (2026093, "4 9 6 5 0 8+7") when it is the draw itself.
  const Json newest = {{"p", Json::array({{{"m", "kjgl"},
                                           {"p",
                                            {{"vr", {6}},
                                             {"vb", {1}},
                                             {"t", 1},
                                             {"c", {{"n", 1}, {"x", 1}}}}}}})}};
  auto newest_count = [&] { return Test("4 9 6 5 0 8+7", newest)["result"]["v"][0]["v"]; };
  const Json js_before = Call("POST", "/v1/tools/js/test", js);
  const Json omit_before = Call("POST", "/v1/omit?id=10", omit);
  const Json line_before = Call("GET", line);
  const Json kjgl_before = kjgl_count();
  const Json newest_before = newest_count();
  ASSERT_EQ(newest_before, 1) << Test("4 9 6 5 0 8+7", newest).dump();
  ASSERT_EQ(js_before["result"]["i"], 2026093) << js_before.dump();
  EXPECT_NE(omit_before.dump().find("[21,48,29,6,0,10,9,1,8,5]"), std::string::npos)
      << omit_before.dump();
  ASSERT_EQ(line_before["result"]["v"].size(), 2u) << line_before.dump();

  db::His& his = db::DefaultHisDB().Get(lot::kQxc);
  lot::Item fixture;
  fixture.issue = 2026094;
  fixture.date = lot::ChinaClock(2026, 8, 16, 21, 25);
  fixture.code = "12 3 4 5 6 7+8";
  fixture.value = "";
  his.Add({fixture});
  EXPECT_EQ(Call("POST", "/v1/tools/js/test", js), js_before);
  EXPECT_EQ(Call("POST", "/v1/omit?id=10", omit), omit_before);
  const Json line_after = Call("GET", line);
  ASSERT_EQ(line_after["result"]["v"].size(), 2u) << line_after.dump();
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(line_after["result"]["v"][i]["i"], line_before["result"]["v"][i]["i"])
        << line_after.dump();
  }
  EXPECT_EQ(kjgl_count(), kjgl_before);
  EXPECT_EQ(newest_count(), newest_before);
  fixture.del = true;
  his.Add({fixture});
}

// A value-set condition that chooses nothing is refused with a text that names it, through the
// routes of the 7-star and 6+1 games (the digit and keno packages test their own).
TEST_F(FilterRoutes, ValueSetsThatChooseNothingAreRefused) {
  const Json digits7 = Json::parse("[[0],[0],[0],[0],[0],[0],[0,14]]");
  const std::string ssq = "01 02 03 04 05 06 07+01";
  struct Case {
    int game;
    Json co;
    const char* m;
    Json p;
    std::string error;
  };
  const Json none = {{"v", Json::array()}};
  const Json none_d = {{"v", Json::array()}, {"d", true}};
  const Case cases[] = {
      {10, digits7, "jh", none, "奇号个数: 未选择任何值"},
      {10, digits7, "hz", none_d, "和值: 未选择任何值"},
      {10, digits7, "jhjj", none, "跨度: 未选择任何值"},
      {10, digits7, "zd", none, "最大号码: 未选择任何值"},
      {2, ssq, "jh", none, "奇号个数: 未选择任何值"},
      {2, ssq, "hz", none, "和值: 未选择任何值"},
      {2, ssq, "ac", none, "AC值: 未选择任何值"},
      {10,
       digits7,
       "s.qj",
       {{"z", {{"i", 4}, {"t", "4分区"}}}, {"v", Json::array()}, {"t", {"a", "b"}}},
       "区间范围: 未选择任何值"},
  };
  for (const Case& c : cases) {
    const Json r = Run(c.co, Json::array({{{"m", c.m}, {"p", c.p}}}), c.game);
    EXPECT_EQ(r["error"]["message"], c.error) << c.game << " " << c.m << " " << r.dump();
  }
  // A value chosen runs as before.
  const Json r = Run(digits7, Json::array({{{"m", "jhjj"}, {"p", {{"v", {14}}}}}}));
  EXPECT_EQ(r["result"]["ono"], 1) << r.dump();
}

// Runs over the full spaces of the lotto code sources (each figure is recounted by the
// catalogue tests' own loops) and over the real 6+1 draws.
TEST_F(FilterRoutes, LottoRuns) {
  auto numbers = [](int top) {
    std::string t;
    for (int n = 1; n <= top; ++n) t += (n > 1 ? " " : "") + fmt::format("{:02d}", n);
    return t;
  };
  auto ono = [&](int game, const Json& co, const Json& nodes, Json extra = Json::object()) {
    const Json r = Run(co, nodes, game, std::move(extra));
    EXPECT_TRUE(r.contains("result")) << r.dump().substr(0, 300);
    return r["result"]["ono"];
  };
  const Json ssq = numbers(33) + "+" + numbers(16);
  EXPECT_EQ(ono(2, ssq,
                Json::array({{{"m", "hz"}, {"p", {{"v", {{"n", 90}, {"x", 120}}}}}},
                             {{"m", "jh"}, {"p", {{"v", {2, 3, 4}}}}},
                             {{"m", "jhjj"}, {"p", {{"v", {{"n", 20}, {"x", 30}}}}}},
                             {{"m", "ac"}, {"p", {{"v", {{"n", 6}, {"x", 9}}}}}}})),
            2362318);
  const Json kjgl = {{"vr", {6}}, {"vb", {0, 1}}, {"t", 30}, {"c", {{"n", 1}, {"x", 99}}}};
  EXPECT_EQ(ono(2, ssq, Json::array({{{"m", "kjgl"}, {"p", kjgl}}}), {{"ss", 2026097}}), 480);
  const Json hmpp = {{"v", {{"r", {1, 2}}, {"b", {1}}}},
                     {"c", {{"r", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}, {"b", {1, 2, 3, 4, 5, 6}}}}};
  EXPECT_EQ(ono(3, numbers(35) + "+" + numbers(12), Json::array({{{"m", "hmpp"}, {"p", hmpp}}})),
            8280000);
  const Json one_zone = {{"v", {2}}, {"c", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}};
  EXPECT_EQ(ono(9, numbers(30), Json::array({{{"m", "hmpp"}, {"p", one_zone}}})), 697680);

  // The code source's errors.
  Json p = {{"cn", {{"p", Json::array()}}}};
  Json reply = Call("POST", "/v1/tools/filter/2", Json{{"m", "f"}, {"p", p}}.dump());
  EXPECT_EQ(reply["error"]["message"], "无效号码参数") << reply.dump();
  reply = Run("", Json::array(), 3);
  ASSERT_TRUE(reply.contains("error")) << reply.dump();
  EXPECT_NE(reply["error"]["message"].get<std::string>().find("无效大乐透号码"), std::string::npos)
      << reply.dump();
}

// The check of one 5+2 ticket under the number match, and of a 6+1 ticket under a formula over
// all seven numbers.
TEST_F(FilterRoutes, LottoChecks) {
  const Json p = {{"v", {{"r", {2}}, {"b", {0}}}},
                  {"c", {{"r", {1, 2, 3, 4, 5, 6}}, {"b", {12}}}},
                  {"d", true}};
  const Json tree = {{"p", Json::array({{{"m", "hmpp"}, {"p", p}}})}};
  const Json node = Test("01 02 10 11 20+03 04", tree, 3)["result"]["v"][0];
  EXPECT_EQ(node["v"], "2+0") << node.dump();
  EXPECT_EQ(node["r"], true) << node.dump();
  EXPECT_EQ(node["f"], "滤除|1,2,3,4,5,6+12=2+0");
  EXPECT_FALSE(node.contains("k")) << "removed";

  const Json formula = Test("01 02 03 04 05 06+07", Formula("Sum(...C())", 28, 28), 2)["result"];
  EXPECT_EQ(formula["k"], true) << formula.dump();
  EXPECT_EQ(formula["v"][0]["v"], "28") << formula.dump();
}

}  // namespace
}  // namespace kelto::core
