// The 3-digit games' chart definition: key lists, headers, categories, menu and help records.
#include "chart/definitions.h"

#include <gtest/gtest.h>

#include <map>

#include "chart/fixture_testing.h"
#include "chart/menu_testing.h"

namespace kelto::chart {
namespace {

using testing::Keys;

// Each test gets its own Charts, with the registries of both 3-digit games taken from it. charts_
// has to stay declared above the two references, because members are initialized in declaration
// order and d3_ and p3_ are bound through charts_.Get.
class Define3DTest : public ::testing::Test {
 protected:
  // Runs once, before the first fixture object and so before the suite builds a Charts.
  static void SetUpTestSuite() { testing::RegisterFixtureCodecs(); }
  Charts charts_;
  const Utils& d3_ = charts_.Get(lot::k3d);
  const Utils& p3_ = charts_.Get(lot::kP3);
};

// Pins the order of the keys as well as their presence, for both games. The indicator list is the
// 29 keys of the AddIndicators call followed by hmpx and lrpx.
TEST_F(Define3DTest, KeyListsInRegistrationOrder) {
  for (const Utils* u : {&d3_, &p3_}) {
    EXPECT_EQ(Keys(u->GetItem(kKindFunc)),
              "ac,c3ysh,dh,dhhz,dw1,dw2,dw3,hkc,hkh,hm0lu,hm1lu,hm2lu,hzw,hz,jh,jhhz,jhjj,zd,zx,"
              "ohhz,pjz,swhz,wjh,xhhz,ys3,zh,zhhz,lh,ch,hmpx,lrpx");
    const std::vector<Item> table = u->GetItem(kKindTable);
    ASSERT_EQ(table.size(), 111u);
    EXPECT_EQ(Keys({table.begin(), table.begin() + 4}), "dw1,dw2,dw3,dw1.spj");
    EXPECT_EQ(Keys({table.end() - 4, table.end()}), "chbl,012lu,hz.t,kd.t");
    const std::vector<Item> omit = u->GetItem(kKindOmit);
    // The 86 break down as 25 keys up to zu.2m, 7 more of zu, 7 of zu6, zu3 with its 10 Zu3 sizes,
    // zx, 3d.zx2m, 7 sizes of zx and the 27 position groups. The position loops run last, so
    // dw3.9m ends the list.
    ASSERT_EQ(omit.size(), 86u);
    EXPECT_EQ(Keys({omit.begin(), omit.begin() + 6}), "dw1,dw2,dw3,jbhm,hz,hz.dx");
    EXPECT_EQ(Keys({omit.end() - 2, omit.end()}), "dw3.8m,dw3.9m");
    EXPECT_EQ(Keys(u->GetItem(kKindOmitLine)), "dw1,dw2,dw3,hz,3d.zx2m");
  }
}

TEST_F(Define3DTest, IndicatorsOfDraws) {
  // One draw with the keys to check on it; a key left out of want is not checked for that draw.
  struct Case {
    std::vector<uint8_t> draw;
    std::vector<std::pair<const char*, double>> want;
  };
  // 4,5,6 sums to 15, so hzw is 5 and ys3 is 0; its even digits give 4 + 6 = 10, its digits from 5
  // up 5 + 6 = 11, and wjh is 4×1 + 5×2 + 6×3 = 32. In 1,1,2 the digit 1 counts towards zh, hence
  // 3 digits with sum 4. In 9,0,9 the sum tail 8 and the span 9 give hkh 17 and hkc 1, and 9 and 0
  // are not neighbours, so lh is 0.
  const Case cases[] = {
      {{4, 5, 6},
       {{"hz", 15},
        {"hzw", 5},
        {"jhjj", 2},
        {"ac", 0},
        {"jhhz", 5},
        {"ohhz", 10},
        {"dhhz", 11},
        {"xhhz", 4},
        {"swhz", 10},
        {"wjh", 32},
        {"ys3", 0},
        {"lh", 2},
        {"ch", 0},
        {"hmpx", 456}}},
      {{1, 1, 2}, {{"ch", 1}, {"lh", 1}, {"ac", 0}, {"zh", 3}, {"zhhz", 4}, {"c3ysh", 4}}},
      {{0, 0, 0}, {{"pjz", 0}, {"hkc", 0}, {"hkh", 0}, {"lh", 0}, {"hmpx", 0}}},
      {{9, 0, 9}, {{"lh", 0}, {"hkh", 17}, {"hkc", 1}, {"dh", 2}, {"zd", 9}, {"zx", 0}}},
  };
  for (const Case& c : cases) {
    const codes::ByteBuffer code(c.draw);
    for (const auto& [key, want] : c.want) {
      std::optional<double> v = (*d3_.FindFunc(key))(2023001, code);
      ASSERT_TRUE(v) << key;
      EXPECT_EQ(*v, want) << key << " of " << DumpJson(Json(c.draw));
    }
  }
  // The signed difference of the first two digits runs from -9 to 9, which takes 19 cells; 9 - 0 =
  // 9 therefore marks the last one, index 9 + 9 = 18.
  Json row = testing::ColumnRows(*d3_.FindChartFunc("3d.bsc"), {{9, 0, 9}})[0];
  const std::vector<std::string>& labels = d3_.chart_item_config.at("3d.bsc").sub_title;
  ASSERT_EQ(labels.size(), 19u);
  EXPECT_EQ(testing::Marked(row), R"(18:{"t":"9","c":1})");
  EXPECT_EQ(labels[18], "9");
}

TEST_F(Define3DTest, HeadersAndCategories) {
  EXPECT_EQ(DumpJson(d3_.chart_item_config.at("dw1").ToJson()),
            R"({"t":"百位","s":["0","1","2","3","4","5","6","7","8","9"],"w":1.0,"l":true})");
  EXPECT_EQ(DumpJson(d3_.chart_item_config.at("lmfb.c").ToJson()),
            R"({"t":"邻码个数","s":["2","3","4","5","6"],"w":0.6,"l":true,"sp":3})");
  EXPECT_EQ(DumpJson(d3_.chart_item_config.at("hm.txt").ToJson()),
            R"({"t":"奖号","s":["一","二","三"],"w":0.6,"l":false,"sp":2})");
  EXPECT_EQ(d3_.chart_item_config.at("3d.sjgw").title, "十个和尾");
  EXPECT_EQ(d3_.chart_item_config.at("dxbl").sub_title,
            (std::vector<std::string>{"0:3", "1:2", "2:1", "3:0"}));
  EXPECT_EQ(d3_.chart_item_config.at("chbl").stat, kTsCh);
  // Pairs of an omission key and the column key whose header Init3DOmit copies for it; the two
  // spellings of hz.dx differ.
  const testing::SharedHeader shared[] = {{"dw1", "dw1"}, {"hz.dx", "hz_dx"}};
  testing::CheckSharedHeaders(d3_, shared);
  const ChartItem& zx3 = d3_.omit_item_config.at("zx.3m");
  EXPECT_EQ(zx3.title, "组选三码");
  // Ten digits give C(10,3) = 120 sets of three. zx.3m and zu.3m both take their header from
  // SetHeader(3), so they compare equal.
  EXPECT_EQ(zx3.sub_title.size(), 120u);
  EXPECT_EQ(zx3, d3_.omit_item_config.at("zu.3m"));
  EXPECT_EQ(d3_.omit_item_config.at("zx").sub_title.back(), "999");
  EXPECT_EQ(d3_.omit_item_config.at("hm012lu").sub_title[5], "012");
  EXPECT_EQ(d3_.omit_item_config.at("Zu3.2m").sub_title.size(), 55u);
  EXPECT_EQ(d3_.omit_item_config.at("Zu3.10m").sub_title, (std::vector<std::string>{"0123456789"}));
  EXPECT_EQ(d3_.omit_item_config.at("dw2.9m").title, "九码");
  EXPECT_EQ(d3_.omit_f.at("zu.7m")->Num(0), 77);
  EXPECT_DOUBLE_EQ(d3_.omit_f.at("zu.7m")->Cycle(0), 1000.0 / 77);
  EXPECT_EQ(d3_.omit_f.at("zx.5m")->Num(0), 125);
  // The position groups in the 3-digit code space: a digit of ten comes every ten draws.
  EXPECT_EQ(d3_.omit_f.at("dw1.1m")->Num(3), 100);
  EXPECT_DOUBLE_EQ(d3_.omit_f.at("dw1.1m")->Cycle(3), 10.0);
  EXPECT_DOUBLE_EQ(d3_.omit_f.at("dw3.5m")->Cycle(0), 2.0);
  // A header needs one label per entry of its hit; a label list built for another size shows up
  // here by its key.
  for (const auto& [key, hit] : d3_.omit_f) {
    EXPECT_EQ(d3_.omit_item_config.at(key).sub_title.size(), hit->Len()) << key;
  }
  for (const auto& [key, titles] : d3_.omit_line_title) {
    EXPECT_EQ(titles.size(), d3_.omit_f.at(key)->Len()) << key;
  }
}

TEST_F(Define3DTest, MenuAndHelp) {
  ASSERT_EQ(d3_.chart_set.size(), 110u);
  // Group 108 sits at index 107, right after the fixed groups.
  std::string g108 = R"({"n":"第一位","l":[)";
  const char* numerals[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};
  for (int m = 1; m <= 9; ++m) {
    g108 += (m > 1 ? "," : "") + std::string(R"({"k":"dw1.)") + std::to_string(m) +
            R"(m","h":{"n":")" + numerals[m - 1] + R"(码","m":"","t":"定位"},"w":0})";
  }
  g108 += R"(],"t":6})";
  EXPECT_EQ(DumpJson(d3_.chart_set[107].ToJson()), g108);
  EXPECT_EQ(d3_.chart_set[109].name, "第三位");
  EXPECT_EQ(d3_.chart_set[3].list[0].key, "zx");
  EXPECT_EQ(d3_.chart_set[3].list[0].help->name, "最小号码");  // the menu keeps its own record
  const std::map<std::string, std::string> helps = {
      {"zx", R"({"n":"直选","m":"","t":"定位"})"},
      {"jbhm", R"({"n":"不定位","m":"","t":"号码"})"},
      {"hm012lu",
       R"({"n":"012路","m":"每一位奖号除3得到的余数分布，0、3、6、9属0路,1、4、7属1路，2、5、8属2路","t":"号码,012路"})"},
      {"dw13kd", R"({"n":"百个跨度","m":"百位与个位之差","t":"跨度"})"},
      {"qdlx",
       R"({"n":"区段类型","m":"A区(000～249)之间的号码。\nB区(250～499)之间的号码。\nC区(500～749)之间的号码。\nD区(750～999)之间的号码。","t":"类型"})"},
      {"Zu3.1m", R"({"n":"一码","m":"","t":"组选"})"},
      {"zu6.3m", R"({"n":"组六","m":"","t":"组选"})"},
      {"hm", R"({"n":"奖号","m":"","t":"号码"})"},
      {"3d.sjgw", R"({"n":"十个和尾","m":"","t":"定位，尾号"})"},
  };
  // Counts the records really compared, so a listed key that is missing from the registry fails
  // the test instead of being skipped.
  size_t seen = 0;
  for (int kind : {kKindFunc, kKindTable, kKindOmit}) {
    for (const Item& item : d3_.GetItem(kind)) {
      EXPECT_NE(item.help->name, "测试") << item.key;  // every key has its own help
      auto it = helps.find(item.key);
      if (it == helps.end()) continue;
      EXPECT_EQ(DumpJson(item.help->ToJson()), it->second) << item.key;
      ++seen;
    }
  }
  EXPECT_EQ(seen, 12u);  // "zx" in three kinds, "hm012lu" in two
  // Every menu key is registered under the kind its group's type asks for.
  EXPECT_EQ(testing::UnregisteredMenuKeys(d3_), "");
  // The two games are defined alike.
  auto dump = [](const Utils& u) {
    // The menu, the items of four kinds and both header maps go into one array, so a difference in
    // order counts as well as one in content.
    Json all = Json::array();
    for (const Group& g : u.chart_set) all.push_back(g.ToJson());
    for (int kind : {kKindFunc, kKindTable, kKindOmit, kKindOmitLine}) {
      for (const Item& item : u.GetItem(kind)) all.push_back(item.ToJson());
    }
    for (const auto& [key, h] : u.chart_item_config) all.push_back(h.ToJson());
    for (const auto& [key, h] : u.omit_item_config) all.push_back(h.ToJson());
    return DumpJson(all);
  };
  EXPECT_EQ(dump(d3_), dump(p3_));
}

}  // namespace
}  // namespace kelto::chart
