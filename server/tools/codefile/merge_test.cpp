/*
 * Tests merging and expansion through their JSON entry points, then the bet counter on sets built
 * directly. Small requests are compared with whole replies and refusals with their exact message.
 * A seeded random test merges bets, expands the result and expects the same bets back. Codecs have
 * to be registered before any of this, so the fixture does it for its suite and the separate
 * counter test does it itself.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <set>

#include "codec/register.h"
#include "codes/code.h"
#include "lib/error.h"
#include "testing/fixture.h"
#include "tools/codefile/merge.h"

namespace kelto::tools::codefile {
namespace {

class MergeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { codec::RegisterCodecs(); }

  // Without lines the source list itself is empty, which is the case the merge refuses.
  static Json Body(int game, const std::vector<std::string>& lines) {
    Json c = Json::array();
    if (!lines.empty()) c.push_back({{"c", lines}});
    return {{"c", c}, {"i", game}};
  }
  static std::string ErrorOf(Json (*fn)(std::string_view), const Json& body) {
    try {
      fn(body.dump());
    } catch (const Error& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(MergeTest, MergeAndPermutationReplies) {
  // The tickets differ only in the last number, so they become one ticket of 3 bets, reported as
  // one ticket under the key 3.
  EXPECT_EQ(CodeMerge(Body(10, {"1 2 3 4 5 6+0", "1 2 3 4 5 6+1", "1 2 3 4 5 6+2"}).dump()),
            Json::parse(R"({"c":["1 2 3 4 5 6+0 1 2"],"s":{"3":1}})"));
  // Two, one and two digits per position give 2 × 1 × 2 = 4 bets, in ascending order.
  EXPECT_EQ(Permutation(Body(4, {"01 5 89"}).dump()),
            Json::parse(R"({"c":["058","059","158","159"],"s":{}})"));
  EXPECT_EQ(Permutation(Body(4, {}).dump()), Json::parse(R"({"c":[],"s":{}})"));
  // The comment block opens in one list entry and closes in the next, so both are skipped and only
  // 321 is left.
  EXPECT_EQ(Permutation(Body(4, {"// 123", "/* 456", "789 */", "321"}).dump()),
            Json::parse(R"({"c":["321"],"s":{}})"));
  // Six of seven numbers: C(7,6) = 7 bets.
  Json two = Permutation(Body(2, {"01 02 03 04 05 06 07+01"}).dump());
  EXPECT_EQ(two["c"].size(), 7u);
}

TEST_F(MergeTest, MergeCountsTicketsByBetCount) {
  // 123 and 124 differ in one position and join. The ticket with more bets comes first.
  Json r = CodeMerge(Body(4, {"123", "124", "567"}).dump());
  EXPECT_EQ(r["c"], Json::array({"1,2,34", "567"}));
  EXPECT_EQ(r["s"], Json::parse(R"({"1":1,"2":1})"));
}

// The long game 3 ticket has 34 front and 11 back numbers: 278,256 × 55 = 15,304,080 bets, which
// is below the cap. Only the two copies together, 30,608,160, exceed it, so the case proves that
// the sum over the set is checked.
TEST_F(MergeTest, Refusals) {
  struct Case {
    Json (*fn)(std::string_view);
    Json body;
    const char* error;
  } cases[] = {
      {CodeMerge, Body(2, {"01 02 03 04 05 06+01"}), "不支持的玩法"},
      {CodeMerge, Body(1, {"123"}), "不支持的玩法"},
      {Permutation, Body(1, {"123"}), "不支持的玩法"},
      {CodeMerge, Body(22, {"5|01 02 03 04 05"}), "不支持的玩法"},
      {CodeMerge, Body(4, {}), "空白号码"},
      {Permutation, Body(4, {"12a"}), "第1行: 无效3D、排列3号码: 12a"},
      {Permutation, Body(3, std::vector<std::string>(2, "0102030405060708091011121314151617181920"
                                                        "2122232425262728293031323334+0102030405"
                                                        "060708091011")),
       "原单总注数过大，暂不支持"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body.dump());
    EXPECT_EQ(ErrorOf(c.fn, c.body), c.error);
  }
  // The wording comes from the file reader, so only the presence of an error is checked.
  EXPECT_NE(ErrorOf(Permutation, Json::parse(R"({"c":[{"f":"/no/such/file"}],"i":4})")), "");
}

// Both numbers must use the same codec; the whole replies are compared, and the last check rules
// out two empty ones agreeing.
TEST_F(MergeTest, Game18AnswersLikeGame6) {
  std::vector<std::string> lines = {"31031031031031", "31031031031030", "3103103103103(31)"};
  for (auto fn : {CodeMerge, Permutation}) {
    Json six = fn(Body(6, lines).dump());
    EXPECT_EQ(six, fn(Body(18, lines).dump()));
    EXPECT_FALSE(six["c"].empty());
  }
}

TEST_F(MergeTest, PermutationOfMergeGivesTheInputBack) {
  struct Game {
    int id;
    int digits;
    std::string (*text)(const std::vector<int>&);
  } games[] = {
      {4, 3, [](const std::vector<int>& d) { return fmt::format("{}{}{}", d[0], d[1], d[2]); }},
      {5, 5, [](const std::vector<int>& d) { return fmt::format("{}", fmt::join(d, "")); }},
      {10, 7,
       [](const std::vector<int>& d) {
         return fmt::format("{},{},{},{},{},{}+{}", d[0], d[1], d[2], d[3], d[4], d[5], d[6]);
       }},
  };
  // A fixed seed repeats the same tickets on every run, so a failing round can be reproduced.
  std::mt19937 rng(46);
  for (const Game& g : games) {
    for (int round = 0; round < 20; ++round) {
      std::set<std::string> input;
      // Even rounds draw only 0 to 3, which makes tickets close to each other and merges frequent;
      // odd rounds use all ten digits.
      std::uniform_int_distribution<int> digit(0, round % 2 == 0 ? 3 : 9);
      std::uniform_int_distribution<int> size(1, 300);
      int n = size(rng);
      while (static_cast<int>(input.size()) < n) {
        std::vector<int> d(static_cast<size_t>(g.digits));
        for (int& v : d) v = digit(rng);
        input.insert(g.text(d));
        // Three digits from 0 to 3 allow just 4 × 4 × 4 = 64 different tickets. Without this exit
        // a larger n would never be reached and the loop would not end.
        if (g.digits == 3 && input.size() >= 64 && round % 2 == 0) break;
      }
      std::vector<std::string> lines(input.begin(), input.end());
      Json merged = CodeMerge(Body(g.id, lines).dump());
      Json back = Permutation(Body(g.id, merged["c"].get<std::vector<std::string>>()).dump());
      // A multiset keeps repeats, so a bet covered by two merged tickets would make the comparison
      // fail.
      std::multiset<std::string> got;
      for (const auto& t : back["c"]) got.insert(t.get<std::string>());
      // The single bets come back as the codec writes them; compare their parsed form.
      std::multiset<std::string> want;
      Json again = Permutation(Body(g.id, lines).dump());
      for (const auto& t : again["c"]) want.insert(t.get<std::string>());
      ASSERT_EQ(got, want) << "game " << g.id << " round " << round;
      // The inputs are distinct single bets, so expanding them must neither add nor lose one.
      ASSERT_EQ(want.size(), input.size());
    }
  }
}

TEST(CountBetsTest, CapWithoutExpanding) {
  codec::RegisterCodecs();
  std::string front, back;
  for (int k = 1; k <= 35; ++k) front += fmt::format("{:02d}", k);
  for (int k = 1; k <= 12; ++k) back += fmt::format("{:02d}", k);
  codes::FCode dlt = codes::NewFCode(3);
  dlt.AddStr(front + "+" + back);
  // C(35,5) × C(12,2) = 324,632 × 66 = 21,425,712, which fits under the cap; the second copy added
  // below doubles it and goes over.
  EXPECT_EQ(CountBets(3, dlt), 21'425'712);
  EXPECT_NO_THROW(CheckBets(3, dlt));
  dlt.AddStr(front + "+" + back);
  EXPECT_THROW(CheckBets(3, dlt), Error);

  std::string all;
  for (int k = 1; k <= 80; ++k) all += fmt::format("{:02d}", k);
  codes::FCode kl8 = codes::NewFCode(22);
  kl8.AddStr("10|" + all);
  // C(80,10) comes from the formula alone; expanding that many bets would be out of reach.
  EXPECT_EQ(CountBets(22, kl8), mpz_class("1646492110120"));
  EXPECT_THROW(CheckBets(22, kl8), Error);
  codes::FCode small = codes::NewFCode(22);
  small.AddStr("5|01020304050607");
  small.AddStr("0102030405");
  // C(7,5) = 21 for the first ticket and 1 for the five plain numbers.
  EXPECT_EQ(CountBets(22, small), 22);
}

}  // namespace
}  // namespace kelto::tools::codefile
