/*
 * Runs an HttpServer on a loopback port and talks to it through raw sockets with hand-written
 * request bytes, so that a test decides how a request is cut up, stalled or abandoned. The fixture
 * starts the server with three handlers on a thread of its own, and a test then connects, sends,
 * and reads until the server closes. With a single worker, a ping answered while another
 * connection is unfinished shows that this connection occupies no worker. What the client cannot
 * see is checked through `calls_`, which counts entries into the echo handler, and `held_bytes()`.
 */
#include "core/http_server.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace kelto::core {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using Clock = std::chrono::steady_clock;

constexpr size_t kBig = 16u << 20;

// The letters repeat after 23 bytes, a length that divides no power of two, so a lost or doubled
// block shifts what follows: 4096 % 23 is 2, and the text would go on two letters off. The body
// holds no blank line, which BodyOf relies on.
std::string BigBody() {
  std::string body(kBig, '\0');
  for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>('a' + i % 23);
  return body;
}

// A server with one worker: any wait of a worker on a client shows as a request left
// unanswered.
class HttpServerTest : public ::testing::Test {
 protected:
  // Limits are fixed when the server is constructed, so a test fills them in before it calls this.
  // It returns once the server runs, which lets TearDown's stop() take effect even after a very
  // short test.
  void Start(ConnectionLimits limits = {}) {
    server_ = std::make_unique<HttpServer>(1, 64, limits);
    server_->Get("/ping", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("pong", "text/plain");
    });
    server_->Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(BigBody(), "application/octet-stream");
    });
    server_->Put("/echo", [this](const httplib::Request& req, httplib::Response& res,
                                 const httplib::ContentReader& reader) {
      // Counted before anything else, so a count of zero means that no worker entered this
      // handler.
      ++calls_;
      std::string body;
      size_t length = req.get_header_value<uint64_t>("Content-Length");
      if (RequestBodyOverLimit()) {
        res.status = 413;
        return;
      }
      // A chunked request has no Content-Length to ask for, so its body comes through the reader.
      // A body of known length is moved out if it is waiting, and read the same way otherwise.
      if (req.has_header("Transfer-Encoding") || !TakeRequestBody(length, &body)) {
        bool ok = reader([&](const char* data, size_t n) {
          body.append(data, n);
          return true;
        });
        if (!ok) {
          res.status = 400;
          return;
        }
      }
      res.set_content(body, "text/plain");
    });
    port_ = server_->bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    loop_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(milliseconds(1));
  }

  // stop() makes the listening thread's call return, and the join must come before the reset
  // because that thread still uses the server. A test that never called Start has nothing to stop.
  void TearDown() override {
    if (!server_) return;
    server_->stop();
    loop_.join();
    server_.reset();
  }

  int Connect(int rcvbuf = 0) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Set before connecting, since the receive window is negotiated during the handshake.
    if (rcvbuf > 0) ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &rcvbuf, sizeof rcvbuf);
    // Without this, single-byte sends could be held back and merged, and the bytewise cases would
    // test less than they claim.
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    // A server that never answers then fails an assertion after 20 seconds instead of hanging the
    // test.
    timeval tv{20, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port_));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    return fd;
  }

  // The server may close while bytes are still going out. MSG_NOSIGNAL turns that into an error
  // return rather than a signal that ends the process, and the caller judges by the reply.
  static void Send(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
      ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (n <= 0) return;
      bytes.remove_prefix(static_cast<size_t>(n));
    }
  }

  // Everything until the server closes the connection (or 20 s pass).
  static std::string ReadAll(int fd, size_t pause_every = 0) {
    std::string all;
    char buf[64 << 10];
    while (true) {
      // `pause_every` caps one read and adds a 20 ms pause after it. At 4096 bytes a read, the 16
      // MiB body would take 4096 reads, or about 82 seconds.
      ssize_t n = ::recv(fd, buf, pause_every ? std::min(sizeof buf, pause_every) : sizeof buf, 0);
      if (n <= 0) break;
      all.append(buf, static_cast<size_t>(n));
      if (pause_every) std::this_thread::sleep_for(milliseconds(20));
    }
    return all;
  }

  std::string Ping() {
    int fd = Connect();
    Send(fd, "GET /ping HTTP/1.1\r\nConnection: close\r\n\r\n");
    std::string reply = ReadAll(fd);
    ::close(fd);
    return reply;
  }

  // Searches from the end, so after an interim 100 reply or several pipelined replies this gives
  // the body of the last one.
  static std::string BodyOf(const std::string& reply) {
    size_t head = reply.rfind("\r\n\r\n");
    return head == std::string::npos ? "" : reply.substr(head + 4);
  }

  std::unique_ptr<HttpServer> server_;
  std::thread loop_;
  int port_ = 0;
  std::atomic<int> calls_{0};
};

// Run with turns of the event thread as short as they go too: a turn may end on the very read
// that completes a request.
class HttpServerTurns : public HttpServerTest, public ::testing::WithParamInterface<size_t> {};

INSTANTIATE_TEST_SUITE_P(Turns, HttpServerTurns, ::testing::Values(4u << 20, 1u));

TEST_P(HttpServerTurns, BodiesArriveWholeOrInAnyPieces) {
  ConnectionLimits limits;
  limits.turn_bytes = GetParam();
  Start(limits);
  struct Case {
    const char* name;
    std::string request;
    std::string reply;  // the body of the last reply
  };
  // Ends the last request of a case, so that ReadAll returns at the server's close and not at its
  // timeout.
  const std::string close = "Connection: close\r\n";
  const Case cases[] = {
      {"length", "PUT /echo HTTP/1.1\r\n" + close + "Content-Length: 10\r\n\r\n0123456789",
       "0123456789"},
      {"chunked with extensions",
       "PUT /echo HTTP/1.1\r\n" + close +
           "Transfer-Encoding: chunked\r\n\r\n4;a=b\r\nabcd\r\n2\r\nef\r\n0;end\r\n\r\n",
       "abcdef"},
      {"chunked with trailers",
       "PUT /echo HTTP/1.1\r\n" + close +
           "Transfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\nX-Sum: 3\r\nX-Two: 2\r\n\r\n",
       "abc"},
      {"expecting 100-continue",
       "PUT /echo HTTP/1.1\r\n" + close + "Expect: 100-continue\r\nContent-Length: 5\r\n\r\nhello",
       "hello"},
      {"pipelined",
       "PUT /echo HTTP/1.1\r\nContent-Length: 3\r\n\r\none" +
           std::string("PUT /echo HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n") +
           "3\r\ntwo\r\n0\r\n\r\nPUT /echo HTTP/1.1\r\n" + close + "Content-Length: 5\r\n\r\nthree",
       "three"},
  };
  for (const Case& c : cases) {
    for (bool bytewise : {false, true}) {
      int fd = Connect();
      if (bytewise) {
        for (char ch : c.request) Send(fd, std::string_view(&ch, 1));
      } else {
        Send(fd, c.request);
      }
      std::string reply = ReadAll(fd);
      ::close(fd);
      const std::string where = std::string(c.name) + (bytewise ? " by bytes" : " whole");
      // With position 0, rfind can match only at the very start, which makes it a prefix test.
      EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0) == 0 ||
                    reply.rfind("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200", 0) == 0,
                true)
          << where << "\n"
          << reply;
      EXPECT_EQ(BodyOf(reply), c.reply) << where;
      size_t continues = 0;
      for (size_t at = reply.find("100 Continue"); at != std::string::npos;
           at = reply.find("100 Continue", at + 1)) {
        ++continues;
      }
      // One interim reply if the request asked for it and none otherwise, also when the head
      // arrives byte by byte.
      EXPECT_EQ(continues, c.request.find("100-continue") != std::string::npos ? 1u : 0u) << where;
      if (c.name == std::string("pipelined")) {
        EXPECT_NE(reply.find("\r\n\r\none"), std::string::npos) << reply;
        EXPECT_NE(reply.find("\r\n\r\ntwo"), std::string::npos) << reply;
      }
    }
  }
}

TEST_F(HttpServerTest, ABodyHalfSentHoldsNoWorker) {
  Start();
  int fd = Connect();
  // The head and the start of the body in one piece.
  Send(fd, "PUT /echo HTTP/1.1\r\nConnection: close\r\nContent-Length: 8\r\n\r\nhalf");
  // The ping's reply comes first, so the zero count below is read after the worker has
  // demonstrably been free to take the half-sent request.
  EXPECT_EQ(BodyOf(Ping()), "pong");
  EXPECT_EQ(calls_, 0);
  Send(fd, "done");
  EXPECT_EQ(BodyOf(ReadAll(fd)), "halfdone");
  ::close(fd);
}

TEST_F(HttpServerTest, AClientClosingMidBodyIsForgotten) {
  Start();
  // Both framings stop after 3 bytes of body: one of 100000 announced, the other of a chunk of hex
  // 10, which is 16. Waiting for held bytes before closing makes sure the server had begun the
  // body.
  for (const char* body :
       {"Content-Length: 100000\r\n\r\nabc", "Transfer-Encoding: chunked\r\n\r\n10\r\nabc"}) {
    int fd = Connect();
    Send(fd, std::string("PUT /echo HTTP/1.1\r\n") + body);
    while (server_->held_bytes() == 0) std::this_thread::sleep_for(milliseconds(1));
    ::close(fd);
    while (server_->held_bytes() != 0) std::this_thread::sleep_for(milliseconds(1));
  }
  EXPECT_EQ(calls_, 0);
  EXPECT_EQ(BodyOf(Ping()), "pong");
}

TEST_F(HttpServerTest, AReplyLargerThanTheSocketBufferWaitsForItsSlowReader) {
  Start();
  int fd = Connect(4096);
  Send(fd, "GET /big HTTP/1.1\r\nConnection: close\r\n\r\n");
  // The one worker answers others while the big reply waits to be read.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(BodyOf(Ping()), "pong");
  std::string reply = ReadAll(fd);
  ::close(fd);
  EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u);
  // Compared inside EXPECT_TRUE so that a failure prints a size and not two 16 MiB strings.
  EXPECT_TRUE(BodyOf(reply) == BigBody()) << BodyOf(reply).size();
}

TEST_F(HttpServerTest, DeadlinesEndBodiesAndReplies) {
  ConnectionLimits limits;
  limits.body_grace = milliseconds(300);
  limits.reply_grace = milliseconds(300);
  // Makes the allowance for size negligible: 2^24 bytes at 2^40 a second is about 15 microseconds,
  // which leaves the 300 ms of grace as the deadline.
  limits.reply_min_rate = size_t{1} << 40;
  Start(limits);
  // A body that stops coming hears why.
  int body = Connect();
  Send(body, "PUT /echo HTTP/1.1\r\nContent-Length: 10\r\n\r\nabc");
  std::string reply = ReadAll(body);
  ::close(body);
  EXPECT_EQ(reply.rfind("HTTP/1.1 408", 0), 0u) << reply;
  EXPECT_NE(reply.find("请求超时"), std::string::npos);
  EXPECT_EQ(calls_, 0);
  // A reply read too slowly is cut off.
  int slow = Connect(4096);
  Send(slow, "GET /big HTTP/1.1\r\n\r\n");
  reply = ReadAll(slow, 4096);
  ::close(slow);
  EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u);
  EXPECT_LT(reply.size(), kBig);
  EXPECT_EQ(BodyOf(Ping()), "pong");
}

TEST_F(HttpServerTest, AChunkedBodyPastTheLimitIsDroppedUnread) {
  ConnectionLimits limits;
  limits.max_body = 10;
  Start(limits);
  struct Case {
    std::string chunks;
    std::string status;
  };
  // The limit itself is allowed: 5 + 5 = 10 passes, 5 + 6 = 11 does not. The last case announces
  // 65535 bytes and sends 11, so its answer cannot depend on the end of the chunk.
  const Case cases[] = {
      {"5\r\n01234\r\n5\r\n56789\r\n0\r\n\r\n", "HTTP/1.1 200"},
      {"5\r\n01234\r\n6\r\n56789a\r\n0\r\n\r\n", "HTTP/1.1 413"},
      // Refused at the first byte past the limit: the rest never comes.
      {"ffff\r\n0123456789a", "HTTP/1.1 413"},
  };
  for (const Case& c : cases) {
    int fd = Connect();
    Send(fd, "PUT /echo HTTP/1.1\r\nConnection: close\r\nTransfer-Encoding: chunked\r\n\r\n" +
                 c.chunks);
    std::string reply = ReadAll(fd);
    ::close(fd);
    EXPECT_EQ(reply.substr(0, 12), c.status) << c.chunks << "\n" << reply;
  }
}

TEST_F(HttpServerTest, BytesPastTheBoundAreRefused) {
  ConnectionLimits limits;
  limits.max_held = 64u << 10;
  Start(limits);
  int fd = Connect();
  // Sent from a second thread so that the reply is read while the body is still going out. The 256
  // KiB sent exceed the 64 KiB bound, though the announced length is below `max_body`. The join
  // precedes the close, so the thread cannot write to a closed descriptor.
  std::thread sender([fd] {
    Send(fd,
         "PUT /echo HTTP/1.1\r\nContent-Length: 1000000\r\n\r\n" + std::string(256u << 10, 'x'));
  });
  std::string reply = ReadAll(fd);
  sender.join();
  ::close(fd);
  EXPECT_EQ(reply.rfind("HTTP/1.1 503", 0), 0u) << reply.substr(0, 200);
  EXPECT_EQ(calls_, 0);
  while (server_->held_bytes() != 0) std::this_thread::sleep_for(milliseconds(1));
  // A body within the bound still goes through.
  int ok = Connect();
  Send(ok, "PUT /echo HTTP/1.1\r\nConnection: close\r\nContent-Length: 5\r\n\r\nsmall");
  EXPECT_EQ(BodyOf(ReadAll(ok)), "small");
  ::close(ok);
}

}  // namespace
}  // namespace kelto::core
