#include "tools/js/js.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

#include "lib/error.h"
#include "script/pool.h"
#include "script/watchdog.h"
#include "tools/js/js_testing.h"

namespace kelto::tools::js {
namespace {

using std::chrono::milliseconds;

Json Body(std::string_view formula, int64_t game, int64_t issue = 0) {
  Json b = {{"c", formula}, {"id", game}};
  if (issue != 0) b["i"] = issue;
  return b;
}

// The reply as compact JSON, or "error: <text>".
std::string Answer(const std::string& body) {
  try {
    return DumpJson(HandlerJs(body).ToJson());
  } catch (const Error& e) {
    return std::string("error: ") + e.what();
  }
}
std::string Answer(const Json& body) { return Answer(body.dump()); }

// The latest 排列三 draw and the sum of its digits, from the data file.
struct Latest {
  int64_t issue = 0;
  std::string code;
  int sum = 0;
};
Latest LatestP3() {
  const auto& d = DrawsP3().back();
  Latest l{d.issue, kelto::testing::ToItem(lot::kP3, d).code, 0};
  std::istringstream in(d.numbers);
  for (int n; in >> n;) l.sum += n;
  return l;
}

std::string Ok(const Latest& l, std::string_view v) {
  return DumpJson(Json{{"i", l.issue}, {"c", l.code}, {"v", v}});
}

TEST(HandlerJs, JudgesTheFormulaValueAgainstTheLatestDraw) {
  const Latest l = LatestP3();
  ASSERT_EQ(l.issue, 2026216);
  ASSERT_EQ(l.sum, 9 + 5 + 3);
  const struct {
    const char* formula;
    std::string want;
  } cases[] = {
      {"1+1", Ok(l, "2")},
      {"C(1)+C(2)+C(3)", Ok(l, std::to_string(l.sum))},
      {"true", Ok(l, "true")},
      {"false", Ok(l, "false")},
      {"null", Ok(l, "null")},
      {"'12'", Ok(l, "12")},
      {"0.1+0.2", Ok(l, "0.30000000000000004")},
      {"[7]", Ok(l, "7")},
      {"({valueOf() { return 3; }})", Ok(l, "[object Object]")},
      {"", "error: 公式代码有误"},
      {"undefined", "error: 公式代码有误"},
      {"var x = 1;", "error: 公式代码有误"},
      {"(function(){})", "error: 公式代码有误"},
      {"() => 1", "error: 公式代码有误"},
      {"1 +", "error: 公式代码有误"},
      {"throw new Error('x')", "error: 公式代码有误"},
      {"nosuchname", "error: 公式代码有误"},
      {"({valueOf() { throw 1; }})", "error: 公式代码有误"},
      {"'abc'", "error: string{abc}"},
      {"[1, 'a']", "error: array{1,a}"},
      {"({})", "error: object{[object Object]}"},
      {"({toString() { return 'me'; }})", "error: object{me}"},
      {"function f() { return f(); } f()", "error: 公式调用栈超过上限"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Answer(Body(c.formula, lot::kP3)), c.want) << c.formula;
  }
}

TEST(HandlerJs, ReadsTheRequestAndTheGamesDraws) {
  const Latest l = LatestP3();
  // The reference issue reaches the evaluator: P(1) is the draw before it.
  std::string before;
  for (const auto& d : DrawsP3()) {
    if (d.issue >= 2026100) break;
    before.clear();
    for (char ch : d.numbers) {
      if (ch != ' ') before += ch;
    }
  }
  ASSERT_EQ(before.size(), 3u);
  EXPECT_EQ(Answer(Body("P(1).join('')", lot::kP3, 2026100)), Ok(l, before));
  // A JSON-RPC call carries the record in "params".
  EXPECT_EQ(Answer(Json{{"jsonrpc", "2.0"}, {"id", 1}, {"params", Body("2*3", lot::kP3)}}),
            Ok(l, "6"));
  // The 14-match pools read game 6's draws.
  EXPECT_EQ(Answer(Body("1+1", lot::kZc14)),
            DumpJson(Json{{"i", 26002}, {"c", "0*3110331#0133"}, {"v", "2"}}));
  EXPECT_EQ(Answer(Body("1+1", lot::kP5)), "error: 最新奖号获取失败");
  EXPECT_EQ(Answer(Body("1+1", lot::k11x5)), "error: 暂时不支持的号码格式");
  EXPECT_EQ(Answer(Body("1+1", lot::kZc)), "error: 暂时不支持的号码格式");
  EXPECT_EQ(Answer(Json{{"c", 5}, {"id", 4}}).rfind("error: json: cannot unmarshal", 0), 0u);
  EXPECT_EQ(Answer(std::string("{\"c\":")), "error: 无效JSON: 第1行第6列: 内容不完整");
}

// A spread past the engine's script stack is the stack's error, which a script may catch. Each
// element costs time and memory of its own, so the budgets are raised: on a loaded machine or
// under the sanitizers only the stack may stop these.
class WideBudget : public ::testing::Test {
 protected:
  void SetUp() override {
    script::SetBudget(std::chrono::seconds(60));
    script::SetMemoryBudget(std::size_t{2} << 30);
  }
  void TearDown() override {
    script::SetBudget(time_);
    script::SetMemoryBudget(memory_);
  }
  milliseconds time_ = script::Budget();
  std::size_t memory_ = script::MemoryBudget();
};

TEST_F(WideBudget, AnArgumentListPastTheStackIsItsOwnError) {
  const Latest l = LatestP3();
  EXPECT_EQ(Answer(Body("Math.max(...Array(600000).fill(1))", lot::kP3)),
            "error: 公式调用栈超过上限");
  EXPECT_EQ(Answer(Body("try { Math.max(...Array(600000).fill(1)) } catch (e) { 3 }", lot::kP3)),
            Ok(l, "3"));
}

class Budget : public ::testing::Test {
 protected:
  void SetUp() override { script::SetBudget(milliseconds(200)); }
  void TearDown() override { script::SetBudget(saved_); }
  milliseconds saved_ = script::Budget();
};

TEST_F(Budget, AFormulaThatNeverEndsIsABadFormulaAndTheEvaluatorStaysUsable) {
  const Latest l = LatestP3();
  EXPECT_EQ(Answer(Body("1", lot::kP3)), Ok(l, "1"));
  const size_t idle = script::IdleCount();
  for (const char* formula : {"while(1){}", "({valueOf() { for (;;) {} }})",
                              "({toString() { for (;;) {} }, valueOf() { return NaN; }})"}) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Answer(Body(formula, lot::kP3)), "error: 公式代码有误") << formula;
    EXPECT_LT(std::chrono::steady_clock::now() - start, milliseconds(2000)) << formula;
    // The evaluator went back to the pool and answers the next request normally.
    EXPECT_EQ(script::IdleCount(), idle) << formula;
    EXPECT_EQ(Answer(Body("1+1", lot::kP3)), Ok(l, "2")) << formula;
  }
}

}  // namespace
}  // namespace kelto::tools::js
