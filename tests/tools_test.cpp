// The formula test and the back-test routes through HTTP against the real binary, over the
// real 排列三 draws (game 4, whose stand-in code source the binary carries).
#include <gtest/gtest.h>

#include <csignal>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <set>
#include <thread>

#include "lot/time.h"
#include "server_harness.h"
#include "testing/fixture.h"

namespace kelto::e2e {
namespace {

namespace fs = std::filesystem;

constexpr char kEveryDigit[] = "0123456789,0123456789,0123456789";

Json DigitSelect(int n, int x) {
  return Json{{"m", ""}, {"p", Json::array({Json{{"m", "zyxz"}, {"p", {{"n", n}, {"x", x}}}}})}};
}

// "YYYY-MM" of now in China time.
std::string ChinaMonth() {
  auto day = lot::Day(lot::ChinaTime(
      std::chrono::time_point_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now())));
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u", static_cast<int>(day.year()),
                static_cast<unsigned>(day.month()));
  return text;
}

class ToolRoutes : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    documents_ = new std::string(MakeTempDir());
    ServerProcess::Options opts;
    opts.extra["path.documents"] = *documents_;
    opts.prepare = [](const std::string& root) {
      kelto::testing::BuildHis(root + "/f/db", lot::kP3);
    };
    server_ = new ServerProcess(opts);
  }
  static void TearDownTestSuite() {
    delete server_;
    std::error_code ec;
    fs::remove_all(*documents_, ec);
    delete documents_;
  }

  // The reply body of a POST, status 200 expected.
  static std::string Post(const std::string& target, const std::string& body) {
    auto res = server_->Client()->Post(target, body, "application/json");
    if (!res) return "transport: " + httplib::to_string(res.error());
    EXPECT_EQ(res->status, 200) << target;
    EXPECT_EQ(res->get_header_value("Content-Type"), "application/json; charset=UTF-8");
    return res->body;
  }
  static std::string Js(const std::string& formula, int game = 4) {
    return Post("/v1/tools/js/test", Json{{"c", formula}, {"id", game}}.dump());
  }
  static std::string RpcError(const std::string& message) {
    return R"({"jsonrpc":"2.0","error":{"code":-32000,"message":")" + message + R"("},"id":null})";
  }
  // The reply of the latest 排列三 draw 2026216 "953".
  static Json Result(const std::string& v) {
    return Json{
        {"jsonrpc", "2.0"}, {"result", {{"i", 2026216}, {"c", "953"}, {"v", v}}}, {"id", nullptr}};
  }
  static Json Replay(const Json& p) {
    std::string body = Post("/v1/tools/filter/4/replay", Json{{"m", "r"}, {"p", p}}.dump());
    return Json::parse(body);
  }
  static std::string SaveSet(const std::string& key, const Json& tree) {
    std::string body =
        Post("/v1/tools/settings/4/a",
             Json{{"m", ""}, {"p", {{"k", key}, {"v", tree.dump()}, {"t", "e2e"}}}}.dump());
    return Json::parse(body)["result"]["k"];
  }

  static ServerProcess* server_;
  static std::string* documents_;
};
ServerProcess* ToolRoutes::server_ = nullptr;
std::string* ToolRoutes::documents_ = nullptr;

TEST_F(ToolRoutes, FormulaTestAnswersInTheJsonRpcForm) {
  EXPECT_EQ(Json::parse(Js("1+1")), Result("2"));
  EXPECT_EQ(Json::parse(Js("C(1)+C(2)+C(3)")), Result("17"));
  EXPECT_EQ(Js(""), RpcError("公式代码有误"));
  EXPECT_EQ(Js("'abc'"), RpcError("string{abc}"));
  EXPECT_EQ(Js("1", 5), RpcError("最新奖号获取失败"));
}

TEST_F(ToolRoutes, AFormulaThatNeverEndsAnswersWithinTheBudget) {
  // Identical requests at once share one execution and its reply.
  std::vector<std::future<std::string>> replies;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 3; ++i) {
    replies.push_back(std::async(std::launch::async, [] { return Js("while(1){}"); }));
  }
  for (auto& r : replies) EXPECT_EQ(r.get(), RpcError("公式代码有误"));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_EQ(Json::parse(Js("2*3")), Result("6"));
}

// Formulas that grow without end are stopped by the memory budget: each answers its text, the
// server's resident size stays within the budget meanwhile and comes back to within 64 MiB of
// where it was. A server of its own, whose memory only these requests move.
// Forms that crash the engine, or hold it in one step past the budget: each is refused, and the
// server answers its status and the next formula at once.
TEST_F(ToolRoutes, NoFormulaTakesTheServerDown) {
  const struct {
    const char* formula;
    const char* refusal;
  } cases[] = {
      {"new RegExp('('.repeat(1e5) + ')'.repeat(1e5)); 1", "公式运行出错，已停止"},
      {"var p={}; for (var i=0;i<100000;i++) p=new Proxy(p,{}); p.x", "公式运行出错，已停止"},
      {"var a=[]; for (var i=0;i<1e5;i++) a=[a]; a.toLocaleString().length",
       "公式运行出错，已停止"},
      {"Function(Array.from({length:1e5},(x,i)=>'a'+i).join(','),'return 1')()", "公式代码有误"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Js(c.formula), RpcError(c.refusal)) << c.formula;
    auto status = server_->Client()->Get("/status");
    ASSERT_TRUE(status) << c.formula;
    EXPECT_EQ(status->status, 200);
    EXPECT_EQ(Json::parse(Js("C(1)+C(2)+C(3)")), Result("17")) << c.formula;
  }
}

// The formula processes of a server: its children running kelto_formula that have not ended.
std::vector<pid_t> FormulaProcesses(pid_t server) {
  std::vector<pid_t> out;
  for (const auto& e : fs::directory_iterator("/proc")) {
    const std::string name = e.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(e.path() / "stat");
    std::string line;
    std::getline(stat, line);
    const size_t close = line.rfind(')');
    if (close == std::string::npos || line.find("(kelto_formula)") == std::string::npos) continue;
    char state = 0;
    long parent = 0;
    if (std::sscanf(line.c_str() + close + 1, " %c %ld", &state, &parent) != 2) continue;
    if (parent == server && state != 'Z') out.push_back(std::stoi(name));
  }
  return out;
}

bool Running(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  const size_t close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

// The processor time a process has used, in clock ticks.
long CpuTicks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const size_t close = line.rfind(')');
  long user = 0, system = 0;
  if (close == std::string::npos ||
      std::sscanf(line.c_str() + close + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %ld %ld",
                  &user, &system) != 2) {
    return 0;
  }
  return user + system;
}

// A server killed outright takes its formula processes with it, even one in the middle of a
// compile that would last a minute.
TEST_F(ToolRoutes, AKilledServerLeavesNoFormulaProcess) {
  ServerProcess::Options opts;
  opts.prepare = [](const std::string& root) {
    kelto::testing::BuildHis(root + "/f/db", lot::kP3);
  };
  ServerProcess server(opts);
  auto cli = server.Client();
  std::future<bool> answered = std::async(std::launch::async, [&cli] {
    const Json body = {{"c", "Function(Array.from({length:1e5},(x,i)=>'a'+i).join(','),'')()"},
                       {"id", 4}};
    return static_cast<bool>(cli->Post("/v1/tools/js/test", body.dump(), "application/json"));
  });
  // Killed once the process has spent a third of a second on the compile (its engine takes a
  // small part of that to be made).
  std::vector<pid_t> formulas;
  while ((formulas = FormulaProcesses(server.pid())).empty() ||
         CpuTicks(formulas[0]) < sysconf(_SC_CLK_TCK) / 3) {
    std::this_thread::yield();
  }
  EXPECT_EQ(server.Stop(SIGKILL), -SIGKILL);
  EXPECT_FALSE(answered.get());
  for (pid_t pid : formulas) {
    // The kernel ends them on the server's death; the guard only stops a hang.
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Running(pid) && std::chrono::steady_clock::now() < guard) std::this_thread::yield();
    EXPECT_FALSE(Running(pid)) << pid;
  }
}

TEST_F(ToolRoutes, AFormulaPastTheMemoryBudgetIsStoppedAndGivesItBack) {
  const char* formulas[] = {
      "var s = 'x'; while (true) s += s;",
      "var a = [1]; while (true) a = a.concat(a);",
      "var a = []; for (var i = 0; i < 3e6; i++) a.push({i: i}); a.length",
  };
  ServerProcess::Options opts;
  opts.prepare = [](const std::string& root) {
    kelto::testing::BuildHis(root + "/f/db", lot::kP3);
  };
  opts.env.push_back(AsanWithoutQuarantine());
  ServerProcess server(opts);
  auto cli = server.Client();
  const pid_t pid = server.pid();
  for (const char* formula : formulas) {
    const double before = RssMiB(pid);
    RssPeak peak(pid);
    auto res =
        cli->Post("/v1/tools/js/test", Json{{"c", formula}, {"id", 4}}.dump(), "application/json");
    ASSERT_TRUE(res) << formula;
    // The pushed objects grow linearly: on a machine slowed by the sanitizer and other work
    // the time budget may stop them first (bench_script times the release variant); the
    // memory bounds hold either way.
    if (formula == formulas[2] && res->body == RpcError("公式代码有误")) {
      std::printf("%s: stopped by the time budget first\n", formula);
    } else {
      EXPECT_EQ(res->body, RpcError("公式内存超过256MB的上限")) << formula;
    }
    EXPECT_LE(peak.Stop(), before + 256) << formula;
    EXPECT_LE(RssWithin(pid, before + 64), before + 64) << formula;
  }
  auto res = cli->Post("/v1/tools/js/test", R"({"c":"2*3","id":4})", "application/json");
  ASSERT_TRUE(res);
  EXPECT_EQ(Json::parse(res->body), Result("6"));
}

// A saved set whose formula crashes the engine fails its replay with the refusal; the set stays
// usable once its formula is mended.
TEST_F(ToolRoutes, AReplayWhoseFormulaCrashesFailsAndTheSetStaysUsable) {
  auto tree = [](const std::string& formula) {
    const Json zygs = {{"m", "zygs"}, {"p", {{"c", formula}, {"r", {{"n", 0}, {"x", 7}}}}}};
    return Json{{"m", ""}, {"p", Json::array({Json{{"p", Json::array({zygs})}}})}};
  };
  const std::string key =
      SaveSet("", tree("var p={}; for (var i=0;i<100000;i++) p=new Proxy(p,{}); String(p)"));
  const Json p = {{"id", key}, {"q", {{"by", 0}, {"limit", 3}}}, {"co", kEveryDigit}};
  Json failed = Replay(p);
  ASSERT_TRUE(failed.contains("error")) << failed.dump();
  EXPECT_EQ(failed["error"]["message"], "公式运行出错，已停止");
  ASSERT_EQ(SaveSet(key, tree("C(1) % 2")), key);
  Json mended = Replay(p);
  ASSERT_TRUE(mended.contains("result")) << mended.dump();
  EXPECT_EQ(mended["result"]["s"]["c"], 3);
}

TEST_F(ToolRoutes, BackTestRepliesAndFollowsTheSavedTree) {
  const std::string key = SaveSet("", DigitSelect(1, 1000));
  const Json p = {{"id", key}, {"q", {{"by", 0}, {"limit", 30}}}, {"co", kEveryDigit}};
  Json first = Replay(p);
  ASSERT_TRUE(first.contains("result")) << first.dump();
  EXPECT_EQ(first["result"]["s"]["c"], 30);
  EXPECT_EQ(first["result"]["l"], Json::array({"直选", "组选3", "组选6"}));
  EXPECT_EQ(first["result"]["i"][0]["i"], 2026216);
  EXPECT_EQ(first["result"]["i"][0]["n"], 1000);
  EXPECT_EQ(Replay(p), first);

  // A new tree under the same key is replayed, not the kept counts of the old one.
  ASSERT_EQ(SaveSet(key, DigitSelect(1, 10)), key);
  Json narrow = Replay(p);
  ASSERT_TRUE(narrow.contains("result")) << narrow.dump();
  for (const Json& info : narrow["result"]["i"]) EXPECT_EQ(info["n"], 10) << info.dump();

  // Files of every draw below the documents folder.
  Json saved = p;
  saved["sv"] = true;
  const std::string month = ChinaMonth();
  Json with_files = Replay(saved);
  EXPECT_EQ(with_files, narrow);
  std::set<std::string> names;
  fs::path folder = fs::path(*documents_) / "历史模拟" / month / "排列3";
  if (!fs::exists(folder)) folder = fs::path(*documents_) / "历史模拟" / ChinaMonth() / "排列3";
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  EXPECT_EQ(names.size(), 30u);
  EXPECT_TRUE(names.contains("2026216.txt"));

  Json bad = Replay({{"id", "0123456789abcdef01234567"}, {"co", kEveryDigit}});
  EXPECT_EQ(bad, Json::parse(R"({"error":{"code":0,"message":"无效过滤设置"}})"));
  EXPECT_EQ(Json::parse(Post("/v1/tools/filter/6/replay", R"({"m":"r","p":{}})")),
            Json::parse(R"({"error":{"code":0,"message":"暂不支持的彩种"}})"));
}

}  // namespace
}  // namespace kelto::e2e
