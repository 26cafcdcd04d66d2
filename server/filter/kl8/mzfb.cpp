/*
 * Compares a keno code with a list of reference codes, each reduced to a two-word mask, and judges
 * how many references share exactly k numbers with it. Unmarshal reads the levels, the tolerance
 * and the references once; after that Histogram supplies the counts for both CheckHit and the
 * report. The verdict handed out with the report is that of Execute, because CheckHit applies the
 * tolerance while it is still counting misses.
 */
#include "filter/kl8/mzfb.h"

#include <fmt/format.h>

#include <bit>

#include "codes/code_file.h"
#include "lib/error.h"
#include "lib/json_util.h"

namespace kelto::filter::kl8 {

NumberMask MaskOf(codes::CodeView code) {
  NumberMask m;
  if (code.IsBin()) {
    // Byte i holds bits 8i to 8i + 7, so number 64 starts as bit 63 of the first word.
    for (size_t i = 0; i < code.Len() && i < 16; ++i)
      m.w[i / 8] |= uint64_t{code[i]} << (8 * (i % 8));
    // Bit b of the bitmask form is number b + 1.
    m.w[1] = (m.w[1] << 1) | (m.w[0] >> 63);
    // Shifted last, because the line above still needs the old top bit of this word to carry
    // number 64 into bit 0 of w[1].
    m.w[0] <<= 1;
    return m;
  }
  for (size_t i = 0; i < code.Len(); ++i) {
    const uint8_t n = code[i];
    if (n < 128) m.w[n / 64] |= uint64_t{1} << (n % 64);
  }
  return m;
}

void MzFbConfig::Unmarshal(const Json* p) {
  if (p == nullptr || p->is_null()) return;
  error = ErrorRange();
  error.Unmarshal(Member(p, "e"));
  allow_error = error.Allow();
  hit.clear();
  if (const Json* h = Member(p, "h"); h != nullptr && h->is_array()) {
    for (const Json& e : *h) {
      HitValue v;
      v.Unmarshal(&e);
      // Skipped before the range check, so an inactive level with an id outside 0-20 is no error.
      if (!v.check) continue;
      if (v.hit < 0 || v.hit > kMaxLevel) throw Error("无效参数设置");
      hit.push_back(v);
    }
  }
  if (hit.empty()) throw Error("未激活命中参数");
  codes::FCode set = new_fcode();
  files.clear();
  if (const Json* f = Member(p, "f"); f != nullptr && f->is_array()) {
    for (const Json& e : *f) {
      codes::File source;
      source.Unmarshal(&e);
      // A source without lines and without a file name gives no codes (not an open error).
      if (source.code.empty() && source.file_name.empty()) continue;
      codes::SkipCommentsResult lines = source.Read();
      if (lines.error) throw *lines.error;
      set.AddStrings(lines.lines);
      if (!source.file_name.empty()) files.push_back(source.file_name);
    }
  }
  if (set.Count() == 0) throw Error("号码为空");
  file.clear();
  file.reserve(static_cast<size_t>(set.Count()));
  for (size_t i = 0; i < set.List().size(); ++i) file.push_back(MaskOf(set[i]));
}

std::array<int64_t, kMaxLevel + 1> MzFbConfig::Histogram(codes::CodeView code) const {
  std::array<int64_t, kMaxLevel + 1> h{};
  const NumberMask c = MaskOf(code);
  for (const NumberMask& r : file) {
    const int k = std::popcount(c.w[0] & r.w[0]) + std::popcount(c.w[1] & r.w[1]);
    // Masks of large codes can overlap in more than 20 numbers; no level asks for that, and the
    // check keeps the index inside the array.
    if (k <= kMaxLevel) ++h[static_cast<size_t>(k)];
  }
  return h;
}

bool MzFbConfig::CheckHit(codes::CodeView code) const {
  if (hit.empty()) return true;
  const auto h = Histogram(code);
  int64_t misses = 0;
  int64_t super_misses = 0;
  for (const HitValue& level : hit) {
    const int64_t a = h[static_cast<size_t>(level.hit)];
    if (level.range.error.In(a)) continue;
    if (!allow_error) return false;
    ++misses;
    // Tested on the running count: with the bounds 2~2 the first miss gives 1 and rejects at once,
    // whatever the later levels hold.
    if (!error.error.In(misses)) return false;
    if (!level.range.super.In(a)) ++super_misses;
    if (!error.super.In(super_misses)) return false;
  }
  return true;
}

MzFbConfig::Report MzFbConfig::Debug(codes::CodeView code) const {
  Report r;
  r.levels = Json::array();
  const auto h = Histogram(code);
  int64_t j = 0;
  int64_t k = 0;
  for (const HitValue& level : hit) {
    const int64_t a = h[static_cast<size_t>(level.hit)];
    Json o = Json::object();
    o["i"] = {{"t", fmt::format("命中{}", level.hit)}};
    o["f"] = level.range.error.String() + " " + level.range.super.String();
    o["v"] = a;
    const bool in = level.range.error.In(a);
    if (in) o["k"] = true;
    r.levels.push_back(std::move(o));
    if (!in) {
      ++j;
      if (!level.range.super.In(a)) ++k;
    }
  }
  r.summary = fmt::format("{},{}", j, k);
  r.pass = (j == 0 && k == 0) || (error.error.In(j) && error.super.In(k));
  return r;
}

void FilterMzFb::BeforeExecute(std::unique_ptr<Condition> node) {
  Bind(std::move(node));
  config_ = MzFbConfig();
  // Must be set before Unmarshal, which calls it to make the reference set.
  config_.new_fcode = new_fcode_;
  config_.Unmarshal(P());
}

DebugResult FilterMzFb::Debug(codes::CodeView code) {
  MzFbConfig::Report r = config_.Debug(code);
  Json o = ReportHead(Args());
  o["v"] = std::move(r.levels);
  o["f"] = config_.error.String() + "=" + r.summary;
  return {std::move(o), Execute(code)};
}

}  // namespace kelto::filter::kl8
