// The checkers of the digit games: 3D and 排列3, 排列5, 七星彩.

#include <algorithm>

#include "backtest/hit.h"
#include "codec/p3/p3.h"
#include "codec/p5/p5.h"

namespace kelto::backtest {

namespace {

void AddRow(Rows& rows, int64_t level, int64_t count, float prize) {
  // A count of zero appends nothing, so a draw without winners leaves the row list empty.
  if (count != 0) rows.push_back({level, count, prize});
}

}  // namespace

const std::vector<std::string>& P3::Level() const {
  static const std::vector<std::string> labels = {"直选", "组选3", "组选6"};
  return labels;
}

// The counters are members and are not cleared here: a second call without Reset would append rows
// holding the running totals.
void P3::Add(const codes::FCode& set, codes::CodeView draw) {
  bool full = draw.Len() >= 3;
  // A draw of 777 sets bz_, 155 sets z3_, and 204 or a draw shorter than three sets neither.
  bz_ = full && draw[0] == draw[1] && draw[1] == draw[2];
  z3_ = full && !bz_ && (draw[0] == draw[1] || draw[1] == draw[2] || draw[0] == draw[2]);
  for (size_t k = 0; k < set.Len(); ++k) {
    codes::CodeView code = set[k];
    if (code.IsDel()) continue;
    // The position match is tried first, so a code scores once: 155 against 155 counts in hs1_ and
    // not as a permutation too.
    if (codec::p3::Hit(code, draw) == 3) {
      ++hs1_;
    } else if (!bz_ && codec::p3::HitZu(draw, code) == 3) {
      ++(z3_ ? hs2_ : hs3_);
    }
  }
  AddRow(rows_, 0, hs1_, 1040);
  AddRow(rows_, 1, hs2_, 346);
  AddRow(rows_, 2, hs3_, 173);
}

void P3::Reset() {
  hs1_ = hs2_ = hs3_ = 0;
  rows_ = {};
}

const std::vector<std::string>& P5::Level() const {
  static const std::vector<std::string> labels = {"一等奖"};
  return labels;
}

void P5::Add(const codes::FCode& set, codes::CodeView draw) {
  for (size_t k = 0; k < set.Len(); ++k) {
    codes::CodeView code = set[k];
    if (!code.IsDel() && codec::p5::Hit(code, draw) == 5) ++hs0_;
  }
  AddRow(rows_, 0, hs0_, 100000);
}

void P5::Reset() {
  hs0_ = 0;
  rows_ = {};
}

const std::vector<std::string>& Qxc::Level() const {
  static const std::vector<std::string> labels = {"一等奖", "二等奖", "三等奖",
                                                  "四等奖", "五等奖", "六等奖"};
  return labels;
}

int Qxc::LevelOf(codes::CodeView code, codes::CodeView draw) {
  // The cap of six keeps the seventh position out of the run; it is judged on its own below.
  size_t n = std::min({size_t{code.Len()}, size_t{draw.Len()}, size_t{6}});
  int run = 0, longest = 0;
  for (size_t i = 0; i < n; ++i) {
    // A miss restarts the run: 1230567 against 1234567 has runs of 3 and 2, so longest is 3 and,
    // with the seventh equal, the level is 4.
    run = code[i] == draw[i] ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  bool seventh = code.Len() >= 7 && draw.Len() >= 7 && code[6] == draw[6];
  switch (longest) {
    case 6:
      return seventh ? 0 : 1;
    case 5:
      return seventh ? 2 : 3;
    case 4:
      return seventh ? 3 : 4;
    case 3:
      return seventh ? 4 : 5;
    default:
      // Runs of 0 to 2 are alike: only the seventh position can win here.
      return seventh ? 5 : -1;
  }
}

void Qxc::Add(const codes::FCode& set, codes::CodeView draw) {
  for (size_t k = 0; k < set.Len(); ++k) {
    codes::CodeView code = set[k];
    if (code.IsDel()) continue;
    int level = LevelOf(code, draw);
    if (level >= 0) ++hs_[level];
  }
  static constexpr float kPrize[6] = {5000000, 0, 3000, 500, 30, 5};
  // AddRow tests the count and not the prize, so level 1 still gets its row with prize 0.
  for (int level = 0; level < 6; ++level) AddRow(rows_, level, hs_[level], kPrize[level]);
}

void Qxc::Reset() {
  hs_ = {};
  rows_ = {};
}

}  // namespace kelto::backtest
