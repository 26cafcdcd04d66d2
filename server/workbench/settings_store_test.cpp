/*
 * Exercises the saved-settings store, the listing of JSON files below a folder, the move of old
 * store files and the version mark, each in a scratch folder of its own. The fixture opens a store
 * for game 22, and its tests go through Put, Get and Query and compare keys, captions and times.
 * The listing and migration tests lay out small trees with WriteFile and check which names come
 * back or where files end up. Failures are compared as text through ErrorOf, where an empty string
 * means that nothing was thrown.
 */
#include "workbench/settings_store.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "kv/scratch_dir.h"
#include "lib/test_util.h"
#include "lot/msgpack.h"
#include "workbench/version_mark.h"

namespace kelto::workbench {
namespace {

namespace fs = std::filesystem;

using kelto::testing::ErrorOf;

void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Items listed from files have no key, so their caption stands in; one helper can then check the
// order of both kinds of list.
std::vector<std::string> Keys(const std::vector<SettingsItem>& items) {
  std::vector<std::string> out;
  for (const SettingsItem& i : items) out.push_back(i.key.empty() ? i.caption : i.key);
  return out;
}

// Member order matters: files_ is built from scratch_, and store_, declared last, is destroyed
// first, while the scratch folder object still exists.
class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(files_);
    store_ = NewSettings(22, files_);
  }

  kv::ScratchDir scratch_;
  fs::path files_ = fs::path(scratch_ / "files");
  std::unique_ptr<SettingsStore> store_;
};

TEST_F(SettingsStoreTest, FileNameAndMark) {
  // Opening the store is enough to create its file and set the mark; no Put has run yet. Game 22
  // gives the name 30000022 under "3".
  EXPECT_TRUE(fs::exists(files_ / "3" / "30000022"));
  EXPECT_EQ(GetVersion(files_ / "3"), 1);
}

TEST_F(SettingsStoreTest, PutGetKeepsTheTextByteForByte) {
  // The uneven blanks are deliberate: a store that parsed the JSON and wrote it out again would
  // lose them and fail the comparison below.
  const std::string tree = R"({"p": [ {"m":"zyxz","p":{"x":3,"n":2}} ],"m":""})";
  SettingsItem a = store_->Put("", tree, "mine");
  ASSERT_EQ(a.key.size(), 24u);
  EXPECT_EQ(a.caption, "mine");
  EXPECT_TRUE(a.create && a.update && *a.create == *a.update);
  EXPECT_EQ(store_->Get(a.key), tree);
  // A well-formed key that was not stored and an empty key both read as absent, not as errors.
  EXPECT_EQ(store_->Get("0123456789abcdef01234567"), std::nullopt);
  EXPECT_EQ(store_->Get(""), std::nullopt);
}

TEST_F(SettingsStoreTest, StoringAgainKeepsCreateAndCaptionAndMovesToHead) {
  SettingsItem a = store_->Put("", "{}", "A");
  SettingsItem b = store_->Put("", "[]", "B");
  EXPECT_NE(a.key, b.key);
  // Without the pause both Puts could fall on the same clock reading, and the strict comparison of
  // update times would fail.
  std::this_thread::sleep_for(std::chrono::milliseconds(2));  // a later update time
  // An empty caption keeps the stored one, here "A"; the last Put of this test passes "A2" and
  // replaces it.
  SettingsItem a2 = store_->Put(a.key, "[1]", "");
  EXPECT_EQ(a2.key, a.key);
  EXPECT_EQ(a2.caption, "A");
  EXPECT_EQ(a2.create, a.create);
  EXPECT_GT(*a2.update, *a.update);
  EXPECT_EQ(store_->Get(a.key), "[1]");
  std::vector<SettingsItem> all = store_->Query();
  // Both orders give the same list for different reasons: the key generated first sorts first, and
  // the second Put of a.key makes it the latest update.
  EXPECT_EQ(Keys(all), (std::vector<std::string>{a.key, b.key})) << "key order";
  SortByUpdate(all);
  EXPECT_EQ(Keys(all), (std::vector<std::string>{a.key, b.key})) << "latest update first";
  EXPECT_EQ(store_->Put(a.key, "[2]", "A2").caption, "A2");
}

// A key chosen by the caller is kept as it is, even when it is not 24 characters long, and a first
// Put under it sets create and update to the same moment.
TEST_F(SettingsStoreTest, CallerKeyNotYetStoredGetsBothTimes) {
  SettingsItem s = store_->Put("mykey", "{}", "");
  EXPECT_EQ(s.key, "mykey");
  EXPECT_TRUE(s.create && s.update && *s.create == *s.update);
}

TEST_F(SettingsStoreTest, RenameDeleteClear) {
  SettingsItem a = store_->Put("", "{}", "A");
  store_->ReName(a.key, "Z");
  EXPECT_EQ(store_->Query()[0].caption, "Z");
  EXPECT_EQ(store_->Query()[0].update, a.update) << "renaming keeps the update time";
  // Renaming an unknown key is an error that names the store file and the key, while the two
  // deletes below, of an unknown and of an empty key, pass quietly.
  EXPECT_EQ(ErrorOf([&] { store_->ReName("nokey", "x"); }),
            MissingSettings((files_ / "3" / "30000022").string(), "nokey"));
  store_->Delete("nokey");
  store_->Delete("");
  store_->Put("", "{}", "B");
  store_->Delete(a.key);
  EXPECT_EQ(store_->Get(a.key), std::nullopt);
  // Only "B" is left: the deletes of absent keys removed nothing else.
  EXPECT_EQ(store_->Query().size(), 1u);
  store_->Clear();
  EXPECT_TRUE(store_->Query().empty());
}

TEST_F(SettingsStoreTest, RecordKeysInOrder) {
  SettingsItem s = store_->Put("", "{}", "cap");
  // Walks the packed map entry by entry, since the order of its keys is part of the record's form:
  // "ktuc" puts u before c, whereas the JSON text below has c before u.
  msgpack::object_handle oh = lot::UnpackOne(s.Encode());
  std::string keys;
  for (uint32_t i = 0; i < oh.get().via.map.size; ++i) {
    keys += oh.get().via.map.ptr[i].key.as<std::string>();
  }
  EXPECT_EQ(keys, "ktuc");
  SettingsItem back = SettingsItem::Decode(s.Encode());
  EXPECT_EQ(back.update, s.update);
  EXPECT_EQ(back.create, s.create);
  EXPECT_EQ(DumpJson(SettingsItem{}.ToJson()),
            R"({"k":"","t":"","c":"0001-01-01T00:00:00Z","u":"0001-01-01T00:00:00Z"})");
}

TEST(SettingsFilesTest, JsonFilesBelowAFolder) {
  kv::ScratchDir scratch;
  fs::path dir = scratch / "sets";
  // Near misses surround the real matches: the suffix is case-sensitive and must end the name, a
  // bare ".json" counts, and "dir.json" is a folder, so it must not be listed as a file.
  for (const char* name :
       {"b/x.json", "a.json", "b.JSON", "c.json.bak", "b/y.txt", ".json", "dir.json/inner"}) {
    WriteFile(dir / name, "{}");
  }
  const ListingScope scope{{fs::path(dir)}};
  std::vector<SettingsItem> files = JsonFiles(dir, scope);
  // Captions are bare file names, so "b/x.json" shows as "x.json"; it comes last because the
  // folder "b" sorts after "a.json".
  EXPECT_EQ(Keys(files), (std::vector<std::string>{".json", "a.json", "x.json"}));
  EXPECT_EQ(files[1].file, (dir / "a.json").string());
  EXPECT_EQ(files[1].key, "");
  // A listed file has no times, so its JSON shows the zero time twice, and it adds the path as
  // "f", which the plain record in RecordKeysInOrder lacks.
  EXPECT_FALSE(files[1].update.has_value());
  EXPECT_EQ(DumpJson(files[1].ToJson()),
            R"({"k":"","t":"a.json","c":"0001-01-01T00:00:00Z","u":"0001-01-01T00:00:00Z","f":")" +
                (dir / "a.json").string() + "\"}");
  // A missing folder and an empty path give an empty list instead of an error.
  EXPECT_TRUE(JsonFiles(dir / "missing", scope).empty());
  EXPECT_TRUE(JsonFiles("", scope).empty());
}

TEST(SettingsFilesTest, ListingsStayInsideTheirScope) {
  kv::ScratchDir scratch;
  const fs::path root = scratch / "root";
  for (const char* name : {"a.json", "1/2/b.json", "1/2/3/c.json", "1/2/3/4/d.json"}) {
    WriteFile(root / name, "{}");
  }
  WriteFile(fs::path(scratch / "outside") / "e.json", "{}");
  // The link leads to a folder outside the root. A walk from the root must not follow it, so
  // "e.json" appears in no expected list.
  fs::create_directory_symlink(scratch / "outside", root / "link");
  struct Case {
    std::string folder;  // below the scratch folder
    int depth;
    size_t entries;
    std::string expected;  // captions, or the error
  };
  // Depth 0 lists only the folder's own files, and depth 2 from "root" reaches 1/2/b.json but not
  // 1/2/3. The entry limit counts folders and the link too: 1, 2, 3, 4, four files and the link
  // make nine, so 9 passes and 8 fails. "rootx" shows that sharing the root's leading text does
  // not put a folder inside it.
  const Case cases[] = {
      // Depth first: "1" sorts before "a.json".
      {"root", 8, 1000, "d.json c.json b.json a.json"},
      {"root", 2, 1000, "b.json a.json"},
      {"root", 0, 1000, "a.json"},
      {"root/1", 8, 1000, "d.json c.json b.json"},
      {"root/1/../1/2", 8, 1000, "d.json c.json b.json"},
      {"root", 8, 9, "d.json c.json b.json a.json"},  // nine entries, the link among them
      {"root", 8, 8, "文件夹中的条目超过8个的上限"},
      {"root/link", 8, 1000, "无权列出该文件夹"},
      {"root/..", 8, 1000, "无权列出该文件夹"},
      {"outside", 8, 1000, "无权列出该文件夹"},
      {"rootx", 8, 1000, "无权列出该文件夹"},
  };
  for (const Case& c : cases) {
    std::string got;
    try {
      for (const SettingsItem& item : JsonFiles(scratch / c.folder, {{root}, c.depth, c.entries})) {
        got += (got.empty() ? "" : " ") + item.caption;
      }
    } catch (const Error& e) {
      // The message goes on after the expected text, for instance with the folder path, so only as
      // much of it as the case gives is compared.
      got = std::string(e.what()).substr(0, c.expected.size());
    }
    EXPECT_EQ(got, c.expected) << c.folder << " depth " << c.depth << " entries " << c.entries;
  }
  // A scope without roots permits no folder at all.
  EXPECT_EQ(ErrorOf([&] { JsonFiles("/", ListingScope{}); }), "无权列出该文件夹: /");
}

TEST(SettingsMigrationTest, MovesOldFilesOnceAndMarks) {
  kv::ScratchDir scratch;
  fs::path files = scratch / "files";
  WriteFile(files / "db" / "30000022", "old22");
  WriteFile(files / "db" / "30000002", "old2");
  fs::create_directories(files / "3");
  CheckVersion(files / "3", files);
  EXPECT_FALSE(fs::exists(files / "db" / "30000022"));
  EXPECT_TRUE(fs::exists(files / "3" / "30000022"));
  EXPECT_TRUE(fs::exists(files / "db" / "30000002")) << "game 2 is not among the moved games";
  EXPECT_EQ(GetVersion(files / "3"), 1);
  // Game 4 is among the moved games, as the next test relies on, so only the mark can keep this
  // file in "db".
  WriteFile(files / "db" / "30000004", "later");
  CheckVersion(files / "3", files);
  EXPECT_TRUE(fs::exists(files / "db" / "30000004")) << "the mark stops a second run";
}

TEST(SettingsMigrationTest, FailedMoveLeavesNoMark) {
  kv::ScratchDir scratch;
  fs::path files = scratch / "files";
  // Game 18 moves before game 4 fails. The failure is forced by renaming a folder onto a non-empty
  // one, which the file system refuses.
  WriteFile(files / "db" / "30000018", "old18");
  WriteFile(files / "db" / "30000004" / "inner", "a folder where a file is expected");
  WriteFile(files / "3" / "30000004" / "inner", "a non-empty folder blocks the rename");
  EXPECT_NE(ErrorOf([&] { CheckVersion(files / "3", files); }), "");
  EXPECT_TRUE(fs::exists(files / "3" / "30000018")) << "files moved before the failure stay";
  // The mark is written only after every move has succeeded, so a half-done migration still reads
  // as version 0.
  EXPECT_EQ(GetVersion(files / "3"), 0);
}

TEST(VersionMarkTest, ReadAndWrite) {
  kv::ScratchDir scratch;
  fs::path dir = fs::path(scratch / "a") / "b";
  // Neither "a" nor "b" exists yet: reading gives 0, and PutVersion must create both levels.
  EXPECT_EQ(GetVersion(dir), 0);
  PutVersion(dir, 3);
  EXPECT_EQ(GetVersion(dir), 3);
  std::ifstream in(dir / ".version");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "3");
  // Blanks around the number are trimmed, so " 12\n" reads as 12, while "x1" is an error and not
  // 0.
  WriteFile(dir / ".version", " 12\n");
  EXPECT_EQ(GetVersion(dir), 12);
  WriteFile(dir / ".version", "x1");
  EXPECT_NE(ErrorOf([&] { GetVersion(dir); }), "");
}

}  // namespace
}  // namespace kelto::workbench
