/*
 * Checks both limit functions against tables of byte counts, trying each bound of the cap at the
 * exact GiB value and one byte above it.
 */
#include "codes/bet_cap.h"

#include <gtest/gtest.h>

#include <string>

namespace kelto::codes {
namespace {

constexpr uint64_t kGiB = uint64_t{1} << 30;

TEST(BetCapTest, CapByAvailableMemory) {
  struct Case {
    std::optional<uint64_t> bytes;
    int64_t cap;
  };
  const Case cases[] = {
      {std::nullopt, 10'000'000},      {0, 10'000'000},
      {6 * kGiB, 10'000'000},          {6 * kGiB + 1, 20'000'000},
      {8 * kGiB, 20'000'000},          {8 * kGiB + 1, 50'000'000},
      {20 * kGiB, 50'000'000},         {32 * kGiB, 50'000'000},
      {32 * kGiB + 1, 180'000'000},    {64 * kGiB, 180'000'000},
      {64 * kGiB + 1, 800'000'000},    {128 * kGiB, 800'000'000},
      {128 * kGiB + 1, 1'000'000'000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BetCap(c.bytes), c.cap) << (c.bytes ? std::to_string(*c.bytes) : "failed query");
  }
  // Reads the real /proc/meminfo, so it holds only on a machine that has this line in kB.
  EXPECT_TRUE(SystemMemory()->Available().has_value()) << "this machine reports MemAvailable";
}

TEST(BetCapTest, RequestBudgetIsAQuarterOfAvailableUpTo2GiB) {
  // The last row shows the division dropping its remainder: (2^30 + 3) / 4 is 2^28.
  const std::pair<std::optional<uint64_t>, uint64_t> cases[] = {
      {std::nullopt, kGiB / 4}, {0, 0},
      {4 * kGiB, kGiB},         {8 * kGiB, 2 * kGiB},
      {64 * kGiB, 2 * kGiB},    {kGiB + 3, kGiB / 4}};
  for (const auto& [bytes, budget] : cases) EXPECT_EQ(RequestBudget(bytes), budget);
}

}  // namespace
}  // namespace kelto::codes
