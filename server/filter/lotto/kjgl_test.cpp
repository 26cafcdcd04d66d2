// The past-draw filter of the two-zone lotto games (modules/kjgl.h, bound in dlt/catalogue.h and
// ssq/catalogue.h): the 5+2 fixture of five draws and the real 6+1 draws.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <bit>
#include <sstream>

#include "db/his_db.h"
#include "filter/dlt/catalogue.h"
#include "filter/lotto/lotto_testing.h"
#include "filter/ssq/catalogue.h"
#include "lib/error.h"
#include "lot/time.h"

namespace kelto::filter::lotto {
namespace {

using testing::DltDraw;
using testing::kFirstDlt;

// One kjgl module of the game bound to "p" (none for null) and the run's "ss" (none for 0).
template <class Module>
struct KjGlBound {
  // As the module keeps working with root and p after this, the object must not be moved. The
  // draws are read during BeforeExecute, so a stored draw that cannot be used shows up as an
  // exception from this constructor.
  KjGlBound(Json params, int64_t ss) : p(std::move(params)) {
    // "ss" has to be in root before the draws are read, because it limits them to issues before
    // it. Left out, the newest stored draws are taken.
    if (ss != 0) root["ss"] = ss;
    auto node = std::make_unique<Condition>();
    node->method = "kjgl";
    if (!p.is_null()) node->params = &p;
    module.SetParams(&root);
    module.BeforeExecute(std::move(node));
  }
  ~KjGlBound() { module.AfterExecute(); }

  // Returns an owning buffer, which the caller must keep in a variable while it uses B() or
  // View().
  codes::ByteBuffer Code(codes::GameId game, const std::string& ticket) const {
    return codes::NewCode(game)->NewDs(ticket);
  }
  Json root = Json::object();
  Json p;
  Module module;
};

// Besides refused parameters this also reports errors met while loading draws, so its result
// depends on the stored draws and on ss.
template <class Module>
std::string KjGlBuildError(Json p, int64_t ss = 0) {
  try {
    KjGlBound<Module> b(std::move(p), ss);
  } catch (const Error& e) {
    return e.what();
  }
  return "";
}

// Which fixture draws (1 … 5) the condition loaded: draw k's own ticket meets only draw k in
// five front numbers.
std::string Loaded(Json p, int64_t ss) {
  // The hit ranges are overwritten so that a draw is recognised by its fronts alone: five front
  // hits are demanded and any number of back hits is accepted.
  p["vr"] = {5};
  p["vb"] = {0, 1, 2};
  p["c"] = {{"n", 1}, {"x", 99}};
  KjGlBound<TwoZoneKjGl<dlt::kGame>> f(std::move(p), ss);
  std::string out;
  for (int k = 1; k <= 5; ++k) {
    const codes::ByteBuffer code = f.Code(3, DltDraw(k));
    // A count of 1 means that draw k is among the loaded ones, so with draws 2, 3 and 4 loaded the
    // result is "234".
    if (f.module.Num(code.B()) == 1) out += std::to_string(k);
  }
  return out;
}

// Shows how "q", "t" and "ss" together choose the draws. With ss at the fifth issue that draw is
// left out, and t 3 takes the three before it, 2 to 4; without ss, t 2 takes 4 and 5.
TEST(LottoKjGlTest, WhichDrawsLoad) {
  const int64_t fifth = kFirstDlt + 4;
  // Both ends of the issue range are included, giving draws 3 to 5. The range is not cut by ss:
  // with ss at the fourth issue, draws 4 and 5 still load.
  const Json range = {{"by", 1}, {"issue", {{"n", kFirstDlt + 2}, {"x", kFirstDlt + 4}}}};
  struct Case {
    const char* what;
    Json p;
    int64_t ss;
    const char* loaded;
  };
  // A limit larger than the supply is no error: 10 before the fifth draw gives the four there are.
  // In the limit 2 case the offset of 1 has no effect, as the last two draws before the fifth, 3
  // and 4, still load.
  const Case cases[] = {
      {"t 3 before the fifth", {{"t", 3}}, fifth, "234"},
      {"t 0 is 3", {{"t", 0}}, fifth, "234"},
      {"neither q nor t", Json::object(), fifth, "234"},
      {"t 2, latest", {{"t", 2}}, 0, "45"},
      {"t 10 before the fifth", {{"t", 10}}, fifth, "1234"},
      {"q by 0 without limit: 30", {{"q", {{"by", 0}}}}, fifth, "1234"},
      {"q by 0, limit 2", {{"q", {{"by", 0}, {"limit", 2}, {"offset", 1}}}}, fifth, "34"},
      {"q by 1 reaches past ss", {{"q", range}}, kFirstDlt + 3, "345"},
      {"a q it cannot read falls back on t", {{"q", 5}, {"t", 1}}, fifth, "4"},
  };
  for (const Case& c : cases) EXPECT_EQ(Loaded(c.p, c.ss), c.loaded) << c.what;
}

TEST(LottoKjGlTest, CountsAndTexts) {
  // Draw 2's front numbers with any back numbers: removed when one of the latest three meets
  // five fronts, whatever the backs.
  const Json p = {
      {"vr", {5}}, {"vb", {0, 1, 2}}, {"t", 3}, {"c", {{"n", 1}, {"x", 99}}}, {"d", true}};
  // Draws 2 to 4 are loaded. The ticket with draw 2's fronts counts 1, which lies in 1 to 99, so
  // "d" removes it; draw 1's ticket counts 0 and stays.
  KjGlBound<TwoZoneKjGl<dlt::kGame>> del(p, kFirstDlt + 4);
  const codes::ByteBuffer two = del.Code(3, "02 07 12 17 22+11 12");
  EXPECT_FALSE(del.module.Execute(two.View()));
  const codes::ByteBuffer one = del.Code(3, DltDraw(1));
  EXPECT_TRUE(del.module.Execute(one.View()));
  const DebugResult r = del.module.Debug(two.View());
  EXPECT_FALSE(r.pass);
  EXPECT_EQ(r.report.dump(), R"({"m":"kjgl","v":1,"f":"滤除|近3期|[5] + [0,1,2]|1~99"})");

  // Without "c" the range is 0 to 0: only tickets that no draw counts for pass.
  KjGlBound<TwoZoneKjGl<dlt::kGame>> none({{"vr", {5}}, {"vb", {0, 1, 2}}}, kFirstDlt + 4);
  // These parameters also lack "t", so again draws 2 to 4 are loaded, and the same two tickets
  // count 1 and 0.
  EXPECT_FALSE(none.module.Execute(two.View()));
  EXPECT_TRUE(none.module.Execute(one.View()));

  // Hits per zone against draws 2 (02 07 12 17 22+02 07), 3 (03 08 …+03 08), 4 (04 09 …+04 09).
  struct Back {
    const char* ticket;
    Json vr;
    Json vb;
    int64_t num;
  };
  // A draw counts when its front hits are in vr and its back hits in vb, both for that same draw.
  // Take 01 02 04 05 06+09 10 with vr 1 and vb 0: draw 2 shares 02 and no back number and counts,
  // draw 3 shares no front, and draw 4 shares 04 but also back 09, so the result is 1.
  const Back backs[] = {
      {"01 02 04 05 06+03 08", {0, 1, 2, 3, 4, 5}, {2}, 1},
      {"01 02 04 05 06+03 08", {0, 1, 2, 3, 4, 5}, {0, 1}, 2},
      {"01 02 04 05 06+03 09", {0, 1, 2, 3, 4, 5}, {1}, 2},
      {"01 02 04 05 06+09 10", {0, 1, 2, 3, 4, 5}, {0}, 2},
      {"01 02 04 05 06+09 10", {1}, {0}, 1},
      {"03 08 13 18 23+03 08", {5}, {2}, 1},
      {"03 08 13 18 23+03 08", {0}, {0}, 2},
      {"03 08 13 18 23+03 08", {5}, {0, 1}, 0},
  };
  for (const Back& b : backs) {
    // "c" is left out because Num gives the raw count; the range matters just for the verdict.
    KjGlBound<TwoZoneKjGl<dlt::kGame>> f({{"vr", b.vr}, {"vb", b.vb}, {"t", 3}}, kFirstDlt + 4);
    const codes::ByteBuffer code = f.Code(3, b.ticket);
    EXPECT_EQ(f.module.Num(code.B()), b.num)
        << b.ticket << " " << b.vr.dump() << " " << b.vb.dump();
  }

  // The caption comes from the parameters alone, so this object is filled through Unmarshal
  // without a module.
  modules::ParamsKjGl caption;
  caption.kind = modules::KjGlKind::kTwoZone;
  Json q = {{"vr", {6}}, {"vb", {0, 1}}, {"t", 3}, {"c", {{"n", 1}, {"x", 99}}}, {"d", true}};
  caption.Unmarshal(&q);
  EXPECT_EQ(caption.String(), "滤除|近3期|[6] + [0,1]|1~99");

  // A node without "p" loads nothing and passes every ticket.
  KjGlBound<TwoZoneKjGl<dlt::kGame>> bare(nullptr, 0);
  // Unlike the hit condition, which refuses a node without "p", this one builds and has nothing to
  // reject.
  EXPECT_TRUE(bare.module.Execute(two.View()));
  EXPECT_EQ(bare.module.Num(two.B()), 0);
  // A compound ticket never passes.
  codes::FCode compound = codes::NewFCode(3);
  // With no condition bound that could fail, the refusal can only come from the ticket being
  // compound.
  compound.AddStr("01 02 03 04 05 06+01 02");
  EXPECT_FALSE(bare.module.Execute(compound.List()[0]));
}

// A missing, empty or non-list range gives the same message. The 5+2 texts name the zone, the 6+1
// text does not. The upper bound is shared by both games: 7 builds even for five fronts, while 8
// is refused.
TEST(LottoKjGlTest, RefusedParameters) {
  const char* bad = "无效参数设置";
  struct Case {
    const char* what;
    Json p;
    const char* dlt;
    const char* ssq;
  };
  const Case cases[] = {
      {"no vr", {{"vb", {0}}}, "前区命中范围为空", "命中范围为空"},
      {"empty vr", {{"vr", Json::array()}, {"vb", {0}}}, "前区命中范围为空", "命中范围为空"},
      {"vr not a list", {{"vr", 3}, {"vb", {0}}}, "前区命中范围为空", "命中范围为空"},
      {"no vb", {{"vr", {1}}}, "后区命中范围为空", "命中范围为空"},
      {"empty vb", {{"vr", {1}}, {"vb", Json::array()}}, "后区命中范围为空", "命中范围为空"},
      {"vr 8", {{"vr", {8}}, {"vb", {0}}}, bad, bad},
      {"vb 8", {{"vr", {1}}, {"vb", {8}}}, bad, bad},
      {"vr -1", {{"vr", {-1}}, {"vb", {0}}}, bad, bad},
      {"vr 7", {{"vr", {7}}, {"vb", {0}}}, "", ""},
  };
  for (const Case& c : cases) {
    // c.p is passed by value, so the first build leaves the case intact for the second.
    EXPECT_EQ(KjGlBuildError<TwoZoneKjGl<dlt::kGame>>(c.p), c.dlt) << c.what;
    EXPECT_EQ(KjGlBuildError<TwoZoneKjGl<ssq::kGame>>(c.p), c.ssq) << c.what;
  }
}

// A stored draw that the codec refuses stops the run with its issue.
TEST(LottoKjGlTest, BadStoredDraw) {
  // This is a reference to the store that the module reads from, so the added draw takes effect in
  // the builds below and stays until it is marked as deleted.
  db::His& his = db::DefaultHisDB().Get(3);
  lot::Item bad;
  // The issue follows the five fixture draws, which makes this the newest draw and puts it inside
  // t 3 when no ss is given.
  bad.issue = kFirstDlt + 5;
  bad.date = lot::ChinaClock(2026, 1, 6, 21);
  bad.code = "01 02 xx";
  bad.value = "";
  his.Add({bad});
  const std::string error =
      KjGlBuildError<TwoZoneKjGl<dlt::kGame>>({{"vr", {5}}, {"vb", {0}}, {"t", 3}});
  // rfind from position 0 returns 0 only if the text starts with this prefix, so the message must
  // open with the issue and, by the next check, also quote the stored numbers.
  EXPECT_EQ(error.rfind(fmt::format("历史期 {} 奖号有误: ", kFirstDlt + 5), 0), 0u) << error;
  EXPECT_NE(error.find("01 02 xx"), std::string::npos) << error;
  // With ss at the bad issue the draw is not loaded, so it cannot stop the run.
  EXPECT_EQ(
      KjGlBuildError<TwoZoneKjGl<dlt::kGame>>({{"vr", {5}}, {"vb", {0}}, {"t", 3}}, kFirstDlt + 5),
      "")
      << "draws before it";
  // Adding the same issue again with del set takes the draw out of later loads, which also
  // restores the store for tests that run afterwards.
  bad.del = true;
  his.Add({bad});
  EXPECT_EQ(KjGlBuildError<TwoZoneKjGl<dlt::kGame>>({{"vr", {5}}, {"vb", {0}}, {"t", 3}}), "");
}

// Splits a 6+1 text into seven numbers, the reds at 0 to 5 and the blue at 6. The stream reads
// decimal by default, so "08" becomes 8.
std::vector<int> Values(const std::string& text) {
  std::vector<int> out;
  std::string t = text;
  std::replace(t.begin(), t.end(), '+', ' ');
  std::istringstream in(t);
  for (int n; in >> n;) out.push_back(n);
  return out;
}

// The counting draws over the real 6+1 draws (a few, the word boundaries of 64, all), against
// a plain count by number lookups.
TEST(LottoKjGlTest, SsqCountsMatchAPlainCount) {
  // Taking the newest and the middle draw as tickets makes sure that full hits occur, next to two
  // fixed tickets.
  const auto& all = testing::SsqDraws();
  const std::vector<std::string> tickets = {all.back().numbers, all[all.size() / 2].numbers,
                                            "01 02 03 04 05 06+16", "07 12 19 25 28 33+01"};
  const std::vector<std::pair<Json, Json>> hits = {
      {{0}, {0, 1}}, {{1, 2}, {0}}, {{3, 4, 5, 6}, {1}}, {{6}, {0, 1}}, {{0, 1, 2, 3}, {1}}};
  const int64_t mid = all[all.size() / 2].issue;
  for (int64_t top : {1, 5, 63, 64, 65, 130, 300}) {
    for (int64_t ss : {int64_t{0}, mid}) {
      std::vector<std::vector<int>> used;
      for (const auto& d : all) {
        // The comparison is strict, as in the module: the draw with issue ss itself does not
        // count.
        if (ss == 0 || d.issue < ss) used.push_back(Values(d.numbers));
      }
      // Draws run from oldest to newest, so erasing from the front keeps the last top draws. The
      // size check keeps end() - top from pointing before the beginning when there are fewer.
      if (static_cast<size_t>(top) < used.size()) used.erase(used.begin(), used.end() - top);
      for (const auto& [vr, vb] : hits) {
        KjGlBound<TwoZoneKjGl<ssq::kGame>> f({{"t", top}, {"vr", vr}, {"vb", vb}}, ss);
        for (const std::string& t : tickets) {
          const std::vector<int> mine = Values(t);
          int64_t want = 0;
          for (const std::vector<int>& d : used) {
            // The code below reads index 6 and the first six values, so a draw of another size
            // must stop the test here.
            ASSERT_EQ(d.size(), 7u);
            int red = 0;
            // Looks up the ticket's reds among the draw's six reds only, so the blue at index 6
            // cannot add a hit. A red occurs at most once in a draw, so the sum is the number of
            // shared reds.
            for (int i = 0; i < 6; ++i) red += std::count(d.begin(), d.begin() + 6, mine[i]);
            const int blue = d[6] == mine[6];
            bool r = false, b = false;
            for (const Json& x : vr) r = r || x == red;
            for (const Json& x : vb) b = b || x == blue;
            // Adds 1 when both zones fit. With vr 1,2 and vb 0, a draw sharing two reds and not
            // the blue counts, while one sharing two reds and the blue does not.
            want += r && b;
          }
          const codes::ByteBuffer code = f.Code(2, t);
          EXPECT_EQ(f.module.Num(code.B()), want)
              << t << " t=" << top << " ss=" << ss << " vr=" << vr.dump() << " vb=" << vb.dump();
        }
      }
    }
  }
}

}  // namespace
}  // namespace kelto::filter::lotto
