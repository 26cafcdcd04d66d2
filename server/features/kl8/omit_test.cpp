/*
 * Checks the two keno categories and the combination texts on small hand-made draws, then compares
 * the store's statistics with a recount of the real history. Zeros turns a hit buffer into an
 * ascending list of hit entries, which the tests compare with lists worked out by hand or through
 * PairIndex. The history test depends on the environment registered below for its draws and store.
 */
#include "features/kl8/omit.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "codec/kl8/kl8.h"
#include "lot/id.h"
#include "omit/store.h"
#include "testing/env.h"

namespace kelto::features::kl8 {
namespace {

// The real draws in a draw database and the omission store; no catalogue is needed.
[[maybe_unused]] ::testing::Environment* const kEnvironment =
    kelto::testing::AddGameEnvironment({lot::kKl8}, [] {});

// The size is narrowed to a byte, so a draw built here can hold at most 255 numbers.
codes::ByteBuffer Draw(std::vector<uint8_t> numbers) {
  codes::ByteBuffer b = codes::GetBuffer(static_cast<uint8_t>(numbers.size()));
  for (size_t i = 0; i < numbers.size(); ++i) b.data()[i] = numbers[i];
  return b;
}

// Both ends are included, and the run goes down when from is above to: Range(20, 1) is 20, 19, …
// 1.
std::vector<uint8_t> Range(int from, int to) {
  std::vector<uint8_t> v;
  for (int n = from; from <= to ? n <= to : n >= to; n += from <= to ? 1 : -1) {
    v.push_back(static_cast<uint8_t>(n));
  }
  return v;
}

// The entries set to 0.
std::vector<size_t> Zeros(const omit::OmitBuffer& hits) {
  std::vector<size_t> z;
  for (size_t i = 0; i < hits.size(); ++i) {
    if (hits[i] == 0) z.push_back(i);
  }
  return z;
}

TEST(KenoOmitTest, Numbers) {
  HitKl8 hit;
  EXPECT_EQ(hit.Bucket(), "kl8_2");
  EXPECT_EQ(hit.Len(), 80u);
  EXPECT_EQ(hit.Cycle(7), 4);
  EXPECT_EQ(hit.Num(7), 1);
  EXPECT_EQ(hit.Key(2024001), "2024001");
  omit::OmitBuffer h = hit.Hits(Draw(Range(1, 20)).View());
  ASSERT_EQ(h.size(), 80u);
  std::vector<size_t> first20(20);
  for (size_t i = 0; i < 20; ++i) first20[i] = i;
  EXPECT_EQ(Zeros(h), first20);
  // An entry that is not hit holds 1.
  for (size_t i = 20; i < 80; ++i) EXPECT_EQ(h[i], 1) << i;
  // Only the first 20 numbers count; numbers outside 1-80 are skipped.
  std::vector<uint8_t> odd = Range(1, 20);
  odd[0] = 0;
  // The 0 and 81 replace the numbers 1 and 2, and the 80 appended next is the 21st number, so 20 −
  // 2 = 18 entries stay hit.
  odd[1] = 81;
  odd.push_back(80);
  EXPECT_EQ(Zeros(hit.Hits(Draw(odd).View())).size(), 18u);
  EXPECT_EQ(Zeros(hit.Hits(Draw({255, 80}).View())), std::vector<size_t>{79});
}

TEST(KenoOmitTest, Pairs) {
  HitKl8Em hit;
  EXPECT_EQ(hit.Bucket(), "kl8_2m");
  EXPECT_EQ(hit.Len(), 3160u);
  EXPECT_DOUBLE_EQ(hit.Cycle(0), 3160.0 / 190);  // about 16.63 draws
  EXPECT_EQ(hit.Num(5), 3160);
  EXPECT_EQ(PairIndex(1, 2), 0u);
  EXPECT_EQ(PairIndex(1, 20), 18u);
  EXPECT_EQ(PairIndex(1, 80), 78u);
  EXPECT_EQ(PairIndex(2, 3), 79u);
  EXPECT_EQ(PairIndex(79, 80), 3159u);
  // The entries follow the texts of Code2M(2, 80).
  const std::vector<std::string> texts = Code2M(2, 80);
  // 80·79 / 2 = 3160. The assertion stops the test before a short list could be indexed past its
  // end.
  ASSERT_EQ(texts.size(), 3160u);
  for (unsigned a = 1; a <= 80; ++a) {
    for (unsigned b = a + 1; b <= 80; ++b) {
      const std::string want = fmt::format("{:02d} {:02d}", a, b);
      ASSERT_EQ(texts[PairIndex(a, b)], want);
    }
  }

  std::vector<size_t> want;
  for (unsigned a = 1; a <= 20; ++a) {
    for (unsigned b = a + 1; b <= 20; ++b) want.push_back(PairIndex(a, b));
  }
  // Zeros reports entries in ascending order, so the expected list has to be ascending too.
  std::sort(want.begin(), want.end());
  const std::vector<size_t> ascending = Zeros(hit.Hits(Draw(Range(1, 20)).View()));
  // 20·19 / 2 = 190 distinct pairs.
  EXPECT_EQ(ascending.size(), 190u);
  EXPECT_EQ(ascending, want);
  EXPECT_EQ(Zeros(hit.Hits(Draw(Range(20, 1)).View())), want) << "an unsorted draw";
  // A number outside 1-80 or repeated pairs with nothing.
  EXPECT_EQ(Zeros(hit.Hits(Draw({3, 0, 81, 2, 3}).View())), std::vector<size_t>{79});
}

TEST(KenoOmitTest, Code2M) {
  EXPECT_EQ(Code2M(2, 3), (std::vector<std::string>{"01 02", "01 03", "02 03"}));
  EXPECT_EQ(Code2M(1, 3), (std::vector<std::string>{"01", "02", "03"}));
  EXPECT_EQ(Code2M(3, 3), (std::vector<std::string>{"01 02 03"}));
  EXPECT_TRUE(Code2M(4, 3).empty());
  EXPECT_TRUE(Code2M(0, 3).empty());
  // 35·34·33 / 6 = 6545.
  EXPECT_EQ(Code2M(3, 35).size(), 6545u);
  EXPECT_EQ(Code2M(2, 15).back(), "14 15");
}

// Over the real history: each number's hit count and current omission at the latest issue, as
// counted from the CSV.
TEST(KenoOmitTest, StatisticsOfTheRealHistory) {
  const auto& draws = kelto::testing::EnvDraws(lot::kKl8);
  ASSERT_GT(draws.size(), 100u);
  std::vector<uint32_t> count(80, 0);
  std::vector<uint32_t> omission(80, 0);
  for (const auto& d : draws) {
    // One flag per number, so a number counts at most once in a draw.
    std::vector<bool> in(80, false);
    std::istringstream numbers(d.numbers);
    int n;
    while (numbers >> n) in[static_cast<size_t>(n - 1)] = true;
    for (size_t i = 0; i < 80; ++i) {
      count[i] += in[i] ? 1 : 0;
      // The gap restarts at 0 on a hit and grows by 1 on a miss: hit, miss, miss leaves 2. The
      // last value is the current gap only if the draws run from oldest to newest.
      omission[i] = in[i] ? 0 : omission[i] + 1;
    }
  }
  HitKl8 hit;
  omit::Item item = omit::OmitStore().Get(22).QueryHit(hit, 0, codec::kl8::New().get());
  EXPECT_EQ(item.count, count);
  EXPECT_EQ(item.value, omission);
}

}  // namespace
}  // namespace kelto::features::kl8
