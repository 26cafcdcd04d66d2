/*
 * Turns a history request into one QueryArgs value, either from URL-style parameters (Ctx) or from
 * a JSON object (Value). Both read the mode number first, fix limit and offset, then fill in just
 * the fields that mode uses. The two inputs differ in their handling of bad values, so a change to
 * one does not carry over to the other. String gives a short label for the chosen mode.
 */
#include "db/query_args.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "lib/convert.h"
#include "lib/error.h"
#include "lib/json_util.h"

namespace kelto::db {
namespace {

constexpr std::int64_t kDefaultLimit = 30;

// The year comes from the China calendar: at 17:00 UTC on 31 December it is already the next year
// there.
std::int64_t ChinaYear(std::chrono::system_clock::time_point now) {
  return int(lot::Day(lot::ChinaTime(now)).year());
}

lot::Time ChinaDay(const std::string& text) { return lot::ChinaTime(ParseTime(text)); }

// A JSON integer member; 0 when missing, of another type, or beyond 64 bits.
std::int64_t JsonInt(const Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_number_integer()) return 0;
  // The range check has to come before the signed read, since a number above the signed maximum
  // would otherwise be converted to a wrong value.
  if (it->is_number_unsigned() &&
      it->get<std::uint64_t>() >
          static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
    return 0;
  }
  return it->get<std::int64_t>();
}

// Gives a shared null for a missing key or a parent that is not an object, so lookups can be
// chained without checks. The reference otherwise points into object, which must outlive it.
const Json& JsonMember(const Json& object, const char* key) {
  static const Json kNull;
  if (!object.is_object()) return kNull;
  auto it = object.find(key);
  return it == object.end() ? kNull : *it;
}

lot::Time JsonDate(const Json& range, const char* key) {
  const Json& text = JsonMember(range, key);
  return lot::ParseUtc(text.is_string() ? text.get_ref<const std::string&>() : "");
}

std::string DayText(const lot::Time& t) {
  auto d = lot::Day(t);
  return fmt::format("{:04d}-{:02d}-{:02d}", int(d.year()), unsigned(d.month()), unsigned(d.day()));
}

}  // namespace

QueryArgs QueryArgs::Ctx(const Params& params, std::chrono::system_clock::time_point now) {
  QueryArgs a;
  // Descending unless the parameter is exactly "false"; a missing one also means descending.
  a.desc = FirstArg(params, "desc") != std::optional<std::string>("false");
  a.by = GetInt(std::string_view(Arg(params, "by")));
  a.limit = GetInt(std::string_view(Arg(params, "limit")));
  a.offset = GetInt(std::string_view(Arg(params, "offset")));
  if (a.limit <= 0) a.limit = kDefaultLimit;
  if (a.offset < 0) a.offset = 0;
  switch (a.by) {
    case 1:
      a.issue_min = GetInt(std::string_view(Arg(params, "issue_min")));
      a.issue_max = GetInt(std::string_view(Arg(params, "issue_max")));
      break;
    case 2:
      // The fixed times make both days count in full, from the first second of date_min to the
      // last of date_max.
      a.date_min = ChinaDay(Arg(params, "date_min") + " 00:00:00");
      a.date_max = ChinaDay(Arg(params, "date_max") + " 23:59:59");
      break;
    case 3:
      a.week = Arg(params, "week");
      // SQLite numbers Sunday 0, while requests use 7. The closing comma gives the last digit the
      // same form as the others: "2,7" becomes "2,0,".
      std::replace(a.week.begin(), a.week.end(), '7', '0');
      a.week += ',';
      break;
    case 4:
      // Text that is not a decimal number falls back to the current year, just as a missing year
      // does.
      a.year = ParseDecimal(Arg(params, "year")).value_or(ChinaYear(now));
      break;
    case 5:
      a.same_issue = ParseDecimal(Arg(params, "issue_same")).value_or(1);
      break;
    case 6:
      try {
        a.same_wei = ParseInts(Arg(params, "issue_wei"));
      } catch (const Error&) {
        // Unreadable text selects the last digit 0. A list that parses but is empty is refused
        // below.
        a.same_wei = {0};
      }
      if (a.same_wei.empty()) throw Error("查询尾号至少选一个");
      break;
    default:
      break;
  }
  return a;
}

QueryArgs QueryArgs::Value(const Json* object, std::chrono::system_clock::time_point now) {
  if (!object || !object->is_object()) throw Error("无效查询参数");
  const Json& o = *object;
  QueryArgs a;
  const Json& desc = JsonMember(o, "desc");
  // A missing desc means descending, but one that is present and not a boolean means ascending.
  a.desc = !o.contains("desc") || (desc.is_boolean() && desc.get<bool>());
  a.by = JsonInt(o, "by");
  a.limit = JsonInt(o, "limit");
  a.offset = JsonInt(o, "offset");
  if (a.limit < 1) a.limit = kDefaultLimit;
  if (a.offset < 0) a.offset = 0;
  switch (a.by) {
    case 1: {
      const Json& issue = JsonMember(o, "issue");
      if (issue.is_object()) {
        a.issue_min = JsonInt(issue, "n");
        a.issue_max = JsonInt(issue, "x");
      }
      break;
    }
    case 2: {
      const Json& date = JsonMember(o, "date");
      a.date_min = JsonDate(date, "n");
      a.date_max = JsonDate(date, "x");
      break;
    }
    case 3: {
      // Monday first; the seventh flag is Sunday (0). Flags 8 and 9 add digits that match no
      // weekday; later flags are ignored.
      static constexpr char kDigits[] = {'1', '2', '3', '4', '5', '6', '0', '8', '9'};
      std::vector<bool> flags = ToBoolArray(JsonMember(JsonMember(o, "week"), "w"));
      std::string week;
      for (std::size_t i = 0; i < flags.size() && i < std::size(kDigits); ++i) {
        if (!flags[i]) continue;
        if (!week.empty()) week += ',';
        week += kDigits[i];
      }
      // Flags set for Monday and Sunday give "1,0,"; with no flag set the result is ",", which
      // matches no weekday.
      a.week = week + ',';
      break;
    }
    case 4:
      a.year = JsonInt(o, "year");
      if (a.year == 0) a.year = ChinaYear(now);
      break;
    case 5:
      a.same_issue = JsonInt(o, "issue_same");
      if (a.same_issue == 0) a.same_issue = 1;
      break;
    case 6:
      // An empty list is accepted here, unlike in Ctx; QueryBySameWei then returns no rows.
      a.same_wei = ToIntArray(JsonMember(o, "issue_wei"));
      break;
    default:
      break;
  }
  return a;
}

std::string QueryArgs::String() const {
  switch (by) {
    case 0:
      return fmt::format("近{}期", limit);
    case 1:
      return fmt::format("{}期~{}期", issue_min, issue_max);
    case 2:
      return fmt::format("{}~{}", DayText(date_min), DayText(date_max));
    case 3:
      return fmt::format("周{}", week);
    case 4:
      return fmt::format("年{}", year);
    case 5:
      return fmt::format("同期{}", same_issue);
    case 6:
      return fmt::format("同尾{}", fmt::join(same_wei, ","));
    default:
      return "";
  }
}

}  // namespace kelto::db
