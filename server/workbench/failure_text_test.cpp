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
#include "lib/test_small_disk.h"
#include "lib/test_util.h"
#include "omit/store.h"
#include "sync/default_cache.h"
#include "workbench/bucket.h"
#include "workbench/out_file.h"
#include "workbench/settings_store.h"

namespace kelto::workbench {
namespace {

namespace fs = std::filesystem;

// Writes `bytes` (a record that no reader takes: an array cut short) under `key` of the
// bucket "root" of the key-value file at `path`.
void TornRecord(const std::string& path, const std::string& key,
                std::string_view bytes = "\x93\x01") {
  // Opening a store fails when its folder is missing, as a row of the test below expects, so the
  // folder is made first.
  fs::create_directories(fs::path(path).parent_path());
  kv::File::Open(path, {"root"})->Put("root", key, bytes);
}

// Each row pairs a call with the complete text it must give. The failures are provoked on real
// files under one scratch folder; the full-disk row alone throws its system text by hand. The rows
// run in order on that folder, so the damaged records go to numbers 3 and 4, apart from the 2 used
// by the not-stored rows.
TEST(FailureText, FileSystemAndStoreFailuresAreChineseAndNameTheFile) {
  kv::ScratchDir dir;
  const std::string d = dir / "";
  // d ends in "/": the names below join without one.
  const std::string file = d + "plain.txt";
  // The temporary stream closes at the semicolon, so a plain file stands here before the rows use
  // its path as if it were a folder.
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
       file + "/c001: 路径中有一段不是文件夹"},
      {"baskets below a file", [&] { NewBucket(2, file, nullptr); },
       "无法创建文件夹 " + file + "/bk: 路径中有一段不是文件夹"},
      {"a full disk", [] { throw Error(SystemText(ENOSPC)); }, "磁盘空间不足"},
      {"a basket not stored", [&] { NewBucket(2, d, nullptr)->ReName("k1", "x"); },
       d + "bk/002: 找不到号码篮 k1"},
      {"a saved set not stored", [&] { NewSettings(2, d)->ReName("k2", "x"); },
       d + "3/30000002: 找不到模板 k2"},
      {"a torn basket",
       [&] {
         TornRecord(d + "bk/003", "root");
         NewBucket(3, d, nullptr)->Query();
       },
       d + "bk/003: 存储已损坏"},
      {"a torn saved set",
       [&] {
         // TornRecord makes only the parent folder, so without this call the row would lean on an
         // earlier one for the version mark.
         NewSettings(3, d);  // makes the folder and its version mark
         TornRecord(d + "3/30000003", "root");
         NewSettings(3, d)->Query();
       },
       d + "3/30000003: 存储已损坏"},
      {"a garbled basket",
       [&] {
         // Other damage than the default bytes, yet the expected text is the same.
         TornRecord(d + "bk/004", "root", "\xc1");
         NewBucket(4, d, nullptr)->Query();
       },
       d + "bk/004: 存储已损坏"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(testing::ErrorOf(c.fail), c.text) << c.what;
  }
}

// The LevelDB stores fail after opening too, with their own texts: on a full disk.
TEST(FailureText, LevelStoresOnAFullDiskNameTheirFolder) {
  kv::ScratchDir dir;
  const std::string folder = dir / "small";
  fs::create_directory(folder);
  std::string why;
  std::string got = testing::OnSmallDisk(
      folder, "1m",
      [root = folder] {
        // Both stores are opened and written once while there is space, so that the failures come
        // from later writes and not from opening.
        auto omit = omit::DBList::New(root);
        omit->Get(4).PutByte("b", "k", "v");
        auto stamps = sync::LevelCache::New(root + "/c001");
        stamps->Set("k", "v");
        {
          std::ofstream filler(root + "/filler", std::ios::binary);
          const std::string block(4096, 'f');
          // Ends only when a write fails, 4096 bytes at a time, so it must run nowhere but on the
          // small disk.
          while (filler.write(block.data(), block.size())) {
          }
        }
        const std::string big(256 << 10, 'b');
        return testing::ErrorOf([&] { omit->Get(4).PutByte("b", "big", big); }) + "\n" +
               testing::ErrorOf([&] { stamps->Set("big", big); });
      },
      &why);
  // The function above returns at least the line break between its two texts, so an empty result
  // means that it did not run.
  if (got.empty()) GTEST_SKIP() << "no small file system here: " << why;
  EXPECT_EQ(got, folder + "/o001: 磁盘空间不足\n" + folder + "/c001: 磁盘空间不足");
}

}  // namespace
}  // namespace kelto::workbench
