#pragma once

// The confinement of a formula process (SCRIPTS.md): once its engine is ready it gives up, for
// good, what running a formula never needs.

#include <cstddef>

namespace kelto::script {

// Limits the process's address space to `address_space` bytes (not in a build with
// AddressSanitizer), writes no core file and no
// file at all, and installs a system-call filter (seccomp) that keeps only memory, time, signal
// and thread calls and reading and writing descriptors already open: no file can be opened, no
// socket made and no process started; such calls fail with EPERM. The filter also holds for
// every thread started later. False when the kernel refused the filter: the caller must not
// run formulas then.
bool Confine(std::size_t address_space);

// The soft limit of the process's processor time: `seconds` beyond what it has used so far;
// past it the kernel ends the process. Allowed after Confine.
void LimitCpu(double seconds);

}  // namespace kelto::script
