/*
 * Checks the five omission families against independent counts: entries written out by hand, a run
 * over all 3003 draws, and a replay of the draws in the test database. Draw builds a code from raw
 * bytes, and Zeros turns the buffer that Hits returns into the list of entries hit, checking its
 * length and values on the way. Families fixes the order (numbers, pairs, triples, fours, sum)
 * that the expected tables and count rows rely on. The last test compares its own counts with what
 * the omission store returns.
 */
#include "features/x15x5/omit.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <sstream>

#include "codec/15x5/x15x5.h"
#include "lot/id.h"
#include "omit/store.h"
#include "testing/env.h"

namespace kelto::features::x15x5 {
namespace {

// The real draws in a draw database and the omission store; no catalogue is needed.
[[maybe_unused]] ::testing::Environment* const kEnvironment =
    kelto::testing::AddGameEnvironment({lot::k15x5}, [] {});

// Takes the bytes unchecked, so tests can pass empty, short, repeated or out-of-range draws.
codes::ByteBuffer Draw(std::vector<uint8_t> numbers) {
  codes::ByteBuffer b = codes::GetBuffer(static_cast<uint8_t>(numbers.size()));
  for (size_t i = 0; i < numbers.size(); ++i) b.data()[i] = numbers[i];
  return b;
}

// The entries set to 0; every other entry must be 1.
std::vector<size_t> Zeros(const omit::OmitBuffer& hits) {
  std::vector<size_t> z;
  for (size_t i = 0; i < hits.size(); ++i) {
    if (hits[i] == 0) z.push_back(i);
    EXPECT_TRUE(hits[i] == 0 || hits[i] == 1) << i;
  }
  return z;
}

std::vector<size_t> Zeros(const omit::Hit& hit, std::vector<uint8_t> numbers) {
  omit::OmitBuffer h = hit.Hits(Draw(std::move(numbers)).View());
  EXPECT_EQ(h.size(), hit.Len()) << hit.Bucket();
  return Zeros(h);
}

// The five families, freshly made.
std::vector<std::unique_ptr<omit::Hit>> Families() {
  std::vector<std::unique_ptr<omit::Hit>> f;
  f.push_back(std::make_unique<Hit15x5>());
  f.push_back(std::make_unique<Hit2M>());
  f.push_back(std::make_unique<Hit3M>());
  f.push_back(std::make_unique<Hit4M>());
  f.push_back(std::make_unique<HitSum>());
  return f;
}

// Calls f with every ascending draw of five numbers of 1-15.
template <class F>
void EachDraw(F f) {
  std::vector<uint8_t> c(5);
  // Each upper bound leaves room for the larger numbers still to come: the first stops at 11
  // because four more must follow, up to 15.
  for (c[0] = 1; c[0] <= 11; ++c[0])
    for (c[1] = c[0] + 1; c[1] <= 12; ++c[1])
      for (c[2] = c[1] + 1; c[2] <= 13; ++c[2])
        for (c[3] = c[2] + 1; c[3] <= 14; ++c[3])
          for (c[4] = c[3] + 1; c[4] <= 15; ++c[4]) f(c);
}

TEST(FiveOf15OmitTest, Families) {
  struct Case {
    const char* bucket;
    size_t len;
    int64_t num;
    double cycle;
  };
  // A given pair lies in C(13, 3) = 286 draws, a triple in C(12, 2) = 66, a set of four in 11, and
  // 3003 / 286 = 10.5. Entry 0 of the sums is 15, which only 1 + 2 + 3 + 4 + 5 reaches.
  const Case cases[] = {
      {"15x5", 15, 1001, 3}, {"15x5.2m.2", 105, 286, 10.5}, {"15x5.3m.2", 455, 66, 45.5},
      {"4m", 1365, 11, 273}, {"yl.sum", 51, 1, 3003},
  };
  const auto families = Families();
  for (size_t i = 0; i < families.size(); ++i) {
    const omit::Hit& hit = *families[i];
    EXPECT_EQ(hit.Bucket(), cases[i].bucket);
    EXPECT_EQ(hit.Len(), cases[i].len) << cases[i].bucket;
    EXPECT_EQ(hit.Num(0), cases[i].num) << cases[i].bucket;
    EXPECT_DOUBLE_EQ(hit.Cycle(0), cases[i].cycle) << cases[i].bucket;
    EXPECT_EQ(hit.Key(7), "7") << cases[i].bucket;
  }
}

TEST(FiveOf15OmitTest, EntriesADrawClears) {
  const std::vector<uint8_t> low = {1, 2, 3, 4, 5};
  // 14 pairs start with 1 and 13 with 2, so 2-3 is entry 14, 3-4 entry 27 and 4-5 entry 39.
  EXPECT_EQ(Zeros(Hit2M(), low), (std::vector<size_t>{0, 1, 2, 3, 14, 15, 16, 27, 28, 39}));
  // 1-2 heads 13 triples, so 1-3-4 is entry 13; 1 heads C(14, 2) = 91, so 2-3-4 is entry 91.
  EXPECT_EQ(Zeros(Hit3M(), low), (std::vector<size_t>{0, 1, 2, 13, 14, 25, 91, 92, 103, 169}));
  EXPECT_EQ(Zeros(Hit4M(), low), (std::vector<size_t>{0, 1, 12, 78, 364}));
  EXPECT_EQ(Zeros(HitSum(), {11, 12, 13, 14, 15}), std::vector<size_t>{50});
  EXPECT_EQ(HitSum().Num(50), 1);
  EXPECT_DOUBLE_EQ(HitSum().Cycle(50), 3003);
  EXPECT_EQ(Zeros(Hit15x5(), {1, 5, 9, 13, 15}), (std::vector<size_t>{0, 4, 8, 12, 14}));
  // The last combination of each size.
  const std::vector<uint8_t> high = {11, 12, 13, 14, 15};
  EXPECT_EQ(Zeros(Hit2M(), high).back(), 104u);
  EXPECT_EQ(Zeros(Hit3M(), high).back(), 454u);
  EXPECT_EQ(Zeros(Hit4M(), high).back(), 1364u);
}

TEST(FiveOf15OmitTest, UnsortedAndDamagedDraws) {
  for (const auto& hit : Families()) {
    EXPECT_EQ(Zeros(*hit, {3, 1, 2, 4, 5}), Zeros(*hit, {1, 2, 3, 4, 5})) << hit->Bucket();
    EXPECT_EQ(Zeros(*hit, {15, 9, 13, 1, 5}), Zeros(*hit, {1, 5, 9, 13, 15})) << hit->Bucket();
  }
  // Numbers outside 1-15 and a repeat mark nothing: only 01 02 03 remain.
  const std::vector<uint8_t> damaged = {0, 2, 16, 1, 255, 2, 3};
  // The first five bytes are 0, 2, 16, 1 and 255, which leaves 1 and 2; the 3 comes too late to
  // count.
  EXPECT_EQ(Zeros(Hit15x5(), damaged), (std::vector<size_t>{0, 1}))
      << "only the first five numbers count";
  EXPECT_EQ(Zeros(Hit2M(), {0, 2, 16, 1, 2}), std::vector<size_t>{0});
  EXPECT_EQ(Zeros(Hit3M(), {0, 2, 16, 1, 2}), std::vector<size_t>{});
  EXPECT_EQ(Zeros(Hit3M(), {3, 2, 3, 1, 99}), std::vector<size_t>{0});
  EXPECT_EQ(Zeros(Hit4M(), {1, 1, 1, 1, 1}), std::vector<size_t>{});
  EXPECT_EQ(Zeros(Hit4M(), {}), std::vector<size_t>{});
  // Sums outside 15-65 mark nothing; a one-byte code gives its byte.
  EXPECT_EQ(Zeros(HitSum(), {1, 2, 3, 4}), std::vector<size_t>{});
  EXPECT_EQ(Zeros(HitSum(), {255, 255, 255, 255, 255}), std::vector<size_t>{});
  EXPECT_EQ(Zeros(HitSum(), {20}), std::vector<size_t>{5});
  EXPECT_EQ(HitSum().Num(51), 0);
  EXPECT_EQ(HitSum().Cycle(51), 0);
}

TEST(FiveOf15OmitTest, CountTables) {
  HitSum sum;
  std::vector<int64_t> table(HitSum::kLen);
  for (size_t i = 0; i < table.size(); ++i) table[i] = sum.Num(i);
  EXPECT_EQ(std::accumulate(table.begin(), table.end(), int64_t{0}), 3003);
  // Replacing each number n by 16 − n turns a sum s into 80 − s, so the table is symmetric about
  // entry 25, the sum 40.
  for (size_t i = 0; i < table.size(); ++i) EXPECT_EQ(table[i], table[50 - i]) << i;
  const std::vector<int64_t> rise = {1,  1,  2,  3,  5,  7,   10,  13,  18,  23,  30,  36, 45,
                                     53, 63, 72, 83, 92, 103, 111, 121, 127, 134, 137, 141};
  EXPECT_EQ(std::vector<int64_t>(table.begin(), table.begin() + 25), rise);
  EXPECT_EQ(table[25], 141);
  EXPECT_EQ(table[26], 141) << "sum 41";

  // Every Num is how many of the 3003 draws clear the entry.
  const auto families = Families();
  std::vector<std::vector<int64_t>> cleared;
  for (const auto& hit : families) cleared.emplace_back(hit->Len(), 0);
  int64_t draws = 0;
  EachDraw([&](const std::vector<uint8_t>& c) {
    ++draws;
    for (size_t f = 0; f < families.size(); ++f) {
      for (size_t i : Zeros(*families[f], c)) ++cleared[f][i];
    }
  });
  ASSERT_EQ(draws, 3003);
  for (size_t f = 0; f < families.size(); ++f) {
    for (size_t i = 0; i < families[f]->Len(); ++i) {
      ASSERT_EQ(cleared[f][i], families[f]->Num(i)) << families[f]->Bucket() << " " << i;
      ASSERT_DOUBLE_EQ(families[f]->Cycle(i), 3003.0 / static_cast<double>(cleared[f][i]));
    }
  }
}

// The combination entry of a set of numbers, by counting the combinations before it.
size_t Rank(const std::vector<int>& c) {
  size_t rank = 0;
  const int k = static_cast<int>(c.size());
  auto choose = [](int n, int r) {
    if (r < 0 || n < r) return size_t{0};
    size_t v = 1;
    // The division leaves no remainder: after step i, v is C(n − r + i, i).
    for (int i = 1; i <= r; ++i) v = v * static_cast<size_t>(n - r + i) / static_cast<size_t>(i);
    return v;
  };
  int prev = 0;
  for (int i = 0; i < k; ++i) {
    // Each smaller number v that could stand here heads choose(15 − v, k − i − 1) combinations
    // that come earlier. For {2, 3}, v = 1 adds choose(14, 1) = 14 and the 3 adds nothing, so the
    // rank is 14.
    for (int v = prev + 1; v < c[static_cast<size_t>(i)]; ++v) rank += choose(15 - v, k - i - 1);
    prev = c[static_cast<size_t>(i)];
  }
  return rank;
}

// Each family's hit count and current omission at the latest issue, as counted from the CSV.
TEST(FiveOf15OmitTest, StatisticsOfTheRealHistory) {
  const auto& draws = kelto::testing::EnvDraws(lot::k15x5);
  ASSERT_EQ(draws.size(), 37u);
  const auto families = Families();
  std::vector<std::vector<uint32_t>> count, omission;
  for (const auto& hit : families) {
    count.emplace_back(hit->Len(), 0);
    omission.emplace_back(hit->Len(), 0);
  }
  for (const auto& d : draws) {
    std::vector<int> n;
    std::istringstream in(d.numbers);
    int v;
    while (in >> v) n.push_back(v);
    ASSERT_EQ(n.size(), 5u) << d.issue;
    std::vector<std::vector<bool>> hit;
    for (const auto& f : families) hit.emplace_back(f->Len(), false);
    // Row f of hit belongs to families[f]; row 0 has entry x − 1 for the number x.
    for (int x : n) hit[0][static_cast<size_t>(x - 1)] = true;
    // Each mask picks a subset of the five numbers in the order they were read, and Rank is right
    // only for ascending numbers, so the draw must list them that way.
    for (int mask = 0; mask < 32; ++mask) {
      std::vector<int> sub;
      for (int i = 0; i < 5; ++i) {
        if (mask & (1 << i)) sub.push_back(n[static_cast<size_t>(i)]);
      }
      // Subsets of size 2, 3 or 4 go to row 1, 2 or 3.
      if (sub.size() >= 2 && sub.size() <= 4) hit[sub.size() - 1][Rank(sub)] = true;
    }
    hit[4][static_cast<size_t>(std::accumulate(n.begin(), n.end(), 0) - 15)] = true;
    for (size_t f = 0; f < families.size(); ++f) {
      for (size_t i = 0; i < hit[f].size(); ++i) {
        count[f][i] += hit[f][i] ? 1 : 0;
        // A hit resets the omission and a miss adds one, so draws must run from oldest to newest
        // for the final value to be the current omission.
        omission[f][i] = hit[f][i] ? 0 : omission[f][i] + 1;
      }
    }
  }
  const auto codec = codec::x15x5::New();
  for (size_t f = 0; f < families.size(); ++f) {
    omit::Item item = omit::OmitStore().Get(11).QueryHit(*families[f], 0, codec.get());
    EXPECT_EQ(item.count, count[f]) << families[f]->Bucket();
    EXPECT_EQ(item.value, omission[f]) << families[f]->Bucket();
  }
}

}  // namespace
}  // namespace kelto::features::x15x5
