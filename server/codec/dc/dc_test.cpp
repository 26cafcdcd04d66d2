#include "codec/dc/dc.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>

#include "codec/test_util.h"
#include "codes/comb.h"

namespace kelto::codec::dc {
namespace {

using codec::testing::ErrorOf;
using Texts = std::vector<std::string>;

int64_t CountOf(std::string_view text) {
  Counter c = NewCountDc();
  c.SetCode(text);
  return c.Count();
}

Texts SplitOf(std::string_view text) {
  Counter c = NewCountDc();
  c.SetCode(text);
  return c.Split();
}

// Bets by brute force: every X-combination of elements, every leg-size sub-combination.
int64_t Enumerated(const std::vector<int64_t>& sizes, const OnePass& pass) {
  int64_t total = 0;
  detail::ForEachCombination(sizes.size(), static_cast<size_t>(pass.game), [&](const auto& c) {
    for (uint8_t k : pass.len) {
      detail::ForEachCombination(c.size(), k, [&](const auto& s) {
        int64_t p = 1;
        for (size_t i : s) p *= sizes[c[i]];
        total += p;
      });
    }
  });
  return total;
}

TEST(DcCountTest, Tickets) {
  struct Row {
    const char* text;
    int64_t bets;
  };
  const Row rows[] = {
      {"SPF|1=3/1,2=0,3=3/1/0|3*1|1", 6},
      {"SPF|1=3/1,2=0,3=3/1/0|2*1|1", 11},
      {"SPF|1=3/1,2=0,3=3/1/0|2*1,3*1|1", 17},
      {"SPF|1=3,2=1,3=0|3*4|1", 4},
      {"SPF|1=3/1|3*1|1", 0},  // a bet needs as many matches as its pass
      {"SPF|1=3,2=1|3*1|1", 0},
      {"SPF|1=3,2=1|3*4|1", 0},
      {"SPF|1=3,2=1|2*9|1", 0},  // no such pass
      {"SPF|1=3,2=1,3=0|3*9|1", 0},
      {"SPF|1=3,2=1,3=0,4=1,5=0,6=3,7=1,8=0,9=3|9*1", 1},  // n = X, Y = 1
      {"ZHH|1-SPF=3/1,1-RSP=0,2-SPF=3|2*1|1", 3},
      {"ZHH|1-SPF=3,2-RSP=1/0|1*1|1", 3},
      {"ZHH|1-SPF=3/1,1-RSP=0|3*1|1", 0},  // one match makes no bet of three
      {"ZHH|1-SPF=3/1,2-SPF=3,3-RSP=1/0|2*1|1", 2 * 1 + 2 * 2 + 1 * 2},
  };
  for (const Row& row : rows) EXPECT_EQ(CountOf(row.text), row.bets) << row.text;
}

TEST(DcCountTest, AgreesWithEnumeration) {
  const std::vector<int64_t> sizes = {2, 1, 3, 2, 1, 3, 2};
  std::string elements;
  for (size_t i = 0; i < sizes.size(); ++i) {
    elements += fmt::format("{}{}=3", i > 0 ? "," : "", i + 1);
    for (int64_t k = 1; k < sizes[i]; ++k) elements += "/1";
  }
  for (const auto& [name, pass] : DcPassTable()) {
    if (pass.game >= static_cast<int>(sizes.size())) continue;
    Counter c = NewCountDc();
    c.SetCode(fmt::format("SPF|{}|{}|1", elements, name));
    EXPECT_EQ(c.Count(), Enumerated(sizes, pass)) << name;
  }
}

TEST(DcCountTest, HugeCountIsAnError) {
  std::string options = "10";
  for (int i = 1; i < 31; ++i) options += "/10";
  std::string text = "CBF|";
  for (int i = 1; i <= 15; ++i) text += fmt::format("{}{}={}", i > 1 ? "," : "", i, options);
  text += "|15*1|1";
  Counter c = NewCountDc();
  c.SetCode(text);
  mpz_class exact;
  mpz_ui_pow_ui(exact.get_mpz_t(), 31, 15);
  EXPECT_EQ(c.CountBig(), exact);
  EXPECT_EQ(ErrorOf([&] { c.Count(); }), "注数过大: " + exact.get_str());
  // The calculator stays usable.
  c.SetCode("SPF|1=3/1,2=0|2*1|1");
  EXPECT_EQ(c.Count(), 2);
}

TEST(DcSetCodeTest, Lines) {
  Counter c = NewCountDc();
  c.SetCode("SPF|1=3,2=0|2*1");
  EXPECT_EQ(c.multiple(), 1);
  c.SetCode("SPF|1=3,2=0|2*1,1*1|8|extra");
  EXPECT_EQ(c.multiple(), 8);
  EXPECT_EQ(c.play(), "SPF");
  EXPECT_EQ(c.options(), (Texts{"1=3", "2=0"}));
  ASSERT_EQ(c.passes().size(), 2u);
  EXPECT_EQ(c.passes()[1].String(), "1*1");
  struct Row {
    const char* text;
    const char* error;
  };
  const Row rows[] = {
      {"SPF|1=3", "无效单场号码:SPF|1=3"},
      {"SPF|1=3|1*1|", "无效的整数 \"\""},
      {"SPF|1=3|1*1|x", "无效的整数 \"x\""},
      {"SPF|1=3|1*1,21|1", "无效串方式:21"},
      // What the single-ticket reader refuses: an element without "=", without its play in a
      // mixed ticket, with a play in a plain one, an empty option, an unknown play.
      {"SPF|1=3,2|2*1|1", "无效北京单场号码: SPF|1=3,2|2*1|1"},
      {"ZHH|1=3,2-SPF=1|2*1|1", "无效北京单场号码: ZHH|1=3,2-SPF=1|2*1|1"},
      {"ZHH|1,2-SPF=1|1*1|1", "无效北京单场号码: ZHH|1,2-SPF=1|1*1|1"},
      {"ZHH|1-SPF=3,x|1*1|1", "无效北京单场号码: ZHH|1-SPF=3,x|1*1|1"},
      {"SPF|1=3,2-SPF=0|2*1|1", "无效北京单场号码: SPF|1=3,2-SPF=0|2*1|1"},
      {"SPF|1=3/,2=1|2*1|1", "无效北京单场号码: SPF|1=3/,2=1|2*1|1"},
      {"XYZ|1=3,2=1|2*1|1", "无效北京单场号码: XYZ|1=3,2=1|2*1|1"},
  };
  for (const Row& row : rows) EXPECT_EQ(ErrorOf([&] { c.SetCode(row.text); }), row.error);
}

TEST(DcBonusTest, Rules) {
  struct Row {
    double x;
    double bonus;
  };
  const Row rows[] = {{1.0, 2}, {2.0, 2.6}, {10, 13}, {0, 2}, {5.1, 6.63}};
  for (const Row& row : rows) EXPECT_DOUBLE_EQ(Bonus(row.x), row.bonus) << row.x;
  EXPECT_DOUBLE_EQ(RoundTo(2.345), 2.34);
  EXPECT_DOUBLE_EQ(RoundTo(1.2), 1.2);
}

TEST(DcBonusTest, Prizes) {
  // Game 19: each element's options exclude one another; an element picking every outcome of
  // its play always wins one.
  struct Row {
    const char* text;
    OddsMap odds;
    double low, high;
  };
  const Row rows[] = {
      // 2.1 × 1.5 = 3.15 → 4.09, 3.4 × 1.5 = 5.1 → 6.63; times the multiple 2.
      {"SPF|1=3/1,2=0|2*1|2", {{"1", {2.1, 3.4}}, {"2", {1.5}}}, 8.18, 13.26},
      {"SPF|1=3|1*1|3", {{"1", {10}}}, 39, 39},
      // 2*3: both singles and the pair; at least one single wins.
      {"SPF|1=3,2=0|2*3|1", {{"1", {2}}, {"2", {10}}}, 2.6, 2.6 + 13 + 26},
      // 3*4 over three matches: three pairs and the triple; the least is one pair.
      {"SPF|1=3,2=0,3=1|3*4|1", {{"1", {2}}, {"2", {2}}, {"3", {2}}}, 5.2, 3 * 5.2 + 10.4},
      {"SPF|1=3,2=0,3=1,4=1|2*1|1", {{"1", {2}}, {"2", {2}}, {"3", {2}}, {"4", {2}}}, 5.2, 6 * 5.2},
      // Match 1 always wins: the least is its single (13), never match 2's alone (2).
      {"SPF|1=3/1/0,2=0|2*3|1", {{"1", {10, 10, 10}}, {"2", {1}}}, 13, 13 + 2 + 13},
      {"SPF|1=3,2=0|3*1|1", {{"1", {2}}, {"2", {2}}}, 0, 0},
      {"SPF|1=3/1|2*1|1", {{"1", {2, 2}}}, 0, 0},
  };
  for (const Row& row : rows) {
    Counter c = NewCountDc();
    c.SetCode(row.text);
    std::optional<PrizeSpan> got = c.Prizes(row.odds);
    ASSERT_TRUE(got) << row.text;
    EXPECT_NEAR(got->min, row.low, 1e-9) << row.text;
    EXPECT_NEAR(got->max, row.high, 1e-9) << row.text;
  }
  // A pick without odds (missing key, short list, NaN, 0) prices as unknown.
  for (const OddsMap& odds :
       {OddsMap{{"1", {2.1, 3.4}}}, OddsMap{{"1", {2.1}}, {"2", {1.5}}},
        OddsMap{{"1", {2.1, NAN}}, {"2", {1.5}}}, OddsMap{{"1", {2.1, 3}}, {"2", {0}}}}) {
    Counter c = NewCountDc();
    c.SetCode("SPF|1=3/1,2=0|2*1|1");
    EXPECT_FALSE(c.Prizes(odds));
  }
}

TEST(DcBonusTest, OneBonusAndOdds) {
  SpList sp;
  sp["1"].spf = {1.5, 3.2, 4.0};
  sp["2"].bqc = std::vector<double>(9, 2.0);
  sp["2"].bqc[5] = 7.0;
  sp["3"].jqs = {1, 2, 3, 4, 5, 6, 7, 8};
  Counter c = NewCountDc();
  EXPECT_DOUBLE_EQ(c.OneBonus("SPF|1=0|1*1|1", sp), Bonus(4.0));
  EXPECT_DOUBLE_EQ(c.OneBonus("ZHH|1-SPF=1,2-BQC=10|2*1|1", sp), Bonus(3.2 * 7.0));
  EXPECT_DOUBLE_EQ(c.OneBonus("JQS|3=7,9=1|2*1|1", sp), Bonus(8));
  EXPECT_EQ(c.OneBonus("SPF|1=0|1*1", sp), 0);

  SpItem item;
  item.spf = {1.1, 2.2, 3.3};
  item.bqc = std::vector<double>(8, 5.0);
  item.jqs = {1, 2, 3, 4, 5, 6, 7, 8};
  item.cbf = std::vector<double>(31, 9.0);
  item.cbf[12] = 90;
  item.cbf[30] = 30;
  struct Row {
    jc::CodeType play;
    const char* option;
    double sp;
  };
  const Row rows[] = {
      {jc::kSpf, "3", 1.1}, {jc::kSpf, "1", 2.2}, {jc::kSpf, "0", 3.3},
      {jc::kRsp, "3", 1},   // list of another length
      {jc::kBqc, "33", 1},  // 8 values, not 9
      {jc::kCbf, "90", 90}, {jc::kCbf, "09", 30}, {jc::kJqs, "7", 8},
      {jc::kJqs, "8", 1},   {jc::kJqs, "-1", 1},  {jc::kJqs, "x", 1},
      {jc::kSf, "3", 1},
  };
  for (const Row& row : rows) {
    EXPECT_DOUBLE_EQ(GetJcZqSp(&item, row.play, row.option), row.sp) << row.option;
  }
  EXPECT_EQ(GetJcZqSp(nullptr, jc::kSpf, "3"), 1);
}

TEST(DcSplitTest, Tickets) {
  struct Row {
    const char* text;
    Texts tickets;
  };
  const Row rows[] = {
      {"SPF|1=3/1,2=0|2*1|250",
       {"SPF|1=3/1,2=0|2*1|52", "SPF|1=3/1,2=0|2*1|99", "SPF|1=3/1,2=0|2*1|99"}},
      {"SPF|1=3,2=0,3=1|2*1|100",
       {"SPF|1=3,2=0|2*1|1", "SPF|1=3,3=1|2*1|1", "SPF|2=0,3=1|2*1|1", "SPF|1=3,2=0|2*1|99",
        "SPF|1=3,3=1|2*1|99", "SPF|2=0,3=1|2*1|99"}},
      // Elements of a combination are sorted; X = 1 writes 1*1 whatever Y is.
      {"SPF|2=0,1=3|1*2,2*1|1", {"SPF|1=3|1*1|1", "SPF|2=0|1*1|1", "SPF|1=3,2=0|2*1|1"}},
      {"SPF|1=3,2=1|3*1|1", {}},
      {"SPF|1=3,2=1|3*4|1", {}},
      {"SPF|1=3|1*1|0", {}},
      {"ZHH|1-SPF=3/1,1-RSP=0,2-SPF=3|2*1|1", {"SPF|1=3/1,2=3|2*1|1", "ZHH|1-RSP=0,2-SPF=3|2*1|1"}},
      {"ZHH|1-SPF=3,2-RSP=1/0|1*1|1", {"SPF|1=3|1*1|1", "RSP|2=1/0|1*1|1"}},
      {"ZHH|1-SPF=3,2-RSP=1/0|2*1|1", {"ZHH|1-SPF=3,2-RSP=1/0|2*1|1"}},
      // Three elements on two matches with 3*1: no bet, no ticket (the count agrees).
      {"ZHH|1-SPF=3,1-RSP=0,2-SPF=1|3*1|1", {}},
  };
  for (const Row& row : rows) EXPECT_EQ(SplitOf(row.text), row.tickets) << row.text;

  // Mixed splits visit matches in first-seen order, so SplitDs repeats itself.
  Counter c = NewCountDc();
  c.SetCode("ZHH|3-SPF=3,1-RSP=0,2-SPF=1,1-SPF=3|2*1|1");
  Texts first = c.SplitDs();
  EXPECT_EQ(first.size(), 5u);
  EXPECT_EQ(first.front(), "ZHH|1-RSP=0,3-SPF=3|2*1|1");
  EXPECT_EQ(c.SplitDs(), first);
  EXPECT_EQ(c.Count(), 5);
}

TEST(DcSplitTest, SinglesAndIds) {
  Counter c = NewCountDc();
  c.SetCode("SPF|1=3/1,2=0|2*1|3");
  EXPECT_EQ(c.SplitDs(), (Texts{"SPF|1=3,2=0|2*1|3", "SPF|1=1,2=0|2*1|3"}));
  c.SetCode("SPF|1=3/1,2=0/1,3=3|2*1|1");
  EXPECT_EQ(c.SplitDs().size(), static_cast<size_t>(c.Count()));

  EXPECT_EQ(Split("SPF|1=3/1,2=1/0|2*1|3"), (Texts{"SPF|1=3,2=1|2*1|3", "SPF|1=3,2=0|2*1|3",
                                                   "SPF|1=1,2=1|2*1|3", "SPF|1=1,2=0|2*1|3"}));
  EXPECT_EQ(Split("SPF|1=3/,2=1|2*1|3"), (Texts{"SPF|1=3,2=1|2*1|3", "SPF|1=,2=1|2*1|3"}));
  EXPECT_EQ(Split("SPF|1=3,2|2*1|3"), Texts{});
  EXPECT_EQ(Split("SPF"), Texts{});

  RCode r;
  r.SetString("1-SPF=3/1");
  EXPECT_EQ(r.key, "1-SPF");
  EXPECT_EQ(r.code, (Texts{"3", "1"}));
  EXPECT_EQ(ErrorOf([&] { r.SetString("13"); }), "无效格式:13");

  c.SetCode("ZHH|1-SPF=3,2-RSP=0,1-JQS=2|2*1|1");
  EXPECT_EQ(c.GetMatchIDs(), (Texts{"1", "2", "1"}));
}

TEST(DcSplitTest, Limits) {
  Counter c = NewCountDc();
  c.SetCode("SPF|1=3,2=0|2*1|1000000000");
  EXPECT_EQ(ErrorOf([&] { c.Split(); }), "拆分结果超过1000000的上限");
  // 2^21 single tickets.
  std::string text = "SPF|";
  for (int i = 1; i <= 21; ++i) text += fmt::format("{}{}=3/1", i > 1 ? "," : "", i);
  c.SetCode(text + "|21*1|1");
  EXPECT_EQ(c.Count(), 1 << 21);
  EXPECT_EQ(ErrorOf([&] { c.SplitDs(); }), "拆分结果超过1000000的上限");
  // Combinations of 40 elements taken 15 at a time, for tickets and for money.
  text = "SPF|";
  for (int i = 1; i <= 40; ++i) text += fmt::format("{}{}=3", i > 1 ? "," : "", i);
  c.SetCode(text + "|6*63|1");
  EXPECT_EQ(ErrorOf([&] { c.Split(); }), "拆分结果超过1000000的上限");
  // Its prizes: every bet wins at most; at least one match's singles, each bet C(39, 5) times.
  OddsMap odds;
  for (int i = 1; i <= 40; ++i) odds[std::to_string(i)] = {2.0};
  double most = 0;
  for (int k = 1; k <= 6; ++k) {
    most += mpz_class(codes::CountBig(40, k) * codes::CountBig(40 - k, 6 - k)).get_d() *
            Bonus(std::pow(2.0, k));
  }
  std::optional<PrizeSpan> prizes = c.Prizes(odds);
  ASSERT_TRUE(prizes);
  EXPECT_NEAR(prizes->max, most, 1e-3);
  EXPECT_NEAR(prizes->min, 575757 * 2.6, 1e-3);
  EXPECT_EQ(c.Count(), 241817940);  // Σ over k = 1..6 of C(40 − k, 6 − k) × C(40, k)
}

}  // namespace
}  // namespace kelto::codec::dc
