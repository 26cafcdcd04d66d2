/*
 * Evaluates conditions on the digits of 3-digit codes, either as plain arithmetic on a digit pair
 * or as lookups in a 100-entry flag table. For the table conditions, BeforeExecute turns the
 * chosen booleans into flags in hit, so it has to run before a code is judged. Execute, Select and
 * Debug then share Matched, which hands the table to the FuncBool given at construction. The
 * delete flag is applied after the match, so it reverses the verdict and leaves the match itself
 * alone.
 */
#include "filter/p3/em.h"

#include <algorithm>

#include "lib/error.h"

namespace kelto::filter::p3 {

namespace {

// Digits up to 9 keep every 10x + y index at 99 or below, inside the flag table.
bool EmStraight(Numbers c) { return c.size() >= 3 && c[0] <= 9 && c[1] <= 9 && c[2] <= 9; }

// Filters hold these two by reference, so they must outlive every filter.
const CodeEmZx kEmZx;
const CodeNm kNm;

std::vector<uint8_t> Iota(size_t n) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(i);
  return v;
}

std::vector<std::string> DigitTitles() {
  std::vector<std::string> t;
  for (int d = 0; d < 10; ++d) t.push_back(std::to_string(d));
  return t;
}

}  // namespace

// May be negative: 0 and 9 give -9, which CodeEmc::Ds shifts to index 0.
int64_t F01Diff(Numbers c) { return int64_t{c[0]} - c[1]; }
int64_t F02Diff(Numbers c) { return int64_t{c[0]} - c[2]; }
int64_t F12Diff(Numbers c) { return int64_t{c[1]} - c[2]; }
int64_t F01Em(Numbers c) { return 10 * int64_t{c[0]} + c[1]; }
int64_t F02Em(Numbers c) { return 10 * int64_t{c[0]} + c[2]; }
int64_t F12Em(Numbers c) { return 10 * int64_t{c[1]} + c[2]; }

int64_t CodeEmZx::Ds(Numbers code, const uint8_t* hit) const {
  if (!EmStraight(code)) return 0;
  uint8_t s0 = code[0], s1 = code[1], s2 = code[2];
  // Three exchanges sort the digits: 5 1 3 becomes 1 5 3, then 1 3 5, so entries 13, 15 and 35 are
  // read. Only entries with the smaller digit first are ever set.
  if (s0 > s1) std::swap(s0, s1);
  if (s1 > s2) std::swap(s1, s2);
  if (s0 > s1) std::swap(s0, s1);
  return (hit[10 * s0 + s1] | hit[10 * s0 + s2] | hit[10 * s1 + s2]) != 0 ? 1 : 0;
}

int64_t CodeNm::Ds(Numbers code, const uint8_t* hit) const {
  if (!EmStraight(code)) return 0;
  // Bitwise and works because the flags are only 0 or 1.
  return (hit[code[0]] & hit[code[1]] & hit[code[2]]) != 0 ? 1 : 0;
}

// Reads three digits unchecked; the caller must have verified the code.
std::vector<std::string> FZx2M(Numbers code) {
  std::array<uint8_t, 3> s = {code[0], code[1], code[2]};
  std::sort(s.begin(), s.end());
  std::vector<std::string> out;
  const std::pair<int, int> pairs[] = {{0, 1}, {0, 2}, {1, 2}};
  for (auto [x, y] : pairs) {
    std::string t = {static_cast<char>('0' + s[x]), static_cast<char>('0' + s[y])};
    if (std::find(out.begin(), out.end(), t) == out.end()) out.push_back(std::move(t));
  }
  return out;
}

const std::array<uint8_t, 55>& PairIndex() {
  static const std::array<uint8_t, 55> t = [] {
    std::array<uint8_t, 55> a{};
    size_t i = 0;
    for (int x = 0; x < 10; ++x) {
      // Starting y at x yields 10 + 9 + ... + 1 = 55 entries, filling the array exactly; 11 lands
      // at index 10.
      for (int y = x; y < 10; ++y) a[i++] = static_cast<uint8_t>(10 * x + y);
    }
    return a;
  }();
  return t;
}

const std::vector<std::string>& PairTitles() {
  static const std::vector<std::string> t = [] {
    std::vector<std::string> v;
    for (uint8_t p : PairIndex()) {
      v.push_back({static_cast<char>('0' + p / 10), static_cast<char>('0' + p % 10)});
    }
    return v;
  }();
  return t;
}

void FilterPickValue::BeforeExecute(std::unique_ptr<Condition> node) {
  Bind(std::move(node));
  limit = modules::BoolValue();
  limit.Unmarshal(P());
  // Bounds the slots_ index in the loop below; a shorter list leaves the remaining slots unchosen.
  if (limit.value.size() > slots_.size()) throw Error("无效参数设置");
  if (std::find(limit.value.begin(), limit.value.end(), true) == limit.value.end()) {
    throw Error(empty_);
  }
  // Clears flags left by an earlier call.
  hit.fill(0);
  for (size_t i = 0; i < limit.value.size(); ++i) {
    // For pairs, boolean 11 sets hit[12]; for digits, boolean i sets hit[i].
    if (limit.value[i]) hit[slots_[i]] = 1;
  }
  limit.title = titles_;
}

bool FilterPickValue::Matched(Numbers code) const { return F.Ds(code, hit.data()) > 0; }

bool FilterPickValue::Execute(codes::CodeView code) {
  if (code.IsFs()) return ExecuteFs(code);
  return Matched(code.B()) != limit.del;
}

bool FilterPickValue::ExecuteFs(codes::CodeView code) {
  // Both Fs functions return 0, so a compound code passes only when del is set.
  return (F.Fs(code, hit.data()) > 0) != limit.del;
}

void FilterPickValue::Select(const Batch& batch, Selection& sel) {
  const bool del = limit.del;
  Narrow(batch, sel, [this, del](Numbers b) { return Matched(b) != del; });
}

DebugResult FilterPickValue::Debug(codes::CodeView code) {
  const bool pass = Execute(code);
  const bool straight = !code.IsFs() && EmStraight(code.B());
  Json o = CheckNode(Args(), straight ? Json(Shown(code.B())) : Json(""), limit.String());
  // Records the match before del is applied, so "r" can be true on a code that fails.
  if (straight && Matched(code.B())) o["r"] = true;
  return {std::move(o), pass};
}

FilterZx2mValue::FilterZx2mValue()
    : FilterPickValue(kEmZx, std::vector<uint8_t>(PairIndex().begin(), PairIndex().end()),
                      PairTitles(), "二码组选为空") {}

std::string FilterZx2mValue::Shown(Numbers code) const {
  std::string out;
  for (const std::string& t : FZx2M(code)) {
    if (!out.empty()) out += ',';
    out += t;
  }
  return out;
}

FilterZxNmValue::FilterZxNmValue()
    : FilterPickValue(kNm, Iota(10), DigitTitles(), "组选号码为空") {}

std::string FilterZxNmValue::Shown(Numbers code) const {
  std::array<uint8_t, 3> s = {code[0], code[1], code[2]};
  std::sort(s.begin(), s.end());
  std::string out;
  for (size_t i = 0; i < 3; ++i) {
    // Sorting made equal digits adjacent: 3 1 3 shows as 1,3.
    if (i > 0 && s[i] == s[i - 1]) continue;
    if (!out.empty()) out += ',';
    out += static_cast<char>('0' + s[i]);
  }
  return out;
}

}  // namespace kelto::filter::p3
