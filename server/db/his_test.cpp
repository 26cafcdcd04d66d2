/*
 * Exercises a draw history on real SQLite files in temporary folders, with a fixed clock so that
 * date windows give the same rows on each run. The fixture opens one empty history per test, and
 * most of its tests fill it with a month of draws plus one announced draw that has no numbers yet.
 * Further connections to the same file stand in for other programs. The last tests cover the map
 * that opens histories by game, and what happens when a database file is damaged.
 */
#include "db/his.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "db/his_db.h"
#include "db/sqlite.h"
#include "kv/damaged.h"
#include "lib/error.h"
#include "lib/test_util.h"
#include "testing/fixture.h"

namespace kelto::db {
namespace {

using lot::ChinaClock;
using lot::Item;

using kelto::testing::FixedNow;

// Builds a stored row through DbItem, so that value holds encoded details as it does for a real
// draw. Setting since to the issue number lets a test tell from a since value which row it came
// from.
Item Draw(std::int64_t issue, lot::Time date, std::string code = "01 02 03 04 05 06+07") {
  lot::Qkj q;
  q.issue = issue;
  q.date = date;
  q.code = std::move(code);
  Item item = lot::DbItem(q);
  item.since = issue;
  return item;
}

// Joins the issue numbers in result order, so one string comparison checks both which rows came
// back and how they were sorted.
std::string Issues(const std::vector<Item>& items) {
  std::string out;
  for (const Item& i : items) out += (out.empty() ? "" : ",") + std::to_string(i.issue);
  return out;
}

std::string Text(const std::exception& e) { return e.what(); }

class HisTest : public ::testing::Test {
 protected:
  // Each test gets its own folder and an empty history; dir_ is declared before his_, so the
  // history is closed before the folder object is destroyed.
  void SetUp() override { his_ = His::Open(dir_.path(), "000002", FixedNow); }

  // Draws on Tue/Thu/Sun from 2026-11-03 to 2026-11-29 (issues 2026127..2026138), and the
  // announced draw 2026139 of 2026-12-01 21:15 without numbers.
  void AddNovember() {
    std::vector<Item> items;
    std::int64_t issue = 2026127;
    for (unsigned d : {3u, 5u, 8u, 10u, 12u, 15u, 17u, 19u, 22u, 24u, 26u, 29u}) {
      items.push_back(Draw(issue++, ChinaClock(2026, 11, d, 21, 15)));
    }
    // After the loop issue has reached 2026139. The empty code is what leaves this row out of the
    // queries for drawn rows.
    items.push_back(Draw(issue, ChinaClock(2026, 12, 1, 21, 15), ""));
    his_->Add(items);
  }

  testing::TempDir dir_;
  std::unique_ptr<His> his_;
};

// A second connection reads the schema while the history is open. Names starting with sqlite_ are
// filtered out because SQLite creates those itself.
TEST_F(HisTest, FreshFileGetsTableAndIndexes) {
  Connection conn(dir_.path() + "/000002");
  Statement st = conn.Prepare(
      "select type, name from sqlite_master where name not like 'sqlite_%' order by name");
  std::string names;
  while (st.Step()) names += st.Text(0) + ":" + st.Text(1) + ",";
  EXPECT_EQ(names, "index:date,table:his,index:ok,");
}

TEST(His, ExistingTableIsLeftAlone) {
  testing::TempDir dir;
  {
    // The inner block closes this connection before the history opens the same file.
    Connection conn(dir.path() + "/000004");
    // The additional column is the marker: if opening rebuilt the table, extra and its text would
    // be lost.
    conn.Exec(
        "CREATE TABLE his (issue INTEGER PRIMARY KEY, date DATETIME, ok BOOLEAN, "
        "code VARCHAR(90), since INTEGER, value TEXT, extra TEXT)");
    conn.Exec(
        "INSERT INTO his VALUES (2026001, '2026-01-01 21:25:00+08:00', 1, '123', 5, x'80', "
        "'kept')");
  }
  auto his = His::Open(dir.path(), "000004", FixedNow);
  EXPECT_EQ(Issues(his->Query(0, 0, true)), "2026001");
  Connection conn(dir.path() + "/000004");
  Statement st = conn.Prepare("select extra from his");
  ASSERT_TRUE(st.Step());
  EXPECT_EQ(st.Text(0), "kept");
}

// Takes one row through its life: added without numbers, replaced by a second Add with the same
// issue, then removed, once by the del flag and once by Delete.
TEST_F(HisTest, AddInsertsUpdatesAndDeletes) {
  his_->Add({Draw(2026001, ChinaClock(2026, 1, 1, 21, 15)),
             Draw(2026002, ChinaClock(2026, 1, 4, 21, 15), "")});
  EXPECT_EQ(Issues(his_->Query(0, 0, true)), "2026001");  // an empty code is not drawn

  Item update = Draw(2026002, ChinaClock(2026, 1, 4, 21, 16), "02 03 04 05 06 07+08");
  update.since = 77;
  // Adding a known issue overwrites the row, so code, date, since and value are each compared with
  // the new item.
  his_->Add({update});
  Item row = his_->One(2026002);
  EXPECT_EQ(row.code, "02 03 04 05 06 07+08");
  EXPECT_EQ(row.date, ChinaClock(2026, 1, 4, 21, 16));
  EXPECT_EQ(row.since, 77);
  EXPECT_EQ(row.value, update.value);

  Item gone;
  // A removal needs just the issue and the del flag; the other fields stay unset.
  gone.issue = 2026001;
  gone.del = true;
  his_->Add({gone});
  EXPECT_EQ(Issues(his_->Query(0, 0, true)), "2026002");
  his_->Delete(2026002);
  EXPECT_EQ(Issues(his_->Query(0, 0, true)), "");
}

TEST_F(HisTest, FailingItemRollsBackTheWholeBatch) {
  his_->Add({Draw(2026001, ChinaClock(2026, 1, 1, 21, 15))});
  Item invalid = Draw(2026004, ChinaClock(2026, 1, 8, 21, 15));
  invalid.value.reset();  // no details: refused by the NOT NULL column
  Item remove;
  remove.issue = 2026001;
  remove.del = true;
  try {
    // The batch has an insert and a delete before the refused item and an insert after it. If any
    // of them survived, 2026002 or 2026005 would show up, or 2026001 would be missing.
    his_->Add({Draw(2026002, ChinaClock(2026, 1, 4, 21, 15)), remove, invalid,
               Draw(2026005, ChinaClock(2026, 1, 11, 21, 15))});
    FAIL() << "the batch was accepted";
  } catch (const Error& e) {
    EXPECT_EQ(Text(e), dir_.path() + "/000002: 记录不完整，未写入");
  }
  // This query has no ok filter, so a leftover row would be seen even if it had no numbers.
  EXPECT_EQ(Issues(his_->QueryIssueByDate(ChinaClock(2000, 1, 1), ChinaClock(2100, 1, 1), false)),
            "2026001");
  // The connection is usable again after the rollback.
  his_->Add({Draw(2026002, ChinaClock(2026, 1, 4, 21, 15))});
  EXPECT_EQ(Issues(his_->Query(0, 0, false)), "2026001,2026002");
}

// The version vouches for unchanged rows: reads leave it, every write of this handle or a
// commit through another connection to the same file moves it, and a reopened file differs.
TEST_F(HisTest, VersionMovesWithEveryWrite) {
  const His::Version start = his_->CurrentVersion();
  // The external part has to be a usable number here, or the comparisons below would say nothing
  // about commits by other connections.
  ASSERT_GE(start.external, 0);
  his_->Query(0, 0, true);
  his_->CountByDate(ChinaClock(2000, 1, 1), ChinaClock(2100, 1, 1));
  EXPECT_EQ(his_->CurrentVersion(), start);

  Connection other(dir_.path() + "/000002");  // another program's connection to the file
  const std::function<void()> writes[] = {
      [&] { his_->Add({Draw(2026001, ChinaClock(2026, 1, 1, 21, 15))}); },
      [&] { his_->Delete(2026001); },
      [&] { other.Exec("insert into his (issue,date,value) values (2025001,'2025-01-01','')"); },
      [&] { other.Exec("delete from his where issue=2025001"); },
  };
  His::Version before = his_->CurrentVersion();
  // Each version is compared with the one just before it, not with the start, so every single
  // write has to move it. The insert and delete pairs restore the same rows, yet the version must
  // still differ.
  for (size_t i = 0; i < std::size(writes); ++i) {
    SCOPED_TRACE(i);
    writes[i]();
    const His::Version after = his_->CurrentVersion();
    EXPECT_NE(after, before);
    before = after;
  }
  // Closes the old handle first. Assigning directly would run the second Open while the first
  // history was still alive.
  his_.reset();
  his_ = His::Open(dir_.path(), "000002", FixedNow);
  EXPECT_NE(his_->CurrentVersion().handle, before.handle);
}

// A read scope: its version and reads stand for the same rows, scopes nest, a write of the
// handle inside one is refused and changes nothing, and a commit of another connection made
// after it ended moves the version of the next scope at once.
TEST_F(HisTest, ReadScopeSharesOneTransaction) {
  AddNovember();
  Connection other(dir_.path() + "/000002");
  His::Version before;
  {
    His::ReadScope read(*his_);
    before = his_->CurrentVersion();
    {
      // Ends before the writes below are tried, which shows that closing an inner scope does not
      // end the outer one.
      His::ReadScope inner(*his_);
      EXPECT_EQ(his_->Query(1, 0, true).front().issue, 2026138);
    }
    EXPECT_THROW(his_->Add({Draw(2026140, ChinaClock(2026, 12, 3, 21, 15))}), Error);
    EXPECT_THROW(his_->Delete(2026138), Error);
    EXPECT_EQ(his_->CurrentVersion(), before);
  }
  EXPECT_EQ(his_->Query(1, 0, true).front().issue, 2026138);
  other.Exec("insert into his (issue,date,ok,code,value) values (2025001,'2025-01-01',1,'x','')");
  // The other connection committed between the two scopes, so this one must see both a new version
  // and the new row, 2025001, which sorts first in ascending order.
  His::ReadScope read(*his_);
  EXPECT_NE(his_->CurrentVersion(), before);
  EXPECT_EQ(his_->Query(0, 0, false).front().issue, 2025001);
}

// An empty value and a missing one are different: the empty string is stored and read back,
// whereas a reset value makes Add fail.
TEST_F(HisTest, EmptyBlobIsStillAValue) {
  Item item = Draw(2026001, ChinaClock(2026, 1, 1, 21, 15));
  item.value = "";
  his_->Add({item});
  EXPECT_EQ(his_->One(2026001).value, std::optional<std::string>(""));
}

TEST_F(HisTest, ListQueries) {
  AddNovember();
  struct Case {
    const char* name;
    std::vector<Item> got;
    const char* want;
  };
  // Every query runs while this array is built; the loop afterwards only compares. The cases share
  // the rows of AddNovember, and none of them writes. Example: limit 2 with offset 10, ascending,
  // skips 2026127 to 2026136 and leaves 2026137 and 2026138.
  const Case cases[] = {
      {"all, offset ignored", his_->Query(0, 5, true),
       "2026138,2026137,2026136,2026135,2026134,2026133,2026132,2026131,2026130,2026129,2026128,"
       "2026127"},
      {"limit/offset desc", his_->Query(3, 1, true), "2026137,2026136,2026135"},
      {"limit/offset asc", his_->Query(2, 10, false), "2026137,2026138"},
      {"issue range asc", his_->QueryByIssue(2026130, 2026132, false), "2026130,2026131,2026132"},
      {"issue range desc", his_->QueryByIssue(2026130, 2026132, true), "2026132,2026131,2026130"},
      {"issue up to, asc flag", his_->QueryByIssue(0, 2026129, false), "2026129,2026128,2026127"},
      {"issue up to, desc flag", his_->QueryByIssue(0, 2026129, true), "2026129,2026128,2026127"},
      {"undrawn not in range", his_->QueryByIssue(2026138, 2026139, false), "2026138"},
      {"date range",
       his_->QueryByDate(ChinaClock(2026, 11, 10), ChinaClock(2026, 11, 15, 23, 59, 59), false),
       "2026130,2026131,2026132"},
      {"date range drawn or not",
       his_->QueryIssueByDate(ChinaClock(2026, 11, 29), ChinaClock(2026, 12, 1, 23, 59, 59), true),
       "2026139,2026138"},
      {"same issue", his_->QueryBySameIssue(131, false), "2026131"},
      {"same last digits", his_->QueryBySameWei({3, 8}, 30, 0, true), "2026138,2026133,2026128"},
      {"same last digits limit", his_->QueryBySameWei({3, 8}, 1, 1, true), "2026133"},
      {"no digit", his_->QueryBySameWei({}, 30, 0, true), ""},
      {"top", his_->QueryTop(2, 0), "2026138,2026137"},
      {"top before", his_->QueryTop(2, 2026130), "2026129,2026128"},
      {"issues", his_->QueryIssues({2026127, 2026139, 2026135, 1}), "2026135,2026127"},
      {"no issues", his_->QueryIssues({}), ""},
      {"sale: 7 days back on", his_->Sale(), "2026136,2026137,2026138,2026139"},
  };
  for (const Case& c : cases) EXPECT_EQ(Issues(c.got), c.want) << c.name;
  // Twelve drawn rows and the announced one: the window of this query reaches past the fixed
  // present and takes in 1 December.
  EXPECT_EQ(his_->Issue().size(), 13u);
  EXPECT_EQ(his_->Issue().front().issue, 2026139);
  EXPECT_EQ(his_->Issue().front().code, "");  // issue and date only
}

TEST_F(HisTest, WeekdayIsTheChinaDay) {
  AddNovember();
  // Tuesday 07:00 China time is Monday 23:00 UTC; it still counts as a Tuesday draw.
  his_->Add({Draw(2026140, ChinaClock(2026, 12, 1, 7, 0))});
  // The Tuesdays are 3, 10, 17 and 24 November plus the early draw of 1 December. 2026139 falls on
  // that Tuesday too but has no numbers, so it is left out.
  EXPECT_EQ(Issues(his_->QueryByWeek("2,", 30, 0, true)),
            "2026140,2026136,2026133,2026130,2026127");
  // Thursdays and Sundays in ascending order start 2026128, 2026129, 2026131; offset 1 skips the
  // first and limit 2 keeps the next two.
  EXPECT_EQ(Issues(his_->QueryByWeek("4,0,", 2, 1, false)), "2026129,2026131");
  // A lone comma is what an empty weekday choice turns into; it contains no digit and comma pair,
  // so no row matches.
  EXPECT_EQ(Issues(his_->QueryByWeek(",", 30, 0, true)), "");
}

// Current, One, Issue and Sale see the announced draw; Query, QueryBySameIssue and QueryTop
// require ok=1 and pass over it.
TEST_F(HisTest, UndrawnRowIsOnlyFoundByTheScheduleQueries) {
  AddNovember();
  EXPECT_EQ(his_->Current(), 2026139);
  EXPECT_EQ(his_->One(2026139).code, "");
  EXPECT_EQ(his_->Issue().front().issue, 2026139);
  EXPECT_EQ(his_->Sale().back().issue, 2026139);
  EXPECT_EQ(his_->Query(1, 0, true).front().issue, 2026138);
  EXPECT_EQ(Issues(his_->QueryBySameIssue(139, true)), "");
  EXPECT_EQ(Issues(his_->QueryTop(1, 0)), "2026138");
}

TEST_F(HisTest, ScheduleQueriesDoNotDependOnTZ) {
  AddNovember();
  const char* old = std::getenv("TZ");
  // Copies the text, because the pointer from getenv may stop being valid once setenv changes the
  // variable.
  std::string saved = old ? old : "";
  for (const char* tz : {"UTC", "America/Los_Angeles", "Pacific/Kiritimati"}) {
    setenv("TZ", tz, 1);
    // Makes the C library take up the new zone at once; setenv alone changes just the environment.
    tzset();
    EXPECT_EQ(his_->Current(), 2026139) << tz;
    EXPECT_EQ(Issues(his_->Sale()), "2026136,2026137,2026138,2026139") << tz;
  }
  // An unset variable is not the same as an empty one, so the previous state is restored exactly
  // for the tests that follow in this process.
  if (old) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

TEST_F(HisTest, SingleValues) {
  // On an empty table these two answer 0, while One and Previous throw when they find no row.
  EXPECT_EQ(his_->Since(), 0);
  EXPECT_EQ(his_->Current(), 0);
  AddNovember();
  // Since equals the issue in these rows, so the result shows that the value came from the newest
  // row, even though that row is undrawn.
  EXPECT_EQ(his_->Since(), 2026139);
  EXPECT_EQ(his_->SinceByIssue(2026130), 2026130);
  EXPECT_EQ(his_->SinceByIssue(2020001), 0);
  EXPECT_EQ(his_->Previous(2026139), 2026138);
  // The offset counts from zero: below 2026139 come 2026138 (0), 2026137 (1) and 2026136 (2).
  EXPECT_EQ(his_->PreviousByOffset(2026139, 2), 2026136);
  try {
    his_->Previous(2026127);
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(Text(e), kNoRows);
  }
  // Just three draws lie below 2026130, at offsets 0 to 2, so offset 3 finds nothing.
  EXPECT_THROW(his_->PreviousByOffset(2026130, 3), Error);
  try {
    his_->One(2020001);
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(Text(e), kNoRows);
  }
}

TEST_F(HisTest, Details) {
  AddNovember();
  lot::Qkj q = his_->Details(2026130);
  EXPECT_EQ(q.issue, 2026130);
  EXPECT_EQ(q.code, "01 02 03 04 05 06+07");

  // Details without an issue number take issue, date and code from the row.
  Item bare = Draw(2026140, ChinaClock(2026, 12, 3, 21, 15), "11 12 13 14 15 16+01");
  lot::Qkj partial;
  partial.sale = 5;
  // Replaces the details with ones that carry just sale, so the issue, code and date checked below
  // can come only from the row's own columns.
  bare.value = lot::EncodeMsgpack(partial);
  his_->Add({bare});
  q = his_->Details(2026140);
  EXPECT_EQ(q.issue, 2026140);
  EXPECT_EQ(q.code, "11 12 13 14 15 16+01");
  EXPECT_EQ(q.date, ChinaClock(2026, 12, 3, 21, 15));
  EXPECT_EQ(q.sale, 5);

  try {
    his_->Details(2020001);
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(Text(e), kNoRows);
  }
  Item broken = Draw(2026141, ChinaClock(2026, 12, 6, 21, 15));
  broken.value = "\xc1";  // never used byte
  his_->Add({broken});
  // A row that exists but whose details cannot be decoded is an error, not an empty result.
  EXPECT_THROW(his_->Details(2026141), Error);
}

TEST_F(HisTest, UpdateNewStopsAtTheFirstKnownDraw) {
  AddNovember();
  auto qkj = [](std::int64_t issue, const char* code) {
    lot::Qkj q;
    q.issue = issue;
    q.code = code;
    q.date = ChinaClock(2026, 12, 1, 21, 15);
    return q;
  };
  // The list runs from newest to oldest. 2026139 has no numbers yet and is filled in; 2026138 is
  // already drawn and ends the walk. 2026137 carries different numbers on purpose, so reaching it
  // would change the row.
  his_->UpdateNew({qkj(2026139, "03 05 07 09 11 13+15"), qkj(2026138, "01 02 03 04 05 06+07"),
                   qkj(2026137, "33 32 31 30 29 28+01")});
  Item row = his_->One(2026139);
  EXPECT_EQ(row.code, "03 05 07 09 11 13+15");
  // The time of the update is stored as whole seconds since the epoch, taken from the history's
  // clock.
  EXPECT_EQ(row.since,
            std::chrono::floor<std::chrono::seconds>(FixedNow()).time_since_epoch().count());
  EXPECT_EQ(his_->One(2026137).code, "01 02 03 04 05 06+07");  // not reached
}

TEST(HisDB, SharesTheFootballPoolAndRefusesUnknownGames) {
  testing::TempDir dir;
  HisDB dbs({dir.path(), FixedNow});
  His& six = dbs.Get(6);
  // Comparing addresses proves that the ids share one object, not two histories opened on the same
  // file.
  EXPECT_EQ(&dbs.Get(17), &six);
  EXPECT_EQ(&dbs.Get(18), &six);
  EXPECT_NE(&dbs.Get(2), &six);
  EXPECT_TRUE(std::filesystem::exists(dir.path() + "/000006"));
  EXPECT_TRUE(std::filesystem::exists(dir.path() + "/2000006"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/000017"));
  for (lot::ID id : {-1, 29, 1000}) {
    try {
      dbs.Get(id);
      FAIL() << id;
    } catch (const Error& e) {
      EXPECT_EQ(Text(e), "暂不支持的彩种");
    }
  }
  // Counting the folder's entries after the refused ids shows that they left no file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            6);  // 000002, 2000002, 000006, 2000006 and the two lock files
}

TEST(HisDB, FailedOpeningIsReportedOnEveryCall) {
  testing::TempDir dir;
  // A directory standing where a database file belongs makes the opening fail. Game 2 fails at the
  // second of its two files, game 3 at the first.
  std::filesystem::create_directory(dir.path() + "/2000002");  // the document cache cannot open
  std::filesystem::create_directory(dir.path() + "/000003");   // nor can the draw database
  HisDB dbs({dir.path(), FixedNow});
  for (lot::ID id : {2, 3}) {
    std::string first;
    try {
      dbs.Get(id);
      FAIL() << id;
    } catch (const Error& e) {
      first = e.what();
    }
    EXPECT_FALSE(first.empty());
    // Later calls must repeat the first error text and must not hand out a half-opened history.
    for (int i = 0; i < 2; ++i) {
      try {
        dbs.Get(id);
        FAIL() << id << " handed out after a failed opening";
      } catch (const Error& e) {
        EXPECT_EQ(Text(e), first);
      }
    }
  }
  // A failure belongs to its own game; others still open from the same map.
  EXPECT_NO_THROW(dbs.Get(1));
}

// The draws are the data server's and the shipped ones: a damaged draw database, found as it
// opens or by a later read, is set aside whole as a cache, and an empty one takes its place.
TEST(HisDamage, ADamagedDatabaseIsSetAsideAndAnEmptyOneOpened) {
  namespace fs = std::filesystem;
  struct Case {
    const char* damage;
    bool while_open;  // made after the first read (the next read finds it) rather than before
    std::function<void(const std::string& file)> apply;
  };
  // Opening for both input and output overwrites bytes in place; output mode alone would truncate
  // the file first.
  auto write = [](const std::string& file, std::streamoff at, const std::string& bytes) {
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(at);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  };
  auto garble = [&](const std::string& file) {
    // Noise covers everything after the first 4096 bytes. The fixed seed makes it the same on each
    // run, and the file keeps its length.
    std::string noise(fs::file_size(file) - 4096, '\0');
    unsigned x = 7;
    for (char& c : noise) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
    write(file, 4096, noise);
    write(file, 24, "\x7f\x7f\x7f\x7f");  // a new change counter: the connection reads afresh
  };
  const Case cases[] = {
      {"no database", false,
       [](const std::string& file) { std::ofstream(file) << "not a database"; }},
      {"half", false,
       [](const std::string& file) { fs::resize_file(file, fs::file_size(file) / 2); }},
      {"garbled", false, garble},
      {"garbled while open", true, garble},
  };
  testing::TempDir sound;
  // The intact database is built once and copied for each case, so no damage carries over to the
  // next.
  kelto::testing::BuildHis(sound.path(), lot::kP3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    testing::TempDir dir;
    const std::string file = dir.path() + "/000004";
    fs::copy_file(sound.path() + "/000004", file);
    // The list of stores set aside outlives a single case, so the check below is for one more
    // entry, not for a fixed count.
    const size_t before = kv::SetAsideStores().size();
    std::unique_ptr<His> his;
    if (c.while_open) {
      his = His::Open(dir.path(), "000004", FixedNow);
      ASSERT_EQ(his->Query(10, 0, true).size(), 10u);
    }
    c.apply(file);
    // Read before anything opens or queries the file again, to compare later with the copy that
    // was set aside.
    const std::string damaged = kelto::testing::ReadAll(file);
    if (c.while_open) {
      // With the history already open, the read that meets the damage reports it; the following
      // one works on the empty replacement through the same object.
      EXPECT_EQ(kelto::testing::ErrorOf([&] { his->Query(10, 0, true); }), file + ": 存储已损坏");
    } else {
      his = His::Open(dir.path(), "000004", FixedNow);
    }
    EXPECT_EQ(Issues(his->Query(10, 0, true)), "");
    // The replacement must accept writes too, not just answer that it is empty.
    his->Add({Draw(2026001, ChinaClock(2026, 1, 1, 21, 15), "123")});
    EXPECT_EQ(Issues(his->Query(10, 0, true)), "2026001");
    const std::vector<kv::SetAside> aside = kv::SetAsideStores();
    ASSERT_EQ(aside.size(), before + 1);
    EXPECT_EQ(aside.back().path, file);
    EXPECT_TRUE(aside.back().cache);
    EXPECT_EQ(kelto::testing::ReadAll(aside.back().aside), damaged);
  }
}

}  // namespace
}  // namespace kelto::db
