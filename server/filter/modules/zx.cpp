/*
 * Reads ordered reference lists and judges a code by the column of hit counts it makes against
 * them. ReadCheck must come before Load, because Load clears the bits of the positions that are
 * not compared. For each code, Runs reduces the column to the longest stretch per hit count.
 * CheckHit tests those stretches item by item and stops at the first refusal, while Debug counts
 * the failures and tests the totals.
 */
#include "filter/modules/zx.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>

#include "codec/positional/positional.h"
#include "codes/code_file.h"
#include "filter/pattern.h"
#include "lib/error.h"
#include "lib/json_util.h"

namespace kelto::filter::modules {

namespace {

[[noreturn]] void ZxBadSettings() { throw Error("无效参数设置"); }

}  // namespace

// An all-true list may be short: [true, true] in a game of five positions compares all five, since
// Compared then ignores the list. [true, false] throws there, and so does a missing list, which
// leaves no true flag.
void ZxReference::ReadCheck(const Json* check, size_t positions) {
  std::vector<bool> flags;
  if (check != nullptr && check->is_array()) flags = ToBoolArray(*check);
  if (std::find(flags.begin(), flags.end(), true) == flags.end()) throw Error("未选择计算位置");
  check_all_ = std::find(flags.begin(), flags.end(), false) == flags.end();
  // Positions past a short list would be left out silently: ask for a full list instead.
  if (!check_all_ && flags.size() < positions) ZxBadSettings();
  check_len_ = std::min(flags.size(), check_.size());
  for (size_t i = 0; i < check_len_; ++i) check_[i] = flags[i];
}

void ZxReference::Load(codes::FCode set) {
  set.ToBin();
  count_ = static_cast<size_t>(set.Count());
  packed_ = dynamic_cast<const codec::positional::Qxc*>(&set.codec()) != nullptr;
  if (packed_) {
    stride_ = 0;
    for (size_t i = 0; i < count_; ++i) stride_ = std::max<size_t>(stride_, set[i].Len());
    bytes_.assign(count_ * stride_, 0);
    for (size_t i = 0; i < count_; ++i) {
      codes::CodeView r = set[i];
      // Byte k belongs to position k / 2, so position 3 owns bytes 6 and 7; zeroed bytes can add
      // no hit.
      for (size_t k = 0; k < r.Len(); ++k) bytes_[i * stride_ + k] = Compared(k / 2) ? r[k] : 0;
    }
  }
  // Moved last, since the loops above read from set; SlowColumn still needs its codec and codes.
  set_ = std::make_shared<codes::FCode>(std::move(set));
}

void ZxReference::Read(const Json* records, ZxRecords kind, const FCodeNew& make) {
  codes::FCode set = ReadZxReferences(records, kind, make);
  if (set.Count() == 0) throw Error("号码为空");
  Load(std::move(set));
}

std::span<const int> ZxReference::SlowColumn(codes::CodeView code) const {
  // One buffer per thread serves every ZxReference, so the returned span is overwritten by the
  // next slow column, even that of another list.
  thread_local std::vector<int> column;
  column.resize(count_);
  codes::ByteBuffer bin(code);
  const codes::Code& codec = set_->codec();
  codec.ToBin(bin);
  const std::span<const bool> check(check_.data(), check_len_);
  for (size_t i = 0; i < count_; ++i) {
    codes::CodeView ref = (*set_)[i];
    if (packed_) {
      // Only a code already in bitmask form comes here: the cleared positions count nothing.
      int h = 0;
      for (size_t k = 0; k < std::min<size_t>(bin.Len(), stride_); ++k) {
        h += std::popcount(unsigned(bin[k] & bytes_[i * stride_ + k]));
      }
      column[i] = h;
    } else {
      // With check_all_ set the flag list may be shorter than the code, so the count without flags
      // is used.
      column[i] = check_all_ ? codec.BinHit(bin, ref) : codec.BinHitBy(bin, ref, check);
    }
  }
  return column;
}

codes::FCode ReadZxReferences(const Json* records, ZxRecords kind, const FCodeNew& make) {
  codes::FCode set = make();
  if (records == nullptr || !records->is_array()) return set;
  for (const Json& r : *records) {
    if (kind == ZxRecords::kLists) {
      const Json* c = Member(r, "c");
      if (c != nullptr && c->is_array()) set.AddStrings(ToStringArray(*c));
      continue;
    }
    codes::File file;
    file.Unmarshal(&r);
    if (file.code.empty() && file.file_name.empty()) continue;
    codes::SkipCommentsResult lines = file.Read();
    if (lines.error) throw *lines.error;
    set.AddStrings(lines.lines);
  }
  return set;
}

std::vector<HitValue> ZxCheckedItems(const Json* h) {
  std::vector<HitValue> items;
  if (h != nullptr && h->is_array()) {
    for (const Json& item : *h) {
      HitValue v;
      v.Unmarshal(&item);
      // Unchecked items are skipped before the range test: one with hit 20 is ignored, a checked
      // one throws. The bound matters because hit later indexes the per-count tables.
      if (!v.check) continue;
      if (v.hit < 0 || v.hit > kZxMaxHit) ZxBadSettings();
      items.push_back(v);
    }
  }
  if (items.empty()) throw Error("未激活命中参数");
  return items;
}

void ZxLxConfig::Unmarshal(const Json* p, const FCodeNew& make, size_t positions) {
  if (p == nullptr) ZxBadSettings();
  error.Unmarshal(Member(p, "e"));
  allow_error = error.Allow();
  file.ReadCheck(Member(p, "c"), positions);
  hit = ZxCheckedItems(Member(p, "h"));
  file.Read(Member(p, "f"), ZxRecords::kFiles, make);
}

std::array<int64_t, kZxMaxHit + 1> ZxLxConfig::Runs(codes::CodeView code) const {
  // Branch-free: hit counts follow no pattern, so a branch per reference would mispredict.
  int64_t longest[256] = {};
  int last = -1;
  int64_t len = 0;
  file.Column(code, [&](int h) {
    len = h == last ? len + 1 : 1;
    last = h;
    // Counts above 15 land in slots that are not copied to runs. The maximum is raised at every
    // step, so the last stretch needs no closing: the column 2, 2, 0, 2, 2, 2 gives 3 for count 2
    // and 1 for count 0.
    int64_t& m = longest[std::min<unsigned>(static_cast<unsigned>(h), 255)];
    m = std::max(m, len);
  });
  std::array<int64_t, kZxMaxHit + 1> runs{};
  std::copy_n(longest, runs.size(), runs.begin());
  return runs;
}

bool ZxLxConfig::CheckHit(codes::CodeView code) const {
  if (file.Empty()) return false;
  const std::array<int64_t, kZxMaxHit + 1> runs = Runs(code);
  int64_t failures = 0;
  int64_t wide = 0;
  for (const HitValue& item : hit) {
    const int64_t b = runs[static_cast<size_t>(item.hit)];
    if (item.range.error.In(b)) continue;
    if (!allow_error) return false;
    // The count is tested as it grows: with the range 0~1 a second failing item makes it 2 and
    // rejects the code.
    if (!error.error.In(++failures)) return false;
    if (!item.range.super.In(b)) ++wide;
    if (!error.super.In(wide)) return false;
  }
  return true;
}

DebugResult FilterZxLx::Debug(codes::CodeView code) {
  Json items = Json::array();
  int64_t k = 0;
  int64_t l = 0;
  if (!limit_.file.Empty()) {
    const std::array<int64_t, kZxMaxHit + 1> runs = limit_.Runs(code);
    for (const HitValue& item : limit_.hit) {
      const int64_t b = runs[static_cast<size_t>(item.hit)];
      Json o = Json::object();
      o["i"] = {{"t", fmt::format("命中{}", item.hit)}};
      o["f"] = "匹配=" + item.range.String();
      o["v"] = b;
      if (item.range.error.In(b)) {
        o["k"] = true;
      } else {
        ++k;
        if (!item.range.super.In(b)) ++l;
      }
      items.push_back(std::move(o));
    }
  }
  // Without references nothing passes. With no failing item the tolerance ranges are not
  // consulted, as in CheckHit.
  const bool pass = !limit_.file.Empty() &&
                    ((k == 0 && l == 0) || (limit_.error.error.In(k) && limit_.error.super.In(l)));
  std::string text = limit_.error.String() + "=" + fmt::format("{},{}", k, l);
  return {CheckNode(Args(), std::move(items), std::move(text)), pass};
}

}  // namespace kelto::filter::modules
