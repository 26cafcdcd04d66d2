/*
 * Deletes stored code sets that no basket step or saved set names. For each factory, Collect
 * gathers the unreferenced keys older than a cutoff; SweepStoredSets then sorts them by age and
 * deletes until the size limit is met, or all of them when the limit is 0. The service reaches
 * this through Sweep, which finds the games by their folders and holds a mutex for the whole run.
 * SweepAtStart and SweepWhenFull run it on detached threads, and atomics limit how often the
 * second one starts.
 */
#include "workbench/sweep.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "codes/store.h"
#include "lib/stdlog.h"
#include "oid/object_id.h"
#include "workbench/factory.h"

namespace kelto::workbench {
namespace fs = std::filesystem;
namespace {

// The factory is borrowed, so the factories passed in must outlive the candidate list.
struct Candidate {
  std::chrono::sys_seconds made;
  std::string key;
  uint64_t bytes = 0;
  FilterFactory* factory = nullptr;
};

// Lower case only: an upper-case digit ends a run in KeysIn.
bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// Every run of 24 hexadecimal digits in the text (the keys a saved set may name).
void KeysIn(std::string_view text, std::set<std::string>& out) {
  // The loop goes one step past the end so that a run closing the text is counted too. Only runs
  // of exactly 24 match: with digits at 5 to 28, i is 29 and run is 24, so substr(5, 24) is taken,
  // while a run of 25 is ignored.
  size_t run = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && IsHex(text[i])) {
      ++run;
      continue;
    }
    if (run == 24) out.emplace(text.substr(i - run, run));
    run = 0;
  }
}

// Undo and redo steps count as references, since stepping back or forward makes their sets current
// again. An exception here reaches SweepStoredSets, which then spares the whole game.
std::set<std::string> Referenced(FilterFactory& f) {
  std::set<std::string> keys;
  for (const BucketItem& b : f.bucket().Query()) {
    if (b.current) keys.insert(b.current->key);
    for (const BucketValue& v : b.undo) keys.insert(v.key);
    for (const BucketValue& v : b.redo) keys.insert(v.key);
  }
  for (const SettingsItem& item : f.settings().Query()) {
    if (std::optional<std::string> text = f.settings().Get(item.key)) KeysIn(*text, keys);
  }
  return keys;
}

void Collect(FilterFactory& f, std::chrono::system_clock::time_point before,
             std::vector<Candidate>& out) {
  // Only a file store has a folder to walk; a factory with another kind of store yields no
  // candidates.
  auto* store = dynamic_cast<codes::FileStore*>(&f.store());
  if (store == nullptr) return;
  const std::set<std::string> keep = Referenced(f);
  std::error_code ec;
  for (fs::directory_iterator it(store->dir(), ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!oid::IsObjectIdHex(name) || keep.count(name) > 0) continue;
    // A key holds whole seconds: a set of the cutoff's own second may be younger than it (a
    // run that began just after a sweep was started), so only earlier seconds count.
    const std::chrono::sys_seconds made = oid::ObjectIdHex(name).Time();
    // With a cutoff of 12:00:05.7, a set stamped 12:00:05 stays and one stamped 12:00:04 may go.
    if (!(made < std::chrono::floor<std::chrono::seconds>(before))) continue;
    std::error_code sec;
    const uint64_t bytes = it->file_size(sec);
    // An entry whose size cannot be read, such as one removed meanwhile, is passed over without
    // stopping the walk.
    if (sec) continue;
    out.push_back({made, name, bytes, &f});
  }
  if (ec) StdLog().warn("stored sets of {}: {}", store->dir().string(), ec.message());
}

}  // namespace

SweepReport SweepStoredSets(const std::vector<FilterFactory*>& factories,
                            std::chrono::system_clock::time_point before, uint64_t limit,
                            const fs::path& folder) {
  std::vector<Candidate> candidates;
  for (FilterFactory* f : factories) {
    try {
      Collect(*f, before, candidates);
    } catch (const std::exception& e) {
      // A store that cannot be read keeps its sets: what refers to them is unknown.
      StdLog().warn("stored sets of game {}: {}", f->id(), e.what());
      // Collect may have added some of this factory's sets before it threw, so those are withdrawn
      // as well.
      std::erase_if(candidates, [f](const Candidate& c) { return c.factory == f; });
    }
  }
  std::sort(candidates.begin(), candidates.end(),
            [](const Candidate& a, const Candidate& b) { return a.made < b.made; });
  uint64_t size = limit > 0 ? codes::DirSize(folder).bytes : 0;
  SweepReport report;
  for (const Candidate& c : candidates) {
    // The folder is measured once and then counted down. With a limit of 100, a size of 130 and
    // sets of 20 bytes, two are removed, leaving 90, and the loop stops.
    if (limit > 0 && size <= limit) break;
    try {
      c.factory->Uncache(c.key);
      c.factory->store().Delete(c.key);
    } catch (const std::exception& e) {
      StdLog().warn("remove stored set {}: {}", c.key, e.what());
      continue;
    }
    ++report.removed;
    report.bytes += c.bytes;
    // The subtraction is capped because the size is unsigned: 100 less 150 must give 0, not wrap
    // to a huge number.
    size -= std::min(size, c.bytes);
  }
  return report;
}

namespace {

std::atomic<uint64_t> g_limit{uint64_t{2} << 30};
std::atomic<int64_t> g_last_check{0};  // steady seconds
std::atomic<bool> g_running{false};
std::mutex g_sweep_mu;  // one sweep at a time

// The factories of the games that have a set folder (tf/0.NNN) below the temporary folder.
std::vector<std::shared_ptr<FilterFactory>> FactoriesWithSets() {
  std::vector<std::shared_ptr<FilterFactory>> out;
  std::error_code ec;
  for (fs::directory_iterator it(codes::TempPath() / "tf", ec);
       !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // Accepts "0." followed by one to six digits, which keeps std::stoi within range; "0.004"
    // gives game 4.
    if (name.size() < 3 || !name.starts_with("0.") ||
        name.find_first_not_of("0123456789", 2) != std::string::npos || name.size() > 8) {
      continue;
    }
    try {
      out.push_back(GetFilterFactory(static_cast<codes::GameId>(std::stoi(name.substr(2)))));
    } catch (const std::exception& e) {
      StdLog().warn("stored sets of {}: {}", name, e.what());
    }
  }
  return out;
}

void Sweep(std::chrono::system_clock::time_point before, uint64_t limit) {
  std::lock_guard lock(g_sweep_mu);
  // The shared pointers keep the factories alive while the sweep works with raw ones.
  std::vector<std::shared_ptr<FilterFactory>> owned = FactoriesWithSets();
  std::vector<FilterFactory*> factories;
  for (const auto& f : owned) factories.push_back(f.get());
  SweepReport r = SweepStoredSets(factories, before, limit, codes::TempPath());
  if (r.removed > 0) StdLog().info("removed {} stored sets ({} bytes)", r.removed, r.bytes);
}

}  // namespace

void SetTempLimit(uint64_t bytes) { g_limit.store(bytes); }

void SweepAtStart() {
  // The cutoff is taken before the thread starts, so sets stored while it is getting under way are
  // spared.
  const auto start = std::chrono::system_clock::now();
  std::thread([start] { Sweep(start, 0); }).detach();
}

void SweepWhenFull() {
  if (codes::TempPath().empty()) return;
  const int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                          std::chrono::steady_clock::now().time_since_epoch())
                          .count();
  int64_t last = g_last_check.load();
  // The exchange lets one caller through per minute: a thread that loses the race finds last
  // changed and returns.
  if (now - last < 60 || !g_last_check.compare_exchange_strong(last, now)) return;
  // An earlier check may still be running after a minute; this one is then dropped, not queued.
  if (g_running.exchange(true)) return;
  std::thread([] {
    const uint64_t limit = g_limit.load();
    if (limit > 0 && codes::DirSize(codes::TempPath()).bytes > limit) {
      // The ten-minute margin protects sets that a running request has stored but nothing names
      // yet.
      Sweep(std::chrono::system_clock::now() - std::chrono::minutes(10), limit);
    }
    g_running.store(false);
  }).detach();
}

}  // namespace kelto::workbench
