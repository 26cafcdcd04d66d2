// The checkers of the football pools (进球彩, 足彩9场, 足彩14场) and the choice of a checker by
// game.

#include <algorithm>

#include "backtest/hit.h"
#include "lot/id.h"

namespace kelto::backtest {

int Pool::Matches(codes::CodeView code, codes::CodeView draw) {
  // Positions past the shorter of the two are not compared and so cannot match.
  size_t n = std::min(code.Len(), draw.Len());
  int matches = 0;
  for (size_t i = 0; i < n; ++i) {
    uint8_t d = draw[i];
    uint8_t c = code[i];
    // This must come before the comparison: two 254s would otherwise count as equal, and a 254 in
    // the code would match a void draw position.
    if (d == codes::kNotPlayed || c == codes::kNotPlayed) continue;
    if (c == d || d == kAnyResult) ++matches;
  }
  return matches;
}

const std::vector<std::string>& Pool::Level() const {
  static const std::vector<std::string> one = {"一等奖"};
  static const std::vector<std::string> two = {"一等奖", "二等奖"};
  return second_ ? two : one;
}

void Pool::Add(const codes::FCode& set, codes::CodeView draw) {
  for (size_t k = 0; k < set.Len(); ++k) {
    codes::CodeView code = set[k];
    if (code.IsDel()) continue;
    int matches = Matches(code, draw);
    // The count must be exact: ten matches in the nine-match pool win nothing.
    if (matches == full_) {
      // Without the second_ test a one-level pool would append rows at position 1, past the end of
      // its single label.
      ++hs1_;
    } else if (second_ && matches == full_ - 1) {
      ++hs2_;
    }
  }
  if (hs1_ != 0) rows_.push_back({0, hs1_, 0});
  if (hs2_ != 0) rows_.push_back({1, hs2_, 0});
}

void Pool::Reset() {
  hs1_ = hs2_ = 0;
  rows_ = {};
}

// Each call makes a new checker with its own counters; callers must handle null for other games.
std::unique_ptr<Hit> NewHit(codes::GameId game) {
  switch (game) {
    case lot::k3d:
    case lot::kP3:
      return std::make_unique<P3>();
    case lot::kP5:
      return std::make_unique<P5>();
    case lot::kQxc:
      return std::make_unique<Qxc>();
    case lot::kJqc:
      return std::make_unique<Jqc>();
    case lot::kRx9:
      return std::make_unique<Zc9>();
    case lot::kZc14:
      return std::make_unique<Zc14>();
    case lot::kKl8:
      return std::make_unique<Kl8>();
    default:
      return nullptr;
  }
}

}  // namespace kelto::backtest
