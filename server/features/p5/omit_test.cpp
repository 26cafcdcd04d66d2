/*
 * Checks the five-digit categories by the classes they give for hand-picked codes, by their counts
 * and cycles, and by their bucket texts. A 0 in a hit buffer marks a class the code falls in and a
 * 1 a class it misses; the helpers turn a buffer into a text or into the list of its zero indexes.
 * Short codes and a malformed group text are covered as well.
 */
#include "features/p5/omit.h"

#include <gtest/gtest.h>

#include <numeric>

namespace kelto::features::p5 {
namespace {

codes::ByteBuffer Code(std::initializer_list<uint8_t> digits) {
  std::vector<uint8_t> b(digits);
  return codes::ByteBuffer(b);
}

// The hit vector as a text of 0 and 1.
std::string Hits(const omit::Hit& h, const codes::ByteBuffer& code) {
  omit::OmitBuffer b = h.Hits(code);
  EXPECT_EQ(b.size(), h.Len());
  std::string s;
  for (size_t i = 0; i < b.size(); ++i) s += std::to_string(b[i]);
  return s;
}

// The classes a code falls in.
std::vector<size_t> Classes(const omit::Hit& h, const codes::ByteBuffer& code) {
  omit::OmitBuffer b = h.Hits(code);
  std::vector<size_t> out;
  for (size_t i = 0; i < b.size(); ++i) {
    if (b[i] == 0) out.push_back(i);
  }
  return out;
}

TEST(P5OmitTest, SumGroups) {
  HitHz hz;
  struct Case {
    codes::ByteBuffer code;
    size_t cls;
  };
  // The cases sit on both sides of each limit: sums 9 and 10 give classes 0 and 1, sums 35 and 36
  // give 26 and 27. The one-byte codes 20 and 45 take the path where the byte is the sum itself.
  const Case cases[] = {
      {Code({0, 0, 0, 0, 0}), 0},
      {Code({9, 9, 9, 9, 9}), 27},
      {Code({9, 0, 0, 0, 0}), 0},
      {Code({9, 1, 0, 0, 0}), 1},
      {Code({9, 9, 9, 8, 0}), 26},
      {Code({9, 9, 9, 9, 0}), 27},
      {Code({20}), 11},
      {Code({45}), 27},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Classes(hz, c.code), std::vector<size_t>{c.cls}) << c.code.String();
    EXPECT_EQ(hz.Index(c.code), static_cast<int64_t>(c.cls));
  }
  // The count table is the distribution of the 100,000 codes.
  std::vector<int64_t> counts(28, 0);
  // Leading zeros drop out of the number but add nothing to a digit sum, so 0 to 99,999 stands for
  // all five-digit codes.
  for (int n = 0; n < 100000; ++n) {
    int s = 0;
    for (int k = n; k > 0; k /= 10) s += k % 10;
    ++counts[s <= 9 ? 0 : s <= 35 ? s - 9 : 27];
  }
  int64_t total = 0;
  for (size_t i = 0; i < 28; ++i) {
    EXPECT_EQ(hz.Num(i), counts[i]) << i;
    EXPECT_DOUBLE_EQ(hz.Cycle(i), 100000.0 / counts[i]);
    total += hz.Num(i);
  }
  EXPECT_EQ(total, 100000);
  EXPECT_EQ(hz.Bucket(), "hz");
  // One past the last class reads as a count of 0.
  EXPECT_EQ(hz.Num(28), 0);
}

TEST(P5OmitTest, LastTwoAndPosition) {
  HitH2 h2;
  EXPECT_EQ(Classes(h2, Code({1, 2, 3, 4, 5})), std::vector<size_t>{45});
  EXPECT_EQ(Classes(h2, Code({0, 0, 0, 0, 7})), std::vector<size_t>{7});
  // With no fifth digit there is no last pair, so the code falls in no class.
  EXPECT_EQ(Classes(h2, Code({1, 2, 3, 4})), std::vector<size_t>{});
  EXPECT_EQ(h2.Bucket(), "h2");
  EXPECT_EQ(h2.Num(3), 1000);
  EXPECT_EQ(h2.Cycle(3), 100);

  auto dw = OmitHitDw(2);
  EXPECT_EQ(dw->Bucket(), "dw2");
  // Position 2 holds a 3, so entry 3 is the single 0.
  EXPECT_EQ(Hits(*dw, Code({1, 2, 3, 4, 5})), "1110111111");
  EXPECT_EQ(dw->Index(Code({1, 2, 3, 4, 5})), 3);
  for (size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(dw->Num(i), 10000);
    EXPECT_EQ(dw->Cycle(i), 10);
  }
  for (size_t p = 0; p < 5; ++p) EXPECT_EQ(OmitHitDw(p)->Bucket(), "dw" + std::to_string(p));
  EXPECT_EQ(Classes(*OmitHitDw(4), Code({1, 2, 3, 4})), std::vector<size_t>{});
}

TEST(P5OmitTest, PositionGroups) {
  // Two digits times the 10,000 codes per digit make 20,000, which gives the cycle of 5 checked
  // below; 45 is C(10, 2).
  HitDwZu zu(0, 2, 20000, omit::DigitSets(2));
  EXPECT_EQ(zu.Bucket(), "v8.dw10.m.2");
  EXPECT_EQ(zu.Len(), 45u);
  const std::string hits = Hits(zu, Code({3, 0, 0, 0, 0}));
  // The digit 3 pairs with nine others, so nine groups are cleared.
  EXPECT_EQ(std::count(hits.begin(), hits.end(), '0'), 9);
  for (size_t i = 0; i < 45; ++i) {
    EXPECT_EQ(hits[i] == '0', zu.code()[i].find('3') != std::string::npos) << zu.code()[i];
  }
  EXPECT_DOUBLE_EQ(zu.Cycle(0), 5);
  // The position follows "dw1" directly, so position 4 reads "dw14" and position 0 above reads
  // "dw10".
  EXPECT_EQ(HitDwZu(4, 3, 30000, omit::DigitSets(3)).Bucket(), "v8.dw14.m.3");
  // A short code marks nothing.
  EXPECT_EQ(Classes(HitDwZu(4, 1, 10000, omit::DigitSets(1)), Code({1, 2})), std::vector<size_t>{});
  // A bad text stops the table: the groups after it are never marked.
  HitDwZu cut(0, 2, 20000, {"01", "0x", "02"});
  // The drawn digit is 0, which "01" and "02" both hold; only entry 0 is cleared because the table
  // ends at "0x".
  EXPECT_EQ(Hits(cut, Code({0, 1, 2, 3, 4})), "011");
}

TEST(P5OmitTest, FirstFourGroups) {
  // 4^4 choices for the first four digits times 10 for the free fifth make 2,560.
  HitQ4Zu q4(4, 2560, omit::DigitSets(4));
  EXPECT_EQ(q4.Bucket(), "v2.q4.m.4");
  EXPECT_EQ(q4.Len(), 210u);
  EXPECT_DOUBLE_EQ(q4.Cycle(0), 39.0625);
  std::vector<size_t> one = Classes(q4, Code({1, 2, 3, 4, 9}));
  // Four distinct digits fill a group of four, so only "1234" fits; the fifth digit, 9, has no
  // say.
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(q4.code()[one[0]], "1234");
  std::vector<size_t> seven = Classes(q4, Code({1, 1, 2, 3, 0}));
  // The repeated 1 leaves one place in the group open, and any of the seven other digits can fill
  // it.
  ASSERT_EQ(seven.size(), 7u);
  for (size_t i : seven) {
    const std::string& g = q4.code()[i];
    EXPECT_TRUE(g.find('1') != g.npos && g.find('2') != g.npos && g.find('3') != g.npos) << g;
  }
  HitQ4Zu q5(5, 6250, omit::DigitSets(5));
  EXPECT_EQ(q5.Bucket(), "v2.q4.m.5");
  // A group of five holding 1, 2, 3 and 4 has one open place and six digits left for it.
  EXPECT_EQ(Classes(q5, Code({1, 2, 3, 4, 9})).size(), 6u);
  EXPECT_EQ(Classes(q4, Code({1, 2})).size(), 0u);
  // Several calls have gone through this instance by now, yet the table was built a single time.
  EXPECT_EQ(q4.builds(), 1);
}

}  // namespace
}  // namespace kelto::features::p5
