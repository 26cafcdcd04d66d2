// The chart routes through the route table's wrappers, with the test-only fixture definition
// over a temporary draw store.
#include "core/chart_routes.h"

#include <gtest/gtest.h>

#include "chart/fixture_testing.h"
#include "core/route_testing.h"
#include "core/wrappers.h"
#include "testing/fixture.h"

namespace kelto::core {
namespace {

using chart::testing::kFixtureGame;

// A fixed "now" for the draw store, so results do not depend on the day the tests run. The cast
// brings the time to the precision of system_clock.
std::chrono::system_clock::time_point FixtureNow() {
  return std::chrono::time_point_cast<std::chrono::system_clock::duration>(
      lot::ChinaClock(2023, 4, 1, 12, 0).utc);
}

// Copies the chars to unsigned bytes for the parser, which throws on malformed input and so fails
// the test.
Json FromMsgpack(const std::string& bytes) {
  return Json::from_msgpack(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

// Members are built in the order they are declared, each from those before it, and destroyed in
// reverse: the router goes before the chart its handlers refer to, and the store before its
// folder.
class ChartRoutesHttpTest : public ::testing::Test {
 protected:
  ChartRoutesHttpTest()
      : dbs_(db::HisDB::Options{dir_.path(), FixtureNow}),
        charts_(chart::testing::FixtureCharts()),
        chart_(dbs_, *charts_) {
    chart::testing::RegisterFixtureCodecs();
    InitChartRoutes(router_, chart_);
  }

  // Numbers the draws upwards from 2023001 in the order given, so three codes become 2023001 to
  // 2023003. Each call starts at 2023001 again, and the date is the same for all.
  void AddDraws(lot::ID game, std::initializer_list<const char*> codes) {
    int64_t issue = 2023001;
    for (const char* code : codes) {
      lot::Qkj q;
      q.issue = issue++;
      q.date = lot::ChinaClock(2023, 1, 1, 21, 15);
      q.code = code;
      dbs_.Get(game).Add({lot::DbItem(q)});
    }
  }

  // An empty content type asks for the JSON form.
  Response Get(const std::string& target, bool msgpack = false) {
    return DispatchRequest(router_, "GET", target, "", msgpack ? "application/msgpack" : "");
  }

  ::kelto::testing::TempDir dir_;
  db::HisDB dbs_;
  std::unique_ptr<chart::Charts> charts_;
  chart::Chart chart_;
  Router router_;
};

TEST_F(ChartRoutesHttpTest, MenuListAndEnvelopes) {
  Response set = Get("/v1/chart/set?id=12");
  EXPECT_EQ(set.get_header_value("Content-Type"), kJsonType);
  Json groups = Json::parse(set.body);
  ASSERT_EQ(groups.size(), 10u);
  EXPECT_EQ(DumpJson(groups[0]),
            R"({"n":"第一位","l":[{"k":"dw1","h":{"n":"第一位","m":"","t":"定位"},"w":0}],"t":0})");
  EXPECT_EQ(Get("/v1/chart/list?id=12").body, "null");
  EXPECT_EQ(Get("/v1/chart/list?id=12&ft=3").body, "null");

  AddDraws(lot::k11x5, {"01 02 03 04 05", "02 03 04 05 06", "03 04 05 06 07"});
  Response bar = Get("/v1/chart/bar?id=12&fn=dw1");
  // An error inside the envelope is an ordinary reply, so the handler leaves the status unset.
  EXPECT_EQ(bar.status, -1);  // the HTTP layer writes 200
  EXPECT_EQ(bar.body, R"({"error":{"code":0,"message":"找不到查询的内容"}})");
  // This game has no draws in this test, so the selection is empty.
  EXPECT_EQ(Get("/v1/chart/line?id=16&fn=hz").body,
            R"({"error":{"code":0,"message":"查询内容为空，请调整查询条件"}})");
}

TEST_F(ChartRoutesHttpTest, LineAndBarReplies) {
  AddDraws(kFixtureGame, {"003", "111", "505"});
  // The digit sums are 3, 3 and 10, hence two draws at "3" and one at "10"; "s" holds the count 3
  // and the first and last issue.
  EXPECT_EQ(Get("/v1/chart/bar?id=16&fn=hz").body,
            R"({"result":{"s":{"c":3,"r":{"n":2023001,"x":2023003}},)"
            R"("v":{"hz":[{"l":"3","v":2},{"l":"10","v":1}]}}})");
  Json line = Json::parse(Get("/v1/chart/line?id=16&fn=hz").body)["result"];
  // Three draws plus the coming issue make four points; the last one is 2023004 and has no code
  // yet.
  ASSERT_EQ(line["v"].size(), 4u);
  EXPECT_TRUE(line["i"].is_null());
  EXPECT_EQ(line["v"][3]["i"], 2023004);
  EXPECT_FALSE(line["v"][3].contains("c") && !line["v"][3]["c"].get<std::string>().empty());
  // The envelope's MessagePack form carries the result's JSON text.
  Response packed = Get("/v1/chart/line?id=16&fn=hz", true);
  EXPECT_EQ(packed.get_header_value("Content-Type"), kMsgpackType);
  Json env = FromMsgpack(packed.body);
  // The key is "Result" here but "result" in the JSON form, and its value is binary data that must
  // be parsed once more.
  const auto& text = env["Result"].get_binary();
  EXPECT_EQ(Json::parse(std::string(text.begin(), text.end())), line);
}

// Only a selection that ends at the newest draw is followed by the next issue: one that ends
// earlier is followed by a drawn issue, which is not a next issue.
TEST_F(ChartRoutesHttpTest, LineAddsTheNextIssueAfterTheNewestDrawOnly) {
  AddDraws(kFixtureGame, {"003", "111", "505", "123", "222", "345"});
  const auto issues = [&](const std::string& query) {
    std::vector<int64_t> out;
    const Json line = Json::parse(Get("/v1/chart/line?id=16&fn=hz" + query).body)["result"];
    for (const Json& p : line["v"]) out.push_back(p["i"].get<int64_t>());
    return out;
  };
  // Of the six draws the newest three are 2023004 to 2023006, so 2023007 follows as the next
  // issue.
  EXPECT_EQ(issues("&limit=3"), (std::vector<int64_t>{2023004, 2023005, 2023006, 2023007}));
  EXPECT_EQ(issues("&limit=3&offset=3"), (std::vector<int64_t>{2023001, 2023002, 2023003}));
  // Skipping one draw ends the window at 2023005. The issue after it is already drawn, so no
  // fourth point appears.
  EXPECT_EQ(issues("&limit=3&offset=1"), (std::vector<int64_t>{2023003, 2023004, 2023005}));
}

TEST_F(ChartRoutesHttpTest, ScatterAndTableInBothForms) {
  AddDraws(kFixtureGame, {"123", "125", "905"});
  // One condition leaves no pair to plot. The route has no envelope, so the failure is a bare 400
  // with an empty body.
  Response single = Get("/v1/chart/scatter?id=16&fn=hz");
  EXPECT_EQ(single.status, 400);
  EXPECT_EQ(single.body, "");

  Response json = Get("/v1/chart/scatter?id=16&fn=dw1,dw2,dw3");
  Json scatter = Json::parse(json.body);
  std::vector<std::string> names;
  for (const auto& [name, list] : scatter["v"].items()) names.push_back(name);
  // Three conditions give three unordered pairs, each named once.
  EXPECT_EQ(names, (std::vector<std::string>{"dw1-dw2", "dw1-dw3", "dw2-dw3"}));
  Response mp = Get("/v1/chart/scatter?id=16&fn=dw1,dw2,dw3", true);
  EXPECT_EQ(mp.get_header_value("Content-Type"), kMsgpackType);
  // Without an envelope the MessagePack form decodes to the same structure as the JSON, with no
  // JSON text nested inside.
  EXPECT_EQ(FromMsgpack(mp.body), scatter);

  Response table = Get("/v1/chart/table?id=16&fn=dw1&limit=3");
  EXPECT_EQ(table.get_header_value("Content-Type"), kJsonType);
  Json t = Json::parse(table.body);
  EXPECT_EQ(DumpJson(t["h"][0]), R"({"t":"期次","w":1.8,"l":false,"ct":1,"cs":-1})");
  EXPECT_EQ(t["c"][1].size(), 8u);
  Response table_mp = Get("/v1/chart/table?id=16&fn=dw1&limit=3", true);
  EXPECT_EQ(table_mp.get_header_value("Content-Type"), kMsgpackType);
  EXPECT_EQ(FromMsgpack(table_mp.body), t);

  // A table failure takes the same path as the scatter one: status 400 and no error text.
  Response missing = Get("/v1/chart/table?id=16&fn=kd");
  EXPECT_EQ(missing.status, 400);
  EXPECT_EQ(missing.body, "");
}

}  // namespace
}  // namespace kelto::core
