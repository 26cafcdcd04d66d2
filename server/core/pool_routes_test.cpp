// The goals, any-9 and single-match filter routes through the real route table: module lists,
// the code sources, number replacement, and stored single-match sets read back with their own
// pass size and match keys.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <clocale>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "codec/register.h"
#include "codes/store.h"
#include "core/route_testing.h"
#include "core/router.h"
#include "core/routes.h"
#include "core/settings.h"
#include "db/path.h"
#include "filter/catalogue_testing.h"
#include "filter/common_modules.h"
#include "filter/dc/catalogue.h"
#include "filter/jqc/catalogue.h"
#include "filter/module.h"
#include "filter/rx9/catalogue.h"
#include "filter/sfc/catalogue.h"
#include "lib/error.h"
#include "testing/fixture.h"
#include "workbench/settings_store.h"

namespace kelto::core {
namespace {

namespace fs = std::filesystem;

// Three matches in pairs make five codes: 001 with 002 gives 2*1, 001 with 003 gives 2*1, and 002
// with 003 gives 1*1.
const char* const kTwo = "SPF|001=3/1,002=0,003=1|2*1|1";
// Nine values serve the three matches of kTwo, three for each; kTwelve does the same for the four
// matches of kThree.
const char* const kNine = "1.50 3.20 5.00 2.10 3.00 3.30 1.80 3.40 4.20";
// Four matches with one pick each, taken three at a time, make four codes.
const char* const kThree = "SPF|101=3,102=1,103=0,104=3|3*1|1";
const char* const kTwelve = "1 2 3 4 5 6 7 8 9 1 2 3";

// Files a catalogue unless another suite of this process did.
void Once(codes::GameId game, const char* id, void (*file)()) {
  // A lookup that throws Error is the sign of absence. One id stands for its whole catalogue, so a
  // catalogue that is already filed is not filed twice.
  try {
    filter::GetModule(game, id);
  } catch (const Error&) {
    file();
  }
}

class PoolRoutes : public ::testing::Test {
 protected:
  // The static local makes the directory and the catalogues once per process, even if the suite is
  // set up again. The TempDir is never deleted, so the paths handed to process-wide settings stay
  // usable until the process ends.
  static void SetUpTestSuite() {
    StartRouteTestProcess();
    static kelto::testing::TempDir* dir = [] {
      auto* d = new kelto::testing::TempDir;
      fs::create_directories(fs::path(d->path()) / "db");
      fs::create_directories(fs::path(d->path()) / "f");
      Once(18, "n3", filter::sfc::RegisterCatalogue);
      Once(7, "n2", filter::jqc::RegisterCatalogue);
      Once(17, "hmth", filter::rx9::RegisterCatalogue);
      Once(24, "sph", filter::dc::RegisterCatalogue);
      Once(0, "sort.asc", filter::RegisterCommonModules);
      return d;
    }();
    dir_ = dir;
  }

  // These paths are process-wide, so each test sets them again in case another suite has changed
  // them. The codes and workbench setters must name the same "t" and "f" directories as the
  // settings. The directory is shared by the tests, while the router is new for each one.
  void SetUp() override {
    db::SetDBPath(dir_->path() + "/db");
    codes::SetTempPath(fs::path(dir_->path()) / "t");
    workbench::SetFilesPath(fs::path(dir_->path()) / "f");
    GetSettings().files_path = dir_->path() + "/f";
    GetSettings().temp_path = dir_->path() + "/t";
    InitRouter(router_);
  }

  // Dispatches straight into the route table and looks at the body alone, not the status; a body
  // that is not JSON makes the parse throw.
  Json Call(const std::string& method, const std::string& path, const std::string& body = "") {
    return Json::parse(DispatchRequest(router_, method, path, body).body);
  }

  // A run of the game over p; the reply's result or {"error": message}.
  Json Run(int game, Json p) {
    // Supplies an empty filter list when the test gives none, so a run without "cn" only expands
    // and counts its codes.
    if (!p.contains("cn")) p["cn"] = {{"p", Json::array()}};
    const Json r = Call("POST", "/v1/tools/filter/" + std::to_string(game),
                        Json{{"m", "f"}, {"p", p}}.dump());
    // Flattens the error to its message, which lets a test compare a whole failed run with one
    // small object.
    if (r.contains("error")) return Json{{"error", r["error"]["message"]}};
    return r["result"];
  }

  // Every code of the stored set.
  Json Page(int game, const Json& key) {
    // Offset and count are both 0 here, and StoredSingleMatchSetKeepsItsTicket gets all five codes
    // of its set that way.
    return Call("POST", "/v1/tools/filter/" + std::to_string(game),
                Json{{"m", "c"}, {"p", {{"f", key}, {"o", 0}, {"c", 0}}}}.dump())["result"]["co"];
  }

  static kelto::testing::TempDir* dir_;
  Router router_;
};

kelto::testing::TempDir* PoolRoutes::dir_ = nullptr;

TEST_F(PoolRoutes, GoalsPool) {
  const Json help = Call("GET", "/v1/tools/filter/7/module");
  // The expected list is built from the common modules of game 0, so a new common module needs no
  // change here. The comparison is ordered: the two ids of the pool itself must come last.
  std::vector<std::string> groups = filter::ModuleIds(Call("GET", "/v1/tools/filter/0/module")["g"]);
  groups.insert(groups.end(), {"hmkz", "znbc"});
  EXPECT_EQ(filter::ModuleIds(help["g"]), groups);
  EXPECT_EQ(help["i"].size(), 9u);
  // The fifth position "02" doubles the ticket into 01230123 and 01232123. Only the second holds
  // three 2s, and it is the one that n2 with the value 3 must keep.
  const Json r = Run(7, {{"co", Json::array({"0", "1", "2", "3", "02", "1", "2", "3"})},
                         {"cn", {{"p", {{{"p", {{{"m", "n2"}, {"p", {{"v", {3}}}}}}}}}}}}});
  EXPECT_EQ(r["co"], Json({"01232123"})) << r.dump();
}

TEST_F(PoolRoutes, AnyNinePool) {
  const Json help = Call("GET", "/v1/tools/filter/17/module");
  const size_t common = Call("GET", "/v1/tools/filter/0/module")["g"].size();
  // The common groups are subtracted, so the total covers just what this pool adds and does not
  // move when a common module is added.
  EXPECT_EQ(help["i"].size() + help["g"].size() - common, 105u);
  EXPECT_EQ(Run(17, {{"co", "310310310#####"}, {"od", "1 2 3"}}), Json({{"error", "无效赔率数据"}}));
  EXPECT_EQ(Run(17, {{"co", "310310310#####"}})["ono"], 1);
  // Puts "3" at position 1. The first position "31" expands to two codes, one starting with 3 and
  // one with 1; after the replacement both read 310310310#####, and the reply must hold that code
  // once.
  const Json hmth = {{"m", "hmth"}, {"p", {{"p", {{{"i", {1}}, {"f", ""}, {"t", "3"}}}}, {"u", true}}}};
  const Json replaced =
      Run(17, {{"co", "31,1,0,3,1,0,3,1,0,#,#,#,#,#"}, {"cn", {{"p", {hmth}}}}});
  EXPECT_EQ(replaced["co"], Json({"310310310#####"})) << replaced.dump();
  // The code has fourteen positions, so index 15 lies past its end and the run must fail instead
  // of replacing nothing.
  EXPECT_EQ(Run(17, {{"co", "310310310#####"},
                     {"cn", {{"p", {{{"m", "hmth"}, {"p", {{"p", {{{"i", {15}}, {"t", "3"}}}}}}}}}}}}),
            Json({{"error", "无效过滤参数"}}));
}

TEST_F(PoolRoutes, SingleMatchPlays) {
  // Games 24 and 19 both count five codes for the same ticket, but only 24 is shown here to refuse
  // a run without "sp".
  EXPECT_EQ(Run(24, {{"co", kTwo}, {"sp", kNine}})["ono"], 5);
  EXPECT_EQ(Run(24, {{"co", kTwo}}), Json({{"error", "无效SP: 无效数据"}}));
  EXPECT_EQ(Run(19, {{"co", kTwo}, {"sp", kNine}})["ono"], 5);
  EXPECT_EQ(Run(19, {{"sp", kNine}}), Json({{"error", "无效单场胜平负号码"}}));
  EXPECT_EQ(Run(23, {{"sp", kNine}}), Json({{"error", "无效单场胜负号码"}}));
  // Two picks on 001 times one on 002 gives two codes in the single pair.
  EXPECT_EQ(Run(23, {{"co", "SF|001=3/0,002=0|2*1|1"}})["ono"], 2);
  // Indexing a mutable reply yields null for an absent member too, so this holds whether "result"
  // is missing or null.
  EXPECT_TRUE(Call("GET", "/v1/tools/filter/19/module")["result"].is_null());
  EXPECT_EQ(Call("GET", "/v1/tools/filter/24/module")["i"].size(), 25u);
}

TEST_F(PoolRoutes, StoredSingleMatchSetKeepsItsTicket) {
  const Json two = Run(24, {{"co", kTwo}, {"sp", kNine}});
  // Read before the other tickets run, as the reference for the second read below.
  const Json want = Page(24, two["key"]);
  ASSERT_EQ(want.size(), 5u);
  for (const Json& c : want) EXPECT_NE(c.get<std::string>().find("|2*1|"), std::string::npos) << c;
  // Newer tickets of another pass size, enough to push the set out of the factory's cache.
  for (int i = 0; i < 4; ++i) ASSERT_EQ(Run(24, {{"co", kThree}, {"sp", kTwelve}})["ono"], 4);
  EXPECT_EQ(Page(24, two["key"]), want);
}

// The match keys of a bet text and its pass ("001,003 2*1").
std::string KeysAndPass(const std::string& text) {
  const size_t a = text.find('|');
  const size_t b = text.find('|', a + 1);
  const size_t c = text.find('|', b + 1);
  const std::string items = text.substr(a + 1, b - a - 1);
  std::string keys;
  size_t at = 0;
  while (at < items.size()) {
    size_t end = items.find(',', at);
    // The last item has no comma after it, so it runs to the end of the list.
    if (end == std::string::npos) end = items.size();
    const std::string one = items.substr(at, end - at);
    keys += (keys.empty() ? "" : ",") + one.substr(0, one.find('='));
    at = end + 1;
  }
  return keys + " " + text.substr(b + 1, c - b - 1);
}

TEST_F(PoolRoutes, ConcurrentSingleMatchTicketsNeverMix) {
  EXPECT_EQ(KeysAndPass("SPF|001=3/1,003=1|2*1|1"), "001,003 2*1");
  // Every choice of two from three matches, then every choice of three from four. The tickets
  // share no match key and no pass, so a code that took either from the other ticket falls outside
  // its set.
  const std::set<std::string> allowed[2] = {
      {"001,002 2*1", "001,003 2*1", "002,003 2*1"},
      {"101,102,103 3*1", "101,102,104 3*1", "101,103,104 3*1", "102,103,104 3*1"}};
  // One list per thread: each thread appends only to its own, so no lock is needed, and the lists
  // are read after the joins.
  std::vector<std::string> wrong[2];
  std::vector<std::thread> threads;
  for (int w = 0; w < 2; ++w) {
    threads.emplace_back([this, w, &wrong, &allowed] {
      // Each round stores a set and reads it back at once, while the other thread does the same
      // with its ticket through the same router.
      for (int i = 0; i < 40; ++i) {
        const Json r = w == 0 ? Run(24, {{"co", kTwo}, {"sp", kNine}})
                              : Run(24, {{"co", kThree}, {"sp", kTwelve}});
        for (const Json& c : Page(24, r["key"])) {
          if (allowed[w].count(KeysAndPass(c.get<std::string>())) == 0) wrong[w].push_back(c);
        }
      }
    });
  }
  for (std::thread& t : threads) t.join();
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(wrong[0].empty()) << wrong[0].front();
  EXPECT_TRUE(wrong[1].empty()) << wrong[1].front();
}

}  // namespace
}  // namespace kelto::core
