/*
 * Checks how a history query is read from URL arguments and from JSON, and which caption it
 * yields. Query splits an argument string into Params, Ctx or Value builds the QueryArgs, and
 * Render flattens the result to one line that a table row states in full. Render prints the fields
 * of the chosen mode alone, so a row proves nothing about the others. The case tables pass a fixed
 * clock, which keeps the default year of mode 4 repeatable.
 */
#include "db/query_args.h"

#include <gtest/gtest.h>

#include "lib/error.h"

namespace kelto::db {
namespace {

using lot::ChinaClock;

// 2026-01-01 03:00 China time is still 2025 in UTC.
std::chrono::system_clock::time_point Now() {
  // The instant is 19:00 UTC on 31 December 2025, so a default year of 2026 in the tables shows
  // that the year is taken in China time.
  return std::chrono::time_point_cast<std::chrono::system_clock::duration>(
      ChinaClock(2026, 1, 1, 3, 0).utc);
}

// Parses "a=1&b=2" the way the HTTP layer hands arguments over (no decoding needed here).
Params Query(std::string_view text) {
  Params p;
  while (!text.empty()) {
    std::size_t amp = text.find('&');
    std::string_view pair = text.substr(0, amp);
    // A pair without "=" becomes a key with an empty value: substr(0, npos) takes the whole pair.
    // A second "=" stays in the value.
    std::size_t eq = pair.find('=');
    // emplace does not overwrite, so the first value of a repeated key survives; the row
    // "desc=true&desc=false" depends on it.
    p.emplace(std::string(pair.substr(0, eq)),
              eq == std::string_view::npos ? "" : std::string(pair.substr(eq + 1)));
    // After the last pair the text becomes empty and ends the loop, so a trailing "&" adds no
    // empty key.
    text = amp == std::string_view::npos ? "" : text.substr(amp + 1);
  }
  return p;
}

// The fields of the chosen mode as a compact text.
std::string Render(const QueryArgs& a) {
  std::string s = "by=" + std::to_string(a.by) + (a.desc ? " desc" : " asc");
  // Modes 0 and 7 upwards share the default branch, so the mode number in front is what tells them
  // apart.
  switch (a.by) {
    case 1:
      return s + " " + std::to_string(a.issue_min) + "~" + std::to_string(a.issue_max);
    case 2:
      return s + " " + lot::FormatSql(a.date_min) + "~" + lot::FormatSql(a.date_max);
    case 3:
      return s + " week=" + a.week + " " + std::to_string(a.limit) + "/" + std::to_string(a.offset);
    case 4:
      return s + " year=" + std::to_string(a.year);
    case 5:
      return s + " same=" + std::to_string(a.same_issue);
    case 6: {
      s += " wei=";
      for (auto d : a.same_wei) s += std::to_string(d) + ";";
      return s + " " + std::to_string(a.limit) + "/" + std::to_string(a.offset);
    }
    default:
      return s + " " + std::to_string(a.limit) + "/" + std::to_string(a.offset);
  }
}

// Descending is the default, and of the values tried only the exact text "false" turns it off. A
// limit that is zero, negative or unreadable becomes 30. Blanks around a limit or issue are
// accepted, but " 2024" as a year is not read and gives the current year.
TEST(QueryArgsCtx, Cases) {
  struct Case {
    const char* query;
    const char* want;
  };
  // In mode 2 the bounds become the first and last second of their days in China time, so a range
  // up to 2026-01-31 includes that evening's draw. In mode 3 a 7 is stored as 0, Sunday.
  const Case cases[] = {
      {"", "by=0 desc 30/0"},
      {"desc=0", "by=0 desc 30/0"},
      {"desc=", "by=0 desc 30/0"},
      {"desc=False", "by=0 desc 30/0"},
      {"desc=false", "by=0 asc 30/0"},
      {"desc=true&desc=false", "by=0 desc 30/0"},
      {"limit=0", "by=0 desc 30/0"},
      {"limit=-3", "by=0 desc 30/0"},
      {"limit=abc", "by=0 desc 30/0"},
      {"limit= 5 &offset=7", "by=0 desc 5/7"},
      {"by=1&issue_min=2026001&issue_max= 2026010", "by=1 desc 2026001~2026010"},
      {"by=2&date_min=2026-01-01&date_max=2026-01-31",
       "by=2 desc 2026-01-01 00:00:00+08:00~2026-01-31 23:59:59+08:00"},
      {"by=3&week=2,4,7", "by=3 desc week=2,4,0, 30/0"},
      {"by=3", "by=3 desc week=, 30/0"},
      {"by=4&year=2024", "by=4 desc year=2024"},
      {"by=4&year=abc", "by=4 desc year=2026"},
      {"by=4", "by=4 desc year=2026"},
      {"by=4&year= 2024", "by=4 desc year=2026"},
      {"by=4&year=0", "by=4 desc year=0"},
      {"by=5&issue_same=x", "by=5 desc same=1"},
      {"by=5&issue_same=12", "by=5 desc same=12"},
      {"by=6&issue_wei=3,8&limit=10", "by=6 desc wei=3;8; 10/0"},
      {"by=6&issue_wei=--", "by=6 desc wei=0; 30/0"},
      {"by=9&limit=5&offset=3", "by=9 desc 5/3"},
      {"BY=1", "by=0 desc 30/0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Render(QueryArgs::Ctx(Query(c.query), Now())), c.want) << c.query;
}

// The date messages show that the time of day is appended before parsing: "2026-1-1" is reported
// with " 00:00:00", and a missing date_max leaves just "23:59:59".
TEST(QueryArgsCtx, Errors) {
  struct Case {
    const char* query;
    const char* message;  // a part of the error text
  };
  const Case cases[] = {
      {"by=6&issue_wei=", "查询尾号至少选一个"},
      {"by=6", "查询尾号至少选一个"},
      {"by=6&issue_wei=,;", "查询尾号至少选一个"},
      {"by=2&date_min=2026-1-1&date_max=2026-01-31", "2026-1-1 00:00:00"},
      {"by=2&date_min=2026-01-01", "23:59:59"},
      {"by=2&date_min=1012-01-01&date_max=1012-02-01", "年份超出范围"},
      {"by=2&date_min=2026-01-01&date_max=2262-04-12", "年份超出范围"},
  };
  for (const Case& c : cases) {
    try {
      QueryArgs::Ctx(Query(c.query), Now());
      // A non-fatal failure, so the remaining rows still run.
      ADD_FAILURE() << c.query << " was accepted";
    } catch (const Error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// JSON differs from the URL form in several places. A "desc" that is present but not true means
// ascending, 5.0 and 1e1 do not count as integers, year 0 gives the current year, and mode 6
// accepts a missing list. Week flag n (from 0) stands for digit n+1, with the seventh written as
// 0, so flags 1 and 3 give "2,4,".
TEST(QueryArgsValue, Cases) {
  struct Case {
    const char* json;
    const char* want;
  };
  const Case cases[] = {
      {"{}", "by=0 desc 30/0"},
      {R"({"desc":false})", "by=0 asc 30/0"},
      {R"({"desc":null})", "by=0 asc 30/0"},
      {R"({"desc":"true"})", "by=0 asc 30/0"},
      {R"({"limit":0,"offset":-1})", "by=0 desc 30/0"},
      {R"({"limit":5.0,"offset":"2"})", "by=0 desc 30/0"},
      {R"({"limit":1e1})", "by=0 desc 30/0"},
      {R"({"limit":7,"offset":2})", "by=0 desc 7/2"},
      {R"({"by":1,"issue":{"n":2026001,"x":2026009}})", "by=1 desc 2026001~2026009"},
      {R"({"by":2,"date":{"n":"2026-01-01T00:00:00","x":"2026-01-31T23:59:59.5"}})",
       "by=2 desc 2026-01-01 00:00:00+00:00~2026-01-31 23:59:59.5+00:00"},
      {R"({"by":3,"week":{"w":[true,false,false,false,false,false,true]}})",
       "by=3 desc week=1,0, 30/0"},
      {R"({"by":3,"week":{"w":[false,true,false,true,false,false,false,true,true,true]}})",
       "by=3 desc week=2,4,8,9, 30/0"},
      {R"({"by":3,"week":{"w":[]}})", "by=3 desc week=, 30/0"},
      {R"({"by":3})", "by=3 desc week=, 30/0"},
      {R"({"by":4,"year":0})", "by=4 desc year=2026"},
      {R"({"by":4,"year":2023})", "by=4 desc year=2023"},
      {R"({"by":5})", "by=5 desc same=1"},
      {R"({"by":6,"issue_wei":[3,8]})", "by=6 desc wei=3;8; 30/0"},
      {R"({"by":6})", "by=6 desc wei= 30/0"},
  };
  for (const Case& c : cases) {
    Json j = Json::parse(c.json);
    EXPECT_EQ(Render(QueryArgs::Value(&j, Now())), c.want) << c.json;
  }
}

TEST(QueryArgsValue, Errors) {
  EXPECT_THROW(QueryArgs::Value(nullptr), Error);
  // A default-constructed Json is null, which is refused like a missing object.
  Json null;
  try {
    QueryArgs::Value(&null);
    FAIL();
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "无效查询参数");
  }
  // In order: a date without a time, a missing upper bound, numbers in place of booleans, a
  // fractional digit, and a year out of range.
  for (const char* bad :
       {R"({"by":2,"date":{"n":"2026-01-01"}})", R"({"by":2,"date":{"n":"2026-01-01T00:00:00"}})",
        R"({"by":3,"week":{"w":[1,0]}})", R"({"by":6,"issue_wei":[3.5]})",
        R"({"by":2,"date":{"n":"1012-01-01T00:00:00","x":"1012-02-01T00:00:00"}})"}) {
    Json j = Json::parse(bad);
    EXPECT_THROW(QueryArgs::Value(&j), Error) << bad;
  }
}

// Captions print the week list as stored, trailing comma included, and dates without their time.
// An unknown mode is accepted by Ctx but has an empty caption.
TEST(QueryArgs, Caption) {
  struct Case {
    const char* query;
    const char* caption;
  };
  const Case cases[] = {
      {"limit=50", "近50期"},
      {"by=1&issue_min=2026001&issue_max=2026030", "2026001期~2026030期"},
      {"by=2&date_min=2026-01-01&date_max=2026-02-01", "2026-01-01~2026-02-01"},
      {"by=3&week=1,3", "周1,3,"},
      {"by=4&year=2025", "年2025"},
      {"by=5&issue_same=7", "同期7"},
      {"by=6&issue_wei=3,8", "同尾3,8"},
      {"by=7", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(QueryArgs::Ctx(Query(c.query), Now()).String(), c.caption);
}

}  // namespace
}  // namespace kelto::db
