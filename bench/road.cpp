// The user's main road at full scale, in one run: the real kelto_server (the release variant)
// started on its own port, the full 6+1 space ("co" 01-33+01-16, 17,721,088 codes, made in each
// request) through the 6+1 catalogue's four-condition group (hz 90-120, jh 2-4, jhjj 20-30, ac
// 6-9; 2,362,318 kept) over HTTP, the result stored as a set and a basket step. Beside it, in
// this process, the engine alone (the tree run over the already made space on all workers) and a
// hand-written loop over the already made codes on one thread and on every usable processor
// (the latter taken in turn with five more requests, whose median it is set against: goal
// 1.5 x), and the numpy program of road_numpy.py (goal: the route at least 20 x faster).
// Prints the median of five requests and the server's resident size before the first, at the
// peak of each and after each, then after twenty requests in a row (flatness). Then what storing
// adds: 和值 90~130 alone (11,371,335 kept) and the four-condition group, each by the route and by
// the engine alone, in turn, medians of five (goal: the route at most 1.3 x), with the floor
// under storing beside them: as many bytes as the route's stored form written to a new file of
// the store's folder. Then the stored-set roads: the full space stored unfiltered ("cn" an empty
// tree), and the same group over that stored set ("fi" its key) taken from the factory's cache,
// and again from its file once the cache has given it up; medians of five each. Run under
// taskset to measure on fewer processors: the server, its workers and the loops all follow the
// affinity.
//
//   bench_road

#include <fcntl.h>
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "codec/register.h"
#include "codec/ssq/ssq.h"
#include "filter/group.h"
#include "filter/ssq/catalogue.h"
#include "lib/executor.h"
#include "lib/json.h"
#include "server_harness.h"

namespace {

using kelto::e2e::RssMiB;
using namespace kelto;
using Clock = std::chrono::steady_clock;

constexpr int64_t kKept = 2362318;
constexpr int64_t kSumKept = 11371335;
constexpr double kRawMiB = 17721088.0 * 7 / (1 << 20);

const char* kGroup =
    R"({"p":[{"p":[{"m":"hz","p":{"v":{"n":90,"x":120}}},{"m":"jh","p":{"v":[2,3,4]}},)"
    R"({"m":"jhjj","p":{"v":{"n":20,"x":30}}},{"m":"ac","p":{"v":{"n":6,"x":9}}}]}]})";
const char* kSum = R"({"p":[{"p":[{"m":"hz","p":{"v":{"n":90,"x":130}}}]}]})";

std::string Numbers(int top) {
  std::string t;
  for (int n = 1; n <= top; ++n)
    t += (n > 1 ? " " : "") + std::string(n < 10 ? "0" : "") + std::to_string(n);
  return t;
}

std::string Ticket() { return Numbers(33) + "+" + Numbers(16); }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct Request {
  double seconds = 0;
  double peak = 0;
  double after = 0;
  int64_t kept = -1;
  std::string key;  // the stored result's key
};

// One request, the server's resident size sampled every 2 ms while it runs.
Request Post(httplib::Client& cli, pid_t pid, const std::string& body) {
  kelto::e2e::RssPeak sampler(pid);
  const auto start = Clock::now();
  auto res = cli.Post("/v1/tools/filter/2", body, "application/json");
  const auto end = Clock::now();
  const double peak = sampler.Stop();
  Request r;
  r.seconds = std::chrono::duration<double>(end - start).count();
  r.peak = peak;
  r.after = RssMiB(pid);
  if (res && res->status == 200) {
    const Json reply = Json::parse(res->body, nullptr, false);
    if (reply.contains("result")) {
      r.kept = reply["result"].value("ono", int64_t{-1});
      r.key = reply["result"].value("key", "");
    }
  }
  return r;
}

// The tree run alone over the split space, on all workers: seconds of ExecuteMulti.
double Engine(const codes::FCode& space, const char* tree = kGroup, int64_t want = kKept) {
  const Json params = Json::parse(std::string("{\"cn\":") + tree + "}");
  codes::FCode set = space.Clone();
  filter::FilterParams fp;
  fp.Unmarshal(params);
  filter::FilterRoot root(2);
  root.SetParams(&params);
  root.BeforeExecute(std::move(fp.cn));
  const auto start = Clock::now();
  root.ExecuteMulti(set);
  const auto end = Clock::now();
  root.AfterExecute();
  if (set.Count() != want) std::printf("engine kept %lld\n", static_cast<long long>(set.Count()));
  return std::chrono::duration<double>(end - start).count();
}

// The four tests written out over codes [begin, end); the count kept.
int64_t LoopRange(const codes::CodeList& list, size_t begin, size_t end) {
  int64_t kept = 0;
  for (size_t i = begin; i < end; ++i) {
    const uint8_t* v = list.Data(i);
    int sum = 0, odd = 0, lo = 255, hi = 0;
    uint64_t diffs = 0;
    for (int a = 0; a < 7; ++a) {
      sum += v[a];
      odd += v[a] & 1;
      lo = std::min<int>(lo, v[a]);
      hi = std::max<int>(hi, v[a]);
      for (int b = a + 1; b < 7; ++b)
        diffs |= uint64_t{1} << (v[a] > v[b] ? v[a] - v[b] : v[b] - v[a]);
    }
    const int ac = std::max(0, std::popcount(diffs) - 6);
    kept += sum >= 90 && sum <= 120 && odd >= 2 && odd <= 4 && hi - lo >= 20 && hi - lo <= 30 &&
            ac >= 6 && ac <= 9;
  }
  return kept;
}

// The hand-written loop on `threads` threads, each a contiguous share of the set.
double Loop(const codes::FCode& space, unsigned threads) {
  const codes::CodeList& list = space.List();
  std::vector<int64_t> kept(threads, 0);
  const auto start = Clock::now();
  std::vector<std::thread> pool;
  const size_t share = (list.size() + threads - 1) / threads;
  for (unsigned t = 0; t < threads; ++t) {
    pool.emplace_back([&, t] {
      const size_t b = std::min(list.size(), t * share);
      kept[t] = LoopRange(list, b, std::min(list.size(), b + share));
    });
  }
  for (std::thread& th : pool) th.join();
  const auto end = Clock::now();
  int64_t total = 0;
  for (int64_t k : kept) total += k;
  if (total != kKept) std::printf("loop kept %lld\n", static_cast<long long>(total));
  return std::chrono::duration<double>(end - start).count();
}

// The numpy program's median seconds, or a negative value when it cannot run (its note
// printed). Tried with the system's Python first, where the Debian numpy lives.
double Numpy() {
  for (const char* python : {"/usr/bin/python3", "python3"}) {
    const std::string command = std::string(python) + " " KELTO_ROAD_NUMPY " 3 2>/dev/null";
    FILE* p = popen(command.c_str(), "r");
    if (p == nullptr) continue;
    char line[256] = {};
    const bool got = std::fgets(line, sizeof line, p) != nullptr;
    pclose(p);
    double seconds = 0;
    long long kept = 0;
    if (got && std::sscanf(line, "numpy %lf kept %lld", &seconds, &kept) == 2) {
      if (kept != kKept) std::printf("numpy kept %lld\n", kept);
      return seconds;
    }
  }
  std::printf("numpy program skipped: numpy is missing (Debian package python3-numpy)\n");
  return -1;
}

// Seconds to write `bytes` bytes to a new file of `folder` in blocks of 1 MiB and close it, as
// the store writes a set (the file then removed); negative when the file cannot be made.
double WriteSeconds(const std::string& folder, size_t bytes) {
  const std::string path = folder + "/bench-write-floor";
  const std::vector<char> block(size_t{1} << 20, 'x');
  const auto start = Clock::now();
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return -1;
  for (size_t left = bytes; left > 0;) {
    const ssize_t n = ::write(fd, block.data(), std::min(left, block.size()));
    if (n <= 0) break;
    left -= static_cast<size_t>(n);
  }
  ::close(fd);
  const auto end = Clock::now();
  ::unlink(path.c_str());
  return std::chrono::duration<double>(end - start).count();
}

std::string Load() {
  std::ifstream in("/proc/loadavg");
  std::string l;
  std::getline(in, l);
  return l;
}

Json Run(const char* tree) {
  return {{"m", "f"}, {"p", {{"co", Ticket()}, {"cn", Json::parse(tree)}}}};
}

}  // namespace

int main() {
  e2e::ServerProcess::Options options;
  options.binary = KELTO_RELEASE_SERVER;
  e2e::ServerProcess server(options);
  auto cli = server.Client();
  cli->set_read_timeout(120, 0);
  const pid_t pid = server.pid();
  const std::string text = Run(kGroup).dump();

  const double idle = RssMiB(pid);
  std::vector<Request> runs;
  for (int i = 0; i < 20; ++i) runs.push_back(Post(*cli, pid, text));

  std::vector<double> stored, cached, file;
  for (int i = 0; i < 5; ++i) {
    const Request s = Post(*cli, pid, Run(R"({"p":[]})").dump());
    Json over = {{"m", "f"}, {"p", {{"fi", {{"f", s.key}}}, {"cn", Json::parse(kGroup)}}}};
    const Request c = Post(*cli, pid, over.dump());
    const Request f = Post(*cli, pid, over.dump());
    if (s.kept != 17721088 || c.kept != kKept || f.kept != kKept) {
      std::printf("stored-set road kept %lld, %lld, %lld\n", static_cast<long long>(s.kept),
                  static_cast<long long>(c.kept), static_cast<long long>(f.kept));
    }
    stored.push_back(s.seconds);
    cached.push_back(c.seconds);
    file.push_back(f.seconds);
  }

  codec::RegisterCodecs();
  filter::ssq::RegisterCatalogue();
  codes::FCode space = codec::ssq::NewFCode();
  space.AddStr(Ticket());
  space.Split();
  const unsigned threads = static_cast<unsigned>(UsableProcessors());
  std::vector<double> engine, loop, loop_all, side;
  for (int i = 0; i < 5; ++i) engine.push_back(Engine(space));
  for (int i = 0; i < 5; ++i) loop.push_back(Loop(space, 1));
  // The request and the loop on every processor in turn, five times, so both see the same load.
  for (int i = 0; i < 5; ++i) {
    side.push_back(Post(*cli, pid, text).seconds);
    loop_all.push_back(Loop(space, threads));
  }
  // What storing adds: each tree by the route and by the engine alone, in turn.
  struct Storing {
    const char* name;
    const char* tree;
    int64_t want;
    std::vector<double> route, engine, write;
    double mib = 0;  // the stored form's size
  } storing[] = {{"和值 90~130", kSum, kSumKept, {}, {}, {}},
                 {"four-condition group", kGroup, kKept, {}, {}, {}}};
  // The 6+1 sets' folder of the store.
  const std::string folder = server.temp() + "/tf/0.002";
  for (Storing& t : storing) {
    const std::string body = Run(t.tree).dump();
    for (int i = 0; i < 5; ++i) {
      const Request r = Post(*cli, pid, body);
      if (r.kept != t.want) std::printf("%s kept %lld\n", t.name, static_cast<long long>(r.kept));
      t.route.push_back(r.seconds);
      t.engine.push_back(Engine(space, t.tree, t.want));
      std::error_code ec;
      const uintmax_t bytes = std::filesystem::file_size(folder + "/" + r.key, ec);
      if (ec) {
        std::printf("%s: no stored set %s\n", t.name, r.key.c_str());
        continue;
      }
      t.mib = static_cast<double>(bytes) / (1 << 20);
      if (const double w = WriteSeconds(folder, static_cast<size_t>(bytes)); w >= 0) {
        t.write.push_back(w);
      }
    }
  }
  const double numpy = Numpy();

  std::printf("full 6+1 space, four-condition group, %u usable processors, load %s\n", threads,
              Load().c_str());
  std::printf("%-8s %10s %10s %10s %10s\n", "request", "seconds", "peak MiB", "after MiB", "kept");
  std::vector<double> first5;
  for (size_t i = 0; i < runs.size(); ++i) {
    if (i < 5) first5.push_back(runs[i].seconds);
    if (i < 5 || i + 1 == runs.size()) {
      std::printf("%-8zu %10.3f %10.1f %10.1f %10lld\n", i + 1, runs[i].seconds, runs[i].peak,
                  runs[i].after, static_cast<long long>(runs[i].kept));
    }
  }
  double peak = 0;
  for (const Request& r : runs) peak = std::max(peak, r.peak);
  std::printf(
      "resident before %.1f MiB, highest peak %.1f MiB (%.2f x the set's %.1f MiB above it)\n",
      idle, peak, (peak - idle) / kRawMiB, kRawMiB);
  std::printf(
      "after request 1 %.1f MiB, after request 20 %.1f MiB (%.2f x the set's bytes apart)\n",
      runs.front().after, runs.back().after, (runs.back().after - runs.front().after) / kRawMiB);
  std::printf("median of five: request %.3f s, engine alone %.3f s\n", Median(first5),
              Median(engine));
  const double route = Median(side);
  std::printf(
      "side by side, medians of five: route (release variant) %.3f s, hand-written loop on %u "
      "threads %.4f s, on one thread %.3f s\n",
      route, threads, Median(loop_all), Median(loop));
  std::printf("  route / loop on %u threads %.2f x (goal 1.5 x), route / loop on one %.2f x\n",
              threads, route / Median(loop_all), route / Median(loop));
  if (numpy > 0) {
    std::printf(
        "  numpy program %.3f s: the route %.1f x faster (goal 20 x), the loop on %u "
        "threads %.1f x\n",
        numpy, numpy / route, threads, numpy / Median(loop_all));
  }
  for (const Storing& t : storing) {
    std::printf(
        "storing, %s (%lld kept), medians of five in turn: route %.3f s, engine alone %.3f s: "
        "%.2f x (goal 1.3 x)\n",
        t.name, static_cast<long long>(t.want), Median(t.route), Median(t.engine),
        Median(t.route) / Median(t.engine));
    if (!t.write.empty()) {
      std::printf(
          "  writing its stored form's %.1f MiB alone, in turn with them: %.3f s (%.2f x the "
          "engine alone)\n",
          t.mib, Median(t.write), Median(t.write) / Median(t.engine));
    }
  }
  std::printf(
      "stored-set roads, median of five: storing the whole space %.3f s, the group from "
      "the cached set %.3f s, from its file %.3f s\n",
      Median(stored), Median(cached), Median(file));
  return 0;
}
