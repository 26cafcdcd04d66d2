/*
 * Checks the order of the pair texts, the grouping of a value list with its JSON form, and the
 * length rule, calling KenoPairs and Rank2M directly on hand-made lists.
 */
#include "tools/omit/kl8_2m.h"

#include <gtest/gtest.h>

#include "lib/error.h"

namespace kelto::tools::omit {
namespace {

TEST(KenoPairs, LexicographicTwoDigitTexts) {
  const std::vector<std::string>& pairs = KenoPairs();
  ASSERT_EQ(pairs.size(), 3160u);
  EXPECT_EQ(pairs[0], "01 02");
  EXPECT_EQ(pairs[1], "01 03");
  // 01 has the 79 partners 02 to 80, which fill indexes 0 to 78; the pairs starting with 02 follow
  // from index 79.
  EXPECT_EQ(pairs[78], "01 80");
  EXPECT_EQ(pairs[79], "02 03");
  EXPECT_EQ(pairs.back(), "79 80");
  EXPECT_TRUE(std::is_sorted(pairs.begin(), pairs.end()));
}

TEST(Rank2M, GroupsByValueLargestFirstPairsInOrder) {
  // Four entries are changed below, which leaves 3160 − 4 = 3156 pairs with the value 4.
  std::vector<uint32_t> values(3160, 4);
  values[0] = 9;     // 01 02
  values[79] = 0;    // 02 03
  values[3159] = 9;  // 79 80
  values[5] = 0;     // 01 07
  const std::vector<Item2M> groups = Rank2M(values);
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0].value, 9u);
  EXPECT_EQ(groups[0].code, (std::vector<std::string>{"01 02", "79 80"}));
  EXPECT_EQ(groups[1].value, 4u);
  EXPECT_EQ(groups[1].code.size(), 3156u);
  EXPECT_EQ(groups[2].value, 0u);
  EXPECT_EQ(groups[2].code, (std::vector<std::string>{"01 07", "02 03"}));
  EXPECT_EQ(ToJson(groups)[0].dump(), R"({"c":["01 02","79 80"],"v":9})");
}

TEST(Rank2M, ShortListsAreRejectedLongerOnesReadToThePairCount) {
  // 3159 is one short of the pair count, the largest size still refused.
  for (size_t size : {0u, 80u, 3159u}) {
    try {
      Rank2M(std::vector<uint32_t>(size, 1));
      ADD_FAILURE() << size;
    } catch (const Error& e) {
      EXPECT_STREQ(e.what(), kBadArgs) << size;
    }
  }
  std::vector<uint32_t> longer(3170, 1);
  // The last pair has index 3159. Were index 3165 read, a second group with value 7 would appear.
  longer[3165] = 7;
  const std::vector<Item2M> groups = Rank2M(longer);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].code.size(), 3160u);
}

}  // namespace
}  // namespace kelto::tools::omit
