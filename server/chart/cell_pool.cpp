#include "chart/cell_pool.h"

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

}  // namespace

void* PoolAllocate(size_t bytes) {
  if (bytes < kMinBlock) return ::operator new(bytes);
  const size_t size = BlockSize(bytes);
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
