/*
 * Runs the basket store against a real scratch directory, and checks the coding of a basket record
 * without any store. The fixture opens a store whose removal callback notes the key of each
 * dropped set in `removed_`, or throws for a key listed in `failing_`, which lets tests check
 * removal order and failure handling. Store tests add steps, move them with Undo and Redo, then
 * compare the stacks in a compact text form. Record tests feed MessagePack bytes to Decode and
 * take apart what Encode and ToJson give.
 */
#include "workbench/bucket.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <set>
#include <thread>

#include "kv/scratch_dir.h"
#include "lib/test_util.h"
#include "lot/msgpack.h"

namespace kelto::workbench {
namespace {

namespace fs = std::filesystem;

// The stacks of a basket as "current | undo | redo", each step by its set key.
std::string Stacks(const BucketItem& b) {
  // Keys are joined without a separator, so the tests that compare stacks use one-letter keys; a
  // step with an empty key would not show at all.
  auto keys = [](const std::vector<BucketValue>& list) {
    std::string s;
    for (const BucketValue& v : list) s += v.key;
    return s;
  };
  return fmt::format("{}|{}|{}", b.current ? b.current->key : "-", keys(b.undo), keys(b.redo));
}

// The time stays unset here. SurvivesReopen relies on that to show that the store stamps a step
// itself.
BucketValue Step(std::string key, int64_t before = 0, int64_t count = 0) {
  return BucketValue{std::move(key), before, count, std::nullopt};
}

using kelto::testing::ErrorOf;

class BucketTest : public ::testing::Test {
 protected:
  void SetUp() override { Open(); }

  void Open() {
    store_ = NewBucket(22, root_, [this](const std::string& key) {
      // Thrown before the key is noted, so `removed_` lists only removals that succeeded.
      if (failing_.count(key)) throw Error("remove failed: " + key);
      removed_.push_back(key);
    });
  }

  BucketItem Find(const std::string& key) {
    for (BucketItem& b : store_->Query()) {
      if (b.key == key) return b;
    }
    // This marks the test failed but does not stop it; the caller goes on with an empty basket.
    ADD_FAILURE() << "no basket " << key;
    return {};
  }

  // Member order matters: the directory is declared first and the store last, so the store is
  // destroyed while its directory and the two containers its callback uses still exist.
  kv::ScratchDir scratch_;
  fs::path root_ = fs::path(scratch_ / "tmp");
  std::vector<std::string> removed_;
  std::set<std::string> failing_;
  std::unique_ptr<BucketStore> store_;
};

TEST_F(BucketTest, FileLivesUnderBkWithThreeDigitName) {
  EXPECT_TRUE(fs::exists(root_ / "bk" / "022"));
  auto other = NewBucket(6, root_, nullptr);
  EXPECT_TRUE(fs::exists(root_ / "bk" / "006"));
}

TEST_F(BucketTest, UndoRedoSequenceKeepsEveryStep) {
  // An empty basket key asks for a new basket, whose generated key is needed by all later calls.
  BucketItem b = store_->Add("", Step("A"), "");
  ASSERT_EQ(b.key.size(), 24u);
  EXPECT_EQ(Stacks(store_->Add(b.key, Step("B"), "")), "B|A|");
  EXPECT_EQ(store_->Undo(b.key).key, "A");
  EXPECT_EQ(Stacks(Find(b.key)), "A||B");
  EXPECT_EQ(Stacks(store_->Add(b.key, Step("C"), "")), "C|A|B") << "adding keeps the redo list";
  // Redo takes the newest redo step and pushes the current one onto the undo list: C|A|B becomes
  // B|AC|. Undo is the mirror image, so two of them lead through C|A|B to A||BC.
  EXPECT_EQ(store_->Redo(b.key).key, "B");
  EXPECT_EQ(Stacks(Find(b.key)), "B|AC|");
  EXPECT_EQ(ErrorOf([&] { store_->Redo(b.key); }), "暂无内容可恢复");
  EXPECT_EQ(store_->Undo(b.key).key, "C");
  EXPECT_EQ(store_->Undo(b.key).key, "A");
  // A is the last step left and stays current; Undo cannot empty a basket.
  EXPECT_EQ(ErrorOf([&] { store_->Undo(b.key); }), "暂无内容可撤销");
  EXPECT_EQ(Stacks(Find(b.key)), "A||BC") << "a refused move changes nothing";
}

TEST_F(BucketTest, UnknownBasketKeys) {
  std::string key = "0123456789abcdef01234567";
  // The unary plus turns each lambda into a plain function pointer. Without it the four closures
  // would have different types and could not share one braced list.
  for (auto* op : {+[](BucketStore&s, const std::string&k) { s.Undo(k); },
                   +[](BucketStore&s, const std::string&k) { s.Redo(k); },
                   +[](BucketStore&s, const std::string&k) { s.ReName(k, "x"); },
                   +[](BucketStore&s, const std::string&k) { s.Delete(k); }}) {
    const std::string file = (root_ / "bk" / "022").string();
    EXPECT_EQ(ErrorOf([&] { op(*store_, key); }), MissingBasket(file, key));
    EXPECT_EQ(ErrorOf([&] { op(*store_, ""); }), MissingBasket(file, ""));
  }
  BucketItem b = store_->Add(key, Step("A"), "");
  EXPECT_EQ(b.key, key) << "add with an unknown key makes that basket";
  EXPECT_EQ(Stacks(b), "A||");
}

TEST_F(BucketTest, GeneratedBasketsListOldestFirst) {
  BucketItem first = store_->Add("", Step("A"), "");
  BucketItem second = store_->Add("", Step("B"), "");
  EXPECT_NE(first.key, second.key);
  std::vector<BucketItem> all = store_->Query();
  // ASSERT rather than EXPECT, because the indexing below would read past the end of a shorter
  // list.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].key, first.key);
  EXPECT_EQ(all[1].key, second.key);
}

// An empty caption means "keep the old one" to Add but "clear it" to ReName.
TEST_F(BucketTest, CaptionRules) {
  BucketItem b = store_->Add("", Step("A"), "first");
  EXPECT_EQ(store_->Add(b.key, Step("B"), "").caption, "first");
  EXPECT_EQ(store_->Add(b.key, Step("C"), "second").caption, "second");
  store_->ReName(b.key, "");
  BucketItem after = Find(b.key);
  EXPECT_EQ(after.caption, "");
  EXPECT_EQ(Stacks(after), "C|AB|") << "renaming leaves the steps";
}

TEST_F(BucketTest, DeleteRemovesEntryAndEverySet) {
  BucketItem b = store_->Add("", Step("A"), "");
  store_->Add(b.key, Step(""), "");  // a step without a stored set
  store_->Add(b.key, Step("B"), "");
  store_->Add(b.key, Step("C"), "");
  // Turns C|A,"",B| into B|A,""|C, so undo list, redo list and current step each hold a set to
  // remove. The step with the empty key must not reach the callback.
  store_->Undo(b.key);
  store_->Delete(b.key);
  EXPECT_EQ(removed_, (std::vector<std::string>{"A", "C", "B"})) << "undo, redo, then current";
  EXPECT_TRUE(store_->Query().empty());
}

TEST_F(BucketTest, FailedSetRemovalNeverLeavesBasketPointingAtDeletedSets) {
  BucketItem b = store_->Add("", Step("A"), "");
  store_->Add(b.key, Step("B"), "");
  store_->Add(b.key, Step("C"), "");
  // B lies between A and C in the removal order, so C in `removed_` shows that Delete carries on
  // past the failure and still reports it.
  failing_ = {"B"};
  EXPECT_EQ(ErrorOf([&] { store_->Delete(b.key); }), "remove failed: B");
  EXPECT_TRUE(store_->Query().empty()) << "the basket entry goes first";
  EXPECT_EQ(removed_, (std::vector<std::string>{"A", "C"})) << "the other sets still go";
}

TEST_F(BucketTest, ClearDeletesEveryBasket) {
  store_->Add("", Step("A"), "");
  store_->Add("", Step("B"), "");
  store_->Clear();
  EXPECT_TRUE(store_->Query().empty());
  EXPECT_EQ(removed_, (std::vector<std::string>{"A", "B"}));
  store_->Clear();  // nothing to clear is no failure
}

TEST_F(BucketTest, SurvivesReopen) {
  BucketItem b = store_->Add("", Step("A", 10, 3), "cap");
  store_->Add(b.key, Step("B", 3, 1), "");
  // Open builds the new store before assigning it, so without this reset two stores would have the
  // same file open at once.
  store_.reset();
  Open();
  BucketItem again = Find(b.key);
  EXPECT_EQ(Stacks(again), "B|A|");
  EXPECT_EQ(again.caption, "cap");
  EXPECT_EQ(again.undo[0].before, 10);
  EXPECT_EQ(again.undo[0].count, 3);
  EXPECT_TRUE(again.current->update.has_value());
}

TEST_F(BucketTest, ConcurrentAddsToOneBasketAllLand) {
  BucketItem b = store_->Add("", Step("start"), "");
  constexpr int kThreads = 8, kEach = 20;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      // Keys such as "3-17" are unique across threads, so a lost or repeated step shows in the
      // size of the key set.
      for (int i = 0; i < kEach; ++i) store_->Add(b.key, Step(fmt::format("{}-{}", t, i)), "");
    });
  }
  for (auto& th : threads) th.join();
  BucketItem after = Find(b.key);
  std::set<std::string> keys;
  for (const BucketValue& v : after.undo) keys.insert(v.key);
  keys.insert(after.current->key);
  // 8 threads with 20 adds each, plus the first step, make 161: 160 on the undo list and one
  // current.
  EXPECT_EQ(after.undo.size() + 1, static_cast<size_t>(kThreads * kEach + 1));
  EXPECT_EQ(keys.size(), static_cast<size_t>(kThreads * kEach + 1)) << "no step lost or doubled";
  for (size_t i = 1; i < after.undo.size(); ++i) {
    // Equal times are allowed, since two adds may fall on the same clock reading.
    EXPECT_LE(*after.undo[i - 1].update, *after.undo[i].update) << "steps in the order added";
  }
}

TEST_F(BucketTest, CloseMakesLaterCallsFail) {
  // The fixture still destroys the store afterwards, so destruction must also work after Close.
  store_->Close();
  EXPECT_NE(ErrorOf([&] { store_->Query(); }), "");
}

// A basket record written by another writer: narrow integers, unknown keys, missing keys.
TEST(BucketRecordTest, ReaderIsTolerant) {
  msgpack::sbuffer buf;
  lot::Packer pk(buf);
  // The four entries are "x", "k", "i" and "u". The caption "c" is left out and must decode as
  // empty.
  pk.pack_map(4);
  lot::PackText(pk, "x");
  pk.pack_int8(1);
  lot::PackText(pk, "k");
  lot::PackText(pk, "K");
  lot::PackText(pk, "i");
  // This step has no "k" and puts "c" before "b", unlike the writer's order, so the reader must
  // match fields by name and not by position.
  pk.pack_map(3);
  lot::PackText(pk, "c");
  pk.pack_uint8(7);
  lot::PackText(pk, "b");
  pk.pack_int16(-2);
  lot::PackText(pk, "t");
  lot::PackTime(pk, lot::Time{std::chrono::sys_seconds{std::chrono::seconds{1682829296}}, 0});
  lot::PackText(pk, "u");
  pk.pack_array(0);
  BucketItem b = BucketItem::Decode(std::string_view(buf.data(), buf.size()));
  EXPECT_EQ(b.key, "K");
  EXPECT_EQ(b.caption, "");
  ASSERT_TRUE(b.current);
  EXPECT_EQ(b.current->key, "");
  EXPECT_EQ(b.current->count, 7);
  EXPECT_EQ(b.current->before, -2);
  EXPECT_EQ(b.current->update->time_since_epoch(), std::chrono::seconds{1682829296});
  EXPECT_TRUE(b.undo.empty());
  EXPECT_NE(ErrorOf([] { BucketItem::Decode(""); }), "");
  // 0xc1 is the one lead byte that MessagePack never assigns, so it fails in any position.
  EXPECT_NE(ErrorOf([] { BucketItem::Decode("\xc1"); }), "");
}

TEST(BucketRecordTest, WriterKeyOrderAndTimeForms) {
  using namespace std::chrono;
  // The time takes the smallest form that fits: 4 bytes for whole seconds, 8 once there are
  // nanoseconds, 12 for a time before 1970.
  struct Case {
    Stamp t;
    size_t ext_size;
  };
  const Case cases[] = {
      {sys_seconds{seconds{1682829296}}, 4},
      {sys_seconds{seconds{1682829296}} + nanoseconds{5}, 8},
      {sys_seconds{seconds{-1}}, 12},
  };
  for (const Case& c : cases) {
    BucketItem b;
    b.key = "k1";
    b.current = BucketValue{"s", 1, 2, c.t};
    msgpack::object_handle oh = lot::UnpackOne(b.Encode());
    const msgpack::object& o = oh.get();
    ASSERT_EQ(o.type, msgpack::type::MAP);
    std::string keys;
    for (uint32_t i = 0; i < o.via.map.size; ++i) keys += o.via.map.ptr[i].key.as<std::string>();
    // The fixed positions used below depend on this order: index 2 is the current step, index 3
    // the undo list.
    EXPECT_EQ(keys, "kciur");
    EXPECT_EQ(o.via.map.ptr[3].val.type, msgpack::type::NIL) << "an empty list is nil";
    const msgpack::object& step = o.via.map.ptr[2].val;
    std::string step_keys;
    for (uint32_t i = 0; i < step.via.map.size; ++i) {
      step_keys += step.via.map.ptr[i].key.as<std::string>();
    }
    EXPECT_EQ(step_keys, "kbct");
    const msgpack::object& t = step.via.map.ptr[3].val;
    ASSERT_EQ(t.type, msgpack::type::EXT);
    // Type -1 is the one MessagePack reserves for timestamps.
    EXPECT_EQ(t.via.ext.type(), -1);
    EXPECT_EQ(t.via.ext.size, c.ext_size);
    EXPECT_EQ(BucketItem::Decode(b.Encode()).current->update, c.t);
  }
}

// The reply forms, with the process zone fixed by a POSIX TZ rule (no zone database needed).
TEST(BucketRecordTest, JsonFormsCarryTheLocalOffset) {
  const char* old = std::getenv("TZ");
  // Copied before setenv runs, which may invalidate the text `old` points to; later `old` serves
  // only to tell unset from empty.
  std::string saved = old ? old : "";
  using namespace std::chrono;
  Stamp t = sys_seconds{seconds{1682829296}} + milliseconds{900};  // 2023-04-30T04:34:56.9Z
  struct Case {
    const char* tz;
    const char* text;
  };
  // POSIX offsets count westward, so "CST-8" is eight hours ahead of UTC, while "XST+3:30" turns
  // 04:34:56 into 01:04:56. The 900 ms are cut off, not rounded up.
  for (const Case& c :
       {Case{"CST-8", "2023-04-30T12:34:56+08:00"}, Case{"UTC0", "2023-04-30T04:34:56Z"},
        Case{"XST+3:30", "2023-04-30T01:04:56-03:30"}}) {
    ::setenv("TZ", c.tz, 1);
    ::tzset();
    BucketItem b;
    b.key = "K";
    b.current = BucketValue{"s", 5, 2, t};
    // Empty lists appear as [] here, although the stored record holds nil for them.
    EXPECT_EQ(
        DumpJson(b.ToJson()),
        fmt::format(R"({{"k":"K","c":"","i":{{"k":"s","c":2,"b":5,"t":"{}"}},"u":[],"r":[]}})",
                    c.text));
  }
  // The zone is still the loop's last one, yet a missing time prints with Z and no offset.
  EXPECT_EQ(FormatStamp(std::nullopt), "0001-01-01T00:00:00Z");
  if (old) {
    ::setenv("TZ", saved.c_str(), 1);
  } else {
    ::unsetenv("TZ");
  }
  ::tzset();
}

}  // namespace
}  // namespace kelto::workbench
