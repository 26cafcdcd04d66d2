/*
 * Runs the functions of out_file.h on real files in scratch folders and checks the errors thrown
 * and what is left on disk. The sweep tests turn on the advisory lock that WriteWhole holds on its
 * temporary file while the callback runs. They place leftovers by hand, sweep from inside a
 * callback and kill a forked writer halfway, so the lock is met free, held and released by a
 * death.
 */
#include "workbench/out_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "kv/scratch_dir.h"
#include "lib/error.h"

namespace kelto::workbench {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a match with other text also shows
// that the file exists.
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

size_t Entries(const fs::path& dir) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

TEST(OutFileTest, NamesThatCouldLeaveTheFolderAreRefused) {
  for (const char* bad : {"a/b", "a\\b", "..", "../x", "x..y", "/abs"}) {
    try {
      CheckFileName(bad);
      ADD_FAILURE() << bad;
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()), std::string("无效文件名: ") + bad);
    }
  }
  // The length is given because a view made from the plain literal would end at the NUL and hold
  // just "a", which is accepted.
  EXPECT_THROW(CheckFileName(std::string_view("a\0b", 3)), Error);
  for (const char* good : {"结果", "a.b", "", ".x"}) EXPECT_NO_THROW(CheckFileName(good)) << good;
}

TEST(OutFileTest, WriteWholeReplacesAtOnceAndCleansUpOnFailure) {
  kv::ScratchDir scratch;
  fs::path dir = scratch / "out";
  fs::create_directories(dir);
  fs::path file = dir / "f.txt";
  WriteWhole(file, [](std::ostream& o) { o << "one"; });
  WriteWhole(file, [](std::ostream& o) { o << "two"; });
  EXPECT_EQ(Read(file), "two");
  // The error comes from the callback: WriteWhole removes its temporary file and rethrows before
  // the rename, so the old file is not touched.
  EXPECT_THROW(WriteWhole(file, [](std::ostream&) { throw Error("boom"); }), Error);
  EXPECT_EQ(Read(file), "two") << "a failed write keeps the old file";
  EXPECT_EQ(Entries(dir), 1u) << "no temporary file is left";
  EXPECT_THROW(WriteWhole(dir / "missing" / "f.txt", [](std::ostream&) {}), Error);
}

TEST(OutFileTest, WrittenFilesAreNotWritableByOthers) {
  kv::ScratchDir scratch;
  // With no umask the file shows the exact mode WriteWhole asks for; under 077, 0644 would become
  // 0600. The mask belongs to the whole process, so it is put back before a failed check can leave
  // the test.
  const mode_t old = ::umask(0);
  WriteWhole(scratch / "f.txt", [](std::ostream& o) { o << "x"; });
  ::umask(old);
  struct stat st {};
  ASSERT_EQ(::stat((scratch / "f.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
}

TEST(OutFileTest, MoveAsideNeverReplaces) {
  kv::ScratchDir scratch;
  fs::path dir = scratch / "out";
  fs::create_directories(dir);
  std::ofstream(dir / "a.txt") << "first";
  EXPECT_EQ(MoveAside(dir / "a.txt", dir / "a_bak.txt"), dir / "a_bak.txt");
  std::ofstream(dir / "a.txt") << "second";
  EXPECT_EQ(MoveAside(dir / "a.txt", dir / "a_bak.txt"), dir / "a_bak_1.txt");
  EXPECT_EQ(Read(dir / "a_bak.txt"), "first");
  EXPECT_EQ(Read(dir / "a_bak_1.txt"), "second");
  EXPECT_FALSE(fs::exists(dir / "a.txt"));
  // A missing source gives an error other than EEXIST, so no numbered names are tried.
  EXPECT_THROW(MoveAside(dir / "gone.txt", dir / "x.txt"), Error);
}

// Temporary files whose writer holds no lock are removed, whatever became of its process id;
// everything else stays.
TEST(OutFileTest, LeftoversWithoutTheirWritersLockAreRemoved) {
  kv::ScratchDir scratch;
  const fs::path root = scratch / "out";
  const std::string alive = std::to_string(getppid());  // a live process that writes nothing
  const std::string own = std::to_string(getpid());
  struct Case {
    std::string name;
    bool locked, removed;
  };
  // Names are read from the right: "f.<pid>.tmp" has one number where two are needed, "1x" is not
  // all digits, and "..tmp" leaves the last number empty. With depth 3, files in m/g/x would still
  // be reached, but y is not entered.
  const Case cases[] = {
      {"a.csv." + alive + ".0.tmp", false, true},
      {"m/g/b.csv." + alive + ".12.tmp", false, true},
      {"c.csv." + own + ".3.tmp", false, true},
      {"d.csv." + alive + ".0.tmp", true, false},
      {"d2.csv." + own + ".1.tmp", true, false},
      {"m/g/x/y/deep.csv." + alive + ".0.tmp", false, false},  // below the depth
      {"e.csv", false, false},
      {"notes.tmp", false, false},
      {"f." + alive + ".tmp", false, false},
      {"g.csv.1x.0.tmp", false, false},
      {"h.csv." + alive + "..tmp", false, false},
  };
  std::vector<int> locks;
  for (const Case& c : cases) {
    fs::create_directories((root / c.name).parent_path());
    std::ofstream(root / c.name) << "x";
    if (c.locked) {
      // The lock belongs to the open file, not to the process, so the sweep's own descriptor is
      // refused even here. This one stays open until the sweep is over, since closing it frees the
      // lock.
      locks.push_back(::open((root / c.name).c_str(), O_RDONLY | O_CLOEXEC));
      ASSERT_EQ(::flock(locks.back(), LOCK_EX), 0);
    }
  }
  size_t expected = 0;
  for (const Case& c : cases) expected += c.removed;
  EXPECT_EQ(RemoveLeftovers(root, 3), expected);
  for (const Case& c : cases) EXPECT_EQ(fs::exists(root / c.name), !c.removed) << c.name;
  for (int fd : locks) ::close(fd);
  EXPECT_EQ(RemoveLeftovers(scratch / "missing"), 0u);
}

// A file being written is never taken for a leftover, by this process or another.
TEST(OutFileTest, AFileBeingWrittenStays) {
  kv::ScratchDir scratch;
  const fs::path dir = scratch / "out";
  fs::create_directories(dir);
  // Starts at 1 so that the 0 expected below can only come from the sweep in the callback.
  size_t removed = 1;
  WriteWhole(dir / "w.csv", [&](std::ostream& out) {
    out << "whole";
    removed = RemoveLeftovers(dir);
  });
  EXPECT_EQ(removed, 0u);
  std::ifstream in(dir / "w.csv");
  std::string text;
  in >> text;
  EXPECT_EQ(text, "whole");
}

// A writer killed in the middle of its file, not yet reaped (so its process id still answers):
// its temporary file goes at the next sweep.
TEST(OutFileTest, AKilledWritersFileIsRemovedAtOnce) {
  kv::ScratchDir scratch;
  const fs::path dir = scratch / "out";
  fs::create_directories(dir);
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t writer = fork();
  if (writer == 0) {
    WriteWhole(dir / "r.csv", [&](std::ostream& out) {
      out << "half" << std::flush;
      (void)!::write(ready[1], "x", 1);
      // The callback never returns, so WriteWhole neither renames nor drops the file and holds its
      // lock until the kill.
      for (;;) ::pause();
    });
    _exit(0);
  }
  char byte = 0;
  // Blocks until the writer has flushed its half, so the temporary file exists and is locked
  // before the kill.
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ::kill(writer, SIGKILL);
  siginfo_t info{};
  ASSERT_EQ(::waitid(P_PID, writer, &info, WEXITED | WNOWAIT), 0);  // dead, left a zombie
  EXPECT_EQ(RemoveLeftovers(dir), 1u);
  EXPECT_TRUE(fs::is_empty(dir));
  ::waitpid(writer, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
}

}  // namespace
}  // namespace kelto::workbench
