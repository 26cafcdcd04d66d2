#include "core/memory.h"

#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

namespace kelto::core {
namespace {

std::atomic<size_t> g_base{0};
std::atomic<bool> g_busy{false};

}  // namespace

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
  size_t base = g_base.load(std::memory_order_relaxed);
  if (base == 0 || now < base) {
    g_base.compare_exchange_strong(base, now, std::memory_order_relaxed);
    return;
  }
  if (now - base <= step) return;
  if (g_busy.exchange(true, std::memory_order_acquire)) return;
  malloc_trim(0);
  g_base.store(PrivateResident(), std::memory_order_relaxed);
  g_busy.store(false, std::memory_order_release);
}

}  // namespace kelto::core
