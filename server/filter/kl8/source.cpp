#include "filter/kl8/source.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "codec/kl8/kl8.h"
#include "codes/comb.h"
#include "filter/json_util.h"
#include "filter/modules/json_code.h"
#include "lib/error.h"

namespace kelto::filter::kl8 {

namespace {

class ProcMemory : public MemoryInfo {
 public:
  std::optional<uint64_t> Available() const override {
    std::ifstream in("/proc/meminfo");
    std::string line;
    while (std::getline(in, line)) {
      if (line.rfind("MemAvailable:", 0) != 0) continue;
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
  if (b > 128 * kGiB) return 1'000'000'000;
  if (b > 64 * kGiB) return 800'000'000;
  if (b > 32 * kGiB) return 180'000'000;
  if (b > 8 * kGiB) return 50'000'000;
  if (b > 6 * kGiB) return 20'000'000;
  return 10'000'000;
}

std::string GroupThousands(int64_t n) {
  std::string digits = std::to_string(n < 0 ? -n : n);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return n < 0 ? "-" + out : out;
}

codes::FCode Filter::NewCode() const { return codec::kl8::NewFCode(); }

codes::FCode Filter::NewFile(const Json& params) const {
  codes::FCode set = NewCode();
  const std::string text = modules::GetJsonCode(Member(params, "co"));
  set.AddStr(text);
  const int64_t cap = BetCap(memory_->Available());
  const codes::CodeView code = set[0];
  const mpz_class bets =
      code.Style() == 0 ? mpz_class(1) : codes::CountBig(code.Len(), code.Style());
  if (bets >= cap) {
    throw Error(fmt::format("请减少选号个数，最大支持过滤总注数为{}", GroupThousands(cap)));
  }
  return set;
}

}  // namespace kelto::filter::kl8
