// The file-system and store failures that reach the user are Chinese texts naming the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "kv/file.h"
#include "kv/level.h"
#include "kv/scratch_dir.h"
#include "lib/error.h"
#include "lib/named_file.h"
#include "lib/test_util.h"
#include "workbench/bucket.h"
#include "workbench/out_file.h"

namespace kelto::workbench {
namespace {

namespace fs = std::filesystem;

TEST(FailureText, FileSystemAndStoreFailuresAreChineseAndNameTheFile) {
  kv::ScratchDir dir;
  const std::string d = dir / "";
  // d ends in "/": the names below join without one.
  const std::string file = d + "plain.txt";
  std::ofstream(file) << "x";
  struct Case {
    const char* what;
    std::function<void()> fail;
    std::string text;
  };
  const Case cases[] = {
      {"a missing file read", [&] { ReadNamedFile(d + "none.txt", kCodeFileLimit); },
       "无法打开 " + d + "none.txt: 文件不存在"},
      {"a file written into a missing folder",
       [&] { WriteWhole(d + "no/such/out.txt", [](std::ostream& o) { o << "1"; }); },
       "文件夹不存在: " + d + "no/such"},
      {"a file written below a file",
       [&] { WriteWhole(file + "/out.txt", [](std::ostream& o) { o << "1"; }); },
       "文件夹不存在: " + file},
      {"a store in a missing folder", [&] { kv::File::Open(d + "no/such/store"); },
       d + "no/such/store: 文件不存在"},
      {"a cache below a file", [&] { kv::OpenLevelCache(file + "/c001"); },
       file + "/c001: 读写出错"},
      {"baskets below a file", [&] { NewBucket(2, file, nullptr); },
       "无法创建文件夹 " + file + "/bk: 路径中有一段不是文件夹"},
      {"a full disk", [] { throw Error(SystemText(ENOSPC)); }, "磁盘空间不足"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(testing::ErrorOf(c.fail), c.text) << c.what;
  }
}

}  // namespace
}  // namespace kelto::workbench
