/*
 * Checks the group categories of the 7-star game: which groups a ticket clears, the number of
 * groups for each size, and the buckets and cycles of the instances the charts use. The later
 * tests cover tickets that are too short or out of range, a malformed group text, and a first use
 * shared by several threads. Counts are out of 15,000,000 tickets, six digits times 15 values at
 * position 7.
 */
#include "features/qxc/omit_group.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <thread>

namespace kelto::features::qxc {
namespace {

codes::ByteBuffer Ticket(std::initializer_list<uint8_t> values) {
  std::vector<uint8_t> b(values);
  return codes::ByteBuffer(b);
}

// The classes a ticket falls in; every other entry must be 1 and the buffer exactly Len long.
std::vector<size_t> Classes(const omit::Hit& h, const codes::ByteBuffer& ticket) {
  omit::OmitBuffer b = h.Hits(ticket);
  EXPECT_EQ(b.size(), h.Len());
  std::vector<size_t> out;
  for (size_t i = 0; i < b.size(); ++i) {
    EXPECT_TRUE(b[i] == 0 || b[i] == 1) << i;
    if (b[i] == 0) out.push_back(i);
  }
  return out;
}

TEST(QxcGroupOmitTest, GroupsOfTheFirstDigits) {
  // 4^4 choices for the first four digits times 10 × 10 × 15 for the free positions make 384,000.
  HitQ4Zu q4(4, 384000, omit::DigitSets(4));
  EXPECT_EQ(q4.Bucket(), "v2.q4.m.4");
  EXPECT_EQ(q4.Len(), 210u);
  // The groups are in ascending order and C(9, 3) = 84 of them start with 0, so "1234", the first
  // without a 0, has index 84.
  EXPECT_EQ(Classes(q4, Ticket({1, 2, 3, 4, 5, 6, 7})), std::vector<size_t>{84});
  EXPECT_EQ(q4.code()[84], "1234");
  // A repeated digit counts twice: the groups holding 1, 2 and 3.
  const std::vector<size_t> seven = Classes(q4, Ticket({1, 1, 2, 3, 0, 0, 0}));
  ASSERT_EQ(seven.size(), 7u);
  for (size_t i : seven) {
    const std::string& g = q4.code()[i];
    EXPECT_TRUE(g.find('1') != g.npos && g.find('2') != g.npos && g.find('3') != g.npos) << g;
  }

  // 6^6 × 15 = 699,840: only position 7 is left free.
  HitQ6Zu q6(6, 699840, omit::DigitSets(6));
  EXPECT_EQ(q6.Bucket(), "v1.q6.m.6");
  // Position 7 (14 here) is never tested.
  EXPECT_EQ(Classes(q6, Ticket({0, 1, 2, 3, 4, 5, 14})), std::vector<size_t>{0});
  // 9 is a digit outside "012345", so the group would be lost if position 7 were tested.
  EXPECT_EQ(Classes(q6, Ticket({0, 1, 2, 3, 4, 5, 9})), std::vector<size_t>{0});

  // 5^5 × 10 × 15 = 468,750, which is 15,000,000 / 32; 0 and 251 are the first and last of the 252
  // groups.
  HitQ5Zu q5(5, 468750, omit::DigitSets(5));
  EXPECT_EQ(q5.Bucket(), "v2.q5.m.5");
  for (size_t i : {size_t{0}, size_t{251}}) EXPECT_DOUBLE_EQ(q5.Cycle(i), 32);
  EXPECT_EQ(q5.Num(7), 468750);
  // Five of nine digits: the five groups of nine that leave out one of 0-4.
  HitQ5Zu q5n9(9, 8857350, omit::DigitSets(9));
  EXPECT_EQ(Classes(q5n9, Ticket({5, 6, 7, 8, 9, 0, 0})).size(), 5u);
}

TEST(QxcGroupOmitTest, GroupsOfOnePosition) {
  // One digit out of ten at one position takes a tenth of the tickets, 1,500,000. Index 5 is the
  // last position these categories accept.
  HitDwZu one(5, 1, 1500000, omit::DigitSets(1));
  EXPECT_EQ(one.Bucket(), "dw.zu.5.m.1");
  EXPECT_EQ(one.I(), 5u);
  EXPECT_EQ(Classes(one, Ticket({0, 0, 0, 0, 0, 9, 3})), std::vector<size_t>{9});
  HitDwZu nine(0, 9, 13500000, omit::DigitSets(9));
  // 15,000,000 / 13,500,000 is 10/9, which has no exact decimal, hence the tolerance.
  for (size_t i = 0; i < nine.Len(); ++i) EXPECT_NEAR(nine.Cycle(i), 1.1111111, 1e-6);
  // Every group of two holding 3, position 2.
  HitDwZu two(2, 2, 3000000, omit::DigitSets(2));
  EXPECT_EQ(two.Bucket(), "dw.zu.2.m.2");
  const std::vector<size_t> threes = Classes(two, Ticket({0, 0, 3, 0, 0, 0, 0}));
  EXPECT_EQ(threes.size(), 9u);
  for (size_t i : threes) EXPECT_NE(two.code()[i].find('3'), std::string::npos);
}

TEST(QxcGroupOmitTest, GroupCountsPerSize) {
  // The number of groups of n digits is C(10, n), so the list reads the same from both ends.
  const size_t lens[] = {10, 45, 120, 210, 252, 210, 120, 45, 10};
  for (uint8_t n = 1; n <= 9; ++n) {
    EXPECT_EQ(HitDwZu(0, n, n * 1500000, omit::DigitSets(n)).Len(), lens[n - 1]) << int{n};
    // Only the length is compared here, so one count, 15, serves for every size.
    EXPECT_EQ(HitQ6Zu(n, 15, omit::DigitSets(n)).Len(), lens[n - 1]) << int{n};
  }
}

// The instances of the 7-star charts, with their counts: no two share a bucket, nor with the
// position categories.
TEST(QxcGroupOmitTest, ChartInstances) {
  std::vector<std::unique_ptr<omit::GroupHit<15>>> all;
  // Six positions with nine sizes each give the first 54 instances; the index 54 used further down
  // relies on this order.
  for (size_t p = 0; p < 6; ++p) {
    for (uint8_t n = 1; n <= 9; ++n) {
      all.push_back(std::make_unique<HitDwZu>(p, n, n * 1500000, omit::DigitSets(n)));
    }
  }
  // Integer powers keep the counts exact.
  auto pow = [](int64_t n, int k) {
    int64_t r = 1;
    for (int i = 0; i < k; ++i) r *= n;
    return r;
  };
  // The factor is the number of ways to fill the positions not tested: 1,500 with four digits
  // fixed, 150 with five and 15 with six.
  for (uint8_t n = 4; n <= 9; ++n)
    all.push_back(std::make_unique<HitQ4Zu>(n, pow(n, 4) * 1500, omit::DigitSets(n)));
  for (uint8_t n = 5; n <= 9; ++n)
    all.push_back(std::make_unique<HitQ5Zu>(n, pow(n, 5) * 150, omit::DigitSets(n)));
  for (uint8_t n = 6; n <= 9; ++n)
    all.push_back(std::make_unique<HitQ6Zu>(n, pow(n, 6) * 15, omit::DigitSets(n)));
  std::set<std::string> buckets;
  // The position buckets go in first, so a group bucket that equals one of them fails just like a
  // repeat among the groups.
  for (size_t p = 0; p < 7; ++p) buckets.insert("dw" + std::to_string(p));
  for (const auto& h : all) {
    // The insert reports false for a text already in the set, which exposes a shared bucket.
    EXPECT_TRUE(buckets.insert(h->Bucket()).second) << h->Bucket();
    EXPECT_DOUBLE_EQ(h->Cycle(0), 15000000.0 / h->num()) << h->Bucket();
  }
  EXPECT_EQ(all.size(), 54u + 6 + 5 + 4);
  EXPECT_TRUE(buckets.count("v2.q4.m.9") && buckets.count("v1.q6.m.9") &&
              buckets.count("dw.zu.0.m.9"));
  // The first instance after the 54 position groups is the four-digit category with n = 4.
  EXPECT_EQ(all[54]->num(), 384000);
  // 9^6 × 15 = 7,971,615.
  EXPECT_EQ(all.back()->num(), 7971615);
}

TEST(QxcGroupOmitTest, InputNoCallerPasses) {
  HitQ4Zu q4(4, 384000, omit::DigitSets(4));
  HitQ6Zu q6(6, 699840, omit::DigitSets(6));
  HitDwZu dw(5, 2, 3000000, omit::DigitSets(2));
  // The constructor takes position 6 without complaint; it is Hits that refuses it.
  HitDwZu seventh(6, 2, 3000000, omit::DigitSets(2));
  struct Case {
    const omit::Hit* hit;
    codes::ByteBuffer ticket;
  };
  // Each row must clear nothing. The last ticket is made of valid digits and has full length, so
  // only the rule on position 7 can reject it.
  const Case cases[] = {
      {&q4, Ticket({1, 2, 3})},                // shorter than the positions read
      {&q6, Ticket({0, 1, 2, 3, 4})},          // shorter
      {&q4, Ticket({1, 2, 3, 200, 0, 0, 0})},  // a value above 14
      {&dw, Ticket({0, 0, 0, 0, 0})},          // no position 5
      {&dw, Ticket({0, 0, 0, 0, 0, 255, 0})},
      {&seventh, Ticket({1, 1, 1, 1, 1, 1, 1})},  // position 7 is never tested
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Classes(*c.hit, c.ticket), std::vector<size_t>{}) << c.hit->Bucket();
  }
  // A bad group text stops the table there.
  HitQ4Zu cut(4, 384000, {"0123", "012", "1234"});
  EXPECT_EQ(Classes(cut, Ticket({0, 1, 2, 3, 0, 0, 0})), std::vector<size_t>{0});
  EXPECT_EQ(Classes(cut, Ticket({1, 2, 3, 4, 0, 0, 0})), std::vector<size_t>{});
}

// No call is made before the threads start, so the first use, which builds the table, is open to
// all eight of them.
TEST(QxcGroupOmitTest, ColdInstanceSharedByThreads) {
  HitQ4Zu q4(5, 937500, omit::DigitSets(5));
  const codes::ByteBuffer ticket = Ticket({1, 1, 2, 3, 0, 0, 0});
  // The outer vector has its full size before any thread runs, and each thread writes only its own
  // element, so the results need no lock.
  std::vector<std::vector<int>> seen(8);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < seen.size(); ++t) {
    // The index is captured by value because the loop goes on changing it while the threads run.
    threads.emplace_back([&, t] {
      omit::OmitBuffer b = q4.Hits(ticket);
      seen[t].assign(b.data(), b.data() + b.size());
    });
  }
  // All threads must have finished before the results and the build count are read.
  for (std::thread& t : threads) t.join();
  // Eight possible first callers must still lead to a single build.
  EXPECT_EQ(q4.builds(), 1);
  for (const auto& s : seen) EXPECT_EQ(s, seen[0]);
  EXPECT_EQ(std::count(seen[0].begin(), seen[0].end(), 0), 21);  // C(7, 2) holding 1, 2, 3
}

}  // namespace
}  // namespace kelto::features::qxc
