/*
 * Checks the request middleware, the loopback peer lookup, the tag templates and the raw log by
 * calling them directly on hand-built requests, with no server running. The Singleflight cases
 * share a fixture whose handler blocks until released, so that two threads can be made to overlap.
 * Many other cases are tables whose rows pair an input with the expected status or text. The
 * LocalOnly tests that send requests change the shared settings, so they save the fields they
 * touch and put them back at the end. The HandlerRaw tests log into a temporary directory and read
 * the file back.
 */
#include "core/middleware.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/peer_uid.h"
#include "core/raw_log.h"
#include "core/template.h"
#include "testing/fixture.h"

namespace kelto::core {
namespace {

// Fills only the fields the tests need; the query stays inside target and is not parsed into
// params. The Host header matters to the template test too, where it becomes part of
// {request_uri}.
httplib::Request MakeRequest(const std::string& method, const std::string& target,
                             const std::string& body = "") {
  httplib::Request r;
  r.method = method;
  r.target = target;
  // "/v1/box?key=a" gives "/v1/box"; without a '?' find returns npos and substr keeps the whole
  // target.
  r.path = target.substr(0, target.find('?'));
  r.body = body;
  r.set_header("Host", "127.0.0.1:8886");
  return r;
}

// GoogleTest builds a new fixture for each test, so runs_ starts at 0 and release_ at false. Both
// are atomic because the request threads and the test thread use them at the same time.
class SingleflightTest : public ::testing::Test {
 protected:
  // 1 MiB, large enough that the shared reply is expected through a content provider instead of in
  // body.
  static constexpr size_t kBig = 1u << 20;

  // A next handler that blocks until released, counting its runs.
  RawHandler Slow() {
    // The lambda captures the fixture by pointer, so the handler must not be used after the test
    // ends.
    return [this](const httplib::Request& req, Response& res) {
      // Counted before the wait: Overlap watches runs_ to learn that the leader is inside while it
      // still blocks. The value n stays with this run and marks its reply.
      int n = ++runs_;
      while (!release_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      // Thrown only after the release, so a second request has had time to join the run that
      // fails.
      if (req.body == "throw") throw std::runtime_error("boom");
      res.status = 200;
      res.set_header("X-Run", std::to_string(n));
      res.body = req.method + " " + std::to_string(n);
      if (req.body == "big") res.body += std::string(kBig, 'b');
    };
  }

  // Runs the two requests at once; the second starts once the first is inside the handler.
  std::pair<Response, Response> Overlap(const httplib::Request& a, const httplib::Request& b) {
    // Both threads call the same wrapped handler, and so meet in the one group of flight_.
    RawHandler h = flight_.Process()(Slow());
    Response ra, rb;
    std::thread ta([&] { h(a, ra); });
    while (runs_ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::thread tb([&] { h(b, rb); });
    // A follower never enters the handler, so runs_ cannot show that it has joined. The pause
    // gives it time to do so before the leader is released.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    release_ = true;
    // The threads write ra and rb through references, so both must be joined before the replies
    // are read.
    ta.join();
    tb.join();
    return {ra, rb};
  }

  Singleflight flight_;
  std::atomic<int> runs_{0};
  std::atomic<bool> release_{false};
};

// runs_ alone would not show that the follower got a full reply, so body, header and status are
// compared as well.
TEST_F(SingleflightTest, OverlappingIdenticalRequestsShareOneRun) {
  auto req = MakeRequest("POST", "/v1/x?a=1", "{}");
  auto [a, b] = Overlap(req, req);
  EXPECT_EQ(runs_, 1);
  EXPECT_EQ(a.body, b.body);
  EXPECT_EQ(a.get_header_value("X-Run"), b.get_header_value("X-Run"));
  EXPECT_EQ(a.status, b.status);
}

TEST_F(SingleflightTest, SequentialRequestsRunEachTime) {
  // Released in advance because both calls run on the test thread; a blocked handler would leave
  // nobody to set the flag.
  release_ = true;
  RawHandler h = flight_.Process()(Slow());
  auto req = MakeRequest("POST", "/v1/x", "{}");
  Response a, b;
  h(req, a);
  h(req, b);
  EXPECT_EQ(runs_, 2);
  EXPECT_NE(a.body, b.body);
}

// Both requests carry the same target and body at first, so only the method keeps their keys
// apart.
TEST_F(SingleflightTest, DifferentMethodOrBodyShareNothing) {
  auto [put, get] =
      Overlap(MakeRequest("PUT", "/v1/box?key=a", "1"), MakeRequest("GET", "/v1/box?key=a", "1"));
  EXPECT_EQ(runs_, 2);
  EXPECT_EQ(put.body.substr(0, 3), "PUT");
  EXPECT_EQ(get.body.substr(0, 3), "GET");
  // The key holds the body's digest: bodies that differ, even by their last byte, stay apart.
  runs_ = 0;
  // Both flags must be reset before the second Overlap: a leftover count would end its wait before
  // the new leader is inside, and a leftover release would let that leader finish without
  // overlapping.
  release_ = false;
  const std::string big(1 << 20, 'x');
  auto [a, b] = Overlap(MakeRequest("POST", "/v1/x", big + "1"), MakeRequest("POST", "/v1/x", big + "2"));
  EXPECT_EQ(runs_, 2);
  EXPECT_NE(a.get_header_value("X-Run"), b.get_header_value("X-Run"));
}

TEST_F(SingleflightTest, ABigReplyIsOneBodySentToEveryone) {
  auto req = MakeRequest("POST", "/v1/x", "big");
  auto [a, b] = Overlap(req, req);
  EXPECT_EQ(runs_, 1);
  // The handler's text "POST 1" is 6 bytes, so the whole body is 1048576 + 6 = 1048582 bytes.
  const std::string expected = "POST 1" + std::string(kBig, 'b');
  for (const Response* r : {&a, &b}) {
    // Fatal on failure, since calling an empty provider below would throw.
    ASSERT_TRUE(r->content_provider_);
    EXPECT_TRUE(r->body.empty());
    EXPECT_EQ(r->content_length_, expected.size());
    // Any range, any number of times.
    std::string got;
    httplib::DataSink sink;
    sink.write = [&got](const char* data, size_t n) {
      got.append(data, n);
      return true;
    };
    // The provider takes an offset and a length. The split at 6 falls between the text and the
    // filler, and the second call must go on from there without loss or overlap.
    ASSERT_TRUE(r->content_provider_(0, 6, sink));
    ASSERT_TRUE(r->content_provider_(6, expected.size() - 6, sink));
    // Compared inside EXPECT_TRUE so that a mismatch prints the size received and not a megabyte
    // of text.
    EXPECT_TRUE(got == expected) << got.size();
  }
}

// The exception must be turned into a reply inside the wrapped handler: h runs on a plain
// std::thread, where an escaping exception would end the process.
TEST_F(SingleflightTest, FollowersOfAFailedLeaderGetItsErrorReply) {
  auto req = MakeRequest("POST", "/v1/x", "throw");
  auto [a, b] = Overlap(req, req);
  EXPECT_EQ(a.status, 500);
  EXPECT_EQ(b.status, 500);
  EXPECT_EQ(a.body, b.body);
}

TEST(LocalOnly, RefusesForeignHostsAndOrigins) {
  struct Case {
    std::string host, origin;
    int status;
  };
  const Case cases[] = {
      {"127.0.0.1:8886", "", 200},
      {"localhost:8886", "", 200},
      {"LocalHost:8886", "", 200},
      {"[::1]:8886", "", 200},
      {"127.1.2.3:8886", "", 403},
      {"127.0.0.1", "", 403},  // the default port is not the service's
      {"", "", 403},
      {"127.0.0.1:", "", 403},
      {"127.0.0.1:8887", "", 403},
      {"127.0.0.1:08886", "", 403},
      {"127.0.0.1:+8886", "", 403},
      {"127.0.0.1:8886.evil.com", "", 403},
      {"127.0.0.1:8886:8886", "", 403},
      {"[::1]8886", "", 403},
      {"[::1]:8886x", "", 403},
      {"x.localhost:8886", "", 403},
      {"evil.example:8886", "", 403},
      {"127.0.0.1.evil.example", "", 403},
      {"127.0.0.1:8886", "http://example.com", 403},
      {"127.0.0.1:8886", "null", 403},
      {"127.0.0.1:8886", "http://localhost:3000", 403},
      {"127.0.0.1:8886", "http://127.0.0.1:8886", 200},
  };
  const std::string saved = GetSettings().local_url;
  GetSettings().local_url = "http://127.0.0.1:8886";
  // The inner handler sets 200, so that status shows the request got past the guard.
  RawHandler h = LocalOnly(false)([](const httplib::Request&, Response& res) { res.status = 200; });
  for (const auto& c : cases) {
    httplib::Request req;
    // An empty c.host still adds the header, with an empty value; the next test covers a request
    // that has none.
    req.set_header("Host", c.host);
    if (!c.origin.empty()) req.set_header("Origin", c.origin);
    Response res;
    h(req, res);
    EXPECT_EQ(res.status, c.status) << c.host << " " << c.origin;
  }
  GetSettings().local_url = saved;
}

// A request without Host and one a browser marks cross-site are refused; every loopback form of
// the listening address keeps the Host check, another address turns it off.
TEST(LocalOnly, NoHostCrossSiteAndLoopbackListenForms) {
  struct Case {
    std::string listen;
    std::optional<std::string> host;  // empty: no header
    std::string fetch_site;
    int status;
  };
  const Case cases[] = {
      {"127.0.0.1", std::nullopt, "", 403},
      {"127.0.0.1", "127.0.0.1:8886", "cross-site", 403},
      {"127.0.0.1", "127.0.0.1:8886", "Cross-Site", 403},
      {"127.0.0.1", "127.0.0.1:8886", "same-origin", 200},
      {"127.0.0.1", "127.0.0.1:8886", "none", 200},
      {"::1", "evil.example:8886", "", 403},
      {"localhost", "evil.example:8886", "", 403},
      {"127.0.0.2", "evil.example:8886", "", 403},
      {"::1", std::nullopt, "", 403},
      {"0.0.0.0", "evil.example:8886", "", 200},
      {"0.0.0.0", "127.0.0.1:8886", "cross-site", 403},
  };
  Settings& s = GetSettings();
  const std::string saved_url = s.local_url, saved_listen = s.listen_host;
  s.local_url = "http://127.0.0.1:8886";
  RawHandler h = LocalOnly(false)([](const httplib::Request&, Response& res) { res.status = 200; });
  for (const auto& c : cases) {
    // The handler was built before the loop, so the guard has to read listen_host for each request
    // to satisfy rows that differ only in it.
    s.listen_host = c.listen;
    httplib::Request req;
    if (c.host) req.set_header("Host", *c.host);
    if (!c.fetch_site.empty()) req.set_header("Sec-Fetch-Site", c.fetch_site);
    Response res;
    h(req, res);
    EXPECT_EQ(res.status, c.status) << c.listen << " " << c.host.value_or("(none)") << " "
                                    << c.fetch_site;
  }
  s.local_url = saved_url;
  s.listen_host = saved_listen;
}

// The owner of a loopback connection's other end, from tables in the kernel's format.
TEST(PeerUid, FindsTheOwnerOfTheOtherEndByItsPorts) {
  const std::string dir = ::testing::TempDir();
  // Each table is written through a temporary ofstream, which closes at the end of its statement,
  // so the files are complete before the lookups read them.
  const std::string tcp = dir + "/tcp", tcp6 = dir + "/tcp6";
  const char* heading =
      "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout "
      "inode\n";
  // 127.0.0.1:8886 listening (uid 1000); 127.0.0.1:40000 -> :8886 (uid 1001); the server's end.
  std::ofstream(tcp) << heading
                     << "   0: 0100007F:22B6 00000000:0000 0A 00000000:00000000 00:00000000 "
                        "00000000  1000        0 1 1 0 100 0 0 10 0\n"
                     << "   1: 0100007F:9C40 0100007F:22B6 01 00000000:00000000 00:00000000 "
                        "00000000  1001        0 2 1 0 20 4 30 10 -1\n"
                     << "   2: 0100007F:22B6 0100007F:9C40 01 00000000:00000000 00:00000000 "
                        "00000000  1000        0 3 1 0 20 4 30 10 -1\n";
  // [::1]:40001 -> :8886 (uid 1000).
  std::ofstream(tcp6) << heading
                      << "   0: 00000000000000000000000001000000:9C41 "
                         "00000000000000000000000001000000:22B6 01 00000000:00000000 "
                         "00:00000000 00000000  1000        0 4 1 0 20 4 30 10 -1\n";
  // The row wanted has local port 40000 and remote port 8886, owner 1001. The server's own end
  // holds the same ports the other way round with owner 1000, so mixing up the two sides would
  // give the wrong user.
  EXPECT_EQ(LoopbackPeerUid(40000, 8886, tcp, tcp6), std::optional<uid_t>(1001));
  // Port 40001 appears only in the second table, so the lookup has to go on past the first.
  EXPECT_EQ(LoopbackPeerUid(40001, 8886, tcp, tcp6), std::optional<uid_t>(1000));
  EXPECT_EQ(LoopbackPeerUid(40002, 8886, tcp, tcp6), std::nullopt);
  // The client port exists but is connected to 8886, so both ports must match.
  EXPECT_EQ(LoopbackPeerUid(40000, 8887, tcp, tcp6), std::nullopt);
  EXPECT_TRUE(IsLoopbackAddress("127.0.0.1"));
  EXPECT_TRUE(IsLoopbackAddress("::1"));
  // The IPv4-mapped form, in which a dual-stack IPv6 socket reports an IPv4 peer.
  EXPECT_TRUE(IsLoopbackAddress("::ffff:127.0.0.1"));
  EXPECT_FALSE(IsLoopbackAddress("192.168.1.2"));
}

TEST(LocalOnly, OriginsParseStrictlyAndOnlyKnownAddressesPass) {
  const std::string saved = GetSettings().local_url;
  const std::vector<std::string> saved_origins = GetSettings().origins;
  GetSettings().local_url = "http://127.0.0.1:8886";
  // The last entry does not parse; a request sending the same text must still be refused, so
  // entries cannot be matched as raw strings.
  GetSettings().origins = {"http://localhost:3000", "http://[::1]:5173", "not an origin"};
  struct Case {
    std::string origin;
    int release, development;
  };
  const Case cases[] = {
      {"", 200, 200},
      {"http://127.0.0.1:8886", 200, 200},
      {"http://localhost:3000", 403, 200},  // configured
      {"http://[::1]:5173", 403, 200},      // configured
      {"http://127.0.0.1:3000", 403, 403},
      {"http://localhost:3001", 403, 403},
      {"https://localhost:3000", 403, 403},
      {"http://localhost:8886", 403, 403},  // another socket may hold that name's port
      {"http://[::1]:8886", 403, 403},
      {"https://127.0.0.1:8886", 403, 403},
      {"http://127.0.0.1:88860", 403, 403},
      {"http://127.0.0.1:08886", 403, 403},
      {"http://127.0.0.1:8894.evil.com", 403, 403},
      {"http://127.0.0.1:8886.evil.com", 403, 403},
      {"http://127.0.0.1.evil.com:8886", 403, 403},
      {"http://user@127.0.0.1:8886", 403, 403},
      {"http://127.0.0.1:", 403, 403},
      {"http://127.0.0.1:+8886", 403, 403},
      {"http://127.0.0.1:8886/", 403, 403},
      {"http://127.0.0.1", 403, 403},
      {"127.0.0.1:8886", 403, 403},
      {"http://example.com", 403, 403},
      {"not an origin", 403, 403},
      {"null", 403, 403},
  };
  // The same rows run through both builds; only the two configured origins expect different
  // results.
  for (bool release : {true, false}) {
    RawHandler h =
        LocalOnly(release)([](const httplib::Request&, Response& res) { res.status = 200; });
    for (const auto& c : cases) {
      httplib::Request req;
      req.set_header("Host", "127.0.0.1:8886");
      if (!c.origin.empty()) req.set_header("Origin", c.origin);
      Response res;
      h(req, res);
      EXPECT_EQ(res.status, release ? c.release : c.development)
          << (release ? "release " : "development ") << c.origin;
    }
  }
  GetSettings().local_url = saved;
  GetSettings().origins = saved_origins;
}

TEST(LocalOnly, ParsesTheOriginsItCompares) {
  struct Case {
    std::string text, expected;  // "scheme host port", or "-" for none
  };
  // Covers the default ports 80 and 443, the port limits just outside 1 to 65535, and the brackets
  // that stay part of an IPv6 host.
  const Case cases[] = {
      {"http://127.0.0.1:8886", "http 127.0.0.1 8886"},
      {"http://localhost", "http localhost 80"},
      {"https://localhost", "https localhost 443"},
      {"http://[::1]:1", "http [::1] 1"},
      {"http://127.0.0.1:0", "-"},
      {"http://127.0.0.1:65536", "-"},
      {"http://[::1]x", "-"},
      {"ftp://127.0.0.1:21", "-"},
      {"http://10.0.0.1:80", "-"},
  };
  for (const Case& c : cases) {
    std::optional<Origin> o = ParseOrigin(c.text);
    // Flattens the result to one string, so a parsed origin and an empty result are compared in
    // the same way.
    std::string got = o ? o->scheme + " " + o->host + " " + std::to_string(o->port) : "-";
    EXPECT_EQ(got, c.expected) << c.text;
  }
}

TEST(Template, ExpandsTags) {
  auto req = MakeRequest("POST", "/v1/a?x=1&y=", "body");
  req.set_header("Content-Type", "application/json");
  // Same name as the empty query value y, to show which source wins.
  req.set_header("y", "from-header");
  Template tpl(&req);
  EXPECT_EQ(tpl.Execute("{request_uri}.{request_body}"), "http://127.0.0.1:8886/v1/a?x=1&y=.body");
  EXPECT_EQ(tpl.Execute("{request_method}|{query_string}|{content_length}|{document_root}"),
            "POST|x=1&y=|4|/v1/a");
  // An empty query value falls through to the header.
  EXPECT_EQ(tpl.Execute("{x}-{y}"), "1-from-header");
  // The body handed to a function in place of its text; the other tags as before.
  EXPECT_EQ(tpl.Execute("{request_method}.{request_body}.{content_length}",
                        [](std::string_view body) { return "<" + std::string(body) + ">"; }),
            "POST.<body>.4");
  // Without a request, a tag that needs one throws, while {tempdir} does not depend on it.
  Template unbound;
  EXPECT_THROW(unbound.Execute("{host}"), std::exception);
  EXPECT_NO_THROW(unbound.Execute("{tempdir}"));
  // A list entry pairs a template with its accepted values: POST is among the first list's values
  // but not the second's. A null list restricts nothing.
  CheckList list{{"{request_method}", {"GET", "POST"}}};
  EXPECT_TRUE(CheckHit(&list, tpl));
  CheckList other{{"{request_method}", {"PUT"}}};
  EXPECT_FALSE(CheckHit(&other, tpl));
  EXPECT_TRUE(CheckHit(nullptr, tpl));
}

TEST(RawLog, MasksPersonalData) {
  // Masking reaches nested objects and leaves other members, such as t, untouched.
  EXPECT_EQ(MaskPersonal(R"({"q":{"sr":"2000-01-03","na":"张三","mob":"13800000000","t":1}})"),
            R"({"q":{"sr":"***","na":"***","mob":"***","t":1}})");
  EXPECT_EQ(MaskPersonal(R"([{"na":"x"}])"), R"([{"na":"***"}])");
  EXPECT_EQ(MaskPersonal(R"({"a":1})"), R"({"a":1})");
  // Broken JSON that contains a personal name is replaced whole, because its value cannot be
  // located reliably.
  EXPECT_EQ(MaskPersonal(R"({"mob":"1",)"), "[masked]");
  EXPECT_EQ(MaskPersonal("plain"), "plain");
  // The text is kept as it stands, only the values change.
  const std::pair<std::string, std::string> cases[] = {
      {R"({ "na" : "x" , "b" : [1, 2] })", R"({ "na" : "***" , "b" : [1, 2] })"},
      {R"({"mob":13800000000,"t":1})", R"({"mob":"***","t":1})"},
      {R"({"sr":{"y":[1,"}"],"m":2},"t":2})", R"({"sr":"***","t":2})"},
      {R"({"na":"x"})", R"({"na":"***"})"},
      {R"({"t":"\"na\":1","na":"a\"b"})", R"({"t":"\"na\":1","na":"***"})"},
      {R"(["na","sr",{"mob":null}])", R"(["na","sr",{"mob":"***"}])"},
      {R"({"na":)", "[masked]"},
      {R"({"x":"unterminated)", R"({"x":"unterminated)"},
  };
  // Numbers, null and whole objects also become the string "***", and a brace inside a string does
  // not end the object early. A name counts only as a member key: "na" as an array element or
  // inside another string stays. Unterminated text without such a name is kept.
  for (const auto& [in, out] : cases) EXPECT_EQ(MaskPersonal(in), out) << in;
}

// Looks for the member names as well as a value: masking would have kept the names, so their
// absence shows the body itself was left out.
TEST(RawLog, LeavesOutTheBodyOfThePersonalPicks) {
  kelto::testing::TempDir dir;
  std::function<void()> flush;
  // The middleware stores its flush function through the pointer; it must be called before the log
  // is read, or the record might not be in the file yet.
  RawHandler handler = HandlerRaw(dir.path(), &flush)([](const httplib::Request&, Response& res) {
    res.body = R"({"result":{"c":["01 02 03 04 05 06+07"]}})";
  });
  httplib::Request req;
  req.method = "POST";
  req.path = req.target = "/v1/tools/code/select";
  req.set_header("Content-Type", "application/json");
  req.body = R"({"id":2,"q":{"sx":[true,false],"na":"张三","mob":"13800000000"},"t":0,"n":1})";
  Response res;
  handler(req, res);
  flush();
  std::ifstream in(std::filesystem::path(dir.path()) / "logs" / "kelto_raw.log");
  // The extra parentheses around the first iterator keep the line from being parsed as a function
  // declaration.
  const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(log.find("/v1/tools/code/select"), std::string::npos) << log;
  for (const char* personal : {"sx", "na", "mob", "13800000000"}) {
    EXPECT_EQ(log.find(personal), std::string::npos) << personal << "\n" << log;
  }
}

// A record keeps the request and reply around each masked body, also when a body cannot be
// scanned and is replaced whole.
TEST(RawLog, RecordsHoldBothBodiesMaskedInPlace) {
  // present[0] is looked for in the request part and present[1] in the reply part; absent texts
  // may appear nowhere in the log.
  struct Case {
    std::string request_body, reply_body;
    std::vector<std::string> present, absent;
  };
  const Case cases[] = {
      {R"({"q":{"na":"张三"},"t":1})",
       R"({"result":{"mob":"13800000000"}})",
       {R"({"q":{"na":"***"},"t":1})", R"({"result":{"mob":"***"}})"},
       {"张三", "13800000000"}},
      {R"({"mob":"13800000000",)",
       R"({"result":1})",
       {"[masked]", R"({"result":1})"},
       {"13800000000", R"("mob")"}},
      {"plain text", R"({"na":)", {"plain text", "[masked]"}, {}},
  };
  for (const Case& c : cases) {
    // A new directory for each case keeps one record per log, so the searches below cannot hit an
    // earlier case.
    kelto::testing::TempDir dir;
    std::function<void()> flush;
    RawHandler handler = HandlerRaw(dir.path(), &flush)(
        [&](const httplib::Request&, Response& res) { res.body = c.reply_body; });
    httplib::Request req = MakeRequest("POST", "/v1/tools/filter/2", c.request_body);
    req.set_header("Content-Type", "application/json");
    Response res;
    handler(req, res);
    flush();
    std::ifstream in(std::filesystem::path(dir.path()) / "logs" / "kelto_raw.log");
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t head = log.find("POST /v1/tools/filter/2");
    // The inner handler sets no status, yet the record is expected to show 200.
    const size_t reply = log.find("HTTP/1.1 200");
    ASSERT_NE(head, std::string::npos) << log;
    ASSERT_NE(reply, std::string::npos) << log;
    EXPECT_LT(head, reply) << log;
    // The request's body lies between the two heads, the reply's after its own.
    EXPECT_NE(log.find(c.present[0], head), std::string::npos) << log;
    // The search starts at the request head, so a hit before the reply head lies inside the
    // request part.
    EXPECT_LT(log.find(c.present[0], head), reply) << log;
    EXPECT_NE(log.find(c.present[1], reply), std::string::npos) << log;
    for (const std::string& text : c.absent) {
      EXPECT_EQ(log.find(text), std::string::npos) << text << "\n" << log;
    }
  }
}

TEST(RawLog, DeepBodiesNeverExhaustTheStack) {
  // Within the body bound the personal member is found at the bottom.
  std::string deep;
  // Each round opens an object and an array, so the personal member sits under 240 levels.
  for (int i = 0; i < 120; ++i) deep += R"({"a":[)";
  deep += R"({"na":"x"})";
  for (int i = 0; i < 120; ++i) deep += "]}";
  std::string masked = MaskPersonal(deep);
  EXPECT_NE(masked.find(R"({"na":"***"})"), std::string::npos);
  EXPECT_EQ(masked.find(R"("x")"), std::string::npos);
  // Past it the body is logged as text, masked only by name.
  std::string arrays = std::string(100000, '[') + std::string(100000, ']');
  EXPECT_EQ(MaskPersonal(arrays), arrays);
  // Here "sr" is an array element, which a scan within the bound would keep; past the bound the
  // name alone is enough to replace the whole body.
  EXPECT_EQ(MaskPersonal(std::string(100000, '[') + R"("sr")"), "[masked]");
}

}  // namespace
}  // namespace kelto::core
