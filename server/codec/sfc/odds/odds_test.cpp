/*
 * Checks the odds model against figures worked out by hand: reading it from text, JSON and plain
 * numbers, ranking results and matches by odds, and summing or multiplying the odds that a code
 * picks. Numbers go in as win, draw, loss, while a stored Row is indexed by the outcome byte, so
 * slot 0 is the loss, 1 the draw, 3 the win, and slot 2 stays 0. The tests share no model and do
 * not depend on their order.
 */
#include "codec/sfc/odds/odds.h"

#include <gtest/gtest.h>

#include <cmath>

#include "codec/sfc/sfc.h"
#include "codec/test_util.h"

namespace kelto::codec::sfc::odds {
namespace {

using codec::testing::Bytes;
using codec::testing::ErrorOf;

constexpr int N = kNotPlayed;

// 14 matches whose lowest odds are the win odds 1.0 + 0.1 × ((5i) mod 14), so the matches rank
// 0, 3, 6, 9, 12, 1, 4, 7, 10, 13, 2, 5, 8, 11; draw 3.5, loss 4.5. The numbers are separated
// by blanks, tabs, commas and line breaks in turn.
std::string PoolText() {
  const char* seps[] = {" ", "\t", ",", "\n"};
  std::string text;
  int n = 0;
  for (int i = 0; i < 14; ++i) {
    // 5 and 14 share no factor, so the matches get fourteen different win odds from 1.0 to 2.3,
    // all below the draw at 3.5. Match 3 gets 15 mod 14 = 1, hence 1.1 and second place.
    double win = 1.0 + 0.1 * ((5 * i) % 14);
    for (double v : {win, 3.5, 4.5}) {
      text += std::to_string(v);
      text += seps[n++ % 4];
    }
  }
  return text;
}

// Goes round the text reader and its 14-match rule, so a test can work with one to three matches.
Spf Load(std::vector<double> numbers) {
  Spf odds;
  odds.Load(numbers);
  return odds;
}

codes::ByteBuffer Dec(std::vector<uint8_t> b) { return codes::ByteBuffer(b); }

TEST(OddsReadTest, TextAndJson) {
  Spf pool = Sfc(PoolText());
  ASSERT_EQ(pool.size(), 14u);
  EXPECT_EQ(pool.B()[1], (Row{4.5, 3.5, 0, 1.5}));

  Spf two = Load({2.1, 3.2, 3.5, 1, 2, 3});
  EXPECT_EQ(two.MarshalText(), "2.10\t3.20\t3.50\n1.00\t2.00\t3.00");
  EXPECT_EQ(two.String(), two.MarshalText());
  EXPECT_EQ(two.Format(" "), "2.10 3.20 3.50\n1.00 2.00 3.00\n");
  // The divisor is the six odds read; slot 2 of the rows does not count. An empty model gives 0
  // instead of dividing by zero.
  EXPECT_DOUBLE_EQ(two.Mean(), (2.1 + 3.2 + 3.5 + 6) / 6);
  EXPECT_EQ(Spf().Mean(), 0);
  EXPECT_EQ(Spf().MarshalText(), "");

  Json text = "2.1 3.2 3.5";
  Spf one;
  one.Unmarshal(&text);
  EXPECT_EQ(one.MarshalText(), "2.10\t3.20\t3.50");
}

TEST(OddsReadTest, Failures) {
  std::string thirteen;
  for (int i = 0; i < 39; ++i) thirteen += "2.5 ";
  // 41 numbers do not divide into groups of three. The message repeats them joined by tabs in
  // their shortest form, so 1.50 comes back as 1.5, whereas the 39-number case gets its own text
  // back.
  std::string forty_one, joined;
  const char* written[] = {"1.50", "2", "3.25"};
  const char* shortest[] = {"1.5", "2", "3.25"};
  for (int i = 0; i < 41; ++i) {
    forty_one += std::string(written[i % 3]) + (i % 2 ? "," : " ");
    joined += std::string(i ? "\t" : "") + shortest[i % 3];
  }
  struct Row {
    const char* name;
    std::function<void()> call;
    std::string message;
  };
  const Row rows[] = {
      {"13 matches", [&] { Sfc(thirteen); }, "无效赔率" + thirteen},
      {"41 numbers", [&] { Sfc(forty_one); }, "无效赔率" + joined},
      {"a hyphen joins two numbers", [] { Sfc("2.1-3.2 3.5"); }, "无效的数值 \"2.1-3.2\""},
      {"a lone dot", [] { Sfc("2.1 . 3.5"); }, "无效的数值 \".\""},
      {"empty JSON text",
       [] {
         Json v = "";
         Spf().Unmarshal(&v);
       },
       "无效数据"},
      {"JSON number",
       [] {
         Json v = 5;
         Spf().Unmarshal(&v);
       },
       "无效数据"},
      {"missing", [] { Spf().Unmarshal(nullptr); }, "无效数据"},
      {"JSON text, bad count",
       [] {
         Json v = "1 2";
         Spf().Unmarshal(&v);
       },
       "无效赔率1\t2"},
  };
  for (const Row& row : rows) EXPECT_EQ(ErrorOf(row.call), row.message) << row.name;

  Spf kept = Load({1, 2, 3});
  EXPECT_NE(ErrorOf([&] { kept.UnmarshalText("1 2 3 4"); }), "");
  EXPECT_EQ(kept.MarshalText(), "1.00\t2.00\t3.00") << "a failed load keeps the model";
}

TEST(OddsRankTest, ResultsByOdds) {
  Spf odds = Load({2, 2, 3, 5, 3, 1.2});
  // Win and draw tie at 2 in match 0, and the win comes first because equal odds keep the order
  // win, draw, loss. In match 1 the loss leads with 1.2.
  EXPECT_EQ(Bytes(odds.Ott(0)), (std::vector<int>{3, 0}));
  EXPECT_EQ(Bytes(odds.Ott(1)), (std::vector<int>{1, 1}));
  EXPECT_EQ(Bytes(odds.Ott(2)), (std::vector<int>{0, 3}));
  EXPECT_EQ(Bytes(odds.Ott(3)), (std::vector<int>{N, N})) << "no rank 3";
  EXPECT_FALSE(odds.Ott(0).IsBin());
  // Match 0 joins win and draw, 8 | 2 = 10; match 1 joins loss and draw, 1 | 2 = 3.
  codes::ByteBuffer bin = odds.OttBin(0, 1);
  EXPECT_EQ(Bytes(bin), (std::vector<int>{10, 3}));
  EXPECT_TRUE(bin.IsFs());
  EXPECT_TRUE(bin.IsBin());
  EXPECT_EQ(Bytes(odds.OttBin(0, 0)), (std::vector<int>{8, 1}));
  EXPECT_EQ(Bytes(odds.OttBy(0, 3)), (std::vector<int>{3, N}));
  EXPECT_EQ(Bytes(odds.OttBy(1, 1)), (std::vector<int>{1, 1}));
  EXPECT_EQ(One(odds.B()[1]), 0);
  ByIndex index = NewIndex(odds.B()[0]);
  EXPECT_EQ(index[0].code, 3);
  EXPECT_EQ(index[2].value, 3);

  ByIndexID all = odds.IndexID();
  ASSERT_EQ(all.size(), 6u);
  EXPECT_EQ(all[0].code, 0);
  EXPECT_EQ(all[0].id, 1);
  EXPECT_EQ(all[5].value, 5);
  EXPECT_TRUE(std::is_sorted(all.begin(), all.end(),
                             [](const IndexID& a, const IndexID& b) { return a.value < b.value; }));
}

TEST(OddsRankTest, MatchesByRankedOdds) {
  ByValueID ranked = Sfc(PoolText()).IDValue();
  EXPECT_EQ(ranked.Index(), (std::vector<int>{0, 3, 6, 9, 12, 1, 4, 7, 10, 13, 2, 5, 8, 11}));
  EXPECT_EQ(ranked.Top(-3), (std::vector<int>{5, 8, 11}));
  EXPECT_EQ(ranked.Top(3), (std::vector<int>{0, 3, 6}));
  EXPECT_EQ(ranked.Top(0).size(), 14u);
  EXPECT_EQ(ranked.Top(-99).size(), 14u);
  // ID is the inverse of Index: id[m] is the rank of match m. Index holds match 1 at position 5,
  // so id[1] is 5.
  std::vector<int> id = ranked.ID();
  EXPECT_EQ(id[0], 0);
  EXPECT_EQ(id[11], 13);
  EXPECT_EQ(id[1], 5);

  // Equal lowest odds: the middle ones decide, then the highest.
  ByValueID ties = Load({1.5, 3, 4, 1.5, 2.5, 9, 1.5, 2.5, 5}).IDValue();
  // The middle odds 3, 2.5 and 2.5 put match 0 last; the highest odds then put match 2 with 5
  // before match 1 with 9.
  EXPECT_EQ(ties.Index(), (std::vector<int>{2, 1, 0}));
}

TEST(OddsEvalTest, SumsProductsAndSpreads) {
  // win, draw, loss per match.
  Spf odds = Load({2, 3, 4, 1.5, 3.5, 6, 5, 3, 1.2});
  struct Row {
    const char* name;
    std::vector<uint8_t> code;
    double sum, product;
  };
  const Row rows[] = {
      {"all played", {3, 1, 0}, 2 + 3.5 + 1.2, 2 * 3.5 * 1.2},
      {"not played and any outcome skipped", {3, N, 255}, 2, 2},
      {"other bytes skipped", {7, 200, 0}, 1.2, 1.2},
      {"bytes past the model skipped", {3, 1, 0, 3, 3}, 6.7, 8.4},
      {"a 2 reads the empty slot", {2, 3, 0}, 1.5 + 1.2, 0},
  };
  // In the last row the 2 picks slot 2 of match 0, which holds 0: the sum is unaffected, 0 + 1.5 +
  // 1.2, but the product drops to 0.
  for (const Row& row : rows) {
    EXPECT_DOUBLE_EQ(odds.Sum(row.code), row.sum) << row.name;
    EXPECT_DOUBLE_EQ(odds.Product(row.code), row.product) << row.name;
  }
  std::vector<uint8_t> code = {3, 3, 0};
  EXPECT_DOUBLE_EQ(odds.SumBy(code, 3), 3.5);
  EXPECT_DOUBLE_EQ(odds.ProductBy(code, 3), 3);
  EXPECT_DOUBLE_EQ(odds.SumBy(code, 1), 0);
  // Favourites: 3 (2.00), 3 (1.50), 0 (1.20).
  EXPECT_DOUBLE_EQ(odds.SumByScm(code, 0), 2 + 1.5 + 1.2);
  // The favourite of match 1 is the win at 1.5, so the draw in the code adds nothing.
  EXPECT_DOUBLE_EQ(odds.SumByScm(std::vector<uint8_t>{3, 1, 0}, 0), 2 + 1.2);
  // Rank 1 is the draw in all three matches. The third byte picks the win, so 3 and 3.5 remain.
  EXPECT_DOUBLE_EQ(odds.ProductByScm(std::vector<uint8_t>{1, 1, 3}, 1), 3 * 3.5);
  // A model of chosen matches: row i pairs with code byte positions[i].
  const int positions[] = {4, 0, 9};
  // Row 0 with byte 4 (draw 3.0), row 1 with byte 0 (win 1.5); position 9 is outside the code.
  EXPECT_DOUBLE_EQ(odds.SumByIndex(std::vector<uint8_t>{3, 0, 0, 0, 1}, positions), 4.5);
  EXPECT_DOUBLE_EQ(odds.SpProductByIndex(std::vector<uint8_t>{3, 0, 0, 0, 1}, positions), 4.5);

  // A single odds value gives not-a-number, none at all gives 0. With 2 and 5 the mean is 3.5, and
  // the squared deviations 2.25 + 2.25 = 4.5 are divided by 2 - 1.
  EXPECT_TRUE(std::isnan(odds.StdDev(std::vector<uint8_t>{3, 255, N})));
  EXPECT_EQ(odds.StdDev(std::vector<uint8_t>{N, N, N}), 0);
  EXPECT_DOUBLE_EQ(odds.StdDev(std::vector<uint8_t>{3, 255, 3}), std::sqrt(4.5));
}

TEST(OddsEvalTest, CodesAndOrdering) {
  Spf odds = Load({2, 3, 4, 1.5, 3.5, 6});
  codes::ByteBuffer a = Dec({3, 1});
  EXPECT_DOUBLE_EQ(odds.Plh(a), 5.5);
  EXPECT_DOUBLE_EQ(odds.Plj(a), 7);
  const bool second[] = {false, true};
  EXPECT_DOUBLE_EQ(odds.PljBy(a, second), 3.5);
  // With no flags no match takes part, and the empty product is 1.
  EXPECT_DOUBLE_EQ(odds.PljBy(a, std::span<const bool>()), 1);
  codes::ByteBuffer bin = a;
  ToBin(bin);
  EXPECT_EQ(odds.Plh(bin), 0);
  EXPECT_EQ(odds.Plj(bin), 0);
  EXPECT_EQ(odds.PljBy(bin, second), 0);

  codes::FCode set = sfc::NewFCode();
  for (auto b : {std::vector<uint8_t>{0, 0}, {3, 3}, {1, 0}}) set.Add(Dec(b).View());
  set.Add(bin.View());
  // The sort keys are 0 for the bitmask code, 3 for {3, 3}, 3 × 6 = 18 for {1, 0} and 4 × 6 = 24
  // for {0, 0}.
  set.Sort(NewByPljAsc(odds));
  EXPECT_TRUE(set[0].IsBin()) << "bitmask codes first";
  EXPECT_EQ(Bytes(set[1]), (std::vector<int>{3, 3}));  // 3
  EXPECT_EQ(Bytes(set[3]), (std::vector<int>{0, 0}));  // 24

  Row p = Probability(Row{6, 3, 0, 2});
  EXPECT_DOUBLE_EQ(p[3], 0.5);
  EXPECT_DOUBLE_EQ(p[1], 1.0 / 3);
  EXPECT_DOUBLE_EQ(p[0], 1.0 / 6);
  EXPECT_EQ(p[2], 0);
  EXPECT_EQ(Probability(Row{6, 0, 0, 2}), Row{});
  // The second match has win odds 0 and yields an all-zero row; the first is still worked out.
  std::vector<Row> all = Load({2, 3, 6, 0, 1, 1}).Probability();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_DOUBLE_EQ(all[0][3], 0.5);
  EXPECT_EQ(all[1], Row{});
}

}  // namespace
}  // namespace kelto::codec::sfc::odds
