// The checker of 快乐8 (pick 1 to 10 of 80, twenty numbers drawn).

#include <fmt/format.h>

#include <array>
#include <utility>

#include "backtest/hit.h"
#include "codec/kl8/kl8.h"
#include "lib/error.h"

namespace kelto::backtest {

namespace {

// Prize tiers of plays 3 to 10: numbers drawn → position of the label, best tier first. Play
// 10 has no tier at position 38.
using Tier = std::pair<int, int>;
const std::vector<Tier>& Tiers(int play) {
  static const std::array<std::vector<Tier>, 11> tiers = {{
      {},
      {},
      {},
      {{3, 2}, {2, 3}},
      {{4, 4}, {3, 5}, {2, 6}},
      {{5, 7}, {4, 8}, {3, 9}},
      {{6, 10}, {5, 11}, {4, 12}, {3, 13}},
      {{7, 14}, {6, 15}, {5, 16}, {4, 17}, {0, 18}},
      {{8, 19}, {7, 20}, {6, 21}, {5, 22}, {4, 23}, {0, 24}},
      {{9, 25}, {8, 26}, {7, 27}, {6, 28}, {5, 29}, {4, 30}, {0, 31}},
      {{10, 32}, {9, 33}, {8, 34}, {7, 35}, {6, 36}, {5, 37}, {0, 39}},
  }};
  return tiers[play];
}

// Most numbers of a compound ticket of plays 5 to 10, and the message past it.
struct Limit {
  int most;
  const char* message;
};
constexpr Limit kLimits[] = {
    {72, "选五复式最多支持选择72个号码"}, {50, "选六复式最多支持选择50个号码"},
    {37, "选七复式最多支持选择37个号码"}, {31, "选八复式最多支持选择31个号码"},
    {29, "选九复式最多支持选择29个号码"}, {27, "选十复式最多支持选择27个号码"},
};

}  // namespace

const std::vector<std::string>& Kl8::Level() const {
  static const std::vector<std::string> labels = {
      "中1",                                                    // play 1
      "中2",                                                    // play 2
      "中3",  "中2",                                            // play 3
      "中4",  "中3", "中2",                                     // play 4
      "中5",  "中4", "中3",                                     // play 5
      "中6",  "中5", "中4", "中3",                              // play 6
      "中7",  "中6", "中5", "中4", "中0",                       // play 7
      "中8",  "中7", "中6", "中5", "中4", "中0",                // play 8
      "中9",  "中8", "中7", "中6", "中5", "中4", "中0",         // play 9
      "中10", "中9", "中8", "中7", "中6", "中5", "中4", "中0",  // play 10
  };
  return labels;
}

void Kl8::Check(std::string_view ticket) const {
  codes::ByteBuffer code = codec::kl8::New()->New(ticket);
  int play = code.Style();
  if (!code.IsFs() || play < 5 || play > 10) return;
  const Limit& limit = kLimits[play - 5];
  if (code.Len() > limit.most) throw Error(limit.message);
}

void Kl8::Add(const codes::FCode& set, codes::CodeView draw) {
  if (set.Len() == 0) return;
  int play = set[0].Style();
  if (play < 1 || play > 10) return;
  std::array<bool, 256> drawn{};
  for (size_t i = 0; i < draw.Len(); ++i) drawn[draw[i]] = true;

  int64_t all = 0;  // plays 1 and 2: codes with every number drawn
  for (size_t k = 0; k < set.Len(); ++k) {
    codes::CodeView code = set[k];
    if (code.IsDel()) continue;
    size_t h = 0;
    for (size_t i = 0; i < code.Len(); ++i) h += drawn[code[i]] ? 1 : 0;
    if (play <= 2) {
      if (code.Len() > 0 && h == code.Len()) ++all;
    } else if (h < hs1_.size()) {
      ++hs1_[h];
    }
  }
  if (play <= 2) {
    if (all != 0) rows_.push_back({play - 1, all, 0});
    return;
  }
  for (const auto& [hits, position] : Tiers(play)) {
    if (hs1_[hits] != 0) rows_.push_back({position, hs1_[hits], 0});
  }
}

void Kl8::Reset() {
  hs1_ = {};
  rows_ = {};
}

}  // namespace kelto::backtest
