#include "filter/sfc/reference.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>

#include "features/stats.h"
#include "filter/sfc/reference_testing.h"
#include "lot/id.h"
#include "testing/fixture.h"

namespace kelto::filter::sfc {
namespace {

using testing::Files;
using testing::Lines;
using testing::Node;

// A random pool ticket text: singles of "310#*", or a compound of groups of several outcomes.
std::string RandomTicket(std::mt19937& rng, bool compound) {
  static const char* kGroups[] = {"3", "1", "0", "#", "*", "31", "30", "10", "310"};
  std::string t;
  for (int m = 0; m < 14; ++m) {
    if (compound) {
      if (m > 0) t += ' ';
      t += kGroups[rng() % 9];
    } else {
      t += "310#*"[rng() % (m < 9 ? 3 : 5)];
    }
  }
  return t;
}

Positions Flags(const std::vector<bool>& flags) {
  Positions p;
  Json c = Json::array();
  for (bool f : flags) c.push_back(f);
  p.Read(&c);
  return p;
}

// The packed hit rule against the codec's own counting (FBinHitCount and FBinHitCountBy) on
// random singles, compounds, "*" and "#", with all and with some positions.
TEST(ReferenceTest, PackedHitsEqualTheCodecsCount) {
  std::mt19937 rng(20240611);
  for (codes::GameId game : {lot::kZc14, lot::kRx9}) {
    std::vector<std::string> tickets;
    for (int i = 0; i < 300; ++i) tickets.push_back(RandomTicket(rng, i % 3 == 0));
    const codes::FCode naive = testing::Set(tickets, game);
    const RefSet refs(naive.Clone());
    ASSERT_TRUE(refs.packed());
    std::vector<bool> flags(14);
    for (size_t i = 0; i < flags.size(); ++i) flags[i] = i % 3 != 1;
    const Positions all = Flags(std::vector<bool>(14, true));
    const Positions part = Flags(flags);
    const std::span<const bool> some = part.Flags();
    for (int k = 0; k < 200; ++k) {
      const codes::FCode one = testing::Set({RandomTicket(rng, false)}, game);
      const Candidate c = MakeCandidate(one[0], refs.codec());
      ASSERT_TRUE(c.packed);
      const codes::CodeView code = c.bin;  // the codec's counting takes the bitmask form
      Histogram fast;
      CountHits(c, refs, all, fast);
      const features::HitTable slow = features::FBinHitCount(code, naive);
      for (size_t h = 0; h < 16; ++h) ASSERT_EQ(fast[h], slow[h]) << one.Text(0) << " " << h;
      CountHits(c, refs, part, fast);
      const features::HitTable slow_by = features::FBinHitCountBy(code, naive, some);
      for (size_t h = 0; h < 16; ++h) ASSERT_EQ(fast[h], slow_by[h]) << one.Text(0) << " " << h;
      EXPECT_EQ(MaxHit(fast), features::FBinHitMaxBy(code, naive, some));
      EXPECT_EQ(MaxHitCount(fast), features::FBinHitMaxCountBy(code, naive, some));
      EXPECT_EQ(PeakHit(fast), features::FBinHitTopBy(code, naive, some));
      EXPECT_EQ(BestHit(c, refs, part), features::FBinHitMaxBy(code, naive, some));
    }
  }
}

TEST(ReferenceTest, Measures) {
  Histogram h{};
  EXPECT_EQ(MaxHit(h), 0);
  EXPECT_EQ(MaxHitCount(h), 0);
  EXPECT_EQ(PeakHit(h), 0);
  h[0] = 4;  // tickets never hit do not make a best hit
  EXPECT_EQ(MaxHit(h), 0);
  EXPECT_EQ(PeakHit(h), 0);
  h[3] = 5;
  h[5] = 5;
  h[12] = 2;
  EXPECT_EQ(MaxHit(h), 12);
  EXPECT_EQ(MaxHitCount(h), 2);
  EXPECT_EQ(PeakHit(h), 3) << "ties go to the lower hit count";
}

TEST(ReferenceTest, PositionFlags) {
  const Json not_bool = Json::parse(R"([true, 1])");
  Positions p;
  try {
    p.Read(&not_bool);
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "数组第2项不是布尔值");
  }
  for (const char* none : {"[]", "[false, false]", "{}"}) {
    const Json c = Json::parse(none);
    EXPECT_THROW(p.Read(&c), Error) << none;
  }
  EXPECT_THROW(p.Read(nullptr), Error);
  // A short list leaves the positions past its end out.
  const Positions short_list = Flags({true, false, true});
  EXPECT_FALSE(short_list.All());
  EXPECT_EQ(short_list.Word(), uint64_t{0xF0F});
  EXPECT_FALSE(short_list.Flags()[3]);
  EXPECT_TRUE(Flags({true, true}).All());
}

TEST(ReferenceTest, BaseName) {
  const struct {
    const char* path;
    const char* want;
  } cases[] = {{"", "."},
               {"a.txt", "a.txt"},
               {"/x/y/b.jsm", "b.jsm"},
               {"C:\\d\\c.txt", "c.txt"},
               {"/x/y/", "y"}};
  for (const auto& c : cases) EXPECT_EQ(BaseName(c.path), c.want) << c.path;
}

// File entries as every condition here reads them: a path is read, a missing file answers the
// platform's error, a null entry "无效过滤参数", comment lines give no ticket.
TEST(ReferenceTest, FileEntries) {
  kelto::testing::TempDir dir;
  const std::string path = dir.path() + "/refs.txt";
  std::ofstream(path) << "// reference\n33333333333333\n11111111111111\n";
  const std::string comments = dir.path() + "/comments.txt";
  std::ofstream(comments) << "// nothing\n/* a block */\n";
  const auto make = [] { return testing::Set({}); };

  const Json read = Json::array({{{"f", path}}, Lines({"00000000000000"})});
  EXPECT_EQ(ReadTickets(&read, make).Count(), 3);

  const Json missing = Json::array({{{"f", dir.path() + "/none.txt"}}});
  try {
    ReadTickets(&missing, make);
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), "无法打开 " + dir.path() + "/none.txt: 文件不存在");
  }
  const Json null_entry = Json::array({nullptr});
  EXPECT_THROW(ReadTickets(&null_entry, make), Error);

  const Json fzmz = {{"c", Json::array({true})}, {"f", Json::array({{{"f", comments}}})}};
  EXPECT_EQ(testing::BuildError(Node("fzmz", fzmz)), "号码为空");
  // A pasted text of comments names no file: it adds no ticket instead of opening "".
  const Json pasted = {{"c", Json::array({true})}, {"f", Json::array({{{"v", "// none\n"}}})}};
  EXPECT_EQ(testing::BuildError(Node("fzmz", pasted)), "号码为空");
  const Json bad = {{"c", Json::array({true})}, {"f", Files({{"3333333333333x"}})}};
  EXPECT_EQ(testing::BuildError(Node("fzmz", bad)), "第1行: 无效足彩14场号码: 3333333333333x");
  const Json null_file = {{"c", Json::array({true})}, {"f", Json::array({nullptr})}};
  EXPECT_EQ(testing::BuildError(Node("fzmz", null_file)), "无效过滤参数");
}

// A node without "p" is refused when the run is built, by every condition here.
TEST(ReferenceTest, NodeWithoutParametersIsRefused) {
  for (const char* id : {"pjmz", "pjmz.diff", "mzfb", "mzfb.pl", "mzfb.max", "mzfb.max.diff",
                         "mzdb", "mzdb.pl", "pldb.adv", "fzmz", "fzmz.diff", "tdtc"}) {
    EXPECT_EQ(testing::BuildError(Json{{"m", id}}), "无效过滤参数") << id;
    EXPECT_EQ(testing::BuildError(Json{{"m", id}, {"p", nullptr}}), "无效过滤参数") << id;
  }
}

}  // namespace
}  // namespace kelto::filter::sfc
