// The seeded-set, omission-ranked and personal pick routes through the route table, over the
// real histories of data/draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <sstream>

#include <fmt/format.h>

#include "codec/register.h"
#include "core/route_testing.h"
#include "core/router.h"
#include "core/routes.h"
#include "core/settings.h"
#include "db/his_db.h"
#include "lib/error.h"
#include "lot/time.h"
#include "omit/store.h"
#include "testing/fixture.h"
#include "tools/pick/calc.h"
#include "tools/pick/media.h"
#include "tools/pick/select.h"

namespace kelto::core {
namespace {

using kelto::testing::CsvDraw;
namespace pick = tools::pick;

// A fixed present time, so the issue on sale and the time-dependent seeds are the same on each
// run. World::clock_ starts from it.
std::chrono::system_clock::time_point PickNow() {
  return std::chrono::time_point_cast<std::chrono::system_clock::duration>(
      lot::ChinaClock(2026, 12, 15, 10).utc);
}

std::vector<int> Numbers(const std::string& text) {
  std::vector<int> out;
  std::istringstream in(text);
  // Reads integers separated by white space and stops at the first text that is not one. A leading
  // zero does not mean octal: "08" gives 8.
  for (int n; in >> n;) out.push_back(n);
  return out;
}

std::string ErrorOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const Error& e) {
    // Catches the project's Error type alone; another exception passes through and fails the test.
    // When nothing is thrown, the text returned below differs from the expected messages, so the
    // comparison fails.
    return e.what();
  }
  return "no error";
}

// Draw databases of keno and 排列三, an omission store over them and the pick services, handed
// to the route table. One world for the suite: the keno statistics are folded once.
class World {
 public:
  World() : his_(db::HisDB::Options{dir_.path() + "/db", PickNow}) {
    for (lot::ID g : {lot::kKl8, lot::kP3}) draws_[g] = kelto::testing::BuildHis(dir_.path() + "/db", g);
    kelto::omit::DBList::Options options;
    options.his = &his_;
    options.clock = PickNow;
    store_ = kelto::omit::DBList::New(dir_.path(), options);
    env_.his = &his_;
    env_.store = store_.get();
    // Reads clock_ at the time of each call, so a test can move the present time after the
    // services are built. The captured `this` ties env_ to this object's address.
    env_.clock = [this] { return clock_; };
    // Built from env_, so the pointers and the clock have to be filled in before this line.
    calc_ = std::make_unique<pick::Calc>(env_);
    GetSettings().files_path = dir_.path();
    GetSettings().temp_path = dir_.path();
    SetPickService(&env_, calc_.get());
    InitRouter(router_);
  }
  // The services are handed over as plain pointers, so they are withdrawn before the members they
  // point to are destroyed.
  ~World() { SetPickService(nullptr, nullptr); }

  Json Post(const std::string& target, const std::string& body) {
    const Response res = DispatchRequest(router_, "POST", target, body);
    EXPECT_TRUE(res.status == 200 || res.status == -1) << target << " " << res.status;
    return Json::parse(res.body);
  }
  Json Result(const std::string& target, const std::string& body) {
    Json reply = Post(target, body);
    EXPECT_FALSE(reply.contains("error")) << target << " " << body << ": " << reply.dump();
    return reply["result"];
  }
  std::string Error(const std::string& target, const std::string& body) {
    Json reply = Post(target, body);
    EXPECT_FALSE(reply.contains("result")) << target << " " << body;
    return reply["error"]["message"].get<std::string>();
  }

  const std::vector<CsvDraw>& Draws(lot::ID g) { return draws_.at(g); }
  const pick::Env& env() const { return env_; }
  // Writable access to the histories: one test uses it to give game 3 its draws while the services
  // are already running.
  db::HisDB& his() { return his_; }

  std::chrono::system_clock::time_point clock_ = PickNow();

 private:
  // Built from top to bottom and destroyed in reverse, so the folder and the histories outlive the
  // store, and the calculator goes before the store and env_ it was given.
  kelto::testing::TempDir dir_;
  std::map<lot::ID, std::vector<CsvDraw>> draws_;
  db::HisDB his_;
  std::unique_ptr<kelto::omit::DBList> store_;
  pick::Env env_;
  std::unique_ptr<pick::Calc> calc_;
  Router router_;
};

class PickRoutes : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    codec::RegisterCodecs();
    world_ = new World();
  }
  static void TearDownTestSuite() {
    delete world_;
    world_ = nullptr;
  }
  static const pick::Env& Env() { return world_->env(); }
  // Shared by the suite, so changes stay for the tests that follow: the draws added for game 3 and
  // the moved clock are not undone.
  static World* world_;
};
World* PickRoutes::world_ = nullptr;

// The ranking of a category's items by the statistics of the first `end` draws, counted from
// the data file: items per draw from `pick`; an item hit in the last draw takes `hit_value`.
std::vector<size_t> Ranked(const std::vector<CsvDraw>& draws, size_t end, size_t len,
                           double hit_value,
                           const std::function<std::vector<size_t>(const std::vector<int>&)>& pick) {
  // Per item: the draws that held it, the sum of its finished gaps, and the gap still open. Hit in
  // draws 2 and 3 of five, an item has count 2, gap sum 2 + 0 = 2 and an open gap of 1.
  std::vector<double> count(len, 0), gap_sum(len, 0), gap(len, 0);
  for (size_t i = 0; i < end; ++i) {
    std::vector<bool> hit(len, false);
    // Marking hits first makes an item count once per draw, even if `pick` returned it twice.
    for (size_t e : pick(Numbers(draws[i].numbers))) hit[e] = true;
    for (size_t e = 0; e < len; ++e) {
      if (hit[e]) {
        ++count[e];
        gap_sum[e] += gap[e];
        gap[e] = 0;
      } else {
        ++gap[e];
      }
    }
  }
  std::vector<double> mean(len);
  // The mean gap per occurrence. Each item must have come up at least once in the first `end`
  // draws, since its count is the divisor.
  for (size_t e = 0; e < len; ++e) mean[e] = gap_sum[e] / count[e];
  // The three maxima scale count, mean gap and open gap to the range 0 to 1, so that they can be
  // added up on equal terms.
  const double d = *std::max_element(count.begin(), count.end());
  const double g = *std::max_element(mean.begin(), mean.end());
  const double v = *std::max_element(gap.begin(), gap.end());
  // x * log2(x) tends to 0 as x does, but the logarithm of 0 is not finite, so 0 is handled apart.
  auto term = [](double x) { return x > 0 ? x * std::log2(x) : 0.0; };
  std::vector<double> score(len);
  for (size_t e = 0; e < len; ++e) {
    // An open gap of 0 would drop out of the score, so an item of the last draw takes `hit_value`
    // in its place. The division happens for a gap above 0, in which case the maximum v is above 0
    // as well.
    const double cv = gap[e] == 0 ? hit_value : gap[e] / v;
    // An entropy-like score where low ranks first. A ratio of 1 adds nothing and a ratio of 0.5
    // adds 0.5, as -(0.5 * log2(0.5)) is 0.5.
    score[e] = -(term(count[e] / d) + term(mean[e] / g) + term(cv));
  }
  std::vector<size_t> order(len);
  std::iota(order.begin(), order.end(), size_t{0});
  // Stable, so items with equal scores keep their numeric order and the ranking is fully
  // determined.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return score[a] < score[b]; });
  return order;
}

std::vector<size_t> KenoItems(const std::vector<int>& n) {
  std::vector<size_t> out;
  // Number 1 is item 0; KenoText adds the 1 back when it prints.
  for (int x : n) out.push_back(static_cast<size_t>(x - 1));
  return out;
}

// The ticket of a request through the game's generator.
std::string Ticket(const pick::Env& env, int64_t game, int64_t seed, int64_t issue,
                   const char* request) {
  // Calls the generator directly, past the routes. The request becomes a randomizer, a newly made
  // calculator draws from it for the given seed and issue, and the game's codec turns the result
  // into text. Errors from these steps reach the caller as exceptions.
  codes::Randomizer r = pick::ReadPick(Json::parse(request));
  std::unique_ptr<pick::ICalc> calc = pick::NewCalc(game, env);
  return codes::NewCode(static_cast<codes::GameId>(game))->String(calc->New(seed, issue, &r));
}

std::string KenoText(const std::vector<size_t>& order, size_t first, size_t last) {
  // `first` and `last` are ranks counted from 1, both included: 1 and 5 take order[0] to order[4].
  std::vector<size_t> picked(order.begin() + static_cast<long>(first - 1), order.begin() + static_cast<long>(last));
  // Tickets list numbers in ascending order, not by rank, so the chosen items are sorted before
  // printing.
  std::sort(picked.begin(), picked.end());
  std::string out;
  for (size_t e : picked) out += fmt::format("{}{:02d}", out.empty() ? "" : " ", e + 1);
  return out;
}

TEST_F(PickRoutes, KenoRanksByTheStatisticsBeforeTheTargetIssue) {
  const auto& draws = world_->Draws(lot::kKl8);
  const std::vector<size_t> latest = Ranked(draws, draws.size(), 80, 0.03, KenoItems);
  EXPECT_EQ(KenoText(latest, 1, 5), "18 25 60 64 79");
  EXPECT_EQ(KenoText(latest, 76, 80), "09 44 45 63 69");
  EXPECT_EQ(Ticket(Env(), lot::kKl8, 1, 0, R"({"t":1,"v":[1,5]})"), "18 25 60 64 79");
  // The seed makes no difference here: the rank range settles the numbers, so seeds 1 and 99 give
  // the same ticket.
  EXPECT_EQ(Ticket(Env(), lot::kKl8, 99, 0, R"({"t":1,"v":[1,5]})"), "18 25 60 64 79");
  EXPECT_EQ(Ticket(Env(), lot::kKl8, 1, 0, R"({"t":1,"v":[76,80]})"), "09 44 45 63 69");
  // For the newest issue the ranking stops at the draw before it, which the line below reproduces
  // by leaving out the last draw.
  EXPECT_EQ(Ticket(Env(), lot::kKl8, 1, 2026221, R"({"t":1,"v":[1,5]})"), "17 20 24 38 54");
  EXPECT_EQ(KenoText(Ranked(draws, draws.size() - 1, 80, 0.03, KenoItems), 1, 5), "17 20 24 38 54");
  // In turn: a rank below 1, a rank above 80, a reversed range, a single bound, and three values
  // instead of two.
  for (const char* bad : {R"({"t":1,"v":[0,5]})", R"({"t":1,"v":[3,81]})", R"({"t":1,"v":[6,5]})",
                          R"({"t":1,"v":[1]})", R"({"t":1,"v":[1,2,3]})"}) {
    EXPECT_EQ(ErrorOf([&] { Ticket(Env(), lot::kKl8, 1, 0, bad); }), "排序截取范围有误") << bad;
  }
  // Nothing precedes the first issue of the file, so there are no statistics to rank by and the
  // request fails.
  const std::string before = ErrorOf([&] { Ticket(Env(), lot::kKl8, 1, draws.front().issue, R"({"t":1,"v":[1,5]})"); });
  EXPECT_EQ(before, std::string("未发现前期数据: 未发现前期数据: ") + db::kNoRows);
}

TEST_F(PickRoutes, ThreeDigitRanksEachPositionOnItsOwn) {
  const auto& draws = world_->Draws(lot::kP3);
  std::string expected;
  // One range of ranks per position, the same six values that the request lists in a row: ranks 1
  // to 3, rank 1 alone, and ranks 8 to 10.
  const size_t bounds[3][2] = {{1, 3}, {1, 1}, {8, 10}};
  for (size_t p = 0; p < 3; ++p) {
    const std::vector<size_t> order = Ranked(draws, draws.size(), 10, 0.01, DigitItem(p));
    if (p > 0) expected += ',';
    // Ranks count from 1 and the ranking from 0, hence k - 1. The item index of a position is the
    // digit itself.
    for (size_t k = bounds[p][0]; k <= bounds[p][1]; ++k) expected += static_cast<char>('0' + order[k - 1]);
  }
  std::shared_ptr<codes::Code> codec = codes::NewCode(lot::kP3);
  // The digits were collected in rank order. Passing them through the codec gives them the
  // spelling that the ticket has, so the two texts can be compared.
  const std::string want = codec->String(codec->NewFs(expected));
  EXPECT_EQ(Ticket(Env(), lot::kP3, 1, 0, R"({"t":1,"v":[1,3,1,1,8,10]})"), want) << expected;
  // A position has ten digits, so rank 11 is out of range, and one bad range refuses the whole
  // request.
  EXPECT_EQ(ErrorOf([&] { Ticket(Env(), lot::kP3, 1, 0, R"({"t":1,"v":[1,3,1,1,8,11]})"); }),
            "排序截取范围有误");
  EXPECT_EQ(ErrorOf([&] { Ticket(Env(), lot::kP3, 1, draws.front().issue, R"({"t":1,"v":[1,3,1,1,8,10]})"); }),
            std::string("未发现前期数据: 未发现前期数据: ") + db::kNoRows);
}

TEST_F(PickRoutes, KenoSeededSetWithItsBackTest) {
  const auto& draws = world_->Draws(lot::kKl8);
  const Json row = world_->Result("/v1/tools/media/22", R"({"s":1,"r":{"t":1,"v":[1,5]},"i":0})");
  EXPECT_EQ(row["v"], "18 25 60 64 79");
  const Json& s = row["s"];
  EXPECT_EQ(s["c"], 100);
  ASSERT_EQ(s["h"].size(), 100u);
  // Each draw against the ranking of the state before it, newest first.
  std::vector<int64_t> bars(21, 0);
  for (size_t k = 0; k < 100; ++k) {
    // k = 0 is the newest draw. Ranked takes `at` as an exclusive end, so the draw being tested
    // has no influence on its own ranking.
    const size_t at = draws.size() - 1 - k;
    const std::vector<size_t> order = Ranked(draws, at, 80, 0.03, KenoItems);
    const std::vector<size_t> drawn = KenoItems(Numbers(draws[at].numbers));
    int hits = 0;
    // Adds 1 for each of the five top-ranked items that the draw holds, so `hits` runs from 0 to
    // 5.
    for (size_t r = 0; r < 5; ++r) hits += std::count(drawn.begin(), drawn.end(), order[r]) > 0;
    EXPECT_EQ(s["h"][k]["k"], draws[at].issue) << k;
    EXPECT_EQ(s["h"][k]["a"], hits) << draws[at].issue;
    EXPECT_EQ(s["h"][k]["b"], 0);
    ++bars[static_cast<size_t>(hits)];
  }
  EXPECT_EQ(s["h"][0]["k"], 2026221);
  // bars[h] is the number of tested draws with h hits. It has 21 entries, for 0 to 20, although
  // five numbers cannot pass 5.
  EXPECT_EQ(s["br"], Json(bars));
  EXPECT_EQ(s["br"].size(), 21u);
  // The five counts add up to the 100 tested draws. They also give the average below: (42 * 1 + 29
  // * 2 + 11 * 3 + 1 * 4) / 100 = 1.37.
  EXPECT_EQ(std::vector<int64_t>(s["br"].begin(), s["br"].begin() + 5),
            (std::vector<int64_t>{17, 42, 29, 11, 1}));
  EXPECT_DOUBLE_EQ(s["ar"].get<double>(), 1.37);
  // The lowest and the highest hit count that occurred. The members for the second zone stay at
  // zero, since a keno ticket has none.
  EXPECT_EQ(s["rr"], "0~4");
  EXPECT_EQ(s["hrb"], 0.0);
  EXPECT_EQ(s["rb"], "0~0");
  EXPECT_EQ(s["bb"], Json::array({0}));
  EXPECT_EQ(s["n"], 5);
  // The same request again: the same ticket and back-test.
  EXPECT_EQ(world_->Result("/v1/tools/media/22", R"({"s":1,"r":{"t":1,"v":[1,5]},"i":0})"), row);
}

TEST_F(PickRoutes, CreateListsEntriesInOrderAndRefusesWhatItCannotServe) {
  // Game 3 has no draws in this world yet, and tickets still come back: with "r" false no
  // back-test is made and the entries carry an empty "r". The first ticket is the one that the
  // single route gives further down for the same seed, request and issue.
  const Json list = world_->Result("/v1/tools/media/create/3",
                                   R"({"q":[{"s":1,"r":{"v":[5,2]}},{"s":2,"r":{"v":[6,2]}}],"i":2026001,"r":false})");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0], (Json{{"s", 1}, {"c", "14 16 20 21 30+04 11"}, {"r", ""}}));
  EXPECT_EQ(list[1]["s"], 2);
  EXPECT_EQ(list[1]["c"], Ticket(Env(), lot::kDlt, 2, 2026001, R"({"v":[6,2]})"));
  EXPECT_EQ(list[1]["r"], "");
  // An empty list of requests gives a null result, not an empty array.
  EXPECT_TRUE(world_->Result("/v1/tools/media/create/3", R"({"q":[],"i":1})").is_null());
  const Json ranged = world_->Result("/v1/tools/media/create/22",
                                     R"({"q":[{"s":1,"r":{"t":1,"v":[1,5]}}],"i":0,"r":true})");
  // With "r" true the entry carries the hit range, the same text as "rr" in the back-test of this
  // ticket.
  EXPECT_EQ(ranged[0]["r"], "0~4");
  for (const char* id : {"abc", "6"}) {
    EXPECT_EQ(world_->Error(std::string("/v1/tools/media/") + id, R"({"s":1,"r":{"v":[5,2]}})"), "暂不支持的彩种") << id;
    EXPECT_EQ(world_->Error(std::string("/v1/tools/media/create/") + id, R"({"q":[]})"), "暂不支持的彩种") << id;
  }
  EXPECT_EQ(world_->Error("/v1/tools/media/22", R"({"s":1})"), pick::kBadPick);
  EXPECT_EQ(world_->Error("/v1/tools/media/create/3", R"({"q":[{"s":1}]})"), pick::kBadPick);
  EXPECT_EQ(world_->Error("/v1/tools/media/22", R"({"s":1,"r":{"n":81}})"), pick::kBadPick);
  // Game 3 has no draws in this world: no history, asked again on every call.
  EXPECT_EQ(world_->Error("/v1/tools/media/3", R"({"s":1,"r":{"v":[5,2]}})"), "无效奖号");
  std::vector<lot::Item> items;
  for (const CsvDraw& d : kelto::testing::ReadCsv(kelto::testing::DataDir() + "/" +
                                                  kelto::testing::CsvName(lot::kDlt))) {
    items.push_back(kelto::testing::ToItem(lot::kDlt, d));
  }
  // The same request must succeed from here on, which shows that the earlier failure was not
  // remembered.
  world_->his().Get(lot::kDlt).Add(items);
  const Json dlt = world_->Result("/v1/tools/media/3", R"({"s":1,"r":{"v":[5,2]},"i":2026001})");
  EXPECT_EQ(dlt["v"], "14 16 20 21 30+04 11");
  EXPECT_EQ(dlt["s"]["c"], 100);
  // One entry per possible hit count: 0 to 5 for the five numbers of the first zone and 0 to 2 for
  // the two of the second.
  EXPECT_EQ(dlt["s"]["br"].size(), 6u);
  EXPECT_EQ(dlt["s"]["bb"].size(), 3u);
}

// Adler-32 written out on its own, so that the seeds are checked against a second computation. "a"
// gives 98 in both halves, which is 98 * 65536 + 98 = 6422626.
uint32_t Adler(std::string_view text) {
  uint32_t a = 1, b = 0;
  // Read as unsigned char so that bytes above 127, such as those of a UTF-8 name, are added as
  // positive values.
  for (unsigned char c : text) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

TEST(PersonalSeed, IsTheChecksumOfKeyInputAndIssue) {
  struct Case {
    const char* body;
    const char* text;
  };
  // The text joins the game's key, "t", the chosen input as JSON followed by "$", and the issue.
  // "t" chooses the input: 0 takes "sx", 1 "xz", 2 "sr" and 3 "na". An input that is absent is
  // written as null, and 7 selects none, which leaves that part empty without the "$".
  const Case cases[] = {
      {R"({"id":2,"is":2026001,"q":{"sx":[true,false]},"t":0})", "ssq_0_[true,false]$_2026001_"},
      {R"({"id":2,"is":2026001,"q":{"xz":[false]},"t":1})", "ssq_1_[false]$_2026001_"},
      {R"({"id":3,"is":5,"q":{"sr":"2000-01-03"},"t":2})", "dlt_2_\"2000-01-03\"$_5_"},
      {R"({"id":2,"is":2026001,"q":{"na":"张三","sx":[true]},"t":3})", "ssq_3_\"张三\"$_2026001_"},
      {R"({"id":22,"is":1,"q":{},"t":4})", "kl8_4_null$_1_"},
      {R"({"id":2,"is":2026001,"q":{"sx":[true]},"t":7})", "ssq_7__2026001_"},
  };
  // An empty Env is enough, as no body here sets "r", the switch that brings in the present time.
  const pick::Env env;
  for (const Case& c : cases) {
    EXPECT_EQ(pick::Q::Decode(c.body).Seed(env), Adler(c.text)) << c.body;
  }
  // A literal value for one of the texts, which pins the helper as well.
  EXPECT_EQ(Adler("ssq_0_[true,false]$_2026001_"), 2483095858u);
}

TEST_F(PickRoutes, PersonalPicks) {
  const std::string route = "/v1/tools/code/select";
  const Json three = world_->Result(route, R"({"id":2,"is":2026001,"q":{"sx":[true,false]},"t":0,"r":0,"n":3})");
  EXPECT_EQ(three, (Json{{"c", {"03 04 06 10 20 28+12", "06 15 16 26 28 32+14", "04 06 08 10 20 32+14"}}}));
  EXPECT_EQ(world_->Result(route, R"({"id":2,"is":2026001,"q":{"sx":[true,false]},"t":0,"r":0,"n":3})"), three);
  const Json five = world_->Result(route, R"({"id":2,"is":2026001,"q":{"sx":[true,false]},"t":0,"r":0,"n":5})");
  ASSERT_EQ(five["c"].size(), 5u);
  // The tickets form one sequence from the seed, so asking for five begins with the same three.
  EXPECT_EQ(Json(std::vector<Json>(five["c"].begin(), five["c"].begin() + 3)), three["c"]);
  EXPECT_NE(world_->Result(route, R"({"id":2,"is":2026002,"q":{"sx":[true,false]},"t":0,"r":0,"n":3})"), three);
  // "t" 3: the name alone enters the seed.
  EXPECT_EQ(world_->Result(route, R"({"id":2,"is":1,"q":{"na":"x","sx":[true]},"t":3,"n":2})"),
            world_->Result(route, R"({"id":2,"is":1,"q":{"na":"x","sx":[false]},"t":3,"n":2})"));
  // "r" 1: the present time enters the seed.
  world_->clock_ = PickNow();
  const Json first = world_->Result(route, R"({"id":3,"is":1,"q":{},"t":0,"r":1,"n":2})");
  // A single nanosecond is enough to give other tickets. The clock was set just before the first
  // request, so the two times differ by exactly that much.
  world_->clock_ = PickNow() + std::chrono::nanoseconds(1);
  const Json second = world_->Result(route, R"({"id":3,"is":1,"q":{},"t":0,"r":1,"n":2})");
  EXPECT_EQ(first["c"].size(), 2u);
  EXPECT_NE(first, second);
  // Keno: "f" − 3 numbers per ticket.
  const Json keno = world_->Result(route, R"({"id":22,"is":1,"q":{},"t":0,"n":2,"f":8})");
  ASSERT_EQ(keno["c"].size(), 2u);
  for (const Json& t : keno["c"]) {
    const std::string text = t.get<std::string>();
    EXPECT_EQ(text.rfind("5|", 0), 0u) << text;
    // After the prefix "5|" come five two-digit numbers with four separators: 2 + 5 * 3 - 1 = 16
    // characters.
    EXPECT_EQ(text.size(), 2u + 5 * 3 - 1) << text;
  }
  // With no ticket to make the game is not examined: the same game 10 is refused below as soon as
  // one ticket is asked for.
  EXPECT_EQ(world_->Result(route, R"({"id":10,"n":0})"), Json::object());
  struct Case {
    const char* body;
    const char* error;
  };
  // For keno "f" is three more than the count of numbers, so 3 would mean none and 24 would mean
  // 21; both are refused. The last row shows that an input of the wrong type is reported with the
  // path of its field.
  const Case refused[] = {
      {R"({"id":10,"n":1})", "暂不支持的彩种"},
      {R"({"id":12,"n":1})", "暂时不支持的号码格式"},
      {R"({"id":22,"n":1,"f":3})", pick::kBadPick},
      {R"({"id":22,"n":1,"f":24})", pick::kBadPick},
      {R"({"id":2,"n":10001})", pick::kBadPick},
      {R"({"id":2,"n":1,"q":{"sx":"x"}})", "json: cannot unmarshal string into field Q.q.sx of type []bool"},
  };
  for (const Case& c : refused) EXPECT_EQ(world_->Error(route, c.body), c.error) << c.body;
}

}  // namespace
}  // namespace kelto::core
