/*
 * Checks the number, sum and pair categories of the 7-of-30 game on hand-made draws, then their
 * count tables against a full enumeration, and last their results over a recorded history. Sum
 * classes start at the smallest sum, 28, and number classes at 1, so the expected indexes are the
 * value less 28 and the number less 1.
 */
#include "features/qlc/omit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>

#include "codec/qlc/qlc.h"
#include "omit/lotto_testing.h"

namespace kelto::features::qlc {
namespace {

using omit::testing::Cleared;
using omit::testing::Code;
using Classes = std::vector<size_t>;

TEST(QlcOmitTest, ClassesOfDraws) {
  HitQlc numbers;
  HitQlcHz sum;
  Hit2M pairs;
  // 1 to 7 add up to 28, the smallest sum, hence class 0; 189 on the next line gives 189 - 28 =
  // 161.
  EXPECT_EQ(Cleared(sum, Code({1, 2, 3, 4, 5, 6, 7})), Classes{0});
  EXPECT_EQ(Cleared(sum, Code({189})), Classes{161});
  // 27 and 190 lie just outside the possible sums 28-189, so they clear nothing.
  EXPECT_EQ(Cleared(sum, Code({27})), Classes{});
  EXPECT_EQ(Cleared(sum, Code({190})), Classes{});
  EXPECT_EQ(Cleared(sum, Code({24, 25, 26, 27, 28, 29, 30})), Classes{161});
  // A draw record's special number, the eighth byte, counts for no category.
  const codes::ByteBuffer record = Code({1, 2, 3, 4, 5, 6, 7, 30});
  EXPECT_EQ(Cleared(sum, record), Classes{0});
  EXPECT_EQ(Cleared(numbers, record), (Classes{0, 1, 2, 3, 4, 5, 6}));
  const Classes low = Cleared(pairs, record);
  // Seven numbers make C(7, 2) = 21 pairs.
  EXPECT_EQ(low.size(), 21u);
  EXPECT_EQ(low.front(), 0u);
  // Pairs are ordered by their lower number: 29 start with 1, 28 with 2, down to 25 with 5, so 135
  // pairs come before 6-7.
  EXPECT_EQ(low.back(), 29u + 28 + 27 + 26 + 25);  // 6-7
  EXPECT_EQ(Cleared(pairs, Code({24, 25, 26, 27, 28, 29, 30})).back(), 434u);
  // Out of order, out of range, too short.
  EXPECT_EQ(Cleared(pairs, Code({7, 3, 5, 1, 6, 2, 4})), low);
  // The 31 is dropped and the six valid numbers still count, giving C(6, 2) = 15 pairs and 6
  // numbers. The sum differs: one bad number voids it altogether, as a partial sum would name a
  // wrong class.
  EXPECT_EQ(Cleared(pairs, Code({1, 2, 3, 4, 5, 6, 31})).size(), 15u);
  EXPECT_EQ(Cleared(numbers, Code({1, 2, 3, 4, 5, 6, 31})).size(), 6u);
  EXPECT_EQ(Cleared(sum, Code({1, 2, 3, 4, 5, 6, 31})), Classes{});
  // A draw that is too short is refused as a whole, unlike one with a number out of range.
  EXPECT_EQ(Cleared(pairs, Code({1, 2, 3, 4, 5, 6})), Classes{});
  EXPECT_EQ(Cleared(sum, Code({1, 2, 3, 4, 5, 6})), Classes{});
}

TEST(QlcOmitTest, CountTablesAndBuckets) {
  const omit::testing::Enumerated e = omit::testing::Enumerate(30, 7);
  // C(30, 7) = 2,035,800, the number of possible draws.
  EXPECT_EQ(e.combinations, 2035800);
  HitQlcHz sum;
  EXPECT_EQ(sum.Len(), 162u);
  EXPECT_EQ(omit::testing::Nums(sum), e.sum);
  const std::vector<int64_t> n = omit::testing::Nums(sum);
  // Every draw has exactly one sum, so the class counts add up to the number of draws.
  EXPECT_EQ(std::accumulate(n.begin(), n.end(), int64_t{0}), 2035800);
  EXPECT_EQ(*std::max_element(n.begin(), n.end()), 38882);
  // Sums 28 and 29 can each be made in one way; 30 in two, by turning the 7 of 1-7 into 9 or the 6
  // and 7 into 7 and 8.
  EXPECT_EQ((std::vector<int64_t>(n.begin(), n.begin() + 5)),
            (std::vector<int64_t>{1, 1, 2, 3, 5}));
  for (size_t i = 0; i < sum.Len(); ++i) EXPECT_DOUBLE_EQ(sum.Cycle(i), 2035800.0 / n[i]);

  HitQlc numbers;
  Hit2M pairs;
  EXPECT_EQ(numbers.Len(), 30u);
  // C(29, 6): the draws that hold one given number.
  EXPECT_EQ(numbers.Num(29), 475020);
  EXPECT_DOUBLE_EQ(numbers.Cycle(0), 30.0 / 7);
  EXPECT_EQ(pairs.Len(), 435u);
  // C(28, 5): the draws that hold both numbers of a pair.
  EXPECT_EQ(pairs.Num(434), 98280);
  // A draw clears 21 of the 435 pairs, so a pair is due about every 20.7 draws.
  EXPECT_DOUBLE_EQ(pairs.Cycle(0), 435.0 / 21);
  EXPECT_EQ(numbers.Bucket(), "qlc");
  EXPECT_EQ(sum.Bucket(), "qlc_hz");
  EXPECT_EQ(pairs.Bucket(), "2m");
}

// The real 七乐彩 history through the omission store: the seven basic numbers, the special
// number left out.
TEST(QlcOmitTest, RealHistory) {
  omit::testing::History history(lot::kQlc);
  const auto codec = codec::qlc::New();
  const size_t draws = history.draws().size();
  // A history of another length ends the test here, before the long comparison.
  ASSERT_EQ(draws, 3005u);
  omit::testing::ExpectHistory(history, *codec,
                               {
                                   {std::make_shared<HitQlc>(),
                                    [](const std::vector<int>& n) {
                                      std::vector<size_t> c;
                                      // The expected classes are worked out from the plain
                                      // numbers, apart from the category code; stopping at seven
                                      // leaves the special number out.
                                      for (size_t i = 0; i < 7; ++i)
                                        c.push_back(static_cast<size_t>(n[i] - 1));
                                      return c;
                                    }},
                                   {std::make_shared<HitQlcHz>(),
                                    [](const std::vector<int>& n) {
                                      // The range ends after the seventh number, so the special
                                      // number stays out of the sum.
                                      return std::vector<size_t>{static_cast<size_t>(
                                          std::accumulate(n.begin(), n.begin() + 7, 0) - 28)};
                                    }},
                               },
                               static_cast<int64_t>(draws));
}

}  // namespace
}  // namespace kelto::features::qlc
