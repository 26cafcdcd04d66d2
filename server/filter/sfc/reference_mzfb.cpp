/*
 * Judges a candidate by how many reference tickets it hits a given number of times, or by the peak
 * of that distribution. MzFbConfig fills a histogram with CountHits and tests its rows in Pass,
 * while Report walks the same rows for display. The two maximum configs reduce the histogram to
 * one number through MaxValue, over one set or as A minus B. Unmarshal must fill a config before
 * it can judge anything.
 */
#include "filter/sfc/reference_mzfb.h"

#include <fmt/format.h>

#include "lib/json_util.h"

namespace kelto::filter::sfc {

void MzFbConfig::Unmarshal(const Json& p, const FCodeNew& make) {
  error.Unmarshal(Member(p, "e"));
  allow_error = error.Allow();
  check.Read(Member(p, "c"));
  // This empty set only supplies the codec's length, so that rows can be checked before the files
  // are read; the real tickets replace it below.
  codes::FCode set = make();
  const int64_t positions = set.codec().Len();
  if (const Json* h = Member(p, "h"); h != nullptr && h->is_array()) {
    for (const Json& item : *h) {
      HitValue v;
      v.Unmarshal(&item);
      if (!v.check) continue;
      // The length itself is a valid hit count: 14 positions allow 0 to 14. Pass and Report index
      // the histogram with this value unchecked.
      if (v.hit < 0 || v.hit > positions) throw Error("无效过滤参数");
      hit.push_back(v);
    }
  }
  if (hit.empty()) throw Error("未激活命中参数");
  set = ReadTickets(Member(p, "f"), make);
  if (set.Count() == 0) throw Error("号码为空");
  refs = RefSet(std::move(set));
}

// Tolerance is judged after each failing row, not at the end. With "e" 2~3 the first failing row
// gives failures = 1 and rejects at once, even if a second would follow; with no failing row the
// bounds are not consulted and the candidate passes.
bool MzFbConfig::Pass(const Candidate& c) const {
  if (refs.empty()) return false;
  Histogram d;
  CountHits(c, refs, check, d);
  int64_t failures = 0;
  int64_t wide = 0;
  for (const HitValue& row : hit) {
    const int64_t n = d[static_cast<size_t>(row.hit)];
    if (row.range.error.In(n)) continue;
    if (!allow_error || !error.error.In(++failures)) return false;
    if (!row.range.super.In(n)) ++wide;
    // This also runs when the row stayed inside its super range, so a lower bound above 0 in "s"
    // rejects while wide is still 0.
    if (!error.super.In(wide)) return false;
  }
  return true;
}

// The counts cover all rows, without Pass's early exit, so they may lie inside the tolerance
// although Pass rejected the candidate.
RecordReport MzFbConfig::Report(const Candidate& c) const {
  RecordReport out{Json::array(), {}};
  Histogram d;
  CountHits(c, refs, check, d);
  int64_t j = 0;
  int64_t k = 0;
  for (const HitValue& row : hit) {
    const int64_t n = d[static_cast<size_t>(row.hit)];
    Json o = Json::object();
    o["i"] = {{"t", fmt::format("命中{}", row.hit)}};
    o["f"] = row.range.String();
    o["v"] = n;
    if (row.range.error.In(n)) {
      o["k"] = true;
    } else {
      ++j;
      if (!row.range.super.In(n)) ++k;
    }
    out.rows.push_back(std::move(o));
  }
  out.result = fmt::format("{},{}", j, k);
  return out;
}

ConditionReport MzFbConfig::Debug(codes::CodeView code) const {
  if (refs.empty()) return {Json::array(), error.String() + "=0,0"};
  RecordReport r = Report(MakeCandidate(code, codec()));
  return {std::move(r.rows), error.String() + "=" + r.result};
}

// If the tickets are hit 12, 12 and 0 times, the value is 12, or 2 in count mode because two
// tickets reach the peak.
int64_t MaxValue(const Candidate& c, const RefSet& refs, const Positions& pos, bool count) {
  Histogram d;
  CountHits(c, refs, pos, d);
  return count ? MaxHitCount(d) : MaxHit(d);
}

std::string MaxText(const Range& hit, bool count) {
  return (count ? "命中个数差=" : "命中差=") + hit.String();
}

void MzMaxConfig::Unmarshal(const Json& p, const FCodeNew& make) {
  check.Read(Member(p, "c"));
  count = IsTrue(Member(p, "t"));
  hit.Unmarshal(Member(p, "h"));
  codes::FCode set = ReadTickets(Member(p, "f"), make);
  if (set.Count() == 0) throw Error("号码为空");
  refs = RefSet(std::move(set));
}

int64_t MzMaxConfig::Value(codes::CodeView code) const {
  if (refs.empty()) return 0;
  return MaxValue(MakeCandidate(code, refs.codec()), refs, check, count);
}

ConditionReport MzMaxConfig::Debug(codes::CodeView code) const {
  return {Value(code), MaxText(hit, count)};
}

void MzMaxDiffConfig::Unmarshal(const Json& p, const FCodeNew& make) {
  check.Read(Member(p, "c"));
  count = IsTrue(Member(p, "t"));
  hit.Unmarshal(Member(p, "h"));
  codes::FCode set_a = ReadTickets(Member(p, "fa"), make);
  codes::FCode set_b = ReadTickets(Member(p, "fb"), make);
  if (set_a.Count() == 0 || set_b.Count() == 0) throw Error("对比号码为空");
  a = RefSet(std::move(set_a));
  b = RefSet(std::move(set_b));
}

int64_t MzMaxDiffConfig::Value(codes::CodeView code) const {
  if (a.empty()) return 0;
  const Candidate c = MakeCandidate(code, a.codec());
  // In count mode each side counts tickets at its own peak: two tickets at 12 in A against one at
  // 14 in B gives 1.
  return MaxValue(c, a, check, count) - MaxValue(c, b, check, count);
}

ConditionReport MzMaxDiffConfig::Debug(codes::CodeView code) const {
  return {Value(code), MaxText(hit, count)};
}

}  // namespace kelto::filter::sfc
