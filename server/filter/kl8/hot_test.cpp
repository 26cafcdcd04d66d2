// The keno whole-set conditions: the wheel shrink and the hot ordering.

#include "filter/kl8/hot.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>
#include <set>
#include <sstream>

#include "codec/kl8/kl8.h"
#include "features/kl8/hot.h"
#include "features/kl8/omit.h"
#include "filter/kl8/kl8_testing.h"
#include "lib/error.h"
#include "omit/store.h"

namespace kelto::filter::kl8 {
namespace {

using testing::Set;
using testing::Tree;
using features::kl8::HitKl8;
using features::kl8::HotBy;

// 200 tickets "5|a b c d e" of distinct numbers 1-12 (so that many share four), from a fixed
// seed.
std::vector<std::string> RandomTickets() {
  std::mt19937 rng(20240601);
  std::vector<std::string> out;
  while (out.size() < 200) {
    // The set drops repeats, so the drawing goes on until five different numbers are in.
    std::set<int> numbers;
    while (numbers.size() < 5) numbers.insert(static_cast<int>(rng() % 12) + 1);
    std::string t = "5|";
    std::vector<int> shuffled(numbers.begin(), numbers.end());
    std::shuffle(shuffled.begin(), shuffled.end(), rng);  // text order is not ascending
    for (int n : shuffled) t += fmt::format("{:02d} ", n);
    // Removes the space left after the last number.
    t.pop_back();
    out.push_back(t);
  }
  return out;
}

// Bitmask of the numbers of a code, in two words because 80 numbers do not fit into 64 bits. Part
// 0 takes 1 to 64 and part 1 the rest: 64 is bit 63 of part 0, 65 is bit 0 of part 1.
uint64_t Bits(codes::CodeView c, int part) {
  uint64_t m = 0;
  for (size_t i = 0; i < c.Len(); ++i) {
    const int n = c[i];
    if ((n - 1) / 64 == part) m |= uint64_t{1} << ((n - 1) % 64);
  }
  return m;
}

// Counts the shared numbers from the masks, so the order of the numbers within the codes has no
// influence.
int Common(codes::CodeView a, codes::CodeView b) {
  return std::popcount(Bits(a, 0) & Bits(b, 0)) + std::popcount(Bits(a, 1) & Bits(b, 1));
}

std::vector<std::string> Texts(const codes::FCode& set) {
  std::vector<std::string> t;
  for (size_t i = 0; i < set.List().size(); ++i) t.push_back(set.Text(i));
  return t;
}

// Puts the node directly under the root, without a group, because inside a group the shrink keeps
// each single code. The set is taken by value, so callers pass a clone when they need the original
// again.
codes::FCode RunNode(const std::string& node, codes::FCode set, Json extra = Json::object()) {
  Tree tree("{\"p\":[" + node + "]}", std::move(extra));
  tree.root->ExecuteMulti(set);
  return set;
}

TEST(ShrinkTest, RepeatableAndFarApart) {
  const codes::FCode all = Set(RandomTickets());
  const std::string node = R"({"m":"znbc","p":{"n":1,"rs":12345}})";
  const codes::FCode a = RunNode(node, all.Clone());
  const codes::FCode b = RunNode(node, all.Clone());
  EXPECT_EQ(Texts(a), Texts(b));
  // With a single survivor the pairwise comparison below would have nothing to compare.
  ASSERT_GT(a.Count(), 1);
  EXPECT_LT(a.Count(), all.Count());
  for (size_t i = 0; i < a.List().size(); ++i) {
    const codes::CodeView c = a[i];
    EXPECT_FALSE(c.IsBin());
    EXPECT_EQ(c.Style(), 5);
    for (size_t k = 1; k < c.Len(); ++k) EXPECT_LT(c[k - 1], c[k]) << "numbers ascending";
    for (size_t j = i + 1; j < a.List().size(); ++j) {
      // Level 1 on play size 5 drops a code that shares 5 - 1 = 4 or more numbers with a kept one,
      // so two kept codes have at most 3 in common.
      EXPECT_LT(Common(c, a[j]), 4) << a.Text(i) << " / " << a.Text(j);
    }
  }
  // Every dropped code shares 4 or more numbers with a kept one.
  for (size_t i = 0; i < all.List().size(); ++i) {
    bool covered = false;
    for (size_t j = 0; j < a.List().size() && !covered; ++j) covered = Common(all[i], a[j]) >= 4;
    EXPECT_TRUE(covered) << all.Text(i);
  }
  // The seeds are fixed, so this compares two repeatable picks and does not depend on chance.
  EXPECT_NE(Texts(RunNode(R"({"m":"znbc","p":{"n":1,"rs":54321}})", all.Clone())), Texts(a))
      << "another seed, another pick";
}

TEST(ShrinkTest, LevelsAndSmallSets) {
  const std::vector<std::string> one = {"5|09 03 01 02 04"};
  // The numbers are deliberately out of order: a set of one code returns before the round trip
  // that would sort them.
  EXPECT_EQ(Texts(RunNode(R"({"m":"znbc","p":{"n":1,"rs":7}})", Set(one))), one) << "left as it is";
  EXPECT_EQ(RunNode(R"({"m":"znbc","p":{"n":1}})", Set({})).Count(), 0);
  // The first two tickets hold the same five numbers, and the third shares four with them. Level 0
  // drops only the repeat and leaves 2; level 1 also drops the code with four in common and leaves
  // 1.
  const std::vector<std::string> dup = {"5|01 02 03 04 05", "5|05 04 03 02 01", "5|01 02 03 04 06"};
  EXPECT_EQ(RunNode(R"({"m":"znbc","p":{"n":0,"rs":3}})", Set(dup)).Count(), 2)
      << "duplicates only";
  EXPECT_EQ(RunNode(R"({"m":"znbc","p":{"rs":3}})", Set(dup)).Count(), 2) << "n absent is 0";
  EXPECT_EQ(RunNode(R"({"m":"znbc","p":{"n":-4,"rs":3}})", Set(dup)).Count(), 1) << "negative is 1";
  // At level 5 the threshold is 5 - 5 = 0 shared numbers, which any two codes reach, so one code
  // remains.
  EXPECT_EQ(RunNode(R"({"m":"znbc","p":{"n":5,"rs":3}})", Set(RandomTickets())).Count(), 1);
  EXPECT_EQ(testing::Verdicts(R"({"m":"znbc","p":{"n":1}})", {"5|01 02 03 04 05", "01 02"}), "11")
      << "inside a group every single code passes";
  try {
    RunNode(R"({"m":"znbc","p":{"n":1,"rs":3}})", Set({"01 02 03", "04 05 06"}));
    // Reached only when the shrink did not throw.
    ADD_FAILURE() << "codes without a play size were shrunk";
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()), "");
  }
}

TEST(SortHotTest, LowestScoreFirstOverTheRealHistory) {
  codes::FCode set = Set({"5|01 02 03 04 05 06 07 08 09 10 11 12"});
  set.Split();
  // C(12,5) = 792.
  ASSERT_EQ(set.Count(), 792);
  const codes::FCode sorted = RunNode(R"({"m":"sort.hot"})", set.Clone());
  ASSERT_EQ(sorted.Count(), 792);

  HitKl8 hit;
  // Builds the scores a second time, straight from the store, so that the order can be judged
  // apart from the condition's own run.
  const omit::Item item = omit::OmitStore().Get(22).QueryHit(hit, 0, codec::kl8::New().get());
  HotBy by;
  by.Init(item);
  for (size_t i = 1; i < sorted.List().size(); ++i) {
    // Equal scores are allowed, so the order among such codes is left open.
    ASSERT_LE(by.Score(sorted[i - 1].B()), by.Score(sorted[i].B())) << i;
  }
  std::istringstream latest(testing::Draws().back().numbers);
  int n;
  while (latest >> n) EXPECT_DOUBLE_EQ(by.value[static_cast<size_t>(n)], 0.03) << n;
  uint32_t most = 0;
  for (uint32_t c : item.count) most = std::max(most, c);
  // by is indexed by the number itself and item.count from 0, so entry 1 belongs with entry 0. The
  // expected value is the count as a share of the largest count.
  EXPECT_DOUBLE_EQ(by.count[1], static_cast<double>(item.count[0]) / most);

  // Codes of different lengths go by their own scores as well.
  const codes::FCode mixed =
      RunNode(R"({"m":"sort.hot"})", Set({"01 02 03", "04", "05 06 07 08 09", "10 11"}));
  ASSERT_EQ(mixed.Count(), 4);
  for (size_t i = 1; i < 4; ++i) EXPECT_LE(by.Score(mixed[i - 1].B()), by.Score(mixed[i].B()));

  // With "ss" the statistics of the draw before it; before the first draw there is none.
  const int64_t last = testing::Draws().back().issue;
  // Sorting deletes nothing, so the full 792 codes must come back with the older statistics too.
  EXPECT_EQ(RunNode(R"({"m":"sort.hot"})", set.Clone(), {{"ss", last}}).Count(), 792);
  try {
    RunNode(R"({"m":"sort.hot"})", set.Clone(), {{"ss", testing::Draws().front().issue}});
    ADD_FAILURE() << "no draw before the first";
  } catch (const Error& e) {
    // rfind from position 0 can match only at the start, so this tests the prefix and leaves the
    // rest of the message open.
    EXPECT_EQ(std::string(e.what()).rfind("未发现前期数据: ", 0), 0u) << e.what();
  }
}

}  // namespace
}  // namespace kelto::filter::kl8
