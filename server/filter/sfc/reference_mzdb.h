#pragma once

// Hit comparison of two groups of reference files: mzdb ("命中对比") compares, row by row, how
// many A tickets the candidate hits "ha" times with how many B tickets it hits "hb" times;
// mzdb.pl ("#命中对比 - 批量") is a list of such records; pldb.adv ("#批量对比 🚀🚀🚀") pairs
// files A1 with B1, A2 with B2, … and tests the difference of the best hits of each pair.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "filter/condition.h"
#include "filter/sfc/reference.h"
#include "filter/sfc/reference_batch.h"
#include "lib/range.h"

namespace kelto::filter::sfc {

// Parameters of mzdb, {"e": {"e", "s"}, "c": [flags], "h": [{"c", "ha", "hb", "hit"}],
// "fa": [files], "fb": [files]}.
struct MzDbConfig {
  ErrorRange error;
  bool allow_error = false;  // some bound of "e" is not 0
  Positions check;
  std::vector<HitDifValue> hit;  // the active rows, in order
  RefSet a;
  RefSet b;

  // Throws, in this order: the flags' errors, "无效过滤参数" for an active row whose "ha" or
  // "hb" lies outside 0-519, "未激活命中参数", the file reading's errors (A, then B),
  // "对比号码为空".
  void Unmarshal(const Json& p, const FCodeNew& make);
  // d = A[ha] − B[hb] per row. Without tolerance a row outside its match range fails the
  // candidate; with it, the failing rows must lie in "e"."e" and those also outside their
  // super-match range in "e"."s" (also when there are none).
  bool Pass(const Candidate& c) const;
  bool CheckHit(codes::CodeView code) const {
    return !a.empty() && Pass(MakeCandidate(code, codec()));
  }

  // The report's rows {"i": {"t": "A(ha=n) - B(hb=m)"}, "f": "匹配=…,超匹配=…", "v": d, "k"
  // when in the match range} and the counts "failing,super-failing" over all rows.
  RecordReport Report(const Candidate& c) const;
  // "f": "<e> = <counts>".
  ConditionReport Debug(codes::CodeView code) const;

  const codes::Code& codec() const { return a.codec(); }

 private:
  // The histograms against A and B.
  void Count(const Candidate& c, Histogram& da, Histogram& db) const;
};

// Parameters of mzdb.pl, {"e": {"n", "x"}, "h": [mzdb parameters]}.
using MzDbPlConfig = BatchConfig<MzDbConfig>;

// Parameters of pldb.adv, {"e": {"c", "r"} or a boolean, "h": {"n", "x"}, "fa": [files],
// "fb": [files]}: one set per file entry, paired by place.
struct PlDbConfig {
  Tolerance error;
  RangeDouble hit;  // shown in the report only
  std::vector<RefSet> code_a;
  std::vector<RefSet> code_b;
  std::vector<std::string> file_a;  // the "f" of each entry
  std::vector<std::string> file_b;
  std::shared_ptr<codes::Code> codec;

  // Throws the file reading's errors, "对比号码为空" when "fa" or "fb" has no entry,
  // "两组号码个数不一致" when they differ in length.
  void Unmarshal(const Json& p, const FCodeNew& make);
  // The number of pairs whose best-hit difference lies outside "e"."r"; with "e"."c" on it
  // must lie in "e"."r" itself.
  bool CheckHit(codes::CodeView code) const;
  // "v": per pair {"i": {"t": "#️⃣ n", "f": "A(fa) - B(fb) = x - y "}, "v": x − y, "k" when
  // in "e"."r"}; "f": "<h>=<pairs outside>".
  ConditionReport Debug(codes::CodeView code) const;

 private:
  // Best hit against A(i) minus best hit against B(i).
  int64_t Difference(const Candidate& c, size_t i) const;
};

using FilterMzDb = ReferenceFilter<MzDbConfig>;
using FilterMzDbPl = ReferenceFilter<MzDbPlConfig>;
using FilterPlDb = ReferenceFilter<PlDbConfig>;

}  // namespace kelto::filter::sfc
