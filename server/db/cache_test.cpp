/*
 * Exercises the document cache on a file in a temporary directory, along with the import of
 * shipped documents and the MessagePack list format. The fixture opens a store for each test, and
 * Read folds a value or an error into one string so that tables of cases can compare both alike.
 * Import tests write a list beside the store, import it, then check the store and whether the
 * shipped file remains.
 */
#include "db/cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "db/his.h"
#include "db/shipped.h"
#include "lib/error.h"
#include "testing/fixture.h"

namespace kelto::db {
namespace {

Cache Doc(std::string key, std::string value, bool del = false) {
  Cache c;
  c.key = std::move(key);
  c.value = std::move(value);
  c.del = del;
  return c;
}

class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override { store_ = Storage::Open(dir_.path() + "/2000002"); }

  // The value under key, or "!" followed by the error text.
  std::string Read(std::string_view key) {
    try {
      return store_->Get(key).value;
    } catch (const Error& e) {
      return std::string("!") + e.what();
    }
  }

  // The temporary stream closes at the end of the statement, so the bytes are in the file before
  // an import reads it.
  void Ship(const std::string& bytes) { std::ofstream(shipped_, std::ios::binary) << bytes; }

  // Order matters: shipped_ is built from dir_, and store_, declared last, is destroyed first,
  // before the directory object.
  testing::TempDir dir_;
  const std::string shipped_ = dir_.path() + "/2000002.shipped";
  std::unique_ptr<Storage> store_;
};

TEST_F(StorageTest, KeysNameABucket) {
  store_->Put(Doc("k1", "v1"));
  store_->Put(Doc("a.b.c", "deep"));
  store_->Put(Doc("m.o", "odds"));
  struct Case {
    const char* key;
    const char* want;
  };
  const Case cases[] = {
      {"k1", "v1"},
      {"k1.s", "v1"},
      {"k1.x", "!找不到查询的内容"},
      {"a.b.c", "deep"},
      {"a.b", "!找不到查询的内容"},
      {"m.o", "odds"},
      {"m", "!找不到查询的内容"},
      {"", "!找不到查询的内容"},
      {".o", "!找不到查询的内容"},
      {"k1.", "!找不到查询的内容"},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.key), c.want) << c.key;
  EXPECT_EQ(store_->Get("k1.s").key, "k1.s");
}

TEST_F(StorageTest, EmptyValueReadsAsMissing) {
  store_->Put(Doc("blank", ""));
  EXPECT_EQ(Read("blank"), "!找不到查询的内容");
}

TEST_F(StorageTest, AddIsOneTransaction) {
  store_->Put(Doc("n.o", "old"));
  store_->Add({Doc("m.o", "new"), Doc("n.o", "", true)});
  EXPECT_EQ(Read("m.o"), "new");
  EXPECT_EQ(Read("n.o"), "!找不到查询的内容");

  // A write that fails inside the batch (an empty name) leaves every document as it was.
  store_->Put(Doc("n.o", "kept"));
  // The two documents ahead of ".o" are valid, so the checks below show that their writes were
  // undone.
  EXPECT_THROW(store_->Add({Doc("m.o", "changed"), Doc("n.o", "", true), Doc(".o", "x")}), Error);
  EXPECT_EQ(Read("m.o"), "new");
  EXPECT_EQ(Read("n.o"), "kept");
}

TEST_F(StorageTest, DeleteWithoutBucketUsesS) {
  store_->Put(Doc("notice", "hello"));
  store_->Delete(Doc("notice", ""));
  EXPECT_EQ(Read("notice.s"), "!找不到查询的内容");
  EXPECT_NO_THROW(store_->Delete(Doc("never.z", "")));
}

TEST_F(StorageTest, VersionMark) {
  EXPECT_EQ(store_->Since(), 0);
  store_->SetSince(0x0102030405060708);
  EXPECT_EQ(store_->Since(), 0x0102030405060708);
  EXPECT_EQ(Read("since.a"), std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8));
  // -2 is stored as seven bytes FF and a last FE, so this covers bytes with the top bit set.
  store_->SetSince(-2);
  EXPECT_EQ(store_->Since(), -2);
  // The document key "since.a" is the same slot.
  store_->Put(Doc("since.a", std::string("\0\0\0\0\0\0\0\x09tail", 12)));
  // The first eight bytes put above make 9; the "tail" after them is ignored.
  EXPECT_EQ(store_->Since(), 9);
  store_->Put(Doc("since.a", "\x01"));
  EXPECT_EQ(store_->Since(), 0);
  EXPECT_THROW(store_->Query(0), Error);
}

TEST_F(StorageTest, SurvivesReopening) {
  store_->Put(Doc("k1.m", "[1]"));
  store_->SetSince(42);
  store_.reset();
  store_ = Storage::Open(dir_.path() + "/2000002");
  EXPECT_EQ(Read("k1.m"), "[1]");
  EXPECT_EQ(store_->Since(), 42);
}

TEST_F(StorageTest, ShippedDocumentsNeverReplaceSynchronisedOnes) {
  struct Case {
    std::int64_t since;  // the store's version mark before the import
    const char* list;    // what shrink.s reads after it
  };
  // Both rounds share one store, so each resets the two documents and the mark first. With mark 0
  // the shipped list wins; with 17 the stored one stays.
  for (const Case& c : {Case{0, "shipped list"}, Case{17, "synchronised list"}}) {
    store_->Put(Doc("shrink.s", "synchronised list"));
    store_->Delete(Doc("6_8_5_5.sk", ""));
    store_->SetSince(c.since);
    Ship(EncodeMsgpack({Doc("shrink.s", "shipped list"), Doc("6_8_5_5.sk", "t")}));
    ImportShipped(*store_, shipped_);
    EXPECT_EQ(Read("shrink.s"), c.list) << c.since;
    EXPECT_EQ(Read("6_8_5_5.sk"), "t") << c.since;  // a missing document comes either way
    EXPECT_FALSE(std::filesystem::exists(shipped_)) << c.since;
  }
}

TEST_F(StorageTest, UnreadableShippedDocumentsStayForTheNextOpening) {
  ImportShipped(*store_, shipped_);  // no file: nothing
  // 0xC1 is the one byte MessagePack never assigns, so this cannot decode as a list.
  Ship("\xc1 not a list");
  ImportShipped(*store_, shipped_);
  EXPECT_TRUE(std::filesystem::exists(shipped_));
  EXPECT_EQ(Read("shrink.s"), "!找不到查询的内容");
}

TEST_F(StorageTest, OpeningTheGameTakesTheShippedDocumentsIn) {
  // His opens the same cache file itself, "2" followed by the name, so the fixture's handle is
  // closed first.
  store_.reset();
  Ship(EncodeMsgpack({Doc("shrink.s", "{}")}));
  std::unique_ptr<His> his = His::Open(dir_.path(), "000002");
  EXPECT_EQ(his->storage().Get("shrink.s").value, "{}");
  EXPECT_FALSE(std::filesystem::exists(shipped_));
}

TEST(Cache, MsgpackPage) {
  std::vector<Cache> page = {Doc("k1.o", R"({"a":1})"), Doc("gone.m", "", true)};
  EXPECT_EQ(DecodeCaches(EncodeMsgpack(page)), page);
  // 0x81 announces a map of one pair, and the input ends there.
  EXPECT_THROW(DecodeCaches("\x81"), Error);
}

}  // namespace
}  // namespace kelto::db
