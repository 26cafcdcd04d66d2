/*
 * Drives the mzxt filter as a module bound directly to a node, not through the registry. Small
 * builders assemble the node, Keep returns one 1 or 0 per candidate, and BindError returns the
 * message when the parameters are refused. The cases vary which reference tickets form a row, how
 * many of them are wrong at a match and how many outcomes those hold, then cover the report and
 * file reading.
 */
#include "filter/sfc/reference_mzxt.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <fstream>

#include "filter/sfc/reference_testing.h"
#include "lot/id.h"
#include "testing/fixture.h"

namespace kelto::filter::sfc {
namespace {

using testing::Bound;
using testing::Files;
using testing::Node;

// The any-9 candidate: nine 3s, five matches not played.
constexpr const char* kCode = "333333333#####";
constexpr const char* kOther = "111111111#####";

Json Rule(int hit, Json tickets, Json counts = Json::array(), Json types = Json::array()) {
  return {{"h", {{"h", hit}, {"p", std::move(tickets)}}},
          {"c", {{"p", std::move(counts)}}},
          {"t", {{"p", std::move(types)}}}};
}

Json MzXt(Json files, std::vector<Json> rules) {
  return Node("mzxt", {{"f", std::move(files)}, {"p", {{"p", std::move(rules)}}}});
}

// The game is given twice: the filter takes its threshold and reference codec from the first, the
// candidates are parsed with the second, so both must be the same.
std::string Keep(const Json& node, const std::vector<std::string>& codes) {
  Bound m(std::make_unique<FilterMzXt>(lot::kRx9), node);
  return m.Verdicts(codes, lot::kRx9);
}

std::string BindError(const Json& node) {
  return testing::BindError(std::make_unique<FilterMzXt>(lot::kRx9), node);
}

TEST(MzXtTest, Rows) {
  // Against kCode: 9, 8, 8 and 4 hits; against kOther 0, 1, 1 and 0.
  const Json refs = Files({{kCode, "033333333#####", "133333333#####", "333300000#####"}});
  struct Case {
    std::vector<Json> rules;
    const char* want;  // kCode, kOther
  };
  // kOther reaches at most 1 hit, so it has no row and fails each list that holds a rule, while
  // the empty list lets both candidates through. A missing row fails its rule even when the ticket
  // range includes 0, which is why 0 to 10 tickets at hit count 4 still gives 00.
  const Case cases[] = {
      {{}, "11"},
      // Tickets under the threshold 5 never enter a row.
      {{Rule(4, testing::Range(0, 10))}, "00"},
      // A row of 9 either does not exist or holds a ticket.
      {{Rule(9, testing::Range(0, 0))}, "00"},
      {{Rule(9, testing::Range(1, 3))}, "10"},
      {{Rule(8, testing::Range(2, 2))}, "10"},
      // Row 9 is nowhere wrong: all 14 matches (unplayed ones too) count 0 wrong tickets.
      {{Rule(9, testing::Range(1, 1),
             Json::array({{{"h", testing::Range(0, 0)}, {"p", testing::Range(14, 14)}}}))},
       "10"},
      // Row 8: at the first match two wrong tickets holding 0 and 1.
      {{Rule(8, testing::Range(2, 2),
             Json::array({{{"h", testing::Range(2, 2)}, {"p", testing::Range(1, 1)}}}),
             Json::array({{{"t", 2}, {"p", testing::Range(1, 1)}}}))},
       "10"},
      {{Rule(8, testing::Range(2, 2), {}, Json::array({{{"t", 1}, {"p", testing::Range(1, 1)}}}))},
       "00"},
      {{Rule(8, testing::Range(2, 2), {},
             Json::array({{{"t", 0}, {"p", testing::Range(13, 13)}}}))},
       "10"},
      // Every rule must hold.
      {{Rule(9, testing::Range(1, 1)), Rule(8, testing::Range(0, 1))}, "00"},
  };
  for (const Case& c : cases) EXPECT_EQ(Keep(MzXt(refs, c.rules), {kCode, kOther}), c.want);
}

TEST(MzXtTest, WrongTicketsOfTwoOutcomes) {
  // At the first match the code holds 0 and the two tickets of row 8 hold 3 and 1.
  const Json refs = Files({{"333333333#####", "133333333#####"}});
  const auto rule = [](int count, int kinds) {
    return Rule(8, testing::Range(2, 2),
                Json::array({{{"h", testing::Range(count, count)}, {"p", testing::Range(1, 1)}}}),
                Json::array({{{"t", kinds}, {"p", testing::Range(1, 1)}}}));
  };
  EXPECT_EQ(Keep(MzXt(refs, {rule(2, 2)}), {"033333333#####"}), "1");
  // No match has exactly one wrong outcome, so the kind condition finds 0 matches where it asks
  // for 1; the count condition alone would hold.
  EXPECT_EQ(Keep(MzXt(refs, {rule(2, 1)}), {"033333333#####"}), "0");
  EXPECT_EQ(Keep(MzXt(refs, {rule(1, 2)}), {"033333333#####"}), "0");
}

TEST(MzXtTest, SameOutcomeIsOneKind) {
  // Equal tickets are both kept: row 8 has size 2, with two wrong tickets but a single outcome, 0,
  // at the first match.
  const Json refs = Files({{"033333333#####", "033333333#####"}});
  const Json rule = Rule(8, testing::Range(2, 2),
                         Json::array({{{"h", testing::Range(2, 2)}, {"p", testing::Range(1, 1)}}}),
                         Json::array({{{"t", 1}, {"p", testing::Range(1, 1)}}}));
  EXPECT_EQ(Keep(MzXt(refs, {rule}), {kCode}), "1");
  // The "e" records play no part.
  Json with_e = MzXt(refs, {rule});
  with_e["p"]["p"]["e"] = {{"c", true}, {"r", testing::Range(5, 5)}};
  with_e["p"]["p"]["p"][0]["c"]["e"] = true;
  EXPECT_EQ(Keep(with_e, {kCode}), "1");
}

TEST(MzXtTest, NoTickets) {
  // An empty file list binds without error, unlike a file that yields no lines; with no row 9 the
  // rule fails although its range starts at 0.
  EXPECT_EQ(Keep(MzXt(Json::array(), {Rule(9, testing::Range(0, 5))}), {kCode}), "0");
  EXPECT_EQ(Keep(MzXt(Json::array(), {}), {kCode}), "1");
}

TEST(MzXtTest, Report) {
  // The single ticket fills row 9 and leaves row 7 missing: the report shows sizes 1 and 0, and
  // only one rule holds, so the verdict is false.
  const Json node =
      MzXt(Files({{kCode}}), {Rule(9, testing::Range(1, 1)), Rule(7, testing::Range(0, 0))});
  Bound m(std::make_unique<FilterMzXt>(lot::kRx9), node);
  const codes::FCode set = testing::Set({kCode}, lot::kRx9);
  const DebugResult r = m.module->Debug(set[0]);
  EXPECT_FALSE(r.pass);
  EXPECT_EQ(r.report.dump(), R"({"m":"mzxt","v":[1,0],"f":1})");
}

std::string Gb18030(const std::string& utf8) {
  iconv_t cd = ::iconv_open("GB18030", "UTF-8");
  // Twice the UTF-8 length is enough: ASCII stays one byte, and a character of two to four UTF-8
  // bytes takes at most four in GB18030.
  std::string out(utf8.size() * 2, '\0');
  char* src = const_cast<char*>(utf8.data());
  size_t src_left = utf8.size();
  char* dst = out.data();
  size_t dst_left = out.size();
  EXPECT_NE(::iconv(cd, &src, &src_left, &dst, &dst_left), static_cast<size_t>(-1));
  ::iconv_close(cd);
  // iconv lowers dst_left by what it wrote, so the difference is the encoded length.
  out.resize(out.size() - dst_left);
  return out;
}

TEST(MzXtTest, Files) {
  kelto::testing::TempDir dir;
  const std::string media = dir.path() + "/参考.jsm";
  std::ofstream(media, std::ios::binary)
      << Gb18030("1|张三|333333333#####|第一期|备注|甲\n2|李四|111111111#####|第一期|备注|乙\n");
  const Json path = Json::array({{{"f", media}}});
  // The first two candidates each equal one ticket of the file; 311111111##### has 1 and 8 hits,
  // so it has no row 9.
  EXPECT_EQ(Keep(MzXt(path, {Rule(9, testing::Range(1, 1))}), {kCode, kOther, "311111111#####"}),
            "110");

  const std::string comments = dir.path() + "/comments.txt";
  std::ofstream(comments) << "// nothing here\n";
  EXPECT_EQ(BindError(MzXt(Json::array({{{"f", comments}}}), {})), "空白号码");
  EXPECT_EQ(BindError(MzXt(Json::array({{{"f", dir.path() + "/none.txt"}}}), {})),
            "无法打开 " + dir.path() + "/none.txt: 文件不存在");
  EXPECT_EQ(BindError(MzXt(Json::array({nullptr}), {})), "无效过滤参数");
  EXPECT_EQ(BindError(MzXt(Files({{"3333"}}), {})), "第1行: 无效足彩9场号码: 3333");
  EXPECT_EQ(BindError(Json{{"m", "mzxt"}}), "无效过滤参数");
}

}  // namespace
}  // namespace kelto::filter::sfc
