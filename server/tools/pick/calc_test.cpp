/*
 * Pins the seed arithmetic, the tickets, bet counts and refusals of the pick generators, and the
 * ranking of omission statistics. The fixture registers the codecs before each test, because
 * tickets are printed through them. Its helpers parse a JSON pick into a fresh request record and
 * make a new generator per call, so a repeated call starts from the same request state. The
 * ranking tests need no fixture.
 */
#include "tools/pick/calc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "codec/register.h"
#include "db/his_db.h"
#include "lib/error.h"
#include "lot/id.h"
#include "omit/store.h"
#include "testing/fixture.h"

namespace kelto::tools::pick {
namespace {

std::string ErrorOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const Error& e) {
    return e.what();
  }
  return "no error";
}

codes::Randomizer Pick(const char* json) { return ReadPick(Json::parse(json)); }

class Generators : public ::testing::Test {
 protected:
  void SetUp() override { codec::RegisterCodecs(); }

  std::string Ticket(int64_t game, int64_t seed, int64_t issue, const char* pick) {
    codes::Randomizer r = Pick(pick);
    std::unique_ptr<ICalc> calc = NewCalc(game, env_);
    return codes::NewCode(static_cast<codes::GameId>(game))->String(calc->New(seed, issue, &r));
  }
  int64_t Count(int64_t game, const char* pick) {
    codes::Randomizer r = Pick(pick);
    return NewCalc(game, env_)->Count(&r);
  }

  Env env_;
};

TEST(State, IsTheXorOfOneStepOfSeedAndIssue) {
  // Step by step from 1: the left shift by 13 gives 0x2001, the right shift by 17 adds nothing,
  // and the left shift by 5 brings in 0x40020, which makes 0x42021.
  EXPECT_EQ(Xs(1), 0x42021u);
  EXPECT_EQ(State(1, 2), 0xC6063u);
  EXPECT_EQ(State(0x100000001, 2), State(1, 2));  // both cut to 32 bits
  // Equal inputs cancel to 0, a state from which xorshift would yield only zeros; New replaces it
  // with the environment's seed.
  EXPECT_EQ(State(2026001, 2026001), 0u);
}

TEST_F(Generators, TicketsAndCountsOfTheTable) {
  EXPECT_EQ(Ticket(lot::kDlt, 1, 2026001, R"({"v":[5,2]})"), "14 16 20 21 30+04 11");
  EXPECT_EQ(Count(lot::kDlt, R"({"v":[5,2]})"), 1);
  // Compound counts are products of combinations: C(6,5) · C(3,2) = 6 · 3 = 18 here, and C(7,6) ·
  // 2 = 14 for the [7,2] pick below.
  EXPECT_EQ(Count(lot::kDlt, R"({"v":[6,3]})"), 18);
  EXPECT_EQ(Ticket(lot::kP3, 1, 2026001, R"({"v":[1,1,1]})"), "3,5,3");
  EXPECT_EQ(Count(lot::kKl8, R"({"t":0,"n":10})"), 10);
  EXPECT_EQ(Count(lot::kKl8, R"({"t":2,"v":[3,7]})"), 5);
  // Two matches with two results and one with three: 2 · 2 · 3 = 12. The three-entry request on
  // the next line cannot be counted and gives 0.
  EXPECT_EQ(Count(lot::kZc14, R"({"v":[0,0,2,1]})"), 12);
  EXPECT_EQ(Count(lot::kZc14, R"({"v":[0,2,1]})"), 0);
  EXPECT_EQ(Count(lot::kSsq, R"({"v":[7,2]})"), 14);
  // The bounds pair up as 1-3, 1-1 and 8-10, which leaves 3 · 1 · 3 = 9 bets.
  EXPECT_EQ(Count(lot::kP3, R"({"t":2,"v":[1,3,1,1,8,10]})"), 9);
  EXPECT_EQ(Count(lot::kP5, R"({"v":[1,2,1,1,3]})"), 6);
  EXPECT_EQ(Count(lot::kQlc, R"({"n":8})"), 8);
  EXPECT_EQ(Count(lot::k15x5, R"({"n":4})"), 0);

  // The drawn groups are sorted; compounds parse.
  const std::string compound = Ticket(lot::kDlt, 1, 2026001, R"({"v":[6,3]})");
  EXPECT_EQ(compound.size(), std::string("01 02 03 04 05 06+01 02 03").size()) << compound;
  for (auto [game, pick] : {std::pair{lot::kSsq, R"({"v":[6,1]})"},
                            {lot::kP5, R"({"v":[1,1,1,1,1]})"},
                            {lot::kQlc, R"({"n":7})"},
                            {lot::k15x5, R"({"n":5})"},
                            {lot::kKl8, R"({"n":10})"},
                            {lot::kQxc, R"({"v":[1,1,1,1,1,1,2]})"}}) {
    EXPECT_EQ(Ticket(game, 7, 2026001, pick), Ticket(game, 7, 2026001, pick)) << game;
    // Different issues may give the same ticket in general; this holds for the fixed seed and
    // issues used here, so changing them can break it.
    EXPECT_NE(Ticket(game, 7, 2026001, pick), Ticket(game, 7, 2026002, pick)) << game;
  }
}

TEST_F(Generators, TheFourteenMatchPoolGetsItsTriplesDoublesAndSingles) {
  codes::Randomizer r = Pick(R"({"v":[0,0,2,1]})");
  std::unique_ptr<ICalc> calc = NewCalc(lot::kZc14, env_);
  const codes::ByteBuffer code = calc->New(1, 2026001, &r);
  ASSERT_EQ(code.Len(), 14);
  std::multiset<int> widths;
  for (size_t i = 0; i < 14; ++i) {
    const int b = code[i];
    // 11 is binary 1011, so a byte may set bits 0, 1 and 3 only, one for each possible result; the
    // count of set bits is the number of results covered.
    EXPECT_EQ(b & ~11, 0) << i;
    widths.insert(__builtin_popcount(static_cast<unsigned>(b)));
  }
  EXPECT_EQ(widths.count(3), 1u);
  EXPECT_EQ(widths.count(2), 2u);
  EXPECT_EQ(widths.count(1), 11u);
  codes::Randomizer other = Pick(R"({"v":[0,2,1]})");
  const codes::ByteBuffer empty = calc->New(1, 2026001, &other);
  for (size_t i = 0; i < empty.Len(); ++i) EXPECT_EQ(empty[i], 0);
  // Ten doubles and five triples would need 15 matches, one more than the 14 there are.
  codes::Randomizer wide = Pick(R"({"v":[0,0,10,5]})");
  EXPECT_EQ(ErrorOf([&] { calc->New(1, 2026001, &wide); }), kBadPick);
}

TEST_F(Generators, TheSeventhSevenStarPositionNeverHoldsFourteen) {
  std::unique_ptr<ICalc> calc = NewCalc(lot::kQxc, env_);
  std::set<uint8_t> seen;
  std::shared_ptr<codes::Code> codec = codes::NewCode(lot::kQxc);
  for (int64_t seed = 1; seed <= 10000; ++seed) {
    codes::Randomizer r = Pick(R"({"v":[1,1,1,1,1,1,1]})");
    codes::ByteBuffer code = calc->New(seed, 2026001, &r);
    codec->ToDec(code);
    seen.insert(code[6]);
  }
  EXPECT_EQ(seen.size(), 14u);
  // Fourteen distinct unsigned values with a maximum of 13 can only be 0 to 13, so both checks
  // together prove the full range.
  EXPECT_EQ(*seen.rbegin(), 13);
}

TEST_F(Generators, RefusedRequests) {
  struct Case {
    int64_t game;
    const char* pick;
    const char* error;
  };
  const Case cases[] = {
      {lot::kDlt, R"({"v":[36,2]})", "无效大乐透号码: "},
      {lot::kKl8, R"({"n":81})", kBadPick},
      {lot::kQlc, R"({"n":31})", kBadPick},
      {lot::k15x5, R"({"n":16})", kBadPick},
      {lot::kDlt, R"({"v":[5]})", kBadPick},
      {lot::kQxc, R"({"v":[1,1,1,1,1,1]})", kBadPick},
      {lot::kZc14, R"({"v":[0,0,10,5]})", kBadPick},
  };
  for (const Case& c : cases) {
    codes::Randomizer r = Pick(c.pick);
    std::unique_ptr<ICalc> calc = NewCalc(c.game, env_);
    const std::string error = ErrorOf([&] { calc->New(1, 2026001, &r); });
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.game << " " << c.pick << ": " << error;
  }
  EXPECT_EQ(ErrorOf([&] { NewCalc(lot::kDlt, env_)->New(1, 2, nullptr); }), kBadPick);
  EXPECT_EQ(ErrorOf([] { ReadPick(Json()); }), kBadPick);
  for (const char* bad : {R"({"v":["1"]})", R"({"v":[256]})", R"({"v":[-1]})", R"({"n":256})",
                          R"({"v":{}})", R"({"t":"1"})", "[]"}) {
    EXPECT_EQ(ErrorOf([&] { ReadPick(Json::parse(bad)); }), kBadPick) << bad;
  }
  codes::Randomizer r;
  EXPECT_EQ(ErrorOf([&] { NewCalc(lot::kP5, env_)->NewDs(&r); }), kUnsupported);
  EXPECT_EQ(NewCalc(lot::kZc, env_), nullptr);
}

TEST_F(Generators, AZeroStateTakesTheInjectedSeed) {
  uint32_t next = 5;
  // Each call hands out the next number, so the two tickets start from different seeds; setting
  // next back to 5 must reproduce the first.
  env_.entropy = [&] { return next++; };
  const char* pick = R"({"v":[5,2]})";
  const std::string a = Ticket(lot::kDlt, 2026001, 2026001, pick);
  const std::string b = Ticket(lot::kDlt, 2026001, 2026001, pick);
  EXPECT_NE(a, b);
  next = 5;
  EXPECT_EQ(Ticket(lot::kDlt, 2026001, 2026001, pick), a);
}

TEST(RankItems, GivesATotalOrderWhateverTheStatistics) {
  // A category that was never counted: every maximum is 0; no item is preferred.
  omit::Item empty;
  EXPECT_EQ(RankItems(empty, 4, 0.03), (std::vector<size_t>{0, 1, 2, 3}));
  // Equal statistics keep item order; the item hit last (omission 0) scores by hit_value.
  omit::Item item;
  item.count = {4, 4, 4, 8};
  item.mean = {2, 2, 2, 1};
  item.value = {3, 0, 3, 6};
  const std::vector<size_t> order = RankItems(item, 4, 0.03);
  // Item 3: c 1, a 0.5, v 1 → −(0 − 0.5 + 0) = 0.5; items 0 and 2: c 0.5, a 1, v 0.5 → 1;
  // item 1: c 0.5, a 1, v 0.03 → 0.5 + 0.1518.
  EXPECT_EQ(order, (std::vector<size_t>{3, 1, 0, 2}));
  // A mean that is not a number adds nothing to its item's score and is left out of the
  // largest mean: item 0 keeps its score of 1 and its place.
  item.mean[0] = std::nan("");
  EXPECT_EQ(RankItems(item, 4, 0.03), (std::vector<size_t>{3, 1, 0, 2}));
}

}  // namespace
}  // namespace kelto::tools::pick
