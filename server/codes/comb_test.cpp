/*
 * Pins the order, the counts and the refusals of the expansion functions, mostly on tickets small
 * enough to write out their whole result. Where the result is too long for that, the tests check
 * its size and end codes, or build the same codes by a second route: CombValue with Combination
 * for CombRx, and Combination for the fixed-length products. The limit tests on code lists also
 * check that the list is still empty after the throw.
 */
#include "codes/comb.h"

#include <gtest/gtest.h>

#include <random>

#include "lib/error.h"

namespace kelto::codes {
namespace {

// Compares codes by text and in list order, so a failure prints readable codes. The text leaves
// out the style, which needs its own check.
std::vector<std::string> Texts(const CodeList& list) {
  std::vector<std::string> out;
  for (size_t i = 0; i < list.size(); ++i) out.push_back(list[i].String());
  return out;
}

TEST(CombTest, IsFs) {
  struct Case {
    const char* text;
    bool fs;
  } cases[] = {{"01 02 03", true}, {"3(10)", true}, {"310310", false}, {"1\t2", true},
               {"1+2", true},      {"1-2", true},   {"1|2", true},     {"1,2", true}};
  for (const Case& c : cases) EXPECT_EQ(IsFs(c.text), c.fs) << c.text;
}

// Without "(" a tab does not cut, although IsFs counts it, and empty pieces are dropped. With "("
// an unclosed group is dropped, "()" gives an empty text, and a three-byte UTF-8 character outside
// brackets stays whole.
TEST(CombTest, Kh2Dh) {
  struct Case {
    const char* text;
    std::vector<std::string> want;
  } cases[] = {
      {"12,345,6", {"12", "345", "6"}},
      {"12 345 6", {"12", "345", "6"}},
      {"3,10,,1|", {"3", "10", "1"}},
      {"(31)(10)", {"31", "10"}},
      {"3(10", {"3"}},
      {"3(10)1(310)", {"3", "10", "1", "310"}},
      {"()1", {"", "1"}},
      {"1\t2-3", {"1\t2", "3"}},
      {"(1)\xE4\xB8\x80", {"1", "\xE4\xB8\x80"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Kh2Dh(c.text), c.want) << c.text;
}

TEST(CombTest, CombineInLexicographicOrder) {
  std::vector<uint8_t> n = {1, 2, 3, 4};
  EXPECT_EQ(Combine(n, 2),
            (std::vector<std::vector<uint8_t>>{{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}}));
  // k = 0 has one subset, the empty one; only k below 0 or above 4 gives none.
  EXPECT_EQ(Combine(n, 0).size(), 1u);
  EXPECT_EQ(Combine(n, 4).size(), 1u);
  EXPECT_TRUE(Combine(n, 5).empty());
  EXPECT_TRUE(Combine(n, -1).empty());
}

TEST(CombTest, CombineLtcKeepsThePlay) {
  ByteBuffer code = GetBuffer(10);
  // The numbers are 1, 9, … 73, so the last of the C(10, 5) = 252 subsets is the upper five, 41 to
  // 73.
  for (uint8_t i = 0; i < 10; ++i) code[i] = static_cast<uint8_t>(i * 8 + 1);
  code.SetStyle(5);
  CodeList out;
  CombineLtc(code, 5, out);
  ASSERT_EQ(out.size(), 252u);
  for (size_t i = 0; i < out.size(); ++i) {
    EXPECT_EQ(out[i].Style(), 5);
    EXPECT_EQ(out[i].Len(), 5);
  }
  EXPECT_EQ(out[0].String(), "01 09 17 25 33");
  EXPECT_EQ(out[251].String(), "41 49 57 65 73");
}

TEST(CombTest, CombChoosesPositionsInTheRotatedOrder) {
  Positions p = {{1}, {2}, {3}, {4}};
  std::vector<Positions> result;
  // Lexicographically the choices are 12, 13, 14, 23, 24, 34; the rotation moves 12 to the end.
  Comb(p, result, 2);
  std::vector<std::string> got;
  for (const Positions& r : result) {
    std::string s;
    for (const Options& o : r) s += o[0] == kNotPlayed ? '#' : char('0' + o[0]);
    got.push_back(s);
  }
  EXPECT_EQ(got, (std::vector<std::string>{"1#3#", "1##4", "#23#", "#2#4", "##34", "12##"}));

  std::vector<Positions> small;
  Comb(p, small, 4);
  ASSERT_EQ(small.size(), 1u);
  EXPECT_EQ(small[0], p);

  // The choices {0,2}, {0,3}, {2,3} rotate to {0,3}, {2,3}, {0,2}. Position 1 is not eligible, so
  // it is unplayed in each of them.
  std::vector<int> eligible = {0, 2, 3};
  std::vector<Positions> values = CombValue(p, 2, eligible);
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(values[0], (Positions{{1}, {kNotPlayed}, {kNotPlayed}, {4}}));
  EXPECT_EQ(values[2], (Positions{{1}, {kNotPlayed}, {3}, {kNotPlayed}}));
}

TEST(CombTest, CombRxBetsOnAnyKPlayedPositions) {
  Positions p(14, Options{kNotPlayed});
  for (int i = 0; i < 10; ++i) p[static_cast<size_t>(i)] = Options{3};
  CodeList out;
  // Leaving out one of ten played positions gives 10 codes, each with 4 + 1 = 5 unplayed bytes.
  CombRx(p, 9, out);
  ASSERT_EQ(out.size(), 10u);
  for (size_t i = 0; i < out.size(); ++i) {
    int unplayed = 0;
    for (uint8_t b : out[i].B()) unplayed += b == kNotPlayed;
    EXPECT_EQ(unplayed, 5);
  }
  Positions eight(14, Options{kNotPlayed});
  for (int i = 0; i < 8; ++i) eight[static_cast<size_t>(i)] = Options{1, 0};
  CodeList none;
  // Eight played positions cannot supply nine, so no code is made.
  CombRx(eight, 9, none);
  EXPECT_EQ(none.size(), 0u);

  Positions all(3, Options{3, 1});
  CodeList two;
  CombRx(all, 2, two);
  EXPECT_EQ(two.size(), 12u) << "3 choices × 4 products";
}

// CombRx streams what the list of choices made: the same codes in the same order, over random
// tickets with unplayed, empty and several-outcome positions, and k from 0 past the played.
TEST(CombTest, CombRxMatchesTheChoiceLists) {
  // The fixed seed makes a failing round repeatable.
  std::mt19937 rng(29);
  for (int round = 0; round < 200; ++round) {
    const size_t n = 1 + rng() % 9;
    Positions p(n);
    for (Options& o : p) {
      switch (rng() % 6) {
        case 0:
          o = {kNotPlayed};
          break;
        case 1:
          // An empty option list still counts as played below, so each choice that includes it
          // yields no codes.
          o = rng() % 4 == 0 ? Options{} : Options{0};
          break;
        default:
          for (uint8_t v : {3, 1, 0}) {
            if (rng() % 2 == 0) o.push_back(v);
          }
          if (o.empty()) o = {1};
      }
    }
    std::vector<int> played;
    for (size_t i = 0; i < n; ++i) {
      if (p[i] != Options{kNotPlayed}) played.push_back(static_cast<int>(i));
    }
    // k runs from 0 to n + 1, which covers more positions than the ticket has.
    const int k = static_cast<int>(rng() % (n + 2));
    CodeList want;
    // With fewer than k played positions the expected list stays empty, matching CombRx.
    if (k <= static_cast<int>(played.size())) {
      for (const Positions& chosen : CombValue(p, k, played)) Combination(chosen, want);
    }
    CodeList got;
    CombRx(p, k, got);
    EXPECT_EQ(Texts(got), Texts(want)) << "round " << round << " k " << k;
  }
}

TEST(CombTest, CombRxRefusesPastTheCapBeforeMaking) {
  // C(30, 15) = 155117520 choices already pass the limit, before the 3^15 products of each.
  Positions p(30, Options{3, 1, 0});
  CodeList out;
  try {
    CombRx(p, 15, out);
    ADD_FAILURE() << "no refusal";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "展开的号码超过50000000注的上限");
  }
  EXPECT_EQ(out.size(), 0u);
}

TEST(CombTest, Combination) {
  CodeList out;
  Combination({{1, 2}, {5}}, out);
  EXPECT_EQ(Texts(out), (std::vector<std::string>{"01 05", "02 05"}));
  CodeList empty_pos;
  Combination({{1}, {}}, empty_pos);
  EXPECT_EQ(empty_pos.size(), 0u);
  // The empty product is one code of length 0, unlike a position without options, which gives
  // none.
  CodeList no_pos;
  Combination({}, no_pos);
  ASSERT_EQ(no_pos.size(), 1u);
  EXPECT_EQ(no_pos[0].Len(), 0);

  CodeList marker;  // Combination uses every option, the unrolled products stop at 254
  Combination({{kNotPlayed, 1}, {2}, {3}}, marker);
  EXPECT_EQ(marker.size(), 2u);
  CodeList unrolled;
  CombinationOne({{kNotPlayed, 1}, {2}, {3}}, unrolled);
  EXPECT_EQ(Texts(unrolled), (std::vector<std::string>{"254 02 03"}));
}

TEST(CombTest, Comb14FullExpansion) {
  Positions p(14, Options{3, 1, 0});
  CodeList out;
  Comb14(p, out);
  // 3^14 codes, within the limit; the last position varies fastest, so the second code differs
  // only in its last byte.
  ASSERT_EQ(out.size(), 4782969u);
  EXPECT_EQ(out[0].String(), "03 03 03 03 03 03 03 03 03 03 03 03 03 03");
  EXPECT_EQ(out[1].String(), "03 03 03 03 03 03 03 03 03 03 03 03 03 01");
  EXPECT_EQ(out[out.size() - 1].String(), "00 00 00 00 00 00 00 00 00 00 00 00 00 00");
}

TEST(CombTest, UnrolledProductsMatchCombination) {
  for (size_t n : {3, 5, 7, 8, 12}) {
    Positions p(n);
    // Odd positions have two options and even ones a single one, so 12 positions make 2^6 = 64
    // codes.
    for (size_t i = 0; i < n; ++i) p[i] = i % 2 ? Options{4, 2} : Options{7};
    CodeList a, b;
    Combination(p, a);
    // A length added to the loop needs its case here, otherwise b stays empty and the comparison
    // fails.
    switch (n) {
      case 3:
        Comb3(p, b);
        break;
      case 5:
        Comb5(p, b);
        break;
      case 7:
        Comb7(p, b);
        break;
      case 8:
        Comb8(p, b);
        break;
      case 12:
        Comb12(p, b);
        break;
    }
    EXPECT_EQ(Texts(a), Texts(b)) << n;
  }
}

TEST(CombTest, ExpansionsOverTheLimitFail) {
  Positions p(14, Options{0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  CodeList out;
  EXPECT_THROW(Comb14(p, out), Error);
  EXPECT_THROW(Combination(p, out), Error);
  EXPECT_EQ(out.size(), 0u) << "nothing is produced before the check";
  // C(80, 40) is about 1.1e23, more than 64 bits hold, and must still be refused.
  std::vector<uint8_t> many(80);
  EXPECT_THROW(Combine(many, 40), Error);
}

TEST(CombTest, CountBig) {
  EXPECT_EQ(CountBig(5, 2), 10);
  EXPECT_EQ(CountBig(2, 5), 0);
  EXPECT_EQ(CountBig(7, 7), 1);
  EXPECT_EQ(CountBig(7, 0), 1);
  EXPECT_EQ(CountBig(-1, 0), 0);
  // Compared as text because the 24-digit value fits no built-in integer literal.
  EXPECT_EQ(CountBig(80, 40).get_str(), "107507208733336176461620");
}

}  // namespace
}  // namespace kelto::codes
