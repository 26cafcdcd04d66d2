/*
 * Checks the omission categories of the 6+1 game at two levels. The SsqOmitTest cases take
 * categories on their own: the classes a draw clears, the combinations behind each class, the
 * bucket names and a build shared by threads. The SsqHistoryTest cases fold recorded draws through
 * one store and compare the result with fixed figures and with a recount that works out the
 * classes from the drawn numbers. That store is made once for the suite, so no case may rely on
 * another having run before it.
 */
#include "features/ssq/omit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <thread>

#include "codec/dlt/dlt.h"
#include "codec/qlc/qlc.h"
#include "codec/ssq/ssq.h"
#include "features/dlt/omit.h"
#include "features/qlc/omit.h"
#include "omit/lotto_testing.h"

namespace kelto::features::ssq {
namespace {

using omit::testing::Cleared;
using omit::testing::Code;
using Classes = std::vector<size_t>;

// For the value categories a class is the value less the lowest possible one: the largest number
// 33 gives 33 - 6 = 27, the span 32 gives 32 - 5 = 27. Pairs are numbered by their first, then
// their second number: 1-2 to 1-33 take 0 to 31, so 2-3 is 32, 3-4 is 32 + 31 = 63 and 5-6 is 122.
TEST(SsqOmitTest, ClassesOfDraws) {
  struct Case {
    std::shared_ptr<omit::Hit> hit;
    std::vector<uint8_t> code;
    Classes want;
  };
  const std::vector<uint8_t> top = {1, 2, 3, 4, 5, 33, 16};
  const Case cases[] = {
      {std::make_shared<HitSsqBig>(), top, {27}},
      {std::make_shared<HitSsqSmall>(), top, {0}},
      {std::make_shared<HitKd>(), top, {27}},
      {std::make_shared<HitSsq2>(), top, {15}},
      {std::make_shared<HitSsq1>(), top, {0, 1, 2, 3, 4, 32}},
      {std::make_shared<HitSsqSum>(), top, {48 - 21}},
      // The blue number counts for none of the red categories.
      {std::make_shared<HitSsqBig>(), {1, 2, 3, 4, 5, 6, 16}, {0}},
      {std::make_shared<HitSsqSmall>(), {10, 11, 12, 13, 14, 15, 1}, {9}},
      {std::make_shared<HitSsqSum>(), {1, 2, 3, 4, 5, 6, 16}, {0}},
      {std::make_shared<HitSsqSum>(), {28, 29, 30, 31, 32, 33, 1}, {162}},
      {std::make_shared<HitKd>(), {10, 11, 12, 13, 14, 15, 1}, {0}},
      {std::make_shared<Hit2M>(),
       {1, 2, 3, 4, 5, 6, 16},
       {0, 1, 2, 3, 4, 32, 33, 34, 35, 63, 64, 65, 93, 94, 122}},
      {std::make_shared<Hit2M>(),
       {28, 29, 30, 31, 32, 33, 1},
       {513, 514, 515, 516, 517, 518, 519, 520, 521, 522, 523, 524, 525, 526, 527}},
  };
  for (const Case& c : cases) {
    Classes want = c.want;
    // Cleared is compared as an ascending list, so a case may name its classes in any order.
    std::sort(want.begin(), want.end());
    EXPECT_EQ(Cleared(*c.hit, Code(c.code)), want) << c.hit->Bucket();
  }
  // Six red numbers hold C(6,3) = 20 triples; 31-32-33 is the last of 5,456, hence class 5,455.
  EXPECT_EQ(Cleared(Hit3M(), Code({1, 2, 3, 4, 5, 6, 16})).size(), 20u);
  EXPECT_EQ(Cleared(Hit3M(), Code({28, 29, 30, 31, 32, 33, 1})).back(), 5455u);
  EXPECT_EQ(Cleared(Hit3M(), Code({1, 2, 3, 4, 5, 6, 16})).front(), 0u);
}

TEST(SsqOmitTest, OutOfOrderAndOutOfRange) {
  const codes::ByteBuffer sorted = Code({2, 7, 13, 19, 26, 33, 9});
  const codes::ByteBuffer mixed = Code({26, 33, 2, 19, 7, 13, 9});
  for (const std::shared_ptr<omit::Hit>& h : std::vector<std::shared_ptr<omit::Hit>>{
           std::make_shared<Hit2M>(), std::make_shared<Hit3M>(), std::make_shared<HitSsqBig>(),
           std::make_shared<HitSsqSmall>(), std::make_shared<HitKd>(),
           std::make_shared<HitSsq1>()}) {
    EXPECT_EQ(Cleared(*h, mixed), Cleared(*h, sorted)) << h->Bucket();
  }
  // 34 and 17 each lie one past their zone. The five valid reds still give C(5,2) = 10 pairs and
  // C(5,3) = 10 triples, but one bad red voids a value as a whole: the sum clears nothing,
  // although 15 + 34 = 49 lies within 21-183.
  const codes::ByteBuffer bad = Code({1, 2, 3, 4, 5, 34, 17});
  EXPECT_EQ(Cleared(HitSsq2(), bad), Classes{});
  EXPECT_EQ(Cleared(HitSsqBig(), bad), Classes{});
  EXPECT_EQ(Cleared(HitSsqSum(), bad), Classes{});
  EXPECT_EQ(Cleared(Hit2M(), bad).size(), 10u);
  EXPECT_EQ(Cleared(Hit3M(), bad).size(), 10u);
  EXPECT_EQ(Cleared(HitSsq1(), bad), (Classes{0, 1, 2, 3, 4}));
  // Codes that end early: without the blue entry no blue class is cleared, and with too few reds
  // nothing is, even where a triple or a smallest number could be read from the rest.
  EXPECT_EQ(Cleared(HitSsq2(), Code({1, 2, 3, 4, 5, 6})), Classes{});
  EXPECT_EQ(Cleared(Hit3M(), Code({1, 2, 3, 4, 5})), Classes{});
  EXPECT_EQ(Cleared(HitSsqSmall(), Code({1})), Classes{});
}

TEST(SsqOmitTest, CountTables) {
  // Walks all C(33,6) = 1,107,568 red draws, so the four tables are held against a count.
  const omit::testing::Enumerated e = omit::testing::Enumerate(33, 6);
  EXPECT_EQ(e.combinations, 1107568);
  HitSsqSum sum;
  HitKd kd;
  HitSsqBig big;
  HitSsqSmall small;
  EXPECT_EQ(omit::testing::Nums(sum), e.sum);
  EXPECT_EQ(omit::testing::Nums(kd), e.span);
  EXPECT_EQ(omit::testing::Nums(big), e.largest);
  EXPECT_EQ(omit::testing::Nums(small), e.smallest);
  const std::pair<const omit::Hit*, size_t> tables[] = {
      {&sum, 163}, {&kd, 28}, {&big, 28}, {&small, 28}};
  for (const auto& [h, len] : tables) {
    EXPECT_EQ(h->Len(), len) << h->Bucket();
    omit::testing::ExpectCountsShareOut(*h, 1107568);
  }
  // A span s leaves 33 - s places for the smallest number and C(s - 1, 4) choices between the
  // ends: 28 x 1, 27 x 5 and 26 x 15 for the spans 5, 6 and 7. Entry 22 is the span 27 with 6 x
  // C(26,4) = 89,700, the peak.
  const std::vector<int64_t> span = omit::testing::Nums(kd);
  EXPECT_EQ((std::vector<int64_t>(span.begin(), span.begin() + 3)),
            (std::vector<int64_t>{28, 135, 390}));
  EXPECT_EQ(span[22], 89700);
  EXPECT_EQ(*std::max_element(span.begin(), span.end()), 89700);
  EXPECT_EQ(span[26], 54810);
  EXPECT_EQ(span[27], 31465);
  // With v as the largest number the other five come from the v - 1 below it: C(5,5) = 1 for 6,
  // C(6,5) = 6 for 7, up to C(32,5) = 201,376 for 33.
  std::vector<int64_t> largest = omit::testing::Nums(big);
  EXPECT_EQ((std::vector<int64_t>(largest.begin(), largest.begin() + 4)),
            (std::vector<int64_t>{1, 6, 21, 56}));
  EXPECT_EQ(largest[26], 169911);
  EXPECT_EQ(largest[27], 201376);
  // Replacing each number n by 34 - n turns a smallest number m into a largest number 34 - m, so
  // one table is the other reversed.
  std::reverse(largest.begin(), largest.end());
  EXPECT_EQ(omit::testing::Nums(small), largest);
  const std::vector<int64_t> sums = omit::testing::Nums(sum);
  EXPECT_EQ((std::vector<int64_t>(sums.begin(), sums.begin() + 6)),
            (std::vector<int64_t>{1, 1, 2, 3, 5, 7}));
  EXPECT_EQ(*std::max_element(sums.begin(), sums.end()), 20076);

  struct Fixed {
    std::shared_ptr<omit::Hit> hit;
    size_t len;
    int64_t num;
    double cycle;
  };
  // The cycle is all combinations over those of one class: 1,107,568 / 31,465 = 35.2 for a pair,
  // 1,107,568 / 4,060 = 272.8 for a triple.
  const Fixed fixed[] = {
      {std::make_shared<HitSsq1>(), 33, 201376, 5.5},
      {std::make_shared<HitSsq2>(), 16, 1, 16},
      {std::make_shared<Hit2M>(), 528, 31465, 35.2},
      {std::make_shared<Hit3M>(), 5456, 4060, 272.8},
  };
  for (const Fixed& f : fixed) {
    EXPECT_EQ(f.hit->Len(), f.len) << f.hit->Bucket();
    EXPECT_EQ(f.hit->Num(f.len - 1), f.num) << f.hit->Bucket();
    EXPECT_DOUBLE_EQ(f.hit->Cycle(0), f.cycle) << f.hit->Bucket();
  }
}

TEST(SsqOmitTest, Buckets) {
  const std::vector<std::shared_ptr<omit::Hit>> all = {
      std::make_shared<HitSsq1>(),     std::make_shared<HitSsq2>(),   std::make_shared<HitSsqBig>(),
      std::make_shared<HitSsqSmall>(), std::make_shared<HitSsqSum>(), std::make_shared<HitKd>(),
      std::make_shared<Hit2M>(),       std::make_shared<Hit3M>()};
  std::vector<std::string> buckets;
  for (const auto& h : all) buckets.push_back(h->Bucket());
  EXPECT_EQ(buckets, (std::vector<std::string>{"ssq_1", "ssq_2", "ssq_big", "ssq_small",
                                               "ssq_sum.v2", "yl.kd", "2m", "3m"}));
}

TEST(SsqOmitTest, ColdTriplesSharedByThreads) {
  // No call may touch this object before the helper does, or the build would no longer start cold.
  Hit3M triples;
  const codes::ByteBuffer draw = Code({33, 2, 17, 9, 24, 1, 12});
  omit::testing::ExpectColdBuildShared(triples, draw, 5456u, 20);
}

// The real 双色球 history through the omission store.
class SsqHistoryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Shared by the whole suite and freed in TearDownTestSuite; the two extra games are there for
    // SharedBucketsStayApart.
    history_ = new omit::testing::History(lot::kSsq, {lot::kQlc, lot::kDlt});
  }
  static void TearDownTestSuite() { delete history_; }
  static omit::testing::History* history_;
  std::shared_ptr<codec::ssq::Codec> codec_ = codec::ssq::New();
};
omit::testing::History* SsqHistoryTest::history_ = nullptr;

TEST_F(SsqHistoryTest, BlueNumbersAndSums) {
  // Stops here on another history, since the figures below hold for exactly these draws.
  ASSERT_EQ(history_->draws().size(), 3493u);
  EXPECT_EQ(history_->draws().back().numbers, "01 04 16 22 26 31+04");
  // Entry i is the blue number i + 1, its value the draws since it last came: 04, in the newest
  // draw, has 0. The counts add up to 3,493, one blue number a draw.
  const omit::Item blue = history_->Newest(HitSsq2(), *codec_);
  EXPECT_EQ(blue.value,
            (std::vector<uint32_t>{2, 31, 6, 0, 5, 18, 20, 23, 3, 45, 4, 15, 29, 72, 11, 1}));
  EXPECT_EQ(blue.count, (std::vector<uint32_t>{239, 207, 217, 215, 217, 218, 218, 203, 214, 204,
                                               224, 224, 204, 216, 236, 237}));
  const omit::Item sums = history_->Newest(HitSsqSum(), *codec_);
  // The newest reds add up to 1 + 4 + 16 + 22 + 26 + 31 = 100, so class 79 has just been cleared.
  EXPECT_EQ(sums.value[100 - 21], 0u);
  EXPECT_EQ(sums.num[100 - 21], HitSsqSum().Num(100 - 21));

  const auto classes = [](const std::vector<int>& n) {
    return std::vector<size_t>{static_cast<size_t>(n[0] + n[1] + n[2] + n[3] + n[4] + n[5] - 21)};
  };
  const omit::testing::Counted want = omit::testing::Count(history_->draws(), 163, classes);
  EXPECT_EQ(sums.count, want.count);
  EXPECT_EQ(sums.value, want.value);
}

// "2m" (6+1 and 7-of-30) and "yl.kd" (6+1 and 5+2) name categories of two games each; one store
// keeps each game's records apart.
TEST_F(SsqHistoryTest, SharedBucketsStayApart) {
  const auto qlc_codec = codec::qlc::New();
  const auto dlt_codec = codec::dlt::New();
  // Folded alternately, so that each game's pass runs on a store holding the other's records.
  const omit::Item ssq_pairs = history_->Newest(Hit2M(), *codec_);
  const omit::Item qlc_pairs = history_->Newest(lot::kQlc, qlc::Hit2M(), *qlc_codec);
  const omit::Item ssq_span = history_->Newest(HitKd(), *codec_);
  const omit::Item dlt_span = history_->Newest(lot::kDlt, dlt::HitKd(), *dlt_codec);
  EXPECT_EQ(ssq_pairs.value.size(), 528u);
  EXPECT_EQ(qlc_pairs.value.size(), 435u);
  EXPECT_EQ(ssq_span.value.size(), 28u);
  EXPECT_EQ(dlt_span.value.size(), 31u);
  EXPECT_EQ(ssq_pairs.draws, 3493);
  EXPECT_EQ(qlc_pairs.draws, 3005);
  EXPECT_EQ(dlt_span.draws, 2913);
  // Asking again after the other games' passes must give the first answer, which it would not if
  // their records had replaced these.
  EXPECT_EQ(history_->Newest(Hit2M(), *codec_), ssq_pairs);

  // Only the first count numbers enter the span, which leaves the second zone out. The returned
  // lambda captures by value because it outlives the parameters.
  const auto span_of = [](size_t count, int low) {
    return [count, low](const std::vector<int>& n) {
      const auto [lo, hi] = std::minmax_element(n.begin(), n.begin() + static_cast<long>(count));
      return std::vector<size_t>{static_cast<size_t>(*hi - *lo - low)};
    };
  };
  const omit::testing::Counted ssq_want =
      omit::testing::Count(history_->draws(), 28, span_of(6, 5));
  EXPECT_EQ(ssq_span.count, ssq_want.count);
  EXPECT_EQ(ssq_span.value, ssq_want.value);
  // Pairs of the seven basic numbers, the special number left out.
  const auto qlc_draws =
      kelto::testing::ReadCsv(kelto::testing::DataDir() + "/" + kelto::testing::CsvName(lot::kQlc));
  const omit::testing::Counted qlc_want =
      omit::testing::Count(qlc_draws, 435, [](const std::vector<int>& n) {
        // Sorted because the match below pairs basic[i] with p[0] and basic[j] with p[1] only for
        // i < j.
        std::vector<int> basic(n.begin(), n.begin() + 7);
        std::sort(basic.begin(), basic.end());
        std::vector<size_t> c;
        // k numbers the combinations as they come and so is the pair's class; it starts at 0 for
        // each draw and must advance on pairs that do not match too.
        omit::testing::EachCombination(30, 2, [&, k = size_t{0}](const int* p) mutable {
          for (size_t i = 0; i < 7; ++i) {
            for (size_t j = i + 1; j < 7; ++j) {
              if (basic[i] == p[0] && basic[j] == p[1]) c.push_back(k);
            }
          }
          ++k;
        });
        return c;
      });
  EXPECT_EQ(qlc_pairs.count, qlc_want.count);
  EXPECT_EQ(qlc_pairs.value, qlc_want.value);
}

}  // namespace
}  // namespace kelto::features::ssq
