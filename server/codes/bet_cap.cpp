/*
 * Turns the machine's available memory into two limits by plain arithmetic on a byte count. The
 * probe rereads /proc/meminfo on each call and holds no state, so one shared instance serves all
 * callers without a lock.
 */
#include "codes/bet_cap.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

namespace kelto::codes {

namespace {

class ProcMemory : public MemoryInfo {
 public:
  std::optional<uint64_t> Available() const override {
    std::ifstream in("/proc/meminfo");
    std::string line;
    while (std::getline(in, line)) {
      if (line.rfind("MemAvailable:", 0) != 0) continue;
      // The label is 13 characters long; extraction skips the padding before the number.
      std::istringstream fields(line.substr(13));
      uint64_t kib = 0;
      std::string unit;
      if (!(fields >> kib >> unit) || unit != "kB") return std::nullopt;
      return kib * 1024;
    }
    return std::nullopt;
  }
};

constexpr uint64_t kGiB = uint64_t{1} << 30;

}  // namespace

std::shared_ptr<const MemoryInfo> SystemMemory() {
  static const auto memory = std::make_shared<const ProcMemory>();
  return memory;
}

int64_t BetCap(std::optional<uint64_t> available) {
  if (!available) return 10'000'000;
  const uint64_t b = *available;
  // Strict comparisons from the top down: exactly 128 GiB falls through to the next step and gives
  // 800,000,000.
  if (b > 128 * kGiB) return 1'000'000'000;
  if (b > 64 * kGiB) return 800'000'000;
  if (b > 32 * kGiB) return 180'000'000;
  if (b > 8 * kGiB) return 50'000'000;
  if (b > 6 * kGiB) return 20'000'000;
  return 10'000'000;
}

uint64_t RequestBudget(std::optional<uint64_t> available) {
  if (!available) return kGiB / 4;
  return std::min(*available / 4, 2 * kGiB);
}

}  // namespace kelto::codes
