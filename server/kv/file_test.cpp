/*
 * Exercises File against LMDB files in scratch directories, from single puts to map growth, failed
 * commits, reopening after damage and a killed writer. Dump flattens a bucket into one string, so
 * contents and order are compared together, and ErrorOf turns a thrown Error into its text, so
 * success reads as an empty string. The fixture keeps one file open with bucket "a"; tests that
 * need other options, threads or processes open their own. A path can be open only once per
 * process, so a test closes its file before opening it again, and the tests that limit or kill a
 * process open the file in a child.
 */
#include "kv/file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <lmdb.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <set>
#include <thread>

#include "kv/scratch_dir.h"
#include "lib/error.h"

namespace kelto::kv {
namespace {

using ::testing::HasSubstr;

// Every entry of a bucket as "key=value;" in iteration order.
std::string Dump(File& file, const std::string& bucket, std::string_view from = {}) {
  // An absent bucket visits nothing, so it gives the same empty string as a bucket without
  // entries.
  std::string out;
  file.View([&](ReadTxn& txn) {
    txn.ForEach(
        bucket,
        [&](std::string_view key, std::string_view value) {
          out.append(key).append("=").append(value).append(";");
          return true;
        },
        from);
  });
  return out;
}

// Catches only kelto::Error and gives its text, or an empty string when fn returns normally. An
// exception of an unrelated type passes through and fails the calling test.
std::string ErrorOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const Error& e) {
    return e.what();
  }
  return "";
}

// Member order matters: path_ is built from dir_, and destruction runs in reverse, so the file is
// closed before its directory object goes.
class FileTest : public ::testing::Test {
 protected:
  void SetUp() override { file_ = File::Open(path_, {"a"}); }

  ScratchDir dir_;
  std::string path_ = dir_ / "store";
  std::unique_ptr<File> file_;
};

TEST_F(FileTest, StoresBytesUnchangedAndAbsenceIsEmpty) {
  // The length is given because the leading NUL would otherwise end the string at once. The five
  // bytes are NUL, 0xff, 0x01, a space and "x"; they serve below both as a value and as a key.
  const std::string binary("\0\xff\x01 x", 5);
  file_->Put("a", "k", binary);
  file_->Put("a", binary, "");
  EXPECT_EQ(file_->Get("a", "k"), binary);
  EXPECT_EQ(file_->Get("a", binary), "");  // an empty value exists
  EXPECT_EQ(file_->Get("a", "missing"), std::nullopt);
  EXPECT_EQ(file_->Get("never", "k"), std::nullopt);

  file_->Put("a", "k", "second");
  EXPECT_EQ(file_->Get("a", "k"), "second");
  file_->Delete("a", "k");
  EXPECT_EQ(file_->Get("a", "k"), std::nullopt);
  EXPECT_NO_THROW(file_->Delete("a", "k"));
  EXPECT_NO_THROW(file_->Delete("never", "k"));
}

TEST_F(FileTest, RefusesBadKeysAndBucketNames) {
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* message;
  };
  // One byte over the longest key of 511 bytes.
  const std::string long_key(512, 'k');
  const Case cases[] = {
      {"put empty key", [&] { file_->Put("a", "", "v"); }, "键为空"},
      {"get empty key", [&] { file_->Get("a", ""); }, "键为空"},
      {"delete empty key", [&] { file_->Delete("a", ""); }, "键为空"},
      {"empty bucket", [&] { file_->Put("", "k", "v"); }, "无效的桶名"},
      {"bucket with NUL", [&] { file_->Get(std::string_view("a\0b", 3), "k"); }, "无效的桶名"},
      {"key over 511 bytes", [&] { file_->Put("a", long_key, "v"); }, "键或值的长度无效"},
  };
  for (const auto& c : cases) {
    // Each message must name the path as well as the reason, since a caller may have several
    // stores open.
    std::string message = ErrorOf(c.call);
    EXPECT_THAT(message, HasSubstr(c.message)) << c.name;
    EXPECT_THAT(message, HasSubstr(path_)) << c.name;
  }
  EXPECT_EQ(Dump(*file_, "a"), "");
  file_->Put("a", "k", "v");  // the file is still writable
  EXPECT_EQ(file_->Get("a", "k"), "v");
}

TEST_F(FileTest, KeepsDataAndBucketsAcrossReopen) {
  file_->Put("a", "k", "1");
  file_->Put("made.later", "x", "2");
  // The old File must go first: in a plain assignment the right side runs before the old object is
  // destroyed, so Open would find the path still in use.
  file_.reset();
  // No bucket names are passed, so both buckets must be found from the file itself, including the
  // one that a Put made.
  file_ = File::Open(path_);
  EXPECT_EQ(file_->Get("a", "k"), "1");
  EXPECT_EQ(file_->Get("made.later", "x"), "2");
}

TEST_F(FileTest, UpdateIsAllOrNothing) {
  file_->Put("a", "keep", "old");
  // The exception is not the store's own, so Update must abort and let it through unchanged.
  // Bucket "b" is first made inside this transaction, so making it is undone along with the
  // entries.
  EXPECT_THROW(file_->Update([](WriteTxn& txn) {
    txn.Put("a", "keep", "new");
    txn.Put("b", "x", "1");
    throw std::runtime_error("caller gave up");
  }),
               std::runtime_error);
  EXPECT_EQ(Dump(*file_, "a"), "keep=old;");
  EXPECT_EQ(Dump(*file_, "b"), "");

  // A failed change dooms the transaction even when the callback swallows the error.
  std::string message = ErrorOf([&] {
    file_->Update([](WriteTxn& txn) {
      txn.Put("a", "keep", "new");
      try {
        txn.Put("a", "", "v");
      } catch (const Error&) {
      }
      // A valid change after the swallowed failure must not revive the transaction: the text
      // checked below is still that of the empty key, and neither "new" nor "other" is stored.
      txn.Put("a", "other", "1");
    });
  });
  EXPECT_THAT(message, HasSubstr("键为空"));
  EXPECT_EQ(Dump(*file_, "a"), "keep=old;");

  file_->Update([](WriteTxn& txn) {
    txn.Put("a", "keep", "new");
    EXPECT_EQ(txn.Get("a", "keep"), "new");  // reads its own changes
    txn.Delete("a", "keep");
    txn.Put("a", "other", "1");
  });
  EXPECT_EQ(Dump(*file_, "a"), "other=1;");
}

TEST_F(FileTest, IteratesInByteOrderFromASeekKeyOrPrefix) {
  file_->Update([](WriteTxn& txn) {
    // Inserted out of order, so the sorted result comes from the store. The byte 0xff must come
    // last, which holds only when bytes compare as unsigned; as a signed char it would be negative
    // and sort first.
    for (const char* key : {"b2", "a", "b1", "c", "b", "\xff"}) txn.Put("a", key, "v");
  });
  EXPECT_EQ(Dump(*file_, "a"), "a=v;b=v;b1=v;b2=v;c=v;\xff=v;");
  // The start key need not exist. "b" is a prefix of "b0" and sorts before it, so the walk begins
  // at "b1".
  EXPECT_EQ(Dump(*file_, "a", "b0"), "b1=v;b2=v;c=v;\xff=v;");
  EXPECT_EQ(Dump(*file_, "a", "zz"), "\xff=v;");
  EXPECT_EQ(Dump(*file_, "absent"), "");

  std::string prefixed, first_two;
  file_->View([&](ReadTxn& txn) {
    txn.ForEachPrefix("a", "b", [&](std::string_view key, std::string_view) {
      prefixed.append(key).append(";");
      return true;
    });
    txn.ForEach("a", [&](std::string_view key, std::string_view) {
      first_two.append(key).append(";");
      // Stops the walk from inside the callback: after "a;" the length is 2 and it goes on, after
      // "b;" it is 4 and it ends.
      return first_two.size() < 4;
    });
  });
  EXPECT_EQ(prefixed, "b;b1;b2;");
  EXPECT_EQ(first_two, "a;b;");
}

TEST_F(FileTest, ReadersKeepTheirSnapshot) {
  file_->Put("a", "k", "old");
  file_->View([&](ReadTxn& txn) {
    EXPECT_EQ(txn.Get("fresh", "x"), std::nullopt);
    // The writes need a thread of their own because a View callback must not call back into the
    // same File. They must also fit the current map: growing it waits for this View to end, while
    // the View waits in join, so larger values here could deadlock.
    std::thread([&] {
      file_->Put("a", "k", "new");
      file_->Put("fresh", "x", "1");
      file_->Put("fresh2", "y", "2");
    }).join();
    EXPECT_EQ(txn.Get("a", "k"), "old");
    // Buckets made after the snapshot began are absent from it, whether or not this
    // transaction looked for them before.
    EXPECT_EQ(txn.Get("fresh", "x"), std::nullopt);
    EXPECT_EQ(txn.Get("fresh2", "y"), std::nullopt);
  });
  // A transaction begun after the writes sees them, so the old values above came from the snapshot
  // and not from lost writes.
  EXPECT_EQ(file_->Get("a", "k"), "new");
  EXPECT_EQ(file_->Get("fresh", "x"), "1");
  EXPECT_EQ(file_->Get("fresh2", "y"), "2");
}

TEST_F(FileTest, ClearAndDropBuckets) {
  file_->Put("a", "k", "1");
  file_->Put("b", "k", "2");
  file_->ClearBucket("a");
  EXPECT_EQ(Dump(*file_, "a"), "");
  file_->DropBucket("b");
  EXPECT_EQ(file_->Get("b", "k"), std::nullopt);
  EXPECT_NO_THROW(file_->DropBucket("b"));
  EXPECT_NO_THROW(file_->ClearBucket("never"));

  // The handle from before the drop no longer stands for a bucket, so this Put has to make the
  // bucket and get a handle anew.
  file_->Put("b", "k2", "3");  // the bucket is made again
  file_->DropBucket("b");
  file_.reset();
  file_ = File::Open(path_);
  EXPECT_EQ(Dump(*file_, "b"), "");
  file_->Put("a", "k", "4");
  EXPECT_EQ(Dump(*file_, "a"), "k=4;");
}

TEST_F(FileTest, OneOpenPerProcess) {
  EXPECT_THAT(ErrorOf([&] { File::Open(path_); }), HasSubstr("已在本进程中打开"));
  // Another spelling of the same path must be refused too, so comparing the path strings as given
  // would not be enough.
  EXPECT_THAT(ErrorOf([&] { File::Open(dir_ / "./store"); }), HasSubstr("已在本进程中打开"));
  EXPECT_THAT(ErrorOf([&] { File::Remove(path_); }), HasSubstr("仍在使用"));
  file_->Put("a", "k", "1");  // the refused opens left the open file working
  // Remove refuses a file that is open, so it has to be closed first.
  file_.reset();
  File::Remove(path_);
  File::Remove(path_);  // absent files are no error
  file_ = File::Open(path_);
  EXPECT_EQ(file_->Get("a", "k"), std::nullopt);
}

TEST_F(FileTest, SizeIsTheDataFileSize) {
  std::uint64_t before = file_->Size();
  EXPECT_GT(before, 0u);
  file_->Put("a", "big", std::string(1 << 20, 'x'));
  // The value alone takes 1,048,576 bytes, so the file must grow by at least that much.
  EXPECT_GE(file_->Size(), before + (1 << 20));
}

TEST(FileOpenTest, FailsWithTheSystemText) {
  ScratchDir dir;
  // Open creates the file but not the directories above it.
  EXPECT_THAT(ErrorOf([&] { File::Open(dir / "no/such/dir/store"); }),
              HasSubstr("文件不存在"));
}

TEST(FileMapTest, GrowsAFullMap) {
  ScratchDir dir;
  FileOptions options;
  options.map_size = 64 << 10;
  auto file = File::Open(dir / "store", {"a"}, options);
  // Deliberately an effect outside the transaction: it counts every run of the callback, including
  // those given up because the map was full.
  int runs = 0;
  file->Update([&](WriteTxn& txn) {
    ++runs;
    // 64 values of 8 KiB make 512 KiB, eight times the initial map. With page overhead on top, the
    // map must double to at least 1 MiB before one run can finish.
    for (int i = 0; i < 64; ++i)
      txn.Put("a", std::to_string(i), std::string(8 << 10, 'a' + i % 26));
  });
  EXPECT_GT(runs, 1);  // the callback ran again after the map grew
  // The map may have room for the first batch only, so this covers growth for a single Put as
  // well.
  file->Put("a", "single", std::string(1 << 20, 's'));
  for (int i = 0; i < 64; ++i) {
    EXPECT_EQ(file->Get("a", std::to_string(i)), std::string(8 << 10, 'a' + i % 26));
  }
  EXPECT_EQ(file->Get("a", "single")->size(), 1u << 20);
}

TEST(FileMapTest, FailsTheWriteAtTheLimitAndKeepsWorking) {
  ScratchDir dir;
  FileOptions options;
  options.map_size = 64 << 10;
  // The map can double only from 64 to 128 to 256 KiB, so a value of 1 MiB can never fit.
  options.max_map_size = 256 << 10;
  auto file = File::Open(dir / "store", {"a"}, options);
  file->Put("a", "small", "1");
  EXPECT_THAT(ErrorOf([&] { file->Put("a", "big", std::string(1 << 20, 'x')); }),
              HasSubstr("存储映射已满"));
  EXPECT_EQ(file->Get("a", "big"), std::nullopt);
  // Reaching the limit fails only the write that needs the room; a small replacement still fits.
  file->Put("a", "small", "2");
  EXPECT_EQ(file->Get("a", "small"), "2");
}

TEST(FileBucketsTest, TooManyBucketsIsAnError) {
  ScratchDir dir;
  FileOptions options;
  options.max_buckets = 3;
  auto file = File::Open(dir / "store", {"a"}, options);
  file->Put("b", "k", "1");
  file->Put("c", "k", "1");
  // "a", "b" and "c" fill the three places, so "d" is the first bucket refused. Reading it
  // afterwards is an ordinary miss, and existing buckets stay writable.
  EXPECT_THAT(ErrorOf([&] { file->Put("d", "k", "1"); }), HasSubstr("桶数已达上限"));
  EXPECT_EQ(file->Get("d", "k"), std::nullopt);
  file->Put("c", "k", "2");
  EXPECT_EQ(file->Get("c", "k"), "2");
}

// Writers in several threads force the map to grow while readers walk the file; every value
// read must be whole and every acknowledged write present at the end.
TEST(FileConcurrencyTest, WritersAndReadersWithGrowth) {
  ScratchDir dir;
  FileOptions options;
  options.map_size = 64 << 10;
  auto file = File::Open(dir / "store", {"a"}, options);
  // The value follows from its key, so a reader can check any entry without shared state: key
  // "2-17" gives 700 times "7" and then "2-17". The 320 values exceed 220,000 bytes together, well
  // past the 64 KiB map, which forces growth during the run.
  auto value_of = [](const std::string& key) { return std::string(700, key.back()) + key; };
  constexpr int kWriters = 4, kPerWriter = 80;
  std::atomic<bool> done{false};
  std::atomic<int> bad{0};
  std::vector<std::thread> readers;
  for (int r = 0; r < 4; ++r) {
    readers.emplace_back([&] {
      while (!done) {
        file->View([&](ReadTxn& txn) {
          txn.ForEach("a", [&](std::string_view key, std::string_view value) {
            if (value != value_of(std::string(key))) ++bad;
            return true;
          });
          // Both Gets read one snapshot, so when the first finds the key the second does too and
          // may be dereferenced.
          if (txn.Get("w0", "0") && *txn.Get("w0", "0") != "x") ++bad;
        });
      }
    });
  }
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    // w is captured by value because the loop changes it while the thread runs.
    writers.emplace_back([&, w] {
      for (int i = 0; i < kPerWriter; ++i) {
        std::string key = std::to_string(w) + "-" + std::to_string(i);
        file->Put("a", key, value_of(key));
        // Each writer also makes a bucket of its own on its first pass, so bucket handles are
        // opened while other threads read and write.
        file->Put("w" + std::to_string(w), std::to_string(i), "x");
      }
    });
  }
  for (auto& t : writers) t.join();
  // Set only after the writers are joined, so the readers keep walking through all the writes and
  // map growth.
  done = true;
  for (auto& t : readers) t.join();
  EXPECT_EQ(bad, 0);
  int count = 0;
  file->View([&](ReadTxn& txn) {
    txn.ForEach("a", [&](std::string_view, std::string_view) { return ++count, true; });
  });
  EXPECT_EQ(count, kWriters * kPerWriter);
}

// Runs in a child process: lowers the file size limit so that a commit fails with EFBIG.
void WriteThroughAnIoFailure(const std::string& path) {
  auto file = File::Open(path, {"a"});
  file->Put("a", "kept", "1");
  // The default action of SIGXFSZ would kill the process; when it is ignored, a write past the
  // limit fails with EFBIG instead.
  signal(SIGXFSZ, SIG_IGN);
  // The soft limit is the present file size, so any growth fails. The hard limit stays unlimited
  // so that the soft one can be raised again below.
  rlimit limit{static_cast<rlim_t>(file->Size()), RLIM_INFINITY};
  setrlimit(RLIMIT_FSIZE, &limit);
  std::string first = ErrorOf([&] { file->Put("a", "big", std::string(1 << 20, 'x')); });
  limit.rlim_cur = RLIM_INFINITY;
  setrlimit(RLIMIT_FSIZE, &limit);
  std::string later = ErrorOf([&] { file->Put("a", "small", "1"); });
  bool reads = file->Get("a", "kept") == "1" && !file->Get("a", "big") &&
               file->Get("a", "small") == "1";
  std::fprintf(stderr, "first=[%s] later=[%s] reads=%d\n", first.c_str(), later.c_str(), reads);
  // The exit code carries the verdict to the parent: 0 only when the big write failed, the later
  // one succeeded and the reads were right. The line printed above is what the parent's pattern is
  // matched against.
  std::_Exit(!first.empty() && later.empty() && reads ? 0 : 1);
}

// A commit that fails before its meta page is written leaves the file as it was, and the writes
// after it succeed.
TEST(FileDeathTest, FailedCommitLeavesTheFileAsItWasAndLaterWritesSucceed) {
  ScratchDir dir;
  // The size limit and the signal setting apply to a whole process, so the work runs in the child
  // of a death test. The file is opened only there, which keeps an LMDB environment from being
  // carried across a fork.
  EXPECT_EXIT(WriteThroughAnIoFailure(dir / "store"), ::testing::ExitedWithCode(0),
              "first=\\[.*文件过大\\]");
}

// A damaged environment is closed and the same path opened again by the next transaction: the
// writes after it succeed, and the buckets keep their handles (DropBucket needs them).
TEST(FileBrokenTest, NextTransactionReopensTheFile) {
  for (int rc : {MDB_PANIC, MDB_CORRUPTED, MDB_PAGE_NOTFOUND}) {
    SCOPED_TRACE(rc);
    ScratchDir dir;
    auto file = File::Open(dir / "store", {"a", "gone"});
    file->Put("a", "kept", "1");
    file->Put("gone", "k", "v");
    file->TEST_MarkBroken(rc);
    EXPECT_EQ(ErrorOf([&] { file->Put("a", "after", "2"); }), "");
    file->DropBucket("gone");
    EXPECT_EQ(Dump(*file, "a") + "|" + Dump(*file, "gone"), "after=2;kept=1;|");
    // The second round starts with a read, since a read transaction must reopen the environment
    // just as a write does.
    file->TEST_MarkBroken(rc);
    EXPECT_EQ(file->Get("a", "kept"), "1");
  }
}

// Readers on other threads go on while the environment is replaced under them.
TEST(FileBrokenTest, ReopenWhileOthersRead) {
  ScratchDir dir;
  auto file = File::Open(dir / "store", {"a"});
  file->Put("a", "kept", "1");
  std::atomic<bool> done{false};
  std::atomic<int> bad{0};
  std::vector<std::thread> readers;
  for (int r = 0; r < 4; ++r) {
    readers.emplace_back([&] {
      while (!done) {
        std::optional<std::string> got;
        // An error, a missing value and a wrong value all count as bad: readers must not notice
        // the replacement at all.
        if (!ErrorOf([&] { got = file->Get("a", "kept"); }).empty() || got != "1") ++bad;
      }
    });
  }
  for (int i = 0; i < 50; ++i) {
    // Whichever transaction comes next does the reopening, so in some rounds a reader may get
    // there before the Put.
    file->TEST_MarkBroken(MDB_PANIC);
    file->Put("a", std::to_string(i), "x");
  }
  done = true;
  for (auto& t : readers) t.join();
  EXPECT_EQ(bad, 0);
  EXPECT_EQ(file->Get("a", "49"), "x");
}

// While the path cannot be opened, every transaction says so and no empty file takes the place
// of the old one; once the file is back, the next transaction opens it and goes on.
TEST(FileBrokenTest, ReopenFailsUntilTheFileIsBack) {
  ScratchDir dir;
  const std::string path = dir / "store";
  auto file = File::Open(path, {"a"});
  file->Put("a", "kept", "1");
  file->TEST_MarkBroken(MDB_PANIC);
  std::filesystem::rename(path, path + ".away");
  const std::string refusal = path + ": 存储已损坏，重新打开失败: 文件不存在";
  EXPECT_EQ(ErrorOf([&] { file->Put("a", "after", "2"); }), refusal);
  // A failed reopen must leave the file marked broken; otherwise this second transaction would not
  // try again and report the same refusal.
  EXPECT_EQ(ErrorOf([&] { file->Get("a", "kept"); }), refusal);
  EXPECT_FALSE(std::filesystem::exists(path));
  std::filesystem::rename(path + ".away", path);
  EXPECT_EQ(ErrorOf([&] { file->Put("a", "after", "2"); }), "");
  // "kept" shows that the original file was opened again, not an empty one.
  EXPECT_EQ(Dump(*file, "a"), "after=2;kept=1;");
}

std::string CrashKey(std::uint32_t i) { return "k" + std::to_string(i); }
// Computed from i alone, so the parent can rebuild what the child wrote from the number in the
// pipe. For i = 7 the length is 100 + 6979 % 6000 = 1079, all "h". Lengths stay between 100 and
// 6099, so values both below and above a 4 KiB page occur.
std::string CrashValue(std::uint32_t i) {
  return std::string(100 + (i * 997) % 6000, 'a' + i % 26);
}

// A child writes pairs of entries, one transaction per pair, and reports each acknowledged pair
// through a pipe until it is killed. After reopening, every acknowledged pair reads back and no
// transaction is torn.
TEST(FileCrashTest, AcknowledgedWritesSurviveSigkill) {
  ScratchDir dir;
  const std::string path = dir / "store";
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(fds[0]);
    try {
      auto file = File::Open(path, {"a", "b"});
      for (std::uint32_t i = 0;; ++i) {
        file->Update([&](WriteTxn& txn) {
          txn.Put("a", CrashKey(i), CrashValue(i));
          txn.Put("b", CrashKey(i), CrashValue(i));
        });
        // Sent only after Update has returned, so a number in the pipe means that its pair was
        // committed. The child leaves with _exit so that it never runs the exit handlers inherited
        // from the test program.
        if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
      }
    } catch (...) {
      _exit(2);
    }
  }
  // The parent must give up its write end, or the reading loop after the kill would wait forever
  // instead of seeing the end of the pipe.
  close(fds[1]);
  std::set<std::uint32_t> acked;
  std::uint32_t i = 0;
  while (acked.size() < 200 && read(fds[0], &i, sizeof i) == sizeof i) acked.insert(i);
  // SIGKILL cannot be caught, so the child ends without closing the file, possibly in the middle
  // of a commit.
  kill(pid, SIGKILL);
  int status = 0;
  // The child must be gone before the parent opens the file. Numbers it sent before dying are
  // still in the pipe and are collected next, since those pairs were acknowledged too.
  waitpid(pid, &status, 0);
  while (read(fds[0], &i, sizeof i) == sizeof i) acked.insert(i);
  close(fds[0]);
  // A child that gave up by itself exits with 2 or 3 rather than by a signal, which would mean the
  // crash was never tested.
  ASSERT_TRUE(WIFSIGNALED(status)) << "child ended early with status " << status;
  ASSERT_GE(acked.size(), 200u);

  auto file = File::Open(path, {"a", "b"});
  for (std::uint32_t k : acked) {
    ASSERT_EQ(file->Get("a", CrashKey(k)), CrashValue(k)) << k;
    ASSERT_EQ(file->Get("b", CrashKey(k)), CrashValue(k)) << k;
  }
  std::uint32_t next = *acked.rbegin() + 1;  // possibly committed but not acknowledged
  // Both buckets were written in one transaction, so the pair must be in both or in neither. If
  // 199 was the last number received, k200 may have been committed just before the kill.
  EXPECT_EQ(file->Get("a", CrashKey(next)).has_value(), file->Get("b", CrashKey(next)).has_value());
  file->Put("a", "after", "1");
  EXPECT_EQ(file->Get("a", "after"), "1");
}

}  // namespace
}  // namespace kelto::kv
