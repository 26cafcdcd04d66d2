#include "workbench/out_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <string>

#include "kv/scratch_dir.h"
#include "lib/error.h"

namespace kelto::workbench {
namespace {

namespace fs = std::filesystem;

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
  EXPECT_THROW(WriteWhole(file, [](std::ostream&) { throw Error("boom"); }), Error);
  EXPECT_EQ(Read(file), "two") << "a failed write keeps the old file";
  EXPECT_EQ(Entries(dir), 1u) << "no temporary file is left";
  EXPECT_THROW(WriteWhole(dir / "missing" / "f.txt", [](std::ostream&) {}), Error);
}

TEST(OutFileTest, WrittenFilesAreNotWritableByOthers) {
  kv::ScratchDir scratch;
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
  EXPECT_THROW(MoveAside(dir / "gone.txt", dir / "x.txt"), Error);
}

// Temporary files of writers that are gone are removed; everything else stays.
TEST(OutFileTest, LeftoversOfGoneWritersAreRemoved) {
  kv::ScratchDir scratch;
  const fs::path root = scratch / "out";
  pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  const std::string dead = std::to_string(gone);
  const std::string alive = std::to_string(getppid());
  const std::string own = std::to_string(getpid());
  struct Case {
    std::string name;
    bool removed;
  };
  const Case cases[] = {
      {"a.csv." + dead + ".0.tmp", true},
      {"m/g/b.csv." + dead + ".12.tmp", true},
      {"c.csv." + own + ".3.tmp", true},  // the process starting now writes nothing yet
      {"d.csv." + alive + ".0.tmp", false},
      {"m/g/x/y/deep.csv." + dead + ".0.tmp", false},  // below the depth
      {"e.csv", false},
      {"notes.tmp", false},
      {"f." + dead + ".tmp", false},
      {"g.csv.1x.0.tmp", false},
      {"h.csv." + dead + "..tmp", false},
  };
  for (const Case& c : cases) {
    fs::create_directories((root / c.name).parent_path());
    std::ofstream(root / c.name) << "x";
  }
  size_t expected = 0;
  for (const Case& c : cases) expected += c.removed;
  EXPECT_EQ(RemoveLeftovers(root, 3), expected);
  for (const Case& c : cases) EXPECT_EQ(fs::exists(root / c.name), !c.removed) << c.name;
  EXPECT_EQ(RemoveLeftovers(scratch / "missing"), 0u);
}

}  // namespace
}  // namespace kelto::workbench
