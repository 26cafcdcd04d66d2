/*
 * Checks cron expressions and the scheduler against fixed instants written as China wall-clock
 * text. The schedule tests call Parse and Next directly, with no clock or thread involved. The
 * CronTest fixture gives the scheduler a clock held at 08:00:00 and a launcher that runs a job
 * inside the launching call, so RunDue can be stepped by hand and the counts read straight after
 * it. The last test uses the default clock, launcher and loop thread, and so has to wait for real
 * time to pass.
 */
#include "lib/cron.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>

#include "lib/convert.h"
#include "lib/error.h"

namespace kelto {
namespace {

using namespace std::chrono;

// 28800 seconds, the same zone ParseTime reads, so the hours in an expression and the hours in the
// expected texts agree.
constexpr int kChina = 8 * 3600;
// The zero-padded hours must be read as decimal: taken as octal, "08" and "09" would not be
// numbers. The table also has the shorter "8-12,14-20" form, which names the same hours.
constexpr char kFootball[] = "6 3,18,33,48 08,09,10,11,12,14,15,16,17,18,19,20 * * *";

// China wall-clock text to an instant (ParseTime reads China time).
CronTime At(const char* text) { return ParseTime(text); }

TEST(CronScheduleTest, NextFiringTimes) {
  struct Case {
    const char* expr;
    const char* from;  // China time
    const char* want;  // China time; "" for no firing
  };
  const Case cases[] = {
      // The football job: second 6 of minutes 3, 18, 33, 48 in 8-12 and 14-20.
      {kFootball, "2026-03-02 08:03:05", "2026-03-02 08:03:06"},
      {kFootball, "2026-03-02 08:03:06", "2026-03-02 08:18:06"},  // strictly after
      {kFootball, "2026-03-02 07:59:59", "2026-03-02 08:03:06"},
      {kFootball, "2026-03-02 12:48:06", "2026-03-02 14:03:06"},  // no firing at 13
      {kFootball, "2026-03-02 13:59:59", "2026-03-02 14:03:06"},
      {kFootball, "2026-03-02 20:48:06", "2026-03-03 08:03:06"},  // none 21:00-07:59
      {kFootball, "2025-12-31 23:00:00", "2026-01-01 08:03:06"},  // over the year's end
      {"6 3,18,33,48 8-12,14-20 * * *", "2026-03-02 12:50:00", "2026-03-02 14:03:06"},
      // Steps and ranges.
      {"*/15 * * * * *", "2026-03-02 10:00:14", "2026-03-02 10:00:15"},
      {"0 */20 * * * *", "2026-03-02 10:41:00", "2026-03-02 11:00:00"},
      {"10/20 0 0 * * *", "2026-03-02 00:00:31", "2026-03-02 00:00:50"},
      {"0 0 9-17/4 * * *", "2026-03-02 13:00:00", "2026-03-02 17:00:00"},
      // Day fields: both restricted means either; one "*" means both.
      {"0 0 0 13 * 5", "2026-01-01 00:00:00", "2026-01-02 00:00:00"},  // 1-2 is a Friday
      {"0 0 0 13 * *", "2026-01-01 00:00:00", "2026-01-13 00:00:00"},
      {"0 0 0 ? * 0", "2026-01-01 00:00:00", "2026-01-04 00:00:00"},  // Sunday
      {"0 0 0 29 2 *", "2026-03-01 00:00:00", "2028-02-29 00:00:00"},
      {"0 0 0 30 2 *", "2026-03-01 00:00:00", ""},
      // Intervals count from the given time, on whole seconds.
      {"@every 30m", "2026-03-02 09:59:59", "2026-03-02 10:29:59"},
      {"@every 1h30m", "2026-03-02 23:00:00", "2026-03-03 00:30:00"},
      {"@every 500ms", "2026-03-02 10:00:00", "2026-03-02 10:00:01"},
  };
  for (const Case& c : cases) {
    CronTime got = CronSchedule::Parse(c.expr).Next(At(c.from), kChina);
    // An empty want stands for CronTime::max() and is never handed to ParseTime.
    CronTime want = *c.want ? At(c.want) : CronTime::max();
    EXPECT_EQ(got, want) << c.expr << " from " << c.from;
  }
}

TEST(CronScheduleTest, FractionsOfASecond) {
  // Starting 0.7 s into a second shows the rounding: 30 minutes later is 10:30:00.7, which is cut
  // to 10:30:00, while the every-second expression moves up to the next whole second, 10:00:01.
  CronTime from = At("2026-03-02 10:00:00") + milliseconds(700);
  EXPECT_EQ(CronSchedule::Parse("@every 30m").Next(from, kChina), At("2026-03-02 10:30:00"));
  EXPECT_EQ(CronSchedule::Parse("* * * * * *").Next(from, kChina), At("2026-03-02 10:00:01"));
}

TEST(CronScheduleTest, WallClockFollowsTheOffset) {
  // 08:00 on a clock at UTC is 16:00 China time; at +08:00 the same expr fires 8 hours earlier.
  CronSchedule s = CronSchedule::Parse("0 0 8 * * *");
  CronTime from = At("2026-03-02 07:00:00");  // 2026-03-01 23:00 UTC
  // The start is 23:00 on the UTC clock, so 08:00 there is nine hours off; on the China clock it
  // is only one hour off.
  EXPECT_EQ(s.Next(from, 0), At("2026-03-02 16:00:00"));
  EXPECT_EQ(s.Next(from, kChina), At("2026-03-02 08:00:00"));
}

TEST(CronScheduleTest, RefusesBadSpecifications) {
  // The list covers wrong field counts, values just outside their range (60, 24, 0, 13 and 7, so
  // Sunday is written only as 0), malformed lists, ranges and steps, and descriptors that are
  // unknown or lack a valid duration.
  for (const char* expr :
       {"", "* * * * *", "* * * * * * *", "60 * * * * *", "* * 24 * * *", "* * * 0 * *",
        "* * * * 13 *", "* * * * * 7", "a * * * * *", "*/0 * * * * *", "5-1 * * * * *",
        "1-2-3 * * * * *", "1/2/3 * * * * *", ", * * * * *", "@daily", "@every", "@every 5x",
        "@every m", "@every 1..5s"}) {
    EXPECT_THROW(CronSchedule::Parse(expr), Error) << '"' << expr << '"';
  }
}

class CronTest : public ::testing::Test {
 protected:
  // The clock lambda reads now_ through this, so cron_ is declared last: it is built after the
  // members its callbacks use and destroyed before them.
  CronTest()
      : cron_(
            kChina, [this] { return now_.load(); }, [](Cron::Job job) { job(); }) {}

  // Looking up a name that has not fired inserts it with 0, so a count can be asked for before the
  // first firing.
  int Count(const std::string& name) {
    std::lock_guard lock(mu_);
    return fired_[name];
  }
  // The name is captured by value because the job is kept in the scheduler after the caller's
  // string is gone.
  Cron::Job Counter(const std::string& name) {
    return [this, name] {
      std::lock_guard lock(mu_);
      ++fired_[name];
    };
  }

  // Add counts first firings from this moment, which puts "@every 30m" at 08:30:00. RunDue takes
  // its time as an argument, so the tests step time without changing this value.
  std::atomic<CronTime> now_{At("2026-03-02 08:00:00")};
  std::mutex mu_;
  std::map<std::string, int> fired_;
  Cron cron_;
};

TEST_F(CronTest, RunDueFiresEachJobOnceAtItsTime) {
  cron_.Add("@every 30m", Counter("update"));
  cron_.Add(kFootball, Counter("football"));

  EXPECT_EQ(cron_.RunDue(At("2026-03-02 08:03:05")), At("2026-03-02 08:03:06"));
  EXPECT_EQ(Count("football"), 0);
  EXPECT_EQ(cron_.RunDue(At("2026-03-02 08:03:06")), At("2026-03-02 08:18:06"));
  EXPECT_EQ(Count("football"), 1);
  // A repeat of the same moment fires nothing, because the previous call already moved the job to
  // 08:18:06.
  cron_.RunDue(At("2026-03-02 08:03:06"));
  EXPECT_EQ(Count("football"), 1);

  EXPECT_EQ(cron_.RunDue(At("2026-03-02 08:29:59")), At("2026-03-02 08:30:00"));
  EXPECT_EQ(Count("update"), 0);
  EXPECT_EQ(Count("football"), 2);  // 08:18:06
  EXPECT_EQ(cron_.RunDue(At("2026-03-02 08:30:00")), At("2026-03-02 08:33:06"));
  EXPECT_EQ(Count("update"), 1);
  // A late wake-up fires each overdue job once and counts on from the wake-up.
  EXPECT_EQ(cron_.RunDue(At("2026-03-02 10:00:00")), At("2026-03-02 10:03:06"));
  // The update job was due at 09:00:00 and the football job at 08:33:06, and each adds just one
  // run despite the later times missed. The update job then counts from 10:00:00 to 10:30:00, so
  // the step at 10:03:06 leaves it at 2.
  EXPECT_EQ(Count("update"), 2);
  EXPECT_EQ(Count("football"), 3);
  EXPECT_EQ(cron_.RunDue(At("2026-03-02 10:03:06")), At("2026-03-02 10:18:06"));
  EXPECT_EQ(Count("update"), 2);
  EXPECT_EQ(Count("football"), 4);
}

TEST_F(CronTest, AddRefusesBadSpecifications) {
  EXPECT_THROW(cron_.Add("* * * * *", Counter("x")), Error);
  // The refused expression must leave no entry behind: with nothing scheduled, even a date years
  // ahead yields CronTime::max().
  EXPECT_EQ(cron_.RunDue(At("2030-01-01 00:00:00")), CronTime::max());
}

TEST(CronLoopTest, StartedSchedulerFiresOnTheSystemClock) {
  std::mutex mu;
  std::condition_variable cv;
  int fired = 0;
  Cron cron(kChina);
  cron.Add("* * * * * *", [&] {
    std::lock_guard lock(mu);
    ++fired;
    cv.notify_all();
  });
  cron.Start();
  cron.Start();  // no second loop
  EXPECT_TRUE(cron.running());
  std::unique_lock lock(mu);
  // The predicate is checked before sleeping, so a firing that came before this wait still counts.
  // Ten seconds is only the upper limit for a job due every second.
  EXPECT_TRUE(cv.wait_for(lock, seconds(10), [&] { return fired > 0; }));
  lock.unlock();
  cron.Stop();
  EXPECT_FALSE(cron.running());
}

}  // namespace
}  // namespace kelto
