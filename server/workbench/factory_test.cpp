/*
 * Runs the filter factory against real files in a scratch folder and checks replies, stored bytes,
 * basket steps and cache contents together. Most cases store a few three-digit codes, send a
 * request built by the small JSON helpers, then look at the result through a second route such as
 * the set file, a page request or the basket list. Hard link counts show whether two keys share
 * bytes, and deleting set files behind the factory shows what the cache alone can answer. The
 * fixture gives each test its own folder, cache and factory, while filters, the omission callback
 * and the listing scope are process-wide, so tests that change the last two put them back.
 */
#include "workbench/factory.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>
#include <thread>

#include "db/his_db.h"
#include "db/path.h"
#include "filter/engine_testing.h"
#include "kv/scratch_dir.h"
#include "lib/test_util.h"
#include "oid/object_id.h"
#include "workbench/sweep.h"
#include "workbench/text_filter.h"

namespace kelto::workbench {
namespace {

namespace fs = std::filesystem;

// The tests spell this id out in several forms: set files lie under "tf/0.004", baskets under
// "bk/004", saved sets under "3/30000004", and the omission callback reports it as "4:".
constexpr codes::GameId kGame = 4;

using kelto::testing::ErrorOf;

// Binary mode keeps line ends as they are, so comparisons are byte for byte. A file that cannot be
// opened reads as "", so two missing files would compare equal.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

Json Body(std::string_view m, Json p) { return Json{{"m", m}, {"p", std::move(p)}}; }

// {"v": lines} as the source of a request.
Json Lines(std::string_view text) { return Json{{"v", text}}; }

// A tree keeping the codes at positions n to x (1-based) of the whole set.
Json Select(int n, int x) {
  // The step works on the set as a whole: n 2 and x 3 on 123, 456, 789, 111 keep 456 and 789.
  // Json::array is spelled out so that the one-element list stays an array.
  return Json{{"m", ""}, {"p", Json::array({Json{{"m", "zyxz"}, {"p", {{"n", n}, {"x", x}}}}})}};
}

// A tree of one group with a digit-sum range.
Json SumIn(int n, int x) {
  // The sum test sits one level deeper than the step in Select, inside a group.
  // StreamedRunsStoreWhatWholeRunsStore relies on that difference to get a tree made of groups
  // alone.
  return Json{
      {"m", ""},
      {"p",
       Json::array({Json{
           {"m", ""}, {"p", Json::array({Json{{"m", "t.sum"}, {"p", {{"n", n}, {"x", x}}}}})}}})}};
}

// Supplies the three-digit codec for a game id that has no driver in these tests; the football
// pool test registers it for game 18.
class Digit3Driver : public codes::CodeDriver {
 public:
  std::shared_ptr<codes::Code> NewCode() const override {
    return std::make_shared<testcodec::Digit3>();
  }
};

// Joins the texts with commas. Compound codes contain commas themselves, so the sort test joins
// with "|" instead.
std::string Texts(const Json& co) {
  std::string s;
  for (const Json& t : co) s += (s.empty() ? "" : ",") + t.get<std::string>();
  return s;
}

// Everything is public because FilterFactoryMapTest, which does not derive from this fixture,
// calls SetUpTestSuite too.
class FactoryTest : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    filter::testing::RegisterTestModules();
    // The flag is needed because the function runs for this suite and again from
    // FilterFactoryMapTest. Inside it, GetFilter serves as a probe: a text filter is registered
    // just when the lookup for the game fails.
    static std::once_flag once;
    std::call_once(once, [] {
      if (ErrorOf([] { filter::GetFilter(kGame); }) != "") {
        filter::RegisterFilter(std::make_shared<TextFilter>(kGame), {kGame});
      }
    });
  }

  void SetUp() override {
    fs::create_directories(files_);
    auto store = std::make_unique<codes::FileStore>(kGame, temp_);
    // The remover is built from *store before the pointer moves into the factory. Moving a
    // unique_ptr leaves the object at its address, so the remover and the factory work on one
    // store.
    auto bucket = NewBucket(kGame, temp_, SetRemover(kGame, *store, cache_));
    factory_ =
        std::make_unique<FilterFactory>(kGame, filter::GetFilter(kGame), std::move(store),
                                        std::move(bucket), NewSettings(kGame, files_), cache_);
  }

  // The keys of the sets the factory keeps cached, the most recently used first.
  std::vector<std::string> Cached() const {
    std::vector<std::string> keys;
    for (const SetCache::Entry& e : cache_.Entries()) keys.push_back(e.key);
    return keys;
  }

  // Mirrors the folder layout of the file store, so tests can inspect or delete a set without
  // going through the factory.
  fs::path SetFile(const std::string& key) const { return temp_ / "tf" / "0.004" / key; }

  // A stored set of the lines, through Open.
  std::string Stored(std::string_view lines) {
    // Open is used because it stores the given codes and returns their key without adding a basket
    // step.
    return factory_->Open(Body("", {{"fi", Lines(lines)}}))["key"].get<std::string>();
  }

  std::vector<BucketItem> Baskets() { return factory_->bucket().Query(); }

  kv::ScratchDir scratch_;
  fs::path temp_ = fs::path(scratch_ / "t");
  fs::path files_ = fs::path(scratch_ / "f");
  // Declared before factory_, so it is destroyed after it; the factory works on this very object,
  // which is how tests can read its contents and lower its budget. The initial budget is 64 * 2^20
  // bytes, far above what these sets need.
  SetCache cache_{size_t{64} << 20};
  std::unique_ptr<FilterFactory> factory_;
};

// Four codes go in and positions 2 to 3 stay, so the reply and the step count 2, while the step
// also remembers the 4 codes before the run. No basket is named, so a new one appears.
TEST_F(FactoryTest, RunStoresResultAndAddsBasketStep) {
  Json reply =
      factory_->Run(Body("f", {{"fi", Lines("123\n456\n789\n111")}, {"cn", Select(2, 3)}}));
  EXPECT_EQ(Texts(reply["co"]), "456,789");
  EXPECT_EQ(reply["no"], 2);
  EXPECT_EQ(reply["of"], 0);
  EXPECT_EQ(reply["ono"], 2);
  std::string key = reply["key"].get<std::string>();
  EXPECT_TRUE(oid::IsObjectIdHex(key));
  EXPECT_EQ(reply["rc"]["no"], 2);
  // The names are joined in iteration order, so this pins the order of the members in the reply as
  // well as their presence.
  std::string keys;
  for (const auto& [k, v] : reply.items()) keys += k + " ";
  EXPECT_EQ(keys, "co no of ono key rc ");
  std::string bytes = ReadFile(SetFile(key));
  // ReadFile gives "" for a missing file, so this check must come before bytes[0] is read.
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes[0], '\x1b');
  std::vector<BucketItem> baskets = Baskets();
  ASSERT_EQ(baskets.size(), 1u);
  EXPECT_EQ(baskets[0].current->key, key);
  EXPECT_EQ(baskets[0].current->count, 2);
  EXPECT_EQ(baskets[0].current->before, 4);
}

// The first run keeps 123 and 456 and opens a basket. The second starts from that result, names
// the basket and keeps 456, so its step counts 2 codes before and the first step moves to the undo
// list.
TEST_F(FactoryTest, RunOnStoredSetAndBasketOfTheSource) {
  std::string source = Stored("123\n456\n789");
  Json first = factory_->Filter({{"fi", {{"f", source}}}, {"cn", Select(1, 2)}});
  std::string basket = Baskets()[0].key;
  Json second =
      factory_->Filter({{"fi", {{"f", first["key"]}, {"b", basket}}}, {"cn", Select(2, 2)}});
  EXPECT_EQ(Texts(second["co"]), "456");
  ASSERT_EQ(Baskets().size(), 1u);
  BucketItem b = Baskets()[0];
  EXPECT_EQ(b.current->key, second["key"]);
  EXPECT_EQ(b.current->before, 2);
  EXPECT_EQ(b.undo.size(), 1u);
  EXPECT_EQ(factory_->Code(source, 0, 0)["no"], 3) << "the source set is untouched";
}

// The runs share one factory, so baskets and stored sets pile up from one block to the next; the
// checks look for a certain basket or key rather than a total.
TEST_F(FactoryTest, RunSourcesAndEdges) {
  // Codes in "fi" win over a key there and are stored under a key of their own.
  std::string other = Stored("999");
  Json r = factory_->Filter(
      {{"fi", {{"f", other}, {"c", Json::array({"123", "456"})}}}, {"cn", Select(1, 9)}});
  EXPECT_EQ(Texts(r["co"]), "123,456");
  // "fi" with only a basket: the game's own source "co".
  r = factory_->Filter({{"fi", {{"b", "mybasket"}}}, {"co", "321\n654"}, {"cn", Select(1, 1)}});
  EXPECT_EQ(Texts(r["co"]), "321");
  EXPECT_EQ(Baskets().back().key, "mybasket");
  // Every code removed: an empty set is stored and still added as a step.
  r = factory_->Filter({{"fi", Lines("123\n456")}, {"cn", SumIn(100, 100)}});
  EXPECT_EQ(r["co"], Json::array());
  EXPECT_EQ(r["no"], 0);
  EXPECT_EQ(r["ono"], 0);
  EXPECT_TRUE(fs::exists(SetFile(r["key"].get<std::string>())));
  bool found = false;
  for (const BucketItem& b : Baskets())
    found |= b.current->key == r["key"] && b.current->count == 0;
  EXPECT_TRUE(found);
  // Compound codes are expanded before the run.
  r = factory_->Filter({{"fi", Lines("01 5 89")}, {"cn", Select(1, 9)}});
  EXPECT_EQ(Texts(r["co"]), "058,059,158,159");
}

TEST_F(FactoryTest, RunErrors) {
  // An empty error means that some message is required but its wording is not pinned here.
  struct Case {
    Json params;
    std::string error;
  };
  // The cases are a missing tree, missing codes, a key of 23 digits instead of 24, a line with a
  // letter, and a tree naming an unknown module.
  const Case cases[] = {
      {{{"fi", Lines("123")}}, "无效过滤参数"},
      {{{"cn", Select(1, 2)}}, "空白号码"},
      {{{"fi", {{"f", "0123456789abcdef0123456"}}}, {"cn", Select(1, 2)}}, "无效文件编号"},
      {{{"fi", Lines("12x")}, {"cn", Select(1, 2)}}, ""},  // the codec's own message
      {{{"fi", Lines("123")}, {"cn", {{"m", ""}, {"p", {{{"m", "nope"}}}}}}}, "无效过滤条件: nope"},
  };
  for (const Case& c : cases) {
    std::string e = ErrorOf([&] { factory_->Filter(c.params); });
    if (c.error.empty()) {
      EXPECT_NE(e, "") << c.params.dump();
    } else {
      EXPECT_EQ(e, c.error) << c.params.dump();
    }
  }
  EXPECT_TRUE(Baskets().empty()) << "a failed run adds no step";
}

// A source that is present but cannot be read must stop the request. Falling back to the game's
// own codes would filter a different set than the one sent.
TEST_F(FactoryTest, UnreadableCodesInTheSourceFailTheRequest) {
  const std::string long_line(70000, '1');
  struct Case {
    Json fi;
    std::string error;
  };
  const Case cases[] = {
      {Lines("456\n" + long_line + "\n789"), "第2行超过65535字节"},
      {{{"c", {"456", 5}}, {"b", "bk"}}, "数组第2项不是文本"},
      {{{"c", {"456", nullptr}}}, "数组第2项不是文本"},
  };
  for (const Case& c : cases) {
    // With and without the game's own codes beside it.
    for (const Json& co : {Json("123"), Json()}) {
      Json p = {{"fi", c.fi}, {"cn", Select(1, 9)}};
      if (!co.is_null()) p["co"] = co;
      EXPECT_EQ(ErrorOf([&] { factory_->Filter(p); }), c.error) << p.dump().substr(0, 80);
      EXPECT_EQ(ErrorOf([&] { factory_->Split(Body("", p)); }), c.error);
    }
  }
  EXPECT_TRUE(Baskets().empty());

  // A missing or null "fi", or one with neither codes nor a key: the game's own source, and
  // the basket named in "fi" receives the step.
  const std::optional<Json> sources[] = {std::nullopt, Json(nullptr), Json{{"b", "mine"}},
                                         Json{{"c", Json::array()}}};
  for (const std::optional<Json>& fi : sources) {
    Json p = {{"co", "321"}, {"cn", Select(1, 9)}};
    if (fi) p["fi"] = *fi;
    EXPECT_EQ(Texts(factory_->Filter(p)["co"]), "321") << p.dump();
  }
  // Three of the four sources name no basket and so open one each; the fourth puts its step into
  // "mine".
  EXPECT_EQ(Baskets().size(), 4u);
  bool mine = false;
  for (const BucketItem& b : Baskets()) mine |= b.key == "mine";
  EXPECT_TRUE(mine);
}

// Pasted text read in place stores what its lines stored as an array: line ends, blanks,
// comments and remark lines as the text rules say.
TEST_F(FactoryTest, PastedTextStoresWhatItsLinesStore) {
  // The sample holds a CRLF end, an empty line, blanks around a code, a remark, a note, a block
  // comment hiding 999, and an ideographic space before 789. The literal is split after the last
  // \x80 because a hex escape takes every hex digit that follows, and "789" would be swallowed.
  const std::string text =
      "123\r\n\n  456 \t\n//REMARK\tx\n// note\n/* block\n999\nend */\n\xE3\x80\x80"
      "789\n01 5 89";
  const Json lines = Json::array({"123", "456", "789", "01 5 89"});
  std::string pasted = factory_->Open(Body("", {{"fi", Lines(text)}}))["key"].get<std::string>();
  std::string listed = factory_->Open(Body("", {{"fi", {{"c", lines}}}}))["key"].get<std::string>();
  EXPECT_EQ(ReadFile(SetFile(pasted)), ReadFile(SetFile(listed)));
  // The compound line counts as one entry while stored, hence 4. After the split below it becomes
  // four codes beside the three singles, hence 7.
  EXPECT_EQ(factory_->Code(pasted, 0, 0)["no"], 4);
  // Text of comments alone holds no codes: the key beside it is the source.
  Json r = factory_->Split(Body("", {{"fi", {{"v", "// only\n\n"}, {"f", listed}}}}));
  EXPECT_EQ(factory_->Code(r["key"].get<std::string>(), 0, 0)["no"], 7) << "the compound split";
}

// A result equal to its stored source shares the source's bytes; either key stays readable
// when the other goes. A result that differs is written anew.
TEST_F(FactoryTest, UnchangedResultsShareTheSourceBytes) {
  // Link counts tell sharing apart from equal content: a file written anew has a count of 1 even
  // if its bytes match another one.
  std::string source = Stored("123\n456\n789");
  Json kept = factory_->Filter({{"fi", {{"f", source}}}, {"cn", Select(1, 9)}});
  std::string k = kept["key"].get<std::string>();
  EXPECT_EQ(ReadFile(SetFile(k)), ReadFile(SetFile(source)));
  EXPECT_EQ(fs::hard_link_count(SetFile(k)), 2u);
  // The set has no compound code, so Split names its source as the same file, and the source, the
  // filtered set and the split set become three names of one file.
  Json split = factory_->Split(Body("", {{"fi", {{"f", k}}}}));
  EXPECT_EQ(fs::hard_link_count(SetFile(split["key"].get<std::string>())), 3u);

  Json dropped = factory_->Filter({{"fi", {{"f", source}}}, {"cn", Select(1, 2)}});
  EXPECT_EQ(fs::hard_link_count(SetFile(dropped["key"].get<std::string>())), 1u);
  // The count alone would mislead here: the source has 4 entries and the result has 4 codes. The
  // compound line was expanded to four codes after the three singles, and the selection cut those
  // 7 to 4, so the bytes differ.
  std::string compound = Stored("01 5 89\n123\n456\n789");
  Json expanded = factory_->Filter({{"fi", {{"f", compound}}}, {"cn", Select(1, 4)}});
  EXPECT_EQ(expanded["ono"], 4);
  EXPECT_EQ(fs::hard_link_count(SetFile(expanded["key"].get<std::string>())), 1u);
  EXPECT_EQ(Texts(expanded["co"]), "123,456,789,058");

  // A tree that reorders without dropping keeps every code, yet its result is written anew.
  const Json reverse = {{"m", ""}, {"p", Json::array({Json{{"m", "sort.rev"}}})}};
  // Again the count matches, 3 in and 3 out, but the order is reversed, so sharing the source's
  // bytes would lose the sort.
  Json reversed = factory_->Filter({{"fi", {{"f", source}}}, {"cn", reverse}});
  std::string rk = reversed["key"].get<std::string>();
  EXPECT_EQ(reversed["ono"], 3);
  EXPECT_EQ(fs::hard_link_count(SetFile(rk)), 1u);
  EXPECT_EQ(factory_->TakeFile(rk).String(), "789\n456\n123");

  // Removing one hard link leaves the data reachable under the other name. The second factory is
  // built without cache_, so its answer has to come from the disk.
  fs::remove(SetFile(source));
  fs::create_directories(files_ / "other");
  FilterFactory fresh(kGame, filter::GetFilter(kGame),
                      std::make_unique<codes::FileStore>(kGame, temp_),
                      NewBucket(kGame, temp_ / "other", [](const std::string&) {}),
                      NewSettings(kGame, files_ / "other"));
  EXPECT_EQ(Texts(fresh.Code(k, 0, 0)["co"]), "123,456,789");
}

// A tree of groups alone is run streamed, its survivors written as the tasks filter; with a
// whole-set step after it that keeps every code it is run whole and written after. Both store
// the same bytes and reply the same, from pasted singles, tickets the tasks split, and a stored
// set; a streamed result equal to its stored source shares the source's bytes.
TEST_F(FactoryTest, StreamedRunsStoreWhatWholeRunsStore) {
  std::string singles;
  // 7919 and 1000 have no common factor, so each run of 1000 steps yields every code from 000 to
  // 999 once. The 3000 lines hold each code three times in scattered order, starting 000, 919,
  // 838.
  for (int i = 0; i < 3000; ++i) singles += fmt::format("{:03d}\n", (i * 7919) % 1000);
  const std::string stored = Stored(singles);
  const Json group = SumIn(5, 14)["p"][0];
  const Json streamed = {{"m", ""}, {"p", Json::array({group})}};
  // The extra step keeps positions 1 to 1048576, more than any source here has, so it drops
  // nothing and merely changes the way the tree is run.
  const Json whole = {{"m", ""}, {"p", Json::array({group, Select(1, 1 << 20)["p"][0]})}};
  const Json sources[] = {
      Lines(singles),
      Lines("(0123456789)(0123456789)(0123456789)\n(13579)(0123456789)(2468)"),
      {{"f", stored}},
  };
  for (const Json& fi : sources) {
    SCOPED_TRACE(fi.dump().substr(0, 60));
    Json a = factory_->Filter({{"fi", fi}, {"cn", streamed}});
    Json b = factory_->Filter({{"fi", fi}, {"cn", whole}});
    EXPECT_EQ(ReadFile(SetFile(a["key"].get<std::string>())),
              ReadFile(SetFile(b["key"].get<std::string>())));
    EXPECT_GT(a["ono"].get<int64_t>(), 0);
    EXPECT_EQ(a["ono"], b["ono"]);
    EXPECT_EQ(a["co"], b["co"]);
    // The second tree has one step more than the first, so just the entry of the group they share
    // is compared.
    EXPECT_EQ(a["rc"]["i"][0], b["rc"]["i"][0]);
    EXPECT_EQ(factory_->Code(a["key"].get<std::string>(), 0, 0),
              factory_->Code(b["key"].get<std::string>(), 0, 0));
  }
  // Digit sums run from 0 to 27, so all 3000 codes survive in their order, and the result becomes
  // a second link to the stored source.
  Json all = factory_->Filter({{"fi", {{"f", stored}}}, {"cn", SumIn(0, 27)}});
  EXPECT_EQ(all["ono"], 3000);
  EXPECT_EQ(fs::hard_link_count(SetFile(all["key"].get<std::string>())), 2u);
}

// A run that fails mid-way, in a node or in the store's write, leaves no set, no temporary
// file and no basket step.
TEST_F(FactoryTest, FailedRunsLeaveNoSet) {
  // Fails the second block of every write once armed.
  class FailingStore : public codes::FileStore {
   public:
    using FileStore::FileStore;
    // Until armed is set, writes go straight through, which lets the test store its source first.
    // Once armed, the error is thrown from inside the base class's own write, so the base class
    // has to clean up after a partly written file.
    void PutStream(std::string_view key, const std::function<void(const Sink&)>& write) override {
      if (!armed) return FileStore::PutStream(key, write);
      FileStore::PutStream(key, [&](const Sink& sink) {
        // The counter belongs to one write, so every armed write gets its first block through and
        // stops at the second.
        int blocks = 0;
        write([&](std::string_view b) {
          if (++blocks == 2) throw Error("disk full");
          sink(b);
        });
      });
    }
    bool armed = false;
  };
  auto store = std::make_unique<FailingStore>(kGame, temp_);
  // The plain pointer stays usable after the store moves into the factory, and it is valid as long
  // as that factory exists.
  FailingStore* failing = store.get();
  fs::create_directories(files_ / "other");
  FilterFactory factory(kGame, filter::GetFilter(kGame), std::move(store),
                        NewBucket(kGame, temp_ / "other", [](const std::string&) {}),
                        NewSettings(kGame, files_ / "other"));
  std::string lines;
  // i % 999 ends at 998, so the code 999 occurs just once, at index 4000 of 5000, well inside the
  // list.
  for (int i = 0; i < 5000; ++i) lines += i == 4000 ? "999\n" : fmt::format("{:03d}\n", i % 999);
  const std::string source =
      factory.Open(Body("", {{"fi", Lines(lines)}}))["key"].get<std::string>();
  // Lists every name in the folder of the stored sets, so a leftover temporary file would show up
  // as well as a finished set.
  auto files = [&] {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(SetFile(source).parent_path()))
      names.push_back(e.path().filename().string());
    return names;
  };
  const std::vector<std::string> before = files();
  const Json fail = {
      {"m", ""},
      {"p", Json::array({Json{{"m", ""}, {"p", Json::array({Json{{"m", "t.fail"}}})}}})}};
  EXPECT_EQ(ErrorOf([&] { factory.Filter({{"fi", {{"f", source}}}, {"cn", fail}}); }), "t.fail");
  // Armed after the node failure was checked, so the two failures are seen one at a time: first in
  // the tree, then in the write.
  failing->armed = true;
  EXPECT_EQ(ErrorOf([&] {
              factory.Filter({{"fi", {{"f", source}}}, {"cn", SumIn(0, 9)}});
            }),
            "disk full");
  EXPECT_EQ(files(), before);
  EXPECT_TRUE(factory.bucket().Query().empty());
  failing->armed = false;
  const Json ok = factory.Filter({{"fi", {{"f", source}}}, {"cn", SumIn(0, 9)}});
  // This count must be taken before the next line: factory_ works in the same folder, and its run
  // adds files there too.
  EXPECT_EQ(files().size(), before.size() + 1);
  EXPECT_EQ(ok["ono"], factory_->Filter({{"fi", Lines(lines)}, {"cn", SumIn(0, 9)}})["ono"]);
}

// The list holds 100 to 124, so offset 20 leaves 5 codes whatever larger count is asked for, and
// "no" stays 25 on every page.
TEST_F(FactoryTest, Paging) {
  std::string lines;
  for (int i = 100; i < 125; ++i) lines += fmt::format("{}\n", i);
  std::string key = Stored(lines);
  struct Case {
    Json p;
    size_t texts;
    int64_t of;
    std::string first;
  };
  // The table fixes the edges: a negative offset becomes 0, a count that is 0 or missing means the
  // rest, a negative count gives nothing, and an offset past the end is echoed with an empty page.
  // In the last row offset plus count would overflow a 64-bit integer.
  const Case cases[] = {
      {{{"o", 20}, {"c", 10}}, 5, 20, "120"},
      {{{"o", 20}}, 5, 20, "120"},
      {{{"o", -3}, {"c", 4}}, 4, 0, "100"},
      {{{"o", -5}, {"c", 0}}, 25, 0, "100"},
      {{{"o", 30}, {"c", 5}}, 0, 30, ""},
      {{{"o", 5}, {"c", -1}}, 0, 5, ""},
      {{{"o", 0}, {"c", 9223372036854775807}}, 25, 0, "100"},
      {{{"o", 9223372036854775807}, {"c", 9223372036854775807}}, 0, 9223372036854775807, ""},
  };
  for (const char* m : {"c", "x", ""}) {
    for (const Case& c : cases) {
      Json p = c.p;
      p["f"] = key;
      Json body = Body(m, p);
      // The empty entry stands for a body with no "m" at all; like "c" and the unknown "x", it is
      // answered with a page.
      if (std::string(m).empty()) body.erase("m");
      Json page = factory_->Run(body);
      EXPECT_EQ(page["co"].size(), c.texts) << body.dump();
      EXPECT_EQ(page["no"], 25);
      EXPECT_EQ(page["of"], c.of);
      if (c.texts > 0) {
        EXPECT_EQ(page["co"][0], c.first);
      }
    }
  }
}

// The rejected keys are one digit short, one digit long, one with a letter outside hex, and empty.
// A well-formed key that names no set gets the other message.
TEST_F(FactoryTest, SetKeys) {
  for (std::string bad :
       {"0123456789abcdef0123456", "0123456789abcdef012345678", "0123456789abcdef0123456g", ""}) {
    EXPECT_EQ(ErrorOf([&] { factory_->Code(bad, 0, 0); }), "无效文件编号") << bad;
  }
  EXPECT_EQ(ErrorOf([&] { factory_->Code(oid::NewObjectId().Hex(), 0, 0); }), "文件无效或已过期");
  std::string key = Stored("123");
  std::string upper = key;
  for (char& ch : upper) ch = static_cast<char>(std::toupper(ch));
  // This pins just that upper-case digits pass the check of the key's form; whether a file is then
  // found is left open.
  EXPECT_NE(ErrorOf([&] { factory_->Code(upper, 0, 0); }), "无效文件编号");
}

TEST_F(FactoryTest, CacheKeepsTheMostRecentSetsWithinItsBudget) {
  std::vector<std::string> keys;
  size_t bytes = 0;
  for (int i = 0; i < 4; ++i) {
    keys.push_back(oid::NewObjectId().Hex());
    codes::FCode set = factory_->filter().NewCode();
    set.LoadString(fmt::format("{}{}{}", i, i, i));
    bytes = factory_->SaveFCode(std::move(set), keys.back())->List().MemoryBytes();
    // The budget is set once the size of the first set is known. All four sets hold one code and
    // take the same space, so three fit and the fourth pushes out the least recently used one,
    // keys[0].
    if (i == 0) cache_.SetBudget(3 * bytes);
  }
  // Files removed behind the factory's back show what only the cache still has.
  for (const std::string& k : keys) fs::remove(SetFile(k));
  EXPECT_EQ(ErrorOf([&] { factory_->File(keys[0]); }), "文件无效或已过期");
  for (int i = 1; i < 4; ++i)
    EXPECT_EQ(factory_->File(keys[i])->Text(0), fmt::format("{0}{0}{0}", i));
  EXPECT_EQ(cache_.bytes(), 3 * bytes);
}

// One basket holds two results, the current step and an undo step, and another basket holds a
// third. Deleting the first must drop both of its sets from the cache and leave the third alone.
TEST_F(FactoryTest, DeletedBasketsLeaveTheCache) {
  Json first = factory_->Run(Body("f", {{"fi", Lines("123\n456\n789")}, {"cn", Select(1, 2)}}));
  const std::string basket = Baskets().at(0).key;
  Json second = factory_->Run(
      Body("f", {{"fi", {{"f", first["key"]}, {"b", basket}}}, {"cn", Select(1, 1)}}));
  Json other = factory_->Run(Body("f", {{"fi", Lines("111")}, {"cn", Select(1, 1)}}));
  const std::string kept = other["key"];
  // Without this read the first set would be missing from the cache, and the check for three
  // entries would fail.
  factory_->Code(first["key"].get<std::string>(), 0, 1);  // read back after the run took it
  ASSERT_EQ(Cached().size(), 3u);
  factory_->BucketDelete(Body("", {{"key", basket}}));
  EXPECT_EQ(Cached(), std::vector<std::string>{kept});
  factory_->BucketClear(Json());
  EXPECT_EQ(Cached(), std::vector<std::string>{});
}

// Sharing is by content: three runs with the same result have three keys and one copy in memory.
TEST_F(FactoryTest, EqualResultsShareOneCachedCopy) {
  auto run = [&](const Json& tree) {
    return factory_->Run(Body("f", {{"fi", Lines("123\n456\n789")}, {"cn", tree}}))["key"]
        .get<std::string>();
  };
  std::vector<std::string> keys = {run(Select(1, 2)), run(Select(1, 2)), run(Select(1, 2))};
  const size_t one = cache_.bytes();
  EXPECT_EQ(cache_.copies(), 1u);
  EXPECT_EQ(Cached().size(), 3u);
  const std::string other = run(Select(2, 3));
  EXPECT_EQ(cache_.copies(), 2u) << "a different result is its own copy";
  EXPECT_GT(cache_.bytes(), one);

  // Files removed behind the factory's back show what the cache still answers.
  for (const std::string& k : keys) fs::remove(SetFile(k));
  std::vector<BucketItem> baskets = Baskets();
  ASSERT_EQ(baskets.size(), 4u);
  for (const BucketItem& b : baskets) {
    // Deleting the basket takes away one of the three keys of the shared copy. The copy itself has
    // to stay until its last key goes, which the reads by the other two keys show.
    if (b.current && b.current->key == keys[0]) factory_->BucketDelete(Body("", {{"key", b.key}}));
  }
  EXPECT_EQ(ErrorOf([&] { factory_->Code(keys[0], 0, 0); }), "文件无效或已过期");
  for (size_t i = 1; i < keys.size(); ++i) {
    EXPECT_EQ(Texts(factory_->Code(keys[i], 0, 0)["co"]), "123,456") << "kept for key " << i;
  }
  EXPECT_EQ(Texts(factory_->Code(other, 0, 0)["co"]), "456,789");
  EXPECT_EQ(cache_.copies(), 2u);
}

TEST_F(FactoryTest, SetUnderChangeIsNeverASharedOne) {
  std::string key = Stored("123\n456\n789");
  // The reader holds the cached set across the run and the removal below; if either changed the
  // set in place, its count would drop below 3.
  std::shared_ptr<const codes::FCode> reader = factory_->File(key);
  // A run that takes the cached set for change works on a copy.
  factory_->Filter({{"fi", {{"f", key}}}, {"cn", Select(1, 1)}});
  EXPECT_EQ(reader->Count(), 3);
  codes::FCode taken = factory_->TakeFile(key);
  taken.Remove(0);
  EXPECT_EQ(reader->Count(), 3);
  EXPECT_EQ(factory_->File(key)->Count(), 3) << "the stored set stays as stored";
  // The codes of a request source are stored as given, not as the run left them.
  Json r = factory_->Filter({{"fi", Lines("111\n222")}, {"cn", Select(1, 1)}});
  EXPECT_EQ(factory_->File(r["key"].get<std::string>())->String(), "111");
  // The reply names the result but not the key of the stored source, so the folder is searched for
  // a set with the text as it was sent.
  std::set<std::string> stored;
  for (const auto& e : fs::directory_iterator(temp_ / "tf" / "0.004")) {
    stored.insert(factory_->File(e.path().filename().string())->String());
  }
  EXPECT_TRUE(stored.count("111\n222")) << "the source set as given";
}

TEST_F(FactoryTest, OpenReturnsAReusableKey) {
  Json o = factory_->Open(Body("", {{"fi", {{"c", {"123", "456"}}}}}));
  EXPECT_EQ(Texts(o["co"]), "123,456");
  EXPECT_EQ(o["no"], 2);
  EXPECT_EQ(o["of"], 0);
  Json r = factory_->Filter({{"fi", {{"f", o["key"]}}}, {"cn", Select(2, 2)}});
  EXPECT_EQ(Texts(r["co"]), "456");
  // Codes taken from "co" have no stored set behind them, so the reply carries an empty key
  // instead of one that could be sent back as a source.
  Json own = factory_->Open(Body("", {{"co", "789"}}));
  EXPECT_EQ(own["key"], "") << "the game's own source is not stored";
}

// The saved file ends its last line with a line feed, unlike String(), which puts line feeds
// between the codes alone.
TEST_F(FactoryTest, SaveFileWritesTheTextForm) {
  std::string key = Stored("123\n456");
  fs::path out = scratch_ / "out.txt";
  Json reply = factory_->Run(Body("s", {{"f", key}, {"n", out.string()}}));
  EXPECT_EQ(reply, Json({{"file", out.string()}}));
  EXPECT_EQ(ReadFile(out), "123\n456\n");
}

TEST_F(FactoryTest, FilterFileRunsInPlace) {
  codes::FCode set = factory_->filter().NewCode();
  set.LoadString("123\n456\n789");
  Json params = {{"cn", Select(3, 3)}};
  // The caller's set is changed directly, and no basket step is made.
  factory_->FilterFile(params, set);
  EXPECT_EQ(set.String(), "789");
  EXPECT_TRUE(Baskets().empty());
}

TEST_F(FactoryTest, ListOperationsNeedAnObjectPayload) {
  using Op = std::function<Json(const Json&)>;
  FilterFactory& f = *factory_;
  const Op ops[] = {
      [&](const Json& b) { return f.Random(b); },
      [&](const Json& b) { return f.Split(b); },
      [&](const Json& b) { return f.Merge(b); },
      [&](const Json& b) { return f.FilterSortByString(b, true); },
      [&](const Json& b) { return f.FilterSortByCount(b, false); },
      [&](const Json& b) { return f.MergeSave(b); },
      [&](const Json& b) { return f.Open(b); },
  };
  for (const Op& op : ops) {
    // A text, an array and an absent payload must all be turned away with the one message, before
    // an operation looks at any of its own parameters.
    for (const Json& body : {Json{{"p", "text"}}, Json{{"p", Json::array()}}, Json::object()}) {
      EXPECT_EQ(ErrorOf([&] { op(body); }), "无效文件参数") << body.dump();
    }
  }
}

TEST_F(FactoryTest, SplitAndSortsStoreNewSteps) {
  std::string source = Stored("789\n123\n456");
  Json r = factory_->Split(Body("", {{"fi", {{"f", source}, {"b", "bk"}}}}));
  BucketItem b = Baskets()[0];
  // The basket named beside the key receives the step. Nothing is expanded, so the counts before
  // and after are both 3 and the order stays as sent.
  EXPECT_EQ(b.key, "bk");
  EXPECT_EQ(b.current->key, r["key"]);
  EXPECT_EQ(b.current->before, 3);
  EXPECT_EQ(b.current->count, 3);
  EXPECT_EQ(factory_->File(r["key"].get<std::string>())->String(), "789\n123\n456");

  // Bitmask bytes and bet counts: 89,89,9 [00 03 ..] 4; 0,012,345 [01 00 ..] 9; 123 [01 02 03] 1.
  std::string mixed = Stored("0 012 345\n123\n89 89 9");
  struct Case {
    bool by_count;
    bool ascending;
    std::string order;
  };
  // The two keys disagree on these codes: ascending bytes put 123 last, ascending counts of 1, 4
  // and 9 put it first. An operation sorting by the wrong key or in the wrong direction would fail
  // at least one row.
  for (const Case& c :
       {Case{false, true, "89,89,9|0,012,345|123"}, Case{false, false, "123|0,012,345|89,89,9"},
        Case{true, true, "123|89,89,9|0,012,345"}, Case{true, false, "0,012,345|89,89,9|123"}}) {
    Json body = Body("", {{"fi", {{"f", mixed}}}});
    Json s = c.by_count ? factory_->FilterSortByCount(body, c.ascending)
                        : factory_->FilterSortByString(body, c.ascending);
    Json page = factory_->Code(s["key"].get<std::string>(), 0, 0);
    std::string got;
    for (const Json& t : page["co"]) got += (got.empty() ? "" : "|") + t.get<std::string>();
    EXPECT_EQ(got, c.order) << c.by_count << c.ascending;
  }
}

// An empty outcome is a result, not an error: it is stored, can be read back and becomes a step of
// the basket named in the request. A request without "r" fails instead.
TEST_F(FactoryTest, RandomWithAnExhaustedPoolStoresAnEmptyStep) {
  Json r = factory_->Random(
      Body("", {{"key", "rb"}, {"r", {{"c", 6}, {"n", 1}, {"v", {1, 2, 3, 4, 5, 6}}}}}));
  BucketItem b = Baskets()[0];
  EXPECT_EQ(b.key, "rb");
  EXPECT_EQ(b.current->key, r["key"]);
  EXPECT_EQ(b.current->count, 0);
  EXPECT_EQ(factory_->Code(r["key"].get<std::string>(), 0, 0)["no"], 0);
  EXPECT_EQ(ErrorOf([&] { factory_->Random(Body("", Json::object())); }), "无效过滤参数");
}

TEST_F(FactoryTest, MergeSaveWritesOneFilePerBetCount) {
  fs::path dir = scratch_ / "out";
  fs::create_directories(dir);
  // This file already has the name the first group will get, so the save has to move it aside
  // before writing.
  std::ofstream(dir / "结果_1注_3行.txt") << "old";
  Json p = {
      {"fi", Lines("123\n012 3 45\n456\n345 6 78\n789")}, {"path", dir.string()}, {"file", "结果"}};
  Json reply = factory_->MergeSave(Body("", p));
  // The reply has the rename note, then the two files. 012 3 45 and 345 6 78 count 3 * 1 * 2 = 6
  // bets each and share a file, while the three single codes make up the other.
  ASSERT_EQ(reply.size(), 3u) << reply.dump();
  std::string note = reply[0].get<std::string>();
  std::string prefix = "💡 旧文件改名:" + (dir / "结果_1注_3行_bak_").string();
  EXPECT_EQ(note.substr(0, prefix.size()), prefix);
  fs::path backup = note.substr(std::string("💡 旧文件改名:").size());
  EXPECT_EQ(ReadFile(backup), "old");
  EXPECT_EQ(reply[1], (dir / "结果_1注_3行.txt").string());
  EXPECT_EQ(reply[2], (dir / "结果_6注_2行.txt").string());
  EXPECT_EQ(ReadFile(dir / "结果_1注_3行.txt"), "123\n456\n789\n");
  EXPECT_EQ(ReadFile(dir / "结果_6注_2行.txt"), "012,3,45\n345,6,78\n");
  EXPECT_TRUE(Baskets().empty()) << "no step for merge-save";

  // A second save in the same second never overwrites the first backup.
  Json again = factory_->MergeSave(Body("", p));
  EXPECT_EQ(ReadFile(backup), "old");
  EXPECT_NE(again[0].get<std::string>(), note);

  // Both kinds of slash are refused whatever the platform's separator is, and so is "..", since
  // the name is joined to the folder.
  for (const char* bad : {"../x", "a/b", "a\\b", ".."}) {
    Json q = p;
    q["file"] = bad;
    EXPECT_EQ(ErrorOf([&] { factory_->MergeSave(Body("", q)); }),
              std::string("无效文件名: ") + bad);
  }
}

TEST_F(FactoryTest, MergeSaveNeedsAFolderAndAName) {
  fs::path dir = scratch_ / "out";
  fs::create_directories(dir);
  struct Case {
    std::optional<Json> path;
    std::optional<Json> file;
    std::string error;
  };
  // A path that is not text counts as missing, and a relative one gets its own message. The folder
  // is checked before the file name.
  const Case cases[] = {
      {std::nullopt, "r", "未指定保存文件夹"},
      {"", "r", "未指定保存文件夹"},
      {5, "r", "未指定保存文件夹"},
      {"out", "r", "无效文件夹: out(须为绝对路径)"},
      {dir.string(), std::nullopt, "未指定文件名"},
      {dir.string(), "", "未指定文件名"},
  };
  for (const Case& c : cases) {
    Json p = {{"fi", Lines("123")}};
    if (c.path) p["path"] = *c.path;
    if (c.file) p["file"] = *c.file;
    EXPECT_EQ(ErrorOf([&] { factory_->MergeSave(Body("", p)); }), c.error) << p.dump();
  }
  EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(FactoryTest, DrawTest) {
  // An empty key makes the store pick one, which the cases below read from saved.key.
  SettingsItem saved = factory_->settings().Put("", SumIn(5, 7).dump(), "sum");
  struct Case {
    Json p;
    std::string error;
    bool pass;
  };
  // The sums are 6 for 123, 7 for 124 and 12 for 129. A tree given in "pp" is used whatever "id"
  // says; a null one falls back to the saved tree, and an id without a saved tree fails in the
  // JSON parser.
  const Case cases[] = {
      {{{"co", "123"}, {"pp", SumIn(6, 6)}}, "", true},
      {{{"co", "124"}, {"pp", SumIn(6, 6)}}, "", false},
      {{{"co", "123"}, {"pp", SumIn(6, 6)}, {"id", "unknown"}}, "", true},
      {{{"co", "123"}, {"id", saved.key}}, "", true},
      {{{"co", "123"}, {"pp", nullptr}, {"id", saved.key}}, "", true},
      {{{"co", "129"}, {"id", saved.key}}, "", false},
      {{{"co", "123"}, {"pp", nullptr}, {"id", "unknown"}}, "cannot parse JSON", false},
      {{{"co", "12"}, {"pp", SumIn(6, 6)}}, "?", false},
  };
  for (const Case& c : cases) {
    Json report;
    std::string e = ErrorOf([&] { report = factory_->Test(Body("", c.p)); });
    if (c.error.empty()) {
      ASSERT_EQ(e, "") << c.p.dump();
      // The verdict is checked twice, for the whole tree and for its first group, so a wrong total
      // over correct parts would show.
      EXPECT_EQ(report.value("k", false), c.pass) << report.dump();
      EXPECT_EQ(report["v"][0].value("k", false), c.pass) << "the group's own report";
    } else if (c.error == "?") {
      EXPECT_NE(e, "") << c.p.dump();
    } else {
      EXPECT_EQ(e.substr(0, c.error.size()), c.error) << e;
    }
  }
  EXPECT_EQ(ErrorOf([&] { factory_->Test(Json{{"p", "x"}}); }), "无效校验参数");
  EXPECT_TRUE(Baskets().empty());
}

// The football pools check against the odds document of the issue.
TEST_F(FactoryTest, DrawTestOfAPoolNeedsTheIssueOdds) {
  static kv::ScratchDir* db_dir = new kv::ScratchDir();  // the draw databases stay open
  db::SetDBPath(*db_dir / "db");
  fs::create_directories(*db_dir / "db");
  RegisterCode(18, std::make_shared<Digit3Driver>());
  auto store = std::make_unique<codes::FileStore>(18, temp_);
  FilterFactory pool(18, std::make_shared<TextFilter>(18), std::move(store),
                     NewBucket(18, temp_, nullptr), NewSettings(18, files_));
  Json body = Body("", {{"co", "123"}, {"ss", 23001}, {"pp", Select(1, 1)}});
  // The failing call has to come before the Put below: the same body passes once the entry
  // "23001_1.o" exists, even with an empty object as its content.
  EXPECT_EQ(ErrorOf([&] { pool.Test(body); }), "23001 赔率数据加载失败");
  db::DefaultHisDB().Get(18).storage().Put(db::Cache{"23001_1.o", "{}"});
  EXPECT_EQ(ErrorOf([&] { pool.Test(body); }), "");
}

TEST_F(FactoryTest, BasketOperations) {
  FilterFactory& f = *factory_;
  for (auto op : {&FilterFactory::BucketAdd, &FilterFactory::BucketUndo, &FilterFactory::BucketRedo,
                  &FilterFactory::BucketReName, &FilterFactory::BucketDelete}) {
    // Here "p" is JSON text rather than an object, which these five operations refuse;
    // SettingsDelete is the one that accepts text.
    EXPECT_EQ(ErrorOf([&] { (f.*op)(Json{{"p", "{}"}}); }), "无效参数");
  }
  EXPECT_EQ(f.BucketQuery(Json()), Json::array());
  std::string a = Stored("123"), b = Stored("456"), c = Stored("789");
  Json item = f.BucketAdd(Body("", {{"id", a}, {"no", 1}, {"t", "篮"}}));
  std::string key = item["k"];
  EXPECT_EQ(item["c"], "篮");
  EXPECT_EQ(item["i"]["k"], a);
  EXPECT_EQ(item["i"]["c"], 1);
  EXPECT_EQ(item["i"]["b"], 0);
  EXPECT_EQ(item["u"], Json::array());
  f.BucketAdd(Body("", {{"key", key}, {"id", b}, {"no", 1}}));
  EXPECT_EQ(f.BucketUndo(Body("", {{"key", key}}))["k"], a);
  // A step added after an undo does not discard the redo list. Undoing b makes a current, adding c
  // makes c current, and the redo still brings b back, leaving a and c to undo and nothing to
  // redo.
  f.BucketAdd(Body("", {{"key", key}, {"id", c}, {"no", 1}}));
  EXPECT_EQ(f.BucketRedo(Body("", {{"key", key}}))["k"], b);
  Json listed = f.BucketQuery(Json())[0];
  EXPECT_EQ(listed["i"]["k"], b);
  EXPECT_EQ(listed["u"].size(), 2u);
  EXPECT_EQ(listed["u"][1]["k"], c);
  EXPECT_EQ(listed["r"], Json::array());
  EXPECT_EQ(f.BucketReName(Body("", {{"key", key}, {"t", "新"}})), true);
  EXPECT_EQ(f.BucketQuery(Json())[0]["c"], "新");
  EXPECT_EQ(f.BucketDelete(Body("", {{"key", key}})), true);
  // Deleting the basket removes the set files of all its steps, the two in the undo list as well
  // as the current one.
  for (const std::string& k : {a, b, c}) EXPECT_FALSE(fs::exists(SetFile(k))) << k;
  EXPECT_EQ(f.BucketQuery(Json()), Json::array());
  EXPECT_EQ(f.BucketClear(Json()), true);
  Json one = f.BucketAdd(Body("", {{"id", a}}));
  // A basket with a single step has nothing earlier to return to, so undo is an error and does not
  // empty it.
  EXPECT_EQ(ErrorOf([&] { f.BucketUndo(Body("", {{"key", one["k"]}})); }), "暂无内容可撤销");
}

TEST_F(FactoryTest, SavedSetOperations) {
  FilterFactory& f = *factory_;
  for (auto op : {&FilterFactory::SettingsAdd, &FilterFactory::SettingsReName,
                  &FilterFactory::SettingsGet, &FilterFactory::SettingsDelete}) {
    EXPECT_EQ(ErrorOf([&] { (f.*op)(Json{{"p", 3}}); }), "无效参数");
  }
  // The members are out of alphabetical order and one blank is left in, so the test can tell the
  // stored text, kept as it was, from the parsed reply, which loses the blank but keeps the order.
  const std::string tree = R"({"z":1,"a":[2, 3],"m":""})";
  Json item = f.SettingsAdd(Body("", {{"v", tree}, {"t", "甲"}}));
  std::string key = item["k"];
  EXPECT_EQ(item["t"], "甲");
  EXPECT_EQ(f.SettingsGet(Body("", {{"k", key}})).dump(), R"({"z":1,"a":[2,3],"m":""})");
  EXPECT_EQ(f.settings().Get(key), tree) << "kept byte for byte";

  fs::path dir = scratch_ / "sets";
  fs::create_directories(dir / "sub");
  std::ofstream(dir / "sub" / "x.json") << R"({"from":"file"})";
  // The upper-case ending keeps this file out of the listing below, which finds two items: the
  // saved set and x.json in the subfolder.
  std::ofstream(dir / "y.JSON") << "{}";
  EXPECT_EQ(ErrorOf([&] {
              f.SettingsQuery(Body("", {{"path", dir.string()}}));
            }),
            "无权列出该文件夹: " + dir.string())
      << "outside the listing scope";
  SetListingScope({{fs::path(scratch_ / "")}});
  Json all = f.SettingsQuery(Body("", {{"path", dir.string()}}));
  // The scope is process-wide, so it is reset before the ASSERT, which would leave the test early
  // on a failure and let the scope leak into later ones.
  SetListingScope({});
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]["k"], key);
  EXPECT_EQ(all[1]["t"], "x.json");
  EXPECT_EQ(all[1]["f"], (dir / "sub" / "x.json").string());
  EXPECT_EQ(f.SettingsQuery(Json()).size(), 1u);
  EXPECT_EQ(f.SettingsGet(Body("", {{"f", all[1]["f"]}})), Json({{"from", "file"}}));
  EXPECT_EQ(f.SettingsGet(Body("", {{"k", key}, {"f", all[1]["f"]}}))["z"], 1) << "k wins";
  EXPECT_NE(ErrorOf([&] { f.SettingsGet(Body("", {{"k", "nokey"}})); }), "");
  EXPECT_NE(ErrorOf([&] { f.SettingsGet(Body("", {{"f", (dir / "none.json").string()}})); }), "");

  EXPECT_EQ(f.SettingsReName(Body("", {{"k", key}, {"t", "乙"}})), true);
  EXPECT_EQ(f.SettingsQuery(Json())[0]["t"], "乙");

  // Removal drops the omission statistics under the key first; a failure there keeps the set.
  std::vector<std::string> removed;
  SetOmissionRemover([&](codes::GameId game, const std::string& k) {
    if (k == "fail") throw Error("omission store unavailable");
    removed.push_back(fmt::format("{}:{}", game, k));
  });
  // This key makes the callback throw, and the set must still be readable after the failed
  // deletion.
  f.SettingsAdd(Body("", {{"k", "fail"}, {"v", "{}"}}));
  EXPECT_EQ(ErrorOf([&] {
              f.SettingsDelete(Body("", {{"k", "fail"}}));
            }),
            "omission store unavailable");
  EXPECT_EQ(f.settings().Get("fail"), "{}");
  EXPECT_EQ(f.SettingsDelete(Json{{"p", Json({{"k", key}}).dump()}}), true) << "p as JSON text";
  EXPECT_EQ(removed, std::vector<std::string>{"4:" + key});
  EXPECT_EQ(f.settings().Get(key), std::nullopt);
  // Deleting a key that was never stored succeeds, so a repeated request does no harm.
  EXPECT_EQ(f.SettingsDelete(Body("", {{"k", "never"}})), true);
  // The callback refers to the local vector removed and has to be cleared before the test ends.
  SetOmissionRemover(nullptr);
  EXPECT_EQ(f.SettingsClear(Json()), true);
  EXPECT_TRUE(f.SettingsQuery(Json()).empty());
}

TEST_F(FactoryTest, StoredTreesKeepTheDepthBounds) {
  FilterFactory& f = *factory_;
  // 100000 nested arrays lie far past the limit of 256, so the text must be turned away by a depth
  // check and not by running out of stack.
  const std::string arrays = std::string(100000, '[') + std::string(100000, ']');
  EXPECT_EQ(ErrorOf([&] {
              f.SettingsAdd(Body("", {{"k", "deep"}, {"v", arrays}}));
            }),
            "JSON嵌套超过256层");
  EXPECT_FALSE(f.settings().Get("deep").has_value());
  // One already on disk (a file, or a store written by an older program) is refused on reading.
  fs::path file = scratch_ / "deep.json";
  std::ofstream(file) << arrays;
  EXPECT_EQ(ErrorOf([&] { f.SettingsGet(Body("", {{"f", file.string()}})); }), "JSON嵌套超过256层");
  // Put is called on the store directly because SettingsAdd would refuse this text.
  f.settings().Put("old", arrays, "");
  EXPECT_EQ(ErrorOf([&] { f.SettingsGet(Body("", {{"k", "old"}})); }), "JSON嵌套超过256层");
  Json check = {{"co", "123"}, {"id", "old"}};
  EXPECT_EQ(ErrorOf([&] { f.Test(Body("", check)); }), "JSON嵌套超过256层");
  // A stored tree within the JSON bound but past the tree bound fails to build.
  std::string tree;
  // Each round opens an object and an array, so 65 rounds make 130 JSON levels, within 256, but 65
  // tree levels, one more than the 64 allowed.
  for (int i = 0; i < 65; ++i) tree += R"({"p":[)";
  for (int i = 0; i < 65; ++i) tree += "]}";
  f.SettingsAdd(Body("", {{"k", "tall"}, {"v", tree}}));
  check["id"] = "tall";
  EXPECT_EQ(ErrorOf([&] { f.Test(Body("", check)); }), "条件树超过64层");
  // Text that is not JSON is stored as given.
  EXPECT_EQ(ErrorOf([&] { f.SettingsAdd(Body("", {{"k", "text"}, {"v", "not json"}})); }), "");
}

TEST_F(FactoryTest, ConcurrentRunsOnOneBasketGiveWellFormedSteps) {
  std::string basket = factory_->BucketAdd(Body("", {{"id", Stored("123")}}))["k"];
  constexpr int kRuns = 8;
  std::vector<std::string> keys(kRuns);
  std::vector<std::thread> threads;
  for (int i = 0; i < kRuns; ++i) {
    threads.emplace_back([&, i] {
      // Each thread writes its own element of a vector that is already full size, so the keys need
      // no lock; they are read after the joins.
      keys[i] = factory_->Filter(
          {{"fi", {{"v", "123\n456"}, {"b", basket}}}, {"cn", Select(1, 1)}})["key"];
    });
  }
  for (auto& t : threads) t.join();
  BucketItem b = Baskets()[0];
  std::set<std::string> listed;
  for (const BucketValue& v : b.undo) listed.insert(v.key);
  listed.insert(b.current->key);
  for (const std::string& k : keys) EXPECT_TRUE(listed.count(k)) << k;
  // One step was there before and eight were added, nine in all: one is current and eight are in
  // the undo list. A lost update would make the list shorter.
  EXPECT_EQ(b.undo.size(), static_cast<size_t>(kRuns));
  for (size_t i = 1; i < b.undo.size(); ++i) EXPECT_LE(*b.undo[i - 1].update, *b.undo[i].update);
}

TEST(FilterFactoryMapTest, OneFactoryPerGame) {
  static kv::ScratchDir* scratch = new kv::ScratchDir();  // factories live to the process end
  codes::SetTempPath(*scratch / "t");
  SetFilesPath(*scratch / "f");
  fs::create_directories(*scratch / "f");
  filter::testing::RegisterTestModules();
  FactoryTest::SetUpTestSuite();
  std::vector<std::shared_ptr<FilterFactory>> got(4);
  std::vector<std::thread> threads;
  // The four threads may all ask before a factory exists, and they must still end up with the same
  // object.
  for (auto& g : got) threads.emplace_back([&g] { g = GetFilterFactory(kGame); });
  for (auto& t : threads) t.join();
  for (auto& g : got) EXPECT_EQ(g.get(), got[0].get());
  EXPECT_EQ(got[0]->id(), kGame);
  EXPECT_TRUE(fs::exists(fs::path(*scratch / "t") / "bk" / "004"));
  EXPECT_TRUE(fs::exists(fs::path(*scratch / "f") / "3" / "30000004"));
  EXPECT_EQ(ErrorOf([] { GetFilterFactory(27); }), "暂不支持的彩种");
  // An unsupported game has to be turned away before its folders are created.
  EXPECT_FALSE(fs::exists(fs::path(*scratch / "t") / "bk" / "027")) << "no files for it";
}

// Stored sets that no basket step and no saved set names are removed, oldest first; younger
// ones and those something refers to stay.
TEST_F(FactoryTest, SweepRemovesOnlyUnreferencedOldSets) {
  using std::chrono::system_clock;
  const auto now = system_clock::now();
  // Builds a key with a chosen age: the first 8 hex digits are Unix seconds and the other 16 hold
  // n, which keeps keys of the same age apart.
  auto made = [&](int hours_ago, int n) {
    const auto t = std::chrono::duration_cast<std::chrono::seconds>(
        (now - std::chrono::hours(hours_ago)).time_since_epoch());
    return fmt::format("{:08x}{:016x}", t.count(), n);
  };
  const std::string in_basket = made(5, 1), in_undo = made(5, 2), saved = made(5, 3);
  const std::string oldest = made(9, 4), older = made(7, 5), young = made(0, 6);
  for (const std::string& key : {in_basket, in_undo, saved, oldest, older, young}) {
    codes::FCode set = filter::GetFilter(kGame)->NewCode();
    set.AddText("123\n456");
    factory_->SaveFCode(std::move(set), key);
  }
  // The order matters: the second Add makes in_basket current and pushes in_undo onto the undo
  // list, so both kinds of reference are covered.
  factory_->bucket().Add("b", {in_undo, 1, 2, std::nullopt}, "");
  factory_->bucket().Add("b", {in_basket, 1, 2, std::nullopt}, "");
  // The reference is a key inside the text of a saved tree, so the sweep has to look into that
  // text to find it.
  factory_->settings().Put("s", R"({"fi":{"f":")" + saved + R"("},"cn":{}})", "t");
  // One digit for each key in the order listed, 1 while its file exists; in "111011" the fourth,
  // oldest, is gone.
  auto present = [&] {
    std::string out;
    for (const std::string& key : {in_basket, in_undo, saved, oldest, older, young}) {
      out += fs::exists(SetFile(key)) ? "1" : "0";
    }
    return out;
  };
  // Above the limit only until the folder fits: the oldest goes first.
  const uint64_t size = codes::DirSize(temp_).bytes;
  const uint64_t one = fs::file_size(SetFile(oldest));
  // The limit is one byte below the present size, so removing a single set is enough. The older
  // one is also unreferenced and past the cutoff, but it stays.
  SweepReport r = SweepStoredSets({factory_.get()}, now - std::chrono::hours(1), size - 1, temp_);
  EXPECT_EQ(r.removed, 1u);
  EXPECT_EQ(r.bytes, one);
  EXPECT_EQ(present(), "111011");
  // A folder within its limit is left alone.
  EXPECT_EQ(SweepStoredSets({factory_.get()}, now, size * 2, temp_).removed, 0u);
  // Without a limit every unreferenced set made before the time goes.
  r = SweepStoredSets({factory_.get()}, now - std::chrono::hours(1), 0, temp_);
  EXPECT_EQ(r.removed, 1u);
  EXPECT_EQ(present(), "111001");
  EXPECT_EQ(factory_->File(in_basket)->Count(), 2) << "referenced sets still read";
}

// Keys carry whole seconds: a set made in the cutoff's own second may be younger than the
// cutoff (a run just after a start-up sweep began), so it stays; one of the second before goes.
TEST_F(FactoryTest, SweepKeepsSetsOfTheCutoffsSecond) {
  // Rounded down to a whole second, so that adding 500 milliseconds gives a cutoff that lies
  // inside the second written into the first key.
  const auto second = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  const auto seconds = second.time_since_epoch().count();
  const std::string same = fmt::format("{:08x}{:016x}", seconds, 7);
  const std::string earlier = fmt::format("{:08x}{:016x}", seconds - 1, 8);
  for (const std::string& key : {same, earlier}) {
    codes::FCode set = filter::GetFilter(kGame)->NewCode();
    set.AddText("123");
    factory_->SaveFCode(std::move(set), key);
  }
  SweepReport r =
      SweepStoredSets({factory_.get()}, second + std::chrono::milliseconds(500), 0, temp_);
  EXPECT_EQ(r.removed, 1u);
  EXPECT_TRUE(fs::exists(SetFile(same)));
  EXPECT_FALSE(fs::exists(SetFile(earlier)));
}

}  // namespace
}  // namespace kelto::workbench
