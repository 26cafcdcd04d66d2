#pragma once

// A batch of complete reference-file records (mzfb.pl over mzfb records, mzdb.pl over mzdb
// records): {"e": {"n", "x"}, "h": [record parameters]}. A failing record fails the candidate
// unless both bounds of "e" are not 0 (a range such as 0~2 leaves the tolerance off); the
// candidate passes when the number of failing records lies in "e".

#include <fmt/format.h>

#include <cstdint>
#include <vector>

#include "filter/sfc/reference.h"
#include "lib/json_util.h"
#include "lib/range.h"

namespace kelto::filter::sfc {

// Record offers Unmarshal(const Json&, const FCodeNew&), bool Pass(const Candidate&),
// RecordReport Report(const Candidate&), its tolerance `error` with String(), and codec().
template <class Record>
struct BatchConfig {
  Range error;
  bool allow_error = false;  // both bounds of "e" are not 0
  std::vector<Record> hit;

  // Throws "无效过滤参数" for a null record, a record's error, then "未激活命中参数" without
  // records.
  void Unmarshal(const Json& p, const FCodeNew& make) {
    error.Unmarshal(Member(p, "e"));
    allow_error = error.Allow();
    if (const Json* h = Member(p, "h"); h != nullptr && h->is_array()) {
      for (const Json& item : *h) {
        Record record;
        record.Unmarshal(RequireParams(&item), make);
        hit.push_back(std::move(record));
      }
    }
    if (hit.empty()) throw Error("未激活命中参数");
  }

  bool CheckHit(codes::CodeView code) const {
    if (hit.empty()) return false;
    const Candidate c = MakeCandidate(code, hit.front().codec());
    int64_t failures = 0;
    for (const Record& record : hit) {
      if (record.Pass(c)) continue;
      if (!allow_error) return false;
      ++failures;
    }
    return error.In(failures);
  }

  // "v": per record {"i": {"t": "#️⃣ n"}, "f": "<its tolerance>=<its result>", "v": its rows,
  // "k" when it passes}; "f": "n~x=<failing records>".
  ConditionReport Debug(codes::CodeView code) const {
    Json records = Json::array();
    int64_t failures = 0;
    if (!hit.empty()) {
      const Candidate c = MakeCandidate(code, hit.front().codec());
      for (size_t i = 0; i < hit.size(); ++i) {
        RecordReport r = hit[i].Report(c);
        const bool pass = hit[i].Pass(c);
        failures += pass ? 0 : 1;
        Json o = Json::object();
        o["i"] = {{"t", fmt::format("#️⃣ {}", i + 1)}};
        o["f"] = hit[i].error.String() + "=" + r.result;
        o["v"] = std::move(r.rows);
        if (pass) o["k"] = true;
        records.push_back(std::move(o));
      }
    }
    return {std::move(records), fmt::format("{}={}", error.String(), failures)};
  }
};

}  // namespace kelto::filter::sfc
