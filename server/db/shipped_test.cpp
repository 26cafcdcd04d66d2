/*
 * Checks the import on a store in a temporary directory: what it takes at version mark 0 and at
 * 17, what it does with a file it cannot decode, and that opening a game runs it. The fixture
 * opens the store, and Ship writes the file beside it.
 */
#include "db/shipped.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "db/his.h"
#include "lib/error.h"
#include "testing/fixture.h"

namespace kelto::db {
namespace {

Cache Document(std::string key, std::string value) {
  return Cache{std::move(key), std::move(value)};
}

class ShippedTest : public ::testing::Test {
 protected:
  void SetUp() override { store_ = Storage::Open(dir_.path() + "/2000000"); }

  void Ship(const std::string& bytes) { std::ofstream(shipped_, std::ios::binary) << bytes; }

  // The value under key, or "!" followed by the error text.
  std::string Read(std::string_view key) {
    try {
      return store_->Get(key).value;
    } catch (const Error& e) {
      return std::string("!") + e.what();
    }
  }

  // Declared first, because shipped_ and SetUp build their paths from it; it is also destroyed
  // last, after the store has closed.
  testing::TempDir dir_;
  const std::string shipped_ = dir_.path() + "/2000000.shipped";
  std::unique_ptr<Storage> store_;
};

TEST_F(ShippedTest, NeverReplacesSynchronisedDocuments) {
  struct Case {
    std::int64_t since;  // the store's version mark before the import
    const char* list;    // what shrink.s reads after it
  };
  for (const Case& c : {Case{0, "shipped list"}, Case{17, "synchronised list"}}) {
    // Restores the starting state, since the first pass has replaced the list and filled the
    // deleted key.
    store_->Put(Document("shrink.s", "synchronised list"));
    store_->Delete(Document("6_8_5_5.sk", ""));
    store_->SetSince(c.since);
    Ship(EncodeMsgpack({Document("shrink.s", "shipped list"), Document("6_8_5_5.sk", "t")}));
    ImportShipped(*store_, shipped_);
    EXPECT_EQ(Read("shrink.s"), c.list) << c.since;
    EXPECT_EQ(Read("6_8_5_5.sk"), "t") << c.since;  // a missing document comes either way
    EXPECT_FALSE(std::filesystem::exists(shipped_)) << c.since;
  }
}

TEST_F(ShippedTest, UnreadableFileStaysForTheNextOpening) {
  ImportShipped(*store_, shipped_);  // no file: nothing
  // MessagePack assigns no type to the byte 0xc1, so decoding fails at the start.
  Ship("\xc1 not a list");
  ImportShipped(*store_, shipped_);
  EXPECT_TRUE(std::filesystem::exists(shipped_));
  EXPECT_EQ(Read("shrink.s"), "!bucket not found");
}

TEST_F(ShippedTest, OpeningTheGameTakesThemIn) {
  // Closes the fixture's store before the game opens its own.
  store_.reset();
  Ship(EncodeMsgpack({Document("shrink.s", "{}")}));
  std::unique_ptr<His> his = His::Open(dir_.path(), "000000");
  EXPECT_EQ(his->storage().Get("shrink.s").value, "{}");
  EXPECT_FALSE(std::filesystem::exists(shipped_));
}

}  // namespace
}  // namespace kelto::db
