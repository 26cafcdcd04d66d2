#include "sync/routes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "db/his.h"
#include "lib/convert.h"
#include "lib/error.h"
#include "sync/client.h"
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

  testing::TempDir dir_;
  db::HisDB dbs_;
};

TEST_F(DocumentRoutesTest, StatusNamesTheGamesDrawingInTheNextDay) {
  const auto now = ParseTime("2026-03-02 00:30:00");
  EXPECT_EQ(DumpJson(QueryStatusAll(dbs_, now)), "{}");
  AddDraw(lot::k3d, 2026059, "2026-03-01 21:15:00");   // yesterday
  AddDraw(lot::kSsq, 2026024, "2026-03-02 21:15:00");  // today
  AddDraw(lot::kSsq, 2026025, "2026-03-03 00:30:00");  // a later issue in the window
  AddDraw(lot::kP3, 2026060, "2026-03-02 00:00:00");   // the start of today counts
  AddDraw(lot::kQlc, 2026030, "2026-03-03 00:30:00");  // exactly 24 hours ahead counts
  AddDraw(lot::kDlt, 2026023, "2026-03-04 21:25:00");  // the day after tomorrow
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
  EXPECT_EQ(keys.size(), 8u);
  EXPECT_EQ(CfgDocument(dbs_, keys.at("notice")), "[1]");
  EXPECT_EQ(CfgDocument(dbs_, keys.at("version.beta")), "beta");
  EXPECT_EQ(CfgDocument(dbs_, keys.at("version")), "stable");
  EXPECT_THROW(CfgDocument(dbs_, keys.at("news")), Error);
  EXPECT_EQ(ShrinkDocument(dbs_, "abc"), "shrunk");
  EXPECT_THROW(ShrinkDocument(dbs_, ""), Error);
}

TEST(TypeByUrlTest, FollowsTheExtensionOfThePath) {
  struct Case {
    const char* url;
    const char* type;
  };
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

class PictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cache_ = kv::TtlCache::NewFromPath(dir_.path() + "/~1", [this] { return now_.load(); });
    server_.SetRaw("a.png", {200, "image/png", "PNG bytes", {}});
    server_.Start();
  }
  std::string Url(const char* path) { return server_.Base() + path; }

  testing::TempDir dir_;
  std::atomic<system_clock::time_point> now_{ParseTime("2026-03-02 10:00:00")};
  std::unique_ptr<kv::TtlCache> cache_;
  fake::DataServer server_;
};

TEST_F(PictureTest, ASecondRequestIsAnsweredFromTheCacheFor360Days) {
  Picture first = CachePicture(*cache_, Url("a.png?v=1"));
  EXPECT_EQ(first.body, "PNG bytes");
  EXPECT_EQ(first.content_type, "image/png");
  Picture second = CachePicture(*cache_, Url("a.png?v=1"));
  EXPECT_EQ(second.body, "PNG bytes");
  EXPECT_EQ(second.content_type, "image/png");  // by the extension
  EXPECT_EQ(server_.Count("a.png"), 1);
  EXPECT_EQ(server_.Requests()[0].user_agent, kUserAgent);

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
    for (int i = 0; i < 2; ++i) EXPECT_EQ(CachePicture(*cache_, Url(c.path)).body, c.body);
    EXPECT_EQ(server_.Count(c.path), 2) << c.path;
  }
  EXPECT_EQ(CachePicture(*cache_, Url("missing.png")).content_type, "text/html; charset=utf-8");
}

TEST_F(PictureTest, RefusesOtherSchemesAndAnswersEmptyOnFailure) {
  for (const char* url : {"", "file:///etc/passwd", "FILE:///etc/passwd", "ftp://127.0.0.1/a.png",
                          "/a.png", "127.0.0.1/a.png"}) {
    Picture p = CachePicture(*cache_, url);
    EXPECT_EQ(p.body, "") << url;
    EXPECT_EQ(p.content_type, "") << url;
  }
  EXPECT_TRUE(server_.Requests().empty());
  const std::string dead = Url("a.png");
  server_.Stop();
  EXPECT_EQ(CachePicture(*cache_, dead).body, "");
}

TEST(ProbeTest, PicksTheFirstBaseThatAnswers) {
  fake::DataServer dead;
  dead.Start();
  const std::string dead_base = dead.Base();
  dead.Stop();
  fake::DataServer wrong, live;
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
  std::unique_lock lock(mu);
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
