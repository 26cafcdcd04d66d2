/*
 * Checks where the standard log sends its lines: standard error at first, app.log in a development
 * build, nowhere in a release build. The logger is shared by the whole process and keeps its route
 * between tests, so the first case runs in a child process and the others call InitStdLog
 * themselves.
 */
#include "lib/stdlog.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "lib/test_util.h"

namespace kelto {
namespace {

namespace fs = std::filesystem;

using kelto::testing::ReadAll;

class StdLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The name is the same for each test in this process, so SetUp empties the folder before
    // creating it again.
    dir_ = fs::path(::testing::TempDir()) / fmt::format("kelto_stdlog_{}", ::getpid());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
};

TEST(StdLog, WritesToStandardErrorUntilRouted) {
  // A fresh process, so that no other test has routed the log yet.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        LogPrintf("early {}", 1);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0),
      "^[0-9]{4}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} early 1\n$");
}

TEST_F(StdLogTest, DevelopmentBuildWritesAppLogAndDropsOldFiles) {
  const fs::path logs = dir_ / "logs";
  fs::create_directories(logs);
  for (const char* name : {"app.1.log", "app.2.log", "app.x.log", "other.log"}) {
    std::ofstream(logs / name) << name;
  }
  // Eight days is past the seven-day limit. Age comes from the modification time here, so the test
  // sets it on the files.
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(8 * 24);
  fs::last_write_time(logs / "app.1.log", old);
  fs::last_write_time(logs / "app.x.log", old);
  fs::last_write_time(logs / "other.log", old);

  InitStdLog(false, dir_.string());
  LogPrintf("start");
  StdLog().info("n={}", 5);

  const std::regex kLines(
      R"(\d{4}/\d\d/\d\d \d\d:\d\d:\d\d start\n\d{4}/\d\d/\d\d \d\d:\d\d:\d\d n=5\n)");
  // Read while the log is still open, which works because each message is flushed. The pattern
  // must match the whole text, so an extra line would fail too.
  std::string text = ReadAll(logs / "app.log");
  EXPECT_TRUE(std::regex_match(text, kLines)) << text;
  EXPECT_FALSE(fs::exists(logs / "app.1.log"));
  EXPECT_TRUE(fs::exists(logs / "app.2.log"));  // recent
  EXPECT_TRUE(fs::exists(logs / "app.x.log"));  // not one of the log's own files
  EXPECT_TRUE(fs::exists(logs / "other.log"));
}

TEST_F(StdLogTest, ReleaseBuildDiscards) {
  // Routed to a file first, so the test shows that a release build also drops a route already in
  // use.
  InitStdLog(false, (dir_ / "dev").string());
  LogPrintf("kept");
  InitStdLog(true, (dir_ / "rel").string());
  ::testing::internal::CaptureStderr();
  LogPrintf("dropped");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_THAT(ReadAll(dir_ / "dev" / "logs" / "app.log"), ::testing::EndsWith(" kept\n"));
  // The release branch returns before it creates a folder.
  EXPECT_FALSE(fs::exists(dir_ / "rel"));
}

}  // namespace
}  // namespace kelto
