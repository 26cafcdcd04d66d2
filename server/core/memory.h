#pragma once

#include <cstddef>

namespace kelto::core {

// Fixes the C library allocator's threshold for giving a block its own mapping at 1 MiB. The
// allocator otherwise raises that threshold to the largest block freed so far (up to 32 MiB),
// and with it the free top of each thread's heap it keeps (64 MiB), which malloc_trim does
// not give back: a request body or a set of codes then stays resident in the heap of every
// worker it passed through. Blocks of 1 MiB and more are unmapped when freed. Called once at
// start-up, before the workers start.
void TuneAllocator();

// The process's private resident memory in bytes (resident pages that no file backs); 0 when
// the figure cannot be read.
size_t PrivateResident();

// Gives free heap memory back to the system once the private resident memory stands more than
// `step` bytes above its figure after the last give-back (or its lowest figure seen since), as
// after a request that built and dropped a big structure: the allocator keeps such memory for
// reuse otherwise. Also once it stands more than `step` above its lowest figure while the
// allocator holds more than `step` free, as when the memory was freed after the last give-back
// (the allocator's count read at most once a second). Called when a request ends and after
// other big work; one give-back at a time, the other callers go on. The default step is small,
// so the free memory that runs spread over the workers' heaps is given back before it piles up.
// Thread-safe.
void GiveBackMemory(size_t step = size_t{4} << 20);

}  // namespace kelto::core
