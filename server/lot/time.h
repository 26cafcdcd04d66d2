#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace kelto::lot {

// Seconds east of UTC of China time, in which every draw is dated.
inline constexpr int kChinaOffset = 8 * 3600;

// A moment together with the UTC offset it is shown in. Draw times carry +08:00 whatever the
// machine's zone; nothing here reads TZ. A plain value.
struct Time {
  std::chrono::sys_time<std::chrono::nanoseconds> utc{};
  int offset = 0;  // seconds east of UTC

  friend bool operator==(const Time&, const Time&) = default;
};

// The instant shown in China time.
Time ChinaTime(std::chrono::sys_time<std::chrono::nanoseconds> utc);

// The China wall-clock time y-m-d h:mi:s. Fields are not checked; callers pass valid ones.
Time ChinaClock(int y, unsigned m, unsigned d, int h = 0, int mi = 0, int s = 0);

// The calendar day and the time of day of `t` on its own wall clock.
std::chrono::year_month_day Day(const Time& t);
std::chrono::hh_mm_ss<std::chrono::nanoseconds> TimeOfDay(const Time& t);

// RFC 3339: "2026-12-01T21:15:00+08:00"; fractional seconds only when not zero (trailing
// zeros dropped); "Z" for a zero offset.
std::string FormatRfc3339(const Time& t);
// The readers below refuse a year outside kMinYear..kMaxYear (lib/convert.h), which the
// nanosecond count could not hold.
// Reads the RFC 3339 form above (any offset, "Z", optional fraction); throws kelto::Error.
Time ParseRfc3339(std::string_view text);

// Draw-database text: "2026-12-01 21:15:00+08:00", fraction as in RFC 3339, the offset always
// as sign, hours, colon, minutes. Texts of one offset compare in time order.
std::string FormatSql(const Time& t);
// Reads a stored date: "YYYY-MM-DD[ T]HH:MM[:SS[.frac]]" with an optional offset or "Z", or a
// bare "YYYY-MM-DD"; a text without offset is China time. Throws kelto::Error.
Time ParseSql(std::string_view text);

// Reads "YYYY-MM-DDTHH:MM:SS" with optional fractional seconds and no zone, as UTC. Throws
// kelto::Error naming the input.
Time ParseUtc(std::string_view text);

}  // namespace kelto::lot
