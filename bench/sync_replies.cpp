// Peak resident memory of the real kelto_server (MiB above its size before the run) while a
// synchronisation meets a data-server reply that is small on the wire and huge once decoded:
// a gzip page of 排列3 draws that decodes to one MessagePack array of 60 Mi nils (60 MiB), and
// one that decodes to a map of 30 Mi {0: 0} pairs (60 MiB). Each case runs on a fresh server
// against the project's fake data server, which also holds new 七乐彩 draws: the run must refuse
// the page (its log line), add those draws (the synchronisation goes on) and stay under 200 MB at its peak.
//
//   bench_sync_replies

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "lib/json.h"
#include "lot/id.h"
#include "server_harness.h"
#include "testing/fake_data_server/encode.h"
#include "testing/fake_data_server/fixture.h"
#include "testing/fake_data_server/server.h"

namespace {

using namespace kelto;

std::string BigEndian(std::uint32_t n) {
  return {static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
          static_cast<char>(n)};
}

// The path of the draw page the server asks for next for `game`: the one it asked for in a
// first run against an empty page.
std::string PagePath(const fake::DataServer& data, lot::ID game) {
  const std::string prefix = "api/v2/k/" + std::to_string(game) + "/";
  for (const fake::SeenRequest& r : data.Requests()) {
    if (r.path.rfind(prefix, 0) == 0) return r.path;
  }
  return {};
}

}  // namespace

int main() {
  constexpr std::uint32_t kNils = 60u << 20;
  constexpr std::uint32_t kPairs = 30u << 20;
  struct Case {
    const char* name;
    std::string body;
  };
  std::string pairs = "\xdf" + BigEndian(kPairs);
  pairs.append(std::string(std::size_t{kPairs} * 2, '\0'));
  const Case cases[] = {
      {"array of 60 Mi nils", "\xdd" + BigEndian(kNils) + std::string(kNils, '\xc0')},
      {"map of 30 Mi {0:0}", std::move(pairs)},
  };
  constexpr double kBound = 200e6 / 1048576.0;
  int over = 0;
  std::printf("%-22s %10s %10s %9s %8s %-8s %s\n", "reply", "gzip KB", "peak MiB", "bound", "ms",
              "page", "draws added");
  for (const Case& c : cases) {
    const std::string gz = fake::Compress(fake::Compression::kGzip, c.body);
    fake::DataServer data;
    data.Start();
    data.SetVersion(lot::kP3, std::int64_t{1} << 40);
    e2e::ServerProcess server;
    auto cli = server.Client();
    cli->set_read_timeout(120, 0);
    auto put = cli->Put("/v1/box?key=ServerUrl", data.Base(), "text/plain");
    if (!put || put->status != 200) {
      std::printf("%s: the data server's address was not stored\n", c.name);
      return 1;
    }
    // A first run finds the page the server asks for; the second meets the huge reply there.
    cli->Post("/v1/sync", "", "application/json");
    const std::string path = PagePath(data, lot::kP3);
    if (path.empty()) {
      std::printf("%s: the server never asked for 排列3's draws\n", c.name);
      return 1;
    }
    data.SetRaw(path, {200, "application/msgpack", gz, {{"Content-Encoding", "gzip"}}});
    data.AddDraws(lot::kQlc, fake::RealDraws(lot::kQlc, 3, std::int64_t{1} << 40));
    const double rest = e2e::RssMiB(server.pid());
    e2e::RssPeak peak(server.pid());
    const auto start = std::chrono::steady_clock::now();
    auto res = cli->Post("/v1/sync", "", "application/json");
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const double grown = peak.Stop() - rest;
    std::optional<Json> reply = res ? TryParseJson(res->body) : std::nullopt;
    const Json* added = reply ? &(*reply)["result"]["d"] : nullptr;
    const bool went_on = added && added->is_number_integer() && added->get<int>() >= 3;
    // The refusal is the log's line for the page (a development build logs to a file).
    std::ifstream log(server.temp() + "/logs/app.log");
    const std::string logged((std::istreambuf_iterator<char>(log)), {});
    const bool refused = logged.find(path + "\": msgpack: 元素超过") != std::string::npos;
    const bool bad = grown > kBound || !went_on || !refused;
    over += bad;
    std::printf("%-22s %10.1f %10.1f %9.1f %8.0f %-8s %s%s\n", c.name, gz.size() / 1024.0,
                grown, kBound, ms, refused ? "refused" : "taken", added ? added->dump().c_str() : (res ? res->body.c_str() : "no reply"),
                bad ? "  OVER" : "");
  }
  std::printf("%d cases over their bound\n", over);
  return over == 0 ? 0 : 1;
}
