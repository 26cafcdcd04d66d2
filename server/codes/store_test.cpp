/*
 * Runs the file and key-value stores against real files in a scratch folder. Tests make stores by
 * driver name through the registry, as other callers would, then check both the returned bytes and
 * what lies on disk. The two drivers differ on a missing key: the file store throws, the key-value
 * store gives empty bytes. Old object ids are built from a chosen second, so clearing by age needs
 * no waiting.
 */
#include "codes/store.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "codes/fcode.h"
#include "kv/scratch_dir.h"
#include "oid/object_id.h"
#include "testing/testcodec/digit3.h"

namespace kelto::codes {
namespace {

namespace fs = std::filesystem;

// Sorted because directory order is unspecified. Hidden names and subfolders are listed too, so a
// leftover temporary file would show up in a comparison.
std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

void ExpectExpired(IStore& store, const std::string& key) {
  try {
    store.Get(key);
    FAIL() << key;
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "文件无效或已过期");
  }
}

// An object id made at the given Unix second.
std::string OldId(uint32_t seconds) { return fmt::format("{:08x}0000000000000001", seconds); }

// Registering before each test is harmless, as a repeated name just replaces its driver. scratch_
// must stay declared before root_, whose initializer uses it. root_ itself is not created here;
// the file store makes it on demand.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterStoreDrivers(); }
  kv::ScratchDir scratch_;
  fs::path root_ = fs::path(scratch_ / "tmp");
};

TEST_F(StoreTest, FileDriverKeepsOneFilePerKey) {
  std::unique_ptr<IStore> store = NewStore(22, "file", root_);
  fs::path dir = root_ / "tf" / "0.022";
  EXPECT_TRUE(fs::is_directory(dir));
  std::string key = oid::NewObjectId().Hex();
  store->Put(key, "abc");
  store->Put(key, "defg");
  EXPECT_EQ(store->Get(key), "defg");
  EXPECT_EQ(Names(dir), std::vector<std::string>{key}) << "no temporary file is left";
  std::string empty_key = oid::NewObjectId().Hex();
  // An empty set is a file of length 0, which differs from a key never stored: reading that one
  // throws.
  store->Put(empty_key, "");
  EXPECT_EQ(store->Get(empty_key), "");
  EXPECT_EQ(fs::file_size(dir / empty_key), 0u);

  store->Delete(key);
  ExpectExpired(*store, key);
  EXPECT_NO_THROW(store->Delete(key));
  ExpectExpired(*store, oid::NewObjectId().Hex());
}

std::string ReadAll(std::istream& in) {
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Streamed writes land whole or not at all, on both drivers.
TEST_F(StoreTest, StreamedWritesAreAtomic) {
  for (const char* driver : {"file", "bolt"}) {
    // Each driver gets its own folder, so the later count of names sees only the file store's
    // output.
    fs::create_directories(root_ / driver);
    std::unique_ptr<IStore> store = NewStore(23, driver, root_ / driver);
    std::string key = oid::NewObjectId().Hex();
    store->Put(key, "old");
    store->PutStream(key, [](const IStore::Sink& sink) {
      sink("ab");
      // An empty block must add nothing. The total is 2 + 0 + 3145728 = 3145730 bytes.
      sink("");
      sink(std::string(3 << 20, 'c'));
    });
    std::string want = "ab" + std::string(3 << 20, 'c');
    EXPECT_EQ(store->Get(key), want) << driver;
    EXPECT_EQ(ReadAll(*store->Open(key)), want) << driver;
    // The error comes after a first block was accepted. The file store has by then written to its
    // temporary file only, and the key-value store has not yet called Put.
    EXPECT_THROW(store->PutStream(key,
                                  [](const IStore::Sink& sink) {
                                    sink("half");
                                    throw Error("写入号码失败");
                                  }),
                 Error)
        << driver;
    EXPECT_EQ(store->Get(key), want) << driver << ": a failed write leaves the old bytes";
    store->Close();
  }
  EXPECT_EQ(Names(root_ / "file" / "tf" / "0.023").size(), 1u) << "no temporary file is left";
  std::unique_ptr<IStore> store = NewStore(23, "file", root_ / "file");
  try {
    store->Open(oid::NewObjectId().Hex());
    FAIL();
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "文件无效或已过期");
  }
  store->RemoveAll();
  // With the game's folder removed, the temporary file cannot be opened, so the write fails before
  // any block is taken.
  EXPECT_THROW(store->PutStream(oid::NewObjectId().Hex(), [](const IStore::Sink& s) { s("x"); }),
               Error);
}

// A shared copy is a key of its own: replacing or removing one leaves the other; the folder
// size counts the bytes once.
TEST_F(StoreTest, SharedBytesStayIndependent) {
  std::unique_ptr<IStore> store = NewStore(24, "file", root_);
  std::string a = oid::NewObjectId().Hex(), b = oid::NewObjectId().Hex();
  store->Put(a, "12345");
  ASSERT_TRUE(store->Share(a, b));
  EXPECT_EQ(store->Get(b), "12345");
  // Both keys name one 5-byte file, which counts once.
  EXPECT_EQ(DirSize(root_).bytes, 5u);
  // Put renames a new 2-byte file over this key and leaves the old file to the other name, hence 5
  // + 2 = 7 bytes below.
  store->Put(a, "xy");
  EXPECT_EQ(store->Get(b), "12345");
  EXPECT_EQ(DirSize(root_).bytes, 7u);
  // The target is in use this time, so its "xy" must be replaced by the shared bytes.
  ASSERT_TRUE(store->Share(b, a));
  store->Delete(b);
  EXPECT_EQ(store->Get(a), "12345");
  EXPECT_FALSE(store->Share(b, oid::NewObjectId().Hex())) << "a key never stored";
  EXPECT_FALSE(store->Share(a, "../x"));
  // Neither refused call may leave a temporary link behind.
  EXPECT_EQ(Names(root_ / "tf" / "0.024"), std::vector<std::string>{a});
  fs::create_directories(root_ / "kv");
  std::unique_ptr<IStore> bolt = NewStore(24, "bolt", root_ / "kv");
  bolt->Put(a, "1");
  // This store keeps the base class's Share, which returns false for every pair of keys.
  EXPECT_FALSE(bolt->Share(a, b));
  bolt->Close();
}

TEST_F(StoreTest, KeysNeverLeaveTheStore) {
  std::unique_ptr<IStore> store = NewStore(2, "file", root_);
  // This file lies one level above the game's folder, just where "../secret" would lead if keys
  // were joined to the path unchecked.
  std::ofstream(root_ / "tf" / "secret") << "x";
  for (const char* key : {"../secret", "", ".hidden", "a/b"}) {
    EXPECT_THROW(store->Put(key, "x"), Error) << key;
    ExpectExpired(*store, key);
    EXPECT_NO_THROW(store->Delete(key));
  }
  EXPECT_TRUE(fs::exists(root_ / "tf" / "secret"));
}

TEST_F(StoreTest, ClearRemovesOnlyOldObjectIds) {
  std::unique_ptr<IStore> store = NewStore(4, "file", root_);
  fs::path dir = root_ / "tf" / "0.004";
  std::string old_id = OldId(1600000000), new_id = oid::NewObjectId().Hex();
  for (const std::string& k : {old_id, new_id, std::string("notes.txt")}) store->Put(k, "x");
  // A folder with an even older id as its name must survive, because Clear skips directories. It
  // also sorts first: 1500000000 is 59682f00 in hex, below the current time's digits.
  fs::create_directory(dir / OldId(1500000000));
  store->Clear(std::chrono::system_clock::now() - std::chrono::hours(1));
  EXPECT_EQ(Names(dir), (std::vector<std::string>{OldId(1500000000), new_id, "notes.txt"}));
}

TEST_F(StoreTest, RemoveAllDropsTheFolderAndLaterPutsFail) {
  std::unique_ptr<IStore> store = NewStore(4, "file", root_);
  store->Put("k1", "x");
  store->RemoveAll();
  EXPECT_FALSE(fs::exists(root_ / "tf" / "0.004"));
  EXPECT_THROW(store->Put("k1", "x"), Error);
  // Making a new store creates the folder again, so the same key can be stored once more.
  NewStore(4, "file", root_)->Put("k1", "y");
}

TEST_F(StoreTest, UnknownDriverFails) { EXPECT_THROW(NewStore(4, "nosuch", root_), Error); }

TEST_F(StoreTest, StoredSetsRoundTripAndTruncationIsAnError) {
  testcodec::RegisterDigit3();
  std::unique_ptr<IStore> store = NewStore(4, "file", root_);
  FCode set = NewFCode(4);
  set.LoadString("123\n01 5 89\n");
  std::string key = oid::NewObjectId().Hex();
  store->Put(key, set.Bytes());
  FCode back = NewFCode(4);
  back.ReadFrom(store->Get(key));
  EXPECT_EQ(back.String(), set.String());

  std::string bytes = set.Bytes();
  // The store hands back the shortened bytes without complaint; noticing the missing last byte is
  // up to ReadFrom.
  store->Put(key, bytes.substr(0, bytes.size() - 1));
  EXPECT_THROW(back.ReadFrom(store->Get(key)), Error);
}

TEST_F(StoreTest, BoltDriverKeepsSetsInOneFile) {
  {
    std::unique_ptr<IStore> store = NewStore(22, "bolt", root_.parent_path());
    // The literal is split because a hex escape takes in every hex digit after it: unsplit, \x9E
    // would run on into 022.
    EXPECT_TRUE(fs::exists(root_.parent_path() / "\xEF\xBD\x9E"
                                                 "022.tf"));
    std::string old_id = OldId(1600000000), new_id = oid::NewObjectId().Hex();
    store->Put(old_id, "old");
    store->Put(new_id, "new");
    store->Put("other", "kept");
    EXPECT_EQ(store->Get(new_id), "new");
    EXPECT_EQ(store->Get("never"), "") << "a missing key gives empty bytes";
    store->Clear(std::chrono::system_clock::now() - std::chrono::hours(1));
    EXPECT_EQ(store->Get(old_id), "");
    // This key is no object id, so it has no age and Clear leaves it.
    EXPECT_EQ(store->Get("other"), "kept");
    store->Delete(new_id);
    EXPECT_EQ(store->Get(new_id), "");
    store->RemoveAll();
    EXPECT_EQ(store->Get("other"), "");
    store->Put("again", "x");
    EXPECT_EQ(store->Get("again"), "x");
    store->Close();
    // The key is a valid one, so Get goes on to the released file and throws.
    EXPECT_THROW(store->Get("again"), Error);
  }
  // The bytes must come from disk here, as the first store was closed and destroyed.
  std::unique_ptr<IStore> reopened = NewStore(22, "bolt", root_.parent_path());
  EXPECT_EQ(reopened->Get("again"), "x");
}

TEST_F(StoreTest, DirSizeAndIsExist) {
  DirUsage missing = DirSize(root_ / "none");
  // The walk cannot start, so the sum stays 0 and the error tells this apart from an empty folder.
  EXPECT_EQ(missing.bytes, 0u);
  EXPECT_TRUE(missing.error.has_value());

  fs::create_directories(root_ / "a" / "b");
  std::ofstream(root_ / "one") << "12345";
  std::ofstream(root_ / "a" / "b" / "two") << "123";
  DirUsage u = DirSize(root_);
  // The 5 bytes at the top and the 3 bytes two levels down are added; folders themselves add
  // nothing.
  EXPECT_EQ(u.bytes, 8u);
  EXPECT_FALSE(u.error.has_value());

  EXPECT_TRUE(IsExist(root_ / "one"));
  EXPECT_FALSE(IsExist(root_ / "nothing"));
  EXPECT_TRUE(IsExist(root_ / "one" / "below")) << "not known not to exist";
}

TEST_F(StoreTest, TempPathSetting) {
  SetTempPath(root_);
  EXPECT_EQ(TempPath(), root_);
}

}  // namespace
}  // namespace kelto::codes
