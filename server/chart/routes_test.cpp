// The chart service over real draw databases, with the test-only fixture definition.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>

#include "chart/chart.h"
#include "chart/fixture_testing.h"
#include "chart/wire.h"
#include "lib/error.h"
#include "lib/test_util.h"
#include "testing/fixture.h"

namespace kelto::chart {
namespace {

using testing::kFixtureGame;
constexpr GameId kFlakyGame = lot::kP5H3;  // another spare id

// Indicators that fail: "odd" has no value on even issues, "nan" is not finite on issues
// divisible by 3, "none" never has a value.
void DefineFlaky(Utils& u) {
  testing::DefineFixture(u);
  // On odd issues the value is the first digit of the code, so the expected sums can be read off
  // the codes.
  u.AddFuncNew("odd", [](int64_t issue, const codes::ByteBuffer& c) -> std::optional<double> {
    if (issue % 2 == 0) return std::nullopt;
    return c[0];
  });
  u.AddFuncNew("nan", [](int64_t issue, const codes::ByteBuffer&) -> std::optional<double> {
    return issue % 3 == 0 ? std::numeric_limits<double>::quiet_NaN() : 1.0;
  });
  u.AddFuncNew("none", [](int64_t, const codes::ByteBuffer&) { return std::optional<double>(); });
  // Table columns that fail from an issue on ("late" from 2023030, "early" from 2023010) and one
  // that writes its issue's last three digits on every row.
  static const ChartItem header = [] {
    ChartItem h;
    h.sub_title = {"v"};
    return h;
  }();
  // Builds a column of one cell that shows the last three digits of the issue, or throws its own
  // text from the given issue on. The text tells the tests which column's failure reached the
  // caller.
  auto fails_from = [](int64_t issue, std::string text) -> RowFunc {
    return [issue, text](Bytes, const Params& p, FtRow& row) {
      row.Resize(1);
      if (p.code->issue >= issue) throw Error(text);
      row[0].SetValue(p.code->issue % 1000);
    };
  };
  u.AddChartFunc("late", fails_from(2023030, "late"), &header, {});
  u.AddChartFunc("early", fails_from(2023010, "early"), &header, {});
  // No issue reaches INT64_MAX, so this column always writes its row.
  u.AddChartFunc("never", fails_from(INT64_MAX, ""), &header, {});
}

using testing::Query;

using ::kelto::testing::ErrorOf;

// A fixed clock, noon of 1 April 2023 in China. The forecast point of a line takes its time from
// it, so the expected text stays the same on any day.
std::chrono::system_clock::time_point Now() {
  return std::chrono::time_point_cast<std::chrono::system_clock::duration>(
      lot::ChinaClock(2023, 4, 1, 12, 0).utc);
}

// Adds up the digits and ignores other characters, so it works on stored codes and on CSV rows
// with separators.
int Sum(const std::string& code) {
  int s = 0;
  for (char c : code) {
    if (c >= '0' && c <= '9') s += c - '0';
  }
  return s;
}

class ChartRoutesTest : public ::testing::Test {
 protected:
  // The fixture definition is registered for three games: the spare one, the one the pool games
  // share, and the one with real draws. Games not named here, such as 12 and 2, are the cases
  // without a definition.
  ChartRoutesTest()
      : dbs_(db::HisDB::Options{dir_.path(), Now}),
        charts_(std::map<GameId, Definition>{{kFixtureGame, testing::DefineFixture},
                                             {kFlakyGame, DefineFlaky},
                                             {lot::kZc, testing::DefineFixture},
                                             {lot::k3d, testing::DefineFixture}}),
        chart_(dbs_, charts_) {}

  static void SetUpTestSuite() { testing::RegisterFixtureCodecs(); }

  void Add(GameId game, int64_t issue, const std::string& code,
           lot::Time date = lot::ChinaClock(2023, 1, 1, 21, 15)) {
    lot::Qkj q;
    q.issue = issue;
    q.date = date;
    q.code = code;
    dbs_.Get(game).Add({lot::DbItem(q)});
  }
  // Draws 2023001 .. 2023000 + n with varied digits; returns their codes, oldest first.
  std::vector<std::string> AddDraws(GameId game, int n) {
    // The digits are i, 3i and 7i + 1 modulo 10, so draw 4 is 429 with the sum 15. The dates cycle
    // through January by i modulo 28, which puts draw 4 on 5 January.
    std::vector<std::string> codes;
    for (int i = 1; i <= n; ++i) {
      std::string code = {char('0' + i % 10), char('0' + (i * 3) % 10),
                          char('0' + (i * 7 + 1) % 10)};
      Add(game, 2023000 + i, code, lot::ChinaClock(2023, 1, 1 + i % 28, 21, 15));
      codes.push_back(code);
    }
    return codes;
  }
  // Goes through the wire encoding and parses the result again, so the table tests check what a
  // client would receive and not the inner structure.
  Json Table(std::string_view query) {
    return Json::parse(EncodeTable(chart_.HandlerTable(Query(query)), false));
  }

  ::kelto::testing::TempDir dir_;
  // The order of these members matters: chart_ is built from dbs_ and charts_, and the database
  // directory comes before them all. Members are destroyed in reverse, so the directory goes last.
  db::HisDB dbs_;
  Charts charts_;
  Chart chart_;
};

TEST_F(ChartRoutesTest, MenuAndListsOfAGameWithoutDefinitions) {
  // Game 12 has no definition and still answers with a menu of positions, while its item lists
  // below are null.
  Json set = chart_.ChartSet(Query("id=12"));
  ASSERT_EQ(set.size(), 10u);
  EXPECT_EQ(DumpJson(set[0]),
            R"({"n":"第一位","l":[{"k":"dw1","h":{"n":"第一位","m":"","t":"定位"},"w":0}],"t":0})");
  EXPECT_EQ(set[8]["n"], "第五位");
  EXPECT_EQ(set[8]["t"], 1);
  EXPECT_EQ(set[8]["l"][0]["k"], "dw5");
  EXPECT_TRUE(chart_.List(Query("id=12")).is_null());
  EXPECT_TRUE(chart_.List(Query("id=12&ft=3")).is_null());
  EXPECT_EQ(DumpJson(chart_.List(Query("id=16&ft=3"))),
            R"([{"k":"dw1","h":{"n":"百位","m":"","t":"定位"},"w":0}])");
  EXPECT_EQ(chart_.List(Query("id=16&ft=x")).size(), 4u);           // unreadable: indicators
  // The number is 2^32 + 3, which a conversion to 32 bits would turn into 3 and so into the table
  // list. Four items mean the indicators were listed.
  EXPECT_EQ(chart_.List(Query("id=16&ft=4294967299")).size(), 4u);  // not 3 after truncation
  // The game gets draws first, so that the errors below come from the missing definition and not
  // from an empty history.
  for (int i = 0; i < 3; ++i) Add(lot::k11x5, 2023001 + i, "01 02 03 04 05");
  for (const char* route : {"bar", "scatter", "line", "table"}) {
    std::string q = "id=12&fn=dw1,dw2";
    std::string err = ErrorOf([&] {
      if (std::string(route) == "bar") chart_.HandlerBar(Query(q));
      if (std::string(route) == "scatter") chart_.HandlerScatter(Query(q));
      if (std::string(route) == "line") chart_.HandlerLine(Query(q));
      if (std::string(route) == "table") chart_.HandlerTable(Query(q));
    });
    EXPECT_EQ(err, "找不到查询的内容") << route;
  }
}

TEST_F(ChartRoutesTest, LineSeriesWithMovingStatisticsAndForecast) {
  std::vector<std::string> codes = AddDraws(kFixtureGame, 33);
  Json line = chart_.HandlerLine(Query("id=16&fn=hz"));  // the latest 30: 2023004 .. 2023033
  const Json& v = line["v"];
  // Thirty draws and one forecast point for the issue that follows them.
  ASSERT_EQ(v.size(), 31u);
  // The series starts at the fourth draw, so point i belongs to codes[i + 3] and issue 2023004 +
  // i. The place p counts from 1.
  for (size_t i = 0; i < 30; ++i) {
    EXPECT_EQ(v[i]["p"], i + 1);
    EXPECT_EQ(v[i]["i"], 2023004 + static_cast<int>(i));
    EXPECT_EQ(v[i]["c"], codes[i + 3]);
    EXPECT_EQ(v[i]["v"]["hz"], Sum(codes[i + 3]));
  }
  EXPECT_EQ(v[0]["t"], "2023-01-05T21:15:00+08:00");
  // The forecast point has the next issue number, no code, and the clock's time instead of a draw
  // date. It carries the two moving values but no hz of its own.
  const Json& last = v[30];
  EXPECT_EQ(last["i"], 2023034);
  EXPECT_EQ(last["c"], "");
  EXPECT_EQ(last["p"], 31);
  EXPECT_EQ(last["t"], "2023-04-01T12:00:00+08:00");
  ASSERT_EQ(last["v"].size(), 2u);
  EXPECT_TRUE(last["v"].contains("m.3") && last["v"].contains("m.3.v"));
  EXPECT_TRUE(line["i"].is_null());

  // Moving mean and sample deviation of the three values before each point; the first points
  // take the draws before the series from the database, nearest first.
  auto moving = [&](std::vector<double> pool) {
    double mean = std::accumulate(pool.begin(), pool.end(), 0.0) / pool.size();
    double sq = 0;
    for (double x : pool) sq += (x - mean) * (x - mean);
    return std::pair{mean, std::sqrt(sq / (pool.size() - 1))};
  };
  auto sum = [&](size_t i) { return static_cast<double>(Sum(codes[i])); };
  // Point 0 is codes[3], so its pool is codes 2, 1 and 0, all from before the series. Point 2
  // already finds codes 3 and 4 in the series and fetches just codes[2]. From point 3 on nothing
  // is fetched.
  const std::pair<double, double> want[] = {
      moving({sum(2), sum(1), sum(0)}),
      moving({sum(3), sum(2), sum(1)}),
      moving({sum(3), sum(4), sum(2)}),
      moving({sum(3), sum(4), sum(5)}),
  };
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(v[i]["v"]["m.3"].get<double>(), want[i].first) << i;
    EXPECT_DOUBLE_EQ(v[i]["v"]["m.3.v"].get<double>(), want[i].second) << i;
  }
  // The forecast pools the last three draws, at indexes 30 to 32.
  auto forecast = moving({sum(30), sum(31), sum(32)});
  EXPECT_DOUBLE_EQ(last["v"]["m.3"].get<double>(), forecast.first);

  double mean = 0;
  for (size_t i = 3; i < 33; ++i) mean += sum(i) / 30;
  EXPECT_NEAR(line["s"]["hz"]["m"].get<double>(), mean, 1e-12);
  // The statistics cover the key that was asked for; the moving series gets none.
  EXPECT_EQ(line["s"].size(), 1u);

  // The offset shifts the place numbers as well: after five skipped draws the first point is
  // number 6.
  Json two = chart_.HandlerLine(Query("id=16&fn=hz&limit=2&offset=5"));
  ASSERT_EQ(two["v"].size(), 2u);  // no forecast point for two
  EXPECT_EQ(two["v"][0]["p"], 6);
  EXPECT_EQ(two["v"][1]["p"], 7);
  // A single unknown key fails the whole request, even next to a known one, and so does an empty
  // key list.
  EXPECT_EQ(ErrorOf([&] { chart_.HandlerLine(Query("id=16&fn=hz,kd")); }), "找不到查询的内容");
  EXPECT_EQ(ErrorOf([&] { chart_.HandlerLine(Query("id=16&fn=")); }), "找不到查询的内容");
}

TEST_F(ChartRoutesTest, FailedIndicatorValuesAreLeftOut) {
  AddDraws(kFlakyGame, 6);
  Json line = chart_.HandlerLine(Query("id=13&fn=odd,nan,none"));
  const Json& v = line["v"];
  // Six draws and the forecast point. A draw without any usable value would still have its point,
  // just with fewer keys in it.
  ASSERT_EQ(v.size(), 7u);
  for (size_t i = 0; i < 6; ++i) {
    int64_t issue = v[i]["i"];
    EXPECT_EQ(v[i]["v"].contains("odd"), issue % 2 == 1) << issue;
    EXPECT_EQ(v[i]["v"].contains("nan"), issue % 3 != 0) << issue;
    EXPECT_FALSE(v[i]["v"].contains("none"));
  }
  // The issues 2023002 and 2023005 are divisible by 3, which leaves four of the six. Their NaN
  // must not enter the sum, or the sum itself would become NaN.
  EXPECT_EQ(line["s"]["nan"]["s"], 4.0);  // four finite values of 1
  // The odd issues are 2023001, 2023003 and 2023005, whose codes begin with 1, 3 and 5.
  EXPECT_EQ(line["s"]["odd"]["s"].get<double>(), 1 + 3 + 5);
  // A key without any value has empty statistics, written without an invalid number.
  EXPECT_NE(DumpJson(line).find(R"("none":{"s":0.0,"m":0.0)"), std::string::npos);
  // Within the pool a key missing from an earlier point counts 0: point 4 pools issues 1 .. 3,
  // odd 1, 0, 3 and nan 1, 0, 1 and none 0, 0, 0.
  std::vector<double> pool = {1, 0, 3, 1, 0, 1, 0, 0, 0};
  // The values of all three keys share one pool of nine, so the mean is 6 / 9 and the zeros count
  // in the divisor.
  double mean = std::accumulate(pool.begin(), pool.end(), 0.0) / pool.size();
  EXPECT_DOUBLE_EQ(v[3]["v"]["m.3"].get<double>(), mean);

  // A key without any value comes back as null here, and the NaN draws get no bar of their own.
  Json bar = chart_.HandlerBar(Query("id=13&fn=none,nan"));
  EXPECT_EQ(DumpJson(bar["v"]), R"({"nan":[{"l":"1","v":4}],"none":null})");
}

TEST_F(ChartRoutesTest, BarCountsByValue) {
  // The sums are 3, 3 and 10, so two draws fall on the same bar. The fourth code is one digit
  // short.
  Add(kFixtureGame, 2023001, "003");
  Add(kFixtureGame, 2023002, "111");
  Add(kFixtureGame, 2023003, "505");
  Add(kFixtureGame, 2023004, "12");  // not a valid code: read, not decoded
  // The newest three draws count the draws decoded: an older one makes up for 2023004.
  EXPECT_EQ(
      DumpJson(chart_.HandlerBar(Query("id=16&fn=hz&limit=3"))),
      R"({"s":{"c":4,"r":{"n":2023001,"x":2023004}},"v":{"hz":[{"l":"3","v":2},{"l":"10","v":1}]}})");
  EXPECT_EQ(
      DumpJson(chart_.HandlerBar(Query("id=16&fn=hz&by=1&issue_min=2023001&issue_max=2023003"))),
      R"({"s":{"c":3,"r":{"n":2023001,"x":2023003}},"v":{"hz":[{"l":"3","v":2},{"l":"10","v":1}]}})");
  // The offset of 1 passes over 2023004, although it does not decode, and the one draw read is
  // 2023003 with 5 as its first digit. In this answer both ends of the issue range are 0.
  EXPECT_EQ(DumpJson(chart_.HandlerBar(Query("id=16&fn=dw1&limit=1&offset=1"))),
            R"({"s":{"c":1,"r":{"n":0,"x":0}},"v":{"dw1":[{"l":"5","v":1}]}})");
  EXPECT_EQ(ErrorOf([&] { chart_.HandlerBar(Query("id=16&fn=hz,kd")); }), "找不到查询的内容");
  // Game 2 has no draws in this test, and the route reports the empty history. Game 12 in the
  // first test has draws and no definition, and gets the other message.
  EXPECT_EQ(ErrorOf([&] { chart_.HandlerBar(Query("id=2&fn=hz")); }),
            "查询内容为空，请调整查询条件");
  EXPECT_EQ(ErrorOf([&] { chart_.HandlerBar(Query("id=99&fn=hz")); }), "暂不支持的彩种");
}

TEST_F(ChartRoutesTest, ScatterCountsPairs) {
  // Three keys form three pairs, each named in the order of the keys. Without draws each pair is
  // an empty list and the request does not fail, unlike the bar route above.
  Json empty = chart_.HandlerScatter(Query("id=16&fn=dw1,dw2,dw3"));
  EXPECT_EQ(DumpJson(empty),
            R"({"s":{"c":0,"r":{"n":0,"x":0}},"v":{"dw1-dw2":[],"dw1-dw3":[],"dw2-dw3":[]}})");
  Add(kFixtureGame, 2023001, "123");
  Add(kFixtureGame, 2023002, "125");
  Add(kFixtureGame, 2023003, "905");
  Json s = chart_.HandlerScatter(Query("id=16&fn=dw1,dw2,dw3"));
  EXPECT_EQ(DumpJson(s["s"]), R"({"c":3,"r":{"n":2023001,"x":2023003}})");
  // The points come out by x and then y, not by draw: (1, 2) occurs in the first two draws and (9,
  // 0) in the third.
  EXPECT_EQ(DumpJson(s["v"]["dw1-dw2"]), R"([{"x":1,"y":2,"c":2},{"x":9,"y":0,"c":1}])");
  EXPECT_EQ(DumpJson(s["v"]["dw2-dw3"]),
            R"([{"x":0,"y":5,"c":1},{"x":2,"y":3,"c":1},{"x":2,"y":5,"c":1}])");
  // One key forms no pair, and this is refused with another message than an unknown key.
  EXPECT_EQ(ErrorOf([&] { chart_.HandlerScatter(Query("id=16&fn=hz")); }), "err");
  EXPECT_EQ(ErrorOf([&] { chart_.HandlerScatter(Query("id=16&fn=hz,kd")); }), "找不到查询的内容");
  EXPECT_EQ(ErrorOf([&] { chart_.HandlerScatter(Query("id=12&fn=hz,kd")); }), "找不到查询的内容");
  std::string many = "fn=hz";
  // With the first key this makes 256, which the route refuses although hz is a known key.
  for (int i = 0; i < 255; ++i) many += ",hz";
  EXPECT_EQ(ErrorOf([&] { chart_.HandlerScatter(Query("id=16&" + many)); }), "err");
}

TEST_F(ChartRoutesTest, TrendTable) {
  // Four draws for a limit of three: 2023099 must stay out of the first table and appears again in
  // the one asked for with desc=false.
  Add(kFixtureGame, 2023099, "000", lot::ChinaClock(2023, 3, 1, 21, 15));
  Add(kFixtureGame, 2023100, "417", lot::ChinaClock(2023, 3, 4, 21, 15));
  Add(kFixtureGame, 2023101, "152", lot::ChinaClock(2023, 3, 5, 21, 15));
  Add(kFixtureGame, 2023102, "165", lot::ChinaClock(2023, 3, 6, 21, 15));
  Json t = Table("id=16&fn=dw1&limit=3");
  EXPECT_EQ(DumpJson(t["h"][0]), R"({"t":"期次","w":1.8,"l":false,"ct":1,"cs":-1})");
  EXPECT_EQ(DumpJson(t["h"][1]),
            R"({"t":"百位","s":["0","1","2","3","4","5","6","7","8","9"],"w":1.0,"l":true})");
  ASSERT_EQ(t["c"].size(), 2u);
  // Each column, the issue column included, has the three draws followed by five footer rows. Rows
  // 0 to 2 are draws and rows 3 to 7 the footer.
  for (const Json& column : t["c"]) EXPECT_EQ(column.size(), 3u + 5u);
  EXPECT_EQ(DumpJson(t["c"][0][1][0]), R"({"s":{"1":true},"t":"23-101","d":"2023-03-05","c":1})");
  EXPECT_EQ(DumpJson(t["c"][0][3][0]), R"({"s":{"1":true,"2":true},"t":"预选号码"})");
  EXPECT_EQ(DumpJson(t["c"][0][7][0]), R"({"s":{"1":true,"2":true},"t":"最大连出"})");
  // Column dw1 over 4, 1, 1 (oldest first): repeated 1, footer statistics of digit 1.
  EXPECT_EQ(DumpJson(t["c"][1][2][1]), R"({"s":{"7":true},"t":"1","c":1})");
  // Digit 1 is missed by the oldest draw and hit by the next two: a count of 2 and a longest
  // omission of 1.
  EXPECT_EQ(DumpJson(t["c"][1][4][1]), R"({"s":{"2":true},"m":2})");  // count
  EXPECT_EQ(DumpJson(t["c"][1][6][1]), R"({"s":{"2":true},"m":1})");  // maximum omission
  EXPECT_EQ(DumpJson(t["c"][1][6][4]), R"({"s":{"2":true},"m":3})");  // no omission before a hit
  // The same table oldest first from the query.
  EXPECT_EQ(Table("id=16&fn=dw1&limit=3&desc=false")["c"][1][0][0]["t"], "0");
  EXPECT_EQ(ErrorOf([&] { Table("id=16&fn=dw1,hz"); }), "找不到查询的内容");
  EXPECT_EQ(ErrorOf([&] { Table("id=2&fn=dw1"); }), "找不到查询的内容");
}

TEST_F(ChartRoutesTest, TableWhoseDrawsDoNotDecodeIsNotFound) {
  // One code is too short and the other has no digits, so rows exist in the database but none is
  // left for the table. The message is that of an unknown key, not an empty table.
  Add(kFixtureGame, 2023001, "12");
  Add(kFixtureGame, 2023002, "abc");
  EXPECT_EQ(ErrorOf([&] { chart_.HandlerTable(Query("id=16&fn=dw1")); }), "找不到查询的内容");
  Add(kFixtureGame, 2023003, "789");
  Json t = Table("id=16&fn=dw1");
  // One valid draw is enough for a table: its row and the five footer rows.
  EXPECT_EQ(t["c"][0].size(), 1u + 5u);
}

TEST_F(ChartRoutesTest, TableSizeIsLimited) {
  AddDraws(kFixtureGame, 10);
  std::string fn = "fn=dw1";
  // That is 80,001 × 10 × 15 = 12,000,150 cells, counting ten draws and five footer rows. The key
  // repeats, so each copy counts towards the size.
  for (int i = 0; i < 80000; ++i) fn += ",dw1";  // 80,001 columns of 10 cells over 15 rows
  EXPECT_EQ(ErrorOf([&] { chart_.HandlerTable(Query("id=16&" + fn)); }),
            "走势图数据过多，请减少期数或指标");
}

// Columns are written side by side; a failure is still the one met first row by row, and every
// column holds its own rows in draw order.
TEST_F(ChartRoutesTest, TableColumnsFailInRowOrderAndKeepTheirRows) {
  AddDraws(kFlakyGame, 40);
  // Over these 40 draws early fails from the tenth row and late from the thirtieth. When both are
  // asked for, early must win in either order of the keys, because its row comes first.
  const struct {
    const char* fn;
    const char* error;
  } cases[] = {
      {"never,late", "late"},         {"late,early", "early"},     {"early,late", "early"},
      {"never,never,early", "early"}, {"late,never,late", "late"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ErrorOf([&] { Table(std::string("id=13&limit=40&desc=false&fn=") + c.fn); }), c.error)
        << c.fn;
  }
  std::string fn = "never";
  for (int i = 0; i < 40; ++i) fn += ",never";
  const Json t = Table("id=13&limit=40&desc=false&fn=" + fn);
  // The issue column and 41 copies of never. With this many columns, rows mixed up between columns
  // written at the same time would be likely to show.
  ASSERT_EQ(t["c"].size(), 42u);
  for (size_t k = 1; k < t["c"].size(); ++k) {
    const Json& column = t["c"][k];
    ASSERT_EQ(column.size(), 40u + 5u) << k;
    // The cell text is the issue modulo 1000, so row r of each column must read r + 1.
    for (size_t r = 0; r < 40; ++r)
      EXPECT_EQ(column[r][0]["t"], std::to_string(r + 1)) << k << "," << r;
  }
}

TEST_F(ChartRoutesTest, PoolGamesAnswerFromGameSix) {
  // The draws are stored under one game alone; asking for 6, 17 and 18 must then give equal
  // answers.
  Add(lot::kZc, 2023001, "123");
  Add(lot::kZc, 2023002, "145");
  for (const char* id : {"6", "17", "18"}) {
    std::string q = std::string("id=") + id + "&fn=dw1";
    // Both codes start with 1, so one bar holds both draws.
    EXPECT_EQ(DumpJson(chart_.HandlerBar(Query(q))["v"]), R"({"dw1":[{"l":"1","v":2}]})") << id;
    EXPECT_EQ(chart_.HandlerLine(Query(q))["v"].size(), 2u) << id;
    EXPECT_EQ(Table(q)["c"][1].size(), 2u + 5u) << id;
    EXPECT_EQ(chart_.List(Query(std::string("id=") + id + "&ft=3")).size(), 1u) << id;
  }
}

// The fixture definition over the real 3D history: the footer of dw1 agrees with the counts
// computed straight from the CSV.
TEST_F(ChartRoutesTest, RealDrawsFooterMatchesTheHistory) {
  std::vector<::kelto::testing::CsvDraw> draws = ::kelto::testing::BuildHis(dir_.path(), lot::k3d);
  // Thirty is the number of draws the routes take when no limit is given, and the loops below
  // index back from the end by as many.
  ASSERT_GE(draws.size(), 30u);
  std::vector<int> first;  // the first digit of the last 30 draws, oldest first
  for (size_t i = draws.size() - 30; i < draws.size(); ++i)
    first.push_back(draws[i].numbers[0] - '0');

  Json t = Table("id=1&fn=dw1");
  const Json& col = t["c"][1];
  ASSERT_EQ(col.size(), 35u);
  // The footer starts behind the 30 draws, so row r of it is at 30 + r. A cell without m counts as
  // 0.
  auto footer = [&](FooterRow r, int d) { return col[30 + r][d].value("m", 0); };
  for (int d = 0; d <= 9; ++d) {
    std::vector<bool> hits;
    // Turns the digits into one hit or miss per draw, oldest first, from which FooterOf works out
    // the four statistics without the route. The order matters for omissions and runs.
    for (int v : first) hits.push_back(v == d);
    const testing::Footer want = testing::FooterOf(hits);
    EXPECT_EQ(footer(kCountRow, d), want.count) << d;
    EXPECT_EQ(footer(kAverageRow, d), want.average) << d;
    EXPECT_EQ(footer(kMaxRow, d), want.maximum) << d;
    EXPECT_EQ(footer(kRunRow, d), want.run) << d;
  }
  Json line = chart_.HandlerLine(Query("id=1&fn=hz"));
  double mean = 0;
  for (size_t i = draws.size() - 30; i < draws.size(); ++i) mean += Sum(draws[i].numbers);
  EXPECT_NEAR(line["s"]["hz"]["m"].get<double>(), mean / 30, 1e-12);

  // These figures belong to one state of the history file, the 30 draws from 2026192 to 2026221.
  // With other draws at the end the block is passed over, and the comparisons above still apply.
  if (draws.back().issue == 2026221 && draws[draws.size() - 30].issue == 2026192) {
    EXPECT_EQ(footer(kCountRow, 0), 0);
    EXPECT_EQ(footer(kAverageRow, 0), 15);
    // Digit 0 does not occur in the first place in these draws, so its longest omission spans the
    // full window of 30.
    EXPECT_EQ(footer(kMaxRow, 0), 30);
    EXPECT_EQ(footer(kCountRow, 2), 7);
    EXPECT_EQ(footer(kRunRow, 2), 3);
    EXPECT_NEAR(line["s"]["hz"]["m"].get<double>(), 14.1, 1e-12);
  }
}

}  // namespace
}  // namespace kelto::chart
