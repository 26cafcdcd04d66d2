#include "kv/check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "kv/damaged.h"
#include "kv/file.h"
#include "kv/scratch_dir.h"
#include "lib/error.h"
#include "lib/test_util.h"

namespace kelto::kv {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

constexpr std::uint64_t kMaxMap = std::uint64_t{64} << 30;

std::string Value(int i) { return std::string(i % 7 == 0 ? 9000 : 40 + i % 300, 'a' + i % 26); }

// A file of two buckets deep enough for branch pages, with large values and a free list.
void Fill(const std::string& path) {
  auto file = File::Open(path, {"a", "b"});
  for (int round = 0; round < 3; ++round) {
    file->Update([&](WriteTxn& txn) {
      for (int i = 0; i < 600; ++i) {
        txn.Put(i % 2 ? "a" : "b", "key" + std::to_string(i), Value(i + round));
      }
    });
  }
  file->Update([&](WriteTxn& txn) {
    for (int i = 0; i < 600; i += 5) txn.Delete(i % 2 ? "a" : "b", "key" + std::to_string(i));
  });
}

void WriteAt(const std::string& path, std::uint64_t at, const std::string& bytes) {
  std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
  out.seekp(static_cast<std::streamoff>(at));
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// 8 runs of 512 random bytes at random places.
void Garble(const std::string& path, unsigned seed) {
  std::mt19937_64 rng(seed);
  std::uint64_t size = fs::file_size(path);
  for (int run = 0; run < 8; ++run) {
    std::string bytes(512, '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    WriteAt(path, rng() % (size - 512), bytes);
  }
}

// Every entry of every bucket, read and then rewritten: what LMDB does with the pages it meets.
void UseEverything(File& file) {
  std::size_t seen = 0;
  file.View([&](ReadTxn& txn) {
    for (const char* bucket : {"a", "b"}) {
      txn.ForEach(bucket, [&](std::string_view, std::string_view value) {
        seen += value.size();
        return true;
      });
    }
  });
  file.Update([&](WriteTxn& txn) {
    for (int i = 0; i < 600; i += 3) txn.Put("a", "key" + std::to_string(i), Value(i));
  });
}

TEST(CheckTest, SoundFilesPass) {
  ScratchDir dir;
  EXPECT_EQ(CheckLmdbFile(dir / "absent", kMaxMap), std::nullopt);
  std::ofstream(dir / "empty").flush();
  EXPECT_EQ(CheckLmdbFile(dir / "empty", kMaxMap), std::nullopt);
  { File::Open(dir / "new", {"a"}); }
  EXPECT_EQ(CheckLmdbFile(dir / "new", kMaxMap), std::nullopt);
  Fill(dir / "full");
  EXPECT_EQ(CheckLmdbFile(dir / "full", kMaxMap), std::nullopt);
}

// Each damage: what the check says of it. Page 2 on is the trees, so a page written over with
// zeros or ones breaks a tree wherever it lands among the pages in use.
TEST(CheckTest, FindsTheDamage) {
  ScratchDir dir;
  const std::string sound = dir / "sound";
  Fill(sound);
  const std::string bytes = testing::ReadAll(sound);
  const std::uint64_t page = 4096;
  struct Case {
    const char* name;
    std::function<void(const std::string&)> damage;
    const char* says;
  };
  const Case cases[] = {
      {"half", [&](const std::string& p) { fs::resize_file(p, bytes.size() / 2); },
       "文件被截断"},
      {"one page", [&](const std::string& p) { fs::resize_file(p, page); }, "文件被截断"},
      {"short of its last page",
       [&](const std::string& p) { fs::resize_file(p, bytes.size() - page); }, "文件被截断"},
      {"first meta", [&](const std::string& p) { WriteAt(p, 16, std::string(64, 'x')); },
       "首个元数据页无效"},
      {"second meta", [&](const std::string& p) { WriteAt(p, page + 16, std::string(8, 'x')); },
       "第二个元数据页无效"},
      {"map size", [&](const std::string& p) {
         for (std::uint64_t at : {std::uint64_t{0}, page}) WriteAt(p, at + 32, std::string(8, '\x7f'));
       }, "映射大小无效"},
      {"a tree page zeroed",
       [&](const std::string& p) {
         for (std::uint64_t at = 2 * page; at < bytes.size(); at += page) {
           WriteAt(p, at, std::string(page, '\0'));
         }
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir / c.name;
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    c.damage(path);
    auto found = CheckLmdbFile(path, kMaxMap);
    ASSERT_TRUE(found.has_value());
    EXPECT_THAT(*found, HasSubstr(c.says));
  }
}

// A damaged file is moved aside whole and a fresh one opened in its place; random garbles the
// check lets through (bytes of keys, values or free pages) leave a file LMDB can read and write
// all over. Neither may end the process.
TEST(CheckTest, OpenSetsADamagedFileAsideAndNeverFaults) {
  ScratchDir dir;
  const std::string sound = dir / "sound";
  Fill(sound);
  const std::string bytes = testing::ReadAll(sound);
  std::vector<std::function<void(const std::string&)>> damages = {
      [&](const std::string& p) { fs::resize_file(p, bytes.size() / 2); },
      [&](const std::string& p) { WriteAt(p, 0, std::string(8192, '\xff')); },
  };
  for (unsigned seed = 1; seed <= 40; ++seed) {
    damages.push_back([seed](const std::string& p) { Garble(p, seed); });
  }
  int set_aside = 0;
  for (std::size_t i = 0; i < damages.size(); ++i) {
    SCOPED_TRACE(i);
    const std::string path = dir / ("store" + std::to_string(i));
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    damages[i](path);
    const std::string damaged = testing::ReadAll(path);
    std::size_t before = SetAsideStores().size();
    FileOptions options;
    options.cache = i % 2 == 0;
    std::unique_ptr<File> file;
    ASSERT_EQ(testing::ErrorOf([&] { file = File::Open(path, {"a", "b"}, options); }), "");
    std::vector<SetAside> records = SetAsideStores();
    if (records.size() > before) {
      ++set_aside;
      ASSERT_EQ(records.size(), before + 1);
      const SetAside& r = records.back();
      EXPECT_EQ(r.path, path);
      EXPECT_THAT(r.aside, StartsWith(path + ".damaged-"));
      EXPECT_EQ(r.cache, options.cache);
      EXPECT_FALSE(r.why.empty());
      EXPECT_EQ(testing::ReadAll(r.aside), damaged);  // kept whole
      EXPECT_EQ(file->Get("a", "key1"), std::nullopt);
    }
    EXPECT_EQ(testing::ErrorOf([&] { UseEverything(*file); }), "");
    EXPECT_EQ(file->Get("a", "key3"), Value(3));
  }
  EXPECT_GE(set_aside, 2);
}

// A file another process has open is never moved from under it, whatever its pages look like
// while it is read: LMDB's own refusal is the answer.
TEST(CheckTest, AFileOpenInAnotherProcessStaysWhereItIs) {
  ScratchDir dir;
  const std::string path = dir / "store";
  Fill(path);
  int ready[2], done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  pid_t child = ::fork();
  if (child == 0) {
    auto file = File::Open(path, {"a", "b"});
    char c = 1;
    if (::write(ready[1], &c, 1) != 1) ::_exit(1);
    if (::read(done[0], &c, 1) < 0) ::_exit(1);  // until the parent is through
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  // The older meta page loses its magic number: LMDB refuses the file, the check calls it damage.
  const std::string bytes = testing::ReadAll(path);
  std::uint64_t first = 0, second = 0;
  std::memcpy(&first, bytes.data() + 144, 8);
  std::memcpy(&second, bytes.data() + 4096 + 144, 8);
  WriteAt(path, (first < second ? 0 : 4096) + 16, "xxxx");
  const std::size_t before = SetAsideStores().size();
  EXPECT_THAT(testing::ErrorOf([&] { File::Open(path, {"a", "b"}); }), HasSubstr("存储已损坏"));
  EXPECT_EQ(SetAsideStores().size(), before);
  EXPECT_TRUE(fs::exists(path));
  ASSERT_EQ(::write(done[1], &c, 1), 1);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_EQ(status, 0);
  // Once nobody else has it open, the damage is set aside.
  std::unique_ptr<File> file;
  EXPECT_EQ(testing::ErrorOf([&] { file = File::Open(path, {"a", "b"}); }), "");
  EXPECT_EQ(SetAsideStores().size(), before + 1);
}

}  // namespace
}  // namespace kelto::kv
