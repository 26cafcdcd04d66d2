/*
 * Checks the generated history against rules written out here a second time, apart from the
 * generator. ValidCode first matches a draw text against the game's form and then, where the form
 * is not enough, has Zones split it and Valid check each zone. The tests apply this to every draw
 * together with its issue and date, compare repeated generation, and read a written folder back
 * through the database layer.
 */
#include "sample.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>

#include "db/his_db.h"
#include "db/query_routes.h"
#include "lib/json.h"
#include "testing/fixture.h"

namespace kelto::sampledb {
namespace {

using namespace std::chrono;

// Splits the numbers of a draw text into zones at "+", each zone into its numbers.
std::vector<std::vector<int>> Zones(const std::string& code, bool digits) {
  // Starting with one zone gives a text without a plus a zone too; 01 02+03 becomes {1, 2} and
  // {3}.
  std::vector<std::vector<int>> zones(1);
  std::string cur;
  auto flush = [&] {
    if (!cur.empty()) zones.back().push_back(std::stoi(cur));
    cur.clear();
  };
  for (char c : code) {
    if (c == '+') {
      flush();
      zones.emplace_back();
    } else if (c == ' ') {
      flush();
    } else if (digits) {
      zones.back().push_back(c - '0');
    } else {
      cur += c;
    }
  }
  flush();
  return zones;
}

// Distinct, ascending, within lo..hi.
bool Valid(const std::vector<int>& zone, std::size_t count, int lo, int hi) {
  if (zone.size() != count) return false;
  for (std::size_t i = 0; i < zone.size(); ++i) {
    // Comparing with <= turns down a repeated number as well as a descending one.
    if (zone[i] < lo || zone[i] > hi || (i > 0 && zone[i] <= zone[i - 1])) return false;
  }
  return true;
}

bool ValidCode(lot::ID game, const std::string& code) {
  static const std::map<lot::ID, std::regex> forms = {
      {lot::kSsq, std::regex(R"((\d\d ){5}\d\d\+\d\d)")},
      {lot::kDlt, std::regex(R"((\d\d ){4}\d\d\+\d\d \d\d)")},
      {lot::kQlc, std::regex(R"((\d\d ){6}\d\d\+\d\d)")},
      {lot::kQxc, std::regex(R"(\d{7}|\d{6}\+1[0-4])")},
      {lot::k3d, std::regex(R"(\d{3})")},
      {lot::kP3, std::regex(R"(\d{3})")},
      {lot::kP5, std::regex(R"(\d{5})")},
      {lot::k15x5, std::regex(R"((\d\d ){4}\d\d)")},
      {lot::kKl8, std::regex(R"((\d\d ){19}\d\d)")},
  };
  // The form goes first: once it matches, z[1] exists where a case below reads it and stoi gets
  // digits only. regex_match takes the whole text, so an extra number fails too.
  if (!std::regex_match(code, forms.at(game))) return false;
  switch (game) {
    case lot::kSsq: {
      auto z = Zones(code, false);
      return Valid(z[0], 6, 1, 33) && Valid(z[1], 1, 1, 16);
    }
    case lot::kDlt: {
      auto z = Zones(code, false);
      return Valid(z[0], 5, 1, 35) && Valid(z[1], 2, 1, 12);
    }
    case lot::kQlc: {
      auto z = Zones(code, false);
      return Valid(z[0], 7, 1, 30) && Valid(z[1], 1, 1, 30) &&
             std::find(z[0].begin(), z[0].end(), z[1][0]) == z[0].end();
    }
    case lot::k15x5:
      return Valid(Zones(code, false)[0], 5, 1, 15);
    case lot::kKl8:
      return Valid(Zones(code, false)[0], 20, 1, 80);
    default:
      return true;  // digit games: the form says it all
  }
}

TEST(SampleDraws, FollowEachGamesRules) {
  const std::map<lot::ID, std::set<unsigned>> weekdays = {{lot::kSsq, {2, 4, 0}},
                                                          {lot::kDlt, {1, 3, 6}},
                                                          {lot::kQlc, {1, 3, 5}},
                                                          {lot::kQxc, {2, 5, 0}}};
  for (lot::ID game : Games()) {
    std::vector<lot::Item> draws = Draws(game);
    ASSERT_FALSE(draws.empty()) << game;
    EXPECT_EQ(draws.front().issue, 2024001) << game;
    EXPECT_EQ(lot::Day(draws.front().date).year(), 2024y);
    EXPECT_LE(sys_days{lot::Day(draws.back().date)}, sys_days{2026y / 12 / 1});
    auto it = weekdays.find(game);
    std::size_t per_week = it == weekdays.end() ? 7 : 3;
    // The span has 366 + 365 + 335 = 1066 days. Three draws a week give about 456.9, and the
    // tolerance of 3 takes up the part weeks at the ends.
    EXPECT_NEAR(double(draws.size()), 1066.0 * per_week / 7, 3) << game;  // 2024-01-01..2026-12-01
    for (std::size_t i = 0; i < draws.size(); ++i) {
      const lot::Item& d = draws[i];
      ASSERT_TRUE(ValidCode(game, d.code)) << game << " " << d.code;
      EXPECT_EQ(d.date.offset, lot::kChinaOffset);
      if (it != weekdays.end()) {
        EXPECT_TRUE(it->second.count(weekday{sys_days{lot::Day(d.date)}}.c_encoding())) << d.issue;
      }
      if (i > 0) {
        const lot::Item& prev = draws[i - 1];
        bool new_year = d.issue / 1000 != prev.issue / 1000;
        // A year change must restart at 1 in the very next year: 2024366 is followed by 2025001,
        // but 2024001 by 2024002.
        EXPECT_EQ(d.issue, new_year ? (prev.issue / 1000 + 1) * 1000 + 1 : prev.issue + 1);
        EXPECT_EQ(int(lot::Day(d.date).year()), d.issue / 1000);
      }
    }
  }
}

TEST(SampleDraws, AreDeterministic) {
  for (lot::ID game : Games()) EXPECT_EQ(Draws(game), Draws(game)) << game;
  EXPECT_EQ(Draws(lot::kSsq).front().code, Draws(lot::kSsq).front().code);
  // Two games of the same form must not share draws. Two draws are joined because a single
  // three-digit one could agree by chance.
  EXPECT_NE(Draws(lot::k3d).front().code + Draws(lot::k3d)[1].code,
            Draws(lot::kP3).front().code + Draws(lot::kP3)[1].code);
}

TEST(SampleDraws, WrittenDatabasesAreMarked) {
  testing::TempDir dir;
  Write(dir.path());
  db::HisDB dbs({dir.path(), {}});
  for (lot::ID game : Games()) {
    // Expects every draw back, so here the zero bounds leave nothing out.
    EXPECT_EQ(dbs.Get(game).Query(0, 0, true).size(), Draws(game).size());
    db::Params args = {{"id", std::to_string(game)}, {"k", kMarkerKey}};
    Json marker = Json::parse(db::QueryCache(dbs, args));
    EXPECT_EQ(marker["sample"], true);
    EXPECT_EQ(marker["text"], "示例数据");
  }
  // Game 0 has a marker of its own though Games does not list it.
  EXPECT_EQ(Json::parse(db::QueryCache(dbs, {{"id", "0"}, {"k", "sample"}}))["version"], kVersion);
}

}  // namespace
}  // namespace kelto::sampledb
