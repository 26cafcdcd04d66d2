/*
 * Checks how a code with more than nine picked matches is broken into nine-pick codes. The same
 * ten-pick texts go through Split, CombRx9 and SplitFs, so the three routes are held to matching
 * counts and blanks. The last test then drives the codec through the set operations of FCode,
 * where splitting and merging start from strings and end in the set itself.
 */
#include "codec/rx9/rx9.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "codec/test_util.h"

namespace kelto::codec::rx9 {
namespace {

using namespace codec::testing;  // NOLINT(google-build-using-namespace)

// A nine-pick code leaves 14 - 9 = 5 positions blank, which is the number the split tests expect
// from this count.
int NotPlayed(codes::CodeView code) {
  return static_cast<int>(std::count(code.B().begin(), code.B().end(), sfc::kNotPlayed));
}

TEST(Rx9CodecTest, NineOfFourteen) {
  EXPECT_EQ(New()->N(), 9);
  EXPECT_EQ(New()->Len(), 14);
  EXPECT_NE(New(), New()) << "every call makes a codec";
}

TEST(Rx9CountTest, AnyNOfTheLists) {
  using codes::Positions;
  EXPECT_EQ(Count(Positions{{1, 2}, {3}}, 2), 2);
  EXPECT_EQ(Count(Positions{{1, 2}, {3}}, 5), 2) << "n past the lists: their product";
  EXPECT_EQ(Count(Positions{{1, 2}, {}, {3}}, 2), 2);
  // With n = 1 the list sizes are added: 2 + 2 + 1 = 5. With n = 0 the one empty choice counts as
  // 1.
  EXPECT_EQ(Count(Positions{{1, 2}, {3, 4}, {5}}, 1), 5);
  EXPECT_EQ(Count(Positions{{1, 2}, {3, 4}, {5}}, 0), 1);
  // C(14,9) = 2002 choices of matches, each with 3^9 = 19683 outcomes.
  EXPECT_EQ(Count(Positions(14, codes::Options{0, 1, 3}), 9), 2002 * 19683);
}

TEST(Rx9SplitTest, NineMatchBets) {
  auto codec = New();
  codes::CodeList out = DirtyList();
  codec->Split(DirtyCode(codec->New("3103103103####")), out);
  // Leaving out one of ten picks gives C(10,9) = 10 codes. The dropped pick joins the four blanks
  // already there, hence five.
  ASSERT_EQ(out.size(), 10u);
  for (size_t i = 0; i < out.size(); ++i) {
    EXPECT_FALSE(out[i].IsFs());
    EXPECT_EQ(NotPlayed(out[i]), 5);
  }
  out.Clear();
  codec->Split(codec->New("31031031######"), out);
  EXPECT_TRUE(out.empty()) << "eight picked matches make no bet";
  // "*" counts as a pick, but no bet can choose it.
  codec->Split(codec->New("*103103103####"), out);
  EXPECT_EQ(Texts(*codec, out), (std::vector<std::string>{"#103103103####"}));
}

TEST(Rx9SplitTest, CombRx9AndSplitFs) {
  auto codec = New();
  codes::FCode nine = NewFCode();
  CombRx9(DirtyCode(codec->New("3103103103####")), nine);
  std::vector<std::string> texts = Texts(nine.codec(), nine.List());
  ASSERT_EQ(texts.size(), 10u);
  // The order is fixed too: the first choice drops the last pick and the last choice drops the
  // first one.
  EXPECT_EQ(texts.front(), "310310310#####");
  EXPECT_EQ(texts.back(), "#103103103####");
  CombRx9(codec->New("31031031######"), nine);
  EXPECT_EQ(nine.Count(), 10) << "fewer than 9 picked append nothing";
  CombRx9(codec->New("310310310#####"), nine);
  // CombRx9 appends without clearing, so the earlier ten codes stay and this one lands at index
  // 10. With exactly nine picks the only choice is the code itself, in decimal bytes with 254 for
  // not played.
  EXPECT_EQ(Bytes(nine[10]),
            (std::vector<int>{3, 1, 0, 3, 1, 0, 3, 1, 0, 254, 254, 254, 254, 254}));
  EXPECT_FALSE(nine[10].IsBin());

  codes::FCode set = NewFCode();
  set.AddStr("3103103103####");
  codes::FCode singles = SplitFs(set, 0);
  ASSERT_EQ(singles.Count(), 10);
  for (size_t i = 0; i < 10; ++i) {
    EXPECT_FALSE(singles[i].IsFs());
    EXPECT_FALSE(singles[i].IsBin());
    EXPECT_EQ(NotPlayed(singles[i]), 5);
  }

  // One double match among ten picked: nine 9-choices hold it (compounds), one does not.
  set = NewFCode();
  set.AddStr("31 1 0 3 1 0 3 1 0 3 # # # #");
  codes::FCode first = SplitFs(set, 0);
  ASSERT_EQ(first.Count(), 10);
  int compounds = 0;
  for (size_t i = 0; i < 10; ++i) compounds += first[i].IsFs();
  EXPECT_EQ(compounds, 9);
  codes::FCode split = SplitFs(set, 1);
  // The nine compounds hold two bets each and the tenth code one: 9 * 2 + 1 = 19.
  EXPECT_EQ(split.Count(), 19);
  for (size_t i = 0; i < 19; ++i) EXPECT_EQ(split.codec().Count(split[i]), 1);
  EXPECT_EQ(dynamic_cast<const Codec*>(&split.codec())->N(), 9);
  EXPECT_EQ(SplitFs(set, 500).Count(), 19);

  // Through the engine's set operations.
  codes::FCode engine = NewFCode();
  engine.AddStrings(std::vector<std::string>{"3103103103####", "310310310#####"});
  engine.Split();
  // The second string is also one of the ten codes split from the first. The total is 10 + 1 = 11,
  // so Split keeps duplicates.
  EXPECT_EQ(engine.Count(), 11);
  engine = NewFCode();
  engine.AddStrings(std::vector<std::string>{"310310310#####", "110310310#####", "010310310#####",
                                             "31031031#####3"});
  // The first three codes differ at match 0 only and join there. The fourth picks another set of
  // nine matches, so it differs from them at more than one position and stays.
  engine.Merge();
  EXPECT_EQ(Texts(engine.codec(), engine.List()),
            (std::vector<std::string>{"013,1,0,3,1,0,3,1,0,#,#,#,#,#", "31031031#####3"}));
  EXPECT_EQ(engine.codec().Count(engine[0]), 3);

  Register();
  EXPECT_EQ(codes::NewCode(17)->Len(), 14);
}

}  // namespace
}  // namespace kelto::codec::rx9
