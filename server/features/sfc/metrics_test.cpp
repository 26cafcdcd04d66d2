/*
 * Checks the outcome metrics on fixed codes, mostly through tables in which a row holds its input,
 * the metric with its printed name and the wanted result, and one loop runs the rows. Separate
 * tests cover codes without a played entry, the run lists, the standard deviation and the parity
 * limit. Many codes place 254 or 255 between played entries to pin down the skipping rules.
 */
#include "features/sfc/metrics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace kelto::features::sfc {
namespace {

using Code = std::vector<uint8_t>;
using IntMetric = int64_t (*)(Outcomes);

struct IntCase {
  Code code;
  const char* metric;
  IntMetric f;
  int64_t want;
};

// Expands to two initialisers, the name as text and the function itself, so metric must stand
// directly before f in both case structs.
#define M(f) #f, f

TEST(MetricsTest, IntegerMetrics) {
  const Code alt = {3, 1, 3, 1, 3};
  const Code skip = {3, 254, 254, 3};
  // The 254 does not split the first run, so the runs of 3 have the lengths 3 and 1.
  const Code runs = {3, 3, 254, 3, 1, 3};
  const IntCase cases[] = {
      {alt, M(Dd), 4},
      {alt, M(Lh), 0},
      {alt, M(LsMax), 1},
      {alt, M(SJgMax), 1},
      {alt, M(SJgMin), 1},
      {alt, M(Lsp), 5},
      {alt, M(Lsf), 0},   // no loss is played
      {alt, M(DdJo), 0},  // 3 and 1 are both odd
      {alt, M(DdDx), 4},
      {skip, M(SJgMin), 0},
      {skip, M(Dd), 0},
      {skip, M(Lh), 1},
      {skip, M(Wjh), 9},
      {runs, M(LsMax), 3},
      {runs, M(LsMin), 1},
      {{255}, M(Sum), 255},
      {{255}, M(SumWei), 5},
      {{255}, M(SumHome), 0},
      {{0, 0, 0}, M(SumHome), 0},
      {{0, 0, 0}, M(SumAway), 9},
      {{1, 1}, M(SumHome), 2},
      {{1, 1}, M(SumAway), 2},
      {{3, 1, 254, 0, 0, 1}, M(DdJo), 2},  // odd, odd, even, even, odd
      {{3, 1, 254, 0, 0, 1}, M(Dd), 3},
      {{3, 0, 1, 254, 0}, M(N30Diff), -1},
      {{3, 1, 0, 1}, M(Lhjh), 3},
      {{3, 1, 0, 1}, M(Ljjh), 4},
      {{0, 3, 0, 1, 1, 0}, M(FJgMax), 2},
      {{0, 3, 0, 1, 1, 0}, M(FJgMin), 1},
      {{1, 0, 3, 0, 0, 1}, M(Lpf), 3},
      {{1, 1, 3, 0, 0, 1}, M(Lpf), 3},
  };
  for (const IntCase& c : cases) {
    EXPECT_EQ(c.f(c.code), c.want) << c.metric << " of " << ::testing::PrintToString(c.code);
  }
}

TEST(MetricsTest, EmptyAndUnplayedCodesGiveZero) {
  // The entries must fit IntMetric, so the run lists and StdDev, which have other signatures, are
  // checked apart below.
  const IntMetric all[] = {
      N3,     N1,     N0,     N31,    N30,    N10,    N31Diff, N30Diff, N10Diff, Dd,   DdJo,
      DdDx,   Lh,     LsMax,  LpMax,  LfMax,  LsMin,  LpMin,   LfMin,   Lsp,     Lsf,  Lpf,
      SJgMax, PJgMax, FJgMax, SJgMin, PJgMin, FJgMin, SumHome, SumAway, Lhjh,    Ljjh, Wjh};
  for (const Code& code : {Code{}, Code{254, 254, 254}, Code{254, 255, 254, 255}}) {
    for (size_t i = 0; i < std::size(all); ++i) {
      EXPECT_EQ(all[i](code), 0) << "metric " << i << " of " << ::testing::PrintToString(code);
    }
    for (auto list : {Ls, Lp, Lf}) {
      std::vector<int64_t> out;
      list(code, out);
      EXPECT_EQ(out, std::vector<int64_t>{0});
    }
    EXPECT_EQ(StdDev(code), 0);
  }
  // Sum keeps a lone entry as it is, whatever it holds.
  EXPECT_EQ(Sum(Code{}), 0);
  EXPECT_EQ(Sum(Code{254, 254, 254}), 0);
  EXPECT_EQ(Sum(Code{254}), 254);
}

TEST(MetricsTest, RunLists) {
  std::vector<int64_t> out;
  Ls(Code{3, 3, 254, 3, 1, 3}, out);
  EXPECT_EQ(out, (std::vector<int64_t>{3, 1}));
  // The list functions append, so without this the 3 and 1 from Ls would stay in front.
  out.clear();
  // The 255 is skipped, which joins the 0s around it into one run of 3.
  Lf(Code{0, 1, 0, 0, 255, 0, 3}, out);
  EXPECT_EQ(out, (std::vector<int64_t>{1, 3}));
}

TEST(MetricsTest, StandardDeviation) {
  // The mean is 2 and the squared distances add up to 1 + 1 = 2, divided by n - 1 = 1.
  EXPECT_DOUBLE_EQ(StdDev(Code{3, 1}), std::sqrt(2.0));
  EXPECT_DOUBLE_EQ(StdDev(Code{3, 254, 255, 1}), std::sqrt(2.0));
  // NaN equals nothing, itself included, so an equality check could not pass here.
  EXPECT_TRUE(std::isnan(StdDev(Code{3})));
}

TEST(MetricsTest, TwoCodeMetrics) {
  struct Case {
    Code a;
    Code b;
    const char* metric;
    int64_t (*f)(Outcomes, Outcomes);
    int64_t want;
  };
  // In the LdMaxB rows a holds sets with bit v for outcome v. The set 10 is 8 + 2, outcomes 3 and
  // 1, so against 3, 1, 0, 3 it hits twice, misses, then hits again: longest run 2.
  const Case cases[] = {
      {{3, 255, 1}, {3, 3, 1}, M(LdMax), 1},   // 255 agrees only with 255
      {{3, 255, 1}, {3, 3, 1}, M(JgMaxF), 0},  // 255 skipped: neighbouring agreements
      {{3, 255, 1}, {3, 3, 1}, M(LcMax), 1},
      {{3, 254, 1, 0, 0, 3}, {3, 1, 1, 1, 3, 3}, M(LdMax), 2},
      {{3, 254, 1, 0, 0, 3}, {3, 1, 1, 1, 3, 3}, M(LcMax), 2},
      {{3, 1, 0, 0, 3, 1}, {3, 0, 0, 1, 1, 1}, M(JgMaxF), 2},
      {{3, 1, 0, 0, 3, 1}, {3, 0, 0, 1, 1, 1}, M(JgMinF), 1},
      {{3, 1}, {3, 0}, M(JgMinF), 0},  // one agreement only
      {{10, 10, 10, 10}, {3, 1, 0, 3}, M(LdMaxB), 2},
      {{11, 255, 0, 8}, {0, 1, 3, 3}, M(LdMaxB), 3},  // a 0 set skips, not ends
      {{11, 8, 2, 8}, {0, 1, 3, 3}, M(LdMaxB), 1},
      {{10, 10}, {254, 3}, M(LdMaxB), 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.f(c.a, c.b), c.want) << c.metric << " of " << ::testing::PrintToString(c.a)
                                     << " and " << ::testing::PrintToString(c.b);
  }
}

TEST(MetricsTest, ParityTable) {
  EXPECT_EQ(ParityOf(0), 0);
  EXPECT_EQ(ParityOf(97), 1);
  EXPECT_EQ(ParityOf(98), 0);
  // 99 and 201 are odd, yet give 0 because they lie past the limit of 98.
  EXPECT_EQ(ParityOf(99), 0);
  EXPECT_EQ(ParityOf(201), 0);
}

#undef M

}  // namespace
}  // namespace kelto::features::sfc
