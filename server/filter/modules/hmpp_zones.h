#pragma once

// The number match of the two-zone lotto games (hmpp, "号码匹配"): the user chooses numbers
// and accepted hit counts per zone; a single code matches when its front numbers among the
// chosen front ones and its back numbers among the chosen back ones are both accepted counts.
// The 5+2 and 6+1 packages bind it to their zone layout (dlt/catalogue.h, ssq/catalogue.h).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "features/numbers.h"
#include "filter/kinds.h"

namespace kelto::filter::modules {

// The zones of one game and the lengths of its tables: counts 0 … max_red / max_blue, numbers
// 1 … top_red / top_blue; the zones' names in the messages.
struct HmPpLayout {
  size_t front;      // front positions 0 … front − 1
  size_t back;       // back positions front … front + back − 1
  int64_t max_red;   // largest front hit count
  int64_t max_blue;  // largest back hit count
  int64_t top_red;   // largest front number
  int64_t top_blue;  // largest back number
  const char* front_name = "前区";
  const char* back_name = "后区";
};

// Parameters, wire {"v": {"r": [front counts], "b": [back counts]}, "c": {"r": [front
// numbers], "b": [back numbers]}, "d"}. The flag tables have 256 entries so that any byte and
// count indexes them; only values inside the layout's lengths are ever set.
struct ParamsHmPpZones {
  explicit ParamsHmPpZones(const HmPpLayout& layout) : layout(layout) {}

  HmPpLayout layout;
  std::vector<int64_t> value_red, value_blue, code_red, code_blue;
  bool del = false;
  std::array<uint8_t, 256> hit_red{}, hit_blue{}, hit_code_red{}, hit_code_blue{};

  // A null "p" reads nothing. A zone whose number list ("c" "r", "c" "b") is missing or empty
  // is left out of the match (every count of it is accepted, its "v" list not read); with
  // neither zone's numbers it throws "请选择要匹配的号码". The counts of a zone with numbers
  // must be listed, else "<front>命中个数为空" ("v" "r") or "<back>命中个数为空" ("v" "b"),
  // with the layout's zone names (前区, 后区; 红球, 蓝球); a member that is not an integer
  // throws the reader's error, a count or number outside the layout's lengths "无效参数设置".
  void Unmarshal(const Json* p);
  // The front and the back hits of a single code.
  std::pair<int64_t, int64_t> Count(Numbers x) const {
    const size_t front = std::min(x.size(), layout.front);
    const size_t end = std::min(x.size(), layout.front + layout.back);
    int64_t r = 0, b = 0;
    for (size_t i = 0; i < front; ++i) r += hit_code_red[x[i]];
    for (size_t i = front; i < end; ++i) b += hit_code_blue[x[i]];
    return {r, b};
  }
  bool In(Numbers x) const {
    const auto [r, b] = Count(x);
    return hit_red[static_cast<uint8_t>(r)] != 0 && hit_blue[static_cast<uint8_t>(b)] != 0;
  }
  // "保留|1,2,3,4,5,6+12=2,3+0": front and back numbers, "=", front and back counts.
  std::string String() const;
};

// Per-code module; compound codes fail. Execute and Select only read the record.
class FilterHmPpZones : public SingleCodeKind {
 public:
  explicit FilterHmPpZones(const HmPpLayout& layout) : limit_(layout) {}

  // Throws the record's errors, and "无效参数设置" for a node without "p".
  void BeforeExecute(std::unique_ptr<Condition> node) override;
  bool Execute(codes::CodeView code) override {
    return !code.IsFs() && limit_.In(code.B()) != limit_.del;
  }
  void Select(const Batch& batch, Selection& sel) override;
  // "f" the text, "v" the hits "%d+%d", "r" true when the code matches (whatever "d" says);
  // the verdict of Execute.
  DebugResult Debug(codes::CodeView code) override;

  const ParamsHmPpZones& limit() const { return limit_; }

 private:
  ParamsHmPpZones limit_;
};

}  // namespace kelto::filter::modules
