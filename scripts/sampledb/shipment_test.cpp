#include "scripts/sampledb/shipment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "db/his.h"
#include "lib/error.h"
#include "lot/draws.h"
#include "lot/time.h"
#include "testing/fixture.h"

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

class Shipment : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new testing::TempDir();
    Write(testing::DataDir(), dir_->path());
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  static testing::TempDir* dir_;
};
testing::TempDir* Shipment::dir_ = nullptr;

TEST_F(Shipment, HoldsOneDrawDatabasePerNumberGameAndNothingElse) {
  // No document cache (so no marker document of any kind) and no football pool.
  std::set<std::string> expected;
  for (lot::ID game : lot::CsvGames()) expected.insert(lot::DB(game));
  EXPECT_EQ(Files(dir_->path()), expected);
  EXPECT_EQ(expected.size(), 9u);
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
    EXPECT_EQ(lot::DecodeQkj(*row.value).code, c.code) << c.issue;
  }
}

TEST_F(Shipment, IsTheSameFromOneBuildToTheNext) {
  testing::TempDir again;
  Write(testing::DataDir(), again.path());
  for (lot::ID game : lot::CsvGames()) {
    const std::string name = lot::DB(game);
    EXPECT_EQ(Bytes(fs::path(again.path()) / name), Bytes(fs::path(dir_->path()) / name)) << name;
  }
}

TEST(ShipmentWrite, RefusesAFolderThatHoldsADrawDatabase) {
  testing::TempDir dir;
  const fs::path existing = fs::path(dir.path()) / lot::DB(lot::kSsq);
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
  EXPECT_EQ(Version(data.path()), version - int(figures) + 1);
  // Published figures raise it too.
  fs::create_directory(fs::path(data.path()) / "figures");
  std::ofstream(fs::path(data.path()) / "figures" / "ssq.csv") << "issue,sales,pool\n"
                                                               << "2026096,1,2\n";
  EXPECT_EQ(Version(data.path()), version - int(figures) + 2);

  fs::remove(fs::path(data.path()) / "kl8.csv");
  EXPECT_THROW(Version(data.path()), Error);
}

}  // namespace
}  // namespace kelto::sampledb
