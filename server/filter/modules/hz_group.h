#pragma once

// The sum-group condition (FilterHzGroup, "和值 - 选位置"): the numbers at chosen positions of
// the code must add up to a value in a range.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "features/numbers.h"
#include "filter/pattern.h"
#include "lib/range.h"

namespace kelto::filter::modules {

// The sum of the bytes whose position flag is set (SumBy).
using SumByFn = int64_t (*)(Numbers code, std::span<const bool> positions);

// Parameters, wire {"v": [positions from 1], "r": {"n", "x"}, "d"}.
struct GroupParams {
  std::vector<int64_t> value;
  Range range;
  bool del = false;

  // Reads "v" (empty unless an array), "d" and "r"; throws the reader's error for a position
  // that is not an integer.
  void Unmarshal(const Json* p);
  bool Valid() const { return range.Valid() && !value.empty(); }
  // Whether sum s lies in the range ("d" not applied).
  bool In(int64_t s) const { return range.In(s); }
  // "保留|位置=1,2,3|和值=5~20".
  std::string String() const;
};
static_assert(ParamRecord<GroupParams>);

class FilterHzGroup : public PatternModule<FilterHzGroup> {
 public:
  // Positions that can be chosen: 1 … kPositions.
  static constexpr size_t kPositions = 21;

  explicit FilterHzGroup(SumByFn f) : f_(f) {}

  // Throws "无效范围设置 %s" (the reader's error), "无效过滤参数" (reversed range or no
  // position) and "无效参数设置" (a position outside 1 … 21).
  void BeforeExecute(std::unique_ptr<Condition> node) override;

  bool Keep(Numbers code) const { return limit_.In(f_(code, checked_)) != limit_.del; }
  bool KeepFs(codes::CodeView) const { return false; }
  Json Value(codes::CodeView code) const { return f_(code.B(), checked_); }
  // A blank, then the record's text.
  std::string Text() const { return " " + limit_.String(); }

 private:
  SumByFn f_;
  GroupParams limit_;
  std::array<bool, kPositions> checked_{};
};

}  // namespace kelto::filter::modules
