#include "tools/tickets/football.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "db/cache.h"
#include "lib/error.h"
#include "lib/test_util.h"
#include "lot/id.h"
#include "testing/fixture.h"

namespace kelto::tools::tickets {
namespace {

using ::kelto::testing::ErrorOrNone;

std::string Body(const std::string& lines, int game, const Json& odds = Json()) {
  Json body{{"v", lines}, {"i", game}};
  if (!odds.is_null()) body["o"] = odds;
  return body.dump();
}

const std::string kCapError = "拆分结果超过1000000张，请减少选择的场次、选项或倍数";

TEST(FootballCount, OneResultPerAcceptedLine) {
  // A refused line is skipped; the multiple is reported uncut; an empty "o" still counts.
  Json reply =
      Count(Body("  SPF|001=3/1,002=0|2*1|150 \r\nnot a bet\n\nSPF|001=3|1*1", 19, Json::object()));
  EXPECT_EQ(reply, Json::parse(R"([{"c":"SPF|001=3/1,002=0|2*1|150","n":2,"m":150,"b":300.0},
                                   {"c":"SPF|001=3|1*1","n":1,"m":1,"b":2.0}])"));
  EXPECT_EQ(Count(Body("SPF|001=3/1,002=0|2*1|150", 19)), Json::array({reply[0]}));
  // The highest prize takes the largest odds of each match: 3.2 × 2.0 = 6.4, × 2 per bet.
  EXPECT_EQ(Count(Body("SPF|001=3/1,002=0|2*1|3", 20,
                       Json::parse(R"({"001":[1.5,3.2,null],"002":[2]})"))),
            Json::parse(R"([{"c":"SPF|001=3/1,002=0|2*1|3","n":2,"m":3,"b":38.400000000000006}])"));
  EXPECT_EQ(Count(Body("nothing\nSPF|1", 20)), Json());
  EXPECT_EQ(Count(Body("", 20)), Json());
}

TEST(FootballCount, Refusals) {
  struct Row {
    const char* name;
    std::string body;
    std::string error;
  };
  const Row rows[] = {
      {"an empty odds list", Body("SPF|001=3|1*1|1", 20, Json::parse(R"({"001":[]})")),
       "赔率数据有误"},
      {"a null odds list", Body("SPF|001=3|1*1|1", 20, Json::parse(R"({"001":null})")),
       "赔率数据有误"},
      {"an empty list of a match not bet",
       Body("SPF|001=3|1*1|1", 20, Json::parse(R"({"001":[2],"009":[]})")), "赔率数据有误"},
      {"odds that are no list", Body("SPF|001=3|1*1|1", 20, Json::parse(R"({"001":"x"})")),
       "json: cannot unmarshal value into field CountQuery.o of type []float64"},
      {"a line over 64 KiB", Body("SPF|001=3|1*1|1\n" + std::string(70000, 'x'), 20),
       "第2行超过65535字节"},
      {"not JSON", "[", "无效JSON: 第1行第2列: 内容不完整"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(ErrorOrNone([&] { Count(row.body); }), row.error) << row.name;
  }
}

// A multiple below 1 is refused: the count line carries the error, split and prize fail.
TEST(FootballTickets, MultiplesBelowOneAreRefused) {
  for (const char* m : {"-5", "0"}) {
    const std::string line = std::string("SPF|1=3/1,2=0|2*1|") + m;
    const std::string error = std::string("倍数有误: ") + m;
    for (int game : {19, 20}) {
      EXPECT_EQ(Count(Body(line + "\nSPF|3=1|1*1|2", game)),
                Json::parse(R"([{"c":")" + line + R"(","m":)" + m + R"(,"e":")" + error +
                            R"("},{"c":"SPF|3=1|1*1|2","n":1,"m":2,"b":4.0}])"))
          << line;
      EXPECT_EQ(ErrorOrNone([&] { Split(Body("SPF|3=1|1*1|2\n" + line, game)); }), error) << line;
    }
    kelto::testing::TempDir dir;
    db::HisDB dbs{db::HisDB::Options{dir.path(), {}}};
    EXPECT_EQ(ErrorOrNone([&] { Prize(Body(line, 20), dbs); }), error) << line;
  }
}

// A line whose highest prize needs more than a million combinations fails alone.
TEST(FootballCount, AHeavyLineCarriesItsOwnError) {
  std::string heavy = "SPF|";
  for (int i = 1; i <= 1500; ++i) heavy += fmt::format("{}{}=3", i > 1 ? "," : "", i);
  heavy += "|2*1|1";
  const Json reply = Count(Body("SPF|3=1|1*1|2\n" + heavy + "\nSPF|4=0|1*1|1", 20));
  ASSERT_EQ(reply.size(), 3u) << reply.dump().substr(0, 200);
  EXPECT_EQ(reply[0], Json::parse(R"({"c":"SPF|3=1|1*1|2","n":1,"m":2,"b":4.0})"));
  EXPECT_EQ(reply[1]["c"], heavy);
  EXPECT_EQ(reply[1]["n"], 1124250);  // C(1500, 2)
  EXPECT_EQ(reply[1]["m"], 1);
  EXPECT_FALSE(reply[1].contains("b"));
  EXPECT_EQ(reply[1]["e"], "拆分结果超过1000000的上限");
  EXPECT_EQ(reply[2], Json::parse(R"({"c":"SPF|4=0|1*1|1","n":1,"m":1,"b":2.0})"));
}

TEST(FootballSplit, MultiplesAreCutByTheGamesMost) {
  using Texts = std::vector<std::string>;
  EXPECT_EQ(Split(Body("SPF|1=3,2=0|2*1|150\nbad line", 19)),
            Json(Texts{"SPF|1=3,2=0|2*1|51", "SPF|1=3,2=0|2*1|99"}));
  EXPECT_EQ(Split(Body("SPF|1=3,2=0|2*1|120\nSPF|3=1|1*1|1", 20)),
            Json(Texts{"SPF|1=3,2=0|2*1|20", "SPF|1=3,2=0|2*1|50", "SPF|1=3,2=0|2*1|50",
                       "SPF|3=1|1*1|1"}));
  EXPECT_EQ(Split(Body("bad line", 20)), Json::array());
  EXPECT_EQ(ErrorOrNone([] { Split(Body("SPF|1=3,2=0|2*1|1", 7)); }), "暂不支持的彩种");
  EXPECT_EQ(ErrorOrNone([] { Split(Body("bad line", 18)); }), "暂不支持的彩种");
  EXPECT_EQ(Split(Body("\n \n", 7)), Json::array());
}

TEST(FootballSplit, RequestsAboveAMillionTicketsAreRefusedBeforeTheyAreMade) {
  // Nine matches of pass 1*1 print nine tickets per piece of 50: 9 × 111,112 is refused.
  const std::string nine = "SPF|1=3,2=3,3=3,4=3,5=3,6=3,7=3,8=3,9=3|1*1|";
  EXPECT_EQ(ErrorOrNone([&] { Split(Body(nine + "5555600", 20)); }), kCapError);
  // Two lines of 540,000 each: the request as a whole is refused.
  const std::string half = nine + "3000000";
  EXPECT_EQ(ErrorOrNone([&] { Split(Body(half, 20)); }), "no error");
  EXPECT_EQ(ErrorOrNone([&] { Split(Body(half + "\n" + half, 20)); }), kCapError);
  // A multiple that the counter could never cut in time.
  EXPECT_EQ(ErrorOrNone([] { Split(Body("SPF|1=3,2=0|2*1|9000000000000000000", 19)); }), kCapError);
}

// The cap counts the tickets printed, not the bets they hold.
TEST(FootballSplit, ManyBetsOnFewTicketsAreSplit) {
  std::string wide = "SPF|";
  for (int i = 1; i <= 13; ++i) wide += fmt::format("{}{}=3/1/0", i > 1 ? "," : "", i);
  const Json one = Split(Body(wide + "|13*1|1", 20));
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0], wide + "|13*1|1");
  // Nine bets on one ticket, cut into 120,000 pieces of 50.
  EXPECT_EQ(Split(Body("SPF|1=3/1/0,2=3/1/0|2*1|6000000", 20)).size(), 120000u);
  // Three passes over three matches: 3 + 3 + 1 tickets per piece.
  EXPECT_EQ(Split(Body("SPF|1=3/1,2=0,3=1|1*1,2*1,3*1|1", 19)).size(), 7u);
}

class FootballPrize : public ::testing::Test {
 protected:
  void Put(const std::string& key, const std::string& value) {
    dbs_.Get(lot::kJcZq).storage().Put(db::Cache{key, value});
  }
  Json PrizeOf(const std::string& lines, int game = 20) { return Prize(Body(lines, game), dbs_); }

  kelto::testing::TempDir dir_;
  db::HisDB dbs_{db::HisDB::Options{dir_.path(), {}}};
};

TEST_F(FootballPrize, EachSingleTicketIsPricedFromTheStoredOdds) {
  const std::string bet = "SPF|001=3,002=1|2*1|1";
  // No documents: every match has the factor 1, the rule's least prize.
  EXPECT_EQ(PrizeOf(bet), Json::parse(R"([{"c":"SPF|001=3,002=1|2*1|1","n":1,"b":2.0,
                                           "t":["001=3","002=1"]}])"));
  Put("001.o", R"({"spf":[1.5,3.2,5.0]})");
  Put("002.o", R"({"spf":[2.1,2.0,3.4]})");
  // 1.5 × 2.0 = 3.0: trunc(300.45) / 100 × 2.
  EXPECT_EQ(PrizeOf(bet), Json::parse(R"([{"c":"SPF|001=3,002=1|2*1|1","n":1,"b":6.0,
                                           "t":["001=3","002=1"]}])"));
  // A list that does not decode prices as a missing one: 1.5 × 1.
  Put("002.o", R"({"spf":"x"})");
  EXPECT_EQ(PrizeOf(bet).at(0).at("b"), Json(3.0));
  // Lines in order, comments skipped, each line cut into its single tickets.
  Json many = PrizeOf("// mine\nSPF|001=3/0,002=1|2*1|2\n/*\nSPF|009=3|1*1|1\n*/\nSPF|001=0|1*1|1");
  std::vector<std::string> texts;
  for (const Json& r : many) texts.push_back(r.at("c").get<std::string>());
  EXPECT_EQ(texts, (std::vector<std::string>{"SPF|001=3,002=1|2*1|2", "SPF|001=0,002=1|2*1|2",
                                             "SPF|001=0|1*1|1"}));
  EXPECT_EQ(many[2].at("b"), Json(10.0));  // 5.0 × 2
}

TEST_F(FootballPrize, Refusals) {
  EXPECT_EQ(ErrorOrNone([&] { PrizeOf("// only\n/* a\nblock */\n"); }), "空白号码");
  EXPECT_EQ(ErrorOrNone([&] { PrizeOf(""); }), "空白号码");
  // A refused line ends the request, the tickets before it included.
  EXPECT_EQ(ErrorOrNone([&] { PrizeOf("SPF|001=3|1*1|1\nbad"); }), "无效单场号码:bad");
  EXPECT_EQ(ErrorOrNone([&] { PrizeOf("SPF|001=3|1*1|x"); }), "无效的整数 \"x\"");
  EXPECT_EQ(ErrorOrNone([&] { PrizeOf(std::string(70000, 'x')); }), "第1行超过65535字节");
  // 3^13 bets in one line.
  std::string wide = "SPF|";
  for (int i = 1; i <= 13; ++i) wide += fmt::format("{}{:03}=3/1/0", i > 1 ? "," : "", i);
  EXPECT_EQ(ErrorOrNone([&] { PrizeOf(wide + "|13*1|1"); }), kCapError);
}

TEST_F(FootballPrize, OddsDocuments) {
  Put("101.o",
      R"({"spf":[1.5,"x",5.0],"rsp":[1.1,2.2,3.3],"cbf":{},"jqs":[1,2,3,4,5,6,7,8],"bqc":null})");
  Put("102.o", R"([1.5,3.2,5.0])");
  Put("103.o", "not json");
  std::optional<codec::dc::SpItem> sp = GetJcZqOdds(dbs_, "101");
  ASSERT_TRUE(sp.has_value());
  EXPECT_TRUE(sp->spf.empty());
  EXPECT_EQ(sp->rsp, (std::vector<double>{1.1, 2.2, 3.3}));
  EXPECT_TRUE(sp->cbf.empty());
  EXPECT_EQ(sp->jqs.size(), 8u);
  EXPECT_TRUE(sp->bqc.empty());
  EXPECT_TRUE(sp->sf.empty());
  for (const char* missing : {"102", "103", "104"}) {
    EXPECT_FALSE(GetJcZqOdds(dbs_, missing).has_value()) << missing;
  }
}

}  // namespace
}  // namespace kelto::tools::tickets
