/*
 * Tests the chart registry from three sides. The RegistryTest cases go through Charts and check
 * the default menu, the game table's sizes, the sharing of registries and the build under
 * concurrent requests. The registration cases fill a bare Utils by hand, so they must run the menu
 * pass themselves, and a death test covers repeated keys. The last cases check the position
 * readers, the number column and the ranking by value.
 */
#include "chart/utils.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "chart/columns/basic.h"
#include "chart/fixture_testing.h"

namespace kelto::chart {
namespace {

using testing::Keys;

class RegistryTest : public ::testing::Test {
 protected:
  // gtest runs this once before the first test of the suite, so the codecs are registered before a
  // registry is built.
  static void SetUpTestSuite() { testing::RegisterFixtureCodecs(); }
};

TEST_F(RegistryTest, GamesWithoutDefinitionsGetTheDefaultMenu) {
  Charts charts;
  const Utils& u = charts.Get(lot::k11x5);
  // A fatal check, because the lines below index the groups directly.
  ASSERT_EQ(u.chart_set.size(), 10u);
  EXPECT_EQ(DumpJson(u.chart_set[0].ToJson()),
            R"({"n":"第一位","l":[{"k":"dw1","h":{"n":"第一位","m":"","t":"定位"},"w":0}],"t":0})");
  const char* names[] = {"第一位", "第二位", "第三位", "第四位", "第五位",
                         "第一位", "第二位", "第三位", "第五位", "第六位"};
  // The two halves differ: the line groups run through positions 1 to 5, while the bar groups skip
  // position 4 and end with 5 and 6.
  const char* keys[] = {"dw1", "dw2", "dw3", "dw4", "dw5", "dw1", "dw2", "dw3", "dw5", "dw6"};
  for (size_t g = 0; g < 10; ++g) {
    EXPECT_EQ(u.chart_set[g].name, names[g]);
    EXPECT_EQ(u.chart_set[g].type, g < 5 ? kLineGroup : kBarGroup);
    ASSERT_EQ(u.chart_set[g].list.size(), 1u);
    EXPECT_EQ(u.chart_set[g].list[0].key, keys[g]);
    EXPECT_EQ(u.chart_set[g].list[0].help->name, names[g]);
  }
  // The default menu names keys without registering functions, so the key lists stay empty. Kind 7
  // is no ItemKind and falls back to the numeric indicators.
  for (int kind : {0, 3, 4, 5, 7}) EXPECT_TRUE(u.GetItem(kind).empty()) << kind;
  EXPECT_EQ(u.code, nullptr);
  EXPECT_TRUE(u.f.empty());
}

// Every game's registry is built in a test, so that no duplicate registration can end the
// process at run time.
TEST_F(RegistryTest, EveryGameBuildsOnceAndKeepsItsRegistry) {
  Charts charts;
  for (GameId id = 0; id <= lot::kMaxID; ++id) {
    const Utils& u = charts.Get(id);
    EXPECT_EQ(u.id(), id);
    // Comparing addresses shows that the second request returns the stored object and not an equal
    // copy.
    EXPECT_EQ(&charts.Get(id), &u);
    EXPECT_FALSE(u.chart_set.empty()) << id;
  }
  // Ids outside the table's range share one default registry.
  EXPECT_EQ(&charts.Get(-5), &charts.Get(100000));
  EXPECT_EQ(charts.Get(100000).chart_set.size(), 10u);
  EXPECT_EQ(&DefaultCharts().Get(lot::kSsq), &NewChart(lot::kSsq));
}

// The program lists each group type as a menu of its own by group name: two groups of one type
// with the same name would read as one entry twice.
TEST_F(RegistryTest, NoMenuNamesTwoGroupsAlike) {
  Charts charts;
  for (GameId id = 0; id <= lot::kMaxID; ++id) {
    // The key includes the type because a name may recur across types: the default menu has "第一位"
    // as group 0 of the line type and as group 5 of the bar type.
    std::map<std::pair<int, std::string>, size_t> first;
    const std::vector<Group>& set = charts.Get(id).chart_set;
    for (size_t g = 0; g < set.size(); ++g) {
      // On a repeated pair emplace inserts nothing and returns the earlier entry, so the message
      // can name both group indexes.
      auto [at, fresh] = first.emplace(std::pair(set[g].type, set[g].name), g);
      EXPECT_TRUE(fresh) << "game " << id << ", type " << set[g].type << ": groups " << at->second
                         << " and " << g << " are both \"" << set[g].name << "\"";
    }
  }
}

TEST_F(RegistryTest, GameTableSizesAndCodecs) {
  Charts charts;
  struct Case {
    GameId id;
    int len, len_one, len_two, one, two, hz, big;
    bool codec;
  };
  // The columns follow the fields of Case. For kSsq the largest sum covers the first zone alone:
  // 28 + 29 + 30 + 31 + 32 + 33 = 183. The last row is a game that keeps the zero defaults of
  // Utils and has no codec.
  const Case cases[] = {
      {lot::k3d, 3, 3, 0, 0, 0, 27, 5, true},      {lot::kP3, 3, 3, 0, 0, 0, 27, 5, true},
      {lot::kSsq, 7, 6, 1, 33, 16, 183, 17, true}, {lot::kDlt, 7, 5, 2, 35, 12, 165, 18, true},
      {lot::kP5, 5, 5, 0, 0, 0, 45, 5, true},      {lot::kZc, 14, 14, 0, 0, 0, 42, 0, true},
      {lot::kJqc, 8, 8, 0, 0, 0, 24, 0, true},     {lot::kBqc, 12, 12, 0, 0, 0, 36, 0, true},
      {lot::kQlc, 8, 7, 1, 30, 0, 210, 16, true},  {lot::kQxc, 7, 7, 0, 0, 0, 63, 5, true},
      {lot::k15x5, 5, 5, 0, 15, 0, 65, 8, true},   {lot::kKl8, 20, 20, 0, 80, 0, 1470, 41, true},
      {lot::k11x5, 0, 0, 0, 0, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    const Utils& u = charts.Get(c.id);
    EXPECT_EQ(u.len, c.len) << c.id;
    EXPECT_EQ(u.len_one, c.len_one) << c.id;
    EXPECT_EQ(u.len_two, c.len_two) << c.id;
    EXPECT_EQ(u.max.one, c.one) << c.id;
    EXPECT_EQ(u.max.two, c.two) << c.id;
    EXPECT_EQ(u.max.hz, c.hz) << c.id;
    EXPECT_EQ(u.max.big, c.big) << c.id;
    EXPECT_EQ(u.code != nullptr, c.codec) << c.id;
  }
  // Games 1 and 4 share the 3-digit codec; game 5's decodes five positions.
  EXPECT_EQ(charts.Get(lot::kP5).code->NewDs("12345").B().size(), 5u);
  EXPECT_EQ(charts.Get(lot::k3d).code->NewDs("123").B().size(), 3u);
  // The limit itself counts as big: 5 passes where big is 5 and fails where it is 17, and 17
  // passes there.
  EXPECT_TRUE(charts.Get(lot::k3d).IsBig(5));
  EXPECT_FALSE(charts.Get(lot::kSsq).IsBig(5));
  EXPECT_TRUE(charts.Get(lot::kSsq).IsBig(17));
}

TEST_F(RegistryTest, ConcurrentFirstRequestsBuildOneRegistry) {
  auto charts = testing::FixtureCharts();
  // The builds are compared as a difference, since the counter may already have been raised by
  // another test.
  const int before = testing::FixtureBuilds().load();
  const Utils* got[4] = {};
  std::vector<std::thread> threads;
  for (auto& slot : got) {
    // The captured reference names one element of got, so each thread writes its own element and
    // needs no lock. The array must not be read before the joins.
    threads.emplace_back([&charts, &slot] { slot = &charts->Get(testing::kFixtureGame); });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(testing::FixtureBuilds().load() - before, 1);
  for (const Utils* u : got) EXPECT_EQ(u, got[0]);
  // The list has "hz" ahead of "dw1", so it follows registration and not the sorted order of the
  // map.
  EXPECT_EQ(Keys(got[0]->GetItem(kKindFunc)), "hz,dw1,dw2,dw3");
  EXPECT_EQ(Keys(got[0]->GetItem(kKindTable)), "dw1");
}

TEST(RegistrationTest, KeyListsHelpAndTheMenuPass) {
  Utils u(lot::kSsq);
  u.AddFunc("hz", [](Bytes) { return 1; });
  u.AddFuncNew("kd", [](int64_t issue, const codes::ByteBuffer&) -> std::optional<double> {
    return static_cast<double>(issue);
  });
  ChartItem header;
  header.title = "和值";
  u.AddChartFunc("hz", CtDw1, &header, MakeHelp("和值", "m", "t"));  // another kind: allowed
  u.AddChartFunc("kd", CtDw2, nullptr, nullptr);
  u.AddChartFunc("ac", CtDw3, nullptr, MakeHelp("AC值", "", "AC值"));
  // Registration just stores the pointer, so a null hit is enough here. The null header still
  // creates an empty entry in omit_item_config, which is checked below.
  u.AddOmitFunc("o1", nullptr, nullptr);
  u.AddOmitLineFunc("l1", [](int64_t) { return std::vector<uint32_t>{1}; }, {"a", "b"});
  u.item_help["kd"] = MakeHelp("", "", "");  // an empty help shows the default
  u.chart_set.push_back(Group{"g", {Item{"ac", nullptr, Json(), 0}}, kTableGroup});
  // Charts would run this after the definition; here it puts the null help of menu item "ac" over
  // the "AC值" help registered above.
  u.MenuHelpPass();

  EXPECT_EQ(Keys(u.GetItem(0)), "hz,kd");
  EXPECT_EQ(Keys(u.GetItem(7)), "hz,kd");
  EXPECT_EQ(Keys(u.GetItem(kKindTable)), "hz,kd,ac");
  EXPECT_EQ(Keys(u.GetItem(kKindOmit)), "o1");
  EXPECT_EQ(Keys(u.GetItem(kKindOmitLine)), "l1");
  std::vector<Item> table = u.GetItem(kKindTable);
  EXPECT_EQ(table[0].help->name, "和值");
  // "测试" is the name in the default help, which stands in for both the empty help of "kd" and the
  // null one of "ac".
  EXPECT_EQ(table[1].help->name, "测试");
  EXPECT_EQ(table[2].help->name, "测试");  // the menu item without help replaced "AC值"
  EXPECT_EQ(u.chart_item_config.at("hz").title, "和值");
  EXPECT_FALSE(u.chart_item_config.contains("kd"));
  EXPECT_TRUE(u.omit_item_config.contains("o1"));
  EXPECT_EQ(u.omit_line_title.at("l1"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(DumpJson(u.chart_set[0].ToJson()),
            R"({"n":"g","l":[{"k":"ac","h":null,"w":0}],"t":3})");

  codes::ByteBuffer code(std::vector<uint8_t>{4, 5, 6});
  // Both functions get the same issue and code: "hz" was wrapped and cannot see the issue, while
  // "kd" returns it.
  EXPECT_EQ(u.FindFunc("hz")->operator()(2023001, code), 1.0);
  EXPECT_EQ(u.FindFunc("kd")->operator()(2023001, code), 2023001.0);
  EXPECT_EQ(u.FindFunc("none"), nullptr);
}

TEST(RegistrationDeathTest, DuplicatesEndTheProcess) {
  struct Case {
    std::function<void(Utils&)> twice;
    const char* log;
  };
  ChartItem header;
  const Case cases[] = {
      {[](Utils& u) {
         u.AddFunc("hz", Dw1);
         u.AddFunc("hz", Dw2);
       },
       "hz函数重复定义"},
      {[](Utils& u) {
         // AddFunc and AddFuncNew fill the same map, so mixing them still counts as a repeat.
         u.AddFunc("hz", Dw1);
         u.AddFuncNew("hz", Wrap(Dw2));
       },
       "hz函数重复定义"},
      {[](Utils& u) {
         u.AddChartFunc("hz", CtDw1, nullptr, nullptr);
         u.AddChartFunc("hz", CtDw2, nullptr, nullptr);
       },
       "hz  函数重复定义"},
      {[&header](Utils& u) {
         // The header is put in directly while no function has the key. Register therefore passes,
         // and the separate header check ends the process.
         u.chart_item_config["hz"] = header;
         u.AddChartFunc("hz", CtDw1, &header, nullptr);
       },
       "hz  函数重复定义"},
      {[](Utils& u) {
         u.AddOmitFunc("o", nullptr, nullptr);
         u.AddOmitFunc("o", nullptr, nullptr);
       },
       "o  函数重复定义"},
      {[](Utils& u) {
         u.AddOmitLineFunc("l", nullptr, {});
         u.AddOmitLineFunc("l", nullptr, {});
       },
       "l  函数重复定义"},
  };
  for (const Case& c : cases) {
    // The statement runs in a child process, so the exit does not end the test run. The message is
    // matched against the child's stderr, which is why it has to be flushed before the exit.
    EXPECT_EXIT(
        {
          Utils u(0);
          c.twice(u);
        },
        ::testing::ExitedWithCode(1), c.log);
  }
}

TEST(NumbersTest, PositionsAndTheNumberColumn) {
  const std::vector<uint8_t> code{1, 2, 3, 4, 5, 6, 14};
  int64_t (*const dw[])(Bytes) = {Dw1, Dw2, Dw3, Dw4, Dw5, Dw6, Dw7};
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(dw[i](code), code[i]);
  // Three bytes have indexes 0 to 2, so position 4 reads as 0 instead of past the end.
  EXPECT_EQ(Dw4(std::vector<uint8_t>{1, 2, 3}), 0);

  Utils u(lot::kSsq);
  u.max.one = 33;
  u.len_one = 6;
  FtColumn col;
  FtRow row = col.AppendRow();
  // Six front numbers and the back one, which CtHmOne leaves out; 0 and 40 write nothing.
  u.CtHmOne(std::vector<uint8_t>{1, 7, 33, 0, 40, 12, 9}, Params{}, row);
  // The row gets its full width from max.one, whether or not a number hits a cell.
  ASSERT_EQ(col.width(), 33u);
  std::string hits;
  for (size_t j = 0; j < 33; ++j) {
    const FtCell& cell = *col.Find(0, j);
    if (cell.Hit()) hits += std::string(cell.text()) + ":" + std::to_string(cell.count) + " ";
  }
  // Hits come out in cell order, not in draw order: 33 was drawn third but sits in cell 32. The 9
  // is byte 6, beyond the six positions of len_one.
  EXPECT_EQ(hits, "01:1 07:1 12:1 33:1 ");
}

TEST(NumbersTest, PositionsRankedByValueKeepTheirOrderOnTies) {
  CoIDSlice list = {{0, 5}, {1, 2}, {2, 5}, {3, 0}, {4, 2}};
  SortCoIDs(list);
  // Both ties keep their order: index 1 stays ahead of 4 for value 2, and index 0 ahead of 2 for
  // value 5.
  EXPECT_EQ(list, (CoIDSlice{{3, 0}, {1, 2}, {4, 2}, {0, 5}, {2, 5}}));
  CoIDSlice empty;
  SortCoIDs(empty);
  EXPECT_TRUE(empty.empty());
}

}  // namespace
}  // namespace kelto::chart
