/*
 * Tests the prize checkers by scoring small sets of codes against one draw and comparing the
 * complete row list: level position, count and prize. SetOf turns texts into a set through a
 * codec, and Score resets the checker, adds the set and returns the rows, so one checker can serve
 * many cases in a test. The digit games and 快乐8 use their real codecs, while the football pools
 * use a small codec defined here. Level choice for 七星彩 and the ticket limits of 快乐8 are also
 * tested directly, without a set.
 */
#include "backtest/hit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codec/kl8/kl8.h"
#include "codec/p3/p3.h"
#include "codec/p5/p5.h"
#include "codec/qxc/qxc.h"
#include "lib/error.h"

namespace kelto::backtest {
namespace {

// Football-pool codes written one character per position: a digit is its value, "#" the
// not-played 254, "*" the any-result 255. Football pools have no codec of their own yet.
class PoolCodec : public codes::Code {
 public:
  uint8_t Len() const override { return 14; }
  codes::ByteBuffer NewDs(std::string_view text) const override {
    // The buffer takes its length from the text and not from Len(), so the eight-position pool can
    // use this codec as well.
    codes::ByteBuffer code = codes::GetBuffer(static_cast<uint8_t>(text.size()));
    for (size_t i = 0; i < text.size(); ++i) {
      code[i] = text[i] == '#' ? codes::kNotPlayed : text[i] == '*' ? kAnyResult : text[i] - '0';
    }
    return code;
  }
  void AppendString(codes::CodeView code, std::string& out) const override { out += code.String(); }
};

codes::FCode SetOf(std::shared_ptr<codes::Code> codec, const std::vector<std::string>& texts) {
  codes::FCode set(codec);
  for (const std::string& t : texts) set.Add(codec->NewDs(t).View());
  return set;
}

// Resetting first is what lets callers reuse a checker: the counts of the previous case would
// otherwise be added to this one. The rows are returned by value, so they stay valid after the
// next Reset.
Rows Score(Hit& hit, const codes::FCode& set, std::string_view draw) {
  hit.Reset();
  // The draw is read by the set's own codec, so both sides have the same form. Its buffer is a
  // temporary that lives until the end of this statement, which covers the whole Add call.
  hit.Add(set, set.codec().NewDs(draw).View());
  return hit.Hits();
}

TEST(HitTest, NewHitChoosesByGame) {
  struct Case {
    codes::GameId game;
    size_t levels;  // 0: no checker
  };
  // The ids are written as plain numbers, so a change to the constants that NewHit switches on
  // would show up here. The last five cases are ids that must give null.
  const std::vector<Case> cases = {
      {1, 3},   {4, 3}, {5, 1}, {7, 1}, {10, 6}, {17, 1}, {18, 2},
      {22, 40}, {0, 0}, {2, 0}, {6, 0}, {9, 0},  {23, 0},
  };
  for (const Case& c : cases) {
    std::unique_ptr<Hit> hit = NewHit(c.game);
    // Checks both directions at once: a checker where none is expected fails just as a missing one
    // does.
    ASSERT_EQ(hit != nullptr, c.levels > 0) << c.game;
    if (hit) {
      EXPECT_EQ(hit->Level().size(), c.levels) << c.game;
      // Only 快乐8 checks tickets.
      if (c.game != 22) {
        EXPECT_NO_THROW(hit->Check("not a ticket")) << c.game;
      }
    }
  }
}

TEST(HitTest, P3) {
  struct Case {
    std::string draw;
    std::vector<std::string> codes;
    Rows rows;
  };
  const std::vector<Case> cases = {
      // A triple wins only position by position.
      {"777", {"777", "777", "778", "787"}, {{0, 2, 1040}}},
      // A pair: permutations are group-3 winners; the straight code is level 0 only.
      {"155", {"155", "515", "551", "150", "111", "555"}, {{0, 1, 1040}, {1, 2, 346}}},
      {"515", {"155", "551"}, {{1, 2, 346}}},
      // Three distinct digits: group-6.
      {"204",
       {"204", "402", "240", "042", "024", "420", "244", "200"},
       {{0, 1, 1040}, {2, 5, 173}}},
      {"204", {"111", "205"}, {}},
  };
  // One checker runs through all the cases, so flags left from the triple draw must not affect the
  // pair draws after it.
  P3 hit;
  for (const Case& c : cases) {
    EXPECT_EQ(Score(hit, SetOf(codec::p3::New(), c.codes), c.draw), c.rows) << c.draw;
  }
  EXPECT_THAT(hit.Level(), testing::ElementsAre("直选", "组选3", "组选6"));
}

TEST(HitTest, P5) {
  P5 hit;
  codes::FCode set = SetOf(codec::p5::New(), {"12345", "12345", "12354", "02345"});
  // The repeated code counts twice; 12354 and 02345 each miss at least one position and win
  // nothing.
  EXPECT_EQ(Score(hit, set, "12345"), (Rows{{0, 2, 100000}}));
  EXPECT_EQ(hit.Info(), hit.Hits());
  // The same checker gives no rows here, which also shows that the count of 2 from the previous
  // draw is gone.
  EXPECT_EQ(Score(hit, set, "55555"), Rows{});
}

TEST(HitTest, QxcLevelByRunAndSeventh) {
  struct Case {
    const char* code;
    int level;  // -1: no prize
  };
  // All but the last few cases come in pairs that differ in the seventh position, to show what it
  // adds. 1030507 matches in positions 1, 3 and 5, but its longest run is 1, so only the seventh
  // gives it level 5.
  const std::vector<Case> cases = {
      {"1234567", 0},
      {"1234568", 1},
      {"1234507", 2},
      {"1234508", 3},
      {"0234567", 2},
      {"0234560", 3},
      {"1234007", 3},
      {"1234008", 4},
      // Positions 1-3 and 5-6 equal, 4 not: the longest run is 3.
      {"1230567", 4},
      {"1230568", 5},
      {"1200007", 5},
      {"0000007", 5},
      {"1200008", -1},
      {"1030507", 5},
      {"1030508", -1},
  };
  const auto codec = codec::qxc::New();
  codes::ByteBuffer draw = codec->NewDs("1234567");
  for (const Case& c : cases) {
    EXPECT_EQ(Qxc::LevelOf(codec->NewDs(c.code).View(), draw.View()), c.level) << c.code;
  }
  // The seventh position runs to 14 from 2020.
  EXPECT_EQ(Qxc::LevelOf(codec->NewDs("123456+14").View(), codec->NewDs("923456+14").View()), 2);
  // The seventh values 4 and 14 must differ as whole numbers: the run of six then gives level 1,
  // where an equal seventh would give level 0.
  EXPECT_EQ(Qxc::LevelOf(codec->NewDs("123456+4").View(), codec->NewDs("123456+14").View()), 1);
}

TEST(HitTest, QxcRowsInLevelOrder) {
  Qxc hit;
  codes::FCode set =
      SetOf(codec::qxc::New(), {"1230568", "1234567", "0000000", "1234568", "1230568"});
  // The rows follow the levels and not the order of the codes. The two copies of 1230568 have a
  // run of 3 and a different seventh, hence a count of 2 at level 5; 0000000 adds no row.
  EXPECT_EQ(Score(hit, set, "1234567"), (Rows{{0, 1, 5000000}, {1, 1, 0}, {5, 2, 5}}));
  EXPECT_EQ(hit.Level().back(), "六等奖");
}

TEST(HitTest, FootballPools) {
  struct Case {
    std::shared_ptr<Hit> hit;
    std::string draw;
    std::vector<std::string> codes;
    Rows rows;
  };
  // The checkers are held by shared_ptr because a vector built from a braced list copies its
  // elements, which unique_ptr would not allow.
  const std::vector<Case> cases = {
      {std::make_shared<Jqc>(), "01230123", {"01230123", "01230120", "11230123"}, {{0, 1, 0}}},
      {std::make_shared<Jqc>(), "01230123", {"01230122"}, {}},
      // Exactly nine matched positions win, however many the code plays.
      {std::make_shared<Zc9>(),
       "31031031031031",
       {"310310310#####", "31031031#####1", "3103103100####", "31031031######", "3103103103####"},
       {{0, 3, 0}}},
      // A match not played in the draw is skipped, whatever the code holds there.
      {std::make_shared<Zc9>(),
       "#1031031031031",
       {"3103103103####", "#103103103####"},
       {{0, 2, 0}}},
      {std::make_shared<Zc14>(),
       "31031031031031",
       {"31031031031031", "31031031031030", "31031031031000", "3103103103103#"},
       {{0, 1, 0}, {1, 2, 0}}},
      // A void match: every code that plays it matches there; one not played there does not.
      {std::make_shared<Zc14>(),
       "*1031031031031",
       {"01031031031031", "11031031031031", "#1031031031031", "31031031031030"},
       {{0, 2, 0}, {1, 2, 0}}},
  };
  auto codec = std::make_shared<PoolCodec>();
  for (const Case& c : cases) {
    // In the first nine-match case the codes match 9, 9, 9, 8 and 10 positions, so three win. In
    // the first Zc14 case they match 14, 13, 12 and 13, giving one winner at level 0 and two at
    // level 1.
    EXPECT_EQ(Score(*c.hit, SetOf(codec, c.codes), c.draw), c.rows) << c.draw;
  }
  EXPECT_THAT(Zc14().Level(), testing::ElementsAre("一等奖", "二等奖"));
  EXPECT_THAT(Zc9().Level(), testing::ElementsAre("一等奖"));
}

TEST(HitTest, ResetStartsANewDraw) {
  Zc14 hit;
  codes::FCode set = SetOf(std::make_shared<PoolCodec>(), {"31031031031031"});
  // The set's only code doubles as the draw, so all 14 positions match.
  codes::CodeView draw = set[0];
  hit.Add(set, draw);
  Rows first = hit.Info();
  hit.Reset();
  EXPECT_TRUE(hit.Hits().empty());
  // If Reset cleared only the rows and not the counters, this second Add would report a count of
  // 2.
  hit.Add(set, draw);
  EXPECT_EQ(hit.Hits(), first);
  EXPECT_EQ(first, (Rows{{0, 1, 0}}));
}

// A 快乐8 single bet of the play with `drawn` of its numbers among 1-20 (the draw below).
std::string Kl8Bet(int play, int drawn) {
  std::string text = std::to_string(play) + "|";
  for (int k = 0; k < play; ++k) {
    // Numbers not meant to hit start from 41 and reach at most 50, outside the draw of 1 to 20.
    // Kl8Bet(3, 2) gives 01, 02 and 43.
    int n = k < drawn ? k + 1 : 41 + k;
    text += (n < 10 ? "0" : "") + std::to_string(n) + " ";
  }
  return text;
}

constexpr const char* kKl8Draw = "01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20";

TEST(HitTest, Kl8TiersByPlay) {
  struct Case {
    int play;
    int drawn;
    int position;  // -1: no prize
  };
  // Covers the best tier of each play, low tiers and counts just below them. Plays 7 to 10 also
  // win with no number drawn, so 0 has a position there while 1, 3 or 4 may have none.
  const std::vector<Case> cases = {
      {1, 1, 0},  {1, 0, -1},   {2, 2, 1},   {2, 1, -1},  {2, 0, -1},  {3, 3, 2},   {3, 2, 3},
      {3, 1, -1}, {4, 4, 4},    {4, 2, 6},   {4, 1, -1},  {5, 5, 7},   {5, 3, 9},   {5, 2, -1},
      {6, 6, 10}, {6, 3, 13},   {6, 2, -1},  {7, 7, 14},  {7, 4, 17},  {7, 0, 18},  {7, 3, -1},
      {8, 8, 19}, {8, 4, 23},   {8, 0, 24},  {8, 1, -1},  {9, 9, 25},  {9, 4, 30},  {9, 0, 31},
      {9, 3, -1}, {10, 10, 32}, {10, 5, 37}, {10, 0, 39}, {10, 4, -1}, {10, 1, -1},
  };
  Kl8 hit;
  for (const Case& c : cases) {
    Rows rows = Score(hit, SetOf(codec::kl8::New(), {Kl8Bet(c.play, c.drawn)}), kKl8Draw);
    if (c.position < 0) {
      EXPECT_EQ(rows, Rows{}) << c.play << " " << c.drawn;
      // Skips the label check, since -1 is no valid index into the labels.
      continue;
    }
    ASSERT_EQ(rows, (Rows{{c.position, 1, 0}})) << c.play << " " << c.drawn;
    // Ties the tier table to the label list: the label at the row's position must name the number
    // of hits that won it.
    EXPECT_EQ(hit.Level()[c.position], "中" + std::to_string(c.drawn));
  }
}

TEST(HitTest, Kl8RowsOfOnePlay) {
  Kl8 hit;
  codes::FCode play10 = SetOf(codec::kl8::New(), {Kl8Bet(10, 10), Kl8Bet(10, 0), Kl8Bet(10, 5),
                                                  Kl8Bet(10, 4), Kl8Bet(10, 0), Kl8Bet(10, 9)});
  // Rows come from the best tier down, whatever the order of the codes. The two bets with no hit
  // share position 39, and the bet with four hits leaves no row.
  EXPECT_EQ(Score(hit, play10, kKl8Draw), (Rows{{32, 1, 0}, {33, 1, 0}, {37, 1, 0}, {39, 2, 0}}));
  EXPECT_EQ(hit.Level()[38], "中4");  // no tier of play 10

  // Plays 1 and 2 count the codes with every number drawn.
  codes::FCode play2 = SetOf(codec::kl8::New(), {"2|01 02", "2|01 50", "2|19 20", "2|60 61"});
  // 01 02 and 19 20 are fully drawn; 01 50 has one hit and still wins nothing.
  EXPECT_EQ(Score(hit, play2, kKl8Draw), (Rows{{1, 2, 0}}));
  codes::FCode play1 = SetOf(codec::kl8::New(), {"1|07", "1|77", "1|20"});
  EXPECT_EQ(Score(hit, play1, kKl8Draw), (Rows{{0, 2, 0}}));

  // The first code decides the play; no play size or an empty set gives nothing.
  EXPECT_EQ(Score(hit, SetOf(codec::kl8::New(), {"01 02 03", Kl8Bet(3, 3)}), kKl8Draw), Rows{});
  // Add must return before it reads the first code, as an empty set has none.
  EXPECT_EQ(Score(hit, SetOf(codec::kl8::New(), {}), kKl8Draw), Rows{});
}

TEST(HitTest, Kl8CheckLimits) {
  auto ticket = [](int play, int numbers) {
    std::string text = std::to_string(play) + "|";
    for (int n = 1; n <= numbers; ++n) text += (n < 10 ? "0" : "") + std::to_string(n) + " ";
    return text;
  };
  struct Case {
    int play;
    int numbers;
    std::string error;  // empty: accepted
  };
  // Plays 5 to 10 are tried at their limit and one number past it. Plays 4 and 1, and a ticket
  // without a play, take all 80 numbers because the limits do not apply to them.
  const std::vector<Case> cases = {
      {5, 72, ""},  {5, 73, "选五复式最多支持选择72个号码"},
      {6, 50, ""},  {6, 51, "选六复式最多支持选择50个号码"},
      {7, 37, ""},  {7, 38, "选七复式最多支持选择37个号码"},
      {8, 31, ""},  {8, 32, "选八复式最多支持选择31个号码"},
      {9, 29, ""},  {9, 30, "选九复式最多支持选择29个号码"},
      {10, 27, ""}, {10, 28, "选十复式最多支持选择27个号码"},
      {10, 10, ""}, {4, 80, ""},
      {1, 80, ""},  {0, 80, ""},
  };
  Kl8 hit;
  for (const Case& c : cases) {
    // Play 0 stands for a ticket without a play: the text is built for play 1 and its first two
    // characters, "1|", are cut off.
    std::string text = c.play > 0 ? ticket(c.play, c.numbers) : ticket(1, c.numbers).substr(2);
    try {
      hit.Check(text);
      // Reached only when Check accepts the ticket, so a case that expects an error fails here.
      EXPECT_EQ(c.error, "") << c.play << " " << c.numbers;
    } catch (const Error& e) {
      EXPECT_EQ(e.what(), c.error) << c.play << " " << c.numbers;
    }
  }
  // These are refused by the codec while it reads the text, before the limits are looked at; the
  // message repeats the ticket as it was given.
  for (const char* bad : {"5|01 81", "", "5|01 02"}) {
    try {
      hit.Check(bad);
      ADD_FAILURE() << bad;
    } catch (const Error& e) {
      EXPECT_EQ(e.what(), "无效快乐8号码: " + std::string(bad));
    }
  }
}

}  // namespace
}  // namespace kelto::backtest
