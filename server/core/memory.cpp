#include "core/memory.h"

#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>

namespace kelto::core {
namespace {

constexpr int kOwnMapping = 1 << 20;

std::atomic<size_t> g_base{0};  // the figure after the last give-back, or the lowest since
std::atomic<size_t> g_low{0};   // the lowest figure seen: the process at rest
std::atomic<bool> g_busy{false};
std::atomic<int64_t> g_last_held{INT64_MIN / 2};  // steady milliseconds of the last such trim

void Lower(std::atomic<size_t>& figure, size_t now) {
  size_t old = figure.load(std::memory_order_relaxed);
  while ((old == 0 || now < old) &&
         !figure.compare_exchange_weak(old, now, std::memory_order_relaxed)) {
  }
}

}  // namespace

void TuneAllocator() { mallopt(M_MMAP_THRESHOLD, kOwnMapping); }

size_t PrivateResident() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (f == nullptr) return 0;
  unsigned long size = 0, resident = 0, shared = 0;
  const int got = std::fscanf(f, "%lu %lu %lu", &size, &resident, &shared);
  std::fclose(f);
  if (got != 3 || resident < shared) return 0;
  return static_cast<size_t>(resident - shared) * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

void GiveBackMemory(size_t step) {
  const size_t now = PrivateResident();
  if (now == 0) return;
  Lower(g_low, now);
  Lower(g_base, now);
  const size_t base = g_base.load(std::memory_order_relaxed);
  if (now - base <= step) {
    // Memory may also have been freed after the last give-back, on another thread than the
    // one that gave back (a big log record written after its request ended): as resident as
    // before, but free. The allocator's own count tells it from memory in use; that count
    // also keeps pages already given back, and reading it walks every heap's free lists, so
    // it is read at most once a second.
    const int64_t tick = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now().time_since_epoch())
                             .count();
    const int64_t last = g_last_held.load(std::memory_order_relaxed);
    if (now - g_low.load(std::memory_order_relaxed) <= step || tick - last < 1000) return;
    g_last_held.store(tick, std::memory_order_relaxed);
    if (mallinfo2().fordblks <= step) return;
  }
  if (g_busy.exchange(true, std::memory_order_acquire)) return;
  malloc_trim(0);
  g_base.store(PrivateResident(), std::memory_order_relaxed);
  g_busy.store(false, std::memory_order_release);
}

}  // namespace kelto::core
