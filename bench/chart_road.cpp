// The wide chart requests over HTTP on the real kelto_server, over the real histories: the 6+1
// omission table of every omission key, the 20-of-80 trend table of every column and the
// 3-digit trend table of every column, all draws. Each is asked three times in a row on a fresh
// server, its reply counted as it arrives and not kept, so the client's own copying of a big body
// stays out: the first is cold (nothing built), the others repeat it. A fourth time the reply is
// kept whole, as a client that reads it does.
// Targets: the first omission table within 2 s; a whole table within 1 s cold and 100 ms
// repeated.
//
//   bench_chart_road

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "lib/json.h"
#include "lot/id.h"
#include "server_harness.h"
#include "testing/fixture.h"

namespace {

using kelto::Json;
using Clock = std::chrono::steady_clock;

std::string Keys(httplib::Client& cli, int game, int kind) {
  auto res = cli.Get("/v1/chart/list?id=" + std::to_string(game) + "&ft=" + std::to_string(kind));
  std::string fn;
  if (!res) return fn;
  for (const Json& item : Json::parse(res->body))
    fn += (fn.empty() ? "" : ",") + item["k"].get<std::string>();
  return fn;
}

// GET over a plain socket read 1 MiB at a time; the reply is counted, not kept. The bytes after
// the head, or -1 when the status is not 200. (The library client reads 4 KiB at a time, which
// on a reply of 80 MB costs it more than the server's own sending.)
long long Drain(int port, const std::string& target) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return -1;
  }
  const std::string head = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" +
                           std::to_string(port) + "\r\nConnection: close\r\n\r\n";
  if (::send(fd, head.data(), head.size(), 0) != static_cast<ssize_t>(head.size())) {
    ::close(fd);
    return -1;
  }
  std::vector<char> buf(1 << 20);
  std::string first;  // the reply's head, until its blank line
  long long body = 0;
  bool in_body = false;
  while (true) {
    const ssize_t n = ::recv(fd, buf.data(), buf.size(), 0);
    if (n <= 0) break;
    if (in_body) {
      body += n;
      continue;
    }
    first.append(buf.data(), static_cast<size_t>(n));
    if (const size_t end = first.find("\r\n\r\n"); end != std::string::npos) {
      in_body = true;
      body = static_cast<long long>(first.size() - end - 4);
    }
  }
  ::close(fd);
  return first.rfind("HTTP/1.1 200", 0) == 0 ? body : -1;
}

}  // namespace

int main() {
  kelto::e2e::ServerProcess::Options opts;
  opts.prepare = [](const std::string& root) {
    for (kelto::lot::ID g : {kelto::lot::kSsq, kelto::lot::kKl8, kelto::lot::k3d}) {
      kelto::testing::BuildHis(root + "/f/db", g);
    }
  };
  kelto::e2e::ServerProcess server(opts);
  auto cli = server.Client();
  cli->set_read_timeout(120, 0);
  struct Wide {
    const char* name;
    const char* route;
    int game;
    int kind;
  } const wides[] = {{"6+1 omission, every key", "/v1/chart/omit", kelto::lot::kSsq, 4},
                     {"20-of-80 table, every column", "/v1/chart/table", kelto::lot::kKl8, 3},
                     {"3-digit table, every column", "/v1/chart/table", kelto::lot::k3d, 3}};
  std::printf("%-30s %6s %10s %10s %10s %10s %10s\n", "request", "keys", "first ms", "second ms",
              "third ms", "kept ms", "reply MB");
  for (const Wide& w : wides) {
    const std::string fn = Keys(*cli, w.game, w.kind);
    size_t keys = fn.empty() ? 0 : 1;
    for (char c : fn) keys += c == ',';
    const std::string target =
        std::string(w.route) + "?id=" + std::to_string(w.game) + "&limit=99999&fn=" + fn;
    // Cold, then repeated: each reply taken off the socket and counted, not kept, so the time
    // is the server's to the last byte; then once kept whole, as the desktop program keeps it.
    double ms[3] = {0, 0, 0};
    long long bytes = 0;
    for (double& m : ms) {
      const auto start = Clock::now();
      const long long drained = Drain(server.port(), target);
      m = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      if (drained < 0 || (bytes != 0 && drained != bytes)) {
        std::printf("%s: failed\n", w.name);
        return 1;
      }
      bytes = drained;
    }
    const auto start = Clock::now();
    auto res = cli->Get(target);
    const double kept_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (!res || res->status != 200 || static_cast<long long>(res->body.size()) != bytes) {
      std::printf("%s: kept request failed\n", w.name);
      return 1;
    }
    std::printf("%-30s %6zu %10.1f %10.1f %10.1f %10.1f %10.2f\n", w.name, keys, ms[0], ms[1],
                ms[2], kept_ms, static_cast<double>(bytes) / 1e6);
  }
  std::ifstream load("/proc/loadavg");
  std::string l;
  std::getline(load, l);
  std::printf("load %s\n", l.c_str());
  return 0;
}
