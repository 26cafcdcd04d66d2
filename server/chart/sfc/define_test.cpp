// The football pools' chart definitions: key lists, menus, help, the counting and odds
// indicators over a document store, the ranking cache, the columns, and the routes of game 6
// with its draw database unreadable.
#include "chart/sfc/define.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "chart/chart.h"
#include "chart/fixture_testing.h"
#include "db/his_db.h"
#include "features/sfc/odds_sort.h"
#include "lib/error.h"
#include "lot/item.h"
#include "sync/default_cache.h"
#include "testing/fixture.h"

namespace kelto::chart {
namespace {

using testing::Keys;

// Five wins (3), five draws (1) and four losses (0), in the repeating order 3, 1, 0; the expected
// values below are worked out from these counts.
const std::vector<uint8_t> kResult = {3, 1, 0, 3, 1, 0, 3, 1, 0, 3, 1, 0, 3, 1};

// Match i priced win 1.5 + i/4, draw 5 + i/4, loss 9 + i/2 (the win the favourite).
std::string PlainOdds() {
  // Three numbers per match, in the order win, draw, loss: the first match is 1.5, 5, 9 and the
  // last 4.75, 8.25, 15.5. Since win < draw < loss in every match, the rank of a result is known:
  // 3 is rank 0, 1 is rank 1, 0 is rank 2.
  std::string t;
  for (int i = 0; i < 14; ++i)
    t += fmt::format("{} {} {} ", 1.5 + i / 4.0, 5 + i / 4.0, 9 + i / 2.0);
  return t;
}

// Gives each test an empty document store in its own temporary directory and a registry for game 6
// that reads its odds from that store, so the default draw database is not used for them.
class DefineSfcTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::RegisterFixtureCodecs(); }

  // The initializers run in member order: the store opens inside `dir_`, and the registry is then
  // fetched from `charts_`, whose game 6 entry is replaced by InitSfcWith.
  DefineSfcTest()
      : store_(db::Storage::Open(dir_.path() + "/store")),
        charts_({{lot::kZc,
                  [this](Utils& u) {
                    // Reads `store_` at each call, so documents put after the registry was built
                    // are seen by the indicators.
                    sfc::InitSfcWith(u, [this]() -> db::Storage& { return *store_; });
                  }}}),
        u_(charts_.Get(lot::kZc)) {}

  // The name "<issue>_1.o" is the one the odds lookup uses, for example "23050_1.o". A second put
  // for the same draw replaces the document, which the cache test relies on.
  void PutOdds(int64_t issue, const std::string& text) {
    store_->Put(db::Cache{fmt::format("{}_1.o", issue), text, 0, false});
  }

  // Calls the registered function directly, without a chart. An empty optional means the indicator
  // leaves the draw out.
  std::optional<double> Value(const char* key, int64_t issue, const std::vector<uint8_t>& code) {
    const Func* f = u_.FindFunc(key);
    EXPECT_NE(f, nullptr) << key;
    return (*f)(issue, codes::ByteBuffer(code));
  }

  // The declaration order is needed: members are destroyed in reverse, so the registry goes before
  // the store it reads, and the store before its directory.
  kelto::testing::TempDir dir_;
  std::unique_ptr<db::Storage> store_;
  Charts charts_;
  const Utils& u_;
};

TEST_F(DefineSfcTest, KeyListsMenuAndHelp) {
  const std::vector<Item> funcs = u_.GetItem(kKindFunc);
  // 32 counts, "stddev" and 61 odds indicators make 94. The first and last keys below pin the
  // registration order.
  ASSERT_EQ(funcs.size(), 94u);
  EXPECT_EQ(funcs.front().key, "hz");
  EXPECT_EQ(funcs.back().key, "cx.h9");
  EXPECT_EQ(Keys(u_.GetItem(kKindTable)),
            "hm.txt,n310.t,lh.adv.t,hz.adv.t,dw1,dw2,dw3,dw4,dw5,dw6,dw7,dw8,dw9,dw10,dw11,dw12,"
            "dw13,dw14");
  ASSERT_EQ(u_.chart_set.size(), 55u);
  // The trailing blank belongs to the stored name. Entries 21 and 22 are checked with their keys
  // so that the draw and loss groups cannot be swapped unnoticed.
  EXPECT_EQ(u_.chart_set[21].name, "最大连平 ");
  EXPECT_EQ(u_.chart_set[21].list[0].key, "lp");
  EXPECT_EQ(u_.chart_set[22].name, "最大连负 ");
  EXPECT_EQ(u_.chart_set[22].list[0].key, "lf");
  EXPECT_EQ(u_.item_help.at("Esp.ld")->ToJson().dump(),
            R"({"n":"次末赔 - 连对","m":"首末赔号码连续命中个数","t":"赔序,末赔,连续"})");
  EXPECT_EQ(u_.item_help.at("ysp.ld")->tag, "赔序,次赔,连续");
  EXPECT_EQ(u_.item_help.at("px.q3")->ToJson().dump(),
            R"({"n":"前3","m":"赔序 - 前3","t":"赔序"})");
  // Every listed indicator must have a help entry, so a new key registered without one fails here
  // by name.
  for (const Item& item : funcs) EXPECT_TRUE(u_.item_help.count(item.key)) << item.key;
}

TEST_F(DefineSfcTest, CountingAndOddsIndicators) {
  // By hand: 5 × 3 + 5 × 1 = 20 for "hz", whose last digit 0 is "hzw". "n30.diff" is 5 - 4 = 1.
  // The away sum gives 3 for each of the four losses and 1 for each of the five draws, 17 in all.
  const std::pair<const char*, double> counts[] = {
      {"hz", 20},      {"hzw", 0},      {"n3", 5},     {"n1", 5},     {"n0", 4},
      {"n31.diff", 0}, {"n30.diff", 1}, {"zdjfh", 20}, {"kdjfh", 17},
  };
  for (const auto& [key, want] : counts) EXPECT_EQ(Value(key, 1, kResult), want) << key;

  // Without a document the odds leave the draw out; the ranking reports the store's error.
  EXPECT_FALSE(Value("plh", 23050, kResult));
  EXPECT_FALSE(Value("px", 23050, kResult));
  // Uses Odds without the registry, because Guard would turn the error into an empty value and
  // hide its text.
  const sfc::Odds odds([this]() -> db::Storage& { return *store_; });
  try {
    odds.FOddsIndex(23050, kResult, {1, 2, 3}, 1);
    // Reached only when no error was thrown.
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "找不到查询的内容");
  }

  PutOdds(23050, PlainOdds());
  // The expected values are computed apart from the code under test. `losses` is a product and so
  // starts at 1, while the two sums start at 0.
  double wins = 0, picked = 0, losses = 1;
  for (int i = 0; i < 14; ++i) {
    const double w = 1.5 + i / 4.0, d = 5 + i / 4.0, l = 9 + i / 2.0;
    // The remainder of i by 3 repeats kResult's pattern: 0 is a win, 1 a draw, 2 a loss, so each
    // match adds the odds of the result it had.
    picked += i % 3 == 0 ? w : i % 3 == 1 ? d : l;
    wins += i % 3 == 0 ? w : 0;
    losses *= i % 3 == 2 ? l : 1;
  }
  EXPECT_DOUBLE_EQ(*Value("plh", 23050, kResult), picked);
  EXPECT_DOUBLE_EQ(*Value("plh.s", 23050, kResult), wins);
  EXPECT_DOUBLE_EQ(*Value("plj.f", 23050, kResult), losses);
  const double q3 = *Value("px.q3", 23050, kResult);
  // Three matches with three results each have 3 × 3 × 3 = 27 combinations, so the ranking lies
  // between 1 and 27.
  EXPECT_GE(q3, 1);
  EXPECT_LE(q3, 27);
  // The registry's value must equal a direct calculation over the same document, positions and
  // mode.
  EXPECT_EQ(q3, features::sfc::SpfIndex(PlainOdds(), std::vector<int64_t>{1, 2, 3}, kResult, 1));
  // No match drawn 3.
  const std::vector<uint8_t> no3 = {1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1};
  // With nothing to count, a sum is 0 and a product is 1; neither leaves the draw out.
  EXPECT_EQ(*Value("plh.s", 23050, no3), 0);
  EXPECT_EQ(*Value("plj.s", 23050, no3), 1);
}

TEST_F(DefineSfcTest, AnyResultInTheMiddle) {
  PutOdds(7, PlainOdds());
  // Thirteen wins, with 255 (any result) as the seventh entry.
  std::vector<uint8_t> any = {3, 3, 3, 3, 3, 3, 255, 3, 3, 3, 3, 3, 3, 3};
  // Without the 255, thirteen equal entries remain, which form 12 adjacent pairs.
  EXPECT_EQ(Value("lh", 7, any), 12);  // the neighbours of 255 are neighbours
  EXPECT_EQ(Value("n3", 7, any), 13);
  // All thirteen wins are the favourite and 255 counts for every rank: 13 + 1 = 14 here, and 0 + 1
  // = 1 for each of the other two ranks.
  EXPECT_EQ(Value("yps", 7, any), 14);
  EXPECT_EQ(Value("eps", 7, any), 1);
  EXPECT_EQ(Value("sps", 7, any), 1);
  // The runs on either side of the 255 are six and seven long, so the longest is 7.
  EXPECT_EQ(Value("yp.ld", 7, any), 7);    // ends the run
  EXPECT_EQ(Value("yep.ld", 7, any), 14);  // agrees with the pair
  // With every draw at rank 1 the favourite misses throughout, so 255 must not break a run of
  // misses: 6 + 1 + 7 = 14.
  const std::vector<uint8_t> ones = {1, 1, 1, 1, 1, 1, 255, 1, 1, 1, 1, 1, 1, 1};
  EXPECT_EQ(Value("yp.lc", 7, ones), 14);  // extends a miss
  std::vector<uint8_t> without = any;
  // 254 marks a match as not played. Equal values show that 255 adds no odds to the sum or to the
  // spread.
  without[6] = 254;
  EXPECT_EQ(Value("plh", 7, any), Value("plh", 7, without));
  EXPECT_EQ(Value("stddev.pl", 7, any), Value("stddev.pl", 7, without));
  // In the ranking, 255 stands for the favourite, which in these odds is the win.
  std::vector<uint8_t> favourite = any;
  favourite[6] = 3;
  EXPECT_EQ(Value("px", 7, any), Value("px", 7, favourite));
  // A byte that is no result counts as not played.
  std::vector<uint8_t> odd = any;
  odd[6] = 7;
  EXPECT_EQ(Value("plh", 7, odd), Value("plh", 7, without));
  // One counted odd has no spread: not finite, so the chart leaves it out.
  EXPECT_FALSE(std::isfinite(*Value(
      "stddev.pl", 7, {3, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254})));
  // Three equal odds: the favourite is the win.
  std::string eq = "2 2 2 ";
  // Only the first match is tied; the others keep win, draw, loss in rising order and are marked
  // 254 below, so they add nothing to the counts.
  for (int i = 1; i < 14; ++i) eq += "1.5 5 9 ";
  PutOdds(8, eq);
  EXPECT_EQ(Value("yps", 8, {3, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254}),
            1);
  // In the same tie the draw takes the second rank.
  EXPECT_EQ(Value("eps", 8, {1, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254}),
            1);
}

TEST_F(DefineSfcTest, TheRankingIsCachedByCodeAndDocument) {
  // The default cache is shared by the whole process; this test needs a working one of its own to
  // observe hits.
  sync::DefaultCache().Replace(
      std::shared_ptr<sync::Cache>(sync::LevelCache::New(dir_.path() + "/c001")));
  PutOdds(9, PlainOdds());
  // The counter runs for the whole process, so only differences from this starting value mean
  // anything.
  const uint64_t start = features::sfc::SpfIndexCalls();
  const double first = *Value("px", 9, kResult);
  EXPECT_EQ(*Value("px", 9, kResult), first);
  // Two equal requests cost one calculation, so the second came from the cache.
  EXPECT_EQ(features::sfc::SpfIndexCalls() - start, 1u);
  std::vector<uint8_t> changed = kResult;
  changed[0] = 0;
  Value("px", 9, changed);
  // Another code for the same draw must not get the earlier ranking.
  EXPECT_EQ(features::sfc::SpfIndexCalls() - start, 2u);
  std::string corrected = PlainOdds();
  // Changes the leading "1.5" of the text to "2.5" and keeps its length, so a change in content
  // alone has to cause the recalculation.
  corrected[0] = '2';  // the first win odds now 2.5
  PutOdds(9, corrected);
  Value("px", 9, changed);
  EXPECT_EQ(features::sfc::SpfIndexCalls() - start, 3u);
  // The key is built from the draw and the positions, not from the code or the document, so the
  // lookup finds the record left by the latest calculation.
  const std::optional<std::string> stored = sync::DefaultCache().Get(
      sfc::OddsIndexKey(9, 1, std::vector<int64_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
  ASSERT_TRUE(stored);
  sfc::CacheOddsID record;
  EXPECT_TRUE(record.Decode(*stored));
  EXPECT_EQ(record.value, *Value("px", 9, changed));
  // The cast is needed because a plain char may be signed, and 0x82 would then compare as a
  // negative number.
  EXPECT_EQ(static_cast<unsigned char>((*stored)[0]), 0x82u);  // a map of two entries
  // Puts a dummy back, so later tests do not use a cache whose files lie in this test's directory.
  sync::DefaultCache().Replace(std::make_shared<sync::DummyCache>());
}

// The cells a column writes for one code, "index:text" joined by blanks.
std::string Marked(const RowFunc& f, const std::vector<uint8_t>& code) {
  // One code goes in, so the one row of interest is the first.
  const Json row = testing::ColumnRows(f, {code})[0];
  std::string out;
  for (size_t i = 0; i < row.size(); ++i) {
    // A cell without text has no "t" and is skipped, so an empty result means that the column
    // wrote nothing.
    if (!row[i].contains("t")) continue;
    out += fmt::format("{}{}:{}", out.empty() ? "" : " ", i, row[i]["t"].get<std::string>());
  }
  return out;
}

TEST(PoolColumnsTest, ResultAndPositionCells) {
  const std::vector<uint8_t> goals = {2, 1, 0, 3, 255, 1, 1, 0};
  // The goals column writes 255 as a number, while the position column below marks the same entry
  // "*" in cell 0.
  EXPECT_EQ(Marked(sfc::CtHmJqcText, goals), "0:2 1:1 2:0 3:3 4:255 5:1 6:1 7:0");
  EXPECT_EQ(Marked(sfc::CtDwJqc(4), goals), "0:*");
  // With goals there are four cells, so a 2 has its own cell, index 2.
  EXPECT_EQ(Marked(sfc::CtDwJqc(0), goals), "2:2");
  std::vector<uint8_t> half(12, 1);
  half[11] = 3;
  // With only three cells, 0, 1 and 3, the value 3 lands at index 2.
  EXPECT_EQ(Marked(sfc::CtDwBqc(11), half), "2:3");
  std::vector<uint8_t> sfc14(14, 3);
  sfc14[6] = 255;
  // Each of the first six cells takes four characters, such as "0:3 ", which makes 24.
  EXPECT_EQ(Marked(sfc::CtHmSfcText, sfc14).substr(0, 24), "0:3 1:3 2:3 3:3 4:3 5:3 ");
  EXPECT_NE(Marked(sfc::CtHmSfcText, sfc14).find("6:*"), std::string::npos);
  // Past the cells, or a value the column has no cell for: nothing is written.
  EXPECT_EQ(Marked(sfc::CtHmJqcText, std::vector<uint8_t>(9, 1)), "");
  EXPECT_EQ(Marked(sfc::CtDwBqc(0), {254}), "");
  // Position 3 lies past the end of a one-entry code.
  EXPECT_EQ(Marked(sfc::CtDwBqc(3), {1}), "");
}

TEST(PoolDefinitionsTest, GoalsAndHalfFullTime) {
  testing::RegisterFixtureCodecs();
  Charts charts;
  const Utils& jqc = charts.Get(lot::kJqc);
  const Utils& bqc = charts.Get(lot::kBqc);
  const std::vector<uint8_t> goals = {2, 1, 0, 3, 255, 1, 1, 0};
  // The goals hold one 2 and three 1s; the 255 is counted in neither.
  EXPECT_EQ((*jqc.FindFunc("n2"))(1, codes::ByteBuffer(goals)), 1);
  EXPECT_EQ((*jqc.FindFunc("n1"))(1, codes::ByteBuffer(goals)), 3);
  EXPECT_EQ(jqc.GetItem(kKindFunc).size(), 18u);
  EXPECT_EQ(bqc.GetItem(kKindFunc).size(), 17u);
  for (const Utils* u : {&jqc, &bqc}) {
    const std::vector<Item> table = u->GetItem(kKindTable);
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(table.front().key, "hm.txt");
    EXPECT_EQ(table.front().help->name, "奖号");
  }
  EXPECT_EQ(jqc.GetItem(kKindTable).size(), 9u);
  EXPECT_EQ(bqc.GetItem(kKindTable).size(), 13u);
  EXPECT_EQ(jqc.chart_set.size(), 37u);
  ASSERT_EQ(bqc.chart_set.size(), 35u);
  // The keys "lp" and "lf" are shared with the 14-match pool, but the group names here are
  // different.
  EXPECT_EQ(bqc.chart_set[21].name, "主场连平 ");
  EXPECT_EQ(bqc.chart_set[21].list[0].key, "lp");
  EXPECT_EQ(bqc.chart_set[22].name, "主场连负 ");
  EXPECT_EQ(bqc.chart_set[22].list[0].key, "lf");
  EXPECT_EQ(jqc.item_help.at("n2")->name, "2球个数");
  EXPECT_EQ(bqc.item_help.at("lh")->memo, "投注结果中后一个号码与前一个号码相差为 1 就是连号");
}

// The line route of game 6 over its draws: a draw without an odds document keeps its
// counting values and leaves out the odds ones.
TEST(SfcLineTest, ADrawWithoutOddsLeavesOutItsOddsValues) {
  testing::RegisterFixtureCodecs();
  kelto::testing::TempDir dir;
  db::HisDB his(db::HisDB::Options{dir.path(), {}});
  for (int i = 1; i <= 3; ++i) {
    lot::Qkj q;
    q.issue = 23000 + i;
    q.date = lot::ChinaClock(2023, 1, i, 21, 15);
    // The same results as kResult written as digits, so "hz" is 20 for each draw.
    q.code = "31031031031031";
    his.Get(lot::kZc).Add({lot::DbItem(q)});
  }
  // Only the first and third draws get odds; the gap at 23002 shows that a missing document
  // affects its own draw alone.
  his.Get(lot::kZc).storage().Put(db::Cache{"23001_1.o", PlainOdds(), 0, false});
  his.Get(lot::kZc).storage().Put(db::Cache{"23003_1.o", PlainOdds(), 0, false});
  Charts charts({{lot::kZc, [&his](Utils& u) {
                    sfc::InitSfcWith(
                        u, [&his]() -> db::Storage& { return his.Get(lot::kZc).storage(); });
                  }}});
  Chart chart(his, charts);
  // Asks as game 18, which is answered from game 6's registry and draws.
  const Json line = chart.HandlerLine(testing::Query("id=18&fn=hz,plh,px.q3&limit=3"));
  ASSERT_EQ(line["v"].size(), 4u);  // three draws and the forecast point
  // Indexed by draw number, so the checks do not depend on the order of the points.
  std::map<int64_t, Json> by_issue;
  for (const Json& p : line["v"]) by_issue[p["i"].get<int64_t>()] = p["v"];
  EXPECT_EQ(by_issue[23002]["hz"], 20);
  EXPECT_FALSE(by_issue[23002].contains("plh"));
  EXPECT_FALSE(by_issue[23002].contains("px.q3"));
  EXPECT_TRUE(by_issue[23001].contains("plh"));
  EXPECT_TRUE(by_issue[23003].contains("px.q3"));
}

// Game 6's draw database cannot be opened: the lists and the menu still answer, a line of
// its draws answers the database's error, and the registry keeps serving.
TEST(SfcUnreadableTest, ListsAndMenuStandTheLineAnswersTheError) {
  testing::RegisterFixtureCodecs();
  kelto::testing::TempDir dir;
  // Directories take the two paths where the database files would be, so opening them as files
  // fails.
  std::filesystem::create_directories(dir.path() + "/" + lot::DB(lot::kZc));
  std::filesystem::create_directories(dir.path() + "/2" + lot::DB(lot::kZc));
  db::HisDB his(db::HisDB::Options{dir.path(), {}});
  Charts charts;
  Chart chart(his, charts);
  // The lists come from the registry and need no draws, so they have their full length although
  // the database cannot be opened.
  EXPECT_EQ(chart.List(testing::Query("id=6&ft=0")).size(), 94u);
  EXPECT_EQ(chart.ChartSet(testing::Query("id=17")).size(), 55u);
  EXPECT_EQ(chart.ChartSet(testing::Query("id=18")), chart.ChartSet(testing::Query("id=6")));
  // "hz" needs no odds, so the error comes from reading the draws and must reach the caller
  // instead of giving an empty line.
  EXPECT_THROW(chart.HandlerLine(testing::Query("id=6&fn=hz")), Error);
  // Asked after the failed line, to show that the error left the registry usable.
  EXPECT_EQ(chart.List(testing::Query("id=6&ft=3")).size(), 18u);
}

}  // namespace
}  // namespace kelto::chart
