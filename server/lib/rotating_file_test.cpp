/*
 * Exercises RotatingFile on real files in a temporary folder: rotation by size, appending, refused
 * writes, compression and removal by age and count. The tests plant files or write through the
 * class, call Close or let the destructor do it, then inspect the folder. That order matters
 * because compression and removal run on a background thread, and Close waits for them.
 */
#include "lib/rotating_file.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <regex>
#include <sstream>
#include <tuple>
#include <vector>

#include "lib/error.h"
#include "lib/test_util.h"

namespace kelto {
namespace {

namespace fs = std::filesystem;
using ::testing::IsEmpty;

using kelto::testing::ReadAll;

// Reads to the end of the gzip stream, so a backup is compared by its unpacked content.
std::string Gunzip(const fs::path& path) {
  gzFile in = ::gzopen(path.c_str(), "rb");
  EXPECT_NE(in, nullptr);
  std::string out;
  char buf[4096];
  int n;
  while ((n = ::gzread(in, buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(n));
  ::gzclose(in);
  return out;
}

// The name a backup made at `t` gets (UTC time in the name).
std::string BackupName(std::chrono::system_clock::time_point t) {
  std::time_t secs = std::chrono::system_clock::to_time_t(t);
  std::tm tm{};
  ::gmtime_r(&secs, &tm);
  return fmt::format("app-{:04d}-{:02d}-{:02d}T{:02d}-{:02d}-{:02d}.000.log", tm.tm_year + 1900,
                     tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

class RotatingFileTest : public ::testing::Test {
 protected:
  // Process id and test name keep parallel runs apart; leftovers of an earlier process with the
  // same id are cleared first.
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) /
           fmt::format("kelto_rotating_{}_{}", ::getpid(),
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Compression is off so that tests can read backups as plain text. The default age limit of
  // seven days still applies, and the "logs" folder is left for the class to create.
  RotatingFileOptions Options(std::uint64_t max_size) const {
    RotatingFileOptions o;
    o.path = dir_ / "logs" / "app.log";
    o.max_size = max_size;
    o.compress = false;
    return o;
  }

  // Rotated files of app.log, oldest first; every other name there fails the test.
  std::vector<fs::path> Backups() const {
    static const std::regex kName(
        R"(app-(\d{4}-\d\d-\d\dT\d\d-\d\d-\d\d\.\d{3})(-(\d+))?\.log(\.gz)?)");
    std::vector<std::tuple<std::string, int, fs::path>> found;
    for (const auto& e : fs::directory_iterator(dir_ / "logs")) {
      std::string name = e.path().filename().string();
      if (name == "app.log") continue;
      std::smatch m;
      if (!std::regex_match(name, m, kName)) {
        ADD_FAILURE() << "unexpected file " << name;
        continue;
      }
      // Sorting compares the time text first, where fixed width makes text order time order, then
      // the serial as a number, so -10 follows -2.
      found.emplace_back(m[1], m[3].matched ? std::stoi(m[3]) : 0, e.path());
    }
    std::sort(found.begin(), found.end());
    std::vector<fs::path> out;
    for (auto& f : found) out.push_back(std::get<2>(f));
    return out;
  }

  fs::path dir_;
};

TEST_F(RotatingFileTest, RotatesBeforeAWriteWouldExceedTheSize) {
  RotatingFile file(Options(100));
  std::string all;
  for (int i = 0; i < 10; ++i) {
    std::string line = fmt::format("line {:02d} {}\n", i, std::string(21, 'x'));  // 30 bytes
    file.Write(line);
    all += line;
  }
  file.Close();
  std::vector<fs::path> backups = Backups();
  // Ten lines of 30 bytes split 3 + 3 + 3 + 1: three backups of 90 bytes and one line left in
  // app.log.
  ASSERT_EQ(backups.size(), 3u);
  std::string joined;
  for (const fs::path& b : backups) {
    std::string content = ReadAll(b);
    EXPECT_EQ(content.size(), 90u) << b;  // three whole lines; a fourth would exceed 100
    joined += content;
  }
  joined += ReadAll(dir_ / "logs" / "app.log");
  // Joining the backups in order and then the current file must give back the input, which shows
  // that no line was lost, repeated or moved.
  EXPECT_EQ(joined, all);
}

TEST_F(RotatingFileTest, AppendsToAnExistingFileWhileItFits) {
  fs::create_directories(dir_ / "logs");
  std::ofstream(dir_ / "logs" / "app.log") << "old\n";
  {
    RotatingFile file(Options(10));
    // 4 + 4 = 8 bytes fit in 10, so the new object continues the file it finds.
    file.Write("new\n");
  }
  EXPECT_EQ(ReadAll(dir_ / "logs" / "app.log"), "old\nnew\n");
  EXPECT_THAT(Backups(), IsEmpty());
  {
    RotatingFile file(Options(10));
    file.Write("third\n");  // 8 + 6 > 10: the old content moves aside first
  }
  EXPECT_EQ(ReadAll(dir_ / "logs" / "app.log"), "third\n");
  ASSERT_EQ(Backups().size(), 1u);
  EXPECT_EQ(ReadAll(Backups()[0]), "old\nnew\n");
}

TEST_F(RotatingFileTest, RejectsWritesItCannotHold) {
  RotatingFile file(Options(10));
  // One byte over the limit is refused before any file is opened, hence no app.log afterwards.
  EXPECT_THROW(file.Write(std::string(11, 'x')), Error);
  EXPECT_FALSE(fs::exists(dir_ / "logs" / "app.log"));

  // Needed because the refused write above created no folder.
  fs::create_directories(dir_);
  std::ofstream(dir_ / "blocker") << "a file where a folder should be";
  RotatingFileOptions o = Options(100);
  // The parent of this path is a regular file, so creating the folder fails and the first Write
  // reports it.
  o.path = dir_ / "blocker" / "app.log";
  RotatingFile blocked(o);
  EXPECT_THROW(blocked.Write("x\n"), Error);
}

TEST_F(RotatingFileTest, CompressesRotatedFiles) {
  RotatingFileOptions o = Options(1000);
  o.compress = true;
  RotatingFile file(o);
  file.Write("first\n");
  // The limit of 1000 bytes is far off, so this call alone causes the rotation.
  file.Rotate();
  file.Write("second\n");
  // Waits for the compressor; before that, Backups could meet the plain file or a ".tmp" name,
  // which fails the test.
  file.Close();
  std::vector<fs::path> backups = Backups();
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(backups[0].extension(), ".gz");
  EXPECT_EQ(Gunzip(backups[0]), "first\n");
  EXPECT_EQ(ReadAll(o.path), "second\n");
}

TEST_F(RotatingFileTest, RemovesBackupsByAgeAndCount) {
  auto now = std::chrono::system_clock::now();
  fs::create_directories(dir_ / "logs");
  const std::string old_name = "app-2000-01-01T00-00-00.000.log";
  const std::string r1 = BackupName(now - std::chrono::hours(72));
  const std::string r2 = BackupName(now - std::chrono::hours(48));
  const std::string r3 = BackupName(now - std::chrono::hours(24));
  // The last two names do not parse as backups of app.log and must survive.
  for (const std::string& name :
       {old_name, r1, r2, r3, std::string("other.log"), std::string("app-notatime.log")}) {
    std::ofstream(dir_ / "logs" / name) << name;
  }
  RotatingFileOptions o = Options(1000);
  // The first Write's request and the one from Rotate may run as one pass or two. Either way the
  // backup just made and r3 are the two newest, and r1, r2 and the file from 2000 go.
  o.max_backups = 2;
  RotatingFile file(o);
  file.Write("current\n");
  file.Rotate();
  file.Close();

  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir_ / "logs")) {
    names.push_back(e.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  // '-' sorts before '.', so both backups come ahead of app.log, the older one first.
  ASSERT_EQ(names.size(), 5u);
  // The newest older backup, the backup just made, the current file and the unrelated files.
  EXPECT_EQ(names[0], r3);
  EXPECT_THAT(names[1], ::testing::StartsWith("app-20"));
  EXPECT_EQ(ReadAll(dir_ / "logs" / names[1]), "current\n");
  EXPECT_EQ(names[2], "app-notatime.log");
  EXPECT_EQ(names[3], "app.log");
  EXPECT_EQ(names[4], "other.log");
}

TEST_F(RotatingFileTest, AgeLimitAloneKeepsRecentBackups) {
  auto now = std::chrono::system_clock::now();
  fs::create_directories(dir_ / "logs");
  const std::string old_name = BackupName(now - std::chrono::hours(8 * 24));
  const std::string recent = BackupName(now - std::chrono::hours(6 * 24));
  std::ofstream(dir_ / "logs" / old_name) << "o";
  std::ofstream(dir_ / "logs" / recent) << "r";
  // Nothing rotates here: the request made by the first open must do the removal. Both planted
  // files were written just now, so only the times in their names can tell them apart.
  RotatingFile file(Options(1000));  // 7 days, no count limit
  file.Write("x\n");
  file.Close();
  EXPECT_FALSE(fs::exists(dir_ / "logs" / old_name));
  EXPECT_TRUE(fs::exists(dir_ / "logs" / recent));
}

}  // namespace
}  // namespace kelto
