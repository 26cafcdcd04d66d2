/*
 * Runs the query routes against game databases in a temporary directory, under a fixed clock, and
 * compares the replies as text. RoutesTest seeds a few draws and documents, LastTest adds draws
 * for more games on top of it, and StoredIssuesTest builds the shipped histories. Issues shortens
 * a reply to its issue numbers and ErrorOf turns a thrown Error into its message, so that most
 * expectations are plain strings. The expected values follow from the seed and the clock, so a
 * change to either must be carried through the tables.
 */
#include "db/query_routes.h"

#include <gtest/gtest.h>

#include "lib/error.h"
#include "testing/fixture.h"

namespace kelto::db {
namespace {

using lot::ChinaClock;

using kelto::testing::FixedNow;

Params Args(std::initializer_list<std::pair<const char*, const char*>> pairs) {
  Params p;
  // Keys and values are copied into the map, so a caller may pass pointers into temporaries.
  for (auto [k, v] : pairs) p.emplace(k, v);
  return p;
}

// A draw record whose sales figure is the issue's last three digits.
lot::Item SoldDraw(std::int64_t issue, lot::Time date, std::string code) {
  lot::Qkj q;
  q.issue = issue;
  q.date = date;
  q.code = std::move(code);
  // For 26180 this is 180, the "s" that the details reply must show.
  q.sale = issue % 1000;
  return lot::DbItem(q);
}

// The issues of a JSON array of draw records, or of [{"v": draw, "i": game}].
std::string Issues(const Json& list) {
  // Keeps a null reply apart from an empty array, which comes out as "".
  if (list.is_null()) return "null";
  std::string out;
  for (const Json& e : list) {
    // A wrapped entry is written with its game, as in "2:2026110", and a bare draw as "2026110".
    std::string one = e.contains("v") ? std::to_string(e["i"].get<int>()) + ":" +
                                            std::to_string(e["v"]["i"].get<std::int64_t>())
                                      : std::to_string(e["i"].get<std::int64_t>());
    out += (out.empty() ? "" : ",") + one;
  }
  return out;
}

// Catches Error alone. An exception of another type escapes and fails the test, so even a check
// against "(no error)" proves the type.
std::string ErrorOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const Error& e) {
    return e.what();
  }
  return "(no error)";
}

class RoutesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Game 2: issues 2026101..2026110 every other day up to 2026-11-28, plus the announced
    // 2026111 of 2026-12-01. Game 6: one pool draw. Documents for games 0, 7, 19, 20.
    std::vector<lot::Item> ssq;
    // The dates run 10, 12 .. 28 November while the issues rise by one, so the newest draw is also
    // the highest issue.
    for (int i = 0; i < 10; ++i) {
      ssq.push_back(
          SoldDraw(2026101 + i, ChinaClock(2026, 11, 10 + 2 * i, 21, 15), "01 02 03 04 05 06+07"));
    }
    // The empty code marks a draw not yet held: the history queries must leave it out, while the
    // issue list must show it.
    ssq.push_back(SoldDraw(2026111, ChinaClock(2026, 12, 1, 21, 15), ""));
    dbs_.Get(2).Add(ssq);
    // Pool issues have five digits here. Requests for games 17 and 18 also reach this row.
    dbs_.Get(6).Add({SoldDraw(26180, ChinaClock(2026, 11, 30, 22, 0), "31013310130131")});
    dbs_.Get(0).storage().Put(Cache{"k1", "doc-k1", 0, false});
    const char* odds = R"({"a":{"w":1.5},"b":[2],"c":3})";
    // Game 7 gets the same document as game 20 to show that "i" has no effect outside the two pool
    // games.
    for (lot::ID id : {7, 20}) dbs_.Get(id).storage().Put(Cache{"odds.o", odds, 0, false});
    // An array document, whose elements are selected by index instead of by name.
    dbs_.Get(20).storage().Put(Cache{"list.o", R"([{"x":1},{"x":2}])", 0, false});
    // Two elements share id 3 and one has none, which covers repeated matches and the default id
    // 0.
    const char* matches = R"([{"id":3,"n":"a"},{"id":4},{"n":"no id"},{"id":3,"n":"b"}])";
    dbs_.Get(19).storage().Put(Cache{"day.m", matches, 0, false});
    // Valid JSON of the wrong shape; the next document is not JSON at all. Both must fail in a
    // selection.
    dbs_.Get(19).storage().Put(Cache{"bad.m", R"({"id":3})", 0, false});
    dbs_.Get(19).storage().Put(Cache{"text.m", "not json", 0, false});
  }

  // Declared before dbs_, which takes its path. Members are destroyed in reverse order, so the
  // directory also outlasts the databases.
  testing::TempDir dir_;
  HisDB dbs_{{dir_.path(), FixedNow}};
};

// The announced 2026111 appears in none of these replies, since the history holds drawn rows. An
// "issue" of 0, -5 or "x" falls back to the history query.
TEST_F(RoutesTest, QueryHistory) {
  struct Case {
    Params args;
    const char* want;
  };
  // Mode 6 with "3,8" finds 2026108 and 2026103 by their last digit. Mode 4 without a year takes
  // 2026 from the fixture's clock. A game without draws gives an empty array, not null.
  const Case cases[] = {
      {Args({{"id", "2"}, {"limit", "3"}}), "2026110,2026109,2026108"},
      {Args({{"id", "2"}, {"limit", "3"}, {"desc", "false"}}), "2026101,2026102,2026103"},
      {Args({{"id", " 2 "}, {"limit", "2"}, {"issue", "0"}}), "2026110,2026109"},
      {Args({{"id", "2"}, {"limit", "2"}, {"issue", "-5"}}), "2026110,2026109"},
      {Args({{"id", "2"}, {"limit", "2"}, {"issue", "x"}}), "2026110,2026109"},
      {Args({{"id", "2"}, {"by", "6"}, {"issue_wei", "3,8"}}), "2026108,2026103"},
      {Args({{"id", "2"}, {"by", "4"}}),
       "2026110,2026109,2026108,2026107,2026106,2026105,"
       "2026104,2026103,2026102,2026101"},
      {Args({{"id", "2"}, {"by", "4"}, {"year", "2025"}}), ""},
      {Args({{"id", "3"}}), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Issues(QueryV2(dbs_, c.args)), c.want);
  // The list form leaves out the sales figure, although the seeded record has one (110).
  EXPECT_EQ(DumpJson(QueryV2(dbs_, Args({{"id", "2"}, {"limit", "1"}}))),
            R"([{"i":2026110,"d":"2026-11-28T21:15:00+08:00","c":"01 02 03 04 05 06+07"}])");
}

TEST_F(RoutesTest, QueryDetails) {
  // Asked as game 18 and answered from game 6. Unlike the list form, the details include the sales
  // figure.
  Json details = QueryV2(dbs_, Args({{"id", "18"}, {"issue", "26180"}}));
  EXPECT_EQ(DumpJson(details),
            R"({"c":"31013310130131","d":"2026-11-30T22:00:00+08:00","i":26180,"s":180})");
  EXPECT_EQ(ErrorOf([&] { QueryV2(dbs_, Args({{"id", "2"}, {"issue", "2026999"}})); }), kNoRows);
  // A bad history query fails while its arguments are read, and the message reaches the caller
  // unchanged.
  EXPECT_EQ(ErrorOf([&] {
              QueryV2(dbs_, Args({{"id", "2"}, {"by", "6"}, {"issue_wei", ""}}));
            }),
            "查询尾号至少选一个");
  EXPECT_EQ(ErrorOf([&] { QueryV2(dbs_, Args({{"id", "99"}})); }), "暂不支持的彩种");
}

TEST_F(RoutesTest, RawDocument) {
  EXPECT_EQ(QueryCache(dbs_, Args({{"id", "0"}, {"k", "k1.s"}})), "doc-k1");
  EXPECT_EQ(QueryCache(dbs_, Args({{"k", "k1"}})), "doc-k1");  // no id is game 0
  EXPECT_EQ(QueryCache(dbs_, Args({{"id", "0"}, {"k", ""}})), "");
  EXPECT_EQ(ErrorOf([&] {
              QueryCache(dbs_, Args({{"id", "0"}, {"k", "k2"}}));
            }),
            "找不到查询的内容");
  // An unknown game wins over the empty key here; the odds route decides the other way round.
  EXPECT_EQ(ErrorOf([&] { QueryCache(dbs_, Args({{"id", "99"}, {"k", ""}})); }), "暂不支持的彩种");
}

TEST_F(RoutesTest, OddsDocument) {
  struct Case {
    Params args;
    const char* want;
  };
  // The members come back in the order asked, so "c,a" puts c first. In the array document "1,x,5"
  // finds index 1 alone: x is no number and 5 lies past the end. The last row shows that an empty
  // key answers before the unknown game 99 is noticed.
  const Case cases[] = {
      {Args({{"id", "20"}, {"k", "odds"}, {"i", "c,a"}}), R"({"c":3,"a":{"w":1.5}})"},
      {Args({{"id", "20"}, {"k", "odds"}, {"i", "b,z,b"}}), R"({"b":[2]})"},
      {Args({{"id", "20"}, {"k", "odds"}}), R"({"a":{"w":1.5},"b":[2],"c":3})"},
      {Args({{"id", "7"}, {"k", "odds"}, {"i", "c,a"}}), R"({"a":{"w":1.5},"b":[2],"c":3})"},
      {Args({{"id", "20"}, {"k", "list"}, {"i", "1,x,5"}}), R"({"1":{"x":2}})"},
      {Args({{"id", "99"}, {"k", ""}}), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(QueryCacheOdds(dbs_, c.args), c.want);
  EXPECT_EQ(ErrorOf([&] {
              QueryCacheOdds(dbs_, Args({{"id", "20"}, {"k", "none"}}));
            }),
            "找不到查询的内容");
}

TEST_F(RoutesTest, MatchDocument) {
  struct Case {
    Params args;
    const char* want;
  };
  // The result follows the document's order, and the repeated 3 doubles each match. Asking for 0
  // picks the element without an id. Numbers that cannot be read leave an empty array.
  const Case cases[] = {
      {Args({{"id", "19"}, {"k", "day"}, {"i", "3,x,3"}}),
       R"([{"id":3,"n":"a"},{"id":3,"n":"a"},{"id":3,"n":"b"},{"id":3,"n":"b"}])"},
      {Args({{"id", "19"}, {"k", "day"}, {"i", "4,0"}}), R"([{"id":4},{"n":"no id"}])"},
      {Args({{"id", "19"}, {"k", "day"}, {"i", "x"}}), "[]"},
      {Args({{"id", "19"}, {"k", ""}}), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(QueryCacheMatch(dbs_, c.args), c.want);
  // This route opens the game first, so the empty key does not hide the unknown game.
  EXPECT_EQ(ErrorOf([&] {
              QueryCacheMatch(dbs_, Args({{"id", "99"}, {"k", ""}}));
            }),
            "暂不支持的彩种");
  // Only the fact that an Error is thrown is fixed here, not its wording.
  EXPECT_NE(ErrorOf([&] {
              QueryCacheMatch(dbs_, Args({{"id", "19"}, {"k", "bad"}, {"i", "3"}}));
            }),
            "(no error)");
  EXPECT_NE(ErrorOf([&] {
              QueryCacheMatch(dbs_, Args({{"id", "19"}, {"k", "text"}, {"i", "3"}}));
            }),
            "(no error)");
}

TEST_F(RoutesTest, IssuesOnSale) {
  // The seven-day window starts after 2026107 of 22 November and no later than 2026108 of 24
  // November, so three drawn rows and the announced one remain. The fixture's clock must stay
  // within the span that gives this result.
  EXPECT_EQ(QueryIssue(dbs_, Args({{"id", "2"}})),
            R"([{"i":2026108,"d":"2026-11-24T21:15:00+08:00"},)"
            R"({"i":2026109,"d":"2026-11-26T21:15:00+08:00"},)"
            R"({"i":2026110,"d":"2026-11-28T21:15:00+08:00"},)"
            R"({"i":2026111,"d":"2026-12-01T21:15:00+08:00"}])");
  // With neither rows on sale nor stored draws the answer is the text "null", not an empty array.
  EXPECT_EQ(QueryIssue(dbs_, Args({{"id", "9"}})), "null");
}

// The stored histories as shipped (every number game of data/draws), months after the newest
// draw: Thursday 2026-12-17 12:00 China time.
class StoredIssuesTest : public ::testing::Test {
 protected:
  // Late enough that no shipped draw falls within the seven days of the issue list, which forces
  // the fallback to stored draws.
  static std::chrono::system_clock::time_point Now() {
    return std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        ChinaClock(2026, 12, 17, 12, 0).utc);
  }
  void SetUp() override {
    // Builds the files before a test first asks dbs_ for a game.
    for (lot::ID game : lot::CsvGames()) testing::BuildHis(dir_.path(), game);
  }

  // The issues of the answer, "issue@MM-DD HH:MM" for the last one.
  std::string Answer(lot::ID game) {
    const std::string text = QueryIssue(dbs_, Args({{"id", std::to_string(game).c_str()}}));
    const Json list = ParseJson(text);
    // Must come before back(), which needs a non-empty list.
    if (list.is_null()) return "null";
    std::string out = Issues(list);
    const std::string date = list.back()["d"].get<std::string>();
    // Skips "2026-" and keeps eleven characters: "2026-08-23T21:15:00+08:00" becomes
    // "08-23T21:15".
    return out + "@" + date.substr(5, 11);
  }

  testing::TempDir dir_;
  HisDB dbs_{{dir_.path(), Now}};
};

// Each row gives the next issue and its draw time; the eight stored issues before it are derived
// by counting back. If newer draws are added to the shipped data, the rows must move with them.
TEST_F(StoredIssuesTest, NumberGamesListTheirNewestDrawsAndTheNextIssue) {
  struct Case {
    lot::ID game;
    std::int64_t next;
    const char* draw;  // the next draw: the game's next draw day at its draw time
  };
  const Case cases[] = {
      {lot::kSsq, 2026097, "08-23T21:15"},   // Thursday's draw, then Sunday
      {lot::kDlt, 2026096, "08-24T21:25"},   // Saturday's, then Monday
      {lot::k3d, 2026222, "08-20T21:15"},    // daily
      {lot::kP3, 2026217, "08-15T21:25"},    //
      {lot::kP5, 2026211, "08-09T21:25"},    //
      {lot::kQlc, 2026126, "11-02T21:15"},   // Friday's, then Monday
      {lot::kQxc, 2026094, "08-16T21:25"},   // Friday's, then Sunday
      {lot::k15x5, 2026236, "09-03T21:15"},  //
      {lot::kKl8, 2026222, "08-20T21:30"},   //
  };
  for (const Case& c : cases) {
    std::string want;
    // Nine issues in all: for 2026097 the list runs from 2026089 to 2026097. This works because
    // none of the rows crosses a year.
    for (std::int64_t i = c.next - 8; i <= c.next; ++i) {
      want += (want.empty() ? "" : ",") + std::to_string(i);
    }
    EXPECT_EQ(Answer(c.game), want + "@" + c.draw) << c.game;
  }
  // The first 46 characters are exactly the opening bracket and the first element. They show that
  // the list starts with the oldest of the eight draws, with its own date.
  EXPECT_EQ(QueryIssue(dbs_, Args({{"id", "2"}})).substr(0, 46),
            R"([{"i":2026089,"d":"2026-08-04T21:15:00+08:00"})");
  for (lot::ID game : {6, 7, 8, 17, 18, 19, 20}) EXPECT_EQ(Answer(game), "null") << game;
}

TEST_F(StoredIssuesTest, SynchronisedRowsComeFirst) {
  // An announced row within the window answers alone, as the data server brought it.
  dbs_.Get(lot::kSsq).Add({SoldDraw(2026145, ChinaClock(2026, 12, 17, 21, 15), "")});
  // One announced row is enough to suppress the eight stored draws, so the two sources are not
  // mixed.
  EXPECT_EQ(QueryIssue(dbs_, Args({{"id", "2"}})),
            R"([{"i":2026145,"d":"2026-12-17T21:15:00+08:00"}])");
}

TEST(StoredIssues, NextIssueAcrossTheYearAndWithoutKnownDrawDays) {
  // Weeks later, nothing is on sale. 2026-12-31 is a Thursday: the next 双色球 draw is on Sunday
  // 2027-01-03, the year's first. Game 3's next draw stays in its year. Game 12 has no known
  // draw days: a day later.
  testing::TempDir dir;
  // The clock stands at 1 February 2027, more than seven days after the draws added below, so
  // nothing is on sale.
  HisDB dbs({dir.path(), [] {
               return std::chrono::time_point_cast<std::chrono::system_clock::duration>(
                   ChinaClock(2027, 2, 1).utc);
             }});
  dbs.Get(lot::kSsq).Add({SoldDraw(2026149, ChinaClock(2026, 12, 29, 21, 15), "01"),
                          SoldDraw(2026150, ChinaClock(2026, 12, 31, 21, 15), "02")});
  dbs.Get(lot::kDlt).Add({SoldDraw(2026149, ChinaClock(2026, 12, 12, 21, 25), "01")});
  dbs.Get(lot::k11x5).Add({SoldDraw(2026300, ChinaClock(2026, 11, 30, 22, 0), "01")});
  // The newest issue gives 2026150 / 1000 = 2026, and the next draw falls in 2027, so the number
  // restarts at 2027001.
  EXPECT_EQ(QueryIssue(dbs, Args({{"id", "2"}})),
            R"([{"i":2026149,"d":"2026-12-29T21:15:00+08:00"},)"
            R"({"i":2026150,"d":"2026-12-31T21:15:00+08:00"},)"
            R"({"i":2027001,"d":"2027-01-03T21:15:00+08:00"}])");
  // The clock is already in 2027, yet the next issue stays 2026150: the year of the next draw
  // counts, not today's.
  EXPECT_EQ(QueryIssue(dbs, Args({{"id", "3"}})),
            R"([{"i":2026149,"d":"2026-12-12T21:25:00+08:00"},)"
            R"({"i":2026150,"d":"2026-12-14T21:25:00+08:00"}])");
  EXPECT_EQ(QueryIssue(dbs, Args({{"id", "12"}})),
            R"([{"i":2026300,"d":"2026-11-30T22:00:00+08:00"},)"
            R"({"i":2026301,"d":"2026-12-01T22:00:00+08:00"}])");
}

class LastTest : public RoutesTest {
 protected:
  void SetUp() override {
    // The base seed supplies games 2 and 6, which the loop below leaves out but the expected lists
    // contain.
    RoutesTest::SetUp();
    std::int64_t issue = 2026001;
    // The order is that of the reply without games 2 and 6. Game 1 gets 2026001 and 2026002, game
    // 22 gets 2026002 and 2026003, and so on up to 2026011 for game 7, so a swapped game or a
    // wrong offset shows in the text.
    for (lot::ID id : {1, 22, 9, 11, 4, 5, 10, 3, 8, 7}) {
      dbs_.Get(id).Add({SoldDraw(issue, ChinaClock(2026, 11, 1, 21, 15), "1"),
                        SoldDraw(issue + 1, ChinaClock(2026, 11, 2, 21, 15), "2")});
      ++issue;  // a different newest issue per game
    }
  }

  std::string Last(const Params& args, std::optional<std::string> box) {
    return Issues(QueryNewV2(dbs_, args, [&](std::string_view key) {
      // Checked when the reader is called, which does not happen if the request names its games.
      EXPECT_EQ(key, "user.001");
      return box;
    }));
  }

  // The inner object is passed as text and dump escapes it, which gives the nested form the
  // settings use. The other member shows that unrelated settings do no harm.
  static std::string Box(const char* active) {
    Json box = {{"theme", 1}, {"lot.active", active}};
    return box.dump();
  }
};

TEST_F(LastTest, GameLists) {
  // The full reply in the home page's order. Game 6 stands once for both of its pool games.
  const char* kAll =
      "1:2026002,2:2026110,22:2026003,9:2026004,11:2026005,4:2026006,5:2026007,10:2026008,"
      "3:2026009,6:26180,8:2026010,7:2026011";
  // Switching off every game does not empty the reply: an empty selection falls back to the full
  // list.
  const char* kAllInactive =
      R"({"1":false,"2":false,"3":false,"4":false,"5":false,"6":false,"7":false,"8":false,)"
      R"("9":false,"10":false,"11":false,"17":false,"18":false,"22":false})";
  struct Case {
    const char* name;
    Params args;
    std::optional<std::string> box;
    const char* want;
  };
  // A 0 or the text "true" switches a game off just as false does. With 18 off, game 6 stays
  // because 17 is still active. Named games keep their order and duplicates, an unknown 99 is
  // dropped, and a reply with no game left is null.
  const Case cases[] = {
      {"no box value", {}, std::nullopt, kAll},
      {"box not JSON", {}, "{", kAll},
      {"lot.active not JSON", {}, Box("{"), kAll},
      {"every game inactive", {}, Box(kAllInactive), kAll},
      {"2 false, 22 as 0",
       {},
       Box(R"({"2":false,"22":0,"17":true})"),
       "1:2026002,9:2026004,11:2026005,4:2026006,5:2026007,10:2026008,3:2026009,6:26180,"
       "8:2026010,7:2026011"},
      {"18 inactive, 17 active",
       {},
       Box(R"({"18":false,"3":"true"})"),
       "1:2026002,2:2026110,22:2026003,9:2026004,11:2026005,4:2026006,5:2026007,10:2026008,"
       "6:26180,8:2026010,7:2026011"},
      {"listed", Args({{"id", "17,18"}}), std::nullopt, "6:26180,6:26180"},
      {"listed with blanks", Args({{"id", "3, 2,99"}}), std::nullopt, "3:2026009,2:2026110"},
      {"listed offset", Args({{"id", "2,1"}, {"of", "1"}}), std::nullopt, "2:2026109,1:2026001"},
      {"empty first piece", Args({{"id", ",2"}}), std::nullopt, kAll},
      {"nothing answers", Args({{"id", "99"}}), std::nullopt, "null"},
  };
  for (const Case& c : cases) EXPECT_EQ(Last(c.args, c.box), c.want) << c.name;
}

TEST_F(LastTest, Shape) {
  // The empty reader is acceptable because "id" is given and the settings are not needed.
  EXPECT_EQ(
      DumpJson(QueryNewV2(dbs_, Args({{"id", "2"}}), nullptr)),
      R"([{"v":{"i":2026110,"d":"2026-11-28T21:15:00+08:00","c":"01 02 03 04 05 06+07"},"i":2}])");
  // Game 2 has ten drawn rows, so offsets 0 to 9 answer and 10 is the first that fails. The
  // announced row does not count.
  EXPECT_EQ(ErrorOf([&] { QueryNew(dbs_, 2, 10); }), "找不到查询的内容");
}

TEST(Active, Rule) {
  // Stores the argument as a text member, the form Active expects; the row with a nested object
  // bypasses this helper on purpose.
  auto box = [](const char* active) { return Json{{"lot.active", active}}.dump(); };
  struct Case {
    std::optional<std::string> box;
    bool want;
  };
  // Damaged or missing settings leave the game active, as does a list that names other games. Once
  // game 2 is named, any value here other than true makes it inactive.
  const Case cases[] = {
      {std::nullopt, true},
      {"not json", true},
      {R"({"x":1})", true},
      {R"({"lot.active":{"2":false}})", true},  // not a text
      {box("{"), true},
      {box(R"({"3":false})"), true},
      {box(R"({"2":true})"), true},
      {box(R"({"2":false})"), false},
      {box(R"({"2":null})"), false},
      {box(R"({"2":0})"), false},
      {box(R"({"2":"true"})"), false},
  };
  for (const Case& c : cases) EXPECT_EQ(Active(2, c.box), c.want) << c.box.value_or("(none)");
}

}  // namespace
}  // namespace kelto::db
