/*
 * Checks the group categories by comparing the classes a code clears with hand-written cases, with
 * a plain recomputation of the rules and with counts over the 1,000 straight codes. The tests read
 * an entry of 0 in the buffer from Hits as a hit, either directly or through Cleared, which gives
 * the class numbers as text. Further tests cover malformed lists and codes, the uniqueness of
 * buckets, and a first use by several threads at once.
 */
#include "features/p3/omit_group.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <thread>
#include <typeinfo>

#include "features/p3/lists.h"
#include "features/p3/omit_testing.h"

namespace kelto::features::p3 {
namespace {

using testing::AllCodes;
using testing::Cleared;
using testing::Code;

// The texts of the sets a set category clears for a code, blank-separated; "-" for none.
std::string ClearedSets(const omit::GroupHit<10>& hit, std::string_view code) {
  // Cleared yields class numbers such as "0 4"; these are turned into the texts at those
  // positions, so that expected values can be written as sets.
  const std::string cleared = Cleared(hit, Code(code));
  // These two results hold no numbers, and std::stoul would throw on them.
  if (cleared == "-" || cleared == "bad buffer") return cleared;
  std::string out;
  size_t pos = 0;
  while (pos < cleared.size()) {
    size_t end = cleared.find(' ', pos);
    // The last number has no blank after it, so it runs to the end of the text; pos then passes
    // the size and ends the loop.
    if (end == std::string::npos) end = cleared.size();
    out += (out.empty() ? "" : " ") + hit.code()[std::stoul(cleared.substr(pos, end - pos))];
    pos = end + 1;
  }
  return out;
}

// A class number is a position in one of these lists, so a changed order would silently renumber
// classes. The sizes and the entries at the turning points pin that order.
TEST(P3GroupTest, FixedLists) {
  EXPECT_EQ(TripleTexts().size(), 10u);
  EXPECT_EQ(TripleTexts()[7], "777");
  EXPECT_EQ(TractorTexts().size(), 16u);
  EXPECT_TRUE(std::is_sorted(TractorTexts().begin(), TractorTexts().end()));

  const std::vector<std::string>& g3 = Group3Texts();
  // Ten doubled digits with nine single digits each make 90. ASSERT stops here on a wrong size,
  // before the fixed indexes below are read.
  ASSERT_EQ(g3.size(), 90u);
  EXPECT_EQ(g3[0], "001");
  EXPECT_EQ(g3[8], "009");
  EXPECT_EQ(g3[9], "011");
  EXPECT_EQ(g3[17], "099");
  EXPECT_EQ(g3[18], "112");
  EXPECT_EQ(g3[86], "788");
  EXPECT_EQ(g3[87], "799");
  EXPECT_EQ(g3[88], "889");
  EXPECT_EQ(g3[89], "899");

  const std::vector<std::string>& groups = GroupTexts();
  // The 210 are the 90 group-3 texts and the 120 choices of three different digits.
  ASSERT_EQ(groups.size(), 210u);
  EXPECT_TRUE(std::is_sorted(groups.begin(), groups.end()));
  // The sorted check alone would let duplicates through; the set drops them and would come out
  // smaller.
  EXPECT_EQ(std::set<std::string>(groups.begin(), groups.end()).size(), 210u);
  EXPECT_EQ(groups[0], "001");
  EXPECT_EQ(groups[10], "012");
  EXPECT_EQ(groups[209], "899");
  int group3 = 0;
  // The digits of a text are in ascending order, so two equal ones are always neighbours and two
  // comparisons find them.
  for (const std::string& g : groups) group3 += g[0] == g[1] || g[1] == g[2];
  EXPECT_EQ(group3, 90);

  const std::vector<std::string>& pairs = PairsWithRepeats();
  // 45 pairs of different digits and ten doubles; 00 to 09 take the first ten positions, which
  // puts 11 at 10.
  ASSERT_EQ(pairs.size(), 55u);
  EXPECT_EQ(pairs[0], "00");
  EXPECT_EQ(pairs[9], "09");
  EXPECT_EQ(pairs[10], "11");
  EXPECT_EQ(pairs[54], "99");
}

TEST(P3GroupTest, ClassesOfEdgeCodes) {
  const HitBz bz;
  const HitC3t c3t;
  const HitCJo cjo;
  const HitTlj tlj;
  const HitTljC tljc;
  const HitZu zu;
  const HitZu3 zu3;
  // Holds a reference, so the categories above must outlive the cases, and Hits is still called on
  // the real type.
  struct Case {
    const omit::Hit& hit;
    const char* code;
    const char* cleared;
  };
  // The cases take first and last classes and near misses. 890 and 901 show that a run does not
  // wrap from 9 to 0, and 201 that the digits of a tractor in another order do not count. 110, 101
  // and 011 must agree in zu3, while 001 has the other digit doubled and lands elsewhere.
  const Case cases[] = {
      {bz, "555", "5"},  {bz, "000", "0"},   {bz, "556", "-"},   {bz, "001", "-"},
      {c3t, "777", "0"}, {c3t, "778", "1"},  {cjo, "135", "0"},  {cjo, "246", "1"},
      {cjo, "000", "1"}, {cjo, "123", "-"},  {cjo, "999", "0"},  {tlj, "012", "0"},
      {tlj, "210", "2"}, {tlj, "987", "15"}, {tlj, "201", "-"},  {tlj, "890", "-"},
      {tlj, "901", "-"}, {tljc, "123", "0"}, {tljc, "132", "1"}, {tljc, "890", "1"},
      {zu, "001", "0"},  {zu, "010", "0"},   {zu, "100", "0"},   {zu, "012", "10"},
      {zu, "210", "10"}, {zu, "899", "209"}, {zu, "998", "209"}, {zu, "777", "-"},
      {zu3, "110", "9"}, {zu3, "101", "9"},  {zu3, "011", "9"},  {zu3, "001", "0"},
      {zu3, "100", "0"}, {zu3, "899", "89"}, {zu3, "988", "88"}, {zu3, "012", "-"},
      {zu3, "000", "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hit.Bucket() + " " + c.code);
    EXPECT_EQ(Cleared(c.hit, Code(c.code)), c.cleared);
  }
  EXPECT_EQ(bz.Len(), 10u);
  EXPECT_EQ(bz.Num(4), 1);
  EXPECT_EQ(bz.Cycle(4), 1000);
  // Exact equality works because both sides are the same division of the same doubles.
  EXPECT_EQ(zu3.Cycle(0), 1000.0 / 3);
  EXPECT_EQ(c3t.Num(0), 10);
  EXPECT_EQ(c3t.Cycle(0), 100);
  EXPECT_EQ(c3t.Num(1), 990);
  EXPECT_EQ(cjo.Num(0), 125);
  EXPECT_EQ(cjo.Cycle(1), 8);
  EXPECT_EQ(tljc.Num(0), 16);
  // 1000 / 16 is 62.5, which a double holds exactly.
  EXPECT_EQ(tljc.Cycle(0), 62.5);
  EXPECT_EQ(tljc.Num(1), 984);
  EXPECT_EQ(tlj.Cycle(3), 1000);
  EXPECT_EQ(zu.Num(0), 3);
  EXPECT_EQ(zu.Num(10), 6);
  EXPECT_EQ(zu.Cycle(10), 1000.0 / 6);
}

TEST(P3GroupTest, SetsOfEdgeCodes) {
  // The second argument is only reported back by Num and divided into 1000 by Cycle; it has no
  // effect on which sets are cleared.
  const HitZu2m zu2m(2, 10, omit::DigitSets(2));
  const HitZu4m zu4m(3, 7, omit::DigitSets(3));
  const HitZu3m zu3m1(1, 1, omit::DigitSets(1));
  const HitZu3m zu3m2(2, 6, PairsWithRepeats());
  const HitZu6m zu6m(4, 4, omit::DigitSets(4));
  const HitZx4m zx4m(3, 27, omit::DigitSets(3));
  struct Case {
    const omit::GroupHit<10>& hit;
    const char* code;
    const char* sets;
  };
  // In zu2m, 001 clears each pair with 0 because the two zeros already score 2, whereas 12 scores
  // 1. In zu3m2 the text 11 is cleared as well: it gives 1 the mark 2, so the single 1 of 001 is
  // enough.
  const Case cases[] = {
      {zu2m, "012", "01 02 12"},
      {zu2m, "001", "01 02 03 04 05 06 07 08 09"},
      {zu2m, "777", "-"},
      {zu4m, "001", "012 013 014 015 016 017 018 019"},
      {zu4m, "100", "012 013 014 015 016 017 018 019"},
      {zu4m, "000", "-"},
      {zu4m, "013", "013"},
      {zu3m1, "001", "0"},
      {zu3m1, "010", "0"},
      {zu3m1, "012", "-"},
      {zu3m1, "000", "-"},
      {zu3m2, "001", "00 01 02 03 04 05 06 07 08 09 11"},
      {zu3m2, "012", "-"},
      {zu6m, "012", "0123 0124 0125 0126 0127 0128 0129"},
      {zu6m, "001", "-"},
      {zx4m, "001", "012 013 014 015 016 017 018 019"},
      {zx4m, "013", "013"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hit.Bucket() + " " + c.code);
    EXPECT_EQ(ClearedSets(c.hit, c.code), c.sets);
  }
  // 000 falls in the 36 sets of three digits that hold 0.
  std::string with_zero;
  for (const std::string& s : omit::DigitSets(3)) {
    // The sets list their digits in ascending order, so one that holds 0 starts with it.
    if (s[0] == '0') with_zero += (with_zero.empty() ? "" : " ") + s;
  }
  EXPECT_EQ(ClearedSets(zx4m, "000"), with_zero);
  // The texts are joined by single blanks, so there is one more text than blanks. With 0 fixed,
  // the other two digits come from nine: 9 · 8 / 2 = 36.
  EXPECT_EQ(std::count(with_zero.begin(), with_zero.end(), ' ') + 1, 36);

  EXPECT_EQ(zu2m.Len(), 45u);
  EXPECT_EQ(zu3m2.Len(), 55u);
  EXPECT_EQ(zu6m.Len(), 210u);
  EXPECT_EQ(zu4m.N(), 3);
  // 119 is the last class, as ten digits give 120 sets of three.
  EXPECT_EQ(zu4m.Num(119), 7);
  EXPECT_EQ(zu4m.Cycle(0), 1000.0 / 7);
  EXPECT_EQ(zx4m.Cycle(5), 1000.0 / 27);
}

// The set categories against a plain reading of their rules over every code and every size:
// the score of a set is, over the code's three digits, how often each occurs in the set's text
// (once for sets of different digits).
TEST(P3GroupTest, SetsMatchTheirRulesOnEveryCode) {
  // Counts occurrences in the text, as multiplicity marks do: 001 scores 2+2+0 = 4 on 00 and 0+0+2
  // = 2 on 11.
  auto score = [](const std::string& set, const codes::ByteBuffer& c) {
    int s = 0;
    for (size_t k = 0; k < 3; ++k)
      s += static_cast<int>(std::count(set.begin(), set.end(), '0' + c[k]));
    return s;
  };
  // Adds at most 1 per digit of the code, but a repeated digit adds each time: 001 on 012 gives 3,
  // so a score of 3 means that no digit is missing.
  auto presence = [](const std::string& set, const codes::ByteBuffer& c) {
    int s = 0;
    for (size_t k = 0; k < 3; ++k)
      s += set.find(static_cast<char>('0' + c[k])) != std::string::npos;
    return s;
  };
  const std::vector<codes::ByteBuffer> all = AllCodes();
  for (uint8_t n = 1; n <= 10; ++n) {
    SCOPED_TRACE(int(n));
    const std::vector<std::string>& sets = omit::DigitSets(n);
    const HitZu2m zu2m(n, 1, sets);
    const HitZu4m zu4m(n, 1, sets);
    // Size 2 uses the list with doubles, the one case here where a text can give a mark above 1.
    // It has 55 entries instead of 45, so zu3m is checked in a loop of its own over its own texts.
    const HitZu3m zu3m(n, 1, n == 2 ? PairsWithRepeats() : sets);
    const HitZu6m zu6m(n, 1, sets);
    const HitZx4m zx4m(n, 1, sets);
    for (const codes::ByteBuffer& c : all) {
      const Form form = FormOf(c);
      // Each buffer is taken once per code and then read for all sets.
      const omit::OmitBuffer b2 = zu2m.Hits(c), b4 = zu4m.Hits(c), b3 = zu3m.Hits(c),
                             b6 = zu6m.Hits(c), bx = zx4m.Hits(c);
      for (size_t i = 0; i < sets.size(); ++i) {
        const int p = presence(sets[i], c);
        // Both directions are checked at once: a set that should be cleared and is not fails just
        // like one cleared wrongly.
        ASSERT_EQ(b2[i] == 0, form != Form::kTriple && p >= 2) << c.String() << " " << sets[i];
        ASSERT_EQ(b4[i] == 0, form != Form::kTriple && p == 3) << c.String() << " " << sets[i];
        ASSERT_EQ(b6[i] == 0, form == Form::kGroup6 && p == 3) << c.String() << " " << sets[i];
        ASSERT_EQ(bx[i] == 0, p == 3) << c.String() << " " << sets[i];
      }
      for (size_t i = 0; i < zu3m.Len(); ++i) {
        const bool want = form == Form::kGroup3 && score(zu3m.code()[i], c) >= 2;
        ASSERT_EQ(b3[i] == 0, want) << c.String() << " " << zu3m.code()[i];
      }
    }
  }
}

// Over all 1,000 codes: each group holds the straight codes its idCount says (990 in all, the
// triples in none); every listed code of HitBz, HitZu3 and HitTlj is hit by exactly its own
// permutations.
TEST(P3GroupTest, TablesCountTheCodes) {
  const HitZu zu;
  const HitZu3 zu3;
  const HitBz bz;
  const HitTlj tlj;
  const HitTljC tljc;
  // One counter per class; the sizes must match the Len of the category each is passed with, since
  // add indexes them by buffer position.
  std::vector<int64_t> groups(210, 0), group3(90, 0), triples(10, 0), tractors(16, 0), c(2, 0);
  auto add = [](const omit::Hit& hit, const codes::ByteBuffer& code, std::vector<int64_t>& n) {
    omit::OmitBuffer b = hit.Hits(code);
    // The comparison adds 1 for a cleared class and 0 otherwise.
    for (size_t i = 0; i < b.size(); ++i) n[i] += b[i] == 0;
  };
  for (const codes::ByteBuffer& code : AllCodes()) {
    add(zu, code, groups);
    add(zu3, code, group3);
    add(bz, code, triples);
    add(tlj, code, tractors);
    add(tljc, code, c);
  }
  int64_t total = 0;
  for (size_t i = 0; i < 210; ++i) {
    EXPECT_EQ(zu.Num(i), groups[i]) << i;
    const std::string& g = GroupTexts()[i];
    // The conditional binds more loosely than ||, so this reads as (a pair is equal) ? 3 : 6. A
    // doubled digit leaves three orders, three different digits leave six.
    EXPECT_EQ(groups[i], g[0] == g[1] || g[1] == g[2] ? 3 : 6) << g;
    total += zu.Num(i);
  }
  // 90 · 3 + 120 · 6 = 270 + 720.
  EXPECT_EQ(total, 990);
  EXPECT_EQ(group3, std::vector<int64_t>(90, 3));
  EXPECT_EQ(triples, std::vector<int64_t>(10, 1));
  // One code each, since a tractor counts only in its own order: 123 and 321 are separate entries.
  EXPECT_EQ(tractors, std::vector<int64_t>(16, 1));
  EXPECT_EQ(c, (std::vector<int64_t>{16, 984}));
}

// A creator's list with texts that are not N digits: those sets are never marked, the others
// keep their classes; a size no codec can read marks nothing. Codes that are not straight fall
// in no class of any group category.
TEST(P3GroupTest, BadListsAndCodes) {
  // The texts are in turn good, too short, not all digits, too long and good. The bad ones keep
  // their positions, which is why 345 is still class 4.
  const HitZx4m odd(3, 1, {"012", "01", "0x2", "0123", "345"});
  EXPECT_EQ(odd.Len(), 5u);
  // 0123 also holds 0, 2 and 1, so a result of only class 0 shows that the long text was left out.
  EXPECT_EQ(Cleared(odd, Code("021")), "0");
  EXPECT_EQ(Cleared(odd, Code("534")), "4");
  EXPECT_EQ(Cleared(odd, Code("016")), "-");
  // 011 would score 3 on 01 if the text were read at its own length; the size 0 given here decides
  // instead.
  const HitZu2m none(0, 1, {"01", ""});
  EXPECT_EQ(Cleared(none, Code("011")), "-");
  EXPECT_EQ(none.Bucket(), "zu36.m.0");
  // With no sets there are no classes, and Hits must cope with a buffer of length 0.
  const HitZu4m empty(3, 1, {});
  EXPECT_EQ(Cleared(empty, Code("012")), "-");

  const std::vector<std::unique_ptr<omit::Hit>> all = testing::ChartCategories();
  // One code is too short; the others hold the characters that follow 9 in ASCII, once in the
  // middle and once at the end.
  for (const codes::ByteBuffer& code : {Code("55"), Code("5:5"), Code("12;")}) {
    for (const auto& hit : all) EXPECT_EQ(Cleared(*hit, code), "-") << hit->Bucket();
  }
}

// The categories whose classes are sets of straight codes: a class of k of the 1,000 codes
// comes up every 1,000 / k draws.
TEST(P3GroupTest, CyclesCountTheCodesOfEachClass) {
  // Counted by their own tickets: the sum classes and the digit-set group categories.
  auto by_tickets = [](const std::string& bucket) {
    // rfind with position 0 tests for a prefix. hz.dx is left out because its Cycle is a flat 6,
    // while 1000 / 165 is about 6.06; the set categories divide by the num they were given, which
    // need not be a count of codes.
    return bucket == "hz.dx" || bucket.rfind("zu3.m.", 0) == 0 || bucket.rfind("zu36.m.", 0) == 0 ||
           bucket.rfind("zu6.m.", 0) == 0;
  };
  for (const auto& hit : testing::ChartCategories()) {
    if (by_tickets(hit->Bucket())) continue;
    std::vector<int64_t> tickets(hit->Len(), 0);
    for (const codes::ByteBuffer& code : AllCodes()) {
      omit::OmitBuffer b = hit->Hits(code);
      for (size_t i = 0; i < b.size(); ++i) tickets[i] += b[i] == 0;
    }
    for (size_t i = 0; i < tickets.size(); ++i) {
      // A class that no code clears has no 1000 / k to compare with.
      if (tickets[i] == 0) continue;
      EXPECT_DOUBLE_EQ(hit->Cycle(i), 1000.0 / static_cast<double>(tickets[i]))
          << hit->Bucket() << " " << i;
    }
  }
}

TEST(P3GroupTest, Buckets) {
  EXPECT_EQ(HitBz().Bucket(), "bz");
  EXPECT_EQ(HitC3t().Bucket(), "c3t");
  EXPECT_EQ(HitCJo().Bucket(), "cjo");
  EXPECT_EQ(HitTljC().Bucket(), "tlj.c");
  EXPECT_EQ(HitTlj().Bucket(), "tlj.hm");
  EXPECT_EQ(HitZu().Bucket(), "zu");
  EXPECT_EQ(HitZu3().Bucket(), "zu3");
  EXPECT_EQ(HitZu2m(2, 10, omit::DigitSets(2)).Bucket(), "zu36.m.2");
  // Next to zu36.m.2 above, the size 3 follows the fixed "2." of this category.
  EXPECT_EQ(HitZu4m(3, 7, omit::DigitSets(3)).Bucket(), "zu36.m.2.3");
  EXPECT_EQ(HitZu3m(10, 90, omit::DigitSets(10)).Bucket(), "zu3.m.10");
  EXPECT_EQ(HitZu6m(4, 4, omit::DigitSets(4)).Bucket(), "zu6.m.4");
  EXPECT_EQ(HitZx4m(9, 729, omit::DigitSets(9)).Bucket(), "zx.m.9");

  // No two categories of the charts share a bucket, nor two different set categories (type and
  // size) of any size 1-10.
  const std::vector<std::unique_ptr<omit::Hit>> charts = testing::ChartCategories();
  std::map<std::string, std::string> owner;  // bucket → type and size or position
  // typeid on a reference to a polymorphic object names its real type. The size or position is
  // added because one type serves several buckets, such as dw0 and dw1.
  auto identity = [](const omit::Hit& hit) {
    std::string id = typeid(hit).name();
    if (auto* set = dynamic_cast<const omit::GroupHit<10>*>(&hit))
      id += "/" + std::to_string(set->N());
    if (auto* dw = dynamic_cast<const omit::OmitHitDw*>(&hit)) id += "/" + std::to_string(dw->ID());
    return id;
  };
  for (const auto& hit : charts) {
    // emplace reports false when the bucket is already taken, which is the clash looked for.
    EXPECT_TRUE(owner.emplace(hit->Bucket(), identity(*hit)).second) << hit->Bucket();
  }
  EXPECT_EQ(owner.size(), 59u);
  for (uint8_t n = 1; n <= 10; ++n) {
    const HitZu2m zu2m(n, 1, omit::DigitSets(n));
    const HitZu4m zu4m(n, 1, omit::DigitSets(n));
    const HitZu3m zu3m(n, 1, omit::DigitSets(n));
    const HitZu6m zu6m(n, 1, omit::DigitSets(n));
    const HitZx4m zx4m(n, 1, omit::DigitSets(n));
    for (const omit::Hit* hit :
         std::initializer_list<const omit::Hit*>{&zu2m, &zu4m, &zu3m, &zu6m, &zx4m}) {
      // A category may already be present from the charts; emplace then keeps the old entry, and
      // the comparison passes only if that entry has the same type and size.
      auto it = owner.emplace(hit->Bucket(), identity(*hit)).first;
      EXPECT_EQ(it->second, identity(*hit)) << hit->Bucket();
    }
  }
}

// Eight tasks hit cold categories at once: every buffer is right and each table is built once.
TEST(P3GroupTest, ConcurrentFirstUse) {
  const std::vector<codes::ByteBuffer> all = AllCodes();
  // The expected answers come from separate instances used on one thread, so that the ones under
  // test stay untouched.
  const HitZu warm_zu;
  const HitZu4m warm_zu4m(4, 16, omit::DigitSets(4));
  const HitP3012Lu warm_lu;
  auto expected = [&](const omit::Hit& hit) {
    std::vector<std::string> out;
    for (const codes::ByteBuffer& c : all) out.push_back(Cleared(hit, c));
    return out;
  };
  const std::vector<std::string> want_zu = expected(warm_zu), want_zu4m = expected(warm_zu4m),
                                 want_lu = expected(warm_lu);

  // Nothing may call these before the threads start, or the tables would already be built and the
  // race would not be exercised.
  const HitZu zu;
  const HitZu4m zu4m(4, 16, omit::DigitSets(4));
  const HitP3012Lu lu;
  std::atomic<int> wrong{0};
  std::vector<std::thread> tasks;
  for (int t = 0; t < 8; ++t) {
    tasks.emplace_back([&, t] {
      for (size_t k = 0; k < all.size(); ++k) {
        // Eight offsets of 125 spread the starts evenly over the 1,000 codes, and the modulo wraps
        // round so that each task still visits them all.
        const size_t i = (k + 125 * t) % all.size();  // each task starts elsewhere
        if (Cleared(zu, all[i]) != want_zu[i]) wrong.fetch_add(1);
        if (Cleared(zu4m, all[i]) != want_zu4m[i]) wrong.fetch_add(1);
        if (Cleared(lu, all[i]) != want_lu[i]) wrong.fetch_add(1);
      }
    });
  }
  // The counter and the build counts are read after the joins, when no task is running any more.
  for (std::thread& t : tasks) t.join();
  EXPECT_EQ(wrong.load(), 0);
  EXPECT_EQ(zu.builds(), 1);
  EXPECT_EQ(zu4m.builds(), 1);
  EXPECT_EQ(lu.Num(0), 64);  // constant tables: nothing to build
}

}  // namespace
}  // namespace kelto::features::p3
