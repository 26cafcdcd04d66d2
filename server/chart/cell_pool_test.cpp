#include "chart/cell_pool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace kelto::chart {
namespace {

// Each size is written whole, freed, and asked for again (a pooled block comes back, a mapped
// one is a fresh mapping): every path of Allocate must be freed by the matching path of Free.
TEST(CellPoolTest, BlocksOfEverySizeClassAreWholeAndComeBackFreed) {
  const size_t kib = 1024, mib = kib * kib;
  for (size_t bytes : {size_t{100}, 64 * kib - 1, 64 * kib, mib + 1, 2 * mib - 1, 2 * mib,
                       2 * mib + 1, 40 * mib}) {
    SCOPED_TRACE(bytes);
    for (int round = 0; round < 2; ++round) {
      auto* p = static_cast<unsigned char*>(PoolAllocate(bytes));
      ASSERT_NE(p, nullptr);
      std::memset(p, 0xA5, bytes);
      EXPECT_EQ(p[bytes - 1], 0xA5);
      PoolFree(p, bytes);
    }
  }
  PoolFree(nullptr, 4 * mib);  // nothing to free
}

TEST(CellPoolTest, VectorsGrowAcrossTheMappedSize) {
  std::vector<int, PoolAllocator<int>> v;
  for (int i = 0; i < (3 << 20); ++i) v.push_back(i);  // 12 MiB, through every class
  long long sum = 0;
  for (int x : v) sum += x;
  EXPECT_EQ(sum, (3LL << 20) * ((3LL << 20) - 1) / 2);
}

}  // namespace
}  // namespace kelto::chart
