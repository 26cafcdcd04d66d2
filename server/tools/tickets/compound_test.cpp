#include "tools/tickets/compound.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "codec/register.h"
#include "codec/sfc/split.h"
#include "codes/fcode.h"
#include "lib/error.h"
#include "lib/test_util.h"

namespace kelto::tools::tickets {
namespace {

class CompoundTool : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { codec::RegisterCodecs(); }
};

// The error text of a call, or "no error".
using ::kelto::testing::ErrorOrNone;

std::string Body(const Json& n, int game, const std::vector<std::string>& tickets) {
  return Json{{"n", n}, {"f", {{"c", tickets}}}, {"i", game}}.dump();
}

// The "c" texts of a split reply, each followed by " " and its "i".
std::vector<std::string> Texts(const Json& reply) {
  std::vector<std::string> out;
  for (const Json& v : reply.at("v")) {
    out.push_back(v.at("c").get<std::string>() + " " + std::to_string(v.at("i").get<int64_t>()));
  }
  return out;
}

TEST_F(CompoundTool, ParseCodeAnswersTheNormalTextOrTheCodecsError) {
  struct Row {
    int game;
    const char* text;
    const char* want;  // the reply text, or the error
    bool error;
  };
  const Row rows[] = {
      {2, "010203040506+07", "01 02 03 04 05 06+07", false},
      {2, "01 02 03 04 05 34+07", "无效双色球号码: 01 02 03 04 05 34+07", true},
      {4, "(01)5(89)", "01,5,89", false},
      {18, "3 1 0 3 1 0 3 1 0 3 1 0 3 1", "31031031031031", false},
      // 2 is no match result; it is a goal count of the goals pool.
      {18, "32 3 3 3 3 3 3 3 3 3 3 3 3 3", "无效足彩14场号码: 32 3 3 3 3 3 3 3 3 3 3 3 3 3", true},
      {17, "3 2 3 3 3 3 3 3 3 # # # # #", "无效足彩9场号码: 3 2 3 3 3 3 3 3 3 # # # # #", true},
      {7, "32 1 0 3 1 0 3 1", "23,1,0,3,1,0,3,1", false},
      {12, "01 02 03 04 05", "暂时不支持的号码格式", true},
      {6, "31031031031031", "暂时不支持的号码格式", true},
      {-5, "01", "暂时不支持的号码格式", true},
  };
  for (const Row& row : rows) {
    std::string body = Json{{"v", row.text}, {"i", row.game}}.dump();
    if (row.error) {
      EXPECT_EQ(ErrorOrNone([&] { ParseCode(body); }), row.want) << row.text;
    } else {
      EXPECT_EQ(ParseCode(body), Json(row.want)) << row.text;
    }
  }
  EXPECT_EQ(ErrorOrNone([] { ParseCode("{"); }), "无效JSON: 第1行第2列: 内容不完整");
  EXPECT_EQ(ErrorOrNone([] { ParseCode(R"({"v":3,"i":2})"); }),
            "json: cannot unmarshal number 3 into field OddsParseArgs.v of type string");
}

TEST_F(CompoundTool, SplitFsDltTakesEveryFrontAndBackChoiceOfTheFirstTicket) {
  const std::string ticket = "01 02 03 04 05 06 07 08+01 02 03";
  std::vector<std::string> six = Texts(SplitFsDlt(Body("6~3", 3, {ticket})));
  ASSERT_EQ(six.size(), 28u);                                             // C(8,6) × C(3,3)
  for (const std::string& t : six) EXPECT_TRUE(t.ends_with(" 18")) << t;  // C(6,5) × C(3,2)
  EXPECT_EQ(six.front(), "01 02 03 04 05 06+01 02 03 18");
  EXPECT_EQ(six[1], "01 02 03 04 05 07+01 02 03 18");
  EXPECT_EQ(six.back(), "03 04 05 06 07 08+01 02 03 18");
  // Front choices outermost: with two back numbers of three each front choice comes thrice.
  std::vector<std::string> two = Texts(SplitFsDlt(Body("7-2", 3, {ticket})));
  ASSERT_EQ(two.size(), 24u);
  EXPECT_EQ(
      std::vector<std::string>(two.begin(), two.begin() + 4),
      (std::vector<std::string>{"01 02 03 04 05 06 07+01 02 21", "01 02 03 04 05 06 07+01 03 21",
                                "01 02 03 04 05 06 07+02 03 21", "01 02 03 04 05 06 08+01 02 21"}));
  // Only the first ticket is split; the others must still parse.
  EXPECT_EQ(Texts(SplitFsDlt(Body("8~3", 3, {ticket, "01 02 03 04 05+06 07"}))),
            (std::vector<std::string>{"01 02 03 04 05 06 07 08+01 02 03 168"}));

  struct Row {
    const char* name;
    std::string body;
    const char* error;
  };
  const Row rows[] = {
      {"more front numbers than the ticket", Body("9~3", 3, {ticket}), "原复式过小无法再次拆分"},
      {"a single size for both zones", Body("6", 3, {ticket}), "原复式过小无法再次拆分"},
      {"not a size", Body("x", 3, {ticket}), "拆分参数有误"},
      {"an open range", Body("6~", 3, {ticket}), "拆分参数有误"},
      {"no ticket", Body("6~3", 3, {}), "原复式空白"},
      {"comment lines only", Body("6~3", 3, {"// none", ""}), "原复式空白"},
      {"another game", Body("6~3", 2, {ticket}), "暂时不支持的号码格式"},
      {"a game without codec", Body("6~3", 12, {ticket}), "暂时不支持的号码格式"},
      {"a second ticket that does not parse", Body("6~3", 3, {ticket, "01 02"}),
       "第2行: 无效大乐透号码: 01 02"},
      {"smaller than one bet", Body("4~2", 3, {ticket}), "号码选择有误无法转换"},
      {"a negative size", Body("-1~2", 3, {ticket}), "号码选择有误无法转换"},
  };
  for (const Row& row : rows)
    EXPECT_EQ(ErrorOrNone([&] { SplitFsDlt(row.body); }), row.error) << row.name;
}

TEST_F(CompoundTool, SplitFsSplitsPoolTicketsAtTheirWidestMatch) {
  const std::string wide = "310 31 0 3 1 0 3 1 0 3 1 0 3 1";
  EXPECT_EQ(
      Texts(SplitFs(Body(1, 18, {wide}))),
      (std::vector<std::string>{"0,13,0,3,1,0,3,1,0,3,1,0,3,1 2", "1,13,0,3,1,0,3,1,0,3,1,0,3,1 2",
                                "3,13,0,3,1,0,3,1,0,3,1,0,3,1 2"}));
  EXPECT_EQ(Texts(SplitFs(Body(2, 18, {wide}))).size(), 6u);
  for (int n : {1, 7}) {
    EXPECT_EQ(Texts(SplitFs(Body(n, 18, {"31031031031031"}))),
              (std::vector<std::string>{"31031031031031 1"}))
        << n;
  }
  // A ticket written with escapes is the same ticket.
  EXPECT_EQ(Texts(SplitFs(R"({"n":1,"i":18,"f":{"c":["3103103103103\u0031"]}})")),
            (std::vector<std::string>{"31031031031031 1"}));
  EXPECT_EQ(
      Texts(SplitFs(Body(1, 7, {"(013)(23)000000"}))),
      (std::vector<std::string>{"0,23,0,0,0,0,0,0 2", "1,23,0,0,0,0,0,0 2", "3,23,0,0,0,0,0,0 2"}));
  EXPECT_EQ(Texts(SplitFs(Body(1, 8, {"(31)10310310310"}))).size(), 2u);
}

// A split whose codes or reply would not fit the request is refused before a code is made.
TEST_F(CompoundTool, SplitFsPastTheBudgetIsRefusedAtOnce) {
  const std::string full = "310 310 310 310 310 310 310 310 310 310 310 310 310 310";
  for (size_t tickets : {2, 10, 11}) {  // 3^14 = 4,782,969 codes, 200,884,698 bytes of reply each
    EXPECT_EQ(ErrorOrNone([&] { SplitFs(Body(14, 18, std::vector<std::string>(tickets, full))); }),
              "拆分结果超过上限")
        << tickets;
  }
  // A few steps of the same tickets stay small and go through.
  const std::vector<std::string> eleven(11, full);
  EXPECT_EQ(Texts(SplitFs(Body(2, 18, eleven))).size(), 99u);
}

// The one full ticket: every line, and the reply size the budget check planned for.
TEST_F(CompoundTool, SplitFsOfTheFullTicketWritesEveryLine) {
  const std::string full = "310 310 310 310 310 310 310 310 310 310 310 310 310 310";
  codes::FCode set = codes::NewFCode(18);
  set.AddStrings(std::vector<std::string>{full});
  std::string out;
  SplitFsText(Body(14, 18, {full}), out);
  size_t lines = 0;
  for (size_t at = out.find("{\"c\":"); at != std::string::npos; at = out.find("{\"c\":", at + 1)) {
    ++lines;
  }
  EXPECT_EQ(lines, 4'782'969u);
  EXPECT_TRUE(out.starts_with(R"({"v":[{"c":"0,0,0,0,0,0,0,0,0,0,0,0,0,0","i":1},)"));
  EXPECT_TRUE(out.ends_with(R"({"c":"3,3,3,3,3,3,3,3,3,3,3,3,3,3","i":1}]})"));
  // The planned entries with a comma each, the frame without the last comma.
  EXPECT_EQ(static_cast<int64_t>(out.size()), codec::sfc::SplitFsReplyBytes(set, 14) + 7);
}

TEST_F(CompoundTool, SplitFsOfAnyNineTakesEveryNineMatchChoiceFirst) {
  // Ten marked matches: ten 9-match tickets; "n" 0 is that conversion alone.
  std::vector<std::string> nine = Texts(SplitFs(Body(0, 17, {"3103103103####"})));
  ASSERT_EQ(nine.size(), 10u);
  EXPECT_EQ(nine.front(), "310310310##### 1");
  EXPECT_EQ(nine.back(), "#103103103#### 1");
  EXPECT_EQ(Texts(SplitFs(Body(3, 17, {"3103103103####"}))), nine);
  // A compound match among the nine is split by the passes.
  std::vector<std::string> wide = Texts(SplitFs(Body(0, 17, {"(31)10310310#####"})));
  ASSERT_EQ(wide.size(), 1u);
  EXPECT_EQ(wide.front(), "13,1,0,3,1,0,3,1,0,#,#,#,#,# 2");
  EXPECT_EQ(Texts(SplitFs(Body(1, 17, {"(31)10310310#####"}))).size(), 2u);
  // Eight marked matches make no ticket at all.
  EXPECT_EQ(SplitFs(Body(1, 17, {"31031031######"})), Json::parse(R"({"v":[]})"));
}

TEST_F(CompoundTool, SplitFsRefusals) {
  struct Row {
    const char* name;
    std::string body;
    const char* error;
  };
  const Row rows[] = {
      {"no pass", Body(0, 18, {"31031031031031"}), "拆分场次数需要大于0"},
      {"a negative pass", Body(-1, 18, {"31031031031031"}), "拆分场次数需要大于0"},
      {"a negative pass of any-9", Body(-1, 17, {"3103103103####"}), "拆分场次数需要大于0"},
      {"no pass of the goals pool", Body(0, 7, {"00000000"}), "拆分场次数需要大于0"},
      {"the 14-match id without codec", Body(1, 6, {"31031031031031"}), "暂时不支持的号码格式"},
      {"a number game", Body(1, 3, {"01 02 03 04 05+06 07"}), "暂时不支持的号码格式"},
      {"a ticket that does not parse", Body(1, 18, {"3103"}), "第1行: 无效足彩14场号码: 3103"},
      // The tickets are read as a list of their own only while they are all texts.
      {"a number among the tickets", R"({"n":1,"i":18,"f":{"c":["31031031031031",1]}})",
       "json: cannot unmarshal number 1 into field File.c of type string"},
      {"tickets that are no list", R"({"n":1,"i":18,"f":{"c":"31031031031031"}})",
       "json: cannot unmarshal string into field File.c of type []string"},
      {"a source that is a list", R"({"n":1,"i":18,"f":["31031031031031"]})",
       "json: cannot unmarshal array into field SplitFsQuery.f of type File"},
      {"a body that is a list of tickets", R"(["31031031031031"])",
       "json: cannot unmarshal array into value of type SplitFsQuery"},
  };
  for (const Row& row : rows)
    EXPECT_EQ(ErrorOrNone([&] { SplitFs(row.body); }), row.error) << row.name;
}

}  // namespace
}  // namespace kelto::tools::tickets
