#pragma once

// The cap on the single bets one ticket may stand for, chosen by the machine's available
// memory: the keno source and the pools' compound split refuse tickets past it.

#include <cstdint>
#include <memory>
#include <optional>

namespace kelto::codes {

// The machine's available physical memory. Implementations are safe for concurrent use.
class MemoryInfo {
 public:
  virtual ~MemoryInfo() = default;
  // Bytes available now; empty when the query fails.
  virtual std::optional<uint64_t> Available() const = 0;
};

// The system's figure: MemAvailable of /proc/meminfo.
std::shared_ptr<const MemoryInfo> SystemMemory();

// The single-bet cap for the available bytes: above 128 GiB 1,000,000,000; above 64 GiB
// 800,000,000; above 32 GiB 180,000,000; above 8 GiB 50,000,000; above 6 GiB 20,000,000;
// otherwise, and for a failed query, 10,000,000. The bounds are exact (bytes against k·2^30).
int64_t BetCap(std::optional<uint64_t> available);

// The bytes one request may plan to hold at its peak: a quarter of the available bytes, at most
// 2 GiB; 256 MiB for a failed query.
uint64_t RequestBudget(std::optional<uint64_t> available);

}  // namespace kelto::codes
