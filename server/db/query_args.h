#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "db/readers.h"
#include "lib/json.h"
#include "lot/time.h"

namespace kelto::db {

// A stretch of a game's past draws, chosen by one of seven modes (`by`), with direction,
// limit and offset. Only the fields of the chosen mode take part. Plain value. Forms: FORMAT.md.
//
//   by  selection                            His::ByArgs runs
//   0   the latest draws                     Query(limit, offset, desc)
//   1   issue_min..issue_max                 QueryByIssue(issue_min, issue_max, desc)
//   2   date_min..date_max                   QueryByDate(date_min, date_max, desc)
//   3   weekdays in week                     QueryByWeek(week, limit, offset, desc)
//   4   one year                             QueryByIssue(year*1000, year*1000+999, desc)
//   5   issue number same_issue every year   QueryBySameIssue(same_issue, desc)
//   6   last issue digits same_wei           QueryBySameWei(same_wei, limit, offset, desc)
//   *   the latest 30                        Query(30, 0, desc)
struct QueryArgs {
  std::int64_t by = 0;
  std::int64_t limit = 0;
  std::int64_t offset = 0;
  std::int64_t issue_min = 0;
  std::int64_t issue_max = 0;
  lot::Time date_min;
  lot::Time date_max;
  bool desc = false;
  std::string week;  // weekday digits each followed by ",": 0 Sunday, 1 Monday .. 6 Saturday
  std::int64_t year = 0;
  std::int64_t same_issue = 0;
  std::vector<std::int64_t> same_wei;

  // From URL query arguments (first occurrence of each key). Throws kelto::Error only in mode
  // 2 (a date that is not YYYY-MM-DD) and mode 6 (no digit: "查询尾号至少选一个"). `now` gives the
  // current year of mode 4 (China time).
  static QueryArgs Ctx(const Params& params, std::chrono::system_clock::time_point now =
                                                 std::chrono::system_clock::now());
  // From a JSON object; throws "无效查询参数" for a missing object, and the reader's error for
  // a bad date (mode 2) or array element (modes 3 and 6).
  static QueryArgs Value(const Json* object, std::chrono::system_clock::time_point now =
                                                 std::chrono::system_clock::now());

  // The short caption: "近30期", "2026001期~2026030期", "周2,4,0,", "同尾3,8" and so on.
  std::string String() const;

  friend bool operator==(const QueryArgs&, const QueryArgs&) = default;
};

}  // namespace kelto::db
