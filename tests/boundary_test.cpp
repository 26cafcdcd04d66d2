// The request boundary against the real binary: hostile nesting, bodies of every content type
// and requests without a body length.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "server_harness.h"

namespace kelto::e2e {
namespace {

using std::chrono::steady_clock;

class Boundary : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new ServerProcess(); }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }

  static void ExpectAlive() {
    auto status = server_->Client()->Get("/status");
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
      return "";
    }
    timeval tv{timeout_s, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    for (size_t sent = 0; sent < request.size();) {
      ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<size_t>(n);
    }
    std::string reply;
    char buf[4096];
    while (true) {
      ssize_t n = ::recv(fd, buf, sizeof buf, 0);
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
  std::string cn;
  for (int i = 0; i < levels; ++i) cn += R"({"p":[)";
  for (int i = 0; i < levels; ++i) cn += "]}";
  return cn;
}

std::string FilterBody(const std::string& cn) {
  return R"({"m":"f","p":{"fi":{"v":"123\n456"},"cn":)" + cn + "}}";
}

TEST_F(Boundary, DeepNestingIsAnErrorReplyNeverTheEndOfTheProcess) {
  auto cli = server_->Client();
  const std::string arrays = std::string(100000, '[') + std::string(100000, ']');
  // About 150 KB: 10,000 groups deep.
  const std::string tree = FilterBody(Chain(10000));
  for (const char* type : {"application/json", "text/plain", "application/x-www-form-urlencoded"}) {
    for (const std::string* body : {&arrays, &tree}) {
      SCOPED_TRACE(std::string(type) + " " + body->substr(0, 20));
      auto res = cli->Post("/v1/tools/filter/4", *body, type);
      ASSERT_TRUE(res) << "no reply";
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
    return res ? Json::parse(res->body) : Json();
  };
  Json ok = run(64);
  ASSERT_TRUE(ok.contains("result")) << ok.dump().substr(0, 200);
  EXPECT_EQ(ok["result"]["no"], 2);
  Json deep = run(65);
  EXPECT_EQ(deep["error"]["message"], "条件树超过64层") << deep.dump().substr(0, 200);
}

TEST_F(Boundary, FormBodiesShareTheOneBodyLimit) {
  auto cli = server_->Client();
  for (size_t size : {8192u, 8193u, 1u << 20}) {
    std::string value = "{\"a\":\"" + std::string(size - 8, 'x') + "\"}";
    ASSERT_EQ(value.size(), size);
    auto put = cli->Put("/v1/box?key=user.form", value, "application/x-www-form-urlencoded");
    ASSERT_TRUE(put);
    EXPECT_EQ(put->status, 200) << size << " " << put->body;
    auto get = cli->Get("/v1/box?key=user.form");
    ASSERT_TRUE(get);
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
    EXPECT_EQ(reply.substr(0, c.status_line.size()), c.status_line) << c.request << reply;
    EXPECT_NE(reply.find(c.part), std::string::npos) << c.request << reply;
    // Far below the read time-out (5 s) that a wait for the body would take.
    EXPECT_LT(seconds, 2.0) << c.request;
  }
  ExpectAlive();
}

}  // namespace
}  // namespace kelto::e2e
