#include "features/sfc/odds_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <set>

#include "codec/sfc/sfc.h"
#include "filter/sfc/odds_testing.h"
#include "lib/error.h"

namespace kelto::filter::sfc {
namespace {

using odds_testing::Bytes;
using odds_testing::Match;

// The outcome of digit d of a combination id.
uint8_t Outcome(uint32_t d) { return d == 2 ? 3 : static_cast<uint8_t>(d); }

// A code of 14 entries with the combination `id` of n matches on the matches `at`, 254 elsewhere.
std::vector<uint8_t> Combination(uint32_t id, const std::vector<int>& at) {
  std::vector<uint8_t> code(14, 254);
  for (size_t i = at.size(); i-- > 0;) {
    code[static_cast<size_t>(at[i])] = Outcome(id % 3);
    id /= 3;
  }
  return code;
}

// The reference ranking: every product by a loop in match order, sorted by product and id.
std::vector<uint32_t> NaiveRanks(const std::vector<Match>& odds, const std::vector<int>& at) {
  size_t total = 1;
  for (size_t i = 0; i < at.size(); ++i) total *= 3;
  std::vector<double> product(total);
  for (uint32_t id = 0; id < total; ++id) {
    const std::vector<uint8_t> code = Combination(id, at);
    double p = 1;
    for (int m : at) {
      const Match& o = odds[static_cast<size_t>(m)];
      const uint8_t e = code[static_cast<size_t>(m)];
      p *= e == 3 ? o.win : e == 1 ? o.draw : o.loss;
    }
    product[id] = p;
  }
  std::vector<uint32_t> order(total);
  std::iota(order.begin(), order.end(), 0u);
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    return product[a] != product[b] ? product[a] < product[b] : a < b;
  });
  std::vector<uint32_t> rank(total);
  for (size_t p = 0; p < total; ++p) rank[order[p]] = static_cast<uint32_t>(p + 1);
  return rank;
}

std::vector<int64_t> Places(const std::vector<int>& at) {
  std::vector<int64_t> p;
  for (int m : at) p.push_back(m + 1);
  return p;
}

TEST(SpfIndexTest, ThreePlacesRankTheTwentySevenPatternsOnce) {
  const std::string od = odds_testing::OddsText(odds_testing::Plain());
  const std::vector<int> at = {0, 1, 2};
  std::set<uint32_t> ranks;
  for (uint32_t id = 0; id < 27; ++id) ranks.insert(features::sfc::SpfIndex(od, Places(at), Combination(id, at), 0));
  EXPECT_EQ(ranks.size(), 27u);
  EXPECT_EQ(*ranks.begin(), 1u);
  EXPECT_EQ(*ranks.rbegin(), 27u);
  // Three favourites have the unique smallest product; 255 counts as the favourite and 254 as
  // a loss, the last odds everywhere here.
  const std::vector<int64_t> p = {1, 2, 3};
  EXPECT_EQ(features::sfc::SpfIndex(od, p, Bytes("333###########"), 0), 1u);
  EXPECT_EQ(features::sfc::SpfIndex(od, p, Bytes("*3*###########"), 0), 1u);
  EXPECT_EQ(features::sfc::SpfIndex(od, p, Bytes("###33333333333"), 0), 27u);
  EXPECT_EQ(features::sfc::SpfIndex(od, p, Bytes("000###########"), 0), 27u);
}

TEST(SpfIndexTest, RanksEqualTheNaiveRanking) {
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> tenth(10, 60);
  for (int round = 0; round < 40; ++round) {
    std::vector<Match> odds;
    for (int i = 0; i < 14; ++i) {
      // Odds in steps of 0.5 from round 20 on make many equal products.
      const double step = round < 20 ? 0.1 : 0.5;
      odds.push_back({tenth(rng) * step, tenth(rng) * step, tenth(rng) * step});
    }
    if (round % 7 == 3) odds[2] = {0, 2, 3};   // a zero odd
    if (round % 7 == 5) odds[1] = {-1, 2, 3};  // negative odds do not keep the order of a merge
    const std::string od = odds_testing::OddsText(odds);
    std::vector<int> at(static_cast<size_t>(1 + round % 6));
    std::vector<int> all(14);
    std::iota(all.begin(), all.end(), 0);
    std::shuffle(all.begin(), all.end(), rng);
    std::copy_n(all.begin(), at.size(), at.begin());
    const std::vector<uint32_t> want = NaiveRanks(odds, at);
    features::sfc::SpfID sid;
    sid.Init(od, Places(at), 0);
    ASSERT_EQ(sid.Entries(), want.size());
    for (uint32_t id = 0; id < want.size(); ++id) {
      ASSERT_EQ(sid.Calc(Combination(id, at)), want[id]) << od << " round " << round << " id " << id;
    }
  }
}

TEST(SpfIndexTest, OddsOrderPlacesCountFromTheLowestOddsTriple) {
  std::vector<Match> odds = odds_testing::Plain();
  odds[9] = {1.1, 5, 9};   // the lowest triple
  odds[4] = {1.1, 5, 8};   // lower still at its last odds
  odds[6] = {1.1, 5, 8};   // identical to match 5: match order
  const std::string od = odds_testing::OddsText(odds);
  features::sfc::SpfID sid;
  sid.Init(od, std::vector<int64_t>{1, 2, 3}, 1);
  EXPECT_EQ(sid.Matches(), (std::vector<int>{4, 6, 9}));
  sid.Init(od, std::vector<int64_t>{1, 2, 3}, 0);
  EXPECT_EQ(sid.Matches(), (std::vector<int>{0, 1, 2}));
}

TEST(SpfIndexTest, TheTableFollowsTheNumberOfPlaces) {
  const std::string od = odds_testing::OddsText(odds_testing::Plain());
  features::sfc::SpfID sid;
  sid.Init(od, std::vector<int64_t>{1, 2, 3}, 0);
  EXPECT_EQ(sid.Entries(), 27u);
  sid.Init(od, std::vector<int64_t>{1, 2, 3, 4, 5}, 0);
  EXPECT_EQ(sid.Entries(), 243u);
  EXPECT_EQ(sid.Calc(Bytes("33333#########")), 1u);
}

// Every outcome combination once, in product order, as codes of the 14-match pool: code k has
// the combination id 3^n - 1 - k, the id SpfID ranks.
TEST(NewSpfCodeTest, EveryCombinationInProductOrder) {
  struct Case {
    size_t n;
    size_t count;
    const char* first;
    const char* second;
    const char* last;
  };
  const Case cases[] = {
      {1, 3, "3", "1", "0"},
      {3, 27, "333", "331", "000"},
      {14, 4782969, "33333333333333", "33333333333331", "00000000000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    codes::FCode set = features::sfc::NewSpfCode(c.n);
    ASSERT_EQ(set.Count(), static_cast<int64_t>(c.count));
    EXPECT_EQ(&set.codec(), &codec::sfc::NewFCode().codec());
    auto text = [&](size_t i) {
      std::string out;
      for (size_t j = 0; j < set[i].Len(); ++j) out += static_cast<char>('0' + set[i][j]);
      return out;
    };
    EXPECT_EQ(text(0), c.first);
    EXPECT_EQ(text(1), c.second);
    EXPECT_EQ(text(c.count - 1), c.last);
    for (size_t k = 0; k < c.count; ++k) {
      uint64_t id = 0;
      for (size_t j = 0; j < c.n; ++j) {
        const uint8_t e = set[k][j];
        ASSERT_TRUE(e == 3 || e == 1 || e == 0) << k;
        id = id * 3 + (e == 3 ? 2 : e);
      }
      ASSERT_EQ(id, c.count - 1 - k);
    }
  }
  EXPECT_EQ(features::sfc::NewSpfCode(0).Count(), 1);  // no matches: one empty code
  try {
    features::sfc::NewSpfCode(15);
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "无效过滤参数");
  }
}

TEST(SpfIndexTest, BadPlacesAreRefused) {
  const std::string od = odds_testing::OddsText(odds_testing::Plain());
  const std::vector<int64_t> fifteen(15, 1);
  const std::vector<int64_t> cases[] = {{}, fifteen, {0}, {15}, {1, -2}};
  for (const std::vector<int64_t>& places : cases) {
    try {
      features::sfc::SpfIndex(od, places, Bytes("33333333333333"), 0);
      ADD_FAILURE() << places.size();
    } catch (const Error& e) {
      EXPECT_STREQ(e.what(), "无效过滤参数");
    }
  }
  try {
    features::sfc::SpfIndex("1 2 x", std::vector<int64_t>{1}, Bytes("3"), 0);
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()).rfind("无效赔率: ", 0), 0u) << e.what();
  }
}

}  // namespace
}  // namespace kelto::filter::sfc
