#pragma once

// Sorting of fixed-stride code records in place: the keys are the first `width` bytes of each
// record of `stride` bytes; the rest of a record travels with it.

#include <cstddef>
#include <cstdint>

namespace kelto::codes {

// In-place most-significant-byte radix sort (no extra memory beyond a few small tables per
// level); insertion sort for small buckets. Not stable.
void SortRecords(uint8_t* base, size_t n, size_t stride, size_t width, bool descending);

// True when every record is in byte order (ascending or descending) with its successor.
bool RecordsSorted(const uint8_t* base, size_t n, size_t stride, size_t width, bool descending);

void ReverseRecords(uint8_t* base, size_t n, size_t stride);

}  // namespace kelto::codes
