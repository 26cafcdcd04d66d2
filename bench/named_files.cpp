// Files that requests name, against the real kelto_server: each route that reads a named file
// asked for /dev/zero, a FIFO, /proc/self/status, a sparse file of 129 MiB and a folder, five
// times each. Prints the slowest answer of each (target: under 0.5 s) with its refusal, and
// per route the resident size's peak above the figure before its requests (sampled every 2 ms)
// and the growth after them (target: under 20 MB).
//
//   history   POST /v1/tools/code/history/dlt/f, the file field
//   set       POST /v1/tools/set, both operands
//   settings  POST /v1/tools/settings/3/g
//   require   a formula test (POST /v1/tools/js/test) that requires a module of the formula
//             library: a FIFO, a sparse file and a folder in the library, and links in it to
//             /dev/zero and /proc/self/status
//
// The server binary is KELTO_SERVER_BIN when set (the release variant:
// build/server/kelto_server_release).
//
//   bench_named_files

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "lib/json.h"
#include "lot/id.h"
#include "server_harness.h"
#include "testing/fixture.h"

namespace {

using namespace kelto;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRepeats = 5;

struct Kind {
  const char* name;
  std::string path;    // for the routes that take a path
  std::string module;  // for require
};

// The request of `route` for the file; the text of its refusal, or "" when it read the file.
std::string Ask(e2e::ServerProcess& server, const std::string& route, const Kind& kind) {
  Json body;
  std::string target;
  if (route == "history") {
    body = {{"f", {{"b", ""}, {"f", kind.path}, {"c", Json::array()}, {"v", ""}}},
            {"id", lot::kDlt},
            {"i", 2026096}};
    target = "/v1/tools/code/history/dlt/f";
  } else if (route == "set") {
    body = {{"a", {{{"f", kind.path}}}},
            {"b", {{{"f", kind.path}}}},
            {"f", server.root() + "/out.txt"},
            {"o", 0}};
    target = "/v1/tools/set";
  } else if (route == "settings") {
    body = {{"p", {{"f", kind.path}}}};
    target = "/v1/tools/settings/3/g";
  } else {
    body = {{"c", "try { require('" + kind.module + "'); 'read' } catch (e) { e.message }"},
            {"id", lot::kDlt},
            {"i", 0}};
    target = "/v1/tools/js/test";
  }
  auto cli = server.Client();
  cli->set_read_timeout(60);
  auto res = cli->Post(target, body.dump(), "application/json");
  if (!res) return "transport: " + httplib::to_string(res.error());
  const Json reply = Json::parse(res->body, nullptr, false);
  if (route == "set") return reply.value("e", "");
  if (reply.contains("error")) return reply["error"].value("message", "?");
  return "";
}

}  // namespace

int main() {
  e2e::ServerProcess::Options opts;
  opts.prepare = [](const std::string& root) {
    testing::BuildHis(root + "/f/db", lot::kDlt);
    const std::string dir = root + "/named";
    const std::string lib = root + "/formula";
    fs::create_directories(dir + "/folder");
    fs::create_directories(lib + "/folder.js");
    for (const std::string& fifo : {dir + "/fifo.txt", lib + "/fifo.js"}) {
      if (::mkfifo(fifo.c_str(), 0600) != 0) std::perror("mkfifo");
    }
    for (const std::string& sparse : {dir + "/sparse.txt", lib + "/sparse.js"}) {
      std::ofstream(sparse).close();
      fs::resize_file(sparse, size_t{129} << 20);
    }
    fs::create_symlink("/dev/zero", lib + "/zero.js");
    fs::create_symlink("/proc/self/status", lib + "/status.js");
  };
  e2e::ServerProcess server(opts);
  std::printf("server %s\n", e2e::ServerBinary().c_str());
  const std::string dir = server.root() + "/named";
  const std::vector<Kind> kinds = {
      {"/dev/zero", "/dev/zero", "zero"},
      {"FIFO", dir + "/fifo.txt", "fifo"},
      {"/proc/self/status", "/proc/self/status", "status"},
      {"sparse 129 MiB", dir + "/sparse.txt", "sparse"},
      {"folder", dir + "/folder", "folder"},
  };
  bool ok = true;
  for (const std::string route : {"history", "set", "settings", "require"}) {
    std::printf("%s\n", route.c_str());
    const double before = e2e::RssMiB(server.pid());
    e2e::RssPeak peak(server.pid());
    for (const Kind& kind : kinds) {
      double slowest = 0;
      std::string answer;
      for (int i = 0; i < kRepeats; ++i) {
        const auto start = Clock::now();
        answer = Ask(server, route, kind);
        slowest = std::max(slowest, std::chrono::duration<double>(Clock::now() - start).count());
      }
      // A refusal names the file; the formula test wraps the module's error as a string value.
      const bool refused = !answer.empty() && answer.rfind("transport", 0) != 0;
      ok = ok && refused && slowest < 0.5;
      std::printf("  %-18s %7.1f ms  %s\n", kind.name, slowest * 1e3,
                  refused ? answer.c_str() : ("NOT REFUSED " + answer).c_str());
    }
    const double top = peak.Stop();
    const double after = e2e::RssMiB(server.pid());
    ok = ok && top - before < 20 && after - before < 20;
    std::printf("  resident: before %.1f MiB, peak +%.1f MiB, after +%.1f MiB\n", before,
                top - before, after - before);
  }
  std::printf(ok ? "every refusal under 0.5 s, growth under 20 MB\n" : "a target was missed\n");
  return ok ? 0 : 1;
}
