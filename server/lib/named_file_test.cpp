/*
 * Runs the file reader against real files, links, a FIFO and kernel paths and compares the exact
 * error texts. The file tests work in a temporary folder named after the process id and removed
 * after each test. Refusals are also measured by memory growth, so a file has to be turned away
 * before its content is loaded.
 */
#include "lib/named_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "lib/test_util.h"

namespace kelto {
namespace {

namespace fs = std::filesystem;

class NamedFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kelto_named_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // With an error code remove_all reports failure without throwing, so cleanup cannot fail a
    // test.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  fs::path dir_;
};

TEST_F(NamedFileTest, RefusesWhatIsNotABoundedRegularFile) {
  const std::string fifo = Path("fifo");
  // Nobody writes to this FIFO, so a blocking open would hang the test here.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string sparse = Path("sparse.txt");
  {
    std::ofstream out(sparse);
  }
  // Sets the size to 129 MB without writing data, one above the 128 MB limit for code files.
  fs::resize_file(sparse, (size_t{129} << 20));
  // An ordinary looking name whose target is a device: the target has to decide.
  const std::string link = Path("zero.txt");
  fs::create_symlink("/dev/zero", link);
  const std::string folder = Path("folder");
  fs::create_directories(folder);

  const struct {
    std::string path;
    size_t limit;
    std::string error;
  } cases[] = {
      {"/dev/zero", kCodeFileLimit, "不是普通文件: /dev/zero"},
      {fifo, kCodeFileLimit, "不是普通文件: " + fifo},
      {"/proc/self/status", kCodeFileLimit, "不是普通文件: /proc/self/status"},
      {"/sys/kernel/mm/transparent_hugepage/enabled", kCodeFileLimit,
       "不是普通文件: /sys/kernel/mm/transparent_hugepage/enabled"},
      {link, kCodeFileLimit, "不是普通文件: " + link},
      {folder, kCodeFileLimit, "不是普通文件: " + folder},
      {sparse, kCodeFileLimit, "文件超过128MB的上限: " + sparse},
      {sparse, kTreeFileLimit, "文件超过16MB的上限: " + sparse},
      {Path("missing.txt"), kCodeFileLimit,
       "无法打开 " + Path("missing.txt") + ": 文件不存在"},
      {Path("missing/inside.txt"), kCodeFileLimit, "无法打开 " + Path("missing/inside.txt") + ": 文件不存在"},
  };
  const long before = testing::ResidentKb();
  for (const auto& c : cases) {
    // The missing.txt cases also get here, but only /sys paths are skipped; the others must still
    // produce their error.
    if (!fs::exists(c.path)) {
      if (c.path.starts_with("/sys")) continue;  // a kernel without that entry
    }
    EXPECT_EQ(testing::ErrorOf([&] { ReadNamedFile(c.path, c.limit); }), c.error) << c.path;
  }
  // Covers all the cases together, so loading the 129 MB file even once would be likely to show.
  EXPECT_LT(testing::ResidentKb() - before, testing::kRefusalGrowthKb);
}

TEST_F(NamedFileTest, ReadsARegularFileUpToTheLimit) {
  const std::string good = Path("good.txt");
  {
    std::ofstream out(good, std::ios::binary);
    out << "01 02 03\n04 05 06\n";
  }
  EXPECT_EQ(ReadNamedFile(good, kCodeFileLimit), "01 02 03\n04 05 06\n");
  // The text is two lines of nine bytes, 18 in all: a limit of 18 admits it and 17 refuses it.
  EXPECT_EQ(ReadNamedFile(good, 18), "01 02 03\n04 05 06\n");
  EXPECT_TRUE(testing::ErrorOf([&] { ReadNamedFile(good, 17); }).starts_with("文件超过"));
  const std::string empty = Path("empty.txt");
  {
    std::ofstream out(empty);
  }
  EXPECT_EQ(ReadNamedFile(empty, kCodeFileLimit), "");
}

TEST(ViewStream, ReadsTheBytesInPlace) {
  const std::string text = "a\nbc\n";
  ViewStream in(text);
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(line, "a");
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(line, "bc");
  // The closing newline ends "bc" and does not start a further, empty line.
  EXPECT_FALSE(std::getline(in, line));
}

}  // namespace
}  // namespace kelto
