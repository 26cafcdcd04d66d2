#pragma once

// A process-wide pool of large cell blocks. A trend table's columns hold megabytes of cells that
// live for one request; handing freed blocks to the next table instead of back to the system
// spares every request the cost of mapping fresh pages. Blocks of 64 KiB up to 1 MiB are
// pooled, in power-of-two sizes, up to 64 MiB held in all; smaller ones go to the heap as usual.
// Blocks of 2 MiB and more are mapped on their own with huge pages asked for, and unmapped when
// freed.
//
// Thread-safety: Allocate and Free are safe from any thread.

#include <cstddef>
#include <new>

namespace kelto::chart {

void* PoolAllocate(size_t bytes);
void PoolFree(void* p, size_t bytes);

template <typename T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() = default;
  template <typename U>
  PoolAllocator(const PoolAllocator<U>&) {}  // NOLINT(google-explicit-constructor)
  T* allocate(size_t n) { return static_cast<T*>(PoolAllocate(n * sizeof(T))); }
  void deallocate(T* p, size_t n) { PoolFree(p, n * sizeof(T)); }
  template <typename U>
  bool operator==(const PoolAllocator<U>&) const {
    return true;
  }
};

}  // namespace kelto::chart
