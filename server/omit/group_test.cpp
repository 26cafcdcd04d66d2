/*
 * Checks the digit sets, the mark table and a group category built on them, by comparing the
 * indices or texts of the cleared sets with expected strings. The table tests go through Cleared,
 * which supplies its own hit buffer; the category test goes through Hits and so also covers the
 * pooled buffer. Build counts are read after many lookups, to show that the table is built once
 * and then reused.
 */
#include "omit/group.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "codec/p5/p5.h"

namespace kelto::omit {
namespace {

codes::ByteBuffer Code(std::initializer_list<uint8_t> values) {
  codes::ByteBuffer c = codes::GetBuffer(static_cast<uint8_t>(values.size()));
  size_t i = 0;
  for (uint8_t v : values) c[i++] = v;
  return c;
}

// Starts with every hit at 1 and returns the indices Clear set to 0, joined by spaces, or "-" when
// there are none.
template <size_t W>
std::string Cleared(const MarkTable<W>& table, std::initializer_list<uint8_t> values, int lo,
                    int hi) {
  std::vector<int> hits(table.size(), 1);
  table.Clear(std::vector<uint8_t>(values), lo, hi, hits.data());
  std::string out;
  for (size_t i = 0; i < hits.size(); ++i) {
    if (hits[i] == 0) out += (out.empty() ? "" : " ") + std::to_string(i);
  }
  return out.empty() ? "-" : out;
}

// A 7-star group category over positions 1-4 (rows of 15 counters, 15,000,000 tickets).
class Front4 final : public GroupHit<15> {
 public:
  Front4(uint8_t n, int64_t num) : GroupHit(n, num, DigitSets(n), 15e6, Marks::kCount) {}
  std::string Bucket() const override { return "v2.q4.m." + std::to_string(N()); }
  OmitBuffer Hits(codes::CodeView draw) const override {
    // A span of four over a shorter draw would read past its end, so such a draw gets the
    // untouched buffer, all 1.
    if (draw.Len() < 4) return GetOmitBuffer(Len());
    // A set from DigitSets holds no digit twice, so each mark is 0 or 1 and a score of 4 means
    // that all four positions hold digits of the set.
    return Scored(std::span(draw.data(), 4), 4, 4);
  }
};

TEST(DigitSetsTest, SetsOfEverySize) {
  // The number of ways to choose n of 10 digits, with 0 at both ends for the sizes that have no
  // sets.
  const size_t sizes[] = {0, 10, 45, 120, 210, 252, 210, 120, 45, 10, 1, 0};
  for (int n = 0; n <= 11; ++n) {
    SCOPED_TRACE(n);
    const std::vector<std::string>& sets = DigitSets(n);
    EXPECT_EQ(sets.size(), sizes[n]);
    EXPECT_TRUE(std::is_sorted(sets.begin(), sets.end()));
    for (const std::string& s : sets) {
      ASSERT_EQ(s.size(), size_t(n));
      // Finds the first neighbours that do not strictly ascend, so a repeated digit fails as well
      // as a wrong order.
      EXPECT_TRUE(std::adjacent_find(s.begin(), s.end(), std::greater_equal<>()) == s.end()) << s;
    }
  }
  EXPECT_EQ(DigitSets(-1).size(), 0u);
  EXPECT_EQ(DigitSets(1).front(), "0");
  EXPECT_EQ(DigitSets(2).front(), "01");
  // Nine sets, "01" to "09", come before it.
  EXPECT_EQ(DigitSets(2)[9], "12");
  EXPECT_EQ(DigitSets(2).back(), "89");
  EXPECT_EQ(DigitSets(3).front(), "012");
  EXPECT_EQ(DigitSets(3).back(), "789");
  EXPECT_EQ(DigitSets(9).front(), "012345678");
  EXPECT_EQ(DigitSets(9).back(), "123456789");
  EXPECT_EQ(DigitSets(10).front(), "0123456789");
}

TEST(MarkTableTest, MarksAndScores) {
  const MarkTable<10> count({"001", "012", "99"}, DigitsCodec(3), Marks::kCount,
                            OnReject::kEmptyRow);
  const MarkTable<10> presence({"001", "012"}, DigitsCodec(3), Marks::kPresence,
                               OnReject::kEmptyRow);
  EXPECT_EQ(count.Mark(0, 0), 2);
  EXPECT_EQ(count.Mark(0, 1), 1);
  EXPECT_EQ(count.Mark(0, 2), 0);
  EXPECT_EQ(presence.Mark(0, 0), 1);
  EXPECT_EQ(count.Mark(2, 9), 0);  // "99" is not three digits: refused
  EXPECT_EQ(count.Mark(3, 0), 0);  // outside the table
  EXPECT_EQ(count.Mark(0, 10), 0);

  struct Case {
    const MarkTable<10>& table;
    std::initializer_list<uint8_t> values;
    int lo, hi;
    const char* cleared;
  };
  const Case cases[] = {
      {count, {0, 0, 1}, 5, 5, "0"},    // 2 + 2 + 1
      {count, {0, 1, 1}, 4, 4, "0"},    // 2 + 1 + 1
      {count, {0, 1, 2}, 3, 3, "0 1"},  // 012 itself, and 001 with 2 + 1 + 0
      {presence, {0, 0, 1}, 3, 3, "0 1"}, {presence, {0, 0, 0}, 3, 3, "0 1"},
      {presence, {2, 2, 2}, 3, 3, "1"},   {presence, {3, 4, 5}, 0, 0, "0 1"},
      {presence, {0, 1, 10}, 0, 9, "-"},  // a value beyond the table: no set at all
      {presence, {}, 0, 0, "0 1"},
  };
  for (const Case& c : cases) EXPECT_EQ(Cleared(c.table, c.values, c.lo, c.hi), c.cleared);
  // All the Mark and Clear calls above shared a single build.
  EXPECT_EQ(count.builds(), 1);
}

TEST(MarkTableTest, RefusedTextsKeepTheOtherClasses) {
  // Only "01" and "12" are two digits, so just classes 0 and 3 can ever be cleared at a score of
  // 2.
  const std::vector<std::string> texts = {"01", "0x", "123", "12", "3"};
  const MarkTable<10> skip(texts, DigitsCodec(2), Marks::kPresence, OnReject::kEmptyRow);
  const MarkTable<10> stop(texts, DigitsCodec(2), Marks::kPresence, OnReject::kStop);
  const MarkTable<10> none(texts, nullptr, Marks::kPresence, OnReject::kEmptyRow);
  EXPECT_EQ(Cleared(skip, {1, 2}, 2, 2), "3");
  EXPECT_EQ(Cleared(skip, {0, 1}, 2, 2), "0");
  EXPECT_EQ(Cleared(stop, {1, 2}, 2, 2), "-");  // reading stopped at "0x"
  EXPECT_EQ(Cleared(stop, {0, 1}, 2, 2), "0");
  // The range starts at 1 because empty rows score 0, which a range from 0 would clear.
  EXPECT_EQ(Cleared(none, {0, 1}, 1, 9), "-");
  EXPECT_EQ(skip.size(), 5u);
  EXPECT_EQ(DigitsCodec(0), nullptr);
  EXPECT_EQ(DigitsCodec(128), nullptr);
  ASSERT_NE(DigitsCodec(127), nullptr);
}

TEST(MarkTableTest, ScoresAcrossManySets) {
  std::vector<std::string> texts;
  // 7 × 45 = 315 sets make 19 blocks of 16 and a tail of 11, so both loops of Clear run.
  for (int k = 0; k < 7; ++k) {
    for (const std::string& s : DigitSets(2)) texts.push_back(s);
  }
  const MarkTable<10> table(texts, DigitsCodec(2), Marks::kPresence, OnReject::kEmptyRow);
  EXPECT_EQ(Cleared(table, {0, 1}, 2, 2), "0 45 90 135 180 225 270");
  // Set 314 is the last of all and is scored by the tail loop.
  EXPECT_EQ(Cleared(table, {8, 9}, 2, 2), "44 89 134 179 224 269 314");
}

// The 7-star shape: rows of 15 counters; the seventh value (0-14) is never a group digit.
TEST(GroupHitTest, SevenStarFrontFour) {
  const Front4 q4(4, 384000);
  auto cleared = [&](std::initializer_list<uint8_t> ticket) {
    OmitBuffer b = q4.Hits(Code(ticket));
    std::string out;
    for (size_t i = 0; i < b.size(); ++i) {
      if (b[i] == 0) out += (out.empty() ? "" : " ") + q4.code()[i];
    }
    return out.empty() ? "-" : out;
  };
  EXPECT_EQ(cleared({1, 2, 3, 4, 5, 6, 7}), "1234");
  // The 1 counts twice, so 1, 2 and 3 alone already score 4 and the set's fourth digit is free:
  // seven sets.
  EXPECT_EQ(cleared({1, 1, 2, 3, 0, 0, 0}), "0123 1234 1235 1236 1237 1238 1239");
  // 14 has a column in a table of 15 but no set marks it, so the best score is 3.
  EXPECT_EQ(cleared({1, 2, 3, 14, 0, 0, 0}), "-");
  EXPECT_EQ(cleared({1, 2, 3}), "-");
  EXPECT_EQ(q4.Len(), 210u);
  EXPECT_EQ(q4.Num(7), 384000);
  EXPECT_EQ(q4.Cycle(7), 15e6 / 384000);
  EXPECT_EQ(q4.Bucket(), "v2.q4.m.4");
  EXPECT_EQ(q4.Key(-1), "-1");
  EXPECT_EQ(q4.builds(), 1);
}

}  // namespace
}  // namespace kelto::omit
