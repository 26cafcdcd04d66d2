/*
 * Checks the digit and sum categories of the 3-digit games on one shared set of constant objects.
 * Hand-picked codes pin the class numbering, the figures are compared with counts over the 1,000
 * straight codes, and malformed codes and indexes out of range must yield no class, 0 or an empty
 * title. As in the group tests, a 0 in the buffer from Hits marks a class as hit.
 */
#include "features/p3/omit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "features/p3/omit_testing.h"

namespace kelto::features::p3 {
namespace {

using testing::AllCodes;
using testing::Cleared;
using testing::Code;

const HitP3 kP3;
const omit::OmitHitDw kDw0(0), kDw1(1), kDw2(2);
const HitP3Hz kHz;
const HitP3Zx2M kZx2M;
const HitP3Big kBig;
const HitP3Small kSmall;
const HitP3HzW kHzW;
const HitP3Pjz kPjz;
const HitP3Joxt kJoxt;
const HitP3Dxxt kDxxt;
const HitP3Zhxt kZhxt;
const HitP3Kd kKd;
const HitP3Jobl kJobl;
const HitP3Dxbl kDxbl;
const HitP3Zhbl kZhbl;
const HitP3Zx kZx;
const HitP3012Lu kLu;
const HitP3HzDx kHzDx;

// The order matters: BucketsAndFigures compares the buckets with a list in this same order, so a
// new category goes into both places.
const omit::Hit* const kAll[] = {&kP3,    &kDw0,  &kDw1,  &kDw2,  &kHz,   &kZx2M, &kBig,
                                 &kSmall, &kHzW,  &kPjz,  &kJoxt, &kDxxt, &kZhxt, &kKd,
                                 &kJobl,  &kDxbl, &kZhbl, &kZx,   &kLu,   &kHzDx};

TEST(P3OmitTest, ClassesOfEdgeCodes) {
  struct Case {
    const omit::Hit& hit;
    const char* code;
    const char* cleared;
  };
  // The shape categories read the three digits as bits, the first one highest: 214 is
  // even-odd-even, 101, class 5, and 135 is small-small-big, 110, class 6. p3_012lu does the same
  // in base 3 with the remainders: 258 gives 2, 2, 2 and 2·9 + 2·3 + 2 = 26. In zx2m the class is
  // the place of a pair among the 55 sorted pairs, so 89 is 53 and 99 is 54.
  const Case cases[] = {
      {kP3, "000", "0"},       {kZx2M, "000", "0"},
      {kJoxt, "000", "7"},  // 0 is even, small and composite
      {kDxxt, "000", "7"},     {kZhxt, "000", "7"},
      {kJobl, "000", "0"},     {kDxbl, "000", "0"},
      {kZhbl, "000", "0"},     {kHzDx, "000", "1"},
      {kLu, "000", "0"},       {kHz, "000", "0"},
      {kKd, "000", "0"},       {kHz, "999", "27"},
      {kHzW, "999", "7"},      {kPjz, "999", "9"},
      {kHzDx, "999", "0"},     {kLu, "999", "0"},  // 9 is in route 0
      {kBig, "999", "9"},      {kSmall, "999", "9"},
      {kHzDx, "456", "-"},  // sum 15: neither big nor small
      {kHzDx, "199", "0"},  // sum 19
      {kHzDx, "099", "-"},  // sum 18
      {kHzDx, "080", "1"},  // sum 8
      {kHzDx, "090", "-"},  // sum 9
      {kPjz, "299", "6"},   // 20 / 3, remainder dropped
      {kPjz, "002", "0"},      {kPjz, "003", "1"},
      {kZx2M, "121", "10 11"},                            // pairs 11 and 12
      {kP3, "121", "1 2"},     {kZx2M, "089", "8 9 53"},  // pairs 08, 09, 89
      {kZx2M, "990", "9 54"},                             // pairs 09 and 99
      {kJoxt, "135", "0"},     {kJobl, "135", "3"},
      {kZhbl, "135", "3"},     {kDxbl, "135", "1"},
      {kDxxt, "135", "6"},                           // small-small-big
      {kZhxt, "135", "0"},     {kJoxt, "214", "5"},  // even-odd-even
      {kZhxt, "249", "3"},                           // prime-composite-composite
      {kBig, "294", "9"},      {kSmall, "294", "2"},
      {kKd, "294", "7"},       {kDw0, "347", "3"},
      {kDw1, "347", "4"},      {kDw2, "347", "7"},
      {kZx, "907", "907"},     {kLu, "258", "26"},  // "222"
      {kLu, "147", "13"},                           // "111"
      {kLu, "012", "5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hit.Bucket() + " " + c.code);
    EXPECT_EQ(Cleared(c.hit, Code(c.code)), c.cleared);
  }
}

TEST(P3OmitTest, BucketsAndFigures) {
  std::vector<std::string> buckets;
  for (const omit::Hit* hit : kAll) buckets.push_back(hit->Bucket());
  // These strings are pinned literally, since several cannot be derived from the class names, such
  // as jhjj for HitP3Kd.
  const std::vector<std::string> want = {
      "dw012", "dw0",  "dw1",  "dw2",  "hz",  "zx2m", "p3_big", "p3_small", "hzw",      "pjz",
      "joxt",  "dxxt", "zhxt", "jhjj", "job", "dxbl", "zhbl",   "p3_zx",    "p3_012lu", "hz.dx"};
  EXPECT_EQ(buckets, want);

  for (const omit::Hit* hit : kAll) {
    SCOPED_TRACE(hit->Bucket());
    // A key is the plain decimal number, without padding and with the sign kept.
    EXPECT_EQ(hit->Key(-1), "-1");
    EXPECT_EQ(hit->Key(0), "0");
    EXPECT_EQ(hit->Key(7), "7");
    EXPECT_EQ(hit->Key(-2026), "-2026");
    EXPECT_EQ(hit->Key(2026123), "2026123");
  }

  // 729 of the 1,000 codes lack a given digit, which leaves 271 and a cycle of 1000 / 271.
  EXPECT_EQ(kP3.Cycle(0), 3.690036900369004);
  EXPECT_EQ(kP3.Num(9), 271);
  EXPECT_EQ(kHzDx.Num(0), 165);
  EXPECT_EQ(kHzDx.Num(1), 165);
  // The reported cycle is the round 6, not 1000 / 165.
  EXPECT_EQ(kHzDx.Cycle(0), 6);
  EXPECT_EQ(kHzDx.Cycle(1), 6);
  EXPECT_EQ(kZx.Num(5), 1000);
  EXPECT_EQ(kZx.Cycle(5), 1000);
  EXPECT_EQ(kDw1.Num(3), 100);
  EXPECT_EQ(kDw1.Cycle(3), 10);
  EXPECT_EQ(kJoxt.Cycle(0), 8);
  EXPECT_EQ(kHz.Cycle(13), 1000.0 / 75);
  // Remainder 0 has four digits (0, 3, 6, 9) and the others three each, so 000 counts 4·4·4 = 64,
  // 012 counts 4·3·3 = 36 and 111 counts 27.
  EXPECT_EQ(kLu.Num(0), 64);
  EXPECT_EQ(kLu.Cycle(0), 15.625);
  EXPECT_EQ(kLu.Num(5), 36);
  EXPECT_EQ(kLu.Num(13), 27);
  EXPECT_EQ(kLu.Num(26), 27);
}

TEST(P3OmitTest, IndexAndTitle) {
  EXPECT_EQ(kZx.Index(Code("907")), 907);
  // Titles here are padded to three digits, unlike those of the sum categories below.
  EXPECT_EQ(kZx.Title(7), "007");
  EXPECT_EQ(kZx.Title(907), "907");
  EXPECT_EQ(kLu.Title(0), "000");
  EXPECT_EQ(kLu.Title(5), "012");
  EXPECT_EQ(kLu.Title(26), "222");
  EXPECT_EQ(kHz.Title(27), "27");
  EXPECT_EQ(kDw2.Title(7), "7");
  EXPECT_EQ(kDw2.ID(), 2);

  // Index is the one class Hit clears, for every straight code.
  const omit::OmitIndex* indexed[] = {&kDw0, &kDw1, &kDw2, &kHz, &kZx, &kLu};
  for (const omit::OmitIndex* hit : indexed) {
    SCOPED_TRACE(hit->Bucket());
    hit->Init();
    for (const codes::ByteBuffer& code : AllCodes()) {
      // Comparing the whole text also proves that no second class was cleared.
      ASSERT_EQ(Cleared(*hit, code), std::to_string(hit->Index(code))) << code.String();
    }
  }
}

// What no caller passes: codes too short, bytes above 9, bitmask codes, positions and indexes
// out of range. Nothing is read or written outside the tables and the buffer, and such a code
// falls in no class.
TEST(P3OmitTest, InputNoCallerPasses) {
  // The digits alone would make a good straight code, so only the bitmask flag can cause the
  // rejection.
  codes::ByteBuffer bin = Code("123");
  bin.SetBin(true);
  // The bad character stands in each of the three places in turn, so a missing check on any one
  // digit would show.
  const codes::ByteBuffer bad[] = {Code(""),    Code("12"),  Code(":00"), Code("0:0"),
                                   Code("00:"), Code("9?9"), bin};
  // Positions 0 to 2 exist; these two lie just outside at either end.
  const omit::OmitHitDw far(3), negative(-1);
  for (const codes::ByteBuffer& code : bad) {
    SCOPED_TRACE(code.String());
    for (const omit::Hit* hit : kAll) EXPECT_EQ(Cleared(*hit, code), "-") << hit->Bucket();
    for (const omit::OmitIndex* hit :
         std::initializer_list<const omit::OmitIndex*>{&kDw0, &kHz, &kZx, &kLu})
      EXPECT_EQ(hit->Index(code), -1);
  }
  EXPECT_EQ(Cleared(far, Code("123")), "-");
  EXPECT_EQ(far.Index(Code("123")), -1);
  EXPECT_EQ(negative.Index(Code("123")), -1);
  EXPECT_EQ(far.Bucket(), "dw3");
  // A longer code is read by its first three digits.
  EXPECT_EQ(Cleared(kHz, Code("1234")), "6");

  // Sums run from 0 to 27, so 28 is the first index past the table; the other categories are
  // tested at their own first bad index.
  EXPECT_EQ(kHz.Num(28), 0);
  EXPECT_EQ(kHz.Cycle(28), 0);
  EXPECT_EQ(kLu.Num(27), 0);
  EXPECT_EQ(kZx2M.Num(55), 0);
  // The largest size_t would wrap to a small number in a bound check that adds to the index.
  EXPECT_EQ(kPjz.Cycle(size_t(-1)), 0);
  EXPECT_EQ(kHz.Title(28), "");
  EXPECT_EQ(kZx.Title(1000), "");
  EXPECT_EQ(kLu.Title(27), "");
  EXPECT_EQ(kDw0.Title(10), "");
}

// Over all 1,000 straight codes each count table equals the number of codes in each class, and
// Cycle is 1000 over it.
TEST(P3OmitTest, CountTablesCountTheCodes) {
  // kZx and kHzDx are missing on purpose: Num of the first is 1000 for a class of one code, and
  // the cycle of the second is rounded.
  const omit::Hit* counted[] = {&kP3,   &kDw0,   &kDw1,  &kDw2,  &kHz,   &kZx2M,
                                &kBig,  &kSmall, &kHzW,  &kPjz,  &kKd,   &kJobl,
                                &kDxbl, &kZhbl,  &kJoxt, &kDxxt, &kZhxt, &kLu};
  // Categories with one class per code: the table adds up to 1,000.
  const std::set<const omit::Hit*> one_class = {&kDw0,  &kDw1,  &kDw2,  &kHz,   &kBig,  &kSmall,
                                                &kHzW,  &kPjz,  &kKd,   &kJobl, &kDxbl, &kZhbl,
                                                &kJoxt, &kDxxt, &kZhxt, &kLu};
  const std::vector<codes::ByteBuffer> all = AllCodes();
  for (const omit::Hit* hit : counted) {
    SCOPED_TRACE(hit->Bucket());
    std::vector<int64_t> count(hit->Len(), 0);
    for (const codes::ByteBuffer& code : all) {
      omit::OmitBuffer b = hit->Hits(code);
      // A code may add to several classes: 121 counts in both class 1 and class 2 of kP3, which is
      // why kP3 and kZx2M are not held to a total of 1,000.
      for (size_t i = 0; i < b.size(); ++i) count[i] += b[i] == 0;
    }
    int64_t total = 0;
    for (size_t i = 0; i < hit->Len(); ++i) {
      EXPECT_EQ(hit->Num(i), count[i]) << i;
      // No class of these categories is empty, so the division never meets 0.
      EXPECT_DOUBLE_EQ(hit->Cycle(i), 1000.0 / static_cast<double>(count[i])) << i;
      total += hit->Num(i);
    }
    if (one_class.count(hit)) {
      EXPECT_EQ(total, 1000);
    }
  }
  // The class rule of the average, not rounded averages.
  const int64_t average[] = {10, 46, 109, 187, 223, 205, 136, 64, 19, 1};
  // The last class tells the two rules apart: with the remainder dropped only 999 averages 9,
  // while rounding would add the three codes with sum 26 and give 4.
  for (size_t i = 0; i < 10; ++i) EXPECT_EQ(kPjz.Num(i), average[i]);
}

}  // namespace
}  // namespace kelto::features::p3
