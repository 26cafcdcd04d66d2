// Peak resident memory of the real kelto_server (MiB above its size at rest) while it reads a
// JSON body, for every route that takes one (json_routes.h), each body on a fresh server.
// Target: at most 3 × the body's size + 64 MB for each. The bodies:
//  - 10,000,000 nested arrays (20 MB), 4,000,000 nested objects (20 MB) and 63,000,000 nested
//    arrays (126 MB, under the body limit), which must be refused with "JSON嵌套超过256层";
//  - flat arrays of zeros (20 MB and 126 MB), empty texts and empty arrays (20 MB and 126 MB),
//    refused with "JSON内容过多，超出内存上限" once their value passes its budget;
//  - code lists of 20 MB and 126 MB, the shape of the largest bodies the desktop program sends
//    (a file's lines of 双色球 codes), which are read: their texts are within their allowance.
// Then the routes that take code lists, each given distinct 双色球 codes of 20 MB and 126 MB
// in the body it reads (a source's "c"; the ticket tools and the reduction a list as long of
// their own game's tickets; the hits by draw over the 双色球 draws of data/draws), and
// /v1/tools/set two lists of 28.6 MiB together.
//
//   bench_json_bodies [route ...]   (default: every route)
//   bench_json_bodies lists [route ...]   (the code-list routes only, or those of them)

#include <httplib.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "json_routes.h"
#include "lot/id.h"
#include "server_harness.h"
#include "testing/fixture.h"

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

// A JSON array of the first n 双色球 codes in the order of their numbers, as a file's lines
// ("01 02 03 04 05 06+01", 20 characters each), from the `skip`th on.
std::string SsqCodes(size_t n, size_t skip = 0) {
  std::string s = "[";
  s.reserve(n * 23 + 2);
  int red[6] = {1, 2, 3, 4, 5, 6};
  int blue = 1;
  auto next = [&] {
    if (++blue <= 16) return;
    blue = 1;
    int k = 5;
    while (k >= 0 && red[k] == 28 + k) --k;
    ++red[k];
    for (int j = k + 1; j < 6; ++j) red[j] = red[j - 1] + 1;
  };
  for (size_t i = 0; i < skip; ++i) next();
  char code[24];
  for (size_t i = 0; i < n; ++i, next()) {
    std::snprintf(code, sizeof code, "%s\"%02d %02d %02d %02d %02d %02d+%02d\"", i ? "," : "",
                  red[0], red[1], red[2], red[3], red[4], red[5], blue);
    s += code;
  }
  return s + "]";
}

// A list's codes and its name.
struct ListSize {
  size_t codes;
  const char* name;
};
constexpr ListSize kListSizes[] = {{870'000, "20MB"}, {5'480'000, "126MB"}};

// A route that reads code lists and its body around them; the game whose draws of data/draws
// the server holds, 0 for none; the sizes measured, when not kListSizes.
struct ListCase {
  const char* route;
  const char* name;
  std::string (*body)(size_t codes, const std::string& folder);
  lot::ID draws = 0;
  std::vector<ListSize> sizes = {std::begin(kListSizes), std::end(kListSizes)};
};

std::string Wrap(std::string_view head, const std::string& list, std::string_view tail) {
  std::string s;
  s.reserve(head.size() + list.size() + tail.size());
  s.append(head).append(list).append(tail);
  return s;
}

// A list of one code of another game repeated, as long as a list of `ssq` 双色球 codes: the
// ticket tools and the reduction keep every line as it came.
std::string Like(size_t ssq, std::string_view code) {
  const std::string quoted = "\"" + std::string(code) + "\"";
  return Flat(ssq * 23 / (quoted.size() + 1), quoted);
}

const ListCase kListCases[] = {
    {"/v1/tools/set", "union",
     [](size_t n, const std::string& folder) {
       return Wrap(R"({"o":3,"f":")" + folder + R"(/并集.txt","a":[{"c":)", SsqCodes(n), "}]}");
     }},
    {"/v1/tools/merge", "merge",
     [](size_t n, const std::string&) { return Wrap(R"({"i":2,"c":[{"c":)", SsqCodes(n), "}]}"); }},
    {"/v1/tools/permutation", "sort",
     [](size_t n, const std::string&) { return Wrap(R"({"i":2,"c":[{"c":)", SsqCodes(n), "}]}"); }},
    {"/v1/tools/dis/2", "distribution",
     [](size_t n, const std::string&) { return Wrap(R"({"c":)", SsqCodes(n), "}"); }},
    {"/v1/tools/code/stats/hit", "hits",
     [](size_t n, const std::string&) {
       return Wrap(R"({"i":2,"v":"01 02 03 04 05 06+07","f":{"c":)", SsqCodes(n), "}}");
     }},
    {"/v1/tools/filter/2", "filter",
     [](size_t n, const std::string&) {
       return Wrap(R"({"m":"f","p":{"cn":{"m":"","p":[]},"fi":{"c":)", SsqCodes(n), "}}}");
     }},
    {"/v1/tools/code/stats/hit/mul", "hits by draw",
     [](size_t n, const std::string&) { return Wrap(R"({"i":2,"f":{"c":)", SsqCodes(n), "}}"); },
     // Every code against every draw: past about 600,000 codes the reply takes over a minute.
     lot::kSsq, {{100'000, "2.3MB"}, {500'000, "11.5MB"}}},
    {"/v1/tools/code/split/fs", "split 14 matches",
     [](size_t n, const std::string&) {
       return Wrap(R"({"n":1,"i":18,"f":{"c":)", Like(n, "31031031031031"), "}}");
     }},
    {"/v1/tools/code/split/fs/dlt", "split 大乐透",
     [](size_t n, const std::string&) {
       return Wrap(R"({"n":"6~3","i":3,"f":{"c":)", Like(n, "01 02 03 04 05 06+01 02 03"), "}}");
     }},
    {"/v1/tools/code/shrink", "shrink 快乐8",
     [](size_t n, const std::string&) {
       return Wrap(R"({"i":22,"h":{"n":5,"x":8},"b":"","c":false,"v":)",
                   Like(n, "01 02 03 04 05 06 07 08 09 10"), "}");
     }},
};

// The body's peak above rest, printed as a row; whether it was over its bound.
bool Measure(const char* route, const char* name, const std::string& text, bool nested,
             lot::ID draws = 0) {
  e2e::ServerProcess::Options options;
  if (draws != 0) {
    options.prepare = [draws](const std::string& root) { testing::BuildHis(root + "/f/db", draws); };
  }
  e2e::ServerProcess server(options);
  auto cli = server.Client();
  cli->set_read_timeout(300, 0);
  const double rest = e2e::RssMiB(server.pid());
  e2e::RssPeak peak(server.pid());
  auto start = std::chrono::steady_clock::now();
  auto res = cli->Post(route, text, "application/json");
  double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  const double grown = peak.Stop() - rest;
  const double mib = text.size() / 1048576.0;
  const double bound = 3 * mib + 64;
  const bool deep = res && res->body.find("JSON嵌套超过256层") != std::string::npos;
  const bool budget = res && res->body.find("JSON内容过多") != std::string::npos;
  const bool bad = grown > bound || (nested && !deep);
  std::string reply = !res ? "no reply"
                      : deep   ? "refused: nesting"
                      : budget ? "refused: budget"
                               : std::to_string(res->status) + " " + res->body.substr(0, 48);
  for (char& c : reply) c = c == '\n' ? ' ' : c;
  std::printf("%-30s %-18s %9.1f %9.1f %8.0f %s%s\n", route, name, grown, bound, ms,
              reply.c_str(), bad ? "  OVER" : "");
  std::fflush(stdout);
  return bad;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<const char*> routes(argv + 1, argv + argc);
  const bool lists_only = !routes.empty() && std::string_view(routes[0]) == "lists";
  // "lists route ..." measures the code lists of those routes only.
  std::vector<std::string_view> list_routes;
  if (lists_only) list_routes.assign(routes.begin() + 1, routes.end());
  if (lists_only) routes.clear();
  if (routes.empty() && !lists_only) {
    routes.assign(std::begin(e2e::kJsonRoutes), std::end(e2e::kJsonRoutes));
  }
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
  std::printf("%-30s %-18s %9s %9s %8s %s\n", "route", "body", "peak MiB", "bound", "ms", "reply");
  for (const char* route : routes) {
    for (const Body& body : bodies) over += Measure(route, body.name, body.text, body.nested);
  }
  bodies.clear();
  if (argc == 1 || lists_only) {
    char folder_template[] = "/tmp/kelto-bench-lists-XXXXXX";
    const std::string folder = mkdtemp(folder_template);
    for (const ListCase& c : kListCases) {
      if (!list_routes.empty() && std::find(list_routes.begin(), list_routes.end(),
                                            std::string_view(c.route)) == list_routes.end()) {
        continue;
      }
      for (const auto& [codes, size] : c.sizes) {
        const std::string name = std::string(c.name) + " " + size;
        over += Measure(c.route, name.c_str(), c.body(codes, folder), false, c.draws);
      }
    }
    // Two lists of 28.6 MiB together, half of each in the other.
    const bool set_too = list_routes.empty() || std::find(list_routes.begin(), list_routes.end(),
                                                          "/v1/tools/set") != list_routes.end();
    const std::string set = Wrap(R"({"o":3,"f":")" + folder + R"(/并集.txt","a":[{"c":)",
                                 SsqCodes(650'000), R"(}],"b":[{"c":)") +
                            SsqCodes(650'000, 325'000) + "}]}";
    if (set_too) over += Measure("/v1/tools/set", "union 28.6MiB", set, false);
    std::filesystem::remove_all(folder);
  }
  std::printf("%d cases over their bound\n", over);
  return over == 0 ? 0 : 1;
}
