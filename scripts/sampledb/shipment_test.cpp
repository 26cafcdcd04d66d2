/*
 * Checks a shipment built from the real data files, from the bytes on disk up to the answers of
 * the server code over it. The Shipment fixture builds one folder that its tests share, and those
 * that build again or run the server do so in temporary folders of their own. The tests outside
 * the fixture cover the refusal to overwrite and the arithmetic of the version, the latter on a
 * copied data folder that is altered step by step.
 */
#include "scripts/sampledb/shipment.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "db/his.h"
#include "db/his_db.h"
#include "lib/error.h"
#include "lib/json.h"
#include "lot/draws.h"
#include "lot/id.h"
#include "lot/msgpack.h"
#include "lot/time.h"
#include "sync/routes.h"
#include "testing/fixture.h"
#include "tools/shrink/shrink.h"

namespace kelto::sampledb {
namespace {

namespace fs = std::filesystem;

std::set<std::string> Files(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// Reads in binary mode so that line-end bytes count as they are; a file that cannot be opened
// gives an empty string.
std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Shipped rows as "issue date code since" lines, oldest first.
std::vector<std::string> Rows(const std::vector<lot::Item>& items) {
  std::vector<std::string> out;
  for (const lot::Item& i : items) {
    out.push_back(std::to_string(i.issue) + " " + lot::FormatSql(i.date) + " " + i.code + " " +
                  std::to_string(i.since));
  }
  return out;
}

std::string WheelTables() { return testing::DataDir() + "/../wheels/tables.txt"; }

class Shipment : public ::testing::Test {
 protected:
  // Runs once, before the first test of the suite. The folder is shared, so a test that needs to
  // change files must copy them first.
  static void SetUpTestSuite() {
    dir_ = new testing::TempDir();
    Write(testing::DataDir(), dir_->path());
    WriteWheels(WheelTables(), dir_->path());
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  static testing::TempDir* dir_;
};
testing::TempDir* Shipment::dir_ = nullptr;

// Has to see the folder before a test opens a database in it, because His::Open also opens a
// document cache beside the database, and its files would add names to the list.
TEST_F(Shipment, HoldsOneDrawDatabasePerNumberGameAndTheWheelDocuments) {
  // No document cache (so no marker document of any kind) and no football pool.
  std::set<std::string> expected = {"2000000.shipped"};
  for (lot::ID game : lot::CsvGames()) expected.insert(lot::DB(game));
  EXPECT_EQ(Files(dir_->path()), expected);
  // Nine databases and the wheel documents; fewer would mean that two games share a file name.
  EXPECT_EQ(expected.size(), 10u);
  EXPECT_FALSE(expected.count(lot::DB(lot::kZc)));
}

TEST_F(Shipment, HoldsExactlyTheDrawsOfEachDataFile) {
  for (lot::ID game : lot::CsvGames()) {
    std::vector<lot::CsvDraw> csv = lot::ReadCsv(testing::DataDir() + "/" + lot::CsvName(game));
    std::vector<lot::Item> rows = db::His::Open(dir_->path(), lot::DB(game))->Query(0, 0, false);
    ASSERT_EQ(rows.size(), csv.size()) << game;
    EXPECT_EQ(rows.front().issue, csv.front().issue) << game;
    EXPECT_EQ(rows.back().issue, csv.back().issue) << game;
    EXPECT_EQ(Rows(rows), Rows(lot::ReadDraws(testing::DataDir(), game))) << game;
  }
}

TEST_F(Shipment, StoresDrawsInTheGamesDrawText) {
  struct Case {
    lot::ID game;
    std::int64_t issue;
    const char* code;
    const char* date;
  };
  // The two kQxc rows lie on either side of a change of form: seven digits at 2020100, six digits
  // and a two-digit last number at 2020101.
  const Case cases[] = {
      {lot::kSsq, 2026096, "01 04 16 22 26 31+04", "2026-08-20 21:15:00+08:00"},
      {lot::kSsq, 2003001, "10 11 12 13 26 28+11", "2003-02-23 21:15:00+08:00"},
      {lot::kDlt, 2007001, "22 24 29 31 35+04 11", "2007-05-30 21:25:00+08:00"},
      {lot::k3d, 2002001, "073", "2002-01-01 21:15:00+08:00"},
      {lot::kP3, 2004001, "192", "2004-11-14 21:25:00+08:00"},
      {lot::kP5, 2004001, "92882", "2004-11-14 21:25:00+08:00"},
      {lot::kQxc, 2020100, "5600217", "2020-10-13 21:25:00+08:00"},
      {lot::kQxc, 2020101, "369543+12", "2020-10-16 21:25:00+08:00"},
      {lot::kQlc, 2007001, "04 14 19 22 26 29 30+11", "2007-01-03 21:15:00+08:00"},
      {lot::k15x5, 2026199, "02 05 07 12 13", "2026-07-28 21:15:00+08:00"},
      {lot::kKl8, 2020001, "06 08 15 27 28 30 37 38 39 44 46 49 51 52 59 70 75 77 78 80",
       "2020-10-28 21:30:00+08:00"},
  };
  for (const Case& c : cases) {
    lot::Item row = db::His::Open(dir_->path(), lot::DB(c.game))->One(c.issue);
    EXPECT_EQ(row.code, c.code) << c.issue;
    EXPECT_EQ(lot::FormatSql(row.date), c.date) << c.issue;
    EXPECT_EQ(row.since, 0) << c.issue;  // a synchronisation replaces every shipped draw
    ASSERT_TRUE(row.value) << c.issue;
    // The packed value holds the draw a second time, so its text must agree with the row's own.
    EXPECT_EQ(lot::DecodeQkj(*row.value).code, c.code) << c.issue;
  }
}

TEST_F(Shipment, IsTheSameFromOneBuildToTheNext) {
  testing::TempDir again;
  Write(testing::DataDir(), again.path());
  WriteWheels(WheelTables(), again.path());
  std::vector<std::string> names = {WheelDocumentsName()};
  for (lot::ID game : lot::CsvGames()) names.push_back(lot::DB(game));
  for (const std::string& name : names) {
    // Whole files are compared, so a time stamp or a changed row order in them would fail here.
    EXPECT_EQ(Bytes(fs::path(again.path()) / name), Bytes(fs::path(dir_->path()) / name)) << name;
  }
}

// The server over a fresh copy of the shipment: game 0 answers the wheel list and tables.
TEST_F(Shipment, ServesTheWheelTablesOnAFreshStart) {
  testing::TempDir fresh;
  // Works on a copy because opening game 0 takes in the shipped documents and removes their file,
  // as the check after CfgDocument shows.
  for (const auto& entry : fs::directory_iterator(dir_->path())) {
    fs::copy_file(entry.path(), fs::path(fresh.path()) / entry.path().filename());
  }
  db::HisDB dbs(db::HisDB::Options{fresh.path(), {}});
  const Json list = Json::parse(sync::CfgDocument(dbs, "shrink.s"));
  EXPECT_FALSE(fs::exists(fs::path(fresh.path()) / WheelDocumentsName()));
  for (int n = 7; n <= 20; ++n) EXPECT_TRUE(list.contains("6~" + std::to_string(n))) << n;
  for (int n = 6; n <= 20; ++n) EXPECT_TRUE(list.contains("5~" + std::to_string(n))) << n;
  for (int k = 2; k <= 10; ++k) EXPECT_TRUE(list.contains(fmt::format("x{}~{}", k, k + 2))) << k;
  // 双色球's six guarantees of 8 numbers; keno pick 6 adds its own under its own key.
  std::vector<std::string> eight = list["6~8"];
  std::sort(eight.begin(), eight.end());
  EXPECT_EQ(eight, (std::vector<std::string>{"3~3", "4~3", "4~4", "5~4", "5~5", "6~5"}));
  std::vector<std::string> keno = list["x6~8"];
  std::sort(keno.begin(), keno.end());
  EXPECT_EQ(keno, (std::vector<std::string>{"2~2", "3~2", "3~3", "4~3", "4~4", "5~4", "5~5", "6~5",
                                            "7~6"}));
  // The name reads k, n, N, C: tickets of 6 out of 8 numbers such that every 5 of the 8 lie
  // together on one of them, in 12 tickets.
  const msgpack::object_handle rows = lot::UnpackOne(sync::ShrinkDocument(dbs, "6_8_5_5"));
  ASSERT_EQ(rows.get().type, msgpack::type::ARRAY);
  EXPECT_EQ(rows.get().via.array.size, 12u);

  const Json reply = tools::shrink::HandlerFs(
      R"({"c":"01 02 03 04 05 06 07 08+01","h":{"n":6,"x":5},"i":2,"f":0})", dbs);
  const std::vector<std::string> tickets = reply["c"];
  ASSERT_EQ(tickets.size(), 4u);
  std::vector<std::set<std::string>> reds;
  for (const std::string& t : tickets) {
    // Six two-digit numbers and five spaces make 17 characters and +01 three more; number i starts
    // at 3 * i.
    ASSERT_EQ(t.size(), 20u) << t;
    EXPECT_EQ(t.substr(17), "+01") << t;
    std::set<std::string> red;
    for (std::size_t i = 0; i < 6; ++i) red.insert(t.substr(i * 3, 2));
    EXPECT_EQ(red.size(), 6u) << t;
    // Two-digit texts sort like numbers, so the last one in the set is the largest.
    EXPECT_TRUE(*red.rbegin() <= "08") << t;
    reds.push_back(red);
  }
  // Every 6 of the 8 red numbers share at least 5 with one ticket.
  int subsets = 0;
  // Each mask with two bits set names the two numbers left out: 3 leaves out 01 and 02 and keeps
  // 03 to 08.
  for (int left_out = 0; left_out < 256; ++left_out) {
    if (__builtin_popcount(left_out) != 2) continue;
    ++subsets;
    std::set<std::string> six;
    for (int i = 0; i < 8; ++i) {
      if (!(left_out >> i & 1)) six.insert(fmt::format("{:02d}", i + 1));
    }
    int best = 0;
    for (const auto& red : reds) {
      int shared = 0;
      for (const std::string& x : red) shared += six.count(x) ? 1 : 0;
      best = std::max(best, shared);
    }
    EXPECT_GE(best, 5);
  }
  // 8 choose 2 is 28, which proves that the loop tested every subset.
  EXPECT_EQ(subsets, 28);
}

TEST(ShipmentWrite, RefusesAFolderThatHoldsADrawDatabase) {
  testing::TempDir dir;
  const fs::path existing = fs::path(dir.path()) / lot::DB(lot::kSsq);
  // The temporary stream is closed at the end of the statement, so the text is in the file before
  // Write runs.
  std::ofstream(existing) << "mine";
  EXPECT_THROW(Write(testing::DataDir(), dir.path()), Error);
  EXPECT_EQ(Bytes(existing), "mine");
}

TEST(ShipmentVersion, CountsTheShippedDrawsAndGrowsWithThem) {
  std::size_t draws = 0;
  std::size_t figures = 0;
  for (lot::ID game : lot::CsvGames()) {
    draws += lot::ReadCsv(testing::DataDir() + "/" + lot::CsvName(game)).size();
    figures += lot::ReadGameFigures(testing::DataDir(), game).size();
  }
  EXPECT_GT(figures, 0u);
  const int version = Version(testing::DataDir());
  EXPECT_EQ(version, kEdition * kEditionStep + int(draws + figures));
  EXPECT_GT(version, 1);  // above the version of the generated data shipped before

  testing::TempDir data;
  for (lot::ID game : lot::CsvGames()) {
    fs::copy_file(fs::path(testing::DataDir()) / lot::CsvName(game),
                  fs::path(data.path()) / lot::CsvName(game));
  }
  std::ofstream(fs::path(data.path()) / "ssq.csv", std::ios::app)
      << "2026097,2026-08-23,01 02 03 04 05 06+07\n";
  // The copy has no figures folder, so the figure lines drop out of the count and the appended
  // draw adds one.
  EXPECT_EQ(Version(data.path()), version - int(figures) + 1);
  // Published figures raise it too.
  fs::create_directory(fs::path(data.path()) / "figures");
  std::ofstream(fs::path(data.path()) / "figures" / "ssq.csv") << "issue,sales,pool\n"
                                                               << "2026096,1,2\n";
  // One more for the single figure line; the heading is not counted.
  EXPECT_EQ(Version(data.path()), version - int(figures) + 2);

  // Unlike absent figures, an absent draw file is an error.
  fs::remove(fs::path(data.path()) / "kl8.csv");
  EXPECT_THROW(Version(data.path()), Error);
}

}  // namespace
}  // namespace kelto::sampledb
