/*
 * Tests the hit-distribution condition of keno through nodes built as JSON. Node writes a
 * condition from a few level rows, and the helpers of the test package build it, run it over
 * tickets or return its error. The cases cover the level ranges with their tolerance, the report,
 * the ways to supply references and the errors of each, and finally the mask on which all the
 * counting rests.
 */
#include "filter/kl8/mzfb.h"

#include <gtest/gtest.h>

#include <fstream>

#include "filter/kl8/kl8_testing.h"

namespace kelto::filter::kl8 {
namespace {

using testing::BuildError;
using testing::Check;
using testing::Verdicts;

// A node of levels {id, main min, main max, wider min, wider max, active} over the reference
// lines, with the tolerance.
struct Level {
  int id, n, x, sn, sx;
  bool on = true;
};
std::string Node(std::vector<Level> levels, const std::string& refs, int en = 0, int ex = 0,
                 int sn = 0, int sx = 0) {
  Json h = Json::array();
  for (const Level& l : levels) {
    h.push_back({{"c", l.on},
                 {"id", l.id},
                 {"hit", {{"e", {{"n", l.n}, {"x", l.x}}}, {"s", {{"n", l.sn}, {"x", l.sx}}}}}});
  }
  Json p = {{"e", {{"e", {{"n", en}, {"x", ex}}}, {"s", {{"n", sn}, {"x", sx}}}}},
            {"h", std::move(h)},
            {"f", Json::array({{{"v", refs}}})}};
  return Json{{"m", "mzfb"}, {"p", std::move(p)}}.dump();
}

const char* kRefs = "01 02 03 04 05\n10 11 12 13 14\n// a comment\n";

TEST(MzFbTest, LevelsAndTolerance) {
  struct Case {
    std::string node;
    std::vector<std::string> tickets;
    const char* want;
  };
  const std::vector<std::string> tickets = {
      "01 02 03 20 21",  // 3 with the first
      "01 02 20 21 22",  // 2 with the first
      "10 11 12 30 31",  // 3 with the second
      "01 02 03 10 11",  // 3 and 2
      "30 31 32 33 34",  // none
  };
  // Digits follow the ticket order. In the fourth case the level 3 count may reach 1 within its
  // wider range, so tickets one and three pass with one tolerated miss. Ticket two misses level 2,
  // whose wider range is only 0~0, and ticket four has two misses against an upper bound of 1.
  const Case cases[] = {
      {Node({{3, 0, 0, 0, 0}}, kRefs), tickets, "01001"},
      // An inactive level plays no part.
      {Node({{3, 0, 0, 0, 0}, {2, 0, 0, 0, 0, false}}, kRefs), tickets, "01001"},
      {Node({{3, 0, 0, 0, 0}, {2, 0, 0, 0, 0}}, kRefs), tickets, "00001"},
      // One level may miss its main range inside its wider one.
      {Node({{3, 0, 0, 0, 1}, {2, 0, 0, 0, 0}}, kRefs, 0, 1, 0, 0), tickets, "10101"},
      {Node({{3, 0, 0, 0, 1}, {2, 0, 0, 0, 1}}, kRefs, 0, 1, 0, 0), tickets, "11101"},
      // Level 0 counts the references sharing nothing.
      {Node({{0, 2, 2, 0, 0}}, kRefs), tickets, "00001"},
  };
  for (const Case& c : cases) EXPECT_EQ(Verdicts(c.node, c.tickets), c.want) << c.node;
}

TEST(MzFbTest, CheckReport) {
  const std::string node = Node({{3, 0, 0, 0, 1}, {2, 0, 0, 0, 0}}, kRefs, 0, 1, 0, 0);
  // The ticket shares 01 02 03 with the first reference and nothing with the second, so level 3
  // counts 1 and level 2 counts 0. That is one miss, still inside the wider range, hence the
  // totals 1,0.
  DebugResult r = Check(node, "01 02 03 20 21");
  EXPECT_TRUE(r.pass);
  EXPECT_EQ(r.report.dump(),
            R"({"m":"mzfb","v":[{"i":{"t":"命中3"},"f":"0~0 0~1","v":1},)"
            R"({"i":{"t":"命中2"},"f":"0~0 0~0","v":0,"k":true}],"f":"0~1,0~0=1,0","k":true})");
  EXPECT_EQ(Check(node, "30 31 32 33 34").report["f"], "0~1,0~0=0,0");
  // The check's verdict is the run's: with a lower bound of 2 the run rejects at the first
  // miss, and so does the check, though the report's totals show two misses.
  const std::string two = Node({{3, 0, 0, 0, 1}, {2, 0, 0, 0, 1}}, kRefs, 2, 2, 0, 0);
  const DebugResult checked = Check(two, "01 02 03 10 11");
  EXPECT_FALSE(checked.pass);
  EXPECT_EQ(checked.report["f"], "2~2,0~0=2,0");
  codes::FCode set = testing::Set({"01 02 03 10 11"});
  testing::Tree tree("{\"p\":[{\"p\":[" + two + "]}]}");
  tree.root->ExecuteMulti(set);
  EXPECT_EQ(set.Count(), 0) << "the run rejects at the first miss";
}

TEST(MzFbTest, References) {
  ::kelto::testing::TempDir dir;
  const std::string path = dir.path() + "/refs.txt";
  std::ofstream(path) << "01 02 03 04 05\n";
  const std::string level = R"({"c":true,"id":3,"hit":{"e":{"n":0,"x":0},"s":{"n":0,"x":0}}})";
  auto node = [&](const std::string& f) {
    return R"({"m":"mzfb","p":{"h":[)" + level + R"(],"f":)" + f + "}}";
  };
  // The first ticket shares three numbers with the line in the file, which the range 0~0 forbids;
  // the second shares only two and stays.
  EXPECT_EQ(Verdicts(node(R"([{"f":")" + path + R"("}])"), {"01 02 03 09", "01 02 09"}), "01");
  // Sources add up to one reference set: the first ticket meets the "v" text in three numbers and
  // the second meets the "c" list in three.
  EXPECT_EQ(Verdicts(node(R"([{"c":["01 02 03 04 05"]},{"v":"10 11 12"}])"),
                     {"10 11 12 01", "01 02 03 09", "01 02 09"}),
            "001");
  EXPECT_EQ(BuildError(node("[]")), "号码为空");
  EXPECT_EQ(BuildError(node(R"([{"v":"// only a comment"}])")), "号码为空");
  EXPECT_EQ(BuildError(R"({"m":"mzfb","p":{"h":[)" + level + "]}}"), "号码为空");
  EXPECT_EQ(BuildError(node(R"([{"v":"01 99"}])")), "第1行: 无效快乐8号码: 01 99");
  EXPECT_EQ(BuildError(node(R"([null])")), "无效过滤参数");
  // Only the presence of an error is checked here, not its wording.
  EXPECT_NE(BuildError(node(R"([{"f":")" + dir.path() + R"(/missing.txt"}])")), "");
  EXPECT_EQ(BuildError(R"({"m":"mzfb","p":{"f":[{"v":"01"}]}})"), "未激活命中参数");
  EXPECT_EQ(BuildError(R"({"m":"mzfb","p":{"h":[{"c":false,"id":3}],"f":[{"v":"01"}]}})"),
            "未激活命中参数");
  EXPECT_EQ(BuildError(R"({"m":"mzfb","p":{"h":[{"c":true,"id":21}],"f":[{"v":"01"}]}})"),
            "无效参数设置");
  EXPECT_EQ(BuildError(R"({"m":"mzfb","p":{"h":[{"c":true,"id":-1}],"f":[{"v":"01"}]}})"),
            "无效参数设置");
  // Unmarshal returns before it reads a level, so CheckHit finds an empty list and accepts.
  EXPECT_EQ(Verdicts(R"({"m":"mzfb"})", {"01 02"}), "1") << "no parameters: nothing to test";
}

// The numbers 64 and 65 lie at the start of the second word, and in the bitmask form 64 comes from
// the top bit of the first, so a lost carry would show here.
TEST(MzFbTest, MaskOfBothForms) {
  codes::FCode set = testing::Set({"01 64 65 80"});
  // Taken before ToBin changes the form of the set.
  NumberMask dec = MaskOf(set[0]);
  set.ToBin();
  NumberMask bin = MaskOf(set[0]);
  EXPECT_EQ(dec.w[0], bin.w[0]);
  EXPECT_EQ(dec.w[1], bin.w[1]);
  EXPECT_EQ(dec.w[0], uint64_t{1} << 1);
  EXPECT_EQ(dec.w[1], uint64_t{1} | uint64_t{1} << 1 | uint64_t{1} << 16);
}

}  // namespace
}  // namespace kelto::filter::kl8
