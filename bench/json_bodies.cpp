// Peak resident memory of the real kelto_server (MiB above its size at rest) while it reads a
// JSON body, for every route that takes one (json_routes.h), each body on a fresh server.
// Target: at most 3 × the body's size + 64 MB for each. The bodies:
//  - 10,000,000 nested arrays (20 MB), 4,000,000 nested objects (20 MB) and 63,000,000 nested
//    arrays (126 MB, under the body limit), which must be refused with "JSON嵌套超过256层";
//  - flat arrays of zeros (20 MB and 126 MB), empty texts and empty arrays (20 MB and 126 MB),
//    refused with "JSON内容过多，超出内存上限" once their value passes its budget;
//  - code lists of 20 MB and 126 MB, the shape of the largest bodies the desktop program sends
//    (a file's lines of 双色球 codes), which are read: their texts are within their allowance.
//
//   bench_json_bodies [route ...]   (default: every route)

#include <httplib.h>

#include <chrono>
#include <iterator>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "json_routes.h"
#include "server_harness.h"

namespace {

using namespace kelto;


struct Body {
  const char* name;
  std::string text;
  bool nested;
};

std::string Nested(size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); }

std::string NestedObjects(size_t levels) {
  std::string s;
  s.reserve(levels * 6 + 1);
  for (size_t i = 0; i < levels; ++i) s += "{\"a\":";
  s += '0';
  s.append(levels, '}');
  return s;
}

// A flat array of n copies of one JSON value.
std::string Flat(size_t n, std::string_view value) {
  std::string s = "[";
  s.reserve(n * (value.size() + 1) + 2);
  for (size_t i = 0; i < n; ++i) {
    if (i) s += ',';
    s += value;
  }
  return s + "]";
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<const char*> routes(argv + 1, argv + argc);
  if (routes.empty()) routes.assign(std::begin(e2e::kJsonRoutes), std::end(e2e::kJsonRoutes));
  std::vector<Body> bodies;
  bodies.push_back({"arrays 20MB", Nested(10'000'000), true});
  bodies.push_back({"objects 20MB", NestedObjects(4'000'000), true});
  bodies.push_back({"arrays 126MB", Nested(63'000'000), true});
  bodies.push_back({"zeros 20MB", Flat(10'000'000, "0"), false});
  bodies.push_back({"empty texts 20MB", Flat(6'666'666, R"("")"), false});
  bodies.push_back({"empty arrays 20MB", Flat(6'666'666, "[]"), false});
  bodies.push_back({"zeros 126MB", Flat(63'000'000, "0"), false});
  bodies.push_back({"empty texts 126MB", Flat(42'000'000, R"("")"), false});
  bodies.push_back({"empty arrays 126MB", Flat(42'000'000, "[]"), false});
  // A code list as the desktop program sends a file's lines.
  bodies.push_back({"ssq codes 20MB", Flat(870'000, R"("01 02 03 04 05 06+07")"), false});
  bodies.push_back({"ssq codes 126MB", Flat(5'480'000, R"("01 02 03 04 05 06+07")"), false});
  int over = 0;
  std::printf("%-30s %-16s %9s %9s %8s %s\n", "route", "body", "peak MiB", "bound", "ms", "reply");
  for (const char* route : routes) {
    for (const Body& body : bodies) {
      e2e::ServerProcess server;
      auto cli = server.Client();
      cli->set_read_timeout(120, 0);
      const double rest = e2e::RssMiB(server.pid());
      e2e::RssPeak peak(server.pid());
      auto start = std::chrono::steady_clock::now();
      auto res = cli->Post(route, body.text, "application/json");
      double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                      .count();
      const double grown = peak.Stop() - rest;
      const double mib = body.text.size() / 1048576.0;
      const double bound = 3 * mib + 64;
      const bool nested = res && res->body.find("JSON嵌套超过256层") != std::string::npos;
      const bool budget = res && res->body.find("JSON内容过多") != std::string::npos;
      const bool bad = grown > bound || (body.nested && !nested);
      over += bad;
      std::printf("%-30s %-16s %9.1f %9.1f %8.0f %s%s\n", route, body.name, grown, bound, ms,
                  !res       ? "no reply"
                  : nested ? "refused: nesting"
                  : budget ? "refused: budget"
                           : std::to_string(res->status).c_str(),
                  bad ? "  OVER" : "");
    }
  }
  std::printf("%d cases over their bound\n", over);
  return over == 0 ? 0 : 1;
}
