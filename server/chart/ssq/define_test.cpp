// The 6+1 game's chart definition: header settings, menu and help records, and the chart routes
// over draw databases (fixture draws and the real history in data/draws); its key lists, headers
// and menu groups are rows of chart/lotto_definitions_test.cpp.
#include "chart/definitions.h"
#include "chart/games.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "chart/game_routes_testing.h"
#include "chart/menu_testing.h"

namespace kelto::chart {
namespace {

using testing::HelpCase;
using testing::HelpText;
using testing::KeyAt;

using DefineSsqTest = testing::GameRoutesTest<lot::kSsq>;

// The at call throws on a missing key, so an unregistered column fails the test instead of being
// inserted empty.
TEST_F(DefineSsqTest, HeaderSettings) {
  EXPECT_EQ(u_.chart_item_config.at("lqfb.txt").font_size, 1.0f);
  EXPECT_TRUE(u_.chart_item_config.at("lqfb.txt").font_bold);
}

// Checks the served menu first and then the lists of indicators, columns and omission items, which
// ft picks as 0, 3 and 4.
TEST_F(DefineSsqTest, MenuAndListRoutes) {
  EXPECT_EQ(testing::UnregisteredMenuKeys(u_), "");
  const Json set = routes_.Set("id=2");
  // This has to be an assertion, since the fixed group indexes below reach 62 and need all 63
  // groups to exist.
  ASSERT_EQ(set.size(), 63u);
  EXPECT_EQ(set[0]["n"], "定位");
  EXPECT_EQ(set[0]["t"], kLineGroup);
  ASSERT_EQ(set[0]["l"].size(), 7u);
  // A help reads as name, text and category joined by bars, with the text empty here: 红1||定位 for
  // index 0, 蓝1||定位 for index 6.
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(HelpText(set[0]["l"][i]["h"]), (i < 6 ? "红" + std::to_string(i + 1) : "蓝1") + "||定位");
  }
  for (size_t g = 39; g < 52; ++g) EXPECT_EQ(set[g]["l"][0]["k"], "hm.txt") << g;
  EXPECT_EQ(set[2]["n"], "跨度");
  EXPECT_EQ(set[31]["n"], "最大最小差");  // the same line once more, not a second "跨度"
  EXPECT_EQ(set[31]["t"], kLineGroup);
  EXPECT_EQ(set[32]["n"], "首尾和值");
  EXPECT_EQ(set[32]["l"][0]["k"], "swhz");
  EXPECT_EQ(set[37]["l"][3]["k"], "dw7");
  EXPECT_EQ(set[6]["l"][5]["k"], "xhhz");
  EXPECT_EQ(set[6]["l"][5]["h"]["n"], "小号 - 和值");
  EXPECT_EQ(set[52]["t"], kOmitGroup);
  EXPECT_EQ(set[57]["t"], kOmitHistoryGroup);
  EXPECT_EQ(set[57]["l"].size(), 3u);
  EXPECT_EQ(set[62]["n"], "红球 • 跨度");
  EXPECT_EQ(set[62]["t"], kOmitHistoryGroup);
  EXPECT_EQ(set[62]["l"][0]["k"], "yl.kd");

  const Json funcs = routes_.List("id=2&ft=0");
  const KeyAt func_keys[] = {{38, "hkh"}, {39, "swhz"}};
  const HelpCase func_helps[] = {
      {"dw1", "第一位||定位"},
      {"dw7", "蓝球||定位"},
      {"pjz", "平均值|号码相加之和除以号码个数得出的平均数，小数部分舍去|平均值"},
  };
  testing::CheckList(funcs, 40, func_keys, func_helps);
  // The prefix is counted in bytes: four characters of three UTF-8 bytes each and the bar make 13.
  EXPECT_EQ(testing::HelpOf(funcs, "xhhz").substr(0, 13), "小号和值|");
  const KeyAt table_keys[] = {{0, "hmfb"}, {62, "cmfb.h"}};
  const HelpCase table_helps[] = {
      {"hmfb.txt", "红球分布||定位"},
      {"lqfb.txt", "蓝球分布||定位"},
      {"dw7.zh", "蓝球 - 质合||质合"},
      {"gmfb", "孤码|去除传码与邻码后剩余的号码|孤码"},
  };
  testing::CheckList(routes_.List("id=2&ft=3"), 63, table_keys, table_helps);
  const Json omit = routes_.List("id=2&ft=4");
  EXPECT_EQ(testing::ListKeys(omit), "qq,hq,ssq.zdh,ssq.zxh,hz.hq,yl.2m,yl.3m,yl.kd");
  const HelpCase omit_helps[] = {{"yl.kd", "红球 - 跨度||跨度"}};
  testing::CheckHelps(omit, omit_helps);
  // The game has no omission lines, and the reply is then null, not an empty array.
  EXPECT_TRUE(routes_.List("id=2&ft=5").is_null());
}

TEST_F(DefineSsqTest, TableAndLineOverFixtureDraws) {
  // The first draw takes issue 2024001 and the second 2024002.
  routes_.AddDraws({"01 02 03 04 05 06+16", "17 18 19 20 21 22+09"}, 2024001);
  // The requested functions fill c from index 1 in the order asked for, and each column is indexed
  // by draw and then by cell.
  const Json t = routes_.Table("id=2&fn=hm.txt,dxbl,jobl,zhbl&limit=2");
  const Json& text = t["c"][1][0];
  ASSERT_EQ(text.size(), 7u);
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(text[i]["t"], "0" + std::to_string(i + 1)) << i;
  EXPECT_EQ(DumpJson(text[6]), R"({"s":{"15":true},"t":"16","c":1})");
  // The first draw has only the blue 16 as a big number, 1, 3 and 5 as odd ones, and 2, 3 and 5 as
  // primes with 1 counted among them, hence 1:6, 3:4 and 4:3.
  EXPECT_EQ(t["c"][2][0][1]["t"], "1:6");
  EXPECT_EQ(t["c"][3][0][3]["t"], "3:4");
  EXPECT_EQ(t["c"][4][0][4]["t"], "4:3");
  EXPECT_EQ(t["c"][2][1][7]["t"], "7:0");

  const Json line = routes_.Line("id=2&fn=hz,ohhz,jhhz,dh,swhz,dhhz,xhhz&limit=2");
  const Json& v = line["v"];
  ASSERT_EQ(v.size(), 2u);  // no forecast point for two draws
  EXPECT_EQ(v[0]["i"], 2024001);
  // The reds add up to 21 and the blue brings 16. The even numbers 2, 4, 6 and 16 give 28, the odd
  // ones 1, 3 and 5 give 9.
  EXPECT_EQ(v[0]["v"]["hz"], 37);
  EXPECT_EQ(v[0]["v"]["ohhz"], 28);
  EXPECT_EQ(v[0]["v"]["jhhz"], 9);
  EXPECT_EQ(v[0]["v"]["swhz"], 7);   // 01 + 06, the blue left out
  EXPECT_EQ(v[0]["v"]["dhhz"], 16);  // the blue 16 only
  EXPECT_EQ(v[1]["i"], 2024002);
  // All seven numbers of the second draw are big, so nothing is left for the small sum.
  EXPECT_EQ(v[1]["v"]["dh"], 7);
  EXPECT_EQ(v[1]["v"]["xhhz"], 0);
}

// Recounts the last 30 draws from the raw numbers and compares the footers of the table and the
// omission reply with the result.
TEST_F(DefineSsqTest, RealHistory) {
  const auto draws = routes_.AddRealDraws();
  ASSERT_GE(draws.size(), 30u);
  // The assertion above keeps this unsigned subtraction from wrapping.
  const size_t first = draws.size() - 30;
  EXPECT_EQ(draws[first].issue, 2026067);
  EXPECT_EQ(draws.back().issue, 2026096);
  // hits[n][r]: number n (reds 1 … 33, blues 34 … 49) in row r.
  std::vector<std::vector<bool>> hits(50, std::vector<bool>(30, false));
  for (size_t r = 0; r < 30; ++r) {
    const std::vector<int> numbers = ::kelto::testing::NumbersOf(draws[first + r]);
    ASSERT_EQ(numbers.size(), 7u);
    for (size_t i = 0; i < 6; ++i) hits[static_cast<size_t>(numbers[i])][r] = true;
    // Blues follow the reds: blue 1 lands at index 34 and blue 16 at 49, the last of the 50, while
    // index 0 stays unused.
    hits[33 + static_cast<size_t>(numbers[6])][r] = true;
  }
  const Json t = routes_.Table("id=2&fn=hmfb,lqfb");
  const Json omit = routes_.Omit("id=2&fn=qq");
  ASSERT_EQ(t["c"][1].size(), 30u + kFooterRows);
  // The footer rows come after the 30 draws, and a cell without m reads as 0.
  auto stat = [&](size_t column, size_t row, size_t cell) {
    return t["c"][column][30 + row][cell].value("m", 0);
  };
  int most = 0;
  for (size_t n = 1; n <= 49; ++n) {
    const bool red = n <= 33;
    const size_t column = red ? 1 : 2;
    const size_t cell = red ? n - 1 : n - 34;
    const testing::Footer want = testing::FooterOf(hits[n]);
    EXPECT_EQ(stat(column, kCountRow, cell), want.count) << n;
    EXPECT_EQ(stat(column, kAverageRow, cell), want.average) << n;
    EXPECT_EQ(stat(column, kMaxRow, cell), want.maximum) << n;
    EXPECT_EQ(stat(column, kRunRow, cell), want.run) << n;
    // The omission reply was asked for qq alone, which covers the reds; it gives the count as
    // text.
    if (red) {
      EXPECT_EQ(omit["c"][1][3][cell]["t"], std::to_string(want.count)) << n;
      most = std::max(most, want.count);
    }
  }
  // The figures of the current file.
  EXPECT_EQ(testing::FooterOf(hits[24]).count, 10);
  EXPECT_EQ(most, 10);
  // These blues do not occur in the 30 draws, so their longest gap is the whole window.
  for (size_t blue : {2, 10, 14}) {
    EXPECT_EQ(stat(2, kCountRow, blue - 1), 0) << blue;
    EXPECT_EQ(stat(2, kAverageRow, blue - 1), 15) << blue;
    EXPECT_EQ(stat(2, kMaxRow, blue - 1), 30) << blue;
  }
}

TEST(DefineSsqBuildTest, ConcurrentFirstRequestsBuildOnce) {
  std::atomic<int> builds{0};
  testing::RegisterFixtureCodecs();
  // The counter wraps the real definition, so the replies carry the true menu while each build is
  // counted.
  Charts charts({{lot::kSsq, [&builds](Utils& u) {
                   builds.fetch_add(1);
                   GameDefinition(lot::kSsq)(u);
                 }}});
  ::kelto::testing::TempDir dir;
  db::HisDB his(db::HisDB::Options{dir.path() + "/db", {}});
  Chart chart(his, charts);
  // Sized before the threads start, so each thread writes its own element and nothing is
  // reallocated under it.
  std::vector<std::string> replies(8);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < replies.size(); ++i) {
    // The index is captured by value because the loop changes it while earlier threads run.
    threads.emplace_back([&, i] { replies[i] = DumpJson(chart.ChartSet(testing::Query("id=2"))); });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(builds.load(), 1);
  for (const std::string& r : replies) EXPECT_EQ(r, replies[0]);
  // Rules out eight replies that are equal but hold no menu.
  EXPECT_EQ(Json::parse(replies[0]).size(), 63u);
}

}  // namespace
}  // namespace kelto::chart
