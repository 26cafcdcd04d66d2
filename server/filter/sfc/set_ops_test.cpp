// Set operations (jhys) and super media (mtfb) over inline reference files.
#include "filter/sfc/set_ops.h"

#include <gtest/gtest.h>

#include "filter/sfc/media.h"
#include "filter/sfc/odds_testing.h"
#include "filter/sfc/reference_testing.h"

namespace kelto::filter::sfc {
namespace {

using odds_testing::Filter;
using odds_testing::Request;
using testing::Files;

const char* const A = "33333333333333";
const char* const B = "11111111111111";
const char* const C = "00000000000000";
const char* const D = "31031031031031";

// Runs jhys outside a group and returns the resulting list. "t" and "f" overwrite the same keys in
// `extra`, which is there for further ones such as "r".
std::vector<std::string> SetOp(int t, const std::vector<std::string>& list,
                               const std::vector<std::vector<std::string>>& files,
                               Json extra = Json::object()) {
  extra["t"] = t;
  extra["f"] = Files(files);
  const odds_testing::Result r = Filter(Request("", {{"m", "jhys"}, {"p", extra}}, false), list);
  EXPECT_EQ(r.error, "");
  return r.codes;
}

using Codes = std::vector<std::string>;

TEST(SetOpsTest, Operations) {
  // The file holds C twice, yet that is no different from once: C goes and the rest keep their
  // order.
  EXPECT_EQ(SetOp(1, {A, B, C, D}, {{C, C}}), (Codes{A, B, D}));
  // With no files the list alone is counted: A 3, B 2, C 1, so C drops out and A and B appear
  // once.
  EXPECT_EQ(SetOp(0, {A, B, A, C, B, A}, {}), (Codes{A, B}));
  // One B in the list and one in the file make two occurrences; A and C have one.
  EXPECT_EQ(SetOp(0, {A, B}, {{B, C}}), (Codes{B}));
  // Occurrences: A 3, D 2, B 2, C 1; first met in that order (files first).
  EXPECT_EQ(SetOp(5, {A, B, C}, {{A, D}, {B, A, D}}, {{"r", {{"n", 2}, {"x", 2}}}}), (Codes{D, B}));
  EXPECT_EQ(SetOp(2, {A, B}, {{B, C}}), (Codes{A, B, B, C}));
  // The file's B and C come first, and of the list only A is still new, taken once.
  EXPECT_EQ(SetOp(3, {A, B, A}, {{B, C}}), (Codes{B, C, A}));
  // The files' union is B and C. B is on both sides and goes, D repeats in the list and goes,
  // which leaves C from the files and A from the list.
  EXPECT_EQ(SetOp(4, {A, B, D, D}, {{B, C}, {C}}), (Codes{C, A}));
  EXPECT_EQ(SetOp(9, {A, B}, {{B, C}}), (Codes{A, B}));
}

TEST(SetOpsTest, InsideAGroupEveryCodePasses) {
  // Outside a group this node would remove A. Inside one, where codes are tested singly, it lets A
  // through as well.
  const Json node = {{"m", "jhys"}, {"p", {{"t", 1}, {"f", Files({{A}})}}}};
  EXPECT_EQ(Filter(Request("", node, true), {A, B}).codes, (Codes{A, B}));
  const DebugResult r = odds_testing::OddsCheck(Request("", node, false), A);
  EXPECT_EQ(r.report, Json::object());
  EXPECT_FALSE(r.pass);
}

TEST(SetOpsTest, FileErrorsRefuseTheRun) {
  struct Case {
    Json f;
    const char* error;
  } cases[] = {
      {Json::array({nullptr}), "无效过滤参数"},
      {Json::array({{{"c", Json::array()}}}), "空白号码"},
  };
  // The code list is empty, so the error must come from reading the files and not from filtering a
  // code.
  for (const Case& c : cases) {
    EXPECT_EQ(Filter(Request("", {{"m", "jhys"}, {"p", {{"t", 1}, {"f", c.f}}}}, false), {}).error,
              c.error);
  }
  // Two characters cannot make a 14-match code. The codec words this error, so the test asks just
  // for some error.
  EXPECT_NE(Filter(Request("", {{"m", "jhys"}, {"p", {{"t", 1}, {"f", Files({{"31"}})}}}}, false), {})
                .error,
            "");
}

// A media condition over one inline file of lines, with the tolerance "e".
Json Media(const std::vector<std::string>& lines, const Json& e = Json::object()) {
  // An empty `e` leaves the key out, so the condition runs without a tolerance.
  Json p = {{"f", Json::array({{{"c", lines}}})}};
  if (!e.empty()) p["e"] = e;
  return {{"m", "mtfb"}, {"p", p}};
}

// The first pair bounds the number of lines missed, the second the number of lines whose super
// range is missed too.
Json ErrorBounds(int en, int ex, int sn, int sx) {
  return {{"e", {{"n", en}, {"x", ex}}}, {"s", {{"n", sn}, {"x", sx}}}};
}

// Runs the node inside a group over a single code, so one survivor means a pass and none a
// refusal.
bool Passes(const Json& node, const std::string& code) {
  const odds_testing::Result r = Filter(Request("", node, true), {code});
  EXPECT_EQ(r.error, "");
  return r.codes.size() == 1;
}

const char* const kLine = "Y|a|33333333333333|12-14|10-14|保留";
const char* const kTen = "33333333331111";  // 10 hits on the line

TEST(MediaTest, HitRangesAndTolerance) {
  // 10 hits lie below 12-14, and no miss is allowed without "e".
  EXPECT_FALSE(Passes(Media({kLine}), kTen));
  // The same miss now fits 0-1, and 10 still lies within the super range 10-14.
  EXPECT_TRUE(Passes(Media({kLine}, ErrorBounds(0, 1, 0, 0)), kTen));
  EXPECT_TRUE(Passes(Media({kLine}), A));
  // e.e 1-2 wants at least one miss.
  EXPECT_FALSE(Passes(Media({kLine}, ErrorBounds(1, 2, 0, 0)), A));
  // Two misses within their super ranges pass; one of them outside its super range does not.
  const std::vector<std::string> two = {kLine, "Y|b|33333333333333|13~14|8~14|保留"};
  EXPECT_TRUE(Passes(Media(two, ErrorBounds(0, 2, 0, 0)), kTen));
  EXPECT_FALSE(Passes(Media(two, ErrorBounds(0, 2, 0, 0)), "33333333111111"));
  // A line marked 删除 whose hit range the code meets removes it; unchecked lines count nowhere.
  EXPECT_FALSE(Passes(Media({kLine, "Y|c|33333333333333|10-14|0-14|删除"}), A));
  EXPECT_TRUE(Passes(Media({kLine, "N|c|33333333333333|10-14|0-14|删除"}), A));
  // Tabs separate fields as "|" does, a lone 14 is a range of one value, and "*" matches whatever
  // the code has there.
  EXPECT_TRUE(Passes(Media({"Y\tt\t3333333333333*\t14\t14\t保留"}), A));
}

// Lines starting with E or S are skipped, which leaves the first case without a line. The second
// has five fields where six are needed, and the third has six but an unreadable hit range.
TEST(MediaTest, ReadingErrors) {
  struct Case {
    std::vector<std::string> lines;
    std::string error;
  } cases[] = {
      {{"E|x|y", "S|1|2|3|4|5"}, "媒体号码为空"},
      {{"Y|a|33333333333333|12-14|保留"}, "无效媒体格式:Y|a|33333333333333|12-14|保留"},
      {{"Y|a|33333333333333|x|10-14|保留"}, "无效格式:x"},
  };
  for (const Case& c : cases) EXPECT_EQ(Filter(Request("", Media(c.lines), false), {}).error, c.error);
}

TEST(MediaTest, CheckReport) {
  const Json node =
      Media({"N|x|11111111111111|0-14|0-14|保留", "Y||3333333333333*|12-14|10-14|保留", "E|ignored",
             "N|y|00000000000000|0-14|0-14|保留"},
            ErrorBounds(0, 1, 0, 0));
  const DebugResult r = odds_testing::OddsCheck(Request("", node, false), kTen);
  EXPECT_TRUE(r.pass);
  // The code matches ten 3s and the "*", giving 11: a miss of 12-14, but inside 10-14, so the one
  // allowed miss lets it pass. The unchecked first line reports null, the unnamed second line is
  // called "# 2", and nothing follows for the lines after it.
  EXPECT_EQ(r.report.dump(),
            R"({"m":"mtfb","v":[null,{"i":{"t":"# 2"},"f":"Y|# 2|3333333333333*|12-14|10-14|保留",)"
            R"("v":11,"k":false}],"f":"0~1,0~0=1,0"})");
}

}  // namespace
}  // namespace kelto::filter::sfc
