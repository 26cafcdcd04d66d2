/*
 * Checks the HTTP client and the body decoder it relies on. The first tests call ParseEtag and
 * DecodeBody directly; the ClientTest cases send real requests to a fake data server that each
 * test fills with draws, documents or raw replies, then compare the decoded results, the requests
 * the server saw and the captured log lines. The fixture builds a new server for each test, while
 * the client is a set of free functions whose cookie jar lasts for the whole process. Settings
 * made on the server stay in force until changed, so the looping tests set them again for each
 * case.
 */
#include "sync/client.h"

#include <gtest/gtest.h>

#include "lib/error.h"
#include "sync/decode.h"
#include "testing/fake_data_server/encode.h"
#include "testing/fake_data_server/fixture.h"
#include "testing/fake_data_server/log_capture.h"
#include "testing/fake_data_server/server.h"

namespace kelto::sync {
namespace {

using fake::Compression;

// The prefix picks the base, so "052" is octal, 5 * 8 + 2 = 42, and "08" is refused because 8 is
// no octal digit. A value one past INT64_MAX gives empty and is not clamped, and spaces are not
// skipped.
TEST(ParseEtagTest, ReadsIntegersByTheirPrefix) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> want;
  };
  const Case cases[] = {
      {"42", 42},
      {"0", 0},
      {"-42", -42},
      {"+7", 7},
      {"0x2a", 42},
      {"0X2A", 42},
      {"0o52", 42},
      {"052", 42},
      {"0b101010", 42},
      {"-0x10", -16},
      {"9223372036854775807", INT64_MAX},
      {"-9223372036854775808", INT64_MIN},
      {"9223372036854775808", std::nullopt},
      {"\"17\"", std::nullopt},
      {"W/\"17\"", std::nullopt},
      {"", std::nullopt},
      {" 42", std::nullopt},
      {"4 2", std::nullopt},
      {"08", std::nullopt},
      {"0x", std::nullopt},
      {"--1", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseEtag(c.text), c.want) << '"' << c.text << '"';
}

// The labels are the exact Content-Encoding values; an empty one stands for a reply without the
// header and returns the bytes unchanged.
TEST(DecodeBodyTest, FollowsTheExactEncodingLabel) {
  const std::string data(3000, 'x');
  struct Case {
    Compression compression;
    const char* label;
    bool decodes;  // to data
  };
  const Case cases[] = {
      {Compression::kIdentity, "", true},         {Compression::kGzip, "gzip", true},
      {Compression::kDeflate, "deflate", true},   {Compression::kBrotli, "br", true},
      {Compression::kIdentity, "identity", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeBody(c.label, fake::Compress(c.compression, data), kMaxBody), data) << c.label;
  }
  // Several gzip members are read through.
  EXPECT_EQ(DecodeBody("gzip", fake::Compress(Compression::kGzip, data, 3), kMaxBody), data);
  // Labels other than the exact ones pass the bytes through undecoded.
  std::string br = fake::Compress(Compression::kBrotli, data);
  EXPECT_EQ(DecodeBody("BR", br, kMaxBody), br);
  std::string gz = fake::Compress(Compression::kGzip, data);
  EXPECT_EQ(DecodeBody("x-gzip", gz, kMaxBody), gz);
}

// The bodies fail in different places: empty ones before or at the first read, halved ones when
// input runs out, and gzip with extra bytes when "trailing" is read as the header of a further
// member.
TEST(DecodeBodyTest, RefusesWhatDoesNotDecode) {
  const std::string data(3000, 'x');
  std::string gz = fake::Compress(Compression::kGzip, data);
  std::string br = fake::Compress(Compression::kBrotli, data);
  struct Case {
    const char* label;
    std::string body;
  };
  const Case cases[] = {
      {"deflate", fake::Compress(Compression::kZlib, data)},  // zlib header is not raw DEFLATE
      {"gzip", data},
      {"gzip", ""},
      {"gzip", gz.substr(0, gz.size() / 2)},
      {"gzip", gz + "trailing"},
      {"deflate", ""},
      {"br", ""},
      {"br", br.substr(0, br.size() / 2)},
      {"br", data},
  };
  for (const Case& c : cases) {
    EXPECT_THROW(DecodeBody(c.label, c.body, kMaxBody), Error) << c.label << " " << c.body.size();
  }
  // A small body that expands beyond the limit.
  EXPECT_THROW(DecodeBody("gzip", gz, 1000), Error);
  // The 3000 decoded bytes fit in one output chunk, so the limit of 1000 is noticed right after
  // the first decoding step.
  EXPECT_THROW(DecodeBody("br", br, 1000), Error);
}

class ClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Five draws with the version marks 11 to 15. The marks in the tests below depend on these
    // numbers: 15 is the newest, and asking after 13 leaves two.
    items_ = fake::RealDraws(lot::kSsq, 5, 11);
    server_.AddDraws(lot::kSsq, items_);
    server_.Start();
  }
  // Base() ends with a slash, so paths are given without a leading one.
  std::string Url(const std::string& path) { return server_.Base() + path; }

  std::vector<lot::Item> items_;
  fake::DataServer server_;
};

TEST_F(ClientTest, DecodesPagesInEachEncoding) {
  struct Case {
    Compression compression;
    std::optional<std::string> label;
    bool ok;
  };
  // An empty label lets the server send the usual one for the compression. With "BR" the client
  // gets the brotli bytes back undecoded, and it is the MessagePack step that throws.
  const Case cases[] = {
      {Compression::kIdentity, std::nullopt, true}, {Compression::kGzip, std::nullopt, true},
      {Compression::kDeflate, std::nullopt, true},  {Compression::kBrotli, std::nullopt, true},
      {Compression::kBrotli, "BR", false},     // reaches the decoder as brotli bytes
      {Compression::kZlib, "deflate", false},  // zlib-wrapped is not raw DEFLATE
      {Compression::kIdentity, "gzip", false},
  };
  for (const Case& c : cases) {
    server_.SetEncoding(c.compression, c.label);
    const std::string label = c.label.value_or(fake::DefaultLabel(c.compression));
    if (c.ok) {
      EXPECT_EQ(GetItems(Url("api/v2/k/2/0")), items_) << label;
      EXPECT_EQ(GetVersionMap(Url("api/v2/s")), (VersionMap{{lot::kSsq, 15}})) << label;
    } else {
      EXPECT_THROW(GetItems(Url("api/v2/k/2/0")), Error) << label;
    }
  }
}

// The last path segment is exclusive: after mark 13 come the draws marked 14 and 15, which start
// at index 3. Asking after the newest mark, or for a lottery without draws, gives an empty list
// and no error.
TEST_F(ClientTest, PagesStartAfterTheMark) {
  server_.SetEncoding(Compression::kGzip);
  std::vector<lot::Item> rest(items_.begin() + 3, items_.end());
  EXPECT_EQ(GetItems(Url("api/v2/k/2/13")), rest);
  EXPECT_TRUE(GetItems(Url("api/v2/k/2/15")).empty());
  EXPECT_TRUE(GetItems(Url("api/v2/k/9/0")).empty());
}

// A missing or unreadable Etag leaves only the mark empty; the documents of the page still arrive.
TEST_F(ClientTest, ReadsTheEtagAsTheVersionMark) {
  server_.AddDocuments(lot::kEmpty, {{"notice.s", "[]", 42, false}});
  struct Case {
    std::optional<std::string> text;  // nullopt: no header
    std::optional<std::int64_t> want;
  };
  const Case cases[] = {{"42", 42}, {"\"17\"", std::nullopt}, {std::nullopt, std::nullopt}};
  for (const Case& c : cases) {
    server_.OmitEtag(!c.text);
    server_.SetEtagText(c.text);
    CachePage page = GetCaches(Url("api/v2/c/0/0"));
    ASSERT_EQ(page.docs.size(), 1u);
    EXPECT_EQ(page.docs[0].key, "notice.s");
    EXPECT_EQ(page.docs[0].value, "[]");
    EXPECT_EQ(page.etag, c.want) << c.text.value_or("(none)");
  }
}

TEST_F(ClientTest, StatusIsNotExamined) {
  // The byte 0x90 is an empty MessagePack array, a complete answer even under status 404.
  server_.SetRaw("api/v2/k/2/99", {404, "application/msgpack", std::string("\x90", 1), {}});
  EXPECT_TRUE(GetItems(Url("api/v2/k/2/99")).empty());
  server_.SetRaw("api/v2/k/2/98", {200, "application/msgpack", "", {}});
  EXPECT_THROW(GetItems(Url("api/v2/k/2/98")), Error);  // an empty body does not decode
  server_.SetRaw("api/v2/k/2/97", {200, "application/msgpack", "not msgpack", {}});
  EXPECT_THROW(GetItems(Url("api/v2/k/2/97")), Error);
}

// A reply that decodes to more values than a page of records holds is refused before any tree is
// built, however few bytes it takes compressed; the next page is read as usual.
TEST_F(ClientTest, RepliesOfTooManyValuesAreRefused) {
  // MessagePack writes its 32-bit lengths with the highest byte first.
  auto big_endian = [](std::uint32_t n) {
    return std::string{static_cast<char>(n >> 24), static_cast<char>(n >> 16),
                       static_cast<char>(n >> 8), static_cast<char>(n)};
  };
  // One value over the limit: 4194304 + 1 = 4194305.
  const std::uint32_t n = kMaxReplyElements + 1;
  // 0xdf opens a map with a 32-bit pair count. Here that is 4194305 / 2 + 1 = 2097153 pairs, and
  // keys and values together make 4194306, just over the limit. The loop below runs up to and
  // including n / 2 to write exactly that many.
  std::string pairs = "\xdf" + big_endian(n / 2 + 1);
  // The explicit length is needed, since a plain literal would end at its first zero byte.
  for (std::uint32_t i = 0; i <= n / 2; ++i) pairs += std::string("\x00\x00", 2);
  // 0xdd opens an array with a 32-bit count, 0xc0 is nil and 0x91 an array of one. Each body is
  // about 4 MiB, far below kMaxBody, so the size limit cannot be what refuses it.
  const std::string cases[] = {
      "\xdd" + big_endian(n) + std::string(n, '\xc0'),  // an array of nils
      pairs,                                              // a map of {0: 0} pairs
      "\x91" + ("\xdd" + big_endian(n) + std::string(n, '\xc0')),  // one level down
  };
  for (const std::string& body : cases) {
    const std::string gz = fake::Compress(Compression::kGzip, body);
    EXPECT_LT(gz.size(), 64u << 10);
    server_.SetRaw("api/v2/k/2/90", {200, "application/msgpack", gz, {{"Content-Encoding", "gzip"}}});
    // The message is checked as well as the type, because any decoding failure throws Error and
    // only this text shows that the count was the reason.
    try {
      GetItems(Url("api/v2/k/2/90"));
      ADD_FAILURE() << "accepted";
    } catch (const Error& e) {
      EXPECT_NE(std::string(e.what()).find("元素超过4194304个"), std::string::npos) << e.what();
    }
  }
  // Sixty-four nested arrays around one nil hold just 65 values, so this body is far below the
  // count limit and still has to be refused.
  server_.SetRaw("api/v2/k/2/90", {200, "application/msgpack", std::string(64, '\x91') + "\xc0", {}});
  EXPECT_THROW(GetItems(Url("api/v2/k/2/90")), Error);
  EXPECT_EQ(GetItems(Url("api/v2/k/2/0")), items_);
}

// The first draw is added again as removed under mark 20. After 15 it stands alone; after 14 the
// live draw marked 15 comes first, as pages run in mark order.
TEST_F(ClientTest, RemovalsTravelWithTheirFlag) {
  lot::Item gone = items_[0];
  gone.del = true;
  gone.since = 20;
  server_.AddDraws(lot::kSsq, {gone});
  std::vector<lot::Item> page = GetItems(Url("api/v2/k/2/15"));
  ASSERT_EQ(page.size(), 1u);
  EXPECT_TRUE(page[0].del);
  EXPECT_FALSE(GetItems(Url("api/v2/k/2/14"))[0].del);
}

TEST_F(ClientTest, EveryRequestCarriesTheUserAgentAndLeavesItsUrlInTheLog) {
  // The capture has to exist before the first request, or that request's line would be missed.
  fake::LogCapture log;
  GetItems(Url("api/v2/k/2/0"));
  EXPECT_EQ(GetString(Url("status")), "ok");
  std::vector<fake::SeenRequest> seen = server_.Requests();
  ASSERT_EQ(seen.size(), 2u);
  for (const fake::SeenRequest& r : seen) EXPECT_EQ(r.user_agent, kUserAgent) << r.path;
  EXPECT_EQ(seen[0].accept_encoding, "gzip, deflate, br");
  EXPECT_EQ(seen[1].accept_encoding, "");  // plain requests ask for no encoding
  std::vector<std::string> lines = log.Lines();
  // The search compares whole lines, so the URL must stand alone on its line.
  EXPECT_NE(std::find(lines.begin(), lines.end(), Url("api/v2/k/2/0")), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), Url("status")), lines.end());
}

TEST_F(ClientTest, LoggedUrlsStayOnOneLine) {
  fake::LogCapture log;
  EXPECT_THROW(Get(Url("status\nforged line")), Error);
  for (const std::string& line : log.Lines()) EXPECT_EQ(line.find('\n'), std::string::npos);
}

TEST_F(ClientTest, UrlsWithoutAnHttpSchemeAreNeverSentNorResolved) {
  fake::LogCapture log;
  // Without its scheme the URL still names the running server, so a client that guessed http would
  // show up in the server's request list.
  std::string host_port = Url("status").substr(std::string("http://").size());
  for (const std::string& url : {std::string("api/v2/s"), host_port, "//" + host_port,
                                 "ftp://" + host_port, std::string()}) {
    try {
      Get(url);
      ADD_FAILURE() << url;
    } catch (const Error& e) {
      EXPECT_NE(std::string(e.what()).find("unsupported protocol scheme"), std::string::npos)
          << e.what();
    }
  }
  EXPECT_TRUE(server_.Requests().empty());
  // The refusal comes before logging too.
  EXPECT_TRUE(log.Lines().empty());
  // The scheme is matched in any letter case, and the answer proves that the address used above
  // was reachable.
  EXPECT_EQ(GetString("HTTP://" + host_port), "ok");
}

TEST_F(ClientTest, KeepsCookiesForLaterRequests) {
  // Path=/ makes the cookie apply to the api path requested next.
  server_.SetRaw("login", {200, "text/plain", "", {{"Set-Cookie", "session=abc; Path=/"}}});
  Get(Url("login"));
  GetItems(Url("api/v2/k/2/0"));
  std::vector<fake::SeenRequest> seen = server_.Requests();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].cookie, "session=abc");
}

TEST_F(ClientTest, FollowsRedirectsOverHttpOnly) {
  fake::LogCapture log;
  server_.SetRaw("old", {302, "text/plain", "", {{"Location", "/status"}}});
  EXPECT_EQ(GetString(Url("old")), "ok");
  EXPECT_TRUE(log.Contains(Url("status")));
  server_.SetRaw("file", {302, "text/plain", "", {{"Location", "file:///etc/passwd"}}});
  EXPECT_THROW(GetString(Url("file")), Error);
  server_.SetRaw("loop", {302, "text/plain", "", {{"Location", "/loop"}}});
  EXPECT_THROW(GetString(Url("loop")), Error);
  // The first request plus the 10 redirects allowed.
  EXPECT_EQ(server_.Count("loop"), 11);
}

TEST_F(ClientTest, RefusesOtherSchemesAndOversizedBodies) {
  EXPECT_THROW(Get("file:///etc/passwd"), Error);
  EXPECT_THROW(Get("ftp://127.0.0.1/"), Error);
  server_.SetRaw("big", {200, "image/png", std::string(5000, 'p'), {}});
  // The limit is inclusive: 5000 bytes fail at 4999 and pass at 5000.
  EXPECT_THROW(Get(Url("big"), {.max_body = 4999}), Error);
  EXPECT_EQ(Get(Url("big"), {.max_body = 5000}).body.size(), 5000u);
}

// Starting and stopping a server gives an address where nothing listens any more. The calls must
// throw, not return an empty map or text.
TEST(ClientDeadServerTest, AClosedPortFailsAtOnce) {
  fake::DataServer server;
  server.Start();
  const std::string base = server.Base();
  server.Stop();
  EXPECT_THROW(GetVersionMap(base + "api/v2/s"), Error);
  EXPECT_THROW(GetString(base + "status"), Error);
}

}  // namespace
}  // namespace kelto::sync
