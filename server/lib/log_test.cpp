/*
 * Drives the logger end to end: tests write through real Log objects, then read the files back
 * from disk and compare names, line layout and JSON text. One folder serves the whole suite, so
 * the tests keep apart by prefix, which becomes a subfolder of its own. File names carry the
 * process id, which also separates a death test's child from its parent. Write failures are
 * observed on captured stderr, because the logger reports them there and does not throw.
 */
#include "lib/log.h"

#include <errno.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <limits>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "lib/convert.h"
#include "lib/error.h"
#include "lib/test_util.h"

namespace kelto {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using testing::ScopedTz;

// The final newline is checked before splitting, because getline returns an unterminated last line
// just like a complete one. A missing file reads as empty text and gives no lines without a
// failure here, so the caller's comparison has to notice it.
std::vector<std::string> ReadLines(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  std::string text = all.str();
  EXPECT_TRUE(text.empty() || text.back() == '\n') << path;
  std::vector<std::string> lines;
  std::istringstream split(text);
  for (std::string line; std::getline(split, line);) lines.push_back(line);
  return lines;
}

// Paths are relative to `dir` and folders are left out. A folder that does not exist gives an
// empty set, so the result can be compared before and after a write.
std::set<std::string> FilesUnder(const fs::path& dir) {
  std::set<std::string> out;
  if (!fs::exists(dir)) return out;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    if (e.is_regular_file()) out.insert(fs::relative(e.path(), dir).string());
  }
  return out;
}

// All loggers of this test program write under one folder of its own, which the death tests'
// child processes find through the environment.
class LogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // A "threadsafe" death test starts the program again and the child inherits this variable. It
    // then joins the parent's folder without wiping it and keeps owner_ false, so its teardown
    // cannot delete what the parent has yet to read.
    if (const char* dir = std::getenv("KELTO_LOG_TEST_DIR")) {
      folder_ = dir;
    } else {
      folder_ = fs::path(::testing::TempDir()) / fmt::format("kelto_log_test_{}", ::getpid());
      // Process ids are reused, so an earlier run may have left files under the same name.
      fs::remove_all(folder_);
      ::setenv("KELTO_LOG_TEST_DIR", folder_.c_str(), 1);
      owner_ = true;
    }
    SetLogFolder(folder_);
  }
  static void TearDownTestSuite() {
    if (owner_) fs::remove_all(folder_);
  }

  // The file name of kind "info" or "error" for a level-0 logger.
  static std::string FileName(const std::string& kind) {
    return fmt::format("{}_{}-{}.log", program_invocation_short_name, kind, ::getpid());
  }

  // The message part of each line of `path`, after checking the time and the TAB.
  static std::vector<std::string> Messages(const fs::path& path, const std::string& zone) {
    // `zone` is inserted as a regular expression: callers escape the plus sign, or pass ".*" to
    // accept whichever offset is there. Even then the split falls at the right TAB, since JSON
    // writes a tab inside a string as an escape.
    const std::regex kLine(R"((\d{4}-\d\d-\d\d)T(\d\d:\d\d:\d\d))" + zone + "\t(.*)");
    std::vector<std::string> out;
    for (const std::string& line : ReadLines(path)) {
      std::smatch m;
      if (!std::regex_match(line, m, kLine)) {
        // A malformed line fails the test without ending it, so the remaining lines are still
        // collected and shown.
        ADD_FAILURE() << "bad line " << line;
        continue;
      }
      out.push_back(m[3]);
    }
    return out;
  }

  static inline fs::path folder_;
  static inline bool owner_ = false;
};

TEST_F(LogTest, LineIsTimeTabJsonInOneLine) {
  // POSIX zone strings count hours west of UTC, so the sign is reversed: "CST-8" is eight hours
  // east, written +08:00.
  ScopedTz zone("CST-8");
  Log log = Log::New(0, "fmt");
  log.Print("双色球 <b>&");
  log.Print("a", 1);
  log.Print(kelto::Error("号码错误"));
  log.Print(Json{{"k", 1}, {"a", nullptr}});
  log.Print(std::vector<int>{1, 2});
  log.Print(2.5);
  log.Print("tab\there\nnewline");
  log.Printf("{} of {}", 3, "<x>");
  log.Print();
  log.Error("bad", 7);
  log.Errorf("code {}", 8);

  // One argument is written as its bare JSON value, several as an array, and none as an empty
  // array. Angle brackets and the ampersand are escaped while Chinese text stays readable, and the
  // object keeps its keys in insertion order, "k" before "a".
  EXPECT_THAT(Messages(folder_ / "fmt" / FileName("info"), R"(\+08:00)"),
              ElementsAre(R"("双色球 \u003cb\u003e\u0026")", R"(["a",1])", R"("号码错误")",
                          R"({"k":1,"a":null})", "[1,2]", "2.5", R"("tab\there\nnewline")",
                          R"("3 of \u003cx\u003e")", "[]"));
  EXPECT_THAT(Messages(folder_ / "fmt" / FileName("error"), R"(\+08:00)"),
              ElementsAre(R"(["bad",7])", R"("code 8")"));
}

TEST_F(LogTest, TimeIsLocalWithItsOffset) {
  const fs::path file = folder_ / "zone" / FileName("info");
  // Created before a zone is set, so the three lines below can only differ if the offset is looked
  // up at each write.
  Log log = Log::New(0, "zone");
  {
    ScopedTz zone("CST-8");
    log.Print("china");
  }
  {
    ScopedTz zone("UTC0");
    log.Print("utc");
  }
  {
    // West of UTC by three and a half hours, which covers both the minus sign and non-zero
    // minutes.
    ScopedTz zone("XST+3:30");
    log.Print("west");
  }
  std::vector<std::string> lines = ReadLines(file);
  ASSERT_THAT(lines, SizeIs(3));
  // Nineteen characters are the date, the T and the time to the second: 10 + 1 + 8.
  EXPECT_TRUE(std::regex_match(lines[0], std::regex(".{19}\\+08:00\t\"china\""))) << lines[0];
  EXPECT_TRUE(std::regex_match(lines[1], std::regex(".{19}Z\t\"utc\""))) << lines[1];
  EXPECT_TRUE(std::regex_match(lines[2], std::regex(".{19}-03:30\t\"west\""))) << lines[2];
  // The China-time line read back as China time is the moment it was written.
  std::string china = lines[0].substr(0, 19);
  // Index 10 is the T that follows the ten-character date.
  china[10] = ' ';
  auto written = ParseTime(china);
  // Log lines hold whole seconds, so the clock is cut to seconds too. Five minutes leave room for
  // a slow machine but still expose an offset that is wrong by hours.
  auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  EXPECT_LE(written, now);
  EXPECT_GT(written, now - std::chrono::minutes(5));
}

TEST_F(LogTest, VerboseLoggerWritesNothingAndMakesNoFile) {
  // Earlier tests in this process may have left files, so the check is for no change and not for
  // an empty folder.
  std::set<std::string> before = FilesUnder(folder_);
  Log verbose = DefaultLog().V(1);
  verbose.Print("hidden");
  verbose.Printf("hidden {}", 1);
  verbose.Error("hidden");
  verbose.Errorf("hidden {}", 2);
  Log::New(2, "deep").Print("hidden");
  EXPECT_EQ(FilesUnder(folder_), before);
}

TEST_F(LogTest, FileNamesFollowLevelAndPrefix) {
  Log::New(0, "a.b").Print("x");
  Log::New(0, "a.b").Error("x");
  Log::New(-1, "neg").Print("x");
  Log::New(-1, "neg").Error("x");
  const std::string prog = program_invocation_short_name;
  const int pid = ::getpid();
  std::set<std::string> files = FilesUnder(folder_);
  // A dot in the prefix starts a new folder level, so "a.b" writes under a/b. The listing also
  // holds other tests' files, hence lookups by name.
  EXPECT_TRUE(files.count(fmt::format("a/b/{}_info-{}.log", prog, pid)))
      << ::testing::PrintToString(files);
  EXPECT_TRUE(files.count(fmt::format("a/b/{}_error-{}.log", prog, pid)));
  // Only the information file carries the level; the error file is always level 0's.
  EXPECT_TRUE(files.count(fmt::format("neg/{}_info_-01-{}.log", prog, pid)));
  EXPECT_TRUE(files.count(fmt::format("neg/{}_error-{}.log", prog, pid)));
}

TEST_F(LogTest, LoggersWithTheSameLevelAndPrefixShareFiles) {
  Log first = Log::New(0, "api");
  Log second = DefaultLog().NewWithPrefix("api");
  first.Print("one");
  second.Print("two");
  first.Error("e1");
  second.Errorf("e{}", 2);
  // An exact match: a second logger opening files of its own would add a name. The set is sorted,
  // which puts "error" before "info".
  EXPECT_THAT(FilesUnder(folder_ / "api"), ElementsAre(FileName("error"), FileName("info")));
  EXPECT_THAT(Messages(folder_ / "api" / FileName("info"), ".*"),
              ElementsAre(R"("one")", R"("two")"));
  EXPECT_THAT(Messages(folder_ / "api" / FileName("error"), ".*"),
              ElementsAre(R"("e1")", R"("e2")"));
}

TEST_F(LogTest, UnencodableMessageWritesNoLineAndOneComplaint) {
  Log log = Log::New(0, "nan");
  ::testing::internal::CaptureStderr();
  log.Print(std::numeric_limits<double>::quiet_NaN());
  std::string complaint = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(complaint, "Failed to write to log, json: unsupported value: NaN\n");
  // Encoding fails before the file is created, so not even an empty one is left.
  EXPECT_FALSE(fs::exists(folder_ / "nan" / FileName("info")));

  ::testing::internal::CaptureStderr();
  // One bad element deep in an argument drops the whole message, its "ok" included. The next Print
  // succeeds, and the exact stderr comparison shows that it adds no complaint.
  log.Print("ok", std::vector<double>{1, -std::numeric_limits<double>::infinity()});
  log.Print("ok");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Failed to write to log, json: unsupported value: -Inf\n");
  EXPECT_THAT(Messages(folder_ / "nan" / FileName("info"), ".*"), ElementsAre(R"("ok")"));
}

TEST_F(LogTest, FormatterFailureIsReportedNotThrown) {
  struct Failing : LogFormatter {
    void Format(const LogEntry&, RotatingFile&) override { throw kelto::Error("disk full"); }
  };
  Log log = Log::New(0, "failing");
  // The result is not used, so this relies on WithFormatter changing `log` itself.
  log.WithFormatter(std::make_shared<Failing>());
  ::testing::internal::CaptureStderr();
  log.Print("x");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Failed to write to log, disk full\n");
}

TEST_F(LogTest, ConcurrentLinesNeverInterleave) {
  constexpr int kThreads = 8;
  constexpr int kLines = 300;
  Log log = Log::New(0, "many");
  {
    // jthread joins in its destructor, so closing this scope guarantees that the writers are done
    // before the file is read.
    std::vector<std::jthread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&log, t] {
        // Each thread repeats its own letter, 'a' to 'h', a hundred times, so a line mixed from
        // two threads fails to parse or shows a foreign letter.
        for (int i = 0; i < kLines; ++i) log.Print(t, i, std::string(100, 'a' + t));
      });
    }
  }
  std::map<int, int> next;  // per thread, the next line number expected
  for (const std::string& message : Messages(folder_ / "many" / FileName("info"), ".*")) {
    Json v = Json::parse(message);
    int t = v[0].get<int>();
    // Threads may alternate freely, but one thread's lines must keep their order. A new map entry
    // starts at 0, the first line number.
    ASSERT_EQ(v[1].get<int>(), next[t]++);
    ASSERT_EQ(v[2].get<std::string>(), std::string(100, 'a' + t));
  }
  // Order alone would not reveal lines lost at the end; reaching 300 does.
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(next[t], kLines);
}

TEST_F(LogTest, FatalLogsAndEndsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The pattern is matched against the child's stderr, where the arguments are joined by a space;
  // the log file holds them as a JSON array.
  EXPECT_DEATH(Fatal("机器坏了", 7), "机器坏了 7");
  bool found = false;
  // The child's process id is unknown here, so FileName cannot build its name and the error files
  // directly in the folder are searched instead.
  for (const auto& e : fs::directory_iterator(folder_)) {
    std::string name = e.path().filename().string();
    // rfind from position 0 can only match at the start, which makes it a prefix test.
    if (name.rfind(std::string(program_invocation_short_name) + "_error-", 0) != 0) continue;
    for (const std::string& m : Messages(e.path(), ".*")) found = found || m == R"(["机器坏了",7])";
  }
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace kelto
