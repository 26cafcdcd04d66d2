/*
 * Exercises the route from data files to draw records: text conversion, both file readers, dating
 * and the game table. Tests of malformed input write small files into a temporary directory.
 * Others read the shipped data through testing::DataDir, so they also depend on its content, such
 * as the figures of particular issues.
 */
#include "lot/draws.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>

#include "lib/error.h"
#include "lot/time.h"
#include "testing/fixture.h"

namespace kelto::lot {
namespace {

TEST(DrawText, ConvertsNeutralForm) {
  struct Case {
    lot::ID game;
    const char* neutral;
    const char* text;
  };
  // The 7-star rows sit on both sides of the limit: a last number of 9 is joined directly, 10 is
  // the first to get a "+".
  const Case cases[] = {
      {lot::kSsq, "01 02 03 04 05 06+07", "01 02 03 04 05 06+07"},
      {lot::kDlt, "01 02 03 04 05+06 07", "01 02 03 04 05+06 07"},
      {lot::k3d, "0 7 3", "073"},
      {lot::kP5, "9 2 8 8 2", "92882"},
      {lot::kQxc, "8 5 5 8 5 1 1", "8558511"},
      {lot::kQxc, "7 8 3 8 5 6 9", "7838569"},
      {lot::kQxc, "7 8 3 8 5 6 10", "783856+10"},
      {lot::kQxc, "7 8 3 8 5 6 14", "783856+14"},
      {lot::kKl8, "06 08 15", "06 08 15"},
  };
  for (const Case& c : cases) EXPECT_EQ(DrawText(c.game, c.neutral), c.text) << c.neutral;
  // Too few fields, too many, a last field that is no number, and a negative one that parses but
  // fails the range check.
  for (const char* bad : {"1 2 3 4 5 6", "1 2 3 4 5 6 7 8", "1 2 3 4 5 6 x", "1 2 3 4 5 6 -1"}) {
    EXPECT_THROW(DrawText(lot::kQxc, bad), Error) << bad;
  }
}

TEST(ReadFigures, ReadsPublishedFiguresAndRefusesMalformedLines) {
  testing::TempDir dir;
  auto read = [&](const std::string& text) {
    const std::string path = dir.path() + "/f.csv";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // ReadFigures opens the file. Each call overwrites the previous file.
    std::ofstream(path) << "issue,sales,pool,p1_count,p1_amount,p2_count,p2_amount\n" << text;
    return ReadFigures(path);
  };
  // A compact form: sales/pool/levels as count×bonus.
  auto show = [](const Figures& f) {
    std::string out = std::to_string(f.sales) + "/" + std::to_string(f.pool);
    for (const lot::QKjLevel& l : f.levels) {
      out += fmt::format(" {}:{}x{}", l.name, l.count, l.bonus);
    }
    return out;
  };
  struct Case {
    const char* line;
    const char* shown;
  };
  // The fractions .35 and .5 cover rounding down and up. Empty pairs produce no level, but a
  // published "0,0" does, so zero winners stay distinct from unpublished ones.
  const Case cases[] = {
      {"2024085,345948072,2483142282,5,9820923,106,284252\n",
       "345948072/2483142282 一等奖:5x9820923 二等奖:106x284252"},
      {"2026095,347737104,628888733,,,,\n", "347737104/628888733"},
      {"2013002,51488516,\r\n", "51488516/0"},
      {"2020001,16754776,12856303.35\n", "16754776/12856303"},
      {"2020002,1,12856303.5\n", "1/12856304"},
      {"2020003,0,0,0,0\n", "0/0 一等奖:0x0"},
  };
  for (const Case& c : cases) {
    const FiguresByIssue got = read(c.line);
    ASSERT_EQ(got.size(), 1u) << c.line;
    EXPECT_EQ(show(got.begin()->second), c.shown) << c.line;
  }
  // "1,2,3" after the issue is half a pair by field count; with a trailing comma the field count
  // fits but the amount is missing. The two-line entry repeats issue 1, and "1.234" has too many
  // decimals.
  for (const char* bad : {"2020001\n", "2020001,x,1\n", "2020001,1,2,3\n", "2020001,1,2,3,\n",
                          "2020001,1,1.234\n", "1,1,1\n1,2,2\n", "2020001,-1,2\n"}) {
    EXPECT_THROW(read(bad), Error) << bad;
  }
  // A missing figures file is a normal case, unlike a missing draw file.
  EXPECT_TRUE(ReadFigures(dir.path() + "/none.csv").empty());
}

// The shipped 双色球 figures reach the draw records: levels where published, none after.
TEST(ReadDraws, CarryThePublishedFigures) {
  const std::vector<lot::Item> draws = ReadDraws(testing::DataDir(), lot::kSsq);
  // ADD_FAILURE records the miss without leaving the lambda, which must still return a value; the
  // empty details then fail the checks that follow.
  auto details = [&](std::int64_t issue) {
    for (const lot::Item& d : draws) {
      if (d.issue == issue) return lot::DecodeQkj(*d.value);
    }
    ADD_FAILURE() << issue;
    return lot::Qkj{};
  };
  const lot::Qkj with = details(2024085);
  EXPECT_EQ(with.sale, 345948072);
  EXPECT_EQ(with.balance, 2483142282);
  // ASSERT ends the test here on a wrong size, before the indexing below could run past the end.
  ASSERT_EQ(with.level.size(), 6u);
  EXPECT_EQ(with.level[0].name, "一等奖");
  EXPECT_EQ(with.level[0].count, 5);
  EXPECT_EQ(with.level[0].bonus, 9820923);
  EXPECT_EQ(with.level[5].name, "六等奖");
  EXPECT_EQ(with.level[5].bonus, 5);
  // Sales can be present without any prize levels.
  const lot::Qkj sales_only = details(2026095);
  EXPECT_EQ(sales_only.sale, 347737104);
  EXPECT_TRUE(sales_only.level.empty());
  // The draw itself must exist, or details reports a failure; the zeros therefore describe a
  // record without figures.
  const lot::Qkj none = details(2026096);
  EXPECT_EQ(none.sale, 0);
  EXPECT_EQ(none.balance, 0);
  EXPECT_TRUE(none.level.empty());
}

TEST(ReadCsv, ReadsLinesAndRefusesMalformedOnes) {
  testing::TempDir dir;
  auto read = [&](const std::string& text) {
    const std::string path = dir.path() + "/x.csv";
    // Binary mode keeps "\r\n" exactly as given on platforms that translate line ends.
    std::ofstream(path, std::ios::binary) << "issue,date,numbers\n" << text;
    return ReadCsv(path);
  };
  // One text covers a CRLF ending, a blank line and a last line without a newline.
  EXPECT_EQ(read("2026001,2026-01-01,1 2 3\r\n\n2026002,2026-01-02,01 02+03"),
            (std::vector<CsvDraw>{{2026001, "2026-01-01", "1 2 3"},
                                  {2026002, "2026-01-02", "01 02+03"}}));
  // A file with nothing but its header is valid and has no draws.
  EXPECT_TRUE(read("").empty());
  // The date cases fail on length: "2026-1-01" has 9 characters and "2026-01-01 21:15" has 16,
  // where 10 are required. The last entry has both commas but no numbers.
  for (const char* bad :
       {"2026001,2026-01-01", "2026001", "20x6001,2026-01-01,1 2 3", "-2026001,2026-01-01,1 2 3",
        ",2026-01-01,1 2 3", "2026001,2026-1-01,1 2 3", "2026001,2026-01-01 21:15,1 2 3",
        "2026001,2026-01-01,"}) {
    EXPECT_THROW(read(std::string(bad) + "\n"), Error) << bad;
  }
  EXPECT_THROW(ReadCsv(dir.path() + "/missing.csv"), Error);
}

TEST(ToItem, DatesAtTheGamesDrawTimeInChinaTime) {
  struct Case {
    lot::ID game;
    const char* numbers;
    const char* date;  // as the draw database stores it
    const char* code;
  };
  const Case cases[] = {
      {lot::kSsq, "01 04 16 22 26 31+04", "2026-08-20 21:15:00+08:00", "01 04 16 22 26 31+04"},
      {lot::kDlt, "04 06 08 10 14+04 05", "2026-08-20 21:25:00+08:00", "04 06 08 10 14+04 05"},
      {lot::k3d, "2 9 6", "2026-08-20 21:15:00+08:00", "296"},
      {lot::kP3, "9 5 3", "2026-08-20 21:25:00+08:00", "953"},
      {lot::kKl8, "01 02", "2026-08-20 21:30:00+08:00", "01 02"},
  };
  for (const Case& c : cases) {
    // No figures are passed, so the default null pointer is used.
    lot::Item item = ToItem(c.game, {2026096, "2026-08-20", c.numbers});
    EXPECT_EQ(item.issue, 2026096);
    EXPECT_EQ(item.code, c.code);
    EXPECT_EQ(lot::FormatSql(item.date), c.date);
    EXPECT_EQ(item.since, 0);
    // Guards the dereference on the next line.
    ASSERT_TRUE(item.value);
    // The value must decode to the same issue, code and date as the record around it.
    lot::Qkj qkj = lot::DecodeQkj(*item.value);
    EXPECT_EQ(qkj.issue, 2026096);
    EXPECT_EQ(qkj.code, c.code);
    EXPECT_EQ(qkj.date, item.date);
  }
  // The date has the right shape but is not in the calendar; the next line has a good date but a
  // game without a table entry.
  EXPECT_THROW(ToItem(lot::kSsq, {2026096, "2026-02-30", "01"}), Error);
  EXPECT_THROW(ToItem(lot::kZc, {2026096, "2026-08-20", "01"}), Error);
}

TEST(Games, AreTheNumberGamesWithADataFile) {
  // Ascending by id, since the list is taken from a sorted map.
  EXPECT_EQ(CsvGames(), (std::vector<lot::ID>{lot::k3d, lot::kSsq, lot::kDlt, lot::kP3, lot::kP5,
                                              lot::kQlc, lot::kQxc, lot::k15x5, lot::kKl8}));
  // Every listed game must have a shipped file that parses and holds at least one draw.
  for (lot::ID game : CsvGames()) {
    EXPECT_FALSE(ReadCsv(testing::DataDir() + "/" + CsvName(game)).empty()) << game;
  }
  for (lot::ID pool : {lot::kZc, lot::kJqc, lot::kBqc, lot::kRx9, lot::kZc14}) {
    EXPECT_THROW(CsvName(pool), Error) << pool;
  }
}

}  // namespace
}  // namespace kelto::lot
