// The 20-of-80 game's own columns, one draw at a time.
#include "chart/kl8/columns.h"

#include <gtest/gtest.h>

#include <numeric>

#include "chart/row_testing.h"

namespace kelto::chart {
namespace {

// Both ends are included. The counter is an int and is narrowed only when stored, so it cannot
// wrap while the loop runs.
std::vector<uint8_t> Range(int from, int to, int step = 1) {
  std::vector<uint8_t> out;
  for (int n = from; n <= to; n += step) out.push_back(static_cast<uint8_t>(n));
  return out;
}

// Gives extremes to several columns at once: the odd count is 20, the even count 0, and each odd
// tail digit occurs four times (1 11 21 31 for tail 1).
const std::vector<uint8_t> kOdds = Range(1, 39, 2);  // the twenty odd numbers 01 … 39

// The expected JSON of a cell written by SetLgc: mark 14 and the count as text, without the "c"
// field that a hit carries.
std::string Lgc(int cell, int count) {
  return std::to_string(cell) + R"(:{"s":{"14":true},"t":")" + std::to_string(count) + R"("})";
}

TEST(Kl8ColumnsTest, FixedTables) {
  const Kl8Tables& t = Kl8Numbers();
  EXPECT_EQ(t.odd_labels.size(), 40u);
  EXPECT_EQ(t.even_labels.back(), "80");
  ASSERT_EQ(t.prime_labels.size(), 23u);
  EXPECT_EQ(t.prime_labels[0], "1");
  EXPECT_EQ(t.prime_labels.back(), "79");
  ASSERT_EQ(t.composite_labels.size(), 57u);
  EXPECT_EQ(t.composite_labels[0], "4");
  EXPECT_EQ(t.composite_labels.back(), "80");
  // Both are fourth in their own class (1 2 3 5 and 4 6 8 9), which shows that primes and
  // composites are numbered separately in the shared array.
  EXPECT_EQ(t.prime_pos[5], 3);
  EXPECT_EQ(t.prime_pos[9], 3);
  // Rows follow kDivisors (3, 4, 5, 8, 10), columns the remainders 0 … 2. Only 3 leaves a rest in
  // 80 = 3 · 26 + 2, so its remainders 1 and 2 have one number more than remainder 0.
  const size_t sizes[5][3] = {{26, 27, 27}, {20, 20, 20}, {16, 16, 16}, {10, 10, 10}, {8, 8, 8}};
  for (size_t k = 0; k < 5; ++k) {
    for (size_t r = 0; r < 3; ++r) EXPECT_EQ(t.classes[k][r].size(), sizes[k][r]) << k << r;
  }
  // Remainder 0 starts at the divisor itself, since 0 is not a number of the game; classes[2]
  // belongs to divisor 5.
  EXPECT_EQ(t.classes[2][0].front(), "05");
  EXPECT_EQ(t.classes[0][0].front(), "03");
}

TEST(Kl8ColumnsTest, ClassDistributionsAndCounts) {
  std::string odd_cells;
  for (int n = 1; n <= 39; n += 2) {
    if (!odd_cells.empty()) odd_cells += ' ';
    // For an odd n, n / 2 equals (n − 1) / 2, the place in the odd class: 1 goes to cell 0 and 39
    // to cell 19.
    odd_cells += std::to_string(n / 2) + R"(:{"t":")" + (n < 10 ? "0" : "") + std::to_string(n) +
                 R"(","c":1})";
  }
  // Ten composite numbers: 4 6 8 9 10 12 14 15 16 18, and ten primes 1 2 3 5 7 11 13 17 19 23.
  const std::vector<uint8_t> mixed = {4, 6, 8, 9, 10, 12, 14, 15, 16, 18,
                                      1, 2, 3, 5, 7, 11, 13, 17, 19, 23};
  // Twenty composites pass the upper end of the composite window 9 … 19: 20 − 9 = 11 is clamped to
  // cell 10 while the text stays "20".
  const std::vector<uint8_t> composites = {4,  6,  8,  9,  10, 12, 14, 15, 16, 18,
                                           20, 21, 22, 24, 25, 26, 27, 28, 30, 32};
  // Each entry names a case, its column, the draw, the cells expected to be filled and the row
  // width. In "5 composite" the sixth number, 1, counts as prime, so 5 − 9 = −4 is clamped to cell
  // 0.
  testing::CheckRows({
      {"odd of odds", CtClassFb(Kl8Class::kOdd), kOdds, odd_cells.c_str(), 40},
      {"even of odds", CtClassFb(Kl8Class::kEven), kOdds, "", 40},
      {"prime 5 and 79", CtClassFb(Kl8Class::kPrime), {5, 79, 4},
       R"(3:{"t":"05","c":1} 22:{"t":"79","c":1})", 23},
      {"composite 4 9 80", CtClassFb(Kl8Class::kComposite), {4, 9, 80, 5},
       R"(0:{"t":"04","c":1} 3:{"t":"09","c":1} 56:{"t":"80","c":1})", 57},
      {"20 odd", CtClassCount(Kl8Class::kOdd), kOdds, R"(13:{"t":"20","c":1})", 14},
      {"0 even", CtClassCount(Kl8Class::kEven), kOdds, R"(0:{"t":"0","c":1})", 14},
      {"10 prime", CtClassCount(Kl8Class::kPrime), mixed, R"(7:{"t":"10","c":1})", 14},
      {"10 composite", CtClassCount(Kl8Class::kComposite), mixed, R"(1:{"t":"10","c":1})", 11},
      {"5 composite", CtClassCount(Kl8Class::kComposite), {4, 6, 8, 9, 10, 1},
       R"(0:{"t":"5","c":1})", 11},
      {"20 composite", CtClassCount(Kl8Class::kComposite), composites,
       R"(10:{"t":"20","c":1})", 11},
  });
}

TEST(Kl8ColumnsTest, DrawTextAndTails) {
  std::string tails_of_odds;
  // The odd tails have four numbers each and the even tails none, so all ten cells take the SetLgc
  // branch from its two sides, 0 and 4.
  for (int t = 0; t < 10; ++t) tails_of_odds += (t ? " " : "") + Lgc(t, t % 2 ? 4 : 0);
  // Tails: 0 → 10 20 30 (3), 1 → 1 (1), 7 → 7 17 27 37 47 (5), others none.
  const std::vector<uint8_t> tails = {10, 20, 30, 1, 7, 17, 27, 37, 47};
  // Tails 0 and 1 sit on the limits 3 and 1 of a plain hit; tail 7 with five numbers lies above
  // them.
  const std::string tails_want = std::string(R"(0:{"t":"3","c":1} 1:{"t":"1","c":1} )") +
                                 Lgc(2, 0) + " " + Lgc(3, 0) + " " + Lgc(4, 0) + " " + Lgc(5, 0) +
                                 " " + Lgc(6, 0) + " " + Lgc(7, 5) + " " + Lgc(8, 0) + " " +
                                 Lgc(9, 0);
  testing::CheckRows({
      {"tails of odds", CtCountWei, kOdds, tails_of_odds.c_str(), 10},
      {"tails 3, 1 and 5", CtCountWei, tails, tails_want.c_str(), 10},
      // Stored order kept; 40 unmarked, 41 and above mark 15.
      {"text", CtHmKl8Text, {41, 40, 2, 80},
       R"(0:{"s":{"15":true},"t":"41","c":1} 1:{"t":"40","c":1} 2:{"t":"02","c":1} )"
       R"(3:{"s":{"15":true},"t":"80","c":1})",
       20},
  });
}

TEST(Kl8ColumnsTest, ZoneAndRemainderCounts) {
  Utils u(lot::kKl8);
  // Has to be set before the CtHmFxC calls below, which copy the length into their closures.
  u.len_one = 20;
  // Twelve numbers, fewer than len_one. Six lie in 11 … 20, one more than the 8-zone maximum of 5,
  // and eleven in 1 … 20, one more than the 4-zone maximum of 10, so both cases show a "+".
  const std::vector<uint8_t> six = {11, 12, 13, 14, 15, 16, 1, 2, 3, 4, 5, 50};
  const std::vector<uint8_t> sevens = {7, 17, 27, 37, 47, 57, 1};
  testing::CheckRows({
      {"8 zones: 5 of odds in 01-10", CtHmFxC(u, 80, 8, 0), kOdds, R"(5:{"t":"5","c":1})", 6},
      {"8 zones: 6 in 11-20", CtHmFxC(u, 80, 8, 1), six, R"(5:{"t":"5+","c":1})", 6},
      {"8 zones: none in 71-80", CtHmFxC(u, 80, 8, 7), six, R"(0:{"t":"0","c":1})", 6},
      {"4 zones", CtHmFxC(u, 80, 4, 0), six, R"(10:{"t":"10+","c":1})", 11},
      {"5 zones", CtHmFxC(u, 80, 5, 3), six, R"(1:{"t":"1","c":1})", 9},
      {"2 zones", CtHmFxC(u, 80, 2, 0), kOdds, R"(20:{"t":"20","c":1})", 21},
      {"0 lu of odds", Ct012LuKl8(0), kOdds, R"(7:{"t":"7","c":1})", 13},
      {"1 lu of 1..40", Ct012LuKl8(1), Range(1, 40), R"(12:{"t":"14","c":1})", 13},
      {"six sevens", CtHmDiv10Count(7), sevens, R"(5:{"t":"6","c":1})", 6},
      {"tail 1", CtHmDiv10Count(1), sevens, R"(1:{"t":"1","c":1})", 6},
      {"class 0 of 3", CtHm012(0), {3, 78, 4}, R"(0:{"t":"03","c":1} 25:{"t":"78","c":1})", 26},
      {"class 2 of 3", CtHm012(2), {2, 80}, R"(0:{"t":"02","c":1} 26:{"t":"80","c":1})", 27},
      {"class 3 of 8", CtHmDiv8(3), {3, 11, 75, 4}, R"(0:{"t":"03","c":1} 1:{"t":"11","c":1} )"
                                                     R"(9:{"t":"75","c":1})", 10},
      {"class 0 of 5", CtHmDiv5(0), {80}, R"(15:{"t":"80","c":1})", 16},
      {"class 2 of 4", CtHmDiv4(2), {2, 6}, R"(0:{"t":"02","c":1} 1:{"t":"06","c":1})", 20},
      {"class 9 of 10", CtHmDiv10(9), {79}, R"(7:{"t":"79","c":1})", 8},
  });
  // Zone 1 of size 10 is 11 … 20, and zone 1 of size 40 is 41 … 80, which holds just the 50.
  EXPECT_EQ(ZoneCount(10, 1)(six), 6);
  EXPECT_EQ(ZoneCount(40, 1)(six), 1);
  EXPECT_EQ(ZoneCount(16, 0)(Range(1, 20)), 16);
}

TEST(Kl8ColumnsTest, HostileDrawsKeepTheirRows) {
  Utils u(lot::kKl8);
  u.len_one = 20;
  std::vector<uint8_t> hostile = Range(1, 25);
  // 81 and 99 still have entries in the tables, both flagged odd, but are no numbers of the game;
  // 100, 200 and 255 lie past the end of the arrays. The range 1 … 25 before them already exceeds
  // a draw of twenty.
  hostile.insert(hostile.end(), {0, 81, 99, 100, 200, 255});
  const std::vector<std::pair<RowFunc, size_t>> columns = {
      {CtClassFb(Kl8Class::kOdd), 40},
      {CtClassFb(Kl8Class::kEven), 40},
      {CtClassFb(Kl8Class::kPrime), 23},
      {CtClassFb(Kl8Class::kComposite), 57},
      {CtClassCount(Kl8Class::kOdd), 14},
      {CtClassCount(Kl8Class::kComposite), 11},
      {CtHmKl8Text, 20},     {CtCountWei, 10},       {CtHmFxC(u, 80, 8, 7), 6},
      {Ct012LuKl8(2), 13},   {CtHmDiv10Count(0), 6}, {CtHm012(0), 26},
      {CtHmDiv10(0), 8},     {CtHmDiv8(7), 10},      {CtHmDivBy(7, 0), 0},
  };
  for (size_t i = 0; i < columns.size(); ++i) {
    // Runs each column over the long draw, an empty one and a lone 255; the width must be the same
    // for all three, as it may not depend on the draw.
    const Json rows = testing::ColumnRows(columns[i].first, {hostile, {}, {255}});
    for (const Json& row : rows) EXPECT_EQ(row.size(), columns[i].second) << i;
  }
  // Only the first twenty numbers are shown; 0 … 255 outside 1 … 80 count in no class.
  EXPECT_EQ(testing::Marked(testing::ColumnRows(CtClassCount(Kl8Class::kOdd), {hostile})[0]),
            R"(10:{"t":"13","c":1})");
}

}  // namespace
}  // namespace kelto::chart
