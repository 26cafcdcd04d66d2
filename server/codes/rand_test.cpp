/*
 * Checks the random generator and the parsing of random-pick requests. Tests that look at drawn
 * values set a fixed seed first, so a failure repeats on every run; the clock-seeded path is
 * checked only for a non-zero state. One generator serves a whole test, so an added or removed
 * draw shifts the sequence that later checks see.
 */
#include "codes/rand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "lib/error.h"

namespace kelto::codes {
namespace {

TEST(RandTest, SeededSequence) {
  Rand r;
  r.Seed(1);
  std::vector<uint32_t> got;
  for (int i = 0; i < 4; ++i) got.push_back(r.Uint32());
  // From state 1 the three shift steps give 1 ^ 8192 = 8193, then 8193 ^ 0 = 8193, then 8193 ^
  // 262176 = 270369, the first value here.
  EXPECT_EQ(got, (std::vector<uint32_t>{270369u, 67634689u, 2647435461u, 307599695u}));
  Rand a, b;
  a.Seed(77);
  b.Seed(77);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Uint32(), b.Uint32());
}

TEST(RandTest, UnseededDrawsSeedFromTheClock) {
  Rand r;
  EXPECT_EQ(r.state(), 0u);
  r.Uint32();
  EXPECT_NE(r.state(), 0u);
  r.Seed(0);
  EXPECT_EQ(r.state(), 0u);
}

TEST(RandTest, Bounds) {
  Rand r;
  r.Seed(5);
  for (int i = 0; i < 1000; ++i) {
    EXPECT_EQ(r.Uint32n(0), 0u);
    EXPECT_EQ(r.Uint32n(1), 0u);
    // The largest draw, 2^32 - 1, gives (33 * (2^32 - 1)) >> 32 = 32, so the bound itself is never
    // reached.
    EXPECT_LT(r.Uint32n(33), 33u);
  }
}

TEST(RandTest, ShuffleAndRandomId) {
  Rand r;
  r.Seed(9);
  EXPECT_TRUE(RandomId(r, 0).empty());
  EXPECT_EQ(RandomId(r, 1), (std::vector<int64_t>{0}));
  std::vector<int64_t> ids = RandomId(r, 50);
  std::vector<int64_t> sorted = ids;
  std::sort(sorted.begin(), sorted.end());
  for (int64_t i = 0; i < 50; ++i) EXPECT_EQ(sorted[static_cast<size_t>(i)], i);
  // The fixed seed makes this check repeatable; a clock seed could by rare chance yield the sorted
  // order.
  EXPECT_NE(ids, sorted);
  EXPECT_THROW(r.Shuffle(-1, [](size_t, size_t) {}), Error);
}

TEST(RandTest, DistinctDraws) {
  Rand r;
  r.Seed(3);
  std::vector<uint8_t> out(10);
  r.Randomizer(80, out, 1);
  std::set<uint8_t> distinct(out.begin(), out.end());
  EXPECT_EQ(distinct.size(), 10u);
  EXPECT_GE(*distinct.begin(), 1);
  EXPECT_LE(*distinct.rbegin(), 80);

  std::vector<uint8_t> too_many(81, 7);
  r.Randomizer(80, too_many, 1);
  EXPECT_EQ(too_many, std::vector<uint8_t>(81, 7)) << "untouched";

  std::vector<uint8_t> dan = {5, 80};
  for (int round = 0; round < 100; ++round) {
    std::vector<uint8_t> six(6);
    r.RandomizerDan(80, six, dan, 1);
    EXPECT_EQ(six[0], 5);
    EXPECT_EQ(six[1], 80);
    std::set<uint8_t> all(six.begin(), six.end());
    EXPECT_EQ(all.size(), 6u);
    EXPECT_GE(*all.begin(), 1);
    EXPECT_LE(*all.rbegin(), 80);
  }

  // Bankers outside the range or repeated never hang the draw.
  std::vector<uint8_t> odd_dan = {0, 0, 200};
  std::vector<uint8_t> four(4);
  r.RandomizerDan(3, four, odd_dan, 1);
  EXPECT_LE(four[3], 3);
}

TEST(RandTest, Unmarshal) {
  struct Case {
    const char* json;
    const char* error;  // nullptr: accepted
  } cases[] = {
      {"null", "无效过滤参数"},
      {R"({"n": 3, "d": [1, 2, 3]})", "胆码个数不能≥号码个数"},
      {R"({"c": 1})", "胆码个数不能≥号码个数"},
      {R"({"n": 5, "v": [1, 2], "d": [1, 2]})", "已选号码去除胆码为空"},
      {R"({"n": 5, "v": [1, "2"]})", "数组元素不是整数: \"2\""},
      {R"({"n": 5, "d": [1.5]})", "数组元素不是整数: 1.5"},
  };
  for (const Case& c : cases) {
    Randomizer r;
    try {
      r.Unmarshal(Json::parse(c.json));
      EXPECT_EQ(c.error, nullptr) << c.json;
    } catch (const Error& e) {
      ASSERT_NE(c.error, nullptr) << c.json << ": " << e.what();
      EXPECT_STREQ(e.what(), c.error) << c.json;
    }
  }

  Randomizer r;
  // Numbers wider than a byte keep their low 8 bits: n is 261 - 256 = 5 and the pool's 300 becomes
  // 300 - 256 = 44. The banker 1 is taken out of the pool, which leaves 2, 3 and 44.
  r.Unmarshal(Json::parse(R"({"n": 261, "c": 1, "t": 4, "v": [1, 2, 3, 300], "d": [1]})"));
  EXPECT_EQ(r.len, 5);
  EXPECT_EQ(r.ct, 4);
  EXPECT_EQ(r.value, (std::vector<uint8_t>{2, 3, 44}));
  EXPECT_EQ(r.dan, (std::vector<uint8_t>{1}));
  EXPECT_TRUE(r.Ok());
  r.count = 3;
  EXPECT_FALSE(r.Ok()) << "three tickets from a pool of three";
  EXPECT_EQ(r.r.state(), 0u) << "left unseeded";
}

}  // namespace
}  // namespace kelto::codes
