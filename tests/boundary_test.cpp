// The request boundary against the real binary: hostile nesting, bodies of every content type
// and requests without a body length.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "server_harness.h"

namespace kelto::e2e {
namespace {

using std::chrono::steady_clock;

// One server process serves all tests of the suite, so what a test stores stays visible to the
// later ones. Tests therefore use box keys of their own, and those that strain the server end with
// ExpectAlive, which pins a crash on the test that caused it.
class Boundary : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new ServerProcess(); }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }

  static void ExpectAlive() {
    auto status = server_->Client()->Get("/status");
    // ASSERT leaves only this helper, not the calling test; it is here to keep the next line from
    // dereferencing a missing response.
    ASSERT_TRUE(status) << "the server stopped answering";
    EXPECT_EQ(status->body, "ok\n");
  }

  // Sends the bytes on a connection of their own and reads until the server closes it or
  // `timeout_s` passes; the whole reply text.
  static std::string Exchange(const std::string& request, int timeout_s = 3) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(server_->port()));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
      ::close(fd);
      // An empty reply matches no expected status line, so a failed connect shows up as a failure
      // in the caller's checks.
      return "";
    }
    // The time-out bounds each recv by itself, not the whole exchange: a reply that keeps arriving
    // in pieces may take longer than timeout_s in total.
    timeval tv{timeout_s, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    for (size_t sent = 0; sent < request.size();) {
      ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
      // A server that refuses a request early may close while the body is still being sent. The
      // loop then stops without an error, and the reply sent before the close can still be read
      // below.
      if (n <= 0) break;
      sent += static_cast<size_t>(n);
    }
    std::string reply;
    char buf[4096];
    while (true) {
      ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      // Zero is the server's close, a negative value a time-out or a reset. Both end the reply,
      // and the text read so far is returned.
      if (n <= 0) break;
      reply.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return reply;
  }

  static ServerProcess* server_;
};
ServerProcess* Boundary::server_ = nullptr;

// A condition tree of `levels` nested groups, the root included.
std::string Chain(int levels) {
  // Each level opens an object and an array, so it costs two levels of JSON nesting: Chain(2) is
  // {"p":[{"p":[]}]}.
  std::string cn;
  for (int i = 0; i < levels; ++i) cn += R"({"p":[)";
  for (int i = 0; i < levels; ++i) cn += "]}";
  return cn;
}

std::string FilterBody(const std::string& cn) {
  // The tree sits inside two more objects, so a chain of n groups nests 2n + 2 deep. The \n stays
  // an escape in the raw string and becomes a line feed only when the JSON is parsed, giving the
  // two codes 123 and 456.
  return R"({"m":"f","p":{"fi":{"v":"123\n456"},"cn":)" + cn + "}}";
}

TEST_F(Boundary, DeepNestingIsAnErrorReplyNeverTheEndOfTheProcess) {
  auto cli = server_->Client();
  const std::string arrays = std::string(100000, '[') + std::string(100000, ']');
  // About 150 KB: 10,000 groups deep.
  const std::string tree = FilterBody(Chain(10000));
  for (const char* type : {"application/json", "text/plain", "application/x-www-form-urlencoded"}) {
    // One body is bare arrays, the other a well-formed filter request. Both must fail on JSON
    // depth, before the rule on the depth of condition trees gets a say.
    for (const std::string* body : {&arrays, &tree}) {
      SCOPED_TRACE(std::string(type) + " " + body->substr(0, 20));
      auto res = cli->Post("/v1/tools/filter/4", *body, type);
      ASSERT_TRUE(res) << "no reply";
      // The failure is carried in the JSON body; the HTTP status stays 200.
      EXPECT_EQ(res->status, 200);
      Json reply = Json::parse(res->body);
      EXPECT_EQ(reply["error"]["code"], -32700);
      EXPECT_EQ(reply["error"]["message"], "JSON嵌套超过256层");
      ExpectAlive();
    }
  }
}

TEST_F(Boundary, TreesRunToSixtyFourLevels) {
  auto cli = server_->Client();
  auto run = [&](int levels) {
    auto res = cli->Post("/v1/tools/filter/4", FilterBody(Chain(levels)), "application/json");
    // With no reply the lambda returns a null Json, which has no "result", so the checks below
    // fail instead of dereferencing an empty response.
    return res ? Json::parse(res->body) : Json();
  };
  // 64 groups nest 130 JSON levels and 65 groups 132, both well under the 256 of the parser, so
  // the refusal of 65 can come only from the tree rule.
  Json ok = run(64);
  ASSERT_TRUE(ok.contains("result")) << ok.dump().substr(0, 200);
  // The groups hold no condition, so both codes of the body are kept.
  EXPECT_EQ(ok["result"]["no"], 2);
  Json deep = run(65);
  EXPECT_EQ(deep["error"]["message"], "条件树超过64层") << deep.dump().substr(0, 200);
}

TEST_F(Boundary, FormBodiesShareTheOneBodyLimit) {
  auto cli = server_->Client();
  // 8192 and 8193 lie on the two sides of 8 KiB and 1 MiB is far past it: a separate, smaller
  // limit for form bodies would show up as a failure between the sizes.
  for (size_t size : {8192u, 8193u, 1u << 20}) {
    // The frame around the x's takes 8 bytes, 6 before and 2 after, hence size - 8.
    std::string value = "{\"a\":\"" + std::string(size - 8, 'x') + "\"}";
    ASSERT_EQ(value.size(), size);
    auto put = cli->Put("/v1/box?key=user.form", value, "application/x-www-form-urlencoded");
    ASSERT_TRUE(put);
    EXPECT_EQ(put->status, 200) << size << " " << put->body;
    auto get = cli->Get("/v1/box?key=user.form");
    ASSERT_TRUE(get);
    // The value must come back byte for byte, which also shows that the form content type does not
    // get it split into fields.
    EXPECT_EQ(get->body, value) << size;
  }
}

TEST_F(Boundary, BodiesWithoutALengthAreEmptyAndAnsweredAtOnce) {
  const std::string host = "Host: 127.0.0.1:" + std::to_string(server_->port()) + "\r\n";
  struct Case {
    std::string request;
    std::string status_line;
    std::string part;  // of the reply
  };
  // Each request asks for Connection: close, so Exchange ends on the server's close. If the server
  // held the connection, recv would wait out its 3 s and break the 2 s bound below. The length
  // 209715200 is 200 MiB and no body byte follows it, so the 413 has to come from the header
  // alone.
  const Case cases[] = {
      {"POST /v1/box HTTP/1.1\r\n" + host + "Connection: close\r\n\r\n", "HTTP/1.1 405",
       "Allow: DELETE, GET, HEAD, OPTIONS, PUT"},
      {"POST /v1/tools/filter/4 HTTP/1.1\r\n" + host + "Connection: close\r\n\r\n", "HTTP/1.1 200",
       "\"code\":-32700"},
      {"PUT /v1/box?key=user.empty HTTP/1.1\r\n" + host + "Connection: close\r\n\r\n",
       "HTTP/1.1 200", ""},
      // A chunked body still reads.
      {"POST /v1/tools/filter/4 HTTP/1.1\r\n" + host +
           "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n2\r\n{}\r\n0\r\n\r\n",
       "HTTP/1.1 200", "\"code\":0"},
      // Lengths that cannot frame a body, and one past the limit: refused before any read.
      {"POST /v1/tools/filter/4 HTTP/1.1\r\n" + host +
           "Content-Length: -5\r\nConnection: close\r\n\r\n",
       "HTTP/1.1 400", ""},
      {"POST /v1/tools/filter/4 HTTP/1.1\r\n" + host +
           "Content-Length: 2x\r\nConnection: close\r\n\r\n{}",
       "HTTP/1.1 400", ""},
      {"PUT /v1/box?key=user.big HTTP/1.1\r\n" + host +
           "Content-Length: 209715200\r\nConnection: close\r\n\r\n",
       "HTTP/1.1 413", "请求内容过大"},
      // A transfer coding that cannot be framed.
      {"POST /v1/tools/filter/4 HTTP/1.1\r\n" + host +
           "Transfer-Encoding: gzip\r\nConnection: close\r\n\r\n",
       "HTTP/1.1 400", ""},
  };
  for (const Case& c : cases) {
    auto start = steady_clock::now();
    std::string reply = Exchange(c.request);
    double seconds = std::chrono::duration<double>(steady_clock::now() - start).count();
    // Only the start of the reply is compared, which leaves the reason phrase after the status
    // code free.
    EXPECT_EQ(reply.substr(0, c.status_line.size()), c.status_line) << c.request << reply;
    EXPECT_NE(reply.find(c.part), std::string::npos) << c.request << reply;
    // Far below the read time-out (5 s) that a wait for the body would take.
    EXPECT_LT(seconds, 2.0) << c.request;
  }
  ExpectAlive();
}

// A chunked body (`chunks` of `chunk` bytes each) for a box key, on a connection that closes.
std::string ChunkedPut(int port, const std::string& key, size_t chunks, size_t chunk, size_t last) {
  std::string request = "PUT /v1/box?key=" + key +
                        " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                        "\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
  char size[32];
  // Chunk sizes are written in hexadecimal: 1 MiB goes out as 100000.
  std::snprintf(size, sizeof size, "%zx\r\n", chunk);
  const std::string piece = size + std::string(chunk, 'x') + "\r\n";
  // The body can reach 128 MiB; reserving it up front avoids copying it again and again as it
  // grows. The 32 spare bytes cover the last size line and the closing chunk.
  request.reserve(request.size() + chunks * piece.size() + last + 32);
  for (size_t i = 0; i < chunks; ++i) request += piece;
  // A chunk of size zero ends a chunked body, so an empty last piece must be left out rather than
  // written.
  if (last > 0) {
    std::snprintf(size, sizeof size, "%zx\r\n", last);
    request += size + std::string(last, 'y') + "\r\n";
  }
  return request + "0\r\n\r\n";
}

TEST_F(Boundary, ChunkedBodiesAreCountedAgainstTheOneLimit) {
  struct Case {
    std::string key;
    size_t last;  // bytes after 128 chunks of 1 MiB
    std::string status_line;
  };
  // 128 chunks of 1 MiB are 134,217,728 bytes, exactly the limit, and are stored; a single byte
  // more is refused. No Content-Length announces the total, so the server has to count as it
  // reads.
  const Case cases[] = {
      {"user.fits", 0, "HTTP/1.1 200"},
      {"user.huge", 1, "HTTP/1.1 413"},
  };
  auto cli = server_->Client();
  cli->set_read_timeout(180);
  for (const Case& c : cases) {
    // Storing 128 MiB takes a while on a loaded machine; the refusal comes at once anyway.
    std::string reply = Exchange(ChunkedPut(server_->port(), c.key, 128, 1u << 20, c.last), 180);
    EXPECT_EQ(reply.substr(0, c.status_line.size()), c.status_line)
        << c.key << reply.substr(0, 300);
    auto get = cli->Get("/v1/box?key=" + c.key);
    ASSERT_TRUE(get);
    if (c.last == 0) {
      EXPECT_EQ(get->body.size(), 128u << 20) << c.key;
    } else {
      EXPECT_NE(reply.find("请求内容过大"), std::string::npos) << reply.substr(0, 300);
      // The box answers 400 for a key it does not hold, so this status shows that the bytes read
      // before the refusal were not kept.
      EXPECT_EQ(get->status, 400) << "nothing stored for " << c.key;
    }
  }
  // Drops the 128 MiB value so that the tests that follow on the same server do not carry it
  // along.
  cli->Delete("/v1/box?key=user.fits");
  ExpectAlive();
}

// Saved-set listings walk only the program's own folders, within their limits, and say why
// when they do not.
TEST_F(Boundary, ListingsStayInsideTheProgramsFolders) {
  namespace fs = std::filesystem;
  fs::create_directories(fs::path(server_->files()) / "sets" / "sub");
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // first request. It lies one folder below sets, and the listing of sets has to descend to find
  // it.
  std::ofstream(fs::path(server_->files()) / "sets" / "sub" / "a.json") << "{}";
  struct Case {
    std::string path;
    std::string reply;  // the start of the reply
  };
  // Replies are compared by their start only. The third case stops before the path, because that
  // depends on where the harness put its folders.
  const Case cases[] = {
      {"/", R"({"error":{"code":0,"message":"无权列出该文件夹: /"}})"},
      {"/etc", R"({"error":{"code":0,"message":"无权列出该文件夹: /etc"}})"},
      {server_->files() + "/../..", R"({"error":{"code":0,"message":"无权列出该文件夹: )"},
      {server_->files() + "/sets", R"({"result":[{"k":"","t":"a.json")"},
      {server_->temp(), R"({"result":[])"},
  };
  auto cli = server_->Client();
  for (const Case& c : cases) {
    auto start = steady_clock::now();
    Json body = {{"p", {{"path", c.path}}}};
    auto res = cli->Post("/v1/tools/settings/4/q", body.dump(), "application/json");
    ASSERT_TRUE(res) << c.path;
    EXPECT_EQ(res->body.substr(0, c.reply.size()), c.reply) << c.path << " " << res->body;
    // A walk through the whole file system from "/" would take far longer, so the time bound helps
    // to show that the refusal comes before any walk.
    EXPECT_LT(steady_clock::now() - start, std::chrono::seconds(2)) << c.path;
  }
}

// Opens a connection and sends `start`; -1 when the server cannot be reached.
int OpenWith(int port, const std::string& start) {
  int fd = ConnectLoopback(port);
  if (fd < 0) return -1;
  ::send(fd, start.data(), start.size(), MSG_NOSIGNAL);
  return fd;
}

// Whether the server has closed `fd` (what it sent before is appended to `reply`).
bool ClosedByServer(int fd, std::string* reply) {
  char buf[512];
  while (true) {
    // MSG_DONTWAIT keeps the poll from blocking, so one thread can go round more than a hundred
    // sockets.
    ssize_t n = ::recv(fd, buf, sizeof buf, MSG_DONTWAIT);
    if (n > 0) {
      reply->append(buf, static_cast<size_t>(n));
      continue;
    }
    // EAGAIN and EWOULDBLOCK mean that the connection is open but has nothing to read. Other
    // errors, such as a reset after the test wrote to a closed connection, count as closed.
    return n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
  }
}

TEST_F(Boundary, SlowClientsNeitherHoldWorkersNorOutliveTheirDeadline) {
  const std::string host = "Host: 127.0.0.1:" + std::to_string(server_->port()) + "\r\n";
  struct Case {
    std::string start;  // sent at once, then one more byte every 250 ms
    std::string reply;  // the start of what the server answers before it closes
  };
  // The clients stall in a header, in the request line and in a body. At one byte per 250 ms the
  // 100,000-byte body gets about 48 bytes in 12 s, so it cannot complete within the test.
  const Case cases[] = {
      {"GET /status HTTP/1.1\r\nX-Slow: ", "HTTP/1.1 408"},
      {"G", "HTTP/1.1 408"},
      {"PUT /v1/box?key=user.slow HTTP/1.1\r\n" + host + "Content-Length: 100000\r\n\r\n", ""},
  };
  // More slow clients than the server has workers (96).
  constexpr int kPerCase = 40;
  struct Slow {
    int fd;
    // Points into cases, which must outlive the vector of slow clients.
    const Case* c;
    std::string reply;
    // Seconds from start to the server's close; -1 while the connection is open.
    double closed_after = -1;
  };
  std::vector<Slow> slow;
  for (const Case& c : cases) {
    for (int i = 0; i < kPerCase; ++i) {
      int fd = OpenWith(server_->port(), c.start);
      ASSERT_GE(fd, 0);
      slow.push_back({fd, &c, "", -1});
    }
  }
  const auto start = steady_clock::now();
  auto since = [&] { return std::chrono::duration<double>(steady_clock::now() - start).count(); };
  auto cli = server_->Client();
  // With the workers all held by the 120 slow clients, /status would wait in line and run into
  // these 2 s.
  cli->set_read_timeout(2, 0);
  int answered = 0;
  // Each round sends one byte to each open client, so a time-out on idle reads alone would not
  // fire; only a deadline for the whole request closes these connections. The loop stops early
  // once all are closed.
  while (since() < 12) {
    size_t open = 0;
    for (Slow& s : slow) {
      if (s.closed_after >= 0) continue;
      if (ClosedByServer(s.fd, &s.reply)) {
        s.closed_after = since();
        continue;
      }
      ++open;
      ::send(s.fd, "x", 1, MSG_NOSIGNAL);
    }
    if (open == 0) break;
    auto status = cli->Get("/status");
    ASSERT_TRUE(status) << "/status unanswered with " << open << " slow clients open";
    EXPECT_EQ(status->body, "ok\n");
    ++answered;
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  // Guards against a vacuous pass: at least one /status must have been answered while slow clients
  // were still open.
  EXPECT_GT(answered, 0);
  for (Slow& s : slow) {
    // A client that was never closed still holds -1, which would pass the upper bound below; this
    // check catches it.
    EXPECT_GE(s.closed_after, 0) << s.c->start << ": still open after 12 s";
    EXPECT_LT(s.closed_after, 9) << s.c->start;
    EXPECT_EQ(s.reply.substr(0, s.c->reply.size()), s.c->reply) << s.c->start;
    ::close(s.fd);
  }
  auto get = cli->Get("/v1/box?key=user.slow");
  ASSERT_TRUE(get);
  EXPECT_EQ(get->status, 400) << "a cut body stores nothing";
  ExpectAlive();
}

}  // namespace
}  // namespace kelto::e2e
