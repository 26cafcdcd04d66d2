#pragma once

#include <cstddef>

namespace kelto::core {

// The process's private resident memory in bytes (resident pages that no file backs); 0 when
// the figure cannot be read.
size_t PrivateResident();

// Gives free heap memory back to the system once the private resident memory stands more than
// `step` bytes above its figure after the last give-back (or its lowest figure seen since), as
// after a request that built and dropped a big structure: the allocator keeps such memory for
// reuse otherwise. Also once it stands more than `step` above its lowest figure while the
// allocator holds more than `step` free, as when the memory was freed after the last give-back
// (at most once a second). Called when a request ends and after other big work; one give-back
// at a time, the other callers go on. Thread-safe.
void GiveBackMemory(size_t step = size_t{256} << 20);

}  // namespace kelto::core
