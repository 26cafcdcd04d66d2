/*
 * Parses schedules, computes their next firing times and runs a background thread that launches
 * jobs when they fall due. Parse turns six fields into bit masks, or "@every" into a fixed
 * interval, and Next searches the masks day by day. Cron keeps its entries and their next times
 * under mu_: the thread calls RunDue, then sleeps until the earliest time or for a minute at most,
 * and Add bumps generation_ to wake it.
 */
#include "lib/cron.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "lib/error.h"

namespace kelto {
namespace {

using namespace std::chrono;

struct FieldRange {
  int min;
  int max;
};

// Both ends are allowed values. Weekdays run from Sunday 0 to Saturday 6, matching c_encoding in
// Next, so 7 is refused.
constexpr FieldRange kSeconds{0, 59}, kMinutes{0, 59}, kHours{0, 23}, kDom{1, 31}, kMonths{1, 12},
    kDow{0, 6};

[[noreturn]] void Fail(std::string_view expr, std::string_view why) {
  throw Error(fmt::format("cron: bad expression \"{}\": {}", expr, why));
}

// Keeps empty parts, unlike Words: "1," gives "1" and "", and Number then refuses the empty one.
std::vector<std::string_view> Split(std::string_view text, char sep) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find(sep, start);
    out.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return out;
    start = end + 1;
  }
}

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
    if (i > start) out.push_back(text.substr(start, i - start));
  }
  return out;
}

int Number(std::string_view expr, std::string_view text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
    Fail(expr, fmt::format("\"{}\" is not a number", text));
  }
  return value;
}

// The bits of one field; *star is set when the field is "*" or "?" without a step above 1.
std::uint64_t ParseField(std::string_view expr, std::string_view field, FieldRange r, bool* star) {
  std::uint64_t bits = 0;
  *star = false;
  for (std::string_view part : Split(field, ',')) {
    std::vector<std::string_view> step_parts = Split(part, '/');
    if (step_parts.size() > 2) Fail(expr, fmt::format("too many slashes in \"{}\"", part));
    std::string_view range = step_parts[0];
    int step = step_parts.size() == 2 ? Number(expr, step_parts[1]) : 1;
    if (step <= 0) Fail(expr, fmt::format("step of \"{}\" must be positive", part));
    int lo, hi;
    if (range == "*" || range == "?") {
      lo = r.min;
      hi = r.max;
      // A step above 1 does not count as a star, because it restricts the days and Next must then
      // treat the field as a real condition.
      if (step == 1) *star = true;
    } else {
      std::vector<std::string_view> ends = Split(range, '-');
      if (ends.size() > 2) Fail(expr, fmt::format("too many hyphens in \"{}\"", part));
      lo = Number(expr, ends[0]);
      // A lone start with a step runs to the end of the field: "5/15" in the seconds gives 5, 20,
      // 35 and 50, while "5" gives just 5.
      hi = ends.size() == 2 ? Number(expr, ends[1]) : (step_parts.size() == 2 ? r.max : lo);
    }
    // Ranges do not wrap, so "22-2" is refused for hours.
    if (lo < r.min || hi > r.max || lo > hi) {
      Fail(expr, fmt::format("\"{}\" is outside {}-{}", part, r.min, r.max));
    }
    for (int v = lo; v <= hi; v += step) bits |= std::uint64_t{1} << v;
  }
  return bits;
}

// Go-style duration: a sequence of decimal numbers (with an optional fraction) and units.
nanoseconds ParseDuration(std::string_view expr, std::string_view text) {
  static constexpr struct {
    std::string_view unit;
    double ns;
  } kUnits[] = {{"ns", 1},  {"us", 1e3}, {"µs", 1e3},  {"ms", 1e6},
                {"s", 1e9}, {"m", 60e9}, {"h", 3600e9}};
  if (text.empty()) Fail(expr, "missing duration");
  // "1h30m" adds 3600e9 and 1800e9 to 5.4e12 ns. A sign or a missing unit, as in "-5s" or "90", is
  // refused.
  double total = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t start = i;
    while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == '.')) ++i;
    std::string number(text.substr(start, i - start));
    if (number.empty() || number == "." || std::count(number.begin(), number.end(), '.') > 1) {
      Fail(expr, fmt::format("bad duration \"{}\"", text));
    }
    double value = std::stod(number);
    std::size_t unit_start = i;
    while (i < text.size() && !(text[i] >= '0' && text[i] <= '9') && text[i] != '.') ++i;
    std::string_view unit = text.substr(unit_start, i - unit_start);
    auto it = std::find_if(std::begin(kUnits), std::end(kUnits),
                           [&](const auto& u) { return u.unit == unit; });
    if (it == std::end(kUnits)) Fail(expr, fmt::format("unknown unit \"{}\"", unit));
    total += value * it->ns;
  }
  // The limit also keeps the cast below within a signed 64-bit count.
  if (total > 3.15e17) Fail(expr, "duration too long");  // ten years
  return nanoseconds(static_cast<std::int64_t>(total));
}

bool Has(std::uint64_t bits, unsigned v) { return (bits >> v) & 1; }

}  // namespace

CronSchedule CronSchedule::Parse(std::string_view expr) {
  CronSchedule s;
  std::vector<std::string_view> words = Words(expr);
  if (!words.empty() && words[0].starts_with('@')) {
    if (words[0] != "@every" || words.size() != 2) Fail(expr, "unknown descriptor");
    // "1500ms" is cut to 1 s, and "200ms" would be cut to 0. Next takes a positive every_ as the
    // mark of an interval, so a 0 would send it to the field search.
    nanoseconds every = ParseDuration(expr, words[1]);
    // Whole seconds, at least one.
    s.every_ = std::max<nanoseconds>(seconds(1), floor<seconds>(every));
    return s;
  }
  if (words.size() != 6) Fail(expr, fmt::format("expected 6 fields, found {}", words.size()));
  bool star = false;
  s.second_ = ParseField(expr, words[0], kSeconds, &star);
  s.minute_ = ParseField(expr, words[1], kMinutes, &star);
  s.hour_ = ParseField(expr, words[2], kHours, &star);
  s.dom_ = ParseField(expr, words[3], kDom, &s.dom_star_);
  s.month_ = ParseField(expr, words[4], kMonths, &star);
  s.dow_ = ParseField(expr, words[5], kDow, &s.dow_star_);
  return s;
}

CronTime CronSchedule::Next(CronTime t, int offset_seconds) const {
  if (every_.count() > 0) {
    // Fires on the same sub-second phase as whole seconds: t + every - t's fraction.
    return floor<seconds>(t) + every_;
  }
  // The search runs on local time: with an offset of 28800, 17:30:00.5 UTC becomes 01:30:01 of the
  // next day, and from splits into 1, 30 and 1. The result is shifted back on return.
  const seconds offset(offset_seconds);
  // The first candidate is the next whole second, on the shifted (wall) clock.
  const sys_seconds wall = floor<seconds>(t) + seconds(1) + offset;
  const sys_days first_day = floor<days>(wall);
  const int from = static_cast<int>((wall - first_day).count());
  const int from_h = from / 3600, from_m = from / 60 % 60, from_s = from % 60;

  // Bounds the search for dates that never come, such as 30 February; the result is then
  // CronTime::max().
  constexpr int kSearchDays = 5 * 366 + 1;
  for (int i = 0; i < kSearchDays; ++i) {
    const sys_days day = first_day + days(i);
    const year_month_day ymd(day);
    const unsigned wd = weekday(day).c_encoding();
    if (!Has(month_, static_cast<unsigned>(ymd.month()))) continue;
    const bool dom_ok = Has(dom_, static_cast<unsigned>(ymd.day()));
    const bool dow_ok = Has(dow_, wd);
    // With both day fields restricted either may match: day 13 with weekday 5 fires on the 13th
    // and on Fridays. A star field has all its bits set, so the "and" leaves the other field to
    // decide.
    const bool day_ok = (dom_star_ || dow_star_) ? (dom_ok && dow_ok) : (dom_ok || dow_ok);
    if (!day_ok) continue;
    const bool today = i == 0;
    for (int h = today ? from_h : 0; h < 24; ++h) {
      if (!Has(hour_, h)) continue;
      // The start minute and second apply just within the start hour and minute of the first day;
      // once an outer value has moved on, the inner ones begin at 0.
      const bool same_h = today && h == from_h;
      for (int m = same_h ? from_m : 0; m < 60; ++m) {
        if (!Has(minute_, m)) continue;
        const bool same_m = same_h && m == from_m;
        for (int s = same_m ? from_s : 0; s < 60; ++s) {
          if (Has(second_, s)) return day + hours(h) + minutes(m) + seconds(s) - offset;
        }
      }
    }
  }
  return CronTime::max();
}

// Without a launcher a job runs on its own detached thread, so Stop does not wait for jobs still
// running.
Cron::Cron(int offset_seconds, Clock clock, Launcher launch)
    : offset_(offset_seconds),
      clock_(std::move(clock)),
      launch_(launch ? std::move(launch) : [](Job job) { std::thread(std::move(job)).detach(); }) {}

Cron::~Cron() { Stop(); }

void Cron::Add(std::string_view expr, Job job) {
  // Parsed before anything changes, so a bad expression throws with the entries untouched.
  CronSchedule schedule = CronSchedule::Parse(expr);
  std::lock_guard lock(mu_);
  entries_.push_back(Entry{schedule, std::move(job), schedule.Next(clock_(), offset_)});
  ++generation_;
  wake_.notify_all();
}

void Cron::Start() {
  std::lock_guard lock(mu_);
  if (started_) return;
  started_ = true;
  loop_ = std::jthread([this](std::stop_token stop) { Loop(stop); });
}

// Must not run on the loop's own thread, for instance from a launcher that runs jobs in place,
// because the thread would join itself. A second caller finds started_ false and returns without
// waiting.
void Cron::Stop() {
  std::jthread loop;
  {
    std::lock_guard lock(mu_);
    if (!started_) return;
    started_ = false;
    loop = std::move(loop_);
  }
  loop.request_stop();
  // The jthread joins when it goes out of scope, outside the lock the loop needs.
}

bool Cron::running() const {
  std::lock_guard lock(mu_);
  return started_;
}

CronTime Cron::RunDue(CronTime now) {
  std::vector<Job> due;
  CronTime earliest = CronTime::max();
  {
    std::lock_guard lock(mu_);
    for (Entry& e : entries_) {
      if (e.next <= now) {
        // Copied, as the entry keeps its job for later firings. Next counts from now and not from
        // the old time, so firings missed during a delay collapse into one.
        due.push_back(e.job);
        e.next = e.schedule.Next(now, offset_);
      }
      earliest = std::min(earliest, e.next);
    }
  }
  // Launched after the lock is released, so a job run in place can call Add.
  for (Job& job : due) launch_(std::move(job));
  return earliest;
}

void Cron::Loop(std::stop_token stop) {
  // Waits at most a minute at a time, so a jump of the system clock is noticed soon.
  constexpr auto kMaxWait = minutes(1);
  while (!stop.stop_requested()) {
    std::uint64_t seen;
    {
      std::lock_guard lock(mu_);
      // Read before RunDue, so an Add that comes between RunDue and the wait makes the predicate
      // true at once instead of being slept through.
      seen = generation_;
    }
    const CronTime now = clock_();
    const CronTime next = RunDue(now);
    // CronTime::max() means that nothing is scheduled. Otherwise next lies after now, since RunDue
    // has moved the due entries on, and the wait is positive.
    auto wait = next == CronTime::max() ? kMaxWait : std::min<nanoseconds>(next - now, kMaxWait);
    std::unique_lock lock(mu_);
    wake_.wait_for(lock, stop, wait, [&] { return generation_ != seen; });
  }
}

}  // namespace kelto
