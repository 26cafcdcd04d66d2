#include "tools/analysis/rules.h"

#include <gtest/gtest.h>

#include "lot/id.h"

namespace kelto::tools::analysis {
namespace {

// One drawn number under one game's rules: its "T" and "DX" values and its hit key.
struct Case {
  int64_t game;
  uint8_t n;
  size_t p;
  Value t;
  Value dx;
  const char* hit;
};

TEST(Rules, TitlesZonesSizesAndHitKeysByGame) {
  const Case cases[] = {
      // 5+2: front big above 17, back big above 6.
      {lot::kDlt, 18, 0, {"18", 0}, {"大", 3}, "0.18"},
      {lot::kDlt, 17, 4, {"17", 0}, {"小", 4}, "0.17"},
      {lot::kDlt, 8, 5, {"08", 1}, {"大", 3}, "1.08"},
      {lot::kDlt, 8, 6, {"08", 1}, {"大", 3}, "1.08"},
      {lot::kDlt, 6, 6, {"06", 1}, {"小", 4}, "1.06"},
      // 6+1: front big above 16, the back number above 6.
      {lot::kSsq, 17, 0, {"17", 0}, {"大", 3}, "0.17"},
      {lot::kSsq, 16, 5, {"16", 0}, {"小", 4}, "0.16"},
      {lot::kSsq, 7, 6, {"07", 1}, {"大", 3}, "1.07"},
      {lot::kSsq, 6, 6, {"06", 1}, {"小", 4}, "1.06"},
      // 7-of-30: big from 16; the special place 7 alone is zone 1.
      {lot::kQlc, 16, 0, {"16", 0}, {"大", 3}, "0.16"},
      {lot::kQlc, 15, 6, {"15", 0}, {"小", 4}, "0.15"},
      {lot::kQlc, 15, 7, {"15", 1}, {"小", 4}, "1.15"},
      {lot::kQlc, 15, 8, {"15", 0}, {"小", 4}, "1.15"},
      // 20-of-80 (and every game without rules of its own): big above 40, no zone prefix.
      {lot::kKl8, 40, 0, {"40", 0}, {"小", 4}, "40"},
      {lot::kKl8, 41, 19, {"41", 0}, {"大", 3}, "41"},
      {lot::kP3, 5, 1, {"05", 0}, {"小", 4}, "05"},
      // 7-star: the first six places big from 5, the last number from 7.
      {lot::kQxc, 5, 0, {"5", 0}, {"大", 3}, "0.5"},
      {lot::kQxc, 4, 5, {"4", 0}, {"小", 4}, "5.4"},
      {lot::kQxc, 7, 6, {"7", 1}, {"大", 3}, "6.7"},
      {lot::kQxc, 6, 6, {"6", 1}, {"小", 4}, "6.6"},
      {lot::kQxc, 14, 6, {"14", 1}, {"大", 3}, "6.14"},
      // 5-digit: one-digit titles, keys like 2.5.
      {lot::kP5, 5, 2, {"5", 0}, {"大", 3}, "2.5"},
      {lot::kP5, 0, 4, {"0", 0}, {"小", 4}, "4.0"},
  };
  for (const Case& c : cases) {
    const Rules r = Rules::For(c.game);
    const std::string at =
        std::to_string(c.game) + ":" + std::to_string(c.n) + "@" + std::to_string(c.p);
    EXPECT_EQ(r.T(c.n, c.p), c.t) << at;
    EXPECT_EQ(r.DX(c.n, c.p), c.dx) << at;
    EXPECT_EQ(r.HitKey(c.n, c.p), c.hit) << at;
    EXPECT_EQ(r.Title(c.n), c.t.title) << at;
  }
}

TEST(Rules, ClassesAreTheSameForEveryGame) {
  struct Class {
    uint8_t n;
    Value jo, zh, lu;
  } cases[] = {
      {0, {"偶", 4}, {"合", 4}, {"0", 2}},  {1, {"奇", 3}, {"质", 3}, {"1", 3}},
      {2, {"偶", 4}, {"质", 3}, {"2", 4}},  {9, {"奇", 3}, {"合", 4}, {"0", 2}},
      {33, {"奇", 3}, {"合", 4}, {"0", 2}}, {79, {"奇", 3}, {"质", 3}, {"1", 3}},
      {80, {"偶", 4}, {"合", 4}, {"2", 4}},
  };
  for (const Class& c : cases) {
    EXPECT_EQ(Rules::JO(c.n), c.jo) << int(c.n);
    EXPECT_EQ(Rules::ZH(c.n), c.zh) << int(c.n);
    EXPECT_EQ(Rules::Lu012(c.n), c.lu) << int(c.n);
  }
}

}  // namespace
}  // namespace kelto::tools::analysis
