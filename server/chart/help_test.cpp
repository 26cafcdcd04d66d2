/*
 * Checks the chart help and header records in two ways. Some tests call the builders and shared
 * tables directly and compare names, labels, widths and dumped JSON with literal values. Another
 * builds the games' registries through Charts and looks keys up with HelpOf, so it covers the
 * helps as a game ends up with them after its menu is set. Expected records are compared whole, so
 * a change to a name, memo or tag text has to be made here as well.
 */
#include "chart/help.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "chart/chart.h"
#include "chart/fixture_testing.h"

namespace kelto::chart {
namespace {

TEST(HelpTest, Builders) {
  struct Case {
    Help help;
    Description want;
  };
  const Case cases[] = {
      {Div5Help(2, 5), {"除5余数 - 余2分布", "", "除5余数"}},
      {Div5CountHelp(0, 4), {"除4余数 - 余0个数", "", "除4余数"}},
      {PxQHelp(3), {"前3", "赔序 - 前3", "赔序"}},
      {PxHHelp(5), {"后5", "赔序 - 后5", "赔序"}},
      {CxQHelp(4), {"前4", "场序 - 前4", "场序"}},
      {CxHHelp(10), {"后10", "场序 - 后10", "场序"}},
  };
  // Dereferencing compares the three texts; comparing the pointers would fail, since each builder
  // call allocates its own record.
  for (const Case& c : cases) EXPECT_EQ(*c.help, c.want) << c.want.name;
  EXPECT_NE(PxQHelp(3).get(), PxQHelp(3).get());  // a new record per call
  // Empty memo and tag still appear in the JSON, unlike the empty fields of a column header.
  EXPECT_EQ(DumpJson(DefaultHelp()->ToJson()), R"({"n":"测试","m":"","t":""})");
}

// The help of a key in a game's menu, else the one registered with it.
Description HelpOf(const Utils& u, const std::string& key) {
  // The first menu item with the key and a non-null help wins. An item without a help does not end
  // the search, so a later group can still supply one.
  for (const Group& g : u.chart_set) {
    for (const Item& item : g.list) {
      if (item.key == key && item.help) return *item.help;
    }
  }
  auto it = u.item_help.find(key);
  // A key that is unknown or registered with a null help gives an empty record, so a missing help
  // shows up as a failed comparison instead of a null dereference.
  return it != u.item_help.end() && it->second ? *it->second : Description{};
}

// Each game's helps name its own numbers and zones, not those of another game.
TEST(HelpTest, HelpsNameTheGamesOwnNumbers) {
  testing::RegisterFixtureCodecs();
  Charts charts;
  struct Case {
    GameId game;
    const char* key;
    Description want;
  };
  // The last number in each memo follows from the game's largest number: 33 gives even numbers up
  // to 32 and odd ones up to 33, while 30 gives odd ones up to 29. The prime lists include 01 and
  // end at 31 for 33 and at 29 for 30.
  const Case cases[] = {
      {lot::kSsq, "ohhz", {"偶号 - 和值", "所有偶数号码相加之和，偶数号码包括02 04 06 … 32", "和值,偶号"}},
      {lot::kSsq, "jhhz", {"奇号 - 和值", "所有奇数号码相加之和，奇数号码包括01 03 05 … 33", "和值,奇号"}},
      {lot::kSsq, "zhhz",
       {"质号 - 和值",
        "别名素数,所有质数号码相加之和，质数号码包括01 02 03 05 07 11 13 17 19 23 29 31",
        "和值,质号"}},
      {lot::kSsq, "jh", {"奇号 - 个数", "奇数号码包括01 03 05 … 33", "个数,奇号"}},
      {lot::kSsq, "jhjj",
       {"跨度 - 分布",
        "最大号码减去最小号码后的差值,示例：最小号码01、最大号码33，跨度值为32(33-01=32)", "跨度"}},
      {lot::kDlt, "ohhz", {"偶号 - 和值", "所有偶数号码相加之和，偶数号码包括02 04 06 … 34", "和值,偶号"}},
      {lot::kDlt, "jh", {"奇号 - 个数", "奇数号码包括01 03 05 … 35", "个数,奇号"}},
      {lot::kQlc, "jhhz", {"奇号 - 和值", "所有奇数号码相加之和，奇数号码包括01 03 05 … 29", "和值,奇号"}},
      {lot::kQlc, "zhhz",
       {"质号 - 和值", "别名素数,所有质数号码相加之和，质数号码包括01 02 03 05 07 11 13 17 19 23 29",
        "和值,质号"}},
      {lot::kKl8, "jh", {"奇号 - 个数", "奇数号码包括01 03 05 … 79", "个数,奇号"}},
      {lot::kKl8, "jhjj",
       {"跨度 - 分布",
        "最大号码减去最小号码后的差值,示例：最小号码01、最大号码80，跨度值为79(80-01=79)", "跨度"}},
      {lot::kDlt, "hmfb", {"前区分布", "", "定位"}},
      {lot::kDlt, "lqfb", {"后区分布", "", "定位"}},
      {lot::kDlt, "hmfb.lk", {"前区分布", "", "定位"}},
      {lot::kDlt, "lqfb.lk", {"后区分布", "", "定位"}},
      {lot::kDlt, "hmfb.txt", {"前区分布", "", "定位"}},
      {lot::kDlt, "lqfb.txt", {"后区分布", "", "定位"}},
      {lot::kQxc, "dh", {"大号 - 个数", "大数号码包括5～9，第七位5～14", "个数,大号"}},
      {lot::kQxc, "dhhz",
       {"大号 - 和值", "所有大数号码相加之和，大数号码包括5～9，第七位5～14", "和值,大号"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HelpOf(charts.Get(c.game), c.key), c.want) << c.game << " " << c.key;
  }
  // The 5+2 game's bar groups of positions 6 and 7 are its back zone's numbers.
  std::vector<std::string> names;
  for (const Group& g : charts.Get(lot::kDlt).chart_set) {
    // The size test leaves out groups that list these keys together with others; only a group
    // holding the one key counts.
    if (g.list.size() == 1 && (g.list[0].key == "dw6" || g.list[0].key == "dw7")) {
      names.push_back(g.name);
    }
  }
  // Comparing the whole list also fixes the menu order and fails if either group is missing or
  // appears twice.
  EXPECT_EQ(names, (std::vector<std::string>{"后区1", "后区2"}));
}

TEST(HelpTest, RatioTable) {
  const auto& t = RatioTable();
  // ASSERT stops the test here on a wrong size, so the indexing below cannot run past the end.
  ASSERT_EQ(t.size(), 21u);
  EXPECT_EQ(t[3], (std::vector<std::string>{"0:3", "1:2", "2:1", "3:0"}));
  EXPECT_EQ(t[0], (std::vector<std::string>{"0:0"}));
  ASSERT_EQ(t[20].size(), 21u);
  EXPECT_EQ(t[20][7], "7:13");
}

TEST(HelpTest, RatioHeadersAreFilledPerGame) {
  struct Case {
    // Can be a reference because RatioHeadersOf returns elements of a static vector that outlives
    // the test.
    const RatioHeaders& h;
    size_t row;
    float width;
  };
  const Case cases[] = {
      {RatioHeadersOf(RatioGame::k3D), 3, 1.8f},   {RatioHeadersOf(RatioGame::kQxc), 7, 1.0f},
      {RatioHeadersOf(RatioGame::kP5), 5, 1.0f},   {RatioHeadersOf(RatioGame::kSsq), 7, 1.8f},
      {RatioHeadersOf(RatioGame::kDlt), 7, 1.8f},  {RatioHeadersOf(RatioGame::kQlc), 7, 1.8f},
      {RatioHeadersOf(RatioGame::k15x5), 5, 1.0f},
  };
  for (const Case& c : cases) {
    // The three headers of a game differ only in their titles, so the shared settings are checked
    // in one loop.
    for (const ChartItem* h : {&c.h.big, &c.h.odd, &c.h.prime}) {
      EXPECT_EQ(h->sub_title, RatioTable()[c.row]) << h->title;
      EXPECT_EQ(h->width, c.width);
      EXPECT_EQ(h->stat, kTsYl);
      EXPECT_TRUE(h->line);
      EXPECT_EQ(h->shape, 1);
    }
    EXPECT_EQ(c.h.big.title, "大小比例");
    EXPECT_EQ(c.h.odd.title, "奇偶比例");
    EXPECT_EQ(c.h.prime.title, "质合比例");
  }
}

TEST(HelpTest, RemainderHeaders) {
  const LuHeaders& qlc = LuHeadersQlc();
  EXPECT_EQ(qlc.lu[2].sub_title,
            (std::vector<std::string>{"02", "05", "08", "11", "14", "17", "20", "23", "26", "29"}));
  EXPECT_EQ(qlc.lu[0].sub_title.front(), "03");
  EXPECT_EQ(qlc.lu[0].sub_title.back(), "30");
  EXPECT_EQ(qlc.lu[1].sub_title.back(), "28");
  const LuHeaders& kl8 = LuHeadersKl8();
  // Of 1 to 80, 26 numbers divide by 3 (3 to 78), while remainders 1 and 2 get 27 each because 79
  // and 80 start one more round.
  const size_t sizes[] = {26, 27, 27};
  const char* ends[][2] = {{"3", "78"}, {"1", "79"}, {"2", "80"}};
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(kl8.lu[r].sub_title.size(), sizes[r]);
    EXPECT_EQ(kl8.lu[r].sub_title.front(), ends[r][0]);
    EXPECT_EQ(kl8.lu[r].sub_title.back(), ends[r][1]);
    EXPECT_EQ(kl8.lu[r].stat, kTsLh);
    EXPECT_FALSE(kl8.lu[r].line);
  }
  EXPECT_EQ(kl8.lu[1].title, "1路 - 分布");
}

TEST(HelpTest, HeaderJson) {
  EXPECT_EQ(DumpJson(IssueHeader().ToJson()), R"({"t":"期次","w":1.8,"l":false,"ct":1,"cs":-1})");
  ChartItem bare;
  // Sets a mark to show that it stays out of the JSON; only the title and the line flag remain for
  // an otherwise default header.
  bare.stat = kTsLh;
  EXPECT_EQ(DumpJson(bare.ToJson()), R"({"t":"","l":false})");
  ChartItem full;
  full.title = "和值";
  full.sub_title = {"总", "前"};
  full.value = {"1"};
  full.stat = kTsCh;
  full.width = 0.72f;
  full.line = true;
  full.shape = 2;
  // A whole-number size is written as 1.0, not 1, because WidthValue returns a double.
  full.font_size = 1.0f;
  full.font_bold = true;
  full.allow_pre = true;
  EXPECT_EQ(DumpJson(full.ToJson()),
            R"({"t":"和值","s":["总","前"],"v":["1"],"w":0.72,"l":true,"sp":2,"fs":1.0,)"
            R"("fb":true,"pr":true})");
  // Formatting a float with "{}" also gives its shortest text, so parsing that is a second route
  // to the value WidthValue should return.
  for (float w : {0.48f, 0.6f, 0.66f, 0.81f, 2.1f, 2.51f, 3.6f}) {
    EXPECT_EQ(WidthValue(w), std::stod(fmt::format("{}", w)));
  }
}

}  // namespace
}  // namespace kelto::chart
