/*
 * Compares the past-draw filter's count of matching draws with plain recounts, for its 7-star,
 * five-digit, keno and 5-of-15 variants. A small wrapper takes one filter through its whole life,
 * and helper functions select draws and count hits straight from the CSV text without using the
 * filter's code. Keno and 5-of-15 tickets are compared as sets of numbers, the digit games place
 * by place. The draw lists run from oldest to newest, and the selection helpers and index
 * arithmetic depend on that.
 */
#include "filter/modules/kjgl.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "filter/qxc/env_testing.h"
#include "lib/error.h"

namespace kelto::filter::qxc {
namespace {

using testing::Draws;

// One past-draw filter of a variant, built from its "p" and the request's "ss".
class KjGl {
 public:
  // Leaves the filter ready for Num and Execute. The parameters are taken by value and kept as
  // members because the condition and the filter are handed plain pointers to them. Bad parameters
  // throw from here, and then the destructor does not run.
  KjGl(modules::KjGlKind kind, codes::GameId game, Json p, int64_t ss = 0)
      : filter_(kind, game, [game] { return codes::NewCode(game); }), p_(std::move(p)) {
    root_ = Json::object();
    // An absent "ss" means no upper issue bound, so 0 is not written.
    if (ss != 0) root_["ss"] = ss;
    auto node = std::make_unique<Condition>();
    node->params = &p_;
    node->method = "kjgl";
    filter_.SetParams(&root_);
    filter_.BeforeExecute(std::move(node));
  }
  // The body runs before any member is destroyed, so the JSON the filter may point to is still
  // alive here.
  ~KjGl() { filter_.AfterExecute(); }

  // The number of counting draws of a ticket in the game's single form.
  int64_t Num(codes::GameId game, const std::string& ticket) {
    // Parsed with the game's own codec, so the ticket must be in that game's single form.
    codes::ByteBuffer code = codes::NewCode(game)->NewDs(ticket);
    return filter_.Num(code.B());
  }
  modules::FilterKjGl& filter() { return filter_; }

 private:
  modules::FilterKjGl filter_;
  Json root_;
  Json p_;
};

// Order and repeats are lost, which suits games where only membership counts. "03" reads as 3, and
// reading stops at the first text that is not a number.
std::set<int> Numbers(const std::string& text) {
  std::set<int> out;
  std::istringstream in(text);
  for (int n; in >> n;) out.insert(n);
  return out;
}

// The draws of the list whose hit count with `ticket` is one of `hits`, by plain set lookups.
int64_t Counting(const std::vector<kelto::testing::CsvDraw>& draws, const std::string& ticket,
                 const std::set<int>& hits) {
  const std::set<int> mine = Numbers(ticket);
  int64_t n = 0;
  for (const auto& d : draws) {
    const std::set<int> drawn = Numbers(d.numbers);
    const int h = static_cast<int>(
        std::count_if(mine.begin(), mine.end(), [&](int x) { return drawn.count(x) > 0; }));
    // Adds 1 when the draw's hit count is among the wanted ones and 0 otherwise.
    n += hits.count(h);
  }
  return n;
}

// Both ends belong to the range, and the order of the draws is kept.
std::vector<kelto::testing::CsvDraw> Issues(const std::vector<kelto::testing::CsvDraw>& draws,
                                            int64_t lo, int64_t hi) {
  std::vector<kelto::testing::CsvDraw> out;
  for (const auto& d : draws) {
    if (d.issue >= lo && d.issue <= hi) out.push_back(d);
  }
  return out;
}

// Keno: "q" by issue range selects exactly the draws of the range, whatever "ss" says; without
// "q" the latest "t" draws before "ss" count.
TEST(KjGlVariantTest, KenoIssueRange) {
  const auto& all = Draws(lot::kKl8);
  // Guarantees that the fixed indexes used below, up to 140, exist.
  ASSERT_GE(all.size(), 200u);
  const int64_t lo = all[100].issue, hi = all[140].issue;
  const std::string ticket = "03 11 19 27 35 43 51 59 67 75";
  const std::set<int> hits = {2, 3, 4};
  const Json v = {2, 3, 4};
  const Json range = {{"by", 1}, {"issue", {{"n", lo}, {"x", hi}}}};
  const int64_t in_range = Counting(Issues(all, lo, hi), ticket, hits);
  // Indexes 100 to 140 hold 41 draws. Requiring some but not all of them to count means that a
  // filter that counts nothing, or ignores the hit values, cannot pass.
  ASSERT_GT(in_range, 0);
  ASSERT_LT(in_range, 41);

  struct Case {
    const char* name;
    Json p;
    int64_t ss;
    int64_t want;
  };
  const std::vector<kelto::testing::CsvDraw> last5(all.end() - 5, all.end());
  // The matching case sets "ss" to the third draw from the end. That draw is itself excluded, so
  // the five used are the eighth to the fourth from the end.
  const std::vector<kelto::testing::CsvDraw> before(all.end() - 8, all.end() - 3);
  const Case cases[] = {
      {"range", {{"q", range}, {"v", v}}, 0, in_range},
      {"range, ss inside it", {{"q", range}, {"v", v}}, all[120].issue, in_range},
      {"range, ss before it", {{"q", range}, {"v", v}}, all[50].issue, in_range},
      {"latest 5", {{"t", 5}, {"v", v}}, 0, Counting(last5, ticket, hits)},
      {"5 before ss",
       {{"t", 5}, {"v", v}},
       all[all.size() - 3].issue,
       Counting(before, ticket, hits)},
      {"no hit value matches", {{"q", range}, {"v", {20}}}, 0, 0},
  };
  for (const Case& c : cases) {
    KjGl f(modules::KjGlKind::kKeno, lot::kKl8, c.p, c.ss);
    EXPECT_EQ(f.Num(lot::kKl8, ticket), c.want) << c.name;
  }

  // Hits of 0 count every draw of the range for a ticket that never came up.
  KjGl every(modules::KjGlKind::kKeno, lot::kKl8,
             {{"q", range}, {"v", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}});
  EXPECT_EQ(every.Num(lot::kKl8, ticket), static_cast<int64_t>(Issues(all, lo, hi).size()));

  // The count range: the ticket passes when the counting draws lie in "c".
  Json p = {{"q", range}, {"v", v}, {"c", {{"n", in_range}, {"x", in_range}}}};
  // The wrapper has its own copy of p, so the edits below do not reach this filter.
  KjGl exact(modules::KjGlKind::kKeno, lot::kKl8, p);
  codes::ByteBuffer code = codes::NewCode(lot::kKl8)->NewDs(ticket);
  EXPECT_TRUE(exact.filter().Execute(code.View()));
  // Moving both bounds up by one puts the true count just below the range, which shows that the
  // lower bound is applied.
  p["c"]["n"] = in_range + 1;
  p["c"]["x"] = in_range + 1;
  KjGl above(modules::KjGlKind::kKeno, lot::kKl8, p);
  EXPECT_FALSE(above.filter().Execute(code.View()));
}

// 5-of-15: without "t" one draw counts (the latest before "ss") and "q" is not read; "t" takes
// that many latest draws.
TEST(KjGlVariantTest, FiveOf15OneDrawIgnoresQuery) {
  const auto& all = Draws(lot::k15x5);
  ASSERT_GE(all.size(), 10u);
  const Json every = {0, 1, 2, 3, 4, 5};
  // The range spans the whole history of at least ten draws, so a filter that did read "q" would
  // give a count clearly different from 1 or 4.
  const Json range = {{"by", 1}, {"issue", {{"n", all.front().issue}, {"x", all.back().issue}}}};
  struct Case {
    const char* name;
    Json p;
    int64_t ss;
    int64_t want;
  };
  // All hit values are listed, so the result is simply the number of draws used. A "t" of 0 or
  // below acts like a missing one and takes one draw. Before the sixth draw there are only five,
  // so asking for 40 gives 5.
  const Case cases[] = {
      {"no t", {{"v", every}}, 0, 1},
      {"no t, q ignored", {{"q", range}, {"v", every}}, 0, 1},
      {"t 0", {{"q", range}, {"t", 0}, {"v", every}}, 0, 1},
      {"t -4", {{"t", -4}, {"v", every}}, 0, 1},
      {"t 4", {{"q", range}, {"t", 4}, {"v", every}}, 0, 4},
      {"t 4 before the sixth", {{"t", 4}, {"v", every}}, all[5].issue, 4},
      {"t 40 before the sixth", {{"t", 40}, {"v", every}}, all[5].issue, 5},
  };
  for (const Case& c : cases) {
    KjGl f(modules::KjGlKind::k15x5, lot::k15x5, c.p, c.ss);
    EXPECT_EQ(f.Num(lot::k15x5, "01 02 03 04 05"), c.want) << c.name;
  }

  // Five hits: only the one draw used counts, the latest before "ss".
  const auto& latest = all.back();
  const auto& previous = all[all.size() - 2];
  // If the last two draws were equal, the zeros expected below would be wrong.
  ASSERT_NE(Numbers(latest.numbers), Numbers(previous.numbers));
  KjGl five(modules::KjGlKind::k15x5, lot::k15x5, {{"q", range}, {"v", {5}}});
  EXPECT_EQ(five.Num(lot::k15x5, latest.numbers), 1);
  EXPECT_EQ(five.Num(lot::k15x5, previous.numbers), 0);
  KjGl before(modules::KjGlKind::k15x5, lot::k15x5, {{"v", {5}}}, latest.issue);
  EXPECT_EQ(before.Num(lot::k15x5, latest.numbers), 0);
  EXPECT_EQ(before.Num(lot::k15x5, previous.numbers), 1);

  modules::ParamsKjGl caption;
  caption.kind = modules::KjGlKind::k15x5;
  Json p = {{"q", range}, {"v", {2, 3}}, {"c", {{"n", 0}, {"x", 0}}}};
  caption.Unmarshal(&p);
  // The caption shows one draw for the missing "t" and says nothing of "q", in line with the
  // counts above.
  EXPECT_EQ(caption.String(), "保留|近1期|2,3|0~0");
  p["v"] = {21};
  EXPECT_THROW(caption.Unmarshal(&p), Error);
}

// Unlike Numbers, this keeps order and repeats, because the digit games compare place by place.
std::vector<int> Values(const std::string& text) {
  std::vector<int> out;
  std::istringstream in(text);
  for (int n; in >> n;) out.push_back(n);
  return out;
}

// The latest `top` draws before `ss` (all of them for -1; no bound for ss 0).
std::vector<kelto::testing::CsvDraw> Latest(const std::vector<kelto::testing::CsvDraw>& all,
                                            int64_t top, int64_t ss) {
  std::vector<kelto::testing::CsvDraw> out;
  for (const auto& d : all) {
    if (ss == 0 || d.issue < ss) out.push_back(d);
  }
  // The oldest draws are at the front, so those are cut off. Testing top >= 0 first matters: -1
  // cast to size_t would be huge. A top beyond the list leaves it whole.
  if (top >= 0 && static_cast<size_t>(top) < out.size()) out.erase(out.begin(), out.end() - top);
  return out;
}

// The counting draws of the 7-star and five-digit variants over every kind of draw selection
// (a few draws, word boundaries of 64, the whole history), against a plain position-by-position
// count.
TEST(KjGlVariantTest, DigitCountsMatchAPlainCount) {
  const auto& qxc = Draws(lot::kQxc);
  const int64_t mid = qxc[qxc.size() / 2].issue;
  // Two tickets are real draws, so full hits do occur; the other two cover the largest last number
  // and an ordinary mixed code.
  const std::vector<std::vector<int>> tickets = {Values(qxc.back().numbers),
                                                 Values(qxc[qxc.size() / 2].numbers),
                                                 {0, 0, 0, 0, 0, 0, 14},
                                                 {1, 2, 3, 4, 5, 6, 7}};
  // Each pair gives the accepted hits in the first six places and in the seventh. A draw counts
  // only when both parts match: {1, 2} with {0} needs one or two front hits and a miss at the end.
  const std::vector<std::pair<Json, Json>> hits = {{{0}, {0, 1}},
                                                   {{1, 2}, {0}},
                                                   {{3, 4, 5, 6}, {1}},
                                                   {{6}, {0, 1}},
                                                   {{0, 1, 2, 3, 4, 5, 6}, {1}}};
  // 64 fills one word exactly, 65 spills into a second and 129 into a third.
  for (int64_t top : {-1, 5, 8, 9, 64, 65, 100, 129}) {
    for (int64_t ss : {int64_t{0}, mid}) {
      const auto used = Latest(qxc, top, ss);
      for (const auto& [vr, vb] : hits) {
        KjGl f(modules::KjGlKind::kQxc, lot::kQxc, {{"t", top}, {"vr", vr}, {"vb", vb}}, ss);
        for (const auto& t : tickets) {
          int64_t want = 0;
          for (const auto& d : used) {
            const std::vector<int> v = Values(d.numbers);
            ASSERT_EQ(v.size(), 7u) << d.numbers;
            int front = 0;
            // The seventh place is left out of the front count and compared separately below.
            for (int p = 0; p < 6; ++p) front += v[p] == t[p];
            const int back = v[6] == t[6];
            bool r = false, b = false;
            for (const Json& x : vr) r = r || x == front;
            for (const Json& x : vb) b = b || x == back;
            want += r && b;
          }
          const std::string text =
              fmt::format("{} {} {} {} {} {}+{}", t[0], t[1], t[2], t[3], t[4], t[5], t[6]);
          EXPECT_EQ(f.Num(lot::kQxc, text), want)
              << text << " t=" << top << " ss=" << ss << " vr=" << vr.dump() << " vb=" << vb.dump();
        }
      }
    }
  }

  const auto& p5 = Draws(lot::kP5);
  for (int64_t top : {-1, 3, 70}) {
    // The five-digit variant has a single list of hit counts over all five places, with no
    // separate last number.
    for (const Json& v : {Json{0}, Json{2, 3}, Json{5}, Json{1, 4, 5}}) {
      KjGl f(modules::KjGlKind::kDigits, lot::kP5, {{"t", top}, {"v", v}});
      for (const std::string& ticket :
           {std::string("1 2 3 4 5"), std::string("0 0 0 0 0"), p5.back().numbers}) {
        const std::vector<int> t = Values(ticket);
        int64_t want = 0;
        for (const auto& d : Latest(p5, top, 0)) {
          const std::vector<int> drawn = Values(d.numbers);
          ASSERT_EQ(drawn.size(), 5u) << d.numbers;
          int h = 0;
          for (size_t p = 0; p < 5; ++p) h += drawn[p] == t[p];
          bool ok = false;
          for (const Json& x : v) ok = ok || x == h;
          want += ok;
        }
        // A five-digit ticket is written without blanks, unlike the CSV text it is built from.
        const std::string digits = fmt::format("{}{}{}{}{}", t[0], t[1], t[2], t[3], t[4]);
        EXPECT_EQ(f.Num(lot::kP5, digits), want) << digits << " t=" << top << " v=" << v.dump();
      }
    }
  }
}

// Five-digit: "t" -1 takes every complete draw before "ss".
TEST(KjGlVariantTest, FiveDigitEveryDraw) {
  const auto& all = Draws(lot::kP5);
  const Json every = {0, 1, 2, 3, 4, 5};
  KjGl whole(modules::KjGlKind::kDigits, lot::kP5, {{"t", -1}, {"v", every}});
  EXPECT_EQ(whole.Num(lot::kP5, "12345"), static_cast<int64_t>(all.size()));
  KjGl before(modules::KjGlKind::kDigits, lot::kP5, {{"t", -1}, {"v", every}}, all[10].issue);
  // Indexes 0 to 9 lie before the draw at index 10, which is excluded itself.
  EXPECT_EQ(before.Num(lot::kP5, "12345"), 10);
}

}  // namespace
}  // namespace kelto::filter::qxc
