/*
 * Drives the omission store against a real LevelDB folder and a draw history, both inside a
 * temporary directory, and checks query results as well as raw records. CalcHit and QueryHit fold
 * draws into records, while Query and Get read what is stored. Closing the list, dumping its
 * folder and reopening it shows the exact keys a pass wrote, and a position that counts its folds
 * shows how much work the pass did. Moving the clock decides which year counts as current. History
 * and clock outlive a reopened list, but a closed list stays closed until it is replaced.
 */
#include "omit/store.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <leveldb/db.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <thread>

#include "codec/p3/p3.h"
#include "db/sqlite.h"
#include "features/p3/omit.h"
#include "omit/calc.h"
#include "omit/hits_testing.h"
#include "omit/load.h"
#include "omit/position.h"
#include "omit/store_testing.h"
#include "testing/fixture.h"

namespace kelto::omit {
namespace {

namespace fs = std::filesystem;
using testing::Dump;
using testing::Records;

// The map sorts by byte, so "$" comes before "-", "." and the digits: game 1's keys precede game
// 10's, and "ab$x" precedes "ab.1$x". Each key is followed by a space, so expected strings end
// with one.
std::string Keys(const Records& records) {
  std::string out;
  for (const auto& [k, v] : records) out += k + " ";
  return out;
}

// Gives an empty string when fn returns normally. Only Error is caught; another exception type
// goes on to the caller, which on a plain std::thread would end the process.
std::string ErrorOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const Error& e) {
    return e.what();
  }
  return "";
}

// A draw of game 1 on a day, issue year × 1000 + n.
lot::Item Draw(int year, int n, unsigned month, unsigned day, const std::string& code,
               int64_t since) {
  lot::Qkj qkj;
  qkj.issue = year * 1000 + n;
  qkj.code = code;
  qkj.date = lot::ChinaClock(year, month, day, 21, 15);
  lot::Item item = lot::DbItem(qkj);
  item.since = since;
  return item;
}

// A store over its own temporary folder and draw history of game 1; "now" is 15 December 2026
// until a test moves it.
class StoreTest : public ::testing::Test {
 protected:
  StoreTest() { Reopen(); }

  // The old list is destroyed first because LevelDB locks a folder to one open database. Take
  // Game() again afterwards instead of keeping an earlier reference.
  void Reopen() {
    list_.reset();
    DBList::Options options;
    options.his = &his_;
    // Read on each call, so assigning now_ takes effect without reopening the list; it is atomic
    // because worker threads may reach the clock too.
    options.clock = [this] { return now_.load(); };
    list_ = DBList::New(dir_.path(), options);
  }
  // Dump opens the folder itself, so the list must let go of it first; the reopen is needed
  // because a closed list refuses further work.
  Records CloseAndDump() {
    list_->Close();
    Records r = Dump(list_->path());
    Reopen();
    return r;
  }
  void Add(std::vector<lot::Item> items) { his_.Get(1).Add(items); }
  DB& Game(codes::GameId g = 1) { return list_->Get(g); }

  // Two draws in 2025, three in 2026, first digits 1 1 | 2 1 1.
  void AddTwoYears() {
    Add({Draw(2025, 1, 12, 30, "123", 1), Draw(2025, 2, 12, 31, "145", 2),
         Draw(2026, 1, 1, 1, "200", 3), Draw(2026, 2, 1, 2, "111", 4),
         Draw(2026, 3, 1, 3, "199", 5)});
  }

  // Members are destroyed in reverse order, so the list goes before the history and clock it
  // points to, and the folder goes last.
  kelto::testing::TempDir dir_;
  db::HisDB his_{db::HisDB::Options{dir_.path() + "/db", {}}};
  std::atomic<std::chrono::system_clock::time_point> now_{lot::ChinaClock(2026, 12, 15, 10).utc};
  std::unique_ptr<DBList> list_;
  std::shared_ptr<codec::p3::Codec> codec_ = codec::p3::New();
  const OmitHitDw dw0_{0};
  testing::Counting first_{dw0_};  // the hundreds digit, folds counted
};

TEST_F(StoreTest, PassesWriteTheKeySpace) {
  AddTwoYears();
  // Query does not fold, so before the first pass even the newest record is missing.
  EXPECT_EQ(ErrorOf([&] { Game().Query(first_, 0); }), kNotFound);
  Game().CalcHit(first_, *codec_);
  Records r = CloseAndDump();
  EXPECT_EQ(Keys(r),
            "1$1$dw0$-1 1$1$dw0$-2 1$dw0 1$dw0$-2026 1$dw0$0 1$dw0$2025001 1$dw0$2025002 "
            "1$dw0$2026001 1$dw0$2026002 1$dw0$2026003 ");
  // The marker holds the negated year of the base pass, the same number that ends the snapshot's
  // key. The record beside it names 2025001, the first draw before 2026, and 2, the number of such
  // draws.
  EXPECT_EQ(DecodeInt64(r["1$1$dw0$-1"]), -2026);
  EXPECT_EQ(r["1$1$dw0$-2"], "2025001:2");
  // The stamp is the version mark of the last draw folded, here 5 from 2026003.
  EXPECT_EQ(DecodeInt64(r["1$dw0"]), 5);
  // The year's snapshot equals the record of the last draw before 1 January, and key 0 repeats the
  // record of the newest draw.
  EXPECT_EQ(r["1$dw0$-2026"], r["1$dw0$2025002"]);
  EXPECT_EQ(r["1$dw0$0"], r["1$dw0$2026003"]);

  // The snapshot plus the year pass equal one pass over every draw.
  Item all = CalcOmitByCode(
      LoadCode(1, Earliest(), lot::ChinaClock(2027, 1, 1), false, *codec_, his_), first_);
  Item newest = Game().Query(first_, 0);
  EXPECT_EQ(newest.draws, 5);
  EXPECT_EQ(newest.value, all.value);
  EXPECT_EQ(newest.count, all.count);
  EXPECT_EQ(newest.rate, all.rate);  // digit 1: 4 of 5 draws, never above 1
  EXPECT_DOUBLE_EQ(newest.rate[1], 0.8);
  EXPECT_EQ(newest.count2, std::vector<double>(10, 0.5));  // 5 draws / 10 elements
  EXPECT_EQ(newest.max, all.max);
  EXPECT_EQ(newest.issue, all.issue);
  EXPECT_EQ(newest.lc, all.lc);
  EXPECT_EQ(newest.hc_i[2], 2026002u);
  // An element not hit yet counts from the first draw: "123" and "145" both miss digit 2, which
  // gives 2.
  EXPECT_EQ(Game().Query(first_, 2025002).value[2], 2u);
  EXPECT_EQ(Game().Value(first_, 2026003).value, newest.value);

  EXPECT_EQ(ErrorOf([&] { Game().Query(first_, 2024001); }), kNotFound);
  // A null codec is an error even though the record asked for is already stored.
  EXPECT_EQ(ErrorOf([&] { Game().QueryHit(first_, 0, nullptr); }), "号码参数有误");
}

TEST_F(StoreTest, ANewDrawFoldsOnlyTheCurrentYear) {
  AddTwoYears();
  Game().CalcHit(first_, *codec_);
  EXPECT_EQ(first_.hits(), 5);
  Game().CalcHit(first_, *codec_);  // nothing changed
  EXPECT_EQ(first_.hits(), 5);
  Records before = CloseAndDump();

  Add({Draw(2026, 4, 1, 4, "900", 6)});
  EXPECT_EQ(Game().QueryHit(first_, 0, codec_.get()).value[9], 0u);
  EXPECT_EQ(first_.hits(), 5 + 4);  // the year's four draws, not the earlier ones
  Records after = CloseAndDump();
  // Only 2026004 is a new key; the newest record and the stamp are overwritten in place.
  EXPECT_EQ(after.size(), before.size() + 1);
  for (const char* key :
       {"1$1$dw0$-1", "1$dw0$-2026", "1$dw0$2025001", "1$dw0$2025002", "1$dw0$2026003"}) {
    EXPECT_EQ(after[key], before[key]) << key;
  }
  EXPECT_NE(after["1$dw0$0"], before["1$dw0$0"]);
  EXPECT_EQ(after["1$dw0$0"], after["1$dw0$2026004"]);

  // A draw without a version mark (stamp 0, like the stamp before it) is still seen as new.
  Add({Draw(2026, 5, 1, 5, "800", 6)});
  EXPECT_EQ(Game().QueryHit(first_, 0, codec_.get()).value[8], 0u);
}

TEST_F(StoreTest, TheFirstUpdateOfANewYearRunsTheBasePass) {
  AddTwoYears();
  Game().CalcHit(first_, *codec_);
  // The clock has to move as well as the history: the year of "now" selects the snapshot, so -2027
  // takes over from -2026.
  now_ = lot::ChinaClock(2027, 1, 5, 10).utc;
  Add({Draw(2027, 1, 1, 4, "300", 7)});
  Game().CalcHit(first_, *codec_);
  EXPECT_EQ(first_.hits(), 5 + 5 + 1);  // the five draws before 2027, then the one of 2027
  // The handle adds its game prefix, so this reads the raw record "1$1$dw0$-1".
  EXPECT_EQ(Game().GetInt64("1$dw0$-1"), -2027);
  EXPECT_EQ(Game().Get("dw0", "-2027").draws, 5);
  EXPECT_EQ(Game().Get("dw0", "-2027"), Game().Query(first_, 2026003));
  EXPECT_EQ(Game().Query(first_, 0).draws, 6);
}

// With no draw before 1 January there is nothing to snapshot, and later updates must still work
// without one: "555" then "655" gives each first digit one hit in two draws, a rate of 0.5.
TEST_F(StoreTest, ABaseOverNoDrawLeavesNoSnapshotNorMarker) {
  Add({Draw(2026, 1, 3, 1, "555", 1)});
  Game().CalcHit(first_, *codec_);
  EXPECT_EQ(ErrorOf([&] { Game().Get("dw0", "-2026"); }), kNotFound);
  EXPECT_EQ(ErrorOf([&] { Game().GetInt64("1$dw0$-1"); }), kNotFound);
  EXPECT_EQ(Game().Query(first_, 0).count[5], 1u);

  Add({Draw(2026, 2, 3, 2, "655", 2)});
  Item newest = Game().QueryHit(first_, 0, codec_.get());
  EXPECT_EQ(newest.count[5], 1u);
  EXPECT_EQ(newest.count[6], 1u);
  EXPECT_DOUBLE_EQ(newest.rate[6], 0.5);
}

TEST_F(StoreTest, AnEmptyHistoryFoldsNothing) {
  // Called outside ErrorOf on purpose: folding an empty history must return normally, not throw.
  Game().CalcHit(first_, *codec_);
  EXPECT_EQ(ErrorOf([&] { Game().Query(first_, 0); }), kNotFound);
  EXPECT_EQ(ErrorOf([&] { Game().GetInt64("1$dw0$-1"); }), kNotFound);
}

// The first query of the year ran over an empty or short history; draws before 1 January
// that come later (with or without a newer draw) rebuild the snapshot.
TEST_F(StoreTest, ASnapshotOverAnotherHistoryIsRebuilt) {
  const std::vector<lot::Item> early = {Draw(2025, 1, 12, 30, "123", 1),
                                        Draw(2025, 2, 12, 31, "145", 2)};
  const std::vector<lot::Item> year = {Draw(2026, 1, 1, 1, "200", 3), Draw(2026, 2, 1, 2, "111", 4),
                                       Draw(2026, 3, 1, 3, "199", 5)};
  struct Case {
    const char* name;
    std::vector<lot::Item> first;  // the history of the first query
    std::vector<lot::Item> then;   // added before the second
  };
  // The newest draw alone cannot reveal the change in the last two cases. In the third, the draws
  // before 2026 go from one starting at 2025002 to two starting at 2025001, while 2026003 stays
  // the newest.
  const Case cases[] = {
      {"empty, then everything", {}, {early[0], early[1], year[0], year[1], year[2]}},
      {"the year only, then the earlier draws", year, early},
      {"one earlier draw, then the other", {early[1], year[0], year[1], year[2]}, {early[0]}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Store and history are both emptied so that no case inherits records from the one before. In
    // the first round the issues do not exist yet, so deleting a missing one must be harmless.
    list_->Clear();
    for (int64_t issue : {2025001, 2025002, 2026001, 2026002, 2026003}) his_.Get(1).Delete(issue);
    if (!c.first.empty()) Add(c.first);
    Game().CalcHit(first_, *codec_);
    Add(c.then);
    Item newest = Game().QueryHit(first_, 0, codec_.get());
    Item all = CalcOmitByCode(
        LoadCode(1, Earliest(), lot::ChinaClock(2027, 1, 1), false, *codec_, his_), first_);
    EXPECT_EQ(newest.draws, 5);
    EXPECT_EQ(newest.count, all.count);
    EXPECT_EQ(newest.value, all.value);
    EXPECT_EQ(Game().Query(first_, 2025001).draws, 1);  // the earlier records exist
    EXPECT_EQ(Game().Get("dw0", "-2026").draws, 2);
  }
}

// The synchroniser of another process commits a draw before 1 January, which leaves the
// newest draw as it was: the very next query rebuilds the snapshot, and so does each one after
// a further commit, however many queries came in between.
TEST_F(StoreTest, ACommitOfAnotherProcessIsSeenByTheNextQuery) {
  AddTwoYears();
  const std::string file = dir_.path() + "/db/" + lot::DB(1);
  // A separate process with its own SQLite connection makes the commit, so nothing in this
  // process's memory can announce it. The lambda returns void because the ASSERT macros require
  // it.
  auto commit_elsewhere = [&](int64_t issue, int year) {
    const pid_t pid = fork();
    if (pid == 0) {
      // Becomes 0 only after the insert has run, so an exception reaches the parent as a failing
      // exit status.
      int status = 1;
      try {
        db::Connection other(file);
        const std::string date = lot::FormatSql(lot::ChinaClock(year, 12, 30, 21, 15));
        other.Prepare("insert into his (issue,date,ok,code,since,value) values (?,?,1,'900',0,'')")
            .Bind(1, issue)
            .Bind(2, date)
            .Run();
        status = 0;
      } catch (...) {
      }
      // Skips destructors and exit handlers; a normal exit could run the parent's cleanup or flush
      // its buffered output a second time.
      _exit(status);
    }
    int status = -1;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  };
  EXPECT_EQ(Game().QueryHit(first_, 0, codec_.get()).draws, 5);
  EXPECT_EQ(Game().QueryHit(first_, 0, codec_.get()).draws, 5);
  commit_elsewhere(2024001, 2024);
  EXPECT_EQ(Game().QueryHit(first_, 0, codec_.get()).draws, 6);
  // 2024001 joins the two draws of 2025, so the snapshot covers three; 2023001 later makes it
  // four.
  EXPECT_EQ(Game().Get("dw0", "-2026").draws, 3);
  EXPECT_EQ(Game().QueryHit(first_, 0, codec_.get()).value[9], 5u);  // "900" five draws back
  commit_elsewhere(2023001, 2023);
  EXPECT_EQ(Game().QueryHit(first_, 0, codec_.get()).draws, 7);
  EXPECT_EQ(Game().Get("dw0", "-2026").draws, 4);
}

TEST_F(StoreTest, CalcHitOneWritesBatchesAndTheNamedSnapshot) {
  // More draws than one batch holds.
  std::vector<CodeItem> draws;
  for (int i = 1; i <= 2500; ++i) {
    codes::ByteBuffer code = codes::GetBuffer(3);
    code[0] = static_cast<uint8_t>(i % 10);
    draws.push_back(CodeItem{code, i, 1000 + i});
  }
  Item item;
  Game().CalcHitOne({}, first_, 7, item);
  EXPECT_EQ(item, Item{});  // an empty list writes nothing
  // The snapshot name 7 is also the issue of a draw in the list. The snapshot is what remains
  // under that key, which is why it equals record 2500 below and the total is 2502, not 2503.
  Game().CalcHitOne(draws, first_, 7, item);
  EXPECT_EQ(item.draws, 2500);
  // The stamp of the last draw, 1000 + 2500.
  EXPECT_EQ(Game().GetInt64("dw0"), 3500);
  Records r = CloseAndDump();
  EXPECT_EQ(r.size(), 2500u + 2);  // every draw (7 among them), 0 and the stamp
  EXPECT_EQ(r["1$dw0$7"], r["1$dw0$2500"]);
  // First digits are i % 10, so before 1234 the digit 5 last came at 1225, nine draws back.
  EXPECT_EQ(DecodeItem(r["1$dw0$1234"]).value[5], 9u);

  // A stored item of another length starts anew.
  Item other;
  // Ten elements are expected and this item has two, so its 40 draws are dropped and the count
  // restarts at 1.
  other.value = {1, 2};
  other.draws = 40;
  Game().CalcHitOne(std::span(draws).first(1), first_, 0, other);
  EXPECT_EQ(other.draws, 1);
  EXPECT_EQ(other.value.size(), 10u);
}

TEST_F(StoreTest, HandleRecords) {
  DB& g = Game();
  Item item;
  item.value = {3, 4};
  item.previous = {5, 6};
  g.Put("b", "k", item);
  EXPECT_EQ(g.Get("b", "k"), item);
  g.PutByte("b", "raw", "\x01");
  EXPECT_THROW(g.Get("b", "raw"), Error);
  g.PutInt64("n", -9);
  EXPECT_EQ(g.GetInt64("n"), -9);
  // Put joins its two names with "$", so this finds the item stored above, whose bytes are not an
  // integer.
  EXPECT_THROW(g.GetInt64("b$k"), Error);  // not one integer
  EXPECT_EQ(ErrorOf([&] { g.GetInt64("missing"); }), kNotFound);
  EXPECT_EQ(Game(22).key(), "22");
  // Asking for the same game again must give the same object, so a held reference and a new one
  // agree.
  EXPECT_EQ(&Game(1), &g);
}

TEST_F(StoreTest, GetCacheValidity) {
  DB& g = Game();
  g.PutCache("stamped", "", 5, "v1");
  g.PutCache("tagged", "t1", 5, "v2");
  g.PutCache("empty", "", 5, "");
  // 0xc1 is a byte msgpack never uses, so decoding has to fail; GetCache then reports an invalid
  // empty value instead of throwing.
  g.PutByte("junk", "x", "\xc1");
  struct Case {
    const char* name;
    const char* tag;
    int64_t stamp;
    const char* value;
    bool valid;
  };
  const Case cases[] = {
      {"stamped", "", 5, "v1", true},    {"stamped", "", 6, "v1", false},
      {"stamped", "t1", 5, "v1", false},  // with a tag only the tag counts
      {"tagged", "t1", 99, "v2", true},  {"tagged", "t2", 5, "v2", false},
      {"tagged", "", 5, "v2", true},  // with an empty tag the stored tag is not looked at
      {"empty", "", 5, "", false},       {"never", "", 0, "", false},
      {"junk$x", "", 0, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + std::string("/") + c.tag);
    CacheValue v = g.GetCache(c.name, c.tag, c.stamp);
    // An outdated entry still hands back its value, as "stamped" at 6 gives "v1", so callers must
    // look at valid. A stored empty value is never valid.
    EXPECT_EQ(v.value, c.value);
    EXPECT_EQ(v.valid, c.valid);
  }
}

TEST_F(StoreTest, RemoveAndClearStayWithinTheirPrefix) {
  // These game numbers all begin with 1, so a prefix that lacked the "$" after the number would
  // make game 1 reach into the others.
  for (codes::GameId game : {1, 10, 11, 19}) {
    for (const char* key : {"a", "ab", "abc", "ab.1", "aab", "b"})
      Game(game).PutByte(key, "x", "v");
  }
  // Matches from the start of the key: "ab", "abc" and "ab.1" go, while "a", "aab" and "b" stay.
  Game(1).Remove("ab");
  Game(1).Remove("");  // an empty prefix removes nothing
  RemoverOf (*list_)(10, "");
  RemoverOf (*list_)(11, "abc");
  Game(19).Clear();
  EXPECT_EQ(Keys(CloseAndDump()),
            "1$a$x 1$aab$x 1$b$x "
            "10$a$x 10$aab$x 10$ab$x 10$ab.1$x 10$abc$x 10$b$x "
            "11$a$x 11$aab$x 11$ab$x 11$ab.1$x 11$b$x ");
}

TEST_F(StoreTest, ClearEmptiesEveryGameAndTheNextPassStartsAgain) {
  AddTwoYears();
  EXPECT_FALSE(ErrorOf([&] { list_->Size(); }).empty());  // no store folder yet
  Game().CalcHit(first_, *codec_);
  Game(4).PutByte("b", "k", "v");
  const int64_t full = list_->Size();
  EXPECT_GT(full, 0);
  list_->Clear();
  EXPECT_EQ(ErrorOf([&] { Game().Query(first_, 0); }), kNotFound);
  EXPECT_EQ(ErrorOf([&] { Game(4).Get("b", "k"); }), kNotFound);
  EXPECT_LT(list_->Size(), full);
  Game().CalcHit(first_, *codec_);
  EXPECT_EQ(first_.hits(), 10);  // the base pass again
  EXPECT_EQ(Game().Query(first_, 0).draws, 5);
}

TEST_F(StoreTest, CloseOfAListThatNeverOpenedChangesNothing) {
  list_->Init();
  list_->Close();
  EXPECT_FALSE(fs::exists(list_->path()));
  Game().PutInt64("k", 1);
  EXPECT_EQ(Game().GetInt64("k"), 1);

  // Closing through one game closes the whole list, so game 2 and the list itself fail with
  // kClosed as well. Only the cache calls stay quiet: a read is invalid and a write is dropped.
  Game().Close();
  for (auto op : std::vector<std::function<void()>>{
           [&] { Game().GetInt64("k"); }, [&] { Game(2).PutInt64("k", 1); },
           [&] { Game().Remove("k"); }, [&] { list_->Clear(); }, [&] { list_->Close(); }}) {
    EXPECT_EQ(ErrorOf(op), kClosed);
  }
  EXPECT_FALSE(Game().GetCache("k", "", 0).valid);
  Game().PutCache("k", "", 0, "v");  // dropped
}

TEST_F(StoreTest, NewRemovesEarlierLayoutsAndOpensNothing) {
  for (const char* old : {"0", "o01", "keep"})
    fs::create_directories(fs::path(dir_.path()) / old / "x");
  Reopen();
  EXPECT_FALSE(fs::exists(fs::path(dir_.path()) / "0"));
  EXPECT_FALSE(fs::exists(fs::path(dir_.path()) / "o01"));
  EXPECT_TRUE(fs::exists(fs::path(dir_.path()) / "keep"));
  EXPECT_FALSE(fs::exists(list_->path()));
  EXPECT_EQ(list_->path(), fs::path(dir_.path()) / "o001");
}

TEST_F(StoreTest, HotCountsUnderTheStoreKey) {
  AddTwoYears();
  EXPECT_EQ(Game().QueryCodeHot(first_, 0, *codec_).count[1], 4u);
  // Counts up to and including the named issue: of "123", "145" and "200", two start with 1.
  EXPECT_EQ(Game().QueryCodeHot(first_, 2026001, *codec_).count[1], 2u);
}

// Clears while other tasks read, write and fold: every operation either succeeds or fails with
// the store's own errors, and none touches a closed database (ASan builds check that).
TEST_F(StoreTest, ClearUnderConcurrentUse) {
  AddTwoYears();
  std::atomic<bool> stop{false};
  std::atomic<int> unexpected{0}, done{0};
  std::vector<std::thread> tasks;
  for (int t = 0; t < 6; ++t) {
    // t picks both the work (t % 3) and the game (1 + t % 2). Task 3 folds game 2, which has no
    // draws here, and tasks 2 and 5 remove what 4 and 1 write, so kNoDraws and kNotFound are
    // normal results.
    tasks.emplace_back([&, t] {
      const OmitHitDw pos(t % 3);
      while (!stop.load()) {
        std::string e = ErrorOf([&] {
          DB& g = Game(1 + t % 2);
          switch (t % 3) {
            case 0:
              g.QueryHit(pos, 0, codec_.get());
              break;
            case 1:
              g.PutByte("s", std::to_string(t), "v");
              // The bytes "v" are not an encoded item, so a msgpack error is expected here and let
              // through below.
              g.Get("s", std::to_string(t));
              break;
            default:
              g.PutCache("c", "", 1, "v");
              g.GetCache("c", "", 1);
              g.Remove("s");
          }
        });
        if (!e.empty() && e != kClosed && e != kNotFound && e != kNoDraws &&
            e.find("msgpack") == std::string::npos) {
          unexpected.fetch_add(1);
          ADD_FAILURE() << e;
        }
        done.fetch_add(1);
      }
    });
  }
  for (int i = 0; i < 20; ++i) {
    list_->Clear();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Must come before the joins, since the tasks loop until they see it.
  stop = true;
  for (std::thread& t : tasks) t.join();
  EXPECT_EQ(unexpected.load(), 0);
  EXPECT_GT(done.load(), 0);
  // The store works after the storm.
  Game().CalcHit(first_, *codec_);
  EXPECT_EQ(Game().Query(first_, 0).draws, 5);
}

}  // namespace
}  // namespace kelto::omit
