// List queries of the draw history. Only integers the code itself formats ever enter the SQL
// text; every other value is a bound parameter.

#include <fmt/format.h>

#include "db/his.h"
#include "db/query_args.h"
#include "lib/error.h"

namespace kelto::db {
namespace {

// The column order is a contract with List, which reads issue, date, code and since by position, 0
// to 3.
constexpr std::string_view kColumns = "select issue,date,code,since from his ";

std::string Order(bool desc) { return desc ? "order by issue desc" : "order by issue"; }

// Puts the filter first, then the order, then the tail, since SQL wants limit after order by. A
// tail must bring its own leading space, as " limit ?" does.
std::string Sql(std::string_view where, bool desc, std::string_view tail = "") {
  return fmt::format("{}{} {}{}", kColumns, where, Order(desc), tail);
}

// Decimal numbers joined by commas, for an IN list.
std::string IntList(const std::vector<std::int64_t>& values) {
  return fmt::format("{}", fmt::join(values, ","));
}

}  // namespace

// Holds the lock from preparing the statement to its last row and returns rows in the order the
// SQL gives. With full false the SQL may select just issue and date; code and since then keep
// their defaults.
std::vector<lot::Item> His::List(std::string_view sql, const std::function<void(Statement&)>& bind,
                                 bool full) {
  std::lock_guard lock(mu_);
  Statement st = Conn().Prepare(sql);
  // Values must be bound before the first Step; a null bind is for SQL without placeholders.
  if (bind) bind(st);
  std::vector<lot::Item> items;
  while (st.Step()) {
    lot::Item& item = items.emplace_back();
    item.issue = st.Int(0);
    item.date = lot::ParseSql(st.Text(1));
    if (full) {
      item.code = st.Text(2);
      item.since = st.Int(3);
    }
  }
  return items;
}

// A limit of zero or less returns every drawn row and ignores the offset, so Query(0, 5, true)
// skips nothing.
std::vector<lot::Item> His::Query(std::int64_t limit, std::int64_t offset, bool desc) {
  if (limit <= 0) return List(Sql("where ok=1", desc), nullptr);
  return List(Sql("where ok=1", desc, " limit ? offset ?"),
              [&](Statement& st) { st.Bind(1, limit).Bind(2, offset); });
}

// A first of 0 means no lower bound: the newest 30 drawn issues up to last come back in descending
// order, whatever desc says.
std::vector<lot::Item> His::QueryByIssue(std::int64_t first, std::int64_t last, bool desc) {
  if (first == 0) {
    return List(Sql("where ok=1 and issue<=?", true, " limit 30"),
                [&](Statement& st) { st.Bind(1, last); });
  }
  return List(Sql("where ok=1 and issue>=? and issue<=?", desc),
              [&](Statement& st) { st.Bind(1, first).Bind(2, last); });
}

std::vector<lot::Item> His::QueryByDate(const lot::Time& from, const lot::Time& to, bool desc) {
  return List(Sql("where ok=1 and date>=? and date<=?", desc),
              [&](Statement& st) { st.Bind(1, lot::FormatSql(from)).Bind(2, lot::FormatSql(to)); });
}

His::Span His::CountByDate(const lot::Time& from, const lot::Time& to) {
  std::lock_guard lock(mu_);
  Statement st =
      Conn().Prepare("select count(*),min(issue) from his where ok=1 and date>=? and date<=?");
  st.Bind(1, lot::FormatSql(from)).Bind(2, lot::FormatSql(to));
  Span span;
  // An aggregate without group by yields one row even when no draw matches, so an empty range also
  // passes through here, with a count of 0.
  if (st.Step()) span = Span{st.Int(0), st.Int(1)};
  return span;
}

// There is no ok filter here, unlike in QueryByDate, so announced draws without numbers are
// included.
std::vector<lot::Item> His::QueryIssueByDate(const lot::Time& from, const lot::Time& to,
                                             bool desc) {
  return List(Sql("where date>=? and date<=?", desc),
              [&](Statement& st) { st.Bind(1, lot::FormatSql(from)).Bind(2, lot::FormatSql(to)); });
}

std::vector<lot::Item> His::QueryByWeek(std::string_view week, std::int64_t limit,
                                        std::int64_t offset, bool desc) {
  // The weekday is read from the stored wall-clock part: SQLite would first turn a date with
  // "+08:00" into UTC, moving a draw before 08:00 China time to the day before.
  std::string sql = fmt::format(
      "select issue,date,code,since from his  where ok=? and "
      "instr(?, strftime('%w,',substr(date,1,19)) )>0 {} limit ? offset ?",
      Order(desc));
  // Each wanted digit in week needs a comma after it: with "4,0," a Sunday row produces "0," and
  // is found at position 3, while a Monday row's "1," is not found.
  return List(sql, [&](Statement& st) {
    st.Bind(1, std::int64_t{1}).Bind(2, week).Bind(3, limit).Bind(4, offset);
  });
}

// Matches the last three digits of the issue: 131 selects 2026131 and draw 131 of any other year.
std::vector<lot::Item> His::QueryBySameIssue(std::int64_t n, bool desc) {
  return List(Sql("where ok=1 and issue%1000=?", desc), [&](Statement& st) { st.Bind(1, n); });
}

std::vector<lot::Item> His::QueryBySameWei(const std::vector<std::int64_t>& digits,
                                           std::int64_t limit, std::int64_t offset, bool desc) {
  if (digits.empty()) return {};
  std::string where = fmt::format("where ok=1 and issue%10 in ({})", IntList(digits));
  return List(Sql(where, desc, " limit ? offset ?"),
              [&](Statement& st) { st.Bind(1, limit).Bind(2, offset); });
}

// A before of 0 starts from the newest draw; any other value is an exclusive bound, so QueryTop(2,
// 2026130) gives 2026129 and 2026128.
std::vector<lot::Item> His::QueryTop(std::int64_t limit, std::int64_t before) {
  if (before == 0) {
    return List(Sql("where ok=1", true, " limit ?"), [&](Statement& st) { st.Bind(1, limit); });
  }
  return List(Sql("where ok=1 and issue<?", true, " limit ?"),
              [&](Statement& st) { st.Bind(1, before).Bind(2, limit); });
}

// Rows come back newest first, not in the order asked for; unknown or undrawn issues are left out,
// and a repeated issue gives one row.
std::vector<lot::Item> His::QueryIssues(const std::vector<std::int64_t>& issues) {
  if (issues.empty()) return {};
  return List(Sql(fmt::format("where ok=1 and issue in ({})", IntList(issues)), true), nullptr);
}

std::vector<lot::Item> His::Sale() {
  std::string now = NowText();
  // Up to nine rows, earliest first, drawn or not. The statement selects two columns, so List must
  // be told not to read code and since.
  return List(
      "SELECT  issue,date from his where date>= datetime(?,'-7 day') order by date limit 9",
      [&](Statement& st) { st.Bind(1, now); }, false);
}

std::vector<lot::Item> His::Issue() {
  std::string now = NowText();
  return List(
      "select issue,date from his where date<= DATETIME(datetime(?),'+3 days') "
      "order by date desc limit 99",
      [&](Statement& st) { st.Bind(1, now); }, false);
}

// Modes 1, 2, 4 and 5 do not use limit and offset: their filter alone bounds the result.
std::vector<lot::Item> His::ByArgs(const QueryArgs& a) {
  switch (a.by) {
    case 0:
      return Query(a.limit, a.offset, a.desc);
    case 1:
      return QueryByIssue(a.issue_min, a.issue_max, a.desc);
    case 2:
      return QueryByDate(a.date_min, a.date_max, a.desc);
    case 3:
      return QueryByWeek(a.week, a.limit, a.offset, a.desc);
    case 4: {
      std::int64_t first = 0, last = 0;
      // A year beyond the issue range selects nothing.
      if (__builtin_mul_overflow(a.year, 1000, &first) ||
          __builtin_add_overflow(first, 999, &last)) {
        return {};
      }
      // The year 2026 becomes the issues 2026000 to 2026999.
      return QueryByIssue(first, last, a.desc);
    }
    case 5:
      return QueryBySameIssue(a.same_issue, a.desc);
    case 6:
      return QueryBySameWei(a.same_wei, a.limit, a.offset, a.desc);
    default:
      return Query(30, 0, a.desc);
  }
}

}  // namespace kelto::db
