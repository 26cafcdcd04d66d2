/*
 * Tests the conversions between Time and text on fixed examples, with expected instants built from
 * chrono literals or ChinaClock. Equality of Time covers the offset as well as the instant, so the
 * parse tests also check which zone was kept. The failure tests run through tables of bad input
 * and check the kelto::Error, in some cases down to its full message.
 */
#include "lot/time.h"

#include <gtest/gtest.h>

#include "lib/error.h"

namespace kelto::lot {
namespace {

using namespace std::chrono;

TEST(Time, ChinaClockIsEightHoursAheadOfUtc) {
  // An early hour is chosen so that the UTC date is still November 30; Day must nevertheless
  // report December 1.
  Time t = ChinaClock(2026, 12, 1, 7, 30, 0);
  EXPECT_EQ(t.utc, sys_days{2026y / 11 / 30} + 23h + 30min);
  EXPECT_EQ(Day(t), 2026y / 12 / 1);
  EXPECT_EQ(TimeOfDay(t).hours(), 7h);
}

TEST(Time, Formats) {
  Time t = ChinaClock(2026, 12, 1, 21, 15, 0);
  EXPECT_EQ(FormatRfc3339(t), "2026-12-01T21:15:00+08:00");
  EXPECT_EQ(FormatSql(t), "2026-12-01 21:15:00+08:00");
  // The same instant at offset 0 reads 13:15. The two formats differ here: "Z" in RFC 3339,
  // "+00:00" in the database text.
  Time frac{t.utc + 120ms, 0};
  EXPECT_EQ(FormatRfc3339(frac), "2026-12-01T13:15:00.12Z");
  EXPECT_EQ(FormatSql(frac), "2026-12-01 13:15:00.12+00:00");
  // 13:15 UTC less 5:30 is 07:45. One nanosecond shows that leading zeros of the fraction are
  // kept.
  Time west{t.utc + 1ns, -(5 * 3600 + 30 * 60)};
  EXPECT_EQ(FormatSql(west), "2026-12-01 07:45:00.000000001-05:30");
}

TEST(Time, ParsesStoredDates) {
  struct Case {
    const char* text;
    Time want;
  };
  Time t = ChinaClock(2026, 12, 1, 21, 15, 0);
  // The UTC cases name the same instant as t but expect offset 0; texts without a zone expect the
  // China offset.
  const Case cases[] = {
      {"2026-12-01 21:15:00+08:00", t},
      {"2026-12-01T21:15:00+08:00", t},
      {"2026-12-01 13:15:00Z", Time{t.utc, 0}},
      {"2026-12-01 13:15:00+00:00", Time{t.utc, 0}},
      {"2026-12-01 21:15:00", t},
      {"2026-12-01 21:15", t},
      {"2026-12-01 21:15:00.5+08:00", Time{t.utc + 500ms, kChinaOffset}},
      {"2026-12-01", ChinaClock(2026, 12, 1)},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseSql(c.text), c.want) << c.text;
  for (const char* bad : {"", "2026-12-1", "2026-13-01", "2026-02-30 00:00:00",
                          "2026-12-01 24:00:00", "2026-12-01 21:15:00+8", "2026-12-01x"}) {
    EXPECT_THROW(ParseSql(bad), Error) << bad;
  }
}

TEST(Time, Rfc3339RoundTrip) {
  // The second time lies before 1970, with a negative count. The third needs all nine fraction
  // digits, and its offset of one hour west moves the printed date back to 2025-12-31.
  for (Time t : {ChinaClock(2003, 2, 23, 21, 30), Time{sys_days{1969y / 7 / 20} + 1ns, 0},
                 Time{sys_days{2026y / 1 / 1} + 999999999ns, -3600}}) {
    EXPECT_EQ(ParseRfc3339(FormatRfc3339(t)), t) << FormatRfc3339(t);
  }
  EXPECT_THROW(ParseRfc3339("2026-12-01T21:15:00"), Error);
}

TEST(Time, YearsPastTheNanosecondClockAreRefused) {
  using Reader = Time (*)(std::string_view);
  struct Case {
    Reader read;
    const char* text;
  };
  // The bounds are whole years: 2262-01-01 would still fit the nanosecond clock, which ends in
  // April 2262, but is refused along with the rest of that year.
  const Case cases[] = {
      {ParseSql, "1012-01-01"},           {ParseSql, "2262-04-12 00:00:00"},
      {ParseSql, "1677-09-21 00:00:00Z"}, {ParseRfc3339, "9999-12-31T23:59:59+08:00"},
      {ParseUtc, "0001-01-01T00:00:00"},  {ParseUtc, "2262-01-01T00:00:00"},
  };
  for (const Case& c : cases) {
    try {
      c.read(c.text);
      // Reached only when nothing was thrown; it records the failure and lets the remaining cases
      // run.
      ADD_FAILURE() << c.text;
    } catch (const Error& e) {
      EXPECT_NE(std::string(e.what()).find("年份超出范围(1678-2261)"), std::string::npos)
          << e.what();
    }
  }
  // The first and last years still read, and their instants keep their order.
  Time first = ParseSql("1678-01-01 00:00:00Z");
  Time last = ParseUtc("2261-12-31T23:59:59.999999999");
  EXPECT_EQ(Day(first).year(), std::chrono::year(1678));
  EXPECT_EQ(Day(last).year(), std::chrono::year(2261));
  // An overflowing nanosecond count could wrap to the other sign and reverse this order.
  EXPECT_LT(first.utc, last.utc);
}

TEST(Time, ParseUtc) {
  // The parentheses around the expected Time are needed because the macro would otherwise split
  // its arguments at the comma inside the braces.
  EXPECT_EQ(ParseUtc("2026-12-01T00:00:00"), (Time{sys_days{2026y / 12 / 1}, 0}));
  EXPECT_EQ(ParseUtc("2026-12-01T00:00:00.25"), (Time{sys_days{2026y / 12 / 1} + 250ms, 0}));
  try {
    ParseUtc("2026-12-01 00:00:00");
    FAIL();
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find("2026-12-01 00:00:00"), std::string::npos);
  }
}

TEST(Time, ErrorsNameTheTextAndWhatWasExpected) {
  struct Case {
    Time (*parse)(std::string_view);
    const char* text;
    const char* message;
  };
  // Syntax errors quote the text left at the point of failure, which is empty when the input ends
  // too soon, as after "+08". Range errors quote no remainder, because they are found only after
  // the digits have been read.
  const Case cases[] = {
      {ParseSql, "2026-12-1", "无法解析时间 \"2026-12-1\": \"1\" 处应为2位数字"},
      {ParseSql, "2026-13-01", "无法解析时间 \"2026-13-01\": 日期超出范围"},
      {ParseSql, "2026-12-01 24:00:00", "无法解析时间 \"2026-12-01 24:00:00\": 时刻超出范围"},
      {ParseSql, "2026-12-01 21:15:00+8",
       "无法解析时间 \"2026-12-01 21:15:00+8\": \"8\" 处应为2位数字"},
      {ParseSql, "2026-12-01 21:15:00+08",
       "无法解析时间 \"2026-12-01 21:15:00+08\": \"\" 处应为 \":\""},
      {ParseSql, "2026-12-01 21:15:00+24:00",
       "无法解析时间 \"2026-12-01 21:15:00+24:00\": 时区超出范围"},
      {ParseSql, "2026-12-01 21:15:00.x",
       "无法解析时间 \"2026-12-01 21:15:00.x\": \"x\" 处应为小数秒"},
      {ParseSql, "2026-12-01x", "无法解析时间 \"2026-12-01x\": 多余的文字 \"x\""},
      {ParseRfc3339, "2026-12-01T21:15:00", "无法解析时间 \"2026-12-01T21:15:00\": 缺少时区"},
      {ParseUtc, "2026-12-01 00:00:00",
       "无法解析时间 \"2026-12-01 00:00:00\": \" 00:00:00\" 处应为 \"T\""},
  };
  for (const Case& c : cases) {
    try {
      c.parse(c.text);
      ADD_FAILURE() << "no error: " << c.text;
    } catch (const Error& e) {
      // Compares the whole message, so any change of wording in the reader must be made here too.
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace kelto::lot
