/*
 * Checks the module registry and the request accessors from outside: registrations go in, and the
 * tests compare catalogue JSON, lookup results and error texts. The registry is process-wide
 * state, so every ModuleTest case goes through RegisterOnce in SetUp and reads the same entries.
 * ParamsTest needs no registrations; it builds its own draw database in a temporary folder and
 * removes it at the end. The fatal cases run their registrations inside death-test children, so
 * nothing they add reaches the other tests.
 */
#include "filter/module.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "db/his_db.h"
#include "db/path.h"
#include "filter/engine_testing.h"
#include "filter/group.h"
#include "lib/error.h"
#include "lot/id.h"
#include "lot/item.h"
#include "lot/time.h"

namespace kelto::filter {
namespace {

// A source that can make a code set but fails on every file. Game 19 gets it without any module,
// which separates "has a filter" from "has a catalogue" in the tests below.
class NoCodes : public IFilter {
 public:
  codes::FCode NewCode() const override { return codes::NewFCode(4); }
  codes::FCode NewFile(const Json&) const override { throw Error("no co"); }
};

// One factory serves all entries here, because the tests on them look at ids, weights and
// descriptor texts, not at what the module does to codes.
ModuleNew Reverse() {
  return [] { return std::make_unique<FilterSortReverse>(); };
}

// Registrations of this file use games that the other tests leave alone (5, 7, 19, 60…).
void RegisterOnce() {
  // SetUp runs before each test, and registering an id twice for one game is fatal, so the body
  // must run once per process.
  static std::once_flag once;
  std::call_once(once, [] {
    testing::RegisterTestModules();
    RegisterFilter(std::make_shared<NoCodes>(), {codes::GameId{19}});
    // Game 5: ties with common weights, and an item entry.
    RegisterModule(NewModuleGroupInfo("a.tie", 3, Reverse(), R"({"h":{},"w":0})"),
                   {codes::GameId{5}});
    RegisterModule(NewModuleGroupInfo("z.tie", 3, Reverse(), R"({"h":{},"w":0})"),
                   {codes::GameId{5}});
    // "b" goes in before "a" with the same weight, so a list in registration order would fail the
    // expected a, b.
    RegisterModule(NewModuleInfo("b", 1, Reverse(), R"({"w":9})"), {codes::GameId{5}});
    RegisterModule(NewModuleInfo("a", 1, Reverse(), R"({"w":9})"), {codes::GameId{5}});
    // Game 7: descriptor texts as registrations write them.
    RegisterModule(NewModuleInfo("hz", 10, Reverse(),
                                 " {\"h\": {\"n\": \"和 值\", \"m\": \"\", \"t\": \"\"},\n"
                                 "  \"w\": 5, \"c\": {\"a\": [1, 2]}}"),
                   {codes::GameId{7}, codes::GameId{60}});
    RegisterModule(NewModuleInfo("kk", 11, Reverse(), R"({"k":"old","w":1})"), {codes::GameId{7}});
  });
}

class ModuleTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterOnce(); }
};

TEST_F(ModuleTest, CommonModulesComeFirst) {
  // The common entries are merged into "g" beside the game's own t.step. The "w" values run 2, 2,
  // 3, 0, so the order does not come from the descriptor's "w".
  EXPECT_EQ(DumpJson(ModulesHelp(4)),
            R"({"g":[{"h":{"n":"空白分组","m":"～","t":"～"},"w":2,"k":""},)"
            R"({"h":{"n":"随机选注","m":"～","t":"～"},"w":2,"k":"sjzs"},)"
            R"({"h":{"n":"自由选注","m":"～","t":"～"},"w":3,"k":"zyxz"},)"
            R"({"h":{"n":"字符 - 升序","m":"～","t":"～"},"w":0,"k":"sort.asc"},)"
            R"({"h":{"n":"字符 - 降序","m":"～","t":"～"},"w":0,"k":"sort.desc"},)"
            R"({"h":{"n":"乱序","m":"～","t":"～"},"w":0,"k":"sort.rnd"},)"
            R"({"h":{"n":"倒序","m":"～","t":"～"},"w":0,"k":"sort.rev"},)"
            R"({"h":{"n":"t","m":"","t":""},"w":1,"k":"t.step"}],)"
            R"("i":[{"h":{"n":"t","m":"","t":""},"w":1,"k":"t.sum"},)"
            R"({"h":{"n":"t","m":"","t":""},"w":1,"k":"t.kd"},)"
            R"({"h":{"n":"t","m":"","t":""},"w":1,"k":"t.odd"},)"
            R"({"h":{"n":"t","m":"","t":""},"w":1,"k":"t.even"},)"
            R"({"h":{"n":"t","m":"","t":""},"w":1,"k":"t.fail"}]})");
}

TEST_F(ModuleTest, Catalogues) {
  EXPECT_TRUE(ModulesHelp(19).is_null()) << "a source without modules lists nothing";
  EXPECT_TRUE(ModulesHelp(42).is_null());

  Json five = ModulesHelp(5);
  std::vector<std::string> g, i;
  for (const Json& d : five["g"]) g.push_back(d["k"]);
  for (const Json& d : five["i"]) i.push_back(d["k"]);
  EXPECT_EQ(g, (std::vector<std::string>{"", "sjzs", "zyxz", "a.tie", "sort.asc", "z.tie",
                                         "sort.desc", "sort.rnd", "sort.rev"}))
      << "equal weights sort by id, whatever catalogue they come from";
  EXPECT_EQ(i, (std::vector<std::string>{"a", "b"}));

  Json seven = ModulesHelp(7);
  EXPECT_TRUE(seven["g"].is_array()) << "the common steps";
  EXPECT_EQ(DumpJson(seven["i"]),
            R"([{"h":{"n":"和 值","m":"","t":""},"w":5,"c":{"a":[1,2]},"k":"hz"},)"
            R"({"k":"kk","w":1}])")
      << "blanks outside texts go; an existing k is replaced in place";
  // "kk" was filed for game 7 alone, so game 60 has just "hz".
  EXPECT_EQ(ModulesHelp(60)["i"].size(), 1u) << "one entry filed under two games";

  Json common = ModulesHelp(0);
  EXPECT_EQ(common["g"].size(), 7u) << "game 0 lists its entries once";
  EXPECT_TRUE(common["i"].is_null());
}

TEST_F(ModuleTest, Lookups) {
  EXPECT_NE(GetFilter(19), nullptr);
  try {
    GetFilter(20);
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), "暂不支持的彩种");
  }
  ModuleInfo group = GetModule(3, "");
  std::unique_ptr<Module> m = group.make();
  auto* g = dynamic_cast<FilterGroup*>(m.get());
  ASSERT_NE(g, nullptr) << "an empty id is a group even for a game without modules";
  EXPECT_EQ(g->game(), 3);
  // The weight given at registration, 10, is separate from the "w" of 1 that the catalogue shows
  // for t.sum.
  EXPECT_EQ(GetModule(4, "t.sum").weight, 10);
  EXPECT_FALSE(GetModule(4, "t.sum").group);
  EXPECT_TRUE(GetModule(0, "sjzs").group);
  try {
    // The catalogue of game 4 lists sjzs, yet the lookup refuses it: listing merges the common
    // modules, while GetModule finds them under game 0.
    GetModule(4, "sjzs");
    FAIL() << "GetModule has no fallback to game 0";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "无效过滤条件: sjzs");
  }
  EXPECT_THROW(GetModule(3, "t.sum"), Error);
}

TEST(ParamsTest, RequestAccessors) {
  // The process id keeps test processes running at the same time out of each other's folder.
  std::string folder = ::testing::TempDir() + "params_test_" + std::to_string(::getpid());
  db::SetDBPath(folder);
  auto draw = [](int64_t issue) {
    lot::Qkj q;
    q.issue = issue;
    // The last two digits of the issue become the day, so 2026002 is drawn on 2 January at 21:15;
    // issues must end in 01 to 31.
    q.date = lot::ChinaClock(2026, 1, static_cast<unsigned>(issue % 100), 21, 15);
    q.code = "1 2 3";
    return lot::DbItem(q);
  };
  db::DefaultHisDB().Get(4).Add({draw(2026001), draw(2026002)});

  Json root = Json::parse(R"({"ss":2026003,"sp":"s","od":[1]})");
  FilterSortReverse m;
  m.SetParams(&root);
  EXPECT_EQ(m.Issue(), 2026003);
  EXPECT_EQ(DumpJson(*m.Sp()), R"("s")");
  EXPECT_EQ(DumpJson(*m.Odds()), "[1]");
  // Issue 2026003 has no stored draw itself; the result is the latest stored one before it.
  EXPECT_EQ(m.Previous(4), 2026002);

  // 2026001 is the oldest stored draw, so looking for an earlier one throws instead of returning
  // 0.
  Json first = Json::parse(R"({"ss":2026001})");
  m.SetParams(&first);
  try {
    m.Previous(4);
    FAIL();
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "未发现前期数据: 找不到该期开奖数据");
  }
  // The same module takes a third request, and nothing of the earlier ones may show through.
  Json none = Json::parse("{}");
  m.SetParams(&none);
  EXPECT_EQ(m.Issue(), 0);
  EXPECT_EQ(m.Previous(4), 0) << "no issue, no lookup";
  EXPECT_EQ(m.Sp(), nullptr);
  std::filesystem::remove_all(folder);
}

using ModuleDeathTest = ModuleTest;

TEST_F(ModuleDeathTest, RegistrationFaultsAreFatal) {
  // In this style the child process starts the test again from the beginning, so SetUp fills the
  // registry there too before the fatal statement runs.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ModuleInfo dup = NewModuleInfo("dup", 1, Reverse(), "{}");
  EXPECT_DEATH(
      {
        RegisterModule(dup, {codes::GameId{90}});
        RegisterModule(dup, {codes::GameId{90}});
      },
      "module already registered: dup");
  EXPECT_DEATH(
      RegisterModule(ModuleInfo{"x", nullptr, "{}", "", 0, false, nullptr}, {codes::GameId{90}}),
      "missing ModuleInfo.New");
  // The cut-off JSON is already fatal when the info is built, before any registration, and the
  // message carries the id.
  EXPECT_DEATH(NewModuleInfo("bad", 1, Reverse(), "{\"h\":"), "bad");
  EXPECT_DEATH(
      {
        RegisterFilter(std::make_shared<NoCodes>(), {codes::GameId{2}});
        RegisterFilter(std::make_shared<NoCodes>(), {codes::GameId{2}});
      },
      "filter already registered: ssq");
  // The fixture's set-up has already put the common modules in the registry, so a single further
  // call is a duplicate.
  EXPECT_DEATH(RegisterCommonModules(), "module already registered: ");
}

}  // namespace
}  // namespace kelto::filter
