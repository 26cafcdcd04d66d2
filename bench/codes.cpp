// Builds, sorts, uniques, writes and reads the full 双色球 space (C(33,6) × 16 = 17,721,088
// codes of 7 bytes: six ascending red numbers 1-33 and one blue 1-16) and prints the time and
// peak memory of each step. Single-threaded.
//
//   bench_codes [folder for the stored file, default /tmp]

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "codes/fcode.h"
#include "codes/rand.h"
#include "ssq_space.h"

namespace {

using kelto::codes::ByteBuffer;
using kelto::codes::CodeView;
using kelto::codes::FCode;

// Enough of a 7-byte codec for the set operations measured here.
class Ssq : public kelto::codes::Code {
 public:
  uint8_t Len() const override { return 7; }
  // The text is ignored: the program fills its set through AddSsqSpace and ReadFrom, not by
  // parsing codes.
  ByteBuffer NewDs(std::string_view) const override { return kelto::codes::GetBuffer(7); }
  void AppendString(CodeView code, std::string& out) const override { out += code.String(); }
};

// Linux gives ru_maxrss in KiB, so dividing by 1024 yields MiB. It is a high-water mark that does
// not fall when memory is freed, so a step's figure also covers the steps before it.
double PeakMiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// Times one step from its construction to Done, so it is built directly before the work it
// measures. It keeps the name's pointer, not a copy; callers pass literals.
class Step {
 public:
  explicit Step(const char* name) : name_(name), start_(std::chrono::steady_clock::now()) {}
  void Done(const FCode& set, const char* note = "") {
    // The clock is read first, which keeps the counting and printing out of the step's time.
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    std::printf("%-24s %8.3f s   peak RSS %8.1f MiB   codes %10lld  %s\n", name_, s, PeakMiB(),
                static_cast<long long>(set.Count()), note);
  }

 private:
  const char* name_;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path dir = argc > 1 ? argv[1] : "/tmp";
  std::filesystem::path file = dir / "bench_codes.tf";
  double base = PeakMiB();
  std::printf("baseline peak RSS %.1f MiB\n", base);

  FCode set(std::make_shared<Ssq>());
  {
    Step step("build");
    kelto::bench::AddSsqSpace(set);
    step.Done(set);
  }
  // Kept for the later per-code figures too, even after the set is emptied. As a scale, 17,721,088
  // codes × 7 bytes are 124,047,616 bytes, or 118.3 MiB.
  const double n = static_cast<double>(set.Count());
  std::printf("  storage %.2f bytes per code (%.1f MiB); RSS above baseline %.2f bytes per code\n",
              set.List().MemoryBytes() / n, set.List().MemoryBytes() / 1048576.0,
              (PeakMiB() - base) * 1048576.0 / n);
  {
    Step step("shuffle (not timed below)");
    kelto::codes::Rand r;
    // A fixed seed repeats the same swaps on each run, so sort times can be compared between runs.
    r.Seed(2024);
    r.Shuffle(set.Count(), [&](size_t i, size_t j) { set.Swap(i, j); });
    step.Done(set);
  }
  {
    Step step("sort ByAsc");
    set.Sort(std::make_shared<kelto::codes::ByAsc>());
    step.Done(set);
  }
  {
    Step step("unique (sorted)");
    bool removed = set.Unique();
    step.Done(set, removed ? "removed repeats" : "no repeats");
  }
  {
    Step step("sort ByDesc");
    // The input here is the ascending set, not a shuffled one, so this time is not a like-for-like
    // match for the ByAsc step.
    set.Sort(std::make_shared<kelto::codes::ByDesc>());
    step.Done(set);
  }
  {
    Step step("write binary file");
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    set.WriteTo(out);
    // Closing before Done puts the flush of the stream's buffer inside the measured time.
    out.close();
    step.Done(set);
  }
  std::printf("  file %.1f MiB\n", std::filesystem::file_size(file) / 1048576.0);
  set.Empty();
  {
    Step step("read binary file");
    std::ifstream in(file, std::ios::binary);
    set.ReadFrom(in);
    // The order check is an argument, evaluated before Done reads the clock, so its cost counts
    // towards the read.
    step.Done(set, set.List().IsSortedBytes(true) ? "order kept" : "ORDER LOST");
  }
  std::printf("  RSS above baseline so far %.2f bytes per code\n",
              (PeakMiB() - base) * 1048576.0 / n);
  std::filesystem::remove(file);
  {
    kelto::codes::Rand r;
    r.Seed(7);
    r.Shuffle(set.Count(), [&](size_t i, size_t j) { set.Swap(i, j); });
    // Constructed after the shuffle, which therefore stays out of this time.
    Step step("unique (unsorted, hash)");
    bool removed = set.Unique();
    step.Done(set, removed ? "removed repeats" : "no repeats");
  }
  return 0;
}
