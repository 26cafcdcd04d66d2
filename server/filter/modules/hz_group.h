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


  // Throws "无效范围设置 %s" (the reader's error), "无效过滤参数" (reversed range or no
  // position) and "无效参数设置" (a position outside 1 … 21).
  void BeforeExecute(std::unique_ptr<Condition> node) override;

  bool Keep(Numbers code) const { return limit_.In(Sum(code)) != limit_.del; }
  bool KeepFs(codes::CodeView) const { return false; }
  Json Value(codes::CodeView code) const { return Sum(code.B()); }
  // A blank, then the record's text.
  std::string Text() const { return " " + limit_.String(); }

 private:
  // The sum of the numbers at the chosen positions the code has (SumBy over the flags), from
  // the positions listed once, inline in the scan.
  int64_t Sum(Numbers code) const {
    int64_t s = 0;
    for (size_t i = 0; i < chosen_count_; ++i) {
      const uint8_t at = chosen_[i];
      if (at < code.size()) s += code[at];
    }
    return s;
  }

  GroupParams limit_;
  std::array<uint8_t, kPositions> chosen_{};  // distinct, from 0
  size_t chosen_count_ = 0;
};

}  // namespace kelto::filter::modules
