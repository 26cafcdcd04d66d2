#pragma once

// The keno code source (game 22): the ticket "co" becomes a code set of one code on the keno
// codec, refused when it stands for more single bets than the memory then available allows.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "filter/module.h"

namespace kelto::filter::kl8 {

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

// "50,000,000": decimal with a comma between groups of three digits.
std::string GroupThousands(int64_t n);

// Stateless apart from the shared memory query: safe for concurrent use.
class Filter : public IFilter {
 public:
  explicit Filter(std::shared_ptr<const MemoryInfo> memory = SystemMemory())
      : memory_(std::move(memory)) {}
  codes::FCode NewCode() const override;
  // The ticket of "co" (modules::GetJsonCode) as one code. Throws its error, the codec's, or
  // "请减少选号个数，最大支持过滤总注数为%s" when C(numbers, play size) is not below the cap
  // chosen for this call. A ticket without a play size is one bet.
  codes::FCode NewFile(const Json& params) const override;

 private:
  std::shared_ptr<const MemoryInfo> memory_;
};

}  // namespace kelto::filter::kl8
