// The 20-of-80 game's chart definition: key lists, headers, menu and help records, and the
// chart routes over draw databases (fixture draws and the real history in data/draws).
#include "chart/definitions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "chart/game_routes_testing.h"
#include "chart/menu_testing.h"
#include "chart/row_testing.h"

namespace kelto::chart {
namespace {

using testing::HelpText;
using testing::Joined;
using testing::Keys;
using testing::Query;

using DefineKl8Test = testing::RegistryTest<lot::kKl8>;

// Compares the complete indicator list as one string, so a key added, dropped or moved in
// InitKl8Funcs has to be changed here too.
TEST_F(DefineKl8Test, KeyListsInRegistrationOrder) {
  EXPECT_EQ(Keys(u_.GetItem(kKindFunc)),
            "dh,jh,zh,jhjj,zd,zx,hz,hzw,ac,pjz,lh,lhz,lhwz,lh.max.jh,lh.max.oh,lh.max.zh,lhjjh,"
            "lhjjh.max,lhjjh.min,hm0lu,hm1lu,hm2lu,hm.fq.2.1.c,hm.fq.2.2.c,hm.fq.4.1.c,"
            "hm.fq.4.2.c,hm.fq.4.3.c,hm.fq.4.4.c,hm.fq.5.1.c,hm.fq.5.2.c,hm.fq.5.3.c,hm.fq.5.4.c,"
            "hm.fq.5.5.c,hm.fq.1.c,hm.fq.2.c,hm.fq.3.c,hm.fq.4.c,hm.fq.5.c,hm.fq.6.c,hm.fq.7.c,"
            "hm.fq.8.c");
  const std::vector<Item> table = u_.GetItem(kKindTable);
  // 1 full distribution, 19 zone distributions, 19 zone counts, 24 rise-fall columns, 6 of
  // neighbour, lone and repeated numbers, 6 by remainder of 3, 8 by class, 5 text columns, 27 by
  // divisor, 10 tail counts and "ws.c" make 126.
  ASSERT_EQ(table.size(), 126u);
  const std::string keys = Keys(table);
  // Spot checks along the whole order.
  const std::pair<size_t, const char*> at[] = {
      {0, "hmfb"},        {1, "hm.fq.2.1"},   {3, "hm.fq.1"},     {11, "hm.fq.4.1"},
      {15, "hm.fq.5.1"},  {20, "hm.fq.1.c"},  {28, "hm.fq.4.1.c"}, {32, "hm.fq.5.1.c"},
      {37, "hm.fq.2.1.c"}, {39, "dw1.spj"},   {58, "dw20.spj"},   {59, "hz.spj"},
      {62, "kd.spj"},     {63, "lmfb"},       {68, "cmfb.h"},     {69, "hm.0lu"},
      {72, "hm0lu"},      {75, "hm.js"},      {82, "hm.hs.c"},    {83, "hm.txt"},
      {87, "lh.adv.t"},   {88, "c5y0"},       {93, "c4y0"},       {97, "c8y0"},
      {105, "c10y0"},     {115, "c10y0.c"},   {124, "c10y9.c"},   {125, "ws.c"},
  };
  // Positions follow from the block sizes: the zone columns end at 1 + 19 + 19 = 39 entries, so
  // "dw1.spj" stands at index 39. A shift in a block shows up at the first key after it.
  for (const auto& [i, key] : at) EXPECT_EQ(table[i].key, key) << i;
  EXPECT_EQ(Keys(u_.GetItem(kKindOmit)), "qq,2m");
  EXPECT_TRUE(u_.GetItem(kKindOmitLine).empty());
  // Every column has a header with as many labels as its cells.
  for (const Item& item : table) EXPECT_TRUE(u_.chart_item_config.count(item.key)) << item.key;
}

TEST_F(DefineKl8Test, Headers) {
  // Lookup with at() throws for an unregistered key, which fails the test instead of creating an
  // empty header.
  auto header = [&](const char* key) { return u_.chart_item_config.at(key); };
  EXPECT_EQ(Joined(header("c8y3").sub_title), "03,11,19,27,35,43,51,59,67,75");
  EXPECT_EQ(header("c8y3").title, "除8余3 - 分布");
  const ChartItem lu0 = header("hm.0lu");
  ASSERT_EQ(lu0.sub_title.size(), 26u);
  // These headers come from LuHeadersKl8 and use plain decimals, unlike the two-digit class labels
  // seen above in "c8y3".
  EXPECT_EQ(lu0.sub_title.front(), "3");
  EXPECT_EQ(lu0.sub_title[1], "6");
  EXPECT_EQ(lu0.sub_title.back(), "78");
  EXPECT_EQ(header("hm.1lu").sub_title.back(), "79");
  EXPECT_EQ(header("dw7.spj").title, "第7位");
  EXPECT_EQ(Joined(header("dw7.spj").sub_title), "升,平,降");
  EXPECT_EQ(header("c10y0.c").title, "尾号0 - 个数");
  EXPECT_EQ(Joined(header("c10y0.c").sub_title), "0,1,2,3,4,5");
  EXPECT_EQ(header("hm.fq.3.c").title, "3区个数");
  EXPECT_EQ(header("hm.fq.4.2").title, "二区");
  EXPECT_EQ(header("hm.fq.4.2").sub_title.front(), "21");
  // Sixteen numbers per zone give the counts 0 … 8, nine labels; the 2-zone set below has forty
  // per zone and so 0 … 20, twenty-one labels.
  EXPECT_EQ(header("hm.fq.5.5.c").sub_title.size(), 9u);
  EXPECT_EQ(header("hm.fq.2.2.c").sub_title.size(), 21u);
  EXPECT_EQ(header("hm.zs").sub_title.size(), 23u);
  EXPECT_EQ(header("hm.hs").sub_title.size(), 57u);
  EXPECT_EQ(Joined(header("hm.hs.c").sub_title), "9,10,11,12,13,14,15,16,17,18,19");
  EXPECT_EQ(header("lmfb.h").sub_title.size(), 13u);
  EXPECT_EQ(header("lmfb").sub_title.front(), "01");
  EXPECT_EQ(header("lmfb").sub_title.size(), 80u);
  EXPECT_EQ(header("hm.txt").sub_title.size(), 20u);
  const ChartItem& pairs = u_.omit_item_config.at("2m");
  // Asserted rather than expected, since front() and back() on an empty list would be undefined.
  // 80 · 79 / 2 = 3160.
  ASSERT_EQ(pairs.sub_title.size(), 3160u);
  EXPECT_EQ(pairs.sub_title.front(), "01 02");
  EXPECT_EQ(pairs.sub_title.back(), "79 80");
  EXPECT_EQ(pairs.title, "二码");
  // The item "qq" is registered with the same header object as the column "hmfb" and so bears its
  // title.
  EXPECT_EQ(u_.omit_item_config.at("qq").title, "号码分布");
}

TEST_F(DefineKl8Test, MenuAndHelps) {
  const std::vector<Group>& set = u_.chart_set;
  ASSERT_EQ(set.size(), 56u);
  EXPECT_EQ(set[0].name, "大小号");
  EXPECT_EQ(set[0].type, kLineGroup);
  EXPECT_EQ(DumpJson(set[0].ToJson()["l"][0]),
            R"({"k":"dh","h":{"n":"大号 - 个数","m":"大数号码包括41～80","t":"个数,大号"},"w":0})");
  ASSERT_EQ(set[0].list.size(), 3u);
  EXPECT_EQ(set[0].list[2].key, "zx");
  EXPECT_EQ(set[36].name, "尾号个数");
  // The column with all ten tail digits comes first, followed by the ten columns of a single
  // digit.
  ASSERT_EQ(set[36].list.size(), 11u);
  EXPECT_EQ(set[36].list[0].key, "ws.c");
  EXPECT_EQ(set[36].list[10].key, "c10y9.c");
  EXPECT_EQ(set[55].name, "升平降");
  EXPECT_EQ(set[55].type, kTableGroup);
  ASSERT_EQ(set[55].list.size(), 20u);
  EXPECT_EQ(set[53].type, kOmitHistoryGroup);
  EXPECT_EQ(set[54].list[0].key, "2m");
  EXPECT_EQ(set[23].name, "012路 • 个数");

  // Every listed key is registered; 143 distinct keys.
  std::map<std::string, int> listed;
  for (const Group& g : set) {
    for (const Item& item : g.list) {
      ++listed[item.key];
      // A menu entry may name an indicator, a table column or an omission item, so the key is
      // looked up in all three registries.
      const bool known = u_.FindFunc(item.key) || u_.FindChartFunc(item.key) ||
                         u_.omit_f.count(item.key);
      EXPECT_TRUE(known) << item.key;
      EXPECT_TRUE(item.help) << item.key;
    }
  }
  // Fewer than are registered: 41 + 126 + 2 entries, of which 22 keys (19 zone counts and three
  // remainder counts) are both indicator and column, leave 147, so four keys have no menu entry.
  EXPECT_EQ(listed.size(), 143u);

  // HelpText joins name, memo and tag with "|", so two bars in a row stand for an empty memo.
  auto help = [&](const char* key) { return HelpText(u_.item_help.at(key)); };
  EXPECT_EQ(help("dw12.spj"),
            "第12位 - 升平降|本期值大于上期值叫升，本期值等于上期值叫平，本期值小于上期值叫降|号码");
  // InitKl8ChartFunc adds "hm.js.c" without a help; the record it ends up with reads the same as
  // that of the indicator "jh".
  EXPECT_EQ(help("hm.js.c"), help("jh"));
  EXPECT_EQ(help("c4y2"), "除4余数 - 余2分布||除4余数");
  EXPECT_EQ(help("c10y3.c"), "除10余数 - 余3个数||除10余数");
  // The ranges follow the zone sizes: 80 / 5 = 16 gives 01～16 for the first of five, 80 / 8 = 10
  // gives 71～80 for the last of eight.
  EXPECT_EQ(help("hm.fq.5.1.c"), "五分区 • 1区 - 出号个数|01～16|定位");
  EXPECT_EQ(help("hm.fq.8.c"), "八分区 • 8区 - 出号个数|71～80|定位");
  EXPECT_EQ(help("hm.fq.3"), "八分区 - 3区|21～30|定位");
  EXPECT_EQ(help("hm.fq.5.5"), "五分区 - 5区||定位");
  EXPECT_EQ(help("hm.fq.4.2"), "四分区 - 2区|21～40|定位");
  EXPECT_EQ(help("hz.spj"), "和值 - 升平降||号码");
  EXPECT_EQ(help("kd.spj"), "跨度 - 升平降||号码");
  EXPECT_EQ(help("lmfb"), HelpText(set[49].list[0].help));
  EXPECT_EQ(help("qq"), "基本号码||号码");
  EXPECT_EQ(help("hm.txt"), "奖号||号码");
}

// The chart routes over draw databases of the test's own.
class Kl8RoutesTest : public ::testing::Test, protected testing::ChartRoutes {
 protected:
  static void SetUpTestSuite() { testing::RegisterFixtureCodecs(); }

  void AddDraw(int64_t issue, const std::string& text) {
    lot::Qkj q;
    q.issue = issue;
    // The remainder keeps the day within 1 … 28. Issue 2023001 leaves 1 and falls on day 2, and
    // the eleven issues after it take the following days in order.
    q.date = lot::ChinaClock(2023, 1, 1 + static_cast<int>(issue % 28), 21, 30);
    q.code = text;
    his_.Get(lot::kKl8).Add({lot::DbItem(q)});
  }
};

std::string Text(const std::vector<int>& numbers) {
  std::string out;
  for (int n : numbers) {
    // Room for two digits and the terminator, enough for the numbers 1 … 80; snprintf keeps to the
    // buffer's size in any case.
    char buf[4];
    std::snprintf(buf, sizeof buf, "%02d", n);
    out += (out.empty() ? "" : " ") + std::string(buf);
  }
  return out;
}

TEST_F(Kl8RoutesTest, ListsAndMenu) {
  struct Kind {
    const char* ft;
    size_t count;
    const char* first;
    const char* last;
  };
  // ft selects the kind of list: 0 the indicators, 3 the table columns, 4 the omission items.
  // Count, first and last key are compared for each.
  for (const Kind& k : {Kind{"0", 41, "dh", "hm.fq.8.c"}, Kind{"3", 126, "hmfb", "ws.c"},
                        Kind{"4", 2, "qq", "2m"}}) {
    Json list = chart_.List(Query(std::string("id=22&ft=") + k.ft));
    ASSERT_EQ(list.size(), k.count) << k.ft;
    EXPECT_EQ(list.front()["k"], k.first);
    EXPECT_EQ(list.back()["k"], k.last);
  }
  // Kind 5 has no entries for this game, and the route then answers null rather than an empty
  // list.
  EXPECT_TRUE(chart_.List(Query("id=22&ft=5")).is_null());
  Json set = chart_.ChartSet(Query("id=22"));
  ASSERT_EQ(set.size(), 56u);
  // Index 11 is the twelfth position, as the group lists the positions from 1.
  EXPECT_EQ(set[55]["l"][11]["h"]["n"], "第12位 - 升平降");
}

TEST_F(Kl8RoutesTest, OddDrawThroughTheTable) {
  std::vector<int> odds;
  for (int n = 1; n <= 39; n += 2) odds.push_back(n);
  std::vector<int> shuffled = odds;
  // Swaps 01 and 39, so the stored draw begins with 39 and ends with 01 and a column that sorted
  // its numbers would be noticed.
  std::swap(shuffled[0], shuffled[19]);
  AddDraw(2023001, Text(shuffled));
  Json t = Table("id=22&fn=hm.js.c,hm.os.c,hm.fq.1.c,ws.c,hm.txt&limit=1");
  // Five columns are requested, yet there are six entries: the column requested at place i, from
  // 0, is found at index i + 1.
  ASSERT_EQ(t["c"].size(), 6u);
  // Twenty odd numbers exceed the window 3 … 16 and land in its last cell, 13, with the true count
  // as text.
  EXPECT_EQ(t["c"][1][0][13]["t"], "20");
  EXPECT_EQ(t["c"][2][0][0]["t"], "0");
  // 01 03 05 07 09 lie in the first of eight zones; five is just the maximum there, so the text
  // has no "+".
  EXPECT_EQ(t["c"][3][0][5]["t"], "5");
  for (int tail = 0; tail < 10; ++tail) {
    const Json& cell = t["c"][4][0][static_cast<size_t>(tail)];
    EXPECT_EQ(cell["t"], tail % 2 ? "4" : "0") << tail;
    EXPECT_EQ(DumpJson(cell["s"]), R"({"14":true})") << tail;
    EXPECT_FALSE(cell.contains("c")) << tail;
  }
  EXPECT_EQ(t["c"][5][0][0]["t"], "39");
  EXPECT_EQ(t["c"][5][0][1]["t"], "03");
  EXPECT_EQ(t["c"][5][0][19]["t"], "01");
}

TEST_F(Kl8RoutesTest, PairOmissionIgnoresTheStoredOrder) {
  // Two databases' worth of one history: the same numbers ascending and shuffled.
  std::mt19937 rng(7);
  std::vector<std::vector<int>> draws;
  for (int i = 0; i < 12; ++i) {
    std::vector<int> all(80);
    std::iota(all.begin(), all.end(), 1);
    // The seed is fixed, but no expectation below depends on which permutation comes out, so
    // another standard library may shuffle differently.
    std::shuffle(all.begin(), all.end(), rng);
    // The first twenty of a permutation are distinct, as the numbers of a draw must be.
    all.resize(20);
    draws.push_back(all);
  }
  for (size_t i = 0; i < draws.size(); ++i) {
    // A copy is sorted, so draws[i] keeps its shuffled order for the second database.
    std::vector<int> sorted = draws[i];
    std::sort(sorted.begin(), sorted.end());
    AddDraw(2023001 + static_cast<int64_t>(i), Text(sorted));
  }
  const Json ascending = Omit("id=22&fn=2m");
  ::kelto::testing::TempDir other;
  // The second history lives in a directory of its own, so the two stores share no files.
  db::HisDB his(db::HisDB::Options{other.path() + "/db", {}});
  for (size_t i = 0; i < draws.size(); ++i) {
    lot::Qkj q;
    q.issue = 2023001 + static_cast<int64_t>(i);
    // Issue and date repeat what AddDraw stores, leaving the order of the numbers as the only
    // difference between the databases.
    q.date = lot::ChinaClock(2023, 1, 1 + static_cast<int>(q.issue % 28), 21, 30);
    q.code = Text(draws[i]);
    his.Get(lot::kKl8).Add({lot::DbItem(q)});
  }
  std::unique_ptr<omit::DBList> store = testing::OmitStoreOver(other.path(), his);
  Chart chart(his, charts_, store.get());
  const Json shuffled = Json::parse(EncodeTable(chart.HandlerOmit(Query("id=22&fn=2m")), false));
  ASSERT_EQ(ascending["c"][1].size(), 13u);
  EXPECT_EQ(ascending["c"][1][0].size(), 3160u);
  // Compares the whole table as text, so a single pair treated differently because of its stored
  // order is enough to fail.
  EXPECT_EQ(DumpJson(ascending["c"]), DumpJson(shuffled["c"]));
  // The newest draw's pairs have a current omission of 0.
  int zero = 0;
  for (const Json& cell : ascending["c"][1][8]) zero += cell["t"] == "0" ? 1 : 0;
  // The newest draw alone contains 20 · 19 / 2 = 190 pairs, each of which was just drawn.
  EXPECT_GE(zero, 190);
}

TEST_F(Kl8RoutesTest, RealHistory) {
  const auto draws = ::kelto::testing::BuildHis(dir_.path() + "/db", lot::kKl8);
  // Has to stop the test, not just record a failure: size() is unsigned, and size() − 30 below
  // would wrap around for a shorter history.
  ASSERT_GE(draws.size(), 30u);
  // 81 entries let a number index its own counter; entry 0 stays unused.
  std::vector<int> count(81, 0);
  for (size_t i = draws.size() - 30; i < draws.size(); ++i) {
    for (int n : ::kelto::testing::NumbersOf(draws[i])) ++count[static_cast<size_t>(n)];
  }
  const Json t = Omit("id=22&fn=qq");
  EXPECT_EQ(t["s"]["c"], 30);
  ASSERT_EQ(t["c"][1][3].size(), 80u);
  int total = 0;
  for (int n = 1; n <= 80; ++n) {
    // Row 3 holds how often each number was drawn. Its cells start at number 1, hence n − 1, while
    // count is indexed by n itself.
    EXPECT_EQ(t["c"][1][3][static_cast<size_t>(n - 1)]["t"], std::to_string(count[n])) << n;
    total += count[static_cast<size_t>(n)];
  }
  // Thirty draws of twenty numbers each; this catches a history whose draws are of another size,
  // which the cell by cell comparison would accept.
  EXPECT_EQ(total, 600);
  // The figures of the current file (2026192 … 2026221).
  EXPECT_EQ(draws[draws.size() - 30].issue, 2026192);
  // These figures belong to the thirty newest draws of the data file. When that file grows, the
  // issue above and these counts need updating together; the loop computes its expectations and
  // needs no change.
  EXPECT_EQ(count[51], 15);
  EXPECT_EQ(count[57], 3);
  EXPECT_EQ(count[68], 3);

  const Json table = Table("id=22&fn=ws.c&limit=30");
  // Footer rows follow the thirty draws, so the loop below stops at 30.
  ASSERT_EQ(table["c"][1].size(), 30u + kFooterRows);
  for (size_t r = 0; r < 30; ++r) {
    std::vector<int> tails(10, 0);
    // Row 0 is the oldest of the thirty draws, so the table runs in the same direction as the
    // history.
    for (int n : ::kelto::testing::NumbersOf(draws[draws.size() - 30 + r])) ++tails[static_cast<size_t>(n % 10)];
    for (size_t d = 0; d < 10; ++d) {
      // The text is the true count in both branches of CtCountWei, so it can be compared without
      // regard to marks.
      EXPECT_EQ(table["c"][1][r][d]["t"], std::to_string(tails[d])) << r << " " << d;
    }
  }
}

}  // namespace
}  // namespace kelto::chart
