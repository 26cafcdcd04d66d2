/*
 * Tests the routes, the picture cache and the data-server probe against databases in temporary
 * directories and loopback servers. DocumentRoutesTest stores draws and documents and reads them
 * back through the routes. PictureTest installs an address policy that passes off chosen loopback
 * ports as public, and drives expiry with a clock of its own; SilentListener counts the
 * connections that reach a port which never replies. The policy and the picture limits are
 * process-wide, so TearDown puts both back before the next test.
 */
#include "sync/routes.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "db/his.h"
#include "lib/convert.h"
#include "lib/error.h"
#include "sync/client.h"
#include "sync/guard.h"
#include "sync/probe.h"
#include "testing/fake_data_server/server.h"
#include "testing/fixture.h"

namespace kelto::sync {
namespace {

using namespace std::chrono;

using kelto::testing::China;

TEST(TrimHourTest, StartsTheDayOnTheTimesOwnClock) {
  EXPECT_EQ(TrimHour(China("2026-03-02 00:30:00")), China("2026-03-02 00:00:00"));
  EXPECT_EQ(TrimHour(China("2026-03-02 23:59:59")), China("2026-03-02 00:00:00"));
  // 2026-03-01 20:00 UTC is already 03-02 in China but still 03-01 on a UTC clock.
  lot::Time utc{ParseTime("2026-03-02 04:00:00"), 0};
  // Floored on the UTC clock this is 03-01 00:00 UTC, which ParseTime, reading China time, writes
  // as 08:00.
  EXPECT_EQ(TrimHour(utc).utc, ParseTime("2026-03-01 08:00:00"));
}

class DocumentRoutesTest : public ::testing::Test {
 protected:
  DocumentRoutesTest() : dbs_(db::HisDB::Options{dir_.path(), {}}) {}

  void AddDraw(lot::ID game, std::int64_t issue, const char* china) {
    lot::Qkj qkj;
    qkj.issue = issue;
    qkj.date = China(china);
    dbs_.Get(game).Add({lot::DbItem(qkj)});
  }

  // dir_ comes before dbs_ because dbs_ is built from its path and must be destroyed before it.
  testing::TempDir dir_;
  db::HisDB dbs_;
};

TEST_F(DocumentRoutesTest, StatusNamesTheGamesDrawingInTheNextDay) {
  const auto now = ParseTime("2026-03-02 00:30:00");
  // With no draws stored every game fails inside QueryStatus, and the map stays empty instead of
  // throwing.
  EXPECT_EQ(DumpJson(QueryStatusAll(dbs_, now)), "{}");
  AddDraw(lot::k3d, 2026059, "2026-03-01 21:15:00");   // yesterday
  AddDraw(lot::kSsq, 2026024, "2026-03-02 21:15:00");  // today
  AddDraw(lot::kSsq, 2026025, "2026-03-03 00:30:00");  // a later issue in the window
  AddDraw(lot::kP3, 2026060, "2026-03-02 00:00:00");   // the start of today counts
  AddDraw(lot::kQlc, 2026030, "2026-03-03 00:30:00");  // exactly 24 hours ahead counts
  AddDraw(lot::kDlt, 2026023, "2026-03-04 21:25:00");  // the day after tomorrow
  // Of the two draws of kSsq the lower issue wins. The keys follow the order of kStatusGames, so 9
  // precedes 4.
  EXPECT_EQ(DumpJson(QueryStatusAll(dbs_, now)),
            R"({"2":"2026-03-02T21:15:00+08:00","9":"2026-03-03T00:30:00+08:00",)"
            R"("4":"2026-03-02T00:00:00+08:00"})");
  EXPECT_THROW(QueryStatus(dbs_, lot::kDlt, now), Error);
}

TEST_F(DocumentRoutesTest, ConfigurationAndShrinkDocumentsComeFromGameZero) {
  db::Storage& store = dbs_.Get(lot::kEmpty).storage();
  store.Add({{"notice.s", "[1]", 0, false},
             {"version.beta", "beta", 0, false},
             {"version.s", "stable", 0, false},
             {"abc.sk", "shrunk", 0, false}});
  std::map<std::string, std::string> keys(CfgDocuments().begin(), CfgDocuments().end());
  // A repeated route name would collapse in the map and lower this count.
  EXPECT_EQ(keys.size(), 8u);
  EXPECT_EQ(CfgDocument(dbs_, keys.at("notice")), "[1]");
  EXPECT_EQ(CfgDocument(dbs_, keys.at("version.beta")), "beta");
  EXPECT_EQ(CfgDocument(dbs_, keys.at("version")), "stable");
  EXPECT_THROW(CfgDocument(dbs_, keys.at("news")), Error);
  EXPECT_EQ(ShrinkDocument(dbs_, "abc"), "shrunk");
  // The empty key asks for .sk, which was not stored.
  EXPECT_THROW(ShrinkDocument(dbs_, ""), Error);
}

TEST(TypeByUrlTest, FollowsTheExtensionOfThePath) {
  struct Case {
    const char* url;
    const char* type;
  };
  // The cases cover an upper-case extension, an escaped path, dots in the query and in a directory
  // name, and a text curl cannot parse.
  const Case cases[] = {
      {"http://h/a.png", "image/png"},
      {"https://h/x/a.JPG?size=2", "image/jpeg"},
      {"http://h/%E5%9B%BE.webp#top", "image/webp"},
      {"http://h/a.gif?f=b.png", "image/gif"},
      {"http://h/a", ""},
      {"http://h/dir.png/a", ""},
      {"http://h/a.unknown", ""},
      {"not a url", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TypeByUrl(c.url), c.type) << c.url;
}

// A loopback port that takes connections into its backlog and never answers.
class SilentListener {
 public:
  SilentListener() {
    // Non-blocking, so accept in Connections returns -1 once the queue is empty and the loop there
    // ends.
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    // Port 0 lets the kernel choose a free one; getsockname reads it back.
    EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&a), len), 0);
    // The kernel completes connections up to the backlog without an accept, so a client connects
    // and then waits for a reply.
    EXPECT_EQ(::listen(fd_, 64), 0);
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
  }
  ~SilentListener() {
    for (int c : taken_) ::close(c);
    ::close(fd_);
  }
  int port() const { return port_; }
  // The connections that reached the port so far.
  int Connections() {
    // Accepted sockets stay open in taken_, so the count adds up over calls and clients see no
    // close until the destructor.
    for (int c; (c = ::accept(fd_, nullptr, nullptr)) >= 0;) taken_.push_back(c);
    return static_cast<int>(taken_.size());
  }

 private:
  int fd_ = -1;
  int port_ = 0;
  std::vector<int> taken_;
};

// The address 127.0.0.1:port.
bool IsLoopbackPort(const sockaddr* a, int port) {
  if (a->sa_family != AF_INET) return false;
  const auto* in = reinterpret_cast<const sockaddr_in*>(a);
  return in->sin_addr.s_addr == htonl(INADDR_LOOPBACK) && ntohs(in->sin_port) == port;
}

// The fake server (and the ports a test adds) stand in for public hosts; every other loopback
// address is refused as it would be in the service.
class PictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cache_ = kv::TtlCache::NewFromPath(dir_.path() + "/~1", [this] { return now_.load(); });
    server_.SetRaw("a.png", {200, "image/png", "PNG bytes", {}});
    public_ports_.push_back(server_.Start());
    // The ports are matched at call time, so a port that a test adds later is let through as well.
    SetAddressPolicy([this](const sockaddr* a) {
      for (int port : public_ports_) {
        if (IsLoopbackPort(a, port)) return true;
      }
      return !IsInternalAddress(a);
    });
  }
  void TearDown() override {
    // The policy lambda holds this fixture's pointer, so it must go before the fixture does.
    SetAddressPolicy({});
    SetPictureLimits({});
  }
  std::string Url(const char* path) { return server_.Base() + path; }

  std::vector<int> public_ports_;  // set before any fetch runs

  testing::TempDir dir_;
  // Declared before cache_, whose clock reads it, so it outlives the cache.
  std::atomic<system_clock::time_point> now_{ParseTime("2026-03-02 10:00:00")};
  std::unique_ptr<kv::TtlCache> cache_;
  fake::DataServer server_;
};

TEST_F(PictureTest, ASecondRequestIsAnsweredFromTheCacheFor360Days) {
  // The query is part of the cache key, but the extension is read from the path alone.
  Picture first = CachePicture(*cache_, Url("a.png?v=1"));
  EXPECT_EQ(first.body, "PNG bytes");
  EXPECT_EQ(first.content_type, "image/png");
  Picture second = CachePicture(*cache_, Url("a.png?v=1"));
  EXPECT_EQ(second.body, "PNG bytes");
  EXPECT_EQ(second.content_type, "image/png");  // by the extension
  EXPECT_EQ(server_.Count("a.png"), 1);
  EXPECT_EQ(server_.Requests()[0].user_agent, kUserAgent);

  // Exactly 360 days is still a hit; one second more expires the entry and fetches again.
  now_ = now_.load() + hours(24 * 360);
  CachePicture(*cache_, Url("a.png?v=1"));
  EXPECT_EQ(server_.Count("a.png"), 1);
  now_ = now_.load() + seconds(1);
  CachePicture(*cache_, Url("a.png?v=1"));
  EXPECT_EQ(server_.Count("a.png"), 2);
}

TEST_F(PictureTest, OnlySuccessfulImagesAreKept) {
  server_.SetRaw("missing.png", {404, "text/html; charset=utf-8", "<h1>404</h1>", {}});
  server_.SetRaw("page.png", {200, "text/html", "<p>not a picture</p>", {}});
  server_.SetRaw("huge.png", {200, "image/png", std::string(kMaxPicture + 1, 'p'), {}});
  struct Case {
    const char* path;
    const char* body;  // nullptr: the huge body is refused, empty answer
  };
  const Case cases[] = {
      {"missing.png", "<h1>404</h1>"}, {"page.png", "<p>not a picture</p>"}, {"huge.png", ""}};
  for (const Case& c : cases) {
    // Asked twice each, a stored answer would leave the server's count at 1.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(CachePicture(*cache_, Url(c.path)).body, c.body);
    EXPECT_EQ(server_.Count(c.path), 2) << c.path;
  }
  EXPECT_EQ(CachePicture(*cache_, Url("missing.png")).content_type, "text/html; charset=utf-8");
}

TEST_F(PictureTest, RefusesOtherSchemesAndAnswersEmptyOnFailure) {
  // The last two have no scheme, so they do not parse as URLs at all.
  for (const char* url : {"", "file:///etc/passwd", "FILE:///etc/passwd", "ftp://127.0.0.1/a.png",
                          "/a.png", "127.0.0.1/a.png"}) {
    Picture p = CachePicture(*cache_, url);
    EXPECT_EQ(p.body, "") << url;
    EXPECT_EQ(p.content_type, "") << url;
  }
  EXPECT_TRUE(server_.Requests().empty());
  // Its port still passes the policy, so what fails here is the connection.
  const std::string dead = Url("a.png");
  server_.Stop();
  EXPECT_EQ(CachePicture(*cache_, dead).body, "");
}

TEST_F(PictureTest, InternalAddressesAreNeverReachedNorKept) {
  SilentListener internal;
  const std::string port = std::to_string(internal.port());
  server_.SetRaw("hop.png",
                 {302, "text/html", "", {{"Location", "http://127.0.0.1:" + port + "/a.png"}}});
  const std::string urls[] = {
      "http://127.0.0.1:" + port + "/a.png",   "http://localhost:" + port + "/a.png",
      "http://127.1:" + port + "/a.png",       "http://2130706433:" + port + "/a.png",
      "http://[::1]:" + port + "/a.png",       "http://[::ffff:127.0.0.1]:" + port + "/a.png",
      "http://10.0.0.1:" + port + "/a.png",    "http://169.254.169.254/latest/meta-data",
      "http://x.localhost:" + port + "/a.png", Url("hop.png"),
  };
  for (const std::string& url : urls) {
    for (int i = 0; i < 2; ++i) {  // a second time too: nothing was cached
      Picture p = CachePicture(*cache_, url);
      EXPECT_EQ(p.body, "") << url;
      EXPECT_EQ(p.content_type, "") << url;
    }
  }
  EXPECT_EQ(server_.Count("hop.png"), 2) << "the public hop is fetched, the next one refused";
  // Zero connections: the refusal comes before the connect, not after a reply.
  EXPECT_EQ(internal.Connections(), 0);
}

TEST_F(PictureTest, FetchesAtOnceAreBoundedAndEachEndsByTheTotalTime) {
  SilentListener silent;
  // Added before the threads start, because the policy reads the vector without a lock.
  public_ports_.push_back(silent.port());
  // A holder keeps its slot up to 1500 ms against the silent port, while a waiter gives up after
  // 100 ms, so among callers that start together six get no slot.
  SetPictureLimits({.fetches = 4,
                    .wait = milliseconds(100),
                    .connect = milliseconds(1000),
                    .total = milliseconds(1500)});
  const std::string url = "http://127.0.0.1:" + std::to_string(silent.port()) + "/a.png";
  std::vector<std::thread> fetches;
  std::atomic<int> empty{0};
  for (int i = 0; i < 10; ++i) {
    fetches.emplace_back([&] {
      if (CachePicture(*cache_, url).body.empty()) ++empty;
    });
  }
  for (std::thread& t : fetches) t.join();
  EXPECT_EQ(empty.load(), 10);
  const int reached = silent.Connections();
  EXPECT_GE(reached, 1);
  EXPECT_LE(reached, 4) << "a fifth fetch waits for a slot, then fails";
}

TEST(ProbeTest, PicksTheFirstBaseThatAnswers) {
  fake::DataServer dead;
  // Started and stopped, it leaves a base address where nothing listens.
  dead.Start();
  const std::string dead_base = dead.Base();
  dead.Stop();
  fake::DataServer wrong, live;
  // The status text must be ok once trimmed; okay is not enough.
  wrong.SetStatus("okay");
  live.SetStatus(" ok\n");
  wrong.Start();
  live.Start();

  EXPECT_FALSE(CheckServerBase(dead_base));
  EXPECT_FALSE(CheckServerBase(wrong.Base()));
  EXPECT_TRUE(CheckServerBase(live.Base()));
  EXPECT_EQ(ProbeBases({dead_base, live.Base(), wrong.Base()}, "http://old/"), live.Base());
  EXPECT_EQ(live.Count("status"), 2);  // the probe tried no further
  EXPECT_EQ(live.Requests()[0].accept_encoding, "");
  // Nothing answers: the current base stays, or the third built-in one replaces an empty base.
  EXPECT_EQ(ProbeBases({dead_base, wrong.Base(), "http://third/"}, "http://old/"), "http://old/");
  EXPECT_EQ(ProbeBases({dead_base, wrong.Base(), "http://127.0.0.1:9/"}, ""),
            "http://127.0.0.1:9/");
}

TEST(ProbeTest, CheckServerSetsTheBaseAndThenRunsItsAction) {
  fake::DataServer live;
  live.Start();
  std::mutex mu;
  std::condition_variable cv;
  std::string base = "http://old/";
  bool done = false;
  CheckServer(
      {live.Base()},
      [&] {
        std::lock_guard lock(mu);
        return base;
      },
      [&](std::string b) {
        std::lock_guard lock(mu);
        base = std::move(b);
      },
      [&] {
        std::lock_guard lock(mu);
        done = true;
        cv.notify_all();
      });
  // Locked only after CheckServer returns, as the callbacks take mu themselves.
  std::unique_lock lock(mu);
  // The predicate also covers an action that ran before the wait began; the time-out keeps a lost
  // callback from hanging the test.
  ASSERT_TRUE(cv.wait_for(lock, seconds(30), [&] { return done; }));
  EXPECT_EQ(base, live.Base());
}

TEST(SplitBasesTest, TrimsAndEndsEachBaseWithASlash) {
  EXPECT_EQ(SplitBases(" http://a , https://b/,,http://1.2.3.4:8080 "),
            (std::vector<std::string>{"http://a/", "https://b/", "http://1.2.3.4:8080/"}));
  EXPECT_TRUE(SplitBases("").empty());
}

}  // namespace
}  // namespace kelto::sync
