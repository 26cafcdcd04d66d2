#include "tools/tickets/football.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "codec/jczq/jczq.h"
#include "codes/comb.h"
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
  // A refused line is skipped; the multiple is reported uncut; without odds there is no prize.
  Json reply =
      Count(Body("  SPF|001=3/1,002=0|2*1|150 \r\nnot a bet\n\nSPF|001=3|1*1", 19, Json::object()));
  EXPECT_EQ(reply, Json::parse(R"([{"c":"SPF|001=3/1,002=0|2*1|150","n":2,"m":150},
                                   {"c":"SPF|001=3|1*1","n":1,"m":1}])"));
  EXPECT_EQ(Count(Body("SPF|001=3/1,002=0|2*1|150", 19)), Json::array({reply[0]}));
  // Odds in option order: at most 3.2 × 2.0 = 6.4, at least 1.5 × 2.0 = 3, × 2 per bet, × 3.
  EXPECT_EQ(
      Count(Body("SPF|001=3/1,002=0|2*1|3", 20, Json::parse(R"({"001":[1.5,3.2],"002":[2]})"))),
      Json::parse(R"([{"c":"SPF|001=3/1,002=0|2*1|3","n":2,"m":3,"b":38.4,"l":18.0}])"));
  EXPECT_EQ(Count(Body("nothing\nSPF|1", 20)), Json());
  EXPECT_EQ(Count(Body("", 20)), Json());
}

// The highest and lowest prize by the joint results of the matches, caps, and bets that need
// as many matches as their pass.
TEST(FootballCount, PrizesByJointResults) {
  struct Row {
    const char* line;
    const char* odds;
    const char* reply;  // n, b, l
  };
  const Row rows[] = {
      {"ZHH|1-SPF=3,1-JQS=0,2-SPF=1|2*1|1", R"({"1-SPF":[2.56],"1-JQS":[9.15],"2-SPF":[2.76]})",
       R"({"n":2,"b":50.5,"l":14.14})"},
      {"SPF|1=3/1,2=3,3=0|2*1|1", R"({"1":[1.50,3.20],"2":[2.10],"3":[1.85]})",
       R"({"n":5,"b":33.04,"l":5.54})"},
      {"ZHH|1-SPF=3,1-BQC=03/33,2-JQS=2/3|2*1|1",
       R"({"1-SPF":[1.80],"1-BQC":[25.00,3.10],"2-JQS":[3.30,3.60]})",
       R"({"n":6,"b":192.96,"l":11.88})"},
      {"CBF|1=52,2=52|2*1|1", R"({"1":[500.00],"2":[450.00]})",
       R"({"n":1,"b":200000.0,"l":200000.0})"},
      {"CBF|1=52,2=52,3=25,4=52|4*1|3", R"({"1":[150.00],"2":[150.00],"3":[200.00],"4":[150.00]})",
       R"({"n":1,"b":1500000.0,"l":1500000.0})"},
      {"SPF|1=3,2=3,3=3,4=3,5=3,6=3|6*1|1",
       R"({"1":[15.0],"2":[15.0],"3":[15.0],"4":[15.0],"5":[15.0],"6":[15.0]})",
       R"({"n":1,"b":1000000.0,"l":1000000.0})"},
      {"SPF|1=3/1|2*1|1", "{}", R"({"n":0,"b":0.0,"l":0.0})"},
      {"ZHH|1-SPF=3,1-RSP=0,2-SPF=1|3*1|1", "{}", R"({"n":0,"b":0.0,"l":0.0})"},
      // A pick without odds: no prize.
      {"ZHH|1-SPF=3,2-SPF=1|2*1|1", R"({"1-SPF":[2.56]})", R"({"n":1})"},
  };
  for (const Row& row : rows) {
    const Json figures = Json::parse(row.reply);
    Json want{{"c", row.line}, {"n", figures["n"]}};
    want["m"] = row.line[std::string_view(row.line).size() - 1] - '0';
    for (const char* key : {"b", "l"}) {
      if (figures.contains(key)) want[key] = figures[key];
    }
    EXPECT_EQ(Count(Body(row.line, 20, Json::parse(row.odds))), Json::array({want})) << row.line;
  }
  // The handicap of match 1 (home −1): a one-goal home win is also an RSP draw.
  Json body{{"v", "ZHH|1-SPF=3,1-RSP=1|1*1|1"},
            {"i", 20},
            {"o", Json::parse(R"({"1-SPF":[2],"1-RSP":[3]})")},
            {"h", Json::parse(R"({"1":1})")}};
  EXPECT_EQ(Count(body.dump()).at(0).at("b"), Json(6.0));
  body["h"]["1"] = -1;
  EXPECT_EQ(Count(body.dump()).at(0).at("b"), Json(10.0));
  body["h"]["1"] = "x";
  EXPECT_EQ(ErrorOrNone([&] { Count(body.dump()); }),
            "json: cannot unmarshal value into field CountQuery.h of type int");
}

// Every pass of the table counts N bets on M one-option matches: N = Σ C(M, k) over its legs.
TEST(FootballCount, EveryPassCountsItsBets) {
  for (const auto& [name, pass] : codec::jczq::PassTable()) {
    std::string line = "SPF|";
    for (int m = 1; m <= pass.game; ++m) line += fmt::format("{}{}=3", m > 1 ? "," : "", m);
    line += "|" + name + "|1";
    int64_t sum = 0;
    for (uint8_t k : pass.len) sum += codes::CountBig(pass.game, k).get_si();
    EXPECT_EQ(sum, pass.num) << name;
    EXPECT_EQ(Count(Body(line, 20)).at(0).at("n"), pass.num) << name;
  }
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

// A multiple outside 1…999999 is refused: the count line carries the error, split and prize
// fail.
TEST(FootballTickets, MultiplesOutsideTheirBoundsAreRefused) {
  for (const char* m : {"-5", "0", "1000000", "9223372036854775807"}) {
    const std::string line = std::string("SPF|1=3/1,2=0|2*1|") + m;
    const std::string error = std::string("倍数有误: ") + m;
    for (int game : {19, 20}) {
      EXPECT_EQ(Count(Body(line + "\nSPF|3=1|1*1|2", game)),
                Json::parse(R"([{"c":")" + line + R"(","m":)" + m + R"(,"e":")" + error +
                            R"("},{"c":"SPF|3=1|1*1|2","n":1,"m":2}])"))
          << line;
      EXPECT_EQ(ErrorOrNone([&] { Split(Body("SPF|3=1|1*1|2\n" + line, game)); }), error) << line;
    }
    kelto::testing::TempDir dir;
    db::HisDB dbs{db::HisDB::Options{dir.path(), {}}};
    EXPECT_EQ(ErrorOrNone([&] { Prize(Body(line, 20), dbs); }), error) << line;
  }
}

// A line whose prize search is past its size fails alone.
TEST(FootballCount, AHeavyLineCarriesItsOwnError) {
  // Every option of every play on eight alike matches.
  const std::pair<const char*, const char*> plays[] = {
      {"SPF", "3/1/0"},
      {"RSP", "3/1/0"},
      {"JQS", "0/1/2/3/4/5/6/7"},
      {"BQC", "33/31/30/13/11/10/03/01/00"},
      {"CBF",
       "10/20/21/30/31/32/40/41/42/50/51/52/90/00/11/22/33/99/01/02/12/03/13/23/04/14/"
       "24/05/15/25/09"}};
  std::string heavy = "ZHH|";
  Json odds = Json::parse(R"({"3":[2.0],"4":[2.0]})");
  for (int m = 1; m <= 8; ++m) {
    for (const auto& [play, options] : plays) {
      const std::string key = fmt::format("{}-{}", m, play);
      heavy += fmt::format("{}{}={}", heavy.size() > 4 ? "," : "", key, options);
      odds[key] = std::vector<double>(
          static_cast<size_t>(std::count(options, options + std::strlen(options), '/') + 1), 3.0);
    }
  }
  heavy += "|8*255|1";
  const Json reply = Count(Body("SPF|3=1|1*1|2\n" + heavy + "\nSPF|4=0|1*1|1", 20, odds));
  ASSERT_EQ(reply.size(), 3u) << reply.dump().substr(0, 200);
  EXPECT_EQ(reply[0], Json::parse(R"({"c":"SPF|3=1|1*1|2","n":1,"m":2,"b":8.0,"l":8.0})"));
  EXPECT_EQ(reply[1]["c"], heavy);
  EXPECT_EQ(reply[1]["n"], 83'733'937'890'624);  // Σ C(8, k) × 54^k
  EXPECT_EQ(reply[1]["m"], 1);
  EXPECT_FALSE(reply[1].contains("b"));
  EXPECT_EQ(reply[1]["e"], "奖金计算量过大，请减少场次、选项或过关方式");
  EXPECT_EQ(reply[2], Json::parse(R"({"c":"SPF|4=0|1*1|1","n":1,"m":1,"b":4.0,"l":4.0})"));
}

// A line its single-ticket reader refuses is neither counted nor split: an element without its
// play in a mixed ticket, an element without options, an unknown play.
TEST(FootballTickets, MalformedLinesAreRefused) {
  const char* lines[] = {
      "ZHH|1=3,2-SPF=1|2*1|1", "ZHH|1,2-SPF=1|1*1|1", "ZHH|1-XYZ=3,2-SPF=3|2*1|1",
      "ZHH|1-ZHH=3,2-SPF=3|2*1|1", "SPF|1=,2=3|2*1|1", "SPF|1=3/,2=3|2*1|1",
      "SPF|1-SPF=3,2=3|2*1|1", "XYZ|1=3,2=3|2*1|1", "SPF|=3,2=3|2*1|1",
  };
  for (const char* line : lines) {
    for (int game : {19, 20}) {
      EXPECT_EQ(Count(Body(line, game)), Json()) << line;
      EXPECT_EQ(Split(Body(line, game)), Json::array()) << line;
    }
    kelto::testing::TempDir dir;
    db::HisDB dbs{db::HisDB::Options{dir.path(), {}}};
    EXPECT_EQ(ErrorOrNone([&] { Prize(Body(line, 20), dbs); }),
              std::string("无效竞彩足球号码: ") + line);
  }
  EXPECT_EQ(Count(Body("ZHH|1-SPF=3,2-RSP=1/0|2*1|1", 20)).at(0).at("n"), 2);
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
  // Eight matches of pass 2*1 print 28 tickets per piece of 50, 20,000 pieces of 999,999.
  const std::string eight = "SPF|1=3,2=3,3=3,4=3,5=3,6=3,7=3,8=3|";
  const std::string half = eight + "2*1|999999";
  EXPECT_EQ(ErrorOrNone([&] { Split(Body(half, 20)); }), "no error");
  // Two lines of 560,000 each: the request as a whole is refused.
  EXPECT_EQ(ErrorOrNone([&] { Split(Body(half + "\n" + half, 20)); }), kCapError);
  // 84 tickets per piece.
  EXPECT_EQ(ErrorOrNone([&] { Split(Body(eight + "2*1,3*1|999999", 20)); }), kCapError);
}

// The cap counts the tickets printed, not the bets they hold.
TEST(FootballSplit, ManyBetsOnFewTicketsAreSplit) {
  std::string wide = "SPF|";
  for (int i = 1; i <= 13; ++i) wide += fmt::format("{}{}=3/1/0", i > 1 ? "," : "", i);
  const Json one = Split(Body(wide + "|13*1|1", 20));
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0], wide + "|13*1|1");
  // Nine bets on one ticket, cut into 20,000 pieces of at most 50.
  EXPECT_EQ(Split(Body("SPF|1=3/1/0,2=3/1/0|2*1|999999", 20)).size(), 20000u);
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

// The optimiser's rows together: 2串1 over A 胜/平, B 平 and C 负 gives the five rows 14.14,
// 17.12, 9.48, 11.46 and 10.22; A 平, B 平, C 负 wins three of them at once.
TEST_F(FootballPrize, RowsTogetherByTheJointResults) {
  Put("001.o", R"({"spf":[2.56,3.10,2.40]})");
  Put("002.o", R"({"spf":[2.20,2.76,3.00]})");
  Put("003.o", R"({"spf":[1.95,3.20,1.85]})");
  const std::string rows =
      "SPF|001=3,002=1|2*1|1\nSPF|001=1,002=1|2*1|1\nSPF|001=3,003=0|2*1|1\n"
      "SPF|001=1,003=0|2*1|1\nSPF|002=1,003=0|2*1|1";
  EXPECT_EQ(PrizeRange(Body(rows, 20), dbs_), Json::parse(R"({"b":38.8,"l":9.48})"));
  // Multiples count: the row of 17.12 three times.
  std::string three = rows;
  three.replace(three.find("001=1,002=1|2*1|1") + 16, 1, "3");
  EXPECT_EQ(PrizeRange(Body(three, 20), dbs_), Json::parse(R"({"b":73.04,"l":9.48})"));
  // The whole ticket gives the same as its rows.
  EXPECT_EQ(PrizeRange(Body("SPF|001=3/1,002=1,003=0|2*1|1", 20), dbs_),
            Json::parse(R"({"b":38.8,"l":9.48})"));
  EXPECT_EQ(ErrorOrNone([&] { PrizeRange(Body("// none", 20), dbs_); }), "空白号码");
  EXPECT_EQ(
      ErrorOrNone([&] { PrizeRange(Body("SPF|001=3,002=1|2*1|9000000000000000000", 20), dbs_); }),
      "倍数有误: 9000000000000000000");
}

}  // namespace
}  // namespace kelto::tools::tickets
