/*
 * Turns the chosen places into match indices once, then tests each code by counting the matches
 * whose outcome is priced inside the odds range. BeforeExecute must run first, since Value reads
 * the odds, the match list and the odds range it fills; Keep and Debug both compare that count
 * with the count range.
 */
#include "filter/sfc/odds_value.h"

#include <array>
#include <numeric>

#include "filter/pattern.h"
#include "lib/error.h"
#include "lib/json_util.h"

namespace kelto::filter::sfc {

namespace {

constexpr size_t kValueFlags = 15;

}  // namespace

void FilterOddsValue::BeforeExecute(std::unique_ptr<Condition> node) {
  odds_ = features::sfc::LoadOdds(Odds());
  Bind(std::move(node));
  const Json* check = Member(P(), "c");
  std::vector<int64_t> places;
  try {
    if (check != nullptr && check->is_array()) places = ToIntArray(*check);
  } catch (const Error&) {
    places.clear();
  }
  // Flags drop repeats and fix the order: "c" of [3, 1, 3] selects places 1 and 3 once each.
  std::array<bool, kValueFlags> checked{};
  for (int64_t p : places) {
    if (p < 1 || static_cast<uint64_t>(p) > kValueFlags) throw Error("场次选择有误");
    checked[static_cast<size_t>(p - 1)] = true;
  }
  if (places.empty()) throw Error("场次选择有误");
  const int64_t mode = IntOf(Member(P(), "t"));
  del_ = ReadDelete(P());
  range_ = RangeDouble();
  range_.Unmarshal(Member(P(), "r"));
  count_ = Range();
  count_.Unmarshal(Member(P(), "n"));

  std::vector<int> order(odds_.size());
  if (mode == 1) {
    order = odds_.IDValue().Index();
  } else {
    std::iota(order.begin(), order.end(), 0);
  }
  match_.clear();
  for (size_t p = 0; p < kValueFlags; ++p) {
    if (!checked[p]) continue;
    // A flag may be in range yet point past the odds: with 14 matches, place 15 is index 14 and is
    // refused.
    if (p >= order.size()) throw Error("无效过滤参数");
    match_.push_back(order[p]);
  }
}

int64_t FilterOddsValue::Value(Outcomes code) const {
  int64_t n = 0;
  for (int m : match_) {
    const size_t at = static_cast<size_t>(m);
    if (at >= code.size()) continue;
    const uint8_t e = code[at];
    // The outcome byte indexes the odds row, so 254, 255 and other bytes must be ruled out first.
    if ((e == 3 || e == 1 || e == 0) && range_.In(odds_.B()[at][e])) ++n;
  }
  return n;
}

DebugResult FilterOddsValue::Debug(codes::CodeView code) {
  const int64_t v = Value(code.B());
  const bool pass = count_.In(v) != del_;
  Json o = CheckNode(Args(), v, std::string(TextForm(del_, count_.String())));
  o["r"] = pass;
  return {std::move(o), pass};
}

}  // namespace kelto::filter::sfc
