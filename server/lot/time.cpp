/*
 * Converts between Time, an instant with a display offset, and its text forms. The parsers move
 * one TimeReader from left to right through ReadDate, ReadClock and ReadZone, then FromWall
 * subtracts the offset to get the instant. Formatting goes the other way: Wall adds the offset and
 * Format splits the sum into fields. The parsers differ in the separator they take, in whether
 * seconds may be missing and in what a missing zone means.
 */
#include "lot/time.h"

#include <fmt/format.h>

#include <cstdint>
#include <optional>

#include "lib/convert.h"
#include "lib/error.h"

namespace kelto::lot {
namespace {

using namespace std::chrono;
using Nanos = sys_time<nanoseconds>;

sys_days ReadDate(TimeReader& r) {
  int y = r.Number(4);
  r.Expect('-');
  int m = r.Number(2);
  r.Expect('-');
  int d = r.Number(2);
  // Every later step counts nanoseconds in 64 bits.
  if (y < kMinYear || y > kMaxYear) r.Fail(fmt::format("年份超出范围({}-{})", kMinYear, kMaxYear));
  // Two digits give at most 99, which chrono's month and day store unchanged, so ok() judges the
  // number as written. It also catches dates such as February 30.
  year_month_day ymd{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
  if (!ymd.ok()) r.Fail("日期超出范围");
  return sys_days{ymd};
}

nanoseconds ReadClock(TimeReader& r, bool seconds_optional) {
  int h = r.Number(2);
  r.Expect(':');
  int mi = r.Number(2);
  int s = 0;
  nanoseconds frac{0};
  // With optional seconds, "21:15" ends here and s stays 0; otherwise the missing colon is an
  // error.
  if (!seconds_optional || r.Peek(':')) {
    r.Expect(':');
    s = r.Number(2);
    if (r.Take('.')) frac = r.Fraction();
  }
  // Refuses 24:00 as well as a leap second written as 60.
  if (h > 23 || mi > 59 || s > 59) r.Fail("时刻超出范围");
  return hours{h} + minutes{mi} + seconds{s} + frac;
}

// "Z" or "+hh:mm"/"-hh:mm"; nullopt when the text has no zone here.
std::optional<int> ReadZone(TimeReader& r) {
  if (r.Take('Z')) return 0;
  int sign = r.Take('+') ? 1 : (r.Take('-') ? -1 : 0);
  if (sign == 0) return std::nullopt;
  int h = r.Number(2);
  r.Expect(':');
  int m = r.Number(2);
  if (h > 23 || m > 59) r.Fail("时区超出范围");
  // The sign covers hours and minutes together: "-05:30" gives -(18000 + 1800) = -19800.
  return sign * (h * 3600 + m * 60);
}

// 07:30 on December 1 at +08:00 becomes 23:30 UTC on November 30.
Time FromWall(sys_days date, nanoseconds clock, int offset) {
  return Time{Nanos{date.time_since_epoch() + clock} - seconds{offset}, offset};
}

// The result has the type of an instant but holds local wall time; use it only to split into
// fields.
Nanos Wall(const Time& t) { return t.utc + seconds{t.offset}; }

// 120 ms become ".120000000" and then ".12". Zero returns early, so the trimming loop always meets
// another digit.
std::string FormatFraction(nanoseconds ns) {
  if (ns.count() == 0) return "";
  std::string digits = fmt::format(".{:09d}", ns.count());
  while (digits.back() == '0') digits.pop_back();
  return digits;
}

std::string FormatOffset(int offset) {
  char sign = offset < 0 ? '-' : '+';
  // Works on the absolute value, since dividing a negative offset would put signs into the fields:
  // -19800 gives 5 and 330 % 60 = 30.
  int a = offset < 0 ? -offset : offset;
  return fmt::format("{}{:02d}:{:02d}", sign, a / 3600, a / 60 % 60);
}

std::string Format(const Time& t, char sep, bool zulu) {
  Nanos wall = Wall(t);
  // floor picks the day already begun even before 1970, which keeps the time of day non-negative.
  sys_days date = floor<days>(wall);
  year_month_day ymd{date};
  hh_mm_ss<nanoseconds> tod{wall - date};
  std::string zone = zulu && t.offset == 0 ? "Z" : FormatOffset(t.offset);
  return fmt::format("{:04d}-{:02d}-{:02d}{}{:02d}:{:02d}:{:02d}{}{}", int(ymd.year()),
                     unsigned(ymd.month()), unsigned(ymd.day()), sep, tod.hours().count(),
                     tod.minutes().count(), tod.seconds().count(), FormatFraction(tod.subseconds()),
                     zone);
}

}  // namespace

Time ChinaTime(Nanos utc) { return Time{utc, kChinaOffset}; }

Time ChinaClock(int y, unsigned m, unsigned d, int h, int mi, int s) {
  sys_days date{year{y} / month{m} / day{d}};
  return FromWall(date, hours{h} + minutes{mi} + seconds{s}, kChinaOffset);
}

year_month_day Day(const Time& t) { return year_month_day{floor<days>(Wall(t))}; }

hh_mm_ss<nanoseconds> TimeOfDay(const Time& t) {
  Nanos wall = Wall(t);
  return hh_mm_ss<nanoseconds>{wall - floor<days>(wall)};
}

std::string FormatRfc3339(const Time& t) { return Format(t, 'T', true); }

std::string FormatSql(const Time& t) { return Format(t, ' ', false); }

Time ParseRfc3339(std::string_view text) {
  TimeReader r(text);
  sys_days date = ReadDate(r);
  r.Expect('T');
  nanoseconds clock = ReadClock(r, false);
  std::optional<int> zone = ReadZone(r);
  // The dereference below relies on Fail not returning.
  if (!zone) r.Fail("缺少时区");
  r.ExpectEnd();
  return FromWall(date, clock, *zone);
}

Time ParseSql(std::string_view text) {
  TimeReader r(text);
  sys_days date = ReadDate(r);
  nanoseconds clock{0};
  // Without a separator the clock stays at zero, so a bare date means midnight.
  if (r.Take(' ') || r.Take('T')) clock = ReadClock(r, true);
  std::optional<int> zone = ReadZone(r);
  r.ExpectEnd();
  return FromWall(date, clock, zone.value_or(kChinaOffset));
}

Time ParseUtc(std::string_view text) {
  TimeReader r(text);
  sys_days date = ReadDate(r);
  r.Expect('T');
  nanoseconds clock = ReadClock(r, false);
  // No zone is read, so even a trailing "Z" counts as surplus text.
  r.ExpectEnd();
  return FromWall(date, clock, 0);
}

}  // namespace kelto::lot
