// Peak resident memory of the real kelto_server (MiB above its size at rest) while it reads a
// JSON body, for every route that takes one, each body on a fresh server: 10,000,000 nested
// arrays (20 MB), 4,000,000 nested objects (20 MB) and 63,000,000 nested arrays (126 MB, under
// the body limit). Target: at most 3 × the body's size + 64 MB for each, and the refusal
// "JSON嵌套超过256层". A flat array of 10,000,000 zeros (20 MB) is shown beside them.
//
//   bench_json_bodies [route ...]   (default: every route below)

#include <httplib.h>

#include <chrono>
#include <iterator>
#include <cstdio>
#include <string>
#include <vector>

#include "server_harness.h"

namespace {

using namespace kelto;

const char* const kRoutes[] = {
    "/v1/hot", "/v1/omit?id=4", "/v1/omit/table/4", "/v1/tools/code/history/kl8",
    "/v1/tools/code/count", "/v1/tools/code/prize", "/v1/tools/code/select",
    "/v1/tools/code/shrink", "/v1/tools/code/shrink/fs", "/v1/tools/code/split/fs",
    "/v1/tools/code/stats/hit", "/v1/tools/code/stats/hit/mul", "/v1/tools/dis/4",
    "/v1/tools/filter/4/replay", "/v1/tools/js/test", "/v1/tools/media/4", "/v1/tools/merge",
    "/v1/tools/parse/code", "/v1/tools/permutation", "/v1/tools/set", "/v1/tools/split",
    "/v1/tools/filter/4", "/v1/tools/bucket/4/list", "/v1/tools/settings/4/a",
};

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

std::string Flat(size_t n) {
  std::string s = "[";
  for (size_t i = 0; i < n; ++i) s += i ? ",0" : "0";
  return s + "]";
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<const char*> routes(argv + 1, argv + argc);
  if (routes.empty()) routes.assign(std::begin(kRoutes), std::end(kRoutes));
  std::vector<Body> bodies;
  bodies.push_back({"arrays 20MB", Nested(10'000'000), true});
  bodies.push_back({"objects 20MB", NestedObjects(4'000'000), true});
  bodies.push_back({"arrays 126MB", Nested(63'000'000), true});
  bodies.push_back({"flat zeros 20MB", Flat(10'000'000), false});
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
      const bool refused = res && res->body.find("JSON嵌套超过256层") != std::string::npos;
      const bool bad = grown > bound || (body.nested && !refused);
      over += bad;
      std::printf("%-30s %-16s %9.1f %9.1f %8.0f %s%s\n", route, body.name, grown, bound, ms,
                  !res ? "no reply" : refused ? "refused" : std::to_string(res->status).c_str(),
                  bad ? "  OVER" : "");
    }
  }
  std::printf("%d cases over their bound\n", over);
  return over == 0 ? 0 : 1;
}
