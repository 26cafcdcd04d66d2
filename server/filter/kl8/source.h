#pragma once

// The keno code source (game 22): the ticket "co" becomes a code set of one code on the keno
// codec, refused when it stands for more single bets than the memory then available allows.

#include <memory>

#include "codes/bet_cap.h"
#include "filter/module.h"

namespace kelto::filter::kl8 {

// Stateless apart from the shared memory query: safe for concurrent use.
class Filter : public IFilter {
 public:
  explicit Filter(std::shared_ptr<const codes::MemoryInfo> memory = codes::SystemMemory())
      : memory_(std::move(memory)) {}
  codes::FCode NewCode() const override;
  // The ticket of "co" (modules::GetJsonCode) as one code. Throws its error, the codec's, or
  // "请减少选号个数，最大支持过滤总注数为%s" when C(numbers, play size) is not below the cap
  // chosen for this call. A ticket without a play size is one bet.
  codes::FCode NewFile(const Json& params) const override;

 private:
  std::shared_ptr<const codes::MemoryInfo> memory_;
};

}  // namespace kelto::filter::kl8
