/*
 * Runs the fake data server on a local port and reads it back with an HTTP client, decoding the
 * bodies with the same item and cache decoders as the program. Each serving test loads a fixture
 * before starting the server and then checks pages, documents and headers. The last test checks
 * that broken fixtures are refused while loading, with no server started.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>

#include "db/cache.h"
#include "lib/error.h"
#include "lot/item.h"
#include "lot/time.h"
#include "testing/fake_data_server/fixture.h"
#include "testing/fake_data_server/server.h"
#include "testing/fixture.h"

namespace kelto::fake {
namespace {

// Built from the source folder given at compile time, so the test does not depend on the working
// directory.
std::string SampleFixture() {
  return std::string(KELTO_SOURCE_DIR) + "/testing/fake_data_server/fixtures/sample.json";
}

TEST(FakeDataServerTest, ServesTheSampleFixturePageByPage) {
  DataServer server;
  LoadFixture(server, SampleFixture());
  server.Start();
  httplib::Client client("127.0.0.1", server.port());  // decompresses gzip itself

  auto page = client.Get("/api/v2/k/2/0");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->get_header_value("Content-Encoding"), "gzip");
  std::vector<lot::Item> items = lot::DecodeItems(page->body);
  std::vector<lot::Item> real = RealDraws(lot::kSsq, 60, 1);
  ASSERT_EQ(items.size(), 50u);  // the fixture's page size
  EXPECT_EQ(items, std::vector<lot::Item>(real.begin(), real.begin() + 50));
  // The last path part is an offset, not a page number: of 60 draws, offset 0 gives 50, offset 50
  // the other 10 and offset 60 an empty list.
  EXPECT_EQ(lot::DecodeItems(client.Get("/api/v2/k/2/50")->body).size(), 10u);
  EXPECT_TRUE(lot::DecodeItems(client.Get("/api/v2/k/2/60")->body).empty());

  auto docs = client.Get("/api/v2/c/0/0");
  ASSERT_TRUE(docs);
  EXPECT_EQ(docs->get_header_value("Etag"), "9");
  EXPECT_EQ(db::DecodeCaches(docs->body).size(), 9u);
  EXPECT_EQ(client.Get("/status")->body, "ok");
  EXPECT_EQ(client.Get("/nothing")->status, 404);
  // Requests are recorded in order of arrival and without the leading slash, including the one
  // answered with 404.
  EXPECT_EQ(server.Paths(),
            (std::vector<std::string>{"api/v2/k/2/0", "api/v2/k/2/50", "api/v2/k/2/60",
                                      "api/v2/c/0/0", "status", "nothing"}));
}

TEST(FakeDataServerTest, ServesAnnouncedIssuesWithTheirMatches) {
  testing::TempDir dir;
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before LoadFixture reads it. Only the first issue has matches, to compare both cases.
  std::ofstream(dir.path() + "/f.json") << R"({"issues":[
      {"game":19,"issue":99001,"close":"2027-01-01T14:00:00+08:00","since":3,
       "matches":[{"id":1,"home":"主","away":"客"}]},
      {"game":6,"issue":26001,"close":"2027-01-02T20:00:00+08:00","since":4}]})";
  DataServer server;
  LoadFixture(server, dir.path() + "/f.json");
  server.Start();
  httplib::Client client("127.0.0.1", server.port());
  std::vector<lot::Item> dc = lot::DecodeItems(client.Get("/api/v2/k/19/0")->body);
  ASSERT_EQ(dc.size(), 1u);
  EXPECT_EQ(dc[0].issue, 99001);
  EXPECT_EQ(dc[0].since, 3);
  EXPECT_EQ(dc[0].date, lot::ParseRfc3339("2027-01-01T14:00:00+08:00"));
  std::vector<db::Cache> docs = db::DecodeCaches(client.Get("/api/v2/c/19/0")->body);
  ASSERT_EQ(docs.size(), 1u);
  // Matches are served as a cache document under the issue number plus ".m"; game 6 has none and
  // so yields no document below.
  EXPECT_EQ(docs[0].key, "99001.m");
  EXPECT_EQ(docs[0].value, R"([{"id":1,"home":"主","away":"客"}])");
  EXPECT_EQ(lot::DecodeItems(client.Get("/api/v2/k/6/0")->body).size(), 1u);
  EXPECT_TRUE(db::DecodeCaches(client.Get("/api/v2/c/6/0")->body).empty());
}

TEST(FakeDataServerTest, RefusesAMalformedFixture) {
  DataServer server;
  EXPECT_THROW(LoadFixture(server, "/nonexistent/fixture.json"), Error);
  testing::TempDir dir;
  // Each text breaks one thing: JSON cut short, a draws entry with no game, one with nothing but a
  // game, an unknown encoding, and an issue without a close time.
  for (const char* text :
       {"{", R"({"draws":[{"last":3}]})", R"({"draws":[{"game":6}]})", R"({"encoding":"lzma"})",
        R"({"issues":[{"game":6,"issue":1,"since":1}]})"}) {
    std::ofstream(dir.path() + "/f.json") << text;
    EXPECT_THROW(LoadFixture(server, dir.path() + "/f.json"), Error) << text;
  }
}

}  // namespace
}  // namespace kelto::fake
