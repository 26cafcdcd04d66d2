#include "script/remote.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "db/his.h"
#include "lib/error.h"
#include "lot/id.h"
#include "script/helper.h"
#include "script/script_testing.h"
#include "script/watchdog.h"

namespace kelto::script {
namespace {

constexpr std::uint8_t kCode[] = {1, 2, 3};

// The formula test's value, or "refused: <text>".
std::string TestOf(std::string_view formula) {
  try {
    return Formula(lot::k3d, Draws3d().back().issue, formula).Test(kCode);
  } catch (const Error& e) {
    return std::string("refused: ") + e.what();
  }
}

// Sets the budgets for one test and back.
class Budgets {
 public:
  Budgets(std::chrono::milliseconds time, std::size_t memory)
      : time_(Budget()), memory_(MemoryBudget()) {
    SetBudget(time);
    SetMemoryBudget(memory);
  }
  ~Budgets() {
    SetBudget(time_);
    SetMemoryBudget(memory_);
  }

 private:
  std::chrono::milliseconds time_;
  std::size_t memory_;
};

std::string Repeat(std::string_view part, int n) {
  std::string out;
  out.reserve(part.size() * n);
  for (int i = 0; i < n; ++i) out += part;
  return out;
}

// Forms that overflow the engine's native stack or crash it: each ends its process alone with a
// refusal, and the next formula runs at once.
TEST(FormulaProcess, AFormThatCrashesTheEngineIsRefusedAndTheNextRuns) {
  const std::string proxies = "var p={}; for (var i=0;i<100000;i++) p=new Proxy(p,{}); ";
  const std::string callable =
      "var p=function(){}; for (var i=0;i<100000;i++) p=new Proxy(p,{}); ";
  const std::string ones = Repeat("1,", 999'999) + "1";
  const std::vector<std::string> forms = {
      "new RegExp('('.repeat(1e5) + ')'.repeat(1e5)); 1",
      "new RegExp('(?:'.repeat(1e5) + ')'.repeat(1e5)); 1",
      "new RegExp('(?='.repeat(1e5) + ')'.repeat(1e5)); 1",
      proxies + "p.x",
      proxies + "String(p)",
      proxies + "Object.keys(p)",
      proxies + "p.x=1",
      proxies + "'x' in p",
      proxies + "delete p.x",
      proxies + "Object.defineProperty(p,'x',{value:1})",
      proxies + "JSON.stringify(p)",
      callable + "p()",
      callable + "Function.prototype.toString.call(p)",
      "var p=function(){}; for (var i=0;i<100000;i++) p=Proxy.revocable(p,{}).proxy; p()",
      "var a=[]; for (var i=0;i<1e5;i++) a=[a]; a.toLocaleString().length",
      "var a=[" + ones + "]; 1",
      "Math.max(" + ones + ")",
      "new Array(" + ones + ").length",
  };
  // Where the engine takes longer than the budget to reach its crash (a sanitizer build, a busy
  // machine), the budget ends the process first and the answer is the time stop's refusal.
  const std::string crashed = std::string("refused: ") + kCrashed;
  const std::string stopped = "refused: 公式代码有误";
  for (const std::string& form : forms) {
    const std::string answer = TestOf(form);
    EXPECT_TRUE(answer == crashed || answer == stopped) << form.substr(0, 80) << ": " << answer;
    EXPECT_EQ(TestOf("C(1) + C(2) + C(3)"), "6") << form.substr(0, 80);
  }
}

// Steps the engine cannot interrupt (compiling, one long call of its own) end with their process
// once the budget and its grace are spent: a bad formula on the formula test, and in a batch of
// codes the run stopped by time, the runs before it done and those after it failed unrun.
TEST(FormulaProcess, ACompileOrABuiltInCallPastTheBudgetEndsItsProcess) {
  Budgets budgets(std::chrono::milliseconds(300), MemoryBudget());
  const std::string names = "Array.from({length:1e5},(x,i)=>'a'+i).join(',')";
  const std::vector<std::string> forms = {
      "Function(" + names + ", 'return 1')()",
      "(function (" + Repeat("a,", 99'999) + "b) { return 1 })()",
      "var o = {" + [] {
        std::string keys;
        for (int i = 0; i < 100'000; ++i) keys += "k" + std::to_string(i) + ":1,";
        return keys;
      }() + "}; 1",
      "var a=[]; for (var i=0;i<1000;i++) a=[a]; JSON.stringify(a,null,10).length",
  };
  for (const std::string& form : forms) {
    EXPECT_EQ(TestOf(form), "refused: 公式代码有误") << form.substr(0, 80);
  }

  Formula slow(lot::k3d, Draws3d().back().issue,
               "C(1) == 5 ? JSON.stringify((function () { var a=[]; for (var i=0;i<1000;i++) "
               "a=[a]; return a })(), null, 10).length : C(1)");
  const std::uint8_t codes[][3] = {{1, 0, 0}, {2, 0, 0}, {5, 0, 0}, {3, 0, 0}};
  std::vector<std::span<const std::uint8_t>> batch;
  for (const auto& c : codes) batch.emplace_back(c);
  const std::vector<Outcome> r = slow.Run(batch, true);
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0].status, wire::Status::kOk);
  EXPECT_EQ(r[0].text, "1");
  EXPECT_EQ(r[1].status, wire::Status::kOk);
  EXPECT_EQ(r[1].text, "2");
  EXPECT_EQ(r[2].status, wire::Status::kTime);
  EXPECT_EQ(r[2].text, kTimeout);
  EXPECT_EQ(r[3].status, wire::Status::kTime);
  EXPECT_EQ(TestOf("C(3)"), "3");
}

// The memory budget is what a run holds at its highest, not what it allocates in total: runs that
// allocate several times the budget while holding little run to their result, one that holds more
// is stopped.
TEST(FormulaProcess, TheMemoryBudgetCountsWhatARunHolds) {
  Budgets budgets(std::chrono::seconds(30), std::size_t{32} << 20);
  EXPECT_EQ(TestOf("var t=0; for (var i=0;i<1e6;i++){ var q=[i,i+1,i+2]; t+=q[1]; } t>0?1:0"),
            "1");
  EXPECT_EQ(TestOf("var s='a'; for (var i=0;i<2e5;i++) s=s+'b'; s.length"), "200001");
  EXPECT_EQ(TestOf("var a=[]; while (true) a.push([1,2,3]); 1"), "refused: 公式内存超过32MB的上限");
}

// A formula process killed in the middle of a run: the run is refused, and the next one runs on a
// process that replaced it.
TEST(FormulaProcess, AProcessKilledMidRunIsReplaced) {
  Budgets budgets(std::chrono::seconds(60), MemoryBudget());
  const std::vector<int> before = BusyProcessIds();
  ASSERT_TRUE(before.empty());
  std::future<std::string> running = std::async(std::launch::async, [] {
    return TestOf("while (true) {}");
  });
  std::vector<int> busy;
  while ((busy = BusyProcessIds()).empty()) std::this_thread::yield();
  ASSERT_EQ(kill(busy[0], SIGKILL), 0);
  EXPECT_EQ(running.get(), std::string("refused: ") + kCrashed);
  EXPECT_EQ(TestOf("C(2) * 10"), "20");
}

// What a formula reads through the server: the draws before the issue and the library's files,
// and its console messages go to the server's log.
TEST(FormulaProcess, DrawsAndModulesComeFromTheServer) {
  const std::vector<testing::CsvDraw>& draws = Draws3d();
  std::string before = draws[draws.size() - 2].numbers;  // "d d d"
  std::replace(before.begin(), before.end(), ' ', ',');
  EXPECT_EQ(TestOf("P(1).join(',') == '" + before + "' ? 1 : 0"), "1");
  EXPECT_EQ(TestOf("P(" + std::to_string(draws.size()) + ").message"),
            std::string("refused: string{") + db::kNoRows + "}");
  EXPECT_EQ(TestOf("require('sub/inner')(C(1))"), "3");
  EXPECT_EQ(TestOf("require('out')"), "refused: 公式代码有误");
  EXPECT_EQ(TestOf("console.log('from a formula process'); 1"), "1");
}

}  // namespace
}  // namespace kelto::script
