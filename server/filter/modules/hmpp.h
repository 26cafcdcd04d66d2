#pragma once

// The number-match condition (hmpp, "号码匹配"): how many numbers of a code lie in a chosen set
// must be one of the chosen counts. Also the record of the keno neighbour-gap condition
// (kl8/lhjj.h).
// Used by the keno, 5-of-15 and 7-of-30 catalogues: numbers 0-80, counts 0-20.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/numbers.h"
#include "filter/kinds.h"

namespace kelto::filter::modules {

// Parameters, wire {"v": [counts], "c": [numbers], "d"}.
// The flag tables have 256 entries so that any byte and any count of a code (at most 255
// numbers) indexes them; only counts 0-20 and numbers 0-80 are ever set.
struct ParamsHmPp {
  static constexpr int64_t kMaxCount = 20;
  static constexpr int64_t kMaxNumber = 80;

  std::vector<int64_t> value;
  std::vector<int64_t> code;
  bool del = false;
  int64_t max_number = kMaxNumber;  // the game's largest number
  int64_t min_number = 1;           // the smallest; 0 where "c" lists gaps (kl8/lhjj.h)
  std::array<uint8_t, 256> hit{};
  std::array<uint8_t, 256> hit_code{};

  // A null "p" reads nothing. Throws "命中范围为空" when "v" is missing, not an array or empty,
  // then "命中号码为空" likewise for "c"; the reader's error for a member that is not an
  // integer; "无效参数设置" for a count outside 0-20 or a number outside min_number-max_number.
  void Unmarshal(const Json* p);
  // How many numbers of the code are chosen.
  int64_t Num(Numbers x) const {
    int64_t n = 0;
    for (uint8_t v : x) n += hit_code[v];
    return n;
  }
  bool In(Numbers x) const { return hit[static_cast<uint8_t>(Num(x))] != 0; }
  bool Valid() const { return !value.empty(); }
  // "保留|0,1,2": the counts in request order.
  std::string String() const;
};

// The integers of the list `key` of `p` into `values` and their flags (cleared first). Throws
// `missing` when the list is missing, not an array or empty, the reader's error for a member
// that is not an integer, and "无效参数设置" for a value outside min … max (0 ≤ min, max below
// 256): hit counts start at 0, chosen numbers at 1.
void ReadFlags(const Json* p, const char* key, const std::string& missing, int64_t min, int64_t max,
               std::vector<int64_t>& values, std::array<uint8_t, 256>& flags);

// Per-code module; compound codes fail. Execute and Select only read the record.
class FilterHmPp : public SingleCodeKind {
 public:
  explicit FilterHmPp(int64_t max_number = ParamsHmPp::kMaxNumber) : max_number_(max_number) {}
  // Throws the record's errors, and "无效参数设置" for a node without "p".
  void BeforeExecute(std::unique_ptr<Condition> node) override;
  bool Execute(codes::CodeView code) override {
    return !code.IsFs() && limit_.In(code.B()) != limit_.del;
  }
  void Select(const Batch& batch, Selection& sel) override;
  // "f" the text, "v" and "r" whether the count is chosen; the verdict of Execute.
  DebugResult Debug(codes::CodeView code) override;

 private:
  int64_t max_number_;
  ParamsHmPp limit_;
};

}  // namespace kelto::filter::modules
