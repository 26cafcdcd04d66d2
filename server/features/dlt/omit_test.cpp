/*
 * Checks the game's omission categories against figures reached another way: classes of chosen
 * draws written out or looked up in an enumerated list, counts per class from an enumeration of
 * the front combinations, and hits over a draw history from lambdas that recompute the classes
 * from the drawn numbers. Cleared gives the classes a code marks. Classes count from 0, so number
 * n has class n - 1 and front sum s has class s - 15.
 */
#include "features/dlt/omit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <set>
#include <thread>

#include "codec/dlt/dlt.h"
#include "omit/lotto_testing.h"

namespace kelto::features::dlt {
namespace {

using omit::testing::Cleared;
using omit::testing::Code;
using Classes = std::vector<size_t>;

// The class of the pair a < b of 1 … max in lexicographic order.
size_t PairClass(int max, int a, int b) {
  size_t i = 0;
  // Each smaller first number x comes with max - x pairs ahead of those of a. For max 12 and the
  // pair 4-11 that is 11 + 10 + 9 = 30, and 11 stands at offset 6 among the partners of 4, so the
  // class is 36.
  for (int x = 1; x < a; ++x) i += static_cast<size_t>(max - x);
  return i + static_cast<size_t>(b - a - 1);
}

TEST(DltOmitTest, ClassesOfDraws) {
  // The two ends of the range: front sums 15 and 165 give sum classes 0 and 150, and both spans
  // are 4, class 0. In the low draw, pair 4-5 follows 34 + 33 + 32 other pairs, so its class is
  // 99.
  const codes::ByteBuffer low = Code({1, 2, 3, 4, 5, 1, 2});
  const codes::ByteBuffer high = Code({31, 32, 33, 34, 35, 11, 12});
  struct Case {
    std::shared_ptr<omit::Hit> hit;
    codes::ByteBuffer code;
    Classes want;
  };
  const Case cases[] = {
      {std::make_shared<HitDltSum>(), low, {0}},
      {std::make_shared<HitKd>(), low, {0}},
      {std::make_shared<Hit2M>(), low, {0, 1, 2, 3, 34, 35, 36, 67, 68, 99}},
      {std::make_shared<Hit2MHq>(), low, {0}},
      {std::make_shared<HitDltHq>(), low, {0, 1}},
      {std::make_shared<HitDltHq1>(), low, {0}},
      {std::make_shared<HitDltHq2>(), low, {1}},
      {std::make_shared<HitDlt1>(), low, {0, 1, 2, 3, 4}},
      {std::make_shared<HitDltSum>(), high, {150}},
      {std::make_shared<HitKd>(), high, {0}},
      {std::make_shared<Hit2MHq>(), high, {65}},
      {std::make_shared<HitDltHq2>(), high, {11}},
  };
  for (const Case& c : cases) {
    Classes want = c.want;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(Cleared(*c.hit, c.code), want) << c.hit->Bucket() << " " << c.code.String();
  }
  // Triples: the ten of the five front numbers, numbered as the lexicographic list.
  std::vector<std::vector<int>> triples;
  omit::testing::EachCombination(35, 3, [&](const int* c) {
    triples.push_back({c[0], c[1], c[2]});
  });
  for (const codes::ByteBuffer& code : {low, high}) {
    Classes want;
    // A triple's place in the list is its class; it is wanted when its three numbers are among the
    // code's first five, which C(5,3) = 10 triples are.
    for (size_t i = 0; i < triples.size(); ++i) {
      if (std::all_of(triples[i].begin(), triples[i].end(), [&](int n) {
            return std::find(code.B().begin(), code.B().begin() + 5, n) != code.B().begin() + 5;
          })) {
        want.push_back(i);
      }
    }
    ASSERT_EQ(want.size(), 10u);
    EXPECT_EQ(Cleared(Hit3M(), code), want);
  }
  // 561 triples start with 1 and 528 with 2, so the first one starting with 3 has class 1089.
  EXPECT_EQ(Cleared(Hit3M(), low).back(), 1089u);  // 3-4-5
  const Classes pairs = Cleared(Hit2M(), high);
  EXPECT_EQ(pairs.size(), 10u);
  EXPECT_EQ(pairs.back(), 594u);
  EXPECT_EQ(pairs.front(), PairClass(35, 31, 32));
}

TEST(DltOmitTest, OutOfOrderAndOutOfRange) {
  // A zone written out of order marks the classes of its ascending form.
  const codes::ByteBuffer sorted = Code({3, 9, 17, 22, 35, 4, 11});
  const codes::ByteBuffer mixed = Code({22, 3, 35, 17, 9, 11, 4});
  // The categories of a single back position are left out: 4 and 11 change places between the two
  // codes, so their classes differ.
  for (const std::shared_ptr<omit::Hit>& h : std::vector<std::shared_ptr<omit::Hit>>{
           std::make_shared<Hit2M>(), std::make_shared<Hit3M>(), std::make_shared<Hit2MHq>(),
           std::make_shared<HitDlt1>(), std::make_shared<HitDltSum>(), std::make_shared<HitKd>()}) {
    EXPECT_EQ(Cleared(*h, mixed), Cleared(*h, sorted)) << h->Bucket();
  }
  EXPECT_EQ(Cleared(Hit2M(), mixed).size(), 10u);
  EXPECT_EQ(Cleared(Hit2MHq(), mixed), Classes{PairClass(12, 4, 11)});

  // A number outside its zone: pairs holding it and the zone's values mark nothing; single
  // numbers still mark the others. A short code marks nothing.
  const codes::ByteBuffer bad = Code({1, 2, 3, 4, 36, 13, 0});
  // Only 1 to 4 are in range, which leaves six pairs; 3-4 follows the 34 pairs of 1 and the 33 of
  // 2, so its class is 67.
  EXPECT_EQ(Cleared(Hit2M(), bad), (Classes{0, 1, 2, 34, 35, 67}));
  EXPECT_EQ(Cleared(Hit3M(), bad).size(), 4u);
  EXPECT_EQ(Cleared(Hit2MHq(), bad), Classes{});
  EXPECT_EQ(Cleared(HitDltSum(), bad), Classes{});
  EXPECT_EQ(Cleared(HitKd(), bad), Classes{});
  EXPECT_EQ(Cleared(HitDlt1(), bad), (Classes{0, 1, 2, 3}));
  EXPECT_EQ(Cleared(HitDltHq(), bad), Classes{});
  // Four distinct numbers remain, hence C(4,2) = 6 pairs; 2-2 has no class.
  EXPECT_EQ(Cleared(Hit2M(), Code({1, 2, 2, 3, 4, 1, 2})).size(), 6u) << "a repeated number";
  const codes::ByteBuffer short_code = Code({1, 2, 3, 4, 5, 6});
  EXPECT_EQ(Cleared(HitDltHq2(), short_code), Classes{});
  EXPECT_EQ(Cleared(Hit2MHq(), short_code), Classes{});
  // Position 5 still holds a number, 6, so the first back number marks class 5 although position 6
  // is absent.
  EXPECT_EQ(Cleared(HitDltHq1(), short_code), Classes{5});
  EXPECT_EQ(Cleared(Hit3M(), Code({1, 2, 3, 4})), Classes{});
  EXPECT_EQ(Cleared(HitDltSum(), Code({})), Classes{});
}

TEST(DltOmitTest, CountTables) {
  const omit::testing::Enumerated e = omit::testing::Enumerate(35, 5);
  EXPECT_EQ(e.combinations, 324632);
  HitDltSum sum;
  HitKd kd;
  EXPECT_EQ(sum.Len(), 151u);
  EXPECT_EQ(kd.Len(), 31u);
  EXPECT_EQ(omit::testing::Nums(sum), e.sum);
  EXPECT_EQ(omit::testing::Nums(kd), e.span);
  omit::testing::ExpectCountsShareOut(sum, 324632);
  omit::testing::ExpectCountsShareOut(kd, 324632);
  const std::vector<int64_t> span = omit::testing::Nums(kd);
  // Span s has 35 - s starting numbers and C(s - 1, 3) choices between its ends: 31 x 1 for span
  // 4, 30 x 4 for span 5, 29 x 10 for span 6.
  EXPECT_EQ((std::vector<int64_t>(span.begin(), span.begin() + 3)),
            (std::vector<int64_t>{31, 120, 290}));
  // Span 27: 8 starts x C(26,3) = 8 x 2,600.
  EXPECT_EQ(span[23], 20800);
  EXPECT_EQ(*std::max_element(span.begin(), span.end()), 20800);
  EXPECT_EQ(span[29], 9920);
  EXPECT_EQ(span[30], 5456);
  const std::vector<int64_t> sums = omit::testing::Nums(sum);
  // Sums 15 and 16 have one combination each, while 17 has two, 1-2-3-4-7 and 1-2-3-5-6.
  EXPECT_EQ((std::vector<int64_t>(sums.begin(), sums.begin() + 6)),
            (std::vector<int64_t>{1, 1, 2, 3, 5, 7}));
  EXPECT_EQ(*std::max_element(sums.begin(), sums.end()), 5910);
  EXPECT_EQ(sums.back(), 1);
  // One past the last class, 150, counts nothing.
  EXPECT_EQ(sum.Num(151), 0);

  struct Fixed {
    std::shared_ptr<omit::Hit> hit;
    size_t len;
    int64_t num;
    double cycle;
  };
  // The cycle is the number of combinations of the zone over those in the class: 324,632 / 46,376
  // = 7 for a front number, 324,632 / 5,456 = 59.5 for a front pair, 66 / 11 = 6 for a back
  // number.
  const Fixed fixed[] = {
      {std::make_shared<HitDlt1>(), 35, 46376, 7},  {std::make_shared<HitDltHq>(), 12, 11, 6},
      {std::make_shared<HitDltHq1>(), 12, 11, 6},   {std::make_shared<HitDltHq2>(), 12, 11, 6},
      {std::make_shared<Hit2M>(), 595, 5456, 59.5}, {std::make_shared<Hit3M>(), 6545, 496, 654.5},
      {std::make_shared<Hit2MHq>(), 66, 1, 66},
  };
  for (const Fixed& f : fixed) {
    EXPECT_EQ(f.hit->Len(), f.len) << f.hit->Bucket();
    EXPECT_EQ(f.hit->Num(0), f.num) << f.hit->Bucket();
    EXPECT_DOUBLE_EQ(f.hit->Cycle(0), f.cycle) << f.hit->Bucket();
    EXPECT_EQ(f.hit->Key(-3), "-3");
  }
}

TEST(DltOmitTest, Buckets) {
  // The names expected below follow this order, so a category added here needs its bucket at the
  // same place there.
  const std::vector<std::shared_ptr<omit::Hit>> all = {
      std::make_shared<HitDlt1>(),   std::make_shared<HitDltHq>(),  std::make_shared<HitDltHq1>(),
      std::make_shared<HitDltHq2>(), std::make_shared<HitDltSum>(), std::make_shared<HitKd>(),
      std::make_shared<Hit2M>(),     std::make_shared<Hit3M>(),     std::make_shared<Hit2MHq>()};
  std::vector<std::string> buckets;
  for (const auto& h : all) buckets.push_back(h->Bucket());
  EXPECT_EQ(buckets, (std::vector<std::string>{"dlt_1", "dlt_2", "dlt_2_1", "dlt_2_2", "dlt_sum",
                                               "yl.kd", "dlt_2m", "dlt_3m", "dlt_2m.hq.2"}));
}

TEST(DltOmitTest, ColdTriplesSharedByThreads) {
  Hit3M triples;
  const codes::ByteBuffer draw = Code({35, 2, 17, 9, 24, 1, 12});
  // 6,545 is C(35,3), the number of classes, and 10 is C(5,3), the triples in the draw.
  omit::testing::ExpectColdBuildShared(triples, draw, 6545u, 10);
}

// The real 大乐透 history through the omission store, against counts taken from the file.
TEST(DltOmitTest, RealHistory) {
  omit::testing::History history(lot::kDlt);
  // The number of draws is fixed first, and a different history stops the test here, before the
  // comparison that is given the same total.
  ASSERT_EQ(history.draws().size(), 2913u);
  const auto codec = codec::dlt::New();
  omit::testing::ExpectHistory(
      history, *codec,
      {
          {std::make_shared<HitDlt1>(),
           [](const std::vector<int>& n) {
             std::vector<size_t> c;
             for (size_t i = 0; i < 5; ++i) c.push_back(static_cast<size_t>(n[i] - 1));
             return c;
           }},
          {std::make_shared<Hit2M>(),
           [](const std::vector<int>& n) {
             std::vector<int> front(n.begin(), n.begin() + 5);
             // PairClass needs a < b: for 2 and 1 it would give 34 - 2 = 32, which is the class of
             // 1-34.
             std::sort(front.begin(), front.end());
             std::vector<size_t> c;
             for (size_t i = 0; i < 5; ++i) {
               for (size_t j = i + 1; j < 5; ++j) c.push_back(PairClass(35, front[i], front[j]));
             }
             return c;
           }},
          {std::make_shared<HitDltHq>(),
           [](const std::vector<int>& n) {
             return std::vector<size_t>{static_cast<size_t>(n[5] - 1),
                                        static_cast<size_t>(n[6] - 1)};
           }},
          {std::make_shared<HitDltSum>(),
           [](const std::vector<int>& n) {
             // The smallest sum, 1 + 2 + 3 + 4 + 5 = 15, is class 0.
             return std::vector<size_t>{static_cast<size_t>(n[0] + n[1] + n[2] + n[3] + n[4] - 15)};
           }},
      },
      2913);
}

}  // namespace
}  // namespace kelto::features::dlt
