// The omission routes of the chart service over fixture and real draw databases, with the
// 3-digit games' definition and an omission store of the test's own.
#include <gtest/gtest.h>

#include "chart/chart.h"
#include "chart/columns/omit_line.h"
#include "chart/game_routes_testing.h"
#include "chart/wire.h"
#include "lib/error.h"
#include "lib/test_util.h"
#include "omit/position.h"
#include "omit/store.h"
#include "testing/fixture.h"

namespace kelto::chart {
namespace {

using testing::Query;

// Game 6 with the 3-digit codec and one omission item and line, for the 17 → 6 mapping.
void DefinePool(Utils& u) {
  testing::RegisterFixtureCodecs();
  u.code = codes::NewCode(static_cast<codes::GameId>(lot::kP3));
  u.AddOmitFunc("dw1", std::make_shared<omit::OmitHitDw>(0), nullptr);
  // A line with fewer titles than its category has keys.
  u.AddOmitLineFunc("dw1", NewOmitFunc(u, "dw1"), {"0", "1"});
}

using ::kelto::testing::ErrorOf;

class OmitRoutesTest : public ::testing::Test, protected testing::ChartRoutes {
 protected:
  OmitRoutesTest() : ChartRoutes({{lot::kZc, DefinePool}}) {}
  static void SetUpTestSuite() { testing::RegisterFixtureCodecs(); }

  // Draws 2023001 … 2023000 + n of game `game`; returns their codes, oldest first.
  std::vector<std::string> AddDraws(GameId game, int n, int first = 1) {
    std::vector<std::string> codes;
    for (int i = first; i < first + n; ++i) {
      std::string code = {char('0' + (i * 7) % 10), char('0' + (i * 3) % 10), char('0' + (i % 4))};
      lot::Qkj q;
      q.issue = 2023000 + i;
      q.date = lot::ChinaClock(2023, 1 + i / 28 % 12, 1 + i % 28, 21, 15);
      q.code = code;
      lot::Item item = lot::DbItem(q);
      item.since = 1700000000 + i;  // the data server's version mark
      his_.Get(game).Add({item});
      codes.push_back(code);
    }
    return codes;
  }
};

TEST_F(OmitRoutesTest, OmissionTableOfAPosition) {
  const std::vector<std::string> codes = AddDraws(lot::kP3, 40);
  Json t = Omit("id=4&fn=dw1");
  ASSERT_EQ(t["c"].size(), 2u);
  const char* labels[] = {"号码注数", "循环周期", "理论次数", "出现次数", "出现频率",
                          "平均遗漏", "最大遗漏", "上次遗漏", "本次遗漏", "欲出几率",
                          "回补几率", "连出次数", "最大连出"};
  ASSERT_EQ(t["c"][0].size(), 13u);
  for (size_t r = 0; r < 13; ++r) {
    EXPECT_EQ(DumpJson(t["c"][0][r]),
              std::string(R"([{"s":{"1":true},"t":")") + labels[r] + R"(","c":1}])");
  }
  ASSERT_EQ(t["c"][1].size(), 13u);
  for (const Json& row : t["c"][1]) {
    ASSERT_EQ(row.size(), 10u);
    for (const Json& cell : row) {
      EXPECT_EQ(DumpJson(cell["s"]), R"({"1":true,"13":true})");
      EXPECT_EQ(cell["c"], 1);
    }
  }
  EXPECT_EQ(t["c"][1][0][0]["t"], "100");
  EXPECT_EQ(t["c"][1][1][0]["t"], "10.0");
  EXPECT_EQ(t["c"][1][2][0]["t"], "3.00");
  // The window is the latest 30 draws; counts, current and longest omissions counted directly.
  std::vector<int> count(10, 0), current(10, 0), longest(10, 0);
  for (size_t i = codes.size() - 30; i < codes.size(); ++i) {
    const int d = codes[i][0] - '0';
    for (int k = 0; k < 10; ++k) {
      current[k] = k == d ? 0 : current[k] + 1;
      longest[k] = std::max(longest[k], current[k]);
    }
    ++count[d];
  }
  Json bars = t["v"]["dw1"];
  ASSERT_EQ(bars.size(), 10u);
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(bars[k]["l"], std::to_string(k));
    EXPECT_EQ(bars[k]["v"], count[k]) << k;
    EXPECT_EQ(t["c"][1][3][k]["t"], std::to_string(count[k])) << k;
    EXPECT_EQ(t["c"][1][8][k]["t"], std::to_string(current[k])) << k;
    EXPECT_EQ(t["c"][1][6][k]["t"], std::to_string(longest[k])) << k;
  }
  EXPECT_EQ(DumpJson(t["s"]), R"({"c":30,"r":{"n":2023011,"x":2023040}})");
  EXPECT_EQ(DumpJson(t["h"][0]), R"({"t":"","w":2.4,"l":false,"ct":1,"cs":-1})");
  EXPECT_EQ(t["h"][1]["w"], 2.1);
  EXPECT_EQ(t["h"][1]["l"], false);
  EXPECT_EQ(t["h"][1]["t"], "百位");

  EXPECT_EQ(DumpJson(Omit("id=4&fn=dw1&limit=1")["s"]), R"({"c":1,"r":{"n":0,"x":0}})");
  EXPECT_EQ(ErrorOf([&] { Omit("id=4&fn=nokey"); }), "找不到查询的内容");
  EXPECT_EQ(ErrorOf([&] { Omit("id=4&fn=dw1,"); }), "找不到查询的内容");
  // The position groups in the 3-digit code space.
  t = Omit("id=4&fn=dw1.1m");
  for (const Json& cell : t["c"][1][0]) EXPECT_EQ(cell["t"], "100");
  for (const Json& cell : t["c"][1][1]) EXPECT_EQ(cell["t"], "10.0");
  EXPECT_EQ(t["c"][1][4][0]["t"].get<std::string>().back(), '%');
}

TEST_F(OmitRoutesTest, OmissionTableOfTheRealHistory) {
  const auto draws = ::kelto::testing::BuildHis(dir_.path() + "/db", lot::k3d);
  Json t = Omit("id=1&fn=dw1");
  std::vector<int> count(10, 0), current(10, 0), longest(10, 0);
  for (size_t i = draws.size() - 30; i < draws.size(); ++i) {
    const int d = draws[i].numbers.at(0) - '0';
    for (int k = 0; k < 10; ++k) {
      current[k] = k == d ? 0 : current[k] + 1;
      longest[k] = std::max(longest[k], current[k]);  // the open run counts
    }
    ++count[d];
  }
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(t["c"][1][3][k]["t"], std::to_string(count[k])) << k;
    EXPECT_EQ(t["c"][1][8][k]["t"], std::to_string(current[k])) << k;
    EXPECT_EQ(t["c"][1][6][k]["t"], std::to_string(longest[k])) << k;
  }
  // The figures of the current file for digit 4.
  EXPECT_EQ(t["c"][1][3][4]["t"], "4");
  EXPECT_EQ(t["c"][1][8][4]["t"], "14");
  EXPECT_EQ(t["c"][1][6][4]["t"], "14");
}

// The omission lines of a registry read the process-wide omission store, which folds the
// process-wide draw histories: both over one folder of this test program.
class ProcessStoreTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    testing::RegisterFixtureCodecs();
    testing::UseProcessFolder();
  }
  // Draws 2023001 … 2023000 + n of game `game` in the process-wide history, once per game.
  std::vector<std::string> AddDraws(GameId game, int n) {
    std::vector<std::string> codes;
    for (int i = 1; i <= n; ++i) {
      codes.push_back({char('0' + (i * 7) % 10), char('0' + (i * 3) % 10), char('0' + (i % 4))});
    }
    std::vector<lot::Item> items;
    for (int i = 1; i <= n; ++i) {
      lot::Qkj q;
      q.issue = 2023000 + i;
      q.date = lot::ChinaClock(2023, 1 + i / 28 % 12, 1 + i % 28, 21, 15);
      q.code = codes[static_cast<size_t>(i - 1)];
      items.push_back(lot::DbItem(q));
    }
    db::DefaultHisDB().Get(game).Add(items);
    return codes;
  }
  Charts charts_{std::map<GameId, Definition>{{lot::kZc, DefinePool}}};
  Chart chart_{db::DefaultHisDB(), charts_};
};

TEST_F(ProcessStoreTest, ALineWithFewerTitlesThanKeysWritesOnlyTitledValues) {
  const std::vector<std::string> codes = AddDraws(lot::kZc, 30);
  Json lines = chart_.HandlerOmitLine(Query("id=6&fn=dw1"));
  EXPECT_EQ(DumpJson(lines["i"]), R"(["0","1"])");
  ASSERT_EQ(lines["v"].size(), 30u);
  for (const Json& p : lines["v"]) {
    for (const auto& [title, value] : p["v"].items()) EXPECT_TRUE(title == "0" || title == "1");
  }
}

TEST_F(ProcessStoreTest, OmissionLinesOnePointPerDraw) {
  const std::vector<std::string> codes = AddDraws(lot::kP3, 40);
  Json lines = chart_.HandlerOmitLine(Query("id=4&fn=dw1"));
  EXPECT_EQ(DumpJson(lines["i"]), R"(["0","1","2","3","4","5","6","7","8","9"])");
  EXPECT_EQ(DumpJson(lines["s"]), "{}");
  const Json& v = lines["v"];
  ASSERT_EQ(v.size(), 30u);
  EXPECT_EQ(DumpJson(v[0]["v"]), "{}");
  // Newest first: point m carries, for the digit the newer draw m − 1 hit, the omission that hit
  // ended, i.e. the draws since that digit came before draw m.
  for (size_t m = 1; m < v.size(); ++m) {
    const size_t newer = codes.size() - m;  // index of draw m − 1
    const size_t at = newer - 1;            // index of draw m
    const char d = codes[newer][0];
    int omission = 0;
    for (size_t i = at + 1; i-- > 0 && codes[i][0] != d;) ++omission;
    ASSERT_EQ(v[m]["v"].size(), 1u) << m;
    EXPECT_EQ(v[m]["v"][std::string(1, d)], omission) << m;
    EXPECT_EQ(v[m]["i"], 2023000 + static_cast<int64_t>(at) + 1);
    EXPECT_EQ(v[m]["p"], static_cast<int64_t>(m) + 1);
    EXPECT_EQ(v[m]["c"], "");
  }
  EXPECT_EQ(ErrorOf([&] { chart_.HandlerOmitLine(Query("id=4&fn=zx")); }), "找不到查询的内容");
}

TEST_F(OmitRoutesTest, OmissionLengthsAtHitsAreStoredUntilTheDrawsChange) {
  AddDraws(lot::kP3, 50);
  const std::string first = DumpJson(chart_.HandlerLineOmit(Query("id=4&fn=dw1&offset=3")));
  omit::DB& odb = store_->Get(lot::kP3);
  const int64_t stamp = his_.Get(lot::kP3).Since();
  EXPECT_TRUE(odb.GetCache("c-dw1-3", "", stamp).valid);
  EXPECT_EQ(DumpJson(chart_.HandlerLineOmit(Query("id=4&fn=dw1&offset=3"))), first);
  Json reply = Json::parse(first);
  ASSERT_FALSE(reply["v"].empty());
  EXPECT_TRUE(reply["i"].is_null());
  EXPECT_EQ(reply["v"][0]["p"], 1);
  EXPECT_TRUE(reply["s"].contains("dw1"));
  for (const Json& p : reply["v"]) EXPECT_EQ(p["c"].get<std::string>()[0], '3');

  AddDraws(lot::kP3, 1, 51);  // a new draw: a new stamp, computed again
  const int64_t later = his_.Get(lot::kP3).Since();
  EXPECT_NE(later, stamp);
  EXPECT_FALSE(odb.GetCache("c-dw1-3", "", later).valid);
  chart_.HandlerLineOmit(Query("id=4&fn=dw1&offset=3"));
  EXPECT_TRUE(odb.GetCache("c-dw1-3", "", later).valid);

  // The units digit of these draws is 0 … 3: 9 never comes.
  EXPECT_EQ(ErrorOf([&] { chart_.HandlerLineOmit(Query("id=4&fn=dw3&offset=9")); }),
            "查询内容为空");
  for (const char* q :
       {"id=4&fn=dw1&offset=10", "id=4&fn=dw1&offset=-1", "id=4&fn=none&offset=0"}) {
    EXPECT_EQ(ErrorOf([&] { chart_.HandlerLineOmit(Query(q)); }), "找不到查询的内容") << q;
  }
  EXPECT_EQ(ErrorOf([&] { chart_.HandlerLineOmit(Query("id=1&fn=dw1&offset=0")); }),
            "查询内容为空，请调整查询条件");
}

// An item header without labels names the keys by the category; nothing indexes past it.
TEST_F(OmitRoutesTest, MissingLabelsAreTheCategoryKeys) {
  AddDraws(lot::kZc, 20);
  Json t = Omit("id=6&fn=dw1");
  ASSERT_EQ(t["v"]["dw1"].size(), 10u);
  for (int k = 0; k < 10; ++k) EXPECT_EQ(t["v"]["dw1"][k]["l"], std::to_string(k));
  EXPECT_EQ(t["c"][1][0].size(), 10u);
}

TEST_F(OmitRoutesTest, GameSeventeenReadsGameSix) {
  AddDraws(lot::kZc, 20);
  const std::string six = DumpJson(chart_.HandlerLineOmit(Query("id=6&fn=dw1&offset=7")));
  EXPECT_EQ(DumpJson(chart_.HandlerLineOmit(Query("id=17&fn=dw1&offset=7"))), six);
}

}  // namespace
}  // namespace kelto::chart
