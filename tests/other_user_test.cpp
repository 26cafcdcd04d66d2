// The server answers only its own user: a client running as another user is refused, /status
// included, and changes nothing.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "server_harness.h"

namespace kelto::e2e::other_user {
namespace {

constexpr uid_t kNobody = 65534;

// Sends `request` to the loopback port as user `uid` from a child process and returns the
// reply's bytes.
std::string AsUser(uid_t uid, int port, const std::string& request) {
  int out[2];
  if (::pipe(out) != 0) return "pipe failed";
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(out[0]);
    if (::setgid(uid) != 0 || ::setuid(uid) != 0) ::_exit(2);
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) ::_exit(3);
    if (::write(fd, request.data(), request.size()) != static_cast<ssize_t>(request.size())) {
      ::_exit(4);
    }
    char buf[4096];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) {
      if (::write(out[1], buf, static_cast<size_t>(n)) != n) ::_exit(5);
    }
    ::_exit(0);
  }
  ::close(out[1]);
  std::string reply;
  char buf[4096];
  for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) reply.append(buf, static_cast<size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return reply;
}

TEST(OtherUser, IsRefusedAndChangesNothing) {
  if (::geteuid() != 0) GTEST_SKIP() << "running a client as another user needs root";
  ServerProcess server;
  const std::string host = "Host: 127.0.0.1:" + std::to_string(server.port()) + "\r\n";
  const std::string status = "GET /status HTTP/1.1\r\n" + host + "Connection: close\r\n\r\n";
  const std::string put = "PUT /v1/box?key=user.k HTTP/1.1\r\n" + host +
                          "Content-Length: 5\r\nConnection: close\r\n\r\nother";
  const std::string refused = "本地服务属于本机的另一个用户，拒绝访问";
  for (const std::string* request : {&status, &put}) {
    const std::string reply = AsUser(kNobody, server.port(), *request);
    EXPECT_EQ(reply.rfind("HTTP/1.1 403", 0), 0u) << reply;
    EXPECT_NE(reply.find(refused), std::string::npos) << reply;
  }
  // The server's own user is served as before, and the refused write did not happen.
  const std::string own = AsUser(::geteuid(), server.port(), status);
  EXPECT_EQ(own.rfind("HTTP/1.1 200", 0), 0u) << own;
  auto res = server.Client()->Get("/v1/box?key=user.k");
  ASSERT_TRUE(res);
  EXPECT_NE(res->status, 200) << res->body;
}

}  // namespace
}  // namespace kelto::e2e::other_user
