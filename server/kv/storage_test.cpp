/*
 * Tests Storage against real files in a scratch directory. One fixture drives the checked
 * operations as a table of steps and checks that bytes survive a reopen. A separate test fills a
 * small file system, checks the error texts, frees the space and writes again through the same
 * Storage object.
 */
#include "kv/storage.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "kv/scratch_dir.h"
#include "lib/disk.h"
#include "lib/error.h"
#include "lib/test_small_disk.h"

namespace kelto::kv {
namespace {

class StorageTest : public ::testing::Test {
 protected:
  // Runs one route behaviour; renders its result as the body, "ok" or "error: <text>".
  std::string Run(const std::string& op, const std::string& key, const std::string& body = "") {
    // Only Query has a result to show; the other operations fall through to "ok" unless they
    // throw. An op outside these four would also give "ok", so a misspelt step does not fail by
    // itself.
    try {
      if (op == "GET") return "body: " + box_->Query(key);
      if (op == "HEAD") box_->Head(key);
      if (op == "PUT") box_->PutChecked(key, body);
      if (op == "DELETE") box_->DeleteChecked(key);
      return "ok";
    } catch (const Error& e) {
      return std::string("error: ") + e.what();
    }
  }

  // Declaration order matters: path_ needs dir_, and box_ needs path_. Destruction runs backwards,
  // so the store is closed before its directory is removed.
  ScratchDir dir_;
  std::string path_ = dir_ / "~2";
  std::unique_ptr<Storage> box_ = Storage::New(path_);
};

TEST_F(StorageTest, RouteBehaviours) {
  box_->Put("sys.version", "7");  // the server's own write, not a route
  struct Step {
    const char* op;
    const char* key;
    const char* body;
    const char* want;
  } steps[] = {
      {"PUT", "user.theme", R"({"a":1})", "ok"},
      {"GET", "user.theme", "", R"(body: {"a":1})"},
      {"HEAD", "user.theme", "", "ok"},
      {"PUT", "user.empty", "", "ok"},
      {"GET", "user.empty", "", "body: "},
      {"HEAD", "user.empty", "", "error: 值为空"},
      {"GET", "", "", "error: 无效参数"},
      {"HEAD", "", "", "error: 无效参数"},
      {"PUT", "", "v", "error: 无效参数"},
      {"DELETE", "", "", "error: 无效参数"},
      {"GET", "never", "", "error: 键不存在"},
      {"HEAD", "never", "", "error: 键不存在"},
      {"DELETE", "never", "", "ok"},
      {"PUT", "sys.x", "v", "error: 系统键不可修改"},
      {"GET", "sys.x", "", "error: 键不存在"},
      {"DELETE", "sys.version", "", "error: 系统键不可修改"},
      {"GET", "sys.version", "", "body: 7"},  // reads are not guarded
      {"HEAD", "sys.version", "", "ok"},
      {"PUT", "sys", "1", "ok"},
      {"PUT", "sysx", "2", "ok"},
      {"GET", "sysx", "", "body: 2"},
      {"DELETE", "sys", "", "ok"},
      {"GET", "sys", "", "error: 键不存在"},
      {"DELETE", "user.theme", "", "ok"},
      {"GET", "user.theme", "", "error: 键不存在"},
  };
  // The steps share one store and run in order, so later rows rely on earlier ones: GET "sys"
  // finds nothing because the row before it deleted the key.
  for (const auto& s : steps) {
    EXPECT_EQ(Run(s.op, s.key, s.body), s.want) << s.op << " " << s.key;
  }
}

TEST_F(StorageTest, KeepsBytesAcrossRestart) {
  // The explicit length keeps the embedded NUL: seven bytes of JSON, then 0x00 and 0xff, make 9.
  // Without it the string would end after the JSON.
  const std::string value("{\"a\":1}\0\xff", 9);
  box_->Put("user.001", value);
  box_->Put("user.empty", "");
  // The first store must be gone before the path is opened again, so that the values read below
  // come from the file.
  box_.reset();
  box_ = Storage::New(path_);
  EXPECT_EQ(box_->Get("user.001"), value);
  EXPECT_EQ(box_->Get("user.empty"), "");  // an empty value exists
  EXPECT_EQ(box_->Get("ServerUrl"), std::nullopt);
}

// Put and Get make no key check of their own, so the Error expected here comes from the file
// store.
TEST_F(StorageTest, PlainPutRefusesAnEmptyKey) {
  EXPECT_THROW(box_->Put("", "v"), Error);
  EXPECT_THROW(box_->Get(""), Error);
}

}  // namespace
}  // namespace kelto::kv

namespace kelto::kv {
namespace {

// A write that meets a full disk says so and loses nothing; once space is free again, writes
// succeed without a restart.
TEST(StorageDisk, WritesResumeWhenSpaceIsFreed) {
  ScratchDir dir;
  const std::string folder = dir / "small";
  std::filesystem::create_directory(folder);
  std::string why;
  std::string got = testing::OnSmallDisk(
      folder, "1m",
      [root = folder] {
        std::string log;
        // Logs the outcome of each step instead of asserting, because the body hands back a single
        // string that is compared as a whole at the end.
        auto step = [&](const std::string& name, const std::function<void()>& fn) {
          try {
            fn();
            log += name + ": ok\n";
          } catch (const Error& e) {
            log += name + ": " + e.what() + "\n";
          }
        };
        auto box = Storage::New(root + "/~2");
        const std::string small(100, 's');
        // 256 << 10 is 262144 bytes, a quarter of the 1m disk: it fits while the disk is free but
        // not once the filler has taken the rest.
        const std::string big(256 << 10, 'b');
        step("put a", [&] { box->Put("a", small); });
        {
          std::ofstream filler(root + "/filler", std::ios::binary);
          const std::string block(4096, 'f');
          // Writes 4096-byte blocks until the stream fails, which is how the disk gets full. The
          // enclosing block then closes the file before the next step.
          while (filler.write(block.data(), block.size())) {
          }
        }
        step("put big", [&] { box->Put("big", big); });
        // An I/O error or a stream's failure there counts as the full disk too.
        log += "full: " + WriteFailure(root + "/x.tmp", EIO) + ", " + WriteFailure(root, 0) + ", " +
               WriteFailure(root, EBADF) + "\n";
        std::filesystem::remove(root + "/filler");
        // The same call with the same EIO now gives the general write error, since the disk has
        // room again.
        log += "freed: " + WriteFailure(root + "/x.tmp", EIO) + "\n";
        step("put big", [&] { box->Put("big", big); });
        step("put c", [&] { box->Put("c", small); });
        // value_or("") makes a lost key show up as size 0 in the log rather than as an exception.
        log += "a " + std::to_string(box->Get("a").value_or("").size()) + ", big " +
               std::to_string(box->Get("big").value_or("").size()) + "\n";
        return log;
      },
      &why);
  // An empty log means the body did not run on a small disk, so the test is skipped with the
  // reason from why.
  if (got.empty()) GTEST_SKIP() << "no small file system to fill: " << why;
  EXPECT_EQ(got,
            "put a: ok\n"
            "put big: 磁盘空间不足\n"
            "full: 磁盘空间不足, 磁盘空间不足, write " +
                folder +
                ": 写入失败\n"
                "freed: write " +
                folder +
                "/x.tmp: 写入失败\n"
                "put big: ok\n"
                "put c: ok\n"
                "a 100, big 262144\n");
}

}  // namespace
}  // namespace kelto::kv
