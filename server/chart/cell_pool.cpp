#include "chart/cell_pool.h"

#include <sys/mman.h>

#include <bit>
#include <mutex>
#include <vector>

namespace kelto::chart {
namespace {

constexpr size_t kMinBlock = size_t{64} << 10;
constexpr size_t kMaxHeld = size_t{64} << 20;
constexpr int kBuckets = 40;

struct Pool {
  std::mutex mu;
  std::vector<void*> free[kBuckets];  // by log2 of the block size
  size_t held = 0;
};

Pool& ThePool() {
  static Pool* pool = new Pool();  // lives until exit: tables may be freed by any thread
  return *pool;
}

size_t BlockSize(size_t bytes) { return std::bit_ceil(bytes); }

// Blocks of this size and more are mapped on their own and asked for huge pages: a wide table
// touches hundreds of megabytes of fresh cells, and one fault per 2 MiB instead of per 4 KiB is
// most of the cost of making them. They go back to the system when freed.
constexpr size_t kMappedBlock = size_t{2} << 20;

void* MapBlock(size_t size) {
  void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  madvise(p, size, MADV_HUGEPAGE);  // advice only: small pages when refused
  return p;
}

}  // namespace

void* PoolAllocate(size_t bytes) {
  if (bytes < kMinBlock) return ::operator new(bytes);
  const size_t size = BlockSize(bytes);
  if (size >= kMappedBlock) return MapBlock(size);
  const int bucket = std::countr_zero(size);
  if (bucket < kBuckets) {
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mu);
    if (!pool.free[bucket].empty()) {
      void* p = pool.free[bucket].back();
      pool.free[bucket].pop_back();
      pool.held -= size;
      return p;
    }
  }
  return ::operator new(size);
}

void PoolFree(void* p, size_t bytes) {
  if (!p) return;
  if (bytes < kMinBlock) {
    ::operator delete(p);
    return;
  }
  const size_t size = BlockSize(bytes);
  if (size >= kMappedBlock) {
    munmap(p, size);
    return;
  }
  const int bucket = std::countr_zero(size);
  if (bucket < kBuckets) {
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mu);
    if (pool.held + size <= kMaxHeld) {
      pool.free[bucket].push_back(p);
      pool.held += size;
      return;
    }
  }
  ::operator delete(p);
}

}  // namespace kelto::chart
