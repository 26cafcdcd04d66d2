#pragma once

// The neighbour-gap conditions: lhjj ("邻号间距", how many gaps have a chosen value must be a
// chosen count) and the features of lhjj.max and lhjj.min (the largest and smallest gap).
//
// Gaps of a code b0 … bk−1, in stored order and in unsigned bytes: one number gives [0];
// otherwise |bi − bi−1| − 1 for each neighbour pair, then the wrap-around gap b0 − bk−1 + 79
// (for ascending numbers the numbers above the last plus those below the first). Codes that are
// not ascending (or hold a number twice) can give gaps up to 255, which no gap table lists.

#include <cstdint>
#include <memory>
#include <string>

#include "filter/modules/hmpp.h"

namespace kelto::filter::kl8 {

// Calls fn(gap) for each gap of the code; nothing for an empty code.
template <class Fn>
inline void ForEachGap(Numbers x, Fn&& fn) {
  const size_t k = x.size();
  if (k == 0) return;
  if (k == 1) {
    fn(uint8_t{0});
    return;
  }
  for (size_t i = 1; i < k; ++i) {
    const int d = int{x[i]} - int{x[i - 1]};
    fn(static_cast<uint8_t>((d < 0 ? -d : d) - 1));
  }
  fn(static_cast<uint8_t>(int{x[0]} - int{x[k - 1]} + 79));
}

// The smallest and the largest gap; 0 for an empty code.
int64_t LhjjMin(Numbers x);
int64_t LhjjMax(Numbers x);

// The record of ParamsHmPp with "c" the chosen gap values (0-80) and "v" the counts of
// matching gaps (0-20); same errors.
struct ParamsLhJj : modules::ParamsHmPp {
  ParamsLhJj() { min_number = 0; }  // gaps start at 0
  // How many gaps of the code are chosen.
  int64_t Num(Numbers x) const {
    int64_t n = 0;
    ForEachGap(x, [&](uint8_t g) { n += hit_code[g]; });
    return n;
  }
  bool In(Numbers x) const { return hit[static_cast<uint8_t>(Num(x))] != 0; }
  // "保留|1~3,5": the counts as HumanizeRange writes them.
  std::string String() const;
};

// Per-code module; compound codes fail.
class FilterLhJj : public SingleCodeKind {
 public:
  // Throws the record's errors, and "无效参数设置" for a node without "p".
  void BeforeExecute(std::unique_ptr<Condition> node) override;
  bool Execute(codes::CodeView code) override {
    return !code.IsFs() && limit_.In(code.B()) != limit_.del;
  }
  void Select(const Batch& batch, Selection& sel) override;
  // "f" the text, "v" the number of chosen gaps; the verdict of Execute.
  DebugResult Debug(codes::CodeView code) override;

 private:
  ParamsLhJj limit_;
};

}  // namespace kelto::filter::kl8
