// The filter road of game 4 at full scale, through the route table in-process (the handlers an
// HTTP request reaches, without the socket): the 6+1-sized space of 17,721,088 seven-byte
// codes stored as a game-4 set, run through POST /v1/tools/filter/4 with a tree that keeps every
// code and stored as a basket step, from a cached source; the same count of 3-digit tickets
// pasted as text through /code/split, run from the stored file (the game's codec reads only
// 3-byte codes from a file) and through a 3-digit condition that drops codes. Prints the median of five runs of each, the resident size
// before, at the peak and after, and the growth over 20 identical runs.
//
//   bench_road_p3 [folder for the stores, default a new folder under /tmp]

#include <fmt/format.h>
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "codec/register.h"
#include "codes/fcode.h"
#include "codes/store.h"
#include "core/router.h"
#include "core/routes.h"
#include "core/settings.h"
#include "db/path.h"
#include "filter/p3/catalogue.h"
#include "lib/json.h"
#include "oid/object_id.h"
#include "workbench/factory.h"
#include "workbench/settings_store.h"
#include "ssq_space.h"

namespace {

namespace fs = std::filesystem;
using kelto::Json;

constexpr int kGame = 4;
constexpr size_t kSpace = kelto::bench::kSsqSpace;

double ResidentMiB() {
  std::ifstream in("/proc/self/statm");
  long pages = 0, resident = 0;
  in >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// Samples the resident size every millisecond while alive; Peak() is the largest seen.
class PeakWatch {
 public:
  PeakWatch() : peak_(ResidentMiB()), thread_([this] {
    while (!stop_.load()) {
      double r = ResidentMiB();
      if (r > peak_.load()) peak_.store(r);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }) {}
  ~PeakWatch() {
    stop_.store(true);
    thread_.join();
  }
  double Peak() const { return std::max(peak_.load(), ResidentMiB()); }

 private:
  std::atomic<double> peak_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

std::string Load() {
  std::ifstream in("/proc/loadavg");
  std::string a, b, c;
  in >> a >> b >> c;
  return a + " " + b + " " + c;
}

// Runs each request on the next of a few long-lived threads, as the HTTP server's pool does,
// so that per-thread allocator state shows in the resident size.
class Lanes {
 public:
  explicit Lanes(int n) {
    for (int i = 0; i < n; ++i) threads_.emplace_back([this, i] { Loop(i); });
  }
  ~Lanes() {
    {
      std::lock_guard lock(mu_);
      stop_ = true;
    }
    cv_.notify_all();
    for (std::thread& t : threads_) t.join();
  }
  void Run(const std::function<void()>& fn) {
    std::unique_lock lock(mu_);
    job_ = &fn;
    lane_ = next_++ % static_cast<int>(threads_.size());
    cv_.notify_all();
    cv_.wait(lock, [this] { return job_ == nullptr; });
  }

 private:
  void Loop(int me) {
    std::unique_lock lock(mu_);
    while (true) {
      cv_.wait(lock, [&] { return stop_ || (job_ != nullptr && lane_ == me); });
      if (stop_) return;
      lock.unlock();
      (*job_)();
      lock.lock();
      job_ = nullptr;
      cv_.notify_all();
    }
  }

  std::mutex mu_;
  std::condition_variable cv_;
  const std::function<void()>* job_ = nullptr;
  int lane_ = 0;
  int next_ = 0;
  bool stop_ = false;
  std::vector<std::thread> threads_;
};

class Road {
 public:
  Road() : lanes_(8) { kelto::core::InitRouter(router_); }

  // The reply's result; a failed request stops the program.
  Json Post(const std::string& path, const std::string& body, double* seconds) {
    httplib::Request req;
    req.method = "POST";
    req.target = path;
    req.path = path;
    req.body = body;
    req.set_header("Host", "127.0.0.1:8886");
    kelto::core::Response res;
    auto start = std::chrono::steady_clock::now();
    lanes_.Run([&] { router_.Dispatch(req, res); });
    *seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Json reply = Json::parse(res.body);
    if (!reply.contains("result")) {
      std::fprintf(stderr, "%s: %s\n", path.c_str(), res.body.substr(0, 300).c_str());
      std::exit(1);
    }
    return reply["result"];
  }

 private:
  kelto::core::Router router_;
  Lanes lanes_;
};

std::string FilterBody(const std::string& source, const char* tree) {
  return fmt::format(R"({{"m":"f","p":{{"fi":{{"f":"{}","b":"road"}},"cn":{}}}}})", source, tree);
}

constexpr char kKeepAll[] = R"({"p":[{"p":[]}]})";
constexpr char kHmlx[] =
    R"({"p":[{"p":[{"m":"hmlx","p":{"z":{"i":1,"t":"连号类型"},"v":[0,1,6],)"
    R"("t":["a","b","c","d","e","f","g"]}}]}]})";

void Row(const char* name, const std::vector<double>& seconds, const std::string& note) {
  std::printf("%-44s median %7.3f s  (min %.3f, max %.3f)  %s\n", name, Median(seconds),
              *std::min_element(seconds.begin(), seconds.end()),
              *std::max_element(seconds.begin(), seconds.end()), note.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  fs::path dir = argc > 1 ? fs::path(argv[1]) / "road_p3"
                          : fs::temp_directory_path() / fmt::format("road_p3-{}", ::getpid());
  fs::remove_all(dir);
  fs::create_directories(dir / "f");
  kelto::core::GetSettings().files_path = (dir / "f").string();
  kelto::core::GetSettings().temp_path = (dir / "t").string();
  kelto::codes::SetTempPath(dir / "t");
  kelto::workbench::SetFilesPath(dir / "f");
  kelto::db::SetDBPath((dir / "db").string());
  kelto::codec::RegisterCodecs();
  kelto::filter::p3::RegisterCatalogue();
  Road road;
  auto factory = kelto::workbench::GetFilterFactory(kGame);
  std::printf("load %s, %u threads\n", Load().c_str(), std::thread::hardware_concurrency());

  const double rest = ResidentMiB();
  std::string source = kelto::oid::NewObjectId().Hex();
  {
    kelto::codes::FCode set = kelto::codes::NewFCode(kGame);
    set.List().Reserve(kSpace, 7);
    kelto::bench::AddSsqSpace(set);
    auto start = std::chrono::steady_clock::now();
    factory->SaveFCode(std::move(set), source);
    std::printf("stored the %zu-code set (%.0f MB on disk) in %.3f s\n", kSpace,
                static_cast<double>(fs::file_size(dir / "t/tf/0.004" / source)) / 1e6,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  const double raw = kSpace * 7 / 1048576.0;
  std::printf("resident at rest %.0f MiB, with the cached set %.0f MiB (raw bytes %.0f MiB)\n",
              rest, ResidentMiB(), raw);

  // Cached source: each run takes the result of the one before, which the cache holds.
  {
    std::vector<double> times;
    double before = ResidentMiB(), first = 0, peak = 0;
    std::string from = source;
    Json r;
    for (int run = 0; run < 20; ++run) {
      PeakWatch watch;
      double s = 0;
      r = road.Post("/v1/tools/filter/4", FilterBody(from, kKeepAll), &s);
      from = r["key"].get<std::string>();
      if (run < 5) times.push_back(s);
      if (run == 0) first = ResidentMiB();
      peak = std::max(peak, watch.Peak());
    }
    Row("keep-all run, cached source", times, fmt::format("kept {}", r["ono"].dump()));
    double after = ResidentMiB();
    std::printf("  resident before %.0f, peak %.0f (%.2f x raw above rest), after run 1 %.0f, "
                "after run 20 %.0f MiB: growth %.2f x raw\n",
                before, peak, (peak - rest) / raw, first, after, (after - first) / raw);
  }
  // Pasted text: the same count of 3-digit tickets, one per line.
  std::string pasted;
  {
    std::string text;
    text.reserve(kSpace * 4);
    for (size_t i = 0; i < kSpace; ++i) text += fmt::format("{:03d}\n", (i * 7919) % 1000);
    std::string body = Json{{"m", ""}, {"p", {{"fi", {{"v", text}, {"b", "paste"}}}}}}.dump();
    text = {};
    std::vector<double> times;
    double peak = 0;
    for (int run = 0; run < 5; ++run) {
      PeakWatch watch;
      double s = 0;
      Json r = road.Post("/v1/tools/filter/4/code/split", body, &s);
      pasted = r["key"].get<std::string>();
      times.push_back(s);
      peak = std::max(peak, watch.Peak());
    }
    Row("3-digit tickets pasted (/code/split)", times,
        fmt::format("body {:.1f} MB, peak {:.0f} MiB", body.size() / 1e6, peak));
  }
  // From the file: the game's codec reads only 3-byte codes from a stored file, so these runs
  // take the pasted set of the same count, out of the cache and read each time.
  {
    std::vector<double> times;
    Json r;
    double peak = 0;
    factory->TakeFile(pasted);  // out of the cache
    for (int run = 0; run < 5; ++run) {
      PeakWatch watch;
      double s = 0;
      r = road.Post("/v1/tools/filter/4", FilterBody(pasted, kKeepAll), &s);
      times.push_back(s);
      peak = std::max(peak, watch.Peak());
    }
    Row("keep-all run, 3-digit source from its file", times,
        fmt::format("kept {}, peak {:.0f} MiB", r["ono"].dump(), peak));
  }
  // A tree that drops codes over the pasted set: from its file, then cached.
  {
    std::vector<double> file, cached;
    Json r;
    for (int run = 0; run < 5; ++run) {
      double s = 0;
      r = road.Post("/v1/tools/filter/4", FilterBody(pasted, kHmlx), &s);
      file.push_back(s);
    }
    Row("3-digit condition, source from its file", file,
        fmt::format("kept {} of {}", r["ono"].dump(), kSpace));
    std::string from = kelto::oid::NewObjectId().Hex();
    double first = 0, peak = 0, before = 0;
    for (int run = 0; run < 20; ++run) {
      factory->SaveFCode(factory->TakeFile(pasted), from);  // cached again
      if (run == 0) before = ResidentMiB();
      PeakWatch watch;
      double s = 0;
      r = road.Post("/v1/tools/filter/4", FilterBody(from, kHmlx), &s);
      peak = std::max(peak, watch.Peak());
      if (run < 5) cached.push_back(s);
      if (run == 0) first = ResidentMiB();
    }
    const double raw3 = kSpace * 3 / 1048576.0;
    Row("3-digit condition, cached source", cached, fmt::format("kept {}", r["ono"].dump()));
    std::printf("  resident before %.0f, peak %.0f (%.2f x raw above it), after run 1 %.0f, "
                "after run 20 %.0f MiB: growth %.2f x raw (%.0f MiB)\n",
                before, peak, (peak - before) / raw3, first, ResidentMiB(),
                (ResidentMiB() - first) / raw3, raw3);
  }
  std::printf("resident at the end %.0f MiB; load %s\n", ResidentMiB(), Load().c_str());
  fs::remove_all(dir);
  return 0;
}
