/*
 * Compares a candidate's hits against two groups of reference tickets, A and B. MzDbConfig pools
 * each group into one set, turns each set into a histogram through Count, and lets Pass and Report
 * test the same difference per row, once for the verdict and once for display. PlDbConfig keeps
 * one set per file entry and compares the best hits of the sets that share an index. Unmarshal has
 * to run first, on a fresh config, because it appends to the row and set lists.
 */
#include "filter/sfc/reference_mzdb.h"

#include <fmt/format.h>

#include "lib/json_util.h"

namespace kelto::filter::sfc {

void MzDbConfig::Unmarshal(const Json& p, const FCodeNew& make) {
  error.Unmarshal(Member(p, "e"));
  allow_error = error.Allow();
  check.Read(Member(p, "c"));
  if (const Json* h = Member(p, "h"); h != nullptr && h->is_array()) {
    constexpr int64_t kTop = static_cast<int64_t>(features::kHitValues) - 1;
    for (const Json& item : *h) {
      HitDifValue v;
      v.Unmarshal(&item);
      // Inactive rows are dropped before the bounds test, so an out-of-range index in one raises
      // no error.
      if (!v.check) continue;
      // Pass and Report use hit_a and hit_b as histogram indexes without another test, so this
      // bound must hold for each stored row.
      if (v.hit_a < 0 || v.hit_a > kTop || v.hit_b < 0 || v.hit_b > kTop) {
        throw Error("无效过滤参数");
      }
      hit.push_back(v);
    }
  }
  if (hit.empty()) throw Error("未激活命中参数");
  codes::FCode set_a = ReadTickets(Member(p, "fa"), make);
  codes::FCode set_b = ReadTickets(Member(p, "fb"), make);
  // Both groups are read before either is judged, so a read error in B is reported even when A is
  // empty. The counts must be taken before the moves below.
  if (set_a.Count() == 0 || set_b.Count() == 0) throw Error("对比号码为空");
  a = RefSet(std::move(set_a));
  b = RefSet(std::move(set_b));
}

void MzDbConfig::Count(const Candidate& c, Histogram& da, Histogram& db) const {
  CountHits(c, a, check, da);
  CountHits(c, b, check, db);
}

// Without tolerance the first failing row decides. With it the loop runs to the end, since a lower
// bound can only be judged on the final counts. For "e" 0~1 and "s" 0~0, one row with d = -1,
// match range 0~0 and super range -1~1 gives failures = 1 and wide = 0 and passes; two such rows
// give failures = 2 and are rejected.
bool MzDbConfig::Pass(const Candidate& c) const {
  if (a.empty()) return false;
  Histogram da;
  Histogram db;
  Count(c, da, db);
  int64_t failures = 0;
  int64_t wide = 0;
  for (const HitDifValue& row : hit) {
    const int64_t d =
        int64_t{da[static_cast<size_t>(row.hit_a)]} - db[static_cast<size_t>(row.hit_b)];
    if (row.range.error.In(d)) continue;
    if (!allow_error) return false;
    ++failures;
    if (!row.range.super.In(d)) ++wide;
  }
  return !allow_error || (error.error.In(failures) && error.super.In(wide));
}

// Unlike Pass, this visits each row even when tolerance is off, so the counts can go beyond the
// row that rejected the candidate. It does not test for empty sets; Debug does that before
// calling.
RecordReport MzDbConfig::Report(const Candidate& c) const {
  RecordReport out{Json::array(), {}};
  Histogram da;
  Histogram db;
  Count(c, da, db);
  int64_t failures = 0;
  int64_t wide = 0;
  for (const HitDifValue& row : hit) {
    const int32_t na = da[static_cast<size_t>(row.hit_a)];
    const int32_t nb = db[static_cast<size_t>(row.hit_b)];
    const int64_t d = int64_t{na} - nb;
    Json o = Json::object();
    o["i"] = {{"t", fmt::format("A({}={}) - B({}={})", row.hit_a, na, row.hit_b, nb)}};
    o["f"] = fmt::format("匹配={},超匹配={}", row.range.error.String(), row.range.super.String());
    o["v"] = d;
    if (row.range.error.In(d)) {
      o["k"] = true;
    } else {
      ++failures;
      if (!row.range.super.In(d)) ++wide;
    }
    out.rows.push_back(std::move(o));
  }
  out.result = fmt::format("{},{}", failures, wide);
  return out;
}

ConditionReport MzDbConfig::Debug(codes::CodeView code) const {
  if (a.empty()) return {Json::array(), error.String() + " = 0,0"};
  RecordReport r = Report(MakeCandidate(code, a.codec()));
  return {std::move(r.rows), error.String() + " = " + r.result};
}

void PlDbConfig::Unmarshal(const Json& p, const FCodeNew& make) {
  error.Unmarshal(Member(p, "e"));
  hit.Unmarshal(Member(p, "h"));
  // The codec comes from a fresh set, so one encoded candidate serves all the pairs.
  codec = make().codec_ptr();
  // Each entry becomes its own set, and one without tickets is kept as an empty set, so later
  // pairs do not shift. The name is pushed together with the set, which keeps both lists on the
  // same index.
  const auto read = [&make](const Json* files, std::vector<RefSet>& sets,
                            std::vector<std::string>& names) {
    if (files == nullptr || !files->is_array()) return;
    for (const Json& entry : *files) {
      codes::FCode set = make();
      std::string name;
      AddTickets(entry, set, &name);
      sets.emplace_back(std::move(set));
      names.push_back(std::move(name));
    }
  };
  read(Member(p, "fa"), code_a, file_a);
  read(Member(p, "fb"), code_b, file_b);
  // This counts entries, not tickets. Equal lengths are what allow an index into code_a to be used
  // on code_b, file_a and file_b.
  if (code_a.empty() || code_b.empty()) throw Error("对比号码为空");
  if (code_a.size() != code_b.size()) throw Error("两组号码个数不一致");
}

int64_t PlDbConfig::Difference(const Candidate& c, size_t i) const {
  const Positions all;
  return int64_t{BestHit(c, code_a[i], all)} - BestHit(c, code_b[i], all);
}

// One range serves twice, for each difference and then for the number of pairs outside it. With
// 0~1, differences 0, 14, 0 leave one pair outside and pass, while 0, -14, 14 leave two outside
// and fail.
bool PlDbConfig::CheckHit(codes::CodeView code) const {
  if (!error.check) return true;
  if (code_a.empty()) return false;
  const Candidate c = MakeCandidate(code, *codec);
  int64_t outside = 0;
  for (size_t i = 0; i < code_a.size(); ++i) outside += error.range.In(Difference(c, i)) ? 0 : 1;
  return error.range.In(outside);
}

// The differences are judged by error.range even when error.check is off, so pairs may lack "k"
// although CheckHit accepts the candidate.
ConditionReport PlDbConfig::Debug(codes::CodeView code) const {
  Json pairs = Json::array();
  int64_t outside = 0;
  if (!code_a.empty()) {
    const Candidate c = MakeCandidate(code, *codec);
    const Positions all;
    for (size_t i = 0; i < code_a.size(); ++i) {
      const int x = BestHit(c, code_a[i], all);
      const int y = BestHit(c, code_b[i], all);
      const int64_t d = int64_t{x} - y;
      Json o = Json::object();
      o["i"] = {{"t", fmt::format("#️⃣ {}", i + 1)},
                {"f", fmt::format("A({}) - B({}) = {} - {} ", file_a[i], file_b[i], x, y)}};
      o["v"] = d;
      if (error.range.In(d)) {
        o["k"] = true;
      } else {
        ++outside;
      }
      pairs.push_back(std::move(o));
    }
  }
  return {std::move(pairs), fmt::format("{}={}", hit.String(), outside)};
}

}  // namespace kelto::filter::sfc
