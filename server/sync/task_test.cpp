/*
 * Runs the synchronisation task against a fake data server, with a temporary draw database, an
 * in-memory stamp cache and a clock the tests set by hand. The fixture's callbacks read its
 * members at call time, so a test can change the box, the base or the time between two runs of the
 * same task. Run returns only after the tasks it started have ended, so requests, stamps and
 * stored draws can be checked straight afterwards. The checks compare the paths the server saw
 * with the marks left in the database, since a mark decides what the next run asks for. Two
 * time-window tests need no fixture and call CheckTime directly.
 */
#include "sync/task.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>

#include "db/his.h"
#include "db/query_routes.h"
#include "lib/convert.h"
#include "lib/error.h"
#include "sync/routes.h"
#include "testing/fake_data_server/fixture.h"
#include "testing/fake_data_server/log_capture.h"
#include "testing/fake_data_server/server.h"
#include "testing/fixture.h"

namespace kelto::sync {
namespace {

using namespace std::chrono;
using Paths = std::vector<std::string>;

using kelto::testing::China;

// An in-memory cache for the update stamps.
class MapCache final : public Cache {
 public:
  // Returns a copy made under the lock, so the caller's value survives a later Set or Delete. The
  // lock matters because the fallback path works in two task groups at once.
  std::optional<std::string> Get(std::string_view key) override {
    std::lock_guard lock(mu_);
    auto it = m_.find(std::string(key));
    if (it == m_.end()) return std::nullopt;
    return it->second;
  }
  void Set(std::string_view key, std::string_view value) override {
    std::lock_guard lock(mu_);
    m_[std::string(key)] = std::string(value);
  }
  void Delete(std::string_view key) override {
    std::lock_guard lock(mu_);
    m_.erase(std::string(key));
  }
  void Close() override {}

 private:
  std::mutex mu_;
  std::map<std::string, std::string> m_;
};

// The settings box value "user.001" with the given "lot.active" members.
std::string ActiveBox(const std::map<std::string, bool>& active) {
  // The settings value nests JSON inside JSON: the member map is dumped to text first, then stored
  // as a string. Game 6 switched off gives {"lot.active":"{\"6\":false}"}. Games left out of the
  // map count as active.
  Json members = Json::object();
  for (const auto& [game, on] : active) members[game] = on;
  return DumpJson(Json{{"lot.active", DumpJson(members)}});
}

// Every football game off: the runs then fetch only number games and the common documents.
const std::map<std::string, bool> kNoFootball = {{"6", false},  {"7", false},  {"8", false},
                                                 {"17", false}, {"18", false}, {"19", false},
                                                 {"20", false}};

// The football requests of a main-path run with every game active and no stamps.
const Paths kFootballRequests = {"api/v2/c/19/0", "api/v2/c/20/0", "api/v2/c/6/0",
                                 "api/v2/c/7/0",  "api/v2/c/8/0",  "api/v2/k/19/0"};

// The rows sit on both sides of each limit. A stamp from 14:00 needs 540 minutes, so 22:59 (539)
// fails and 23:00 passes, while a stamp from 12:30 needs only 120 and passes at 14:30. The last
// row shows that the 30-minute floor beats the morning window, and that 9 minutes 30 seconds is
// reported as 9.5, not rounded.
TEST(CheckTimeTest, Windows) {
  struct Case {
    const char* last;
    const char* now;
    bool due;
    double minutes;
  };
  const Case cases[] = {
      {"2026-03-02 09:00:00", "2026-03-02 09:29:00", false, 29},
      {"2026-03-02 09:00:00", "2026-03-02 09:31:00", true, 31},
      {"2026-03-02 14:00:00", "2026-03-02 20:00:00", false, 360},
      {"2026-03-02 14:00:00", "2026-03-02 20:01:00", false, 361},
      {"2026-03-02 14:00:00", "2026-03-02 22:59:00", false, 539},
      {"2026-03-02 14:00:00", "2026-03-02 23:00:00", true, 540},
      {"2026-03-02 11:00:00", "2026-03-02 13:30:00", true, 150},
      {"2026-03-02 12:30:00", "2026-03-02 14:00:00", false, 90},
      {"2026-03-02 12:30:00", "2026-03-02 14:30:00", true, 120},
      {"2026-03-02 23:00:00", "2026-03-03 07:59:00", false, 539},
      {"2026-03-02 23:00:00", "2026-03-03 08:00:00", true, 540},
      {"2026-03-03 07:00:00", "2026-03-03 08:10:00", true, 70},  // morning window
      {"2026-03-03 12:50:00", "2026-03-03 12:59:30", false, 9.5},
  };
  for (const Case& c : cases) {
    TimeCheck got = CheckTime(China(c.last), China(c.now));
    EXPECT_EQ(got.due, c.due) << c.last << " -> " << c.now;
    EXPECT_DOUBLE_EQ(got.minutes, c.minutes) << c.last << " -> " << c.now;
  }
}

// The gap is 361 minutes. Read as 06:00, the stamp would fall under the 120-minute rule and be
// due; read as 14:00 it needs 540 minutes and is not.
TEST(CheckTimeTest, ReadsHoursInChinaTimeWhateverTheInstantsZone) {
  // 14:00 China time written as 06:00 UTC: still an afternoon stamp.
  lot::Time last{ParseTime("2026-03-02 14:00:00"), 0};
  EXPECT_FALSE(CheckTime(last, China("2026-03-02 20:01:00")).due);
}

class TaskTest : public ::testing::Test {
 protected:
  // The lambdas capture the fixture and read its members on each call, so base_ may still be empty
  // here and is filled in by SetUp. The box reader answers one key only, and takes the lock
  // because a run may ask from several threads.
  TaskTest()
      : dbs_(db::HisDB::Options{dir_.path(), {}}),
        stamps_(std::make_shared<MapCache>()),
        task_(TaskEnv{&dbs_, [this] { return base_; },
                      [this](std::string_view key) -> std::optional<std::string> {
                        std::lock_guard lock(mu_);
                        if (key != "user.001") return std::nullopt;
                        return box_;
                      },
                      &stamps_, [this] { return now_.load(); }, [this] { ++reached_; }}) {}

  void SetUp() override {
    server_.Start();
    base_ = server_.Base();
  }

  void SetBox(std::optional<std::string> value) {
    std::lock_guard lock(mu_);
    box_ = std::move(value);
  }
  // The time is given as China time. The clock stands still until the next call, so the stamps
  // written by a run equal this instant exactly.
  void SetNow(const char* china) { now_ = ParseTime(china); }

  // Sorted because the fallback groups run side by side and their request order is not fixed.
  // Duplicates stay in the list, so a page requested twice fails an equality check.
  Paths Sorted() {
    Paths paths = server_.Paths();
    std::sort(paths.begin(), paths.end());
    return paths;
  }
  int CountPrefix(const std::string& prefix) {
    Paths paths = server_.Paths();
    return static_cast<int>(std::count_if(
        paths.begin(), paths.end(), [&](const std::string& p) { return p.starts_with(prefix); }));
  }
  // Sorts the merged list so that it can be compared directly with Sorted(), whatever order the
  // two parts were written in.
  static Paths Join(Paths a, const Paths& b) {
    a.insert(a.end(), b.begin(), b.end());
    std::sort(a.begin(), a.end());
    return a;
  }

  testing::TempDir dir_;
  db::HisDB dbs_;
  CacheHelper stamps_;
  fake::DataServer server_;
  std::string base_;
  std::mutex mu_;
  std::optional<std::string> box_;                                               // guarded by mu_
  std::atomic<system_clock::time_point> now_{ParseTime("2026-03-02 10:00:00")};  // a Monday
  std::atomic<int> reached_{0};  // runs that read the version map
  // Declared last so that it is destroyed first: its callbacks and pointers refer to the members
  // above, which must outlive it.
  Task task_;
};

TEST_F(TaskTest, CheckCacheTimeFollowsStampsAndWeekdayRules) {
  // Sets bits 0, 2 and 4, which makes 21. The rule is consulted only when CheckTime says no and
  // more than 360 minutes have passed: on Tuesday at 21:00 a 14:00 stamp is 420 minutes old, so
  // the weekday refuses it, while at 23:00 the 540-minute limit answers yes without asking the
  // rule.
  const WeekdayRule dlt = Days({0, 2, 4});  // no on Sunday, Tuesday, Thursday
  struct Case {
    const char* stamp;  // "" for none
    const char* now;
    WeekdayRule rule;
    bool want;
  };
  const Case cases[] = {
      {"", "2026-03-02 03:00:00", kEveryDay, true},  // missing counts as two days old
      {"", "2026-03-03 03:00:00", dlt, true},
      {"2026-03-02 09:00:00", "2026-03-02 09:29:00", kEveryDay, false},
      {"2026-03-02 14:00:00", "2026-03-02 20:00:00", kEveryDay, false},  // 360 is not > 360
      {"2026-03-02 14:00:00", "2026-03-02 20:01:00", kEveryDay, true},
      {"2026-03-02 14:00:00", "2026-03-02 20:01:00", dlt, true},   // Monday allowed
      {"2026-03-03 14:00:00", "2026-03-03 21:00:00", dlt, false},  // Tuesday
      {"2026-03-03 14:00:00", "2026-03-03 22:59:00", dlt, false},
      {"2026-03-03 14:00:00", "2026-03-03 23:00:00", dlt, true},  // 540: due anyway
      {"2026-03-03 07:00:00", "2026-03-03 09:00:00", dlt, true},  // morning window
  };
  for (const Case& c : cases) {
    // A row without a stamp gets a new empty cache, otherwise the value of the row before would
    // still be found under "k".
    if (*c.stamp) {
      stamps_.SetTime("k", China(c.stamp));
    } else {
      stamps_.Replace(std::make_shared<MapCache>());
    }
    SetNow(c.now);
    EXPECT_EQ(task_.CheckCacheTime("k", c.rule), c.want) << c.stamp << " -> " << c.now;
  }
}

// Missing or unreadable settings leave a game active, and so does a map without the game. Once the
// game has a member, only the JSON literal true keeps it active: 0, null and the string "true" all
// switch it off.
TEST_F(TaskTest, ActiveFollowsTheSettingsBox) {
  struct Case {
    std::optional<std::string> box;
    bool game2;
  };
  const Case cases[] = {
      {std::nullopt, true},
      {"not json", true},
      {R"({"lot.active":"not json"})", true},
      {R"({"lot.active":"{}"})", true},
      {R"({"lot.active":"{\"2\":true}"})", true},
      {R"({"lot.active":"{\"2\":false}"})", false},
      {R"({"lot.active":"{\"2\":0}"})", false},
      {R"({"lot.active":"{\"2\":null}"})", false},
      {R"({"lot.active":"{\"2\":\"true\"}"})", false},
  };
  for (const Case& c : cases) {
    SetBox(c.box);
    EXPECT_EQ(task_.Active(lot::kSsq), c.game2) << c.box.value_or("(none)");
  }
}

TEST_F(TaskTest, MainPathBringsNewDrawsWithThePrescribedPages) {
  // The local history lacks the three newest real draws; the server holds them.
  std::vector<lot::Item> all = fake::RealDraws(lot::kSsq, 0, 0);
  std::vector<lot::Item> old(all.begin(), all.end() - 3);
  // With the marks cleared, the local mark starts at 0 although the history is not empty, so the
  // first page is asked from 0.
  for (lot::Item& item : old) item.since = 0;
  dbs_.Get(lot::kSsq).Add(old);
  std::vector<lot::Item> fresh = fake::RealDraws(lot::kSsq, 3, 1);
  server_.AddDraws(lot::kSsq, fresh);
  // Three new draws carry marks 1 to 3. Pages of two give one request from mark 0 and one from
  // mark 2; the mark then equals the server's 3, so no third, empty page is requested.
  server_.SetPageSize(2);
  server_.SetEncoding(fake::Compression::kGzip);

  task_.Run();
  EXPECT_EQ(reached_, 1);  // the run that read the version map says so

  // Games absent from the version map get no draw request.
  EXPECT_EQ(Sorted(), Join({"api/v2/k/2/0", "api/v2/k/2/2", "api/v2/s"}, kFootballRequests));
  for (const fake::SeenRequest& r : server_.Requests()) EXPECT_EQ(r.user_agent, kUserAgent);
  for (const lot::Item& item : fresh) {
    // Reads the draws back through the query route, which shows that they can be served and not
    // merely that the mark moved.
    Json details = db::QueryV2(dbs_, {{"id", "2"}, {"issue", std::to_string(item.issue)}});
    EXPECT_EQ(details["c"], item.code) << item.issue;
  }
  EXPECT_EQ(dbs_.Get(lot::kSsq).Since(), 3);

  // The local mark now equals the server's: no more draw requests; the football jobs with a
  // time check wait for their window.
  server_.ClearRequests();
  task_.Run();
  EXPECT_EQ(Sorted(), (Paths{"api/v2/c/19/0", "api/v2/c/20/0", "api/v2/c/6/0", "api/v2/s"}));
}

TEST_F(TaskTest, InactiveGamesAreSkippedAndCommonDocumentsAreKept) {
  std::map<std::string, bool> none;
  // Game 0 is not in the range: its common documents are pulled without regard to these switches,
  // as the expected requests show.
  for (int game = 1; game <= 28; ++game) none[std::to_string(game)] = false;
  SetBox(ActiveBox(none));
  server_.AddDraws(lot::kSsq, fake::RealDraws(lot::kSsq, 3, 1));
  server_.AddDocuments(lot::kEmpty, {{"notice.s", R"([{"t":"公告"}])", 40, false},
                                     {"abc.sk", R"({"n":"缩水"})", 42, false}});

  task_.Run();

  EXPECT_EQ(Sorted(), (Paths{"api/v2/c/0/0", "api/v2/s"}));
  // The stored mark is the higher of the two document marks, 40 and 42. The second run finds it
  // equal to the server's and asks for the version map alone.
  EXPECT_EQ(dbs_.Get(lot::kEmpty).storage().Since(), 42);
  EXPECT_EQ(CfgDocument(dbs_, "notice.s"), R"([{"t":"公告"}])");
  EXPECT_EQ(ShrinkDocument(dbs_, "abc"), R"({"n":"缩水"})");

  server_.ClearRequests();
  task_.Run();
  EXPECT_EQ(Sorted(), (Paths{"api/v2/s"}));
}

TEST_F(TaskTest, APageThatFailsToDecodeIsLoggedAndTheRunGoesOn) {
  fake::LogCapture log;
  SetBox(ActiveBox(kNoFootball));
  // Announces mark 5 for a game that has no draws on the server. Without this entry in the version
  // map the main path would not request the broken page at all.
  server_.SetVersion(lot::k3d, 5);
  server_.SetRaw("api/v2/k/1/0",
                 {200, "application/msgpack", "not gzip", {{"Content-Encoding", "gzip"}}});
  std::vector<lot::Item> fresh = fake::RealDraws(lot::kSsq, 3, 1);
  server_.AddDraws(lot::kSsq, fresh);

  task_.Run();

  EXPECT_EQ(Sorted(), (Paths{"api/v2/k/1/0", "api/v2/k/2/0", "api/v2/s"}));
  // The log line names the full URL and the failing step. The mark of the broken game stays at 0,
  // so the next run asks for the same page again, while the other game still reaches 3.
  EXPECT_TRUE(log.Contains(base_ + "api/v2/k/1/0\": gzip"));
  EXPECT_EQ(dbs_.Get(lot::kSsq).Since(), 3);
  EXPECT_EQ(dbs_.Get(lot::k3d).Since(), 0);
}

TEST_F(TaskTest, LoopsStopWhenTheMarkDoesNotRise) {
  fake::LogCapture log;
  SetBox(ActiveBox(kNoFootball));
  // A draw page whose marks stay at the local mark, and documents without an Etag.
  std::vector<lot::Item> stale = fake::RealDraws(lot::kSsq, 2, 0);
  for (lot::Item& item : stale) item.since = 0;
  server_.SetRaw("api/v2/k/2/0", {200, "application/msgpack", lot::EncodeMsgpack(stale), {}});
  // The server claims mark 10 while its page leaves the local mark at 0. Comparing marks alone
  // would keep the loop going to its 101-page bound, so the single request counted below proves
  // the stall check.
  server_.SetVersion(lot::kSsq, 10);
  server_.AddDocuments(lot::kEmpty, {{"notice.s", "[]", 7, false}});
  server_.OmitEtag(true);

  task_.Run();

  EXPECT_EQ(server_.Count("api/v2/k/2/0"), 1);
  EXPECT_EQ(server_.Count("api/v2/c/0/0"), 1);
  EXPECT_EQ(dbs_.Get(lot::kSsq).Query(0, 0, true).size(), 2u);  // the page was added
  EXPECT_EQ(CfgDocument(dbs_, "notice.s"), "[]");
  EXPECT_EQ(dbs_.Get(lot::kEmpty).storage().Since(), 0);  // no mark stored without an Etag
  EXPECT_TRUE(log.Contains("did not raise"));
  EXPECT_TRUE(log.Contains("Etag is missing"));
}

// One draw per page makes pages and marks equal. The first run stops at the bound with mark 101,
// and the second fetches the remaining 49. Requests are not cleared in between, hence the total of
// 150.
TEST_F(TaskTest, DrawLoopIsBoundedAndResumesFromTheStoredMark) {
  SetBox(ActiveBox(kNoFootball));
  server_.AddDraws(lot::k3d, fake::RealDraws(lot::k3d, 150, 1));
  server_.SetPageSize(1);

  task_.Run();
  EXPECT_EQ(CountPrefix("api/v2/k/1/"), Task::kMaxPages);
  EXPECT_EQ(dbs_.Get(lot::k3d).Since(), Task::kMaxPages);

  task_.Run();
  EXPECT_EQ(CountPrefix("api/v2/k/1/"), 150);
  EXPECT_EQ(dbs_.Get(lot::k3d).Since(), 150);
}

TEST_F(TaskTest, FallbackPathPullsEachDueGameAndStampsIt) {
  // The failing version map is what sends the run down the fallback path.
  server_.SetRaw("api/v2/s", {500, "text/plain", "unavailable", {}});
  struct Case {
    std::map<std::string, bool> active;
    Paths pulled;  // besides the version map
  };
  const Paths number = {"api/v2/k/1/0",  "api/v2/k/10/0", "api/v2/k/11/0", "api/v2/k/2/0",
                        "api/v2/k/22/0", "api/v2/k/3/0",  "api/v2/k/4/0",  "api/v2/k/5/0",
                        "api/v2/k/7/0",  "api/v2/k/8/0",  "api/v2/k/9/0"};
  const Case cases[] = {
      // Game 6's pull is decided by game 18, not by 6.
      {{{"18", false}}, number},
      {{{"6", false}}, Join(number, {"api/v2/k/6/0"})},
  };
  for (const Case& c : cases) {
    // New stamps for each row, because those written by the row before carry the same time and
    // would hold back its pulls.
    stamps_.Replace(std::make_shared<MapCache>());
    server_.ClearRequests();
    SetBox(ActiveBox(c.active));
    SetNow("2026-03-02 10:00:00");
    task_.Run();
    EXPECT_EQ(Sorted(), Join({"api/v2/s"}, c.pulled));
    EXPECT_EQ(stamps_.GetTime("sys.update.time.ssq"), China("2026-03-02 10:00:00"));
    // The "sfc" stamp must exist exactly when game 6 was pulled, that is when the row expects 12
    // paths and not the 11 of the number list.
    EXPECT_EQ(stamps_.GetTime("sys.update.time.sfc").has_value(), c.pulled.size() > number.size());

    // Within 30 minutes nothing is due.
    server_.ClearRequests();
    // 10:20 is still inside the morning window, but 20 minutes is under the 30-minute floor, so
    // only the version map is asked for.
    SetNow("2026-03-02 10:20:00");
    task_.Run();
    EXPECT_EQ(Sorted(), (Paths{"api/v2/s"}));
  }
}

TEST_F(TaskTest, WithoutABaseNothingIsRequested) {
  fake::LogCapture log;
  base_.clear();
  // With no box value every game is active, so the silence below comes from the missing base and
  // not from inactive games.
  SetBox(std::nullopt);
  task_.Run();
  task_.FootballJob();
  EXPECT_TRUE(server_.Paths().empty());
  EXPECT_EQ(reached_, 0);
  // Each run said once why it did nothing; no URL reached the client.
  int notes = 0;
  for (const std::string& line : log.Lines()) {
    EXPECT_EQ(line.find("api/v2"), std::string::npos) << line;
    notes += line.find("no data server configured") != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(notes, 2);
  // No stamp may be written here: it would hold back the first pulls after a base has been set.
  EXPECT_FALSE(stamps_.GetTime("sys.update.time.ssq"));
  EXPECT_FALSE(stamps_.GetTime("sys.update.time.dc"));
}

TEST_F(TaskTest, ADeadDataServerFailsFastAndStillStamps) {
  fake::LogCapture log;
  // base_ keeps the address of the stopped server, so requests are really attempted and fail. That
  // is a fetch error, which does write the stamp, unlike a run without a base.
  server_.Stop();
  // With game 18 off, game 6 is not pulled, which leaves the eleven loops whose stamps are listed
  // below.
  SetBox(ActiveBox({{"18", false}}));

  task_.Run();
  EXPECT_EQ(reached_, 0);  // the fallback path is no run that reached the data server

  // Every fallback loop logged its failed request and wrote its stamp.
  for (const char* key :
       {"sys.update.time.3d", "sys.update.time.kl8", "sys.update.time.qlc", "sys.update.time.ssq",
        "sys.update.time.15x5", "sys.update.time.dlt", "sys.update.time.p3", "sys.update.time.p5",
        "sys.update.time.qxc", "sys.update.time.jqc", "sys.update.time.bqc"}) {
    EXPECT_TRUE(stamps_.GetTime(key)) << key;
  }
  EXPECT_TRUE(log.Contains(base_ + "api/v2/k/2/0\""));
}

}  // namespace
}  // namespace kelto::sync
