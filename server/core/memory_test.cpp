#include "core/memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "lib/test_util.h"

namespace kelto::core {
namespace {

constexpr bool kOwnAllocator = testing::kSanitizerAllocator;

// Freed heap memory between blocks still in use stays resident until it is given back.
TEST(GiveBackMemory, ReturnsFreedHeapPastTheStep) {
  // The sanitizer's allocator holds freed blocks in its quarantine, out of malloc_trim's reach.
  if (kOwnAllocator) GTEST_SKIP() << "the C library's allocator is replaced by the sanitizer's";
  constexpr size_t kBlock = 1024;
  constexpr size_t kBlocks = 400 << 10;  // 400 MiB
  GiveBackMemory();                      // settles the figure at rest
  const size_t rest = PrivateResident();
  ASSERT_GT(rest, 0u);
  std::vector<char*> blocks(kBlocks);
  for (char*& b : blocks) {
    b = static_cast<char*>(std::malloc(kBlock));
    std::memset(b, 1, kBlock);
  }
  std::vector<char*> pinned;
  for (size_t i = 0; i < kBlocks; ++i) {
    if (i % 256 == 0) {
      pinned.push_back(blocks[i]);
    } else {
      std::free(blocks[i]);
    }
  }
  const size_t before = PrivateResident();
  ASSERT_GT(before, rest + (300u << 20)) << "the freed blocks stay resident";
  GiveBackMemory(size_t{4} << 30);  // below this step nothing is done
  EXPECT_GT(PrivateResident(), rest + (300u << 20));
  GiveBackMemory();
  EXPECT_LT(PrivateResident(), rest + (64u << 20));
  for (char* b : pinned) std::free(b);
}

// Memory freed after a give-back that found it still in use (another thread's big record,
// written after its request ended) goes back at the next call, though the resident figure
// has not moved since.
TEST(GiveBackMemory, ReturnsWhatWasFreedAfterTheLastGiveBack) {
  if (kOwnAllocator) GTEST_SKIP() << "the C library's allocator is replaced by the sanitizer's";
  constexpr size_t kBlock = 1024;
  constexpr size_t kBlocks = 400 << 10;  // 400 MiB
  GiveBackMemory();
  const size_t rest = PrivateResident();
  std::vector<char*> blocks(kBlocks);
  for (char*& b : blocks) {
    b = static_cast<char*>(std::malloc(kBlock));
    std::memset(b, 1, kBlock);
  }
  GiveBackMemory();  // all of it in use: nothing to give back
  ASSERT_GT(PrivateResident(), rest + (300u << 20));
  std::vector<char*> pinned;
  for (size_t i = 0; i < kBlocks; ++i) {
    if (i % 256 == 0) {
      pinned.push_back(blocks[i]);
    } else {
      std::free(blocks[i]);
    }
  }
  ASSERT_GT(PrivateResident(), rest + (300u << 20)) << "the freed blocks stay resident";
  GiveBackMemory();
  EXPECT_LT(PrivateResident(), rest + (64u << 20));
  for (char* b : pinned) std::free(b);
}

}  // namespace
}  // namespace kelto::core
