// The filter, basket and saved-set routes through HTTP against the real binary (game 4, the
// 3-digit game).
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "server_harness.h"

namespace kelto::e2e {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps carriage returns and stored-set bytes as they are on disk. A file that can't
// be opened reads as "", so a comparison with expected text also fails when the file is absent.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Makes the parent folders first, since a stream creates none. The stream is a temporary, so the
// text is flushed and the file closed before the next statement sends a request about it.
void WriteFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

bool IsHex24(const std::string& s) {
  return s.size() == 24 && s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// Posts to a tools route and returns the reply envelope.
Json Call(httplib::Client& cli, const std::string& path, const std::string& body) {
  auto res = cli.Post(path, body, "application/json");
  // With no reply there is nothing to dereference, so the reason comes back as an object with
  // neither "result" nor "error", and Result prints it in its failure.
  if (!res) return Json{{"transport", httplib::to_string(res.error())}};
  // These routes answer 200 for refusals too; success or failure is told by the envelope, which
  // Result and ErrorText look at.
  EXPECT_EQ(res->status, 200) << path;
  EXPECT_EQ(res->get_header_value("Content-Type"), "application/json; charset=UTF-8") << path;
  return Json::parse(res->body);
}
// Serializes the body for the overload above. Tests that care about the exact request text pass a
// string to that one instead.
Json Call(httplib::Client& cli, const std::string& path, const Json& body) {
  return Call(cli, path, body.dump());
}

// The result of a successful call; records a failure for an error envelope.
Json Result(httplib::Client& cli, const std::string& path, const Json& body) {
  Json reply = Call(cli, path, body);
  // ASSERT macros need a void function, so this records the failure and the caller goes on with a
  // null value.
  EXPECT_TRUE(reply.contains("result")) << path << " " << body.dump() << " → " << reply.dump();
  return reply.value("result", Json());
}

// The message of an error envelope (code 0); empty when the call succeeded.
std::string ErrorText(httplib::Client& cli, const std::string& path, const Json& body) {
  Json reply = Call(cli, path, body);
  // An unexpected success gives "", which differs from the message a test expects and so still
  // fails there.
  if (!reply.contains("error")) return "";
  EXPECT_EQ(reply["error"]["code"], 0);
  return reply["error"]["message"].get<std::string>();
}

// The request envelope the tools routes take. P({}) sends "p" as null, which the list and clear
// calls accept.
Json P(Json p) { return Json{{"m", ""}, {"p", std::move(p)}}; }

// Json::array is spelled out because bare braces around a single Json value may copy that value
// instead of making a list of one, depending on the compiler.
Json Select(int n, int x) {
  return Json{{"m", ""}, {"p", Json::array({Json{{"m", "zyxz"}, {"p", {{"n", n}, {"x", x}}}}})}};
}

// A stored set of the code lines, by the open route.
std::string Stored(httplib::Client& cli, const std::string& lines) {
  return Result(cli, "/v1/tools/filter/4/open", P({{"fi", {{"v", lines}}}}))["key"];
}

// The stacks of a listed basket as "current|undo|redo" by step key.
std::string Stacks(const Json& basket, const std::map<std::string, std::string>& names) {
  // A step whose key is not in the map prints as "?", so a wrong step shows up in the compared
  // string instead of throwing.
  auto name = [&](const Json& step) {
    auto it = names.find(step["k"].get<std::string>());
    return it == names.end() ? std::string("?") : it->second;
  };
  // Steps print in list order, with the latest one last: in "B|AC|" B is current, C is what an
  // undo would reach next, and nothing is left to redo.
  std::string out = name(basket["i"]) + "|";
  for (const Json& s : basket["u"]) out += name(s);
  out += "|";
  for (const Json& s : basket["r"]) out += name(s);
  return out;
}

// The tests share one server process, so whatever one stores is still there for the next. Only the
// baskets and saved sets of game 4 are reset between them; a test that uses another game clears
// that game's baskets itself.
class FilterRoutes : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new ServerProcess(); }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  // Clearing happens before a test, not after it, so a test that stopped at a failed ASSERT leaves
  // no baskets behind for the next. Both clear calls also succeed when there is nothing to remove.
  void SetUp() override {
    cli_ = server_->Client();
    Result(*cli_, "/v1/tools/bucket/4/clear", P({}));
    Result(*cli_, "/v1/tools/settings/4/c", P({}));
  }
  // Where the server keeps a stored set of game 4, under the set's key. Tests use it to look past
  // the HTTP reply at whether the file exists and what it holds.
  fs::path SetFile(const std::string& key) const {
    return fs::path(server_->temp()) / "tf" / "0.004" / key;
  }

  // Created in SetUpTestSuite and deleted in TearDownTestSuite; tests borrow it and must not
  // delete it.
  static ServerProcess* server_;
  std::unique_ptr<httplib::Client> cli_;
};
ServerProcess* FilterRoutes::server_ = nullptr;

TEST_F(FilterRoutes, RunStoresTheResultAndAddsABasketStep) {
  const std::string body =
      R"({"m":"f","p":{"fi":{"v":"123\n456\n789\n111"},"cn":{"m":"","p":[{"m":"zyxz","p":{"n":2,"x":3}}]}}})";
  for (const char* path : {"/v1/tools/filter/4", "/v1/tools/filter/4/code"}) {
    SCOPED_TRACE(path);
    // A run that names no basket opens a new one, so without this the second path would find two
    // baskets and fail the size check below.
    Result(*cli_, "/v1/tools/bucket/4/clear", P({}));
    Json reply = Call(*cli_, path, body);
    ASSERT_TRUE(reply.contains("result")) << reply.dump();
    Json r = reply["result"];
    EXPECT_EQ(r["co"], Json::array({"456", "789"}));
    // Four lines were pasted, but both "no" and "ono" count the two codes the condition kept.
    EXPECT_EQ(r["no"], 2);
    EXPECT_EQ(r["of"], 0);
    EXPECT_EQ(r["ono"], 2);
    std::string key = r["key"];
    EXPECT_TRUE(IsHex24(key)) << key;
    EXPECT_EQ(r["rc"]["no"], 2);
    // ReadFile gives "" for a missing file, so the check for emptiness also proves that the set
    // was written under the returned key.
    std::string bytes = ReadFile(SetFile(key));
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes[0], '\x1b');
    Json list = Result(*cli_, "/v1/tools/bucket/4/list", P({}));
    ASSERT_EQ(list.size(), 1u) << list.dump();
    EXPECT_EQ(list[0]["i"]["k"], key);
    // The step records the 2 codes kept in "c", while "b" is 4, as many as the pasted lines.
    EXPECT_EQ(list[0]["i"]["c"], 2);
    EXPECT_EQ(list[0]["i"]["b"], 4);
  }
}

TEST_F(FilterRoutes, EnvelopesOfFailures) {
  // An empty body is not JSON. It gets the JSON-RPC parse error code -32700, not 0, so this case
  // is posted directly instead of through ErrorText.
  auto res = cli_->Post("/v1/tools/filter/4", "", "application/json");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  Json bad = Json::parse(res->body);
  EXPECT_EQ(bad["error"]["code"], -32700);
  EXPECT_EQ(ErrorText(*cli_, "/v1/tools/filter/4", Json{{"m", "f"}, {"p", {{"fi", {{"v", "1"}}}}}}),
            "无效过滤参数");
  EXPECT_EQ(ErrorText(*cli_, "/v1/tools/filter/6", P({})), "暂不支持的彩种");
  // Here and in the next two calls "p" is a string or a number where an object belongs, and each
  // route refuses it with its own message.
  EXPECT_EQ(ErrorText(*cli_, "/v1/tools/bucket/4/undo", Json{{"p", "x"}}), "无效参数");
  EXPECT_EQ(ErrorText(*cli_, "/v1/tools/filter/4/code/split", Json{{"p", 1}}), "无效文件参数");
  EXPECT_EQ(ErrorText(*cli_, "/v1/tools/filter/4/test", Json{{"p", 1}}), "无效校验参数");
}

// The 7-star game's own source: the ticket "co" as arrays per position, split into its bets.
TEST_F(FilterRoutes, SevenStarTicketFromCo) {
  // SetUp resets only game 4, and the size check below needs game 10 to start without baskets.
  Result(*cli_, "/v1/tools/bucket/10/clear", P({}));
  const Json tree = {{"m", ""}, {"p", Json::array()}};
  // Adds a condition tree with no conditions to the given source, so nothing is filtered out and
  // the result shows just how the ticket was split.
  auto run = [&](Json p) {
    p["cn"] = tree;
    return Json{{"m", "f"}, {"p", std::move(p)}};
  };
  Json r = Result(*cli_, "/v1/tools/filter/10",
                  run({{"co", Json::parse("[[1,2],[3],[0],[4],[5],[6],[10,14]]")}}));
  // Two choices in the first position times two in the last, with one in each of the others, make
  // 2 × 2 = 4 bets. The last position varies fastest, which fixes the order expected below.
  EXPECT_EQ(r["ono"], 4);
  EXPECT_EQ(r["co"],
            Json::array({"1 3 0 4 5 6+10", "1 3 0 4 5 6+14", "2 3 0 4 5 6+10", "2 3 0 4 5 6+14"}));
  Json list = Result(*cli_, "/v1/tools/bucket/10/list", P({}));
  ASSERT_EQ(list.size(), 1u) << list.dump();
  EXPECT_EQ(list[0]["i"]["c"], 4);
  // A missing "co" and one with three positions instead of seven get the same refusal.
  EXPECT_EQ(ErrorText(*cli_, "/v1/tools/filter/10", run(Json::object())), "无效号码参数");
  EXPECT_EQ(ErrorText(*cli_, "/v1/tools/filter/10", run({{"co", Json::parse("[[1],[2],[3]]")}})),
            "无效号码参数");
  EXPECT_EQ(Result(*cli_, "/v1/tools/bucket/10/list", P({})).size(), 1u)
      << "a refused ticket adds no step";
}

// Ten rounds of number extension on one 14-match code meet 72,751,285 variants of the
// 3,533,689 codes within ten changes of it: within the limit, so the run succeeds.
TEST_F(FilterRoutes, NumberExtensionCountsDistinctCodes) {
  Result(*cli_, "/v1/tools/bucket/18/clear", P({}));
  const Json body = {{"m", "f"},
                     {"p",
                      {{"fi", {{"v", "33333333333333"}}},
                       {"cn", P(Json::array({Json{{"m", "hmkz"}, {"p", {{"n", 10}}}}}))}}}};
  // Millions of codes: under the sanitizers on a small machine the run takes minutes.
  cli_->set_read_timeout(600);
  Json r = Result(*cli_, "/v1/tools/filter/18", body);
  cli_->set_read_timeout(30);
  // With three possible values per match, k changes in 14 places give C(14,k)·2^k codes. Summed
  // for k from 0 to 10 that is 3^14 less the terms for 11 to 14: 4,782,969 − 1,249,280 =
  // 3,533,689. The failure text is cut to 300 characters because the reply may carry a very long
  // code list.
  EXPECT_EQ(r["no"], 3533689) << r.dump().substr(0, 300);
  // SetUp would not remove this basket, as it belongs to game 18.
  Result(*cli_, "/v1/tools/bucket/18/clear", P({}));
}

// A filter run of the 1,000 codes 000 to 999 through the free formula kept in the range 1 to 1:
// the number of codes kept. The formula sits in a group of the tree's root, where conditions
// run (a condition straight under the root is not run).
int64_t KeptByFormula(httplib::Client& cli, const std::string& formula) {
  std::string lines;
  for (int i = 0; i < 1000; ++i) lines += fmt::format("{:03}\n", i);
  // The range 1 to 1 keeps a code only when the formula gives exactly 1, so a formula drops a code
  // by giving 0 or 2.
  const Json zygs = {{"m", "zygs"}, {"p", {{"c", formula}, {"r", {{"n", 1}, {"x", 1}}}}}};
  const Json tree = {{"p", Json::array({Json{{"p", Json::array({zygs})}}})}};
  const Json body = {{"m", "f"}, {"p", {{"fi", {{"v", lines}}}, {"cn", tree}}}};
  // -1 marks a result without a count, so it can't be mistaken for a run that kept 0 codes.
  return Result(cli, "/v1/tools/filter/4", body).value("no", int64_t{-1});
}

// A free formula that assigns a global, or sets a property on a built-in object, finds it unset
// on every code, whichever worker ran the code before.
TEST_F(FilterRoutes, FormulaRunsLeaveNoGlobals) {
  // Each formula gives 1 when its mark is unset and sets it in the same step, and gives 2 when it
  // finds the mark. A mark that outlived one code would push later codes out of the range and
  // bring the count below 1000.
  for (const char* formula :
       {"typeof seen == 'undefined' ? (seen = 1, 1) : 2",
        "Math.k === undefined ? (Math.k = 1, 1) : 2",
        "Object.prototype.k === undefined ? (Object.prototype.k = 1, 1) : 2"}) {
    EXPECT_EQ(KeptByFormula(*cli_, formula), 1000) << formula;
  }
  // Any one digit position is 5 in 10 × 10 = 100 of the 1,000 codes.
  EXPECT_EQ(KeptByFormula(*cli_, "C(1) == 5 ? 1 : 0"), 100);  // the formula does run
}

// A free formula past the memory budget keeps no code, and the engines it grew are not kept:
// resident memory comes back to within 64 MiB (a server of its own, whose memory only these
// runs move).
TEST_F(FilterRoutes, FormulaPastTheMemoryBudgetKeepsNothingAndGivesItBack) {
  ServerProcess::Options opts;
  // AddressSanitizer holds freed blocks in a quarantine, and those would count in the resident
  // memory compared below.
  opts.env.push_back(AsanWithoutQuarantine());
  ServerProcess server(opts);
  auto cli = server.Client();
  const pid_t pid = server.pid();
  // One formula doubles a string and the other an array, in loops with no end of their own, so the
  // final 1 that would keep the code is never reached.
  for (const char* formula :
       {"var s = 'x'; while (true) s += s; 1", "var a = [1]; while (true) a = a.concat(a); 1"}) {
    // Measured anew for each formula, so what the first run left resident does not use up the
    // second run's 64 MiB.
    const double before = RssMiB(pid);
    // Running out of memory counts against the code, not the run: the reply is still a result,
    // with 0 codes kept.
    EXPECT_EQ(KeptByFormula(*cli, formula), 0) << formula;
    EXPECT_LE(RssWithin(pid, before + 64), before + 64) << formula;
  }
}

// A free formula that crashes the engine fails the whole run with its refusal and adds no basket
// step; the server answers the next run at once.
TEST_F(FilterRoutes, AFormulaThatCrashesTheEngineFailsTheRun) {
  // The request is built here because KeptByFormula goes through Result, which would record the
  // expected refusal as a failure.
  std::string lines;
  for (int i = 0; i < 1000; ++i) lines += fmt::format("{:03}\n", i);
  // The loop nests arrays 100,000 deep, and toLocaleString calls itself on the element at each
  // level, so the recursion goes just as deep.
  const Json zygs = {{"m", "zygs"},
                     {"p", {{"c", "var a=[]; for (var i=0;i<1e5;i++) a=[a]; a.toLocaleString().length"},
                            {"r", {{"n", 1}, {"x", 1}}}}}};
  const Json tree = {{"p", Json::array({Json{{"p", Json::array({zygs})}}})}};
  const Json body = {{"m", "f"}, {"p", {{"fi", {{"v", lines}}}, {"cn", tree}}}};
  EXPECT_EQ(ErrorText(*cli_, "/v1/tools/filter/4", body), "公式运行出错，已停止");
  EXPECT_EQ(Result(*cli_, "/v1/tools/bucket/4/list", P({})).size(), 0u);
  // The same server process must still run an ordinary formula correctly after the crash.
  EXPECT_EQ(KeptByFormula(*cli_, "C(1) == 5 ? 1 : 0"), 100);
}

TEST_F(FilterRoutes, Paging) {
  std::string lines;
  for (int i = 100; i < 125; ++i) lines += std::to_string(i) + "\n";
  std::string key = Stored(*cli_, lines);
  // Offset 20 with a count of 10 reaches past the 25 codes, so the page holds the 5 that remain
  // while "no" still gives the total.
  Json page =
      Result(*cli_, "/v1/tools/filter/4", {{"m", "c"}, {"p", {{"f", key}, {"o", 20}, {"c", 10}}}});
  EXPECT_EQ(page["co"], Json::array({"120", "121", "122", "123", "124"}));
  EXPECT_EQ(page["no"], 25);
  EXPECT_EQ(page["of"], 20);
  // A negative offset is taken as 0, and a count of 0 means no limit.
  page = Result(*cli_, "/v1/tools/filter/4/code", {{"p", {{"f", key}, {"o", -5}, {"c", 0}}}});
  EXPECT_EQ(page["co"].size(), 25u);
  EXPECT_EQ(page["of"], 0);
  // Without its first character the key has 23 digits, and a key must have 24.
  EXPECT_EQ(ErrorText(*cli_, "/v1/tools/filter/4", {{"m", "c"}, {"p", {{"f", key.substr(1)}}}}),
            "无效文件编号");
}

// A pasted list past a mebibyte is taken from the request in place: every line end, comment,
// escape and non-ASCII byte reads as in a short paste.
TEST_F(FilterRoutes, LongPasteReadsAsAShortOne) {
  // The header puts quotes and non-ASCII text in a line comment and the code 999 in a block
  // comment. If either comment were read as codes, the first page or the total would change. Line
  // ends then alternate between LF and CRLF.
  auto paste = [](int n) {
    std::string text = "// 号码 \"甲\"\n/*\n999\n*/\n";
    for (int i = 0; i < n; ++i) text += fmt::format("{:03}{}", i % 1000, i % 2 ? "\r\n" : "\n");
    return text;
  };
  // Lines take 4 or 5 bytes in turn, so 300,000 of them come to about 1,350,000 bytes, past the
  // 1,048,576 this test needs. A smaller count could slip under that and leave the long path
  // untested.
  ASSERT_GT(paste(300'000).size(), size_t{1} << 20);
  for (int n : {300'000, 18}) {
    SCOPED_TRACE(n);
    const std::string key = Stored(*cli_, paste(n));
    Json page =
        Result(*cli_, "/v1/tools/filter/4", {{"m", "c"}, {"p", {{"f", key}, {"o", 0}, {"c", 3}}}});
    EXPECT_EQ(page["co"], Json::array({"000", "001", "002"}));
    // The long paste repeats each of the 1,000 codes 300 times and the total is still n, so
    // duplicates are kept.
    EXPECT_EQ(page["no"], n);
  }
}

TEST_F(FilterRoutes, BasketSequence) {
  std::map<std::string, std::string> names;
  // Opening a set stores it without adding a basket; the list further down holds just the one made
  // by the first add.
  std::string a = Stored(*cli_, "123"), b = Stored(*cli_, "456"), c = Stored(*cli_, "789");
  names = {{a, "A"}, {b, "B"}, {c, "C"}};
  const std::string add = "/v1/tools/bucket/4/add";
  // Without a "key" the add opens a new basket, and the "k" it returns is the key for the later
  // calls on it.
  Json item = Result(*cli_, add, P({{"id", a}, {"no", 1}, {"t", "我的篮"}}));
  std::string key = item["k"];
  EXPECT_TRUE(IsHex24(key));
  // The first step has nothing before it, so undo is refused.
  EXPECT_EQ(ErrorText(*cli_, "/v1/tools/bucket/4/undo", P({{"key", key}})), "暂无内容可撤销");
  Result(*cli_, add, P({{"key", key}, {"id", b}, {"no", 1}}));
  EXPECT_EQ(Result(*cli_, "/v1/tools/bucket/4/undo", P({{"key", key}}))["k"], a);
  // Adding after an undo does not clear the redo stack. Undo left A current with B to redo; adding
  // C moves A to the undo stack and keeps B, giving "C|A|B". The redo that follows moves C behind
  // A and makes B current: "B|AC|".
  EXPECT_EQ(Stacks(Result(*cli_, add, P({{"key", key}, {"id", c}, {"no", 1}})), names), "C|A|B");
  EXPECT_EQ(Result(*cli_, "/v1/tools/bucket/4/redo", P({{"key", key}}))["k"], b);
  Json list = Result(*cli_, "/v1/tools/bucket/4/list", P({}));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(Stacks(list[0], names), "B|AC|");
  EXPECT_EQ(list[0]["c"], "我的篮");
  EXPECT_EQ(ErrorText(*cli_, "/v1/tools/bucket/4/redo", P({{"key", key}})), "暂无内容可恢复");
  EXPECT_EQ(Result(*cli_, "/v1/tools/bucket/4/rename", P({{"key", key}, {"t", "新名"}})), true);
  EXPECT_EQ(Result(*cli_, "/v1/tools/bucket/4/list", P({}))[0]["c"], "新名");
  EXPECT_EQ(Result(*cli_, "/v1/tools/bucket/4/delete", P({{"key", key}})), true);
  // Deleting the basket also removes the set files of its steps, those in the undo stack as well
  // as the current one.
  for (const std::string& k : {a, b, c}) EXPECT_FALSE(fs::exists(SetFile(k))) << names[k];
  EXPECT_EQ(Result(*cli_, "/v1/tools/bucket/4/list", P({})), Json::array());
  EXPECT_EQ(ErrorText(*cli_, "/v1/tools/bucket/4/delete", P({{"key", key}})),
            server_->temp() + "/bk/004: 找不到号码篮 " + key);
  // Clearing is not an error when no basket is left, which SetUp relies on.
  EXPECT_EQ(Result(*cli_, "/v1/tools/bucket/4/clear", P({})), true) << "nothing to clear";
}

TEST_F(FilterRoutes, SavedSets) {
  // "x" stands before "n" on purpose: a reply that sorted its members would not match this text.
  const std::string tree = R"({"m":"","p":[{"m":"zyxz","p":{"x":3,"n":2}}],"e":false})";
  Json item = Result(*cli_, "/v1/tools/settings/4/a", P({{"v", tree}, {"t", "甲"}}));
  std::string key = item["k"];
  EXPECT_TRUE(IsHex24(key));
  std::string keys;
  for (const auto& [k, v] : item.items()) keys += k;
  // The names are joined in the order they are met, so this checks the order of the members as
  // well as which ones there are.
  EXPECT_EQ(keys, "ktcu");
  // The tree comes back as it was sent, member order included.
  auto res = cli_->Post("/v1/tools/settings/4/g", P({{"k", key}}).dump(), "application/json");
  ASSERT_TRUE(res);
  // Compared as raw text, because comparing parsed values could hide a change in spacing or member
  // order.
  EXPECT_EQ(res->body, R"({"result":)" + tree + "}");

  // Listings walk only the program's own folders (and the user's home folder).
  fs::path dir = fs::path(server_->files()) / "exported";
  WriteFile(dir / "a.json", R"({"from":"a"})");
  WriteFile(dir / "sub" / "b.json", "{}");
  WriteFile(dir / "c.JSON", "{}");
  WriteFile(dir / "d.json.bak", "{}");
  Json all = Result(*cli_, "/v1/tools/settings/4/q", P({{"path", dir.string()}}));
  // The saved set comes first, then a.json and sub/b.json. Subfolders are walked, while c.JSON and
  // d.json.bak are left out, so the ending must be exactly ".json" in lower case.
  ASSERT_EQ(all.size(), 3u) << all.dump();
  EXPECT_EQ(all[0]["k"], key);
  EXPECT_EQ(all[1]["t"], "a.json");
  // A listed file has no key and carries the zero time. It is fetched by its path in "f", as the
  // call below does.
  EXPECT_EQ(all[1]["k"], "");
  EXPECT_EQ(all[1]["u"], "0001-01-01T00:00:00Z");
  EXPECT_EQ(all[1]["f"], (dir / "a.json").string());
  EXPECT_EQ(all[2]["t"], "b.json");
  EXPECT_EQ(Result(*cli_, "/v1/tools/settings/4/g", P({{"f", all[1]["f"]}})),
            Json({{"from", "a"}}));

  // A draw test against the saved set.
  Json report = Result(*cli_, "/v1/tools/filter/4/test", P({{"co", "123"}, {"id", key}}));
  EXPECT_TRUE(report.is_object()) << report.dump();

  EXPECT_EQ(Result(*cli_, "/v1/tools/settings/4/r", P({{"k", key}, {"t", "乙"}})), true);
  EXPECT_EQ(Result(*cli_, "/v1/tools/settings/4/q", P({}))[0]["t"], "乙");
  EXPECT_EQ(Result(*cli_, "/v1/tools/settings/4/d", P({{"k", key}})), true);
  EXPECT_EQ(Result(*cli_, "/v1/tools/settings/4/q", P({})), Json::array());
  // Deleting a key that was never stored still answers true.
  EXPECT_EQ(Result(*cli_, "/v1/tools/settings/4/d", P({{"k", "never"}})), true);
  // Stores one more set, so that the clear below has something to remove.
  Result(*cli_, "/v1/tools/settings/4/a", P({{"v", "{}"}}));
  EXPECT_EQ(Result(*cli_, "/v1/tools/settings/4/c", P({})), true);
  EXPECT_EQ(Result(*cli_, "/v1/tools/settings/4/q", P({})), Json::array());
}

TEST_F(FilterRoutes, MergeSaveRenamesAnExistingFileFirst) {
  fs::path dir = fs::path(server_->root()) / "merged";
  // This file already has the very name one of the results will take, which forces the rename.
  WriteFile(dir / "结果_1注_3行.txt", "old");
  Json p = {{"fi", {{"v", "123\n012 3 45\n456\n345 6 78\n789"}}},
            {"path", dir.string()},
            {"file", "结果"}};
  // Lines are grouped by how many bets each stands for. "012 3 45" is 3 × 1 × 2 = 6 bets, as is
  // "345 6 78", so these two go to the 6注 file with 2行; the three plain codes go to the 1注 file
  // with 3行.
  Json reply = Result(*cli_, "/v1/tools/filter/4/code/merge/save", P(p));
  ASSERT_EQ(reply.size(), 3u) << reply.dump();
  const std::string note = "💡 旧文件改名:";
  std::string first = reply[0];
  // What follows "_bak_" is not fixed, so only the prefix is compared and the real path is cut out
  // of the note to read the old content.
  ASSERT_EQ(first.rfind(note + (dir / "结果_1注_3行_bak_").string(), 0), 0u) << first;
  EXPECT_EQ(ReadFile(first.substr(note.size())), "old");
  EXPECT_EQ(reply[1], (dir / "结果_1注_3行.txt").string());
  EXPECT_EQ(reply[2], (dir / "结果_6注_2行.txt").string());
  EXPECT_EQ(ReadFile(dir / "结果_1注_3行.txt"), "123\n456\n789\n");
  EXPECT_EQ(ReadFile(dir / "结果_6注_2行.txt"), "012,3,45\n345,6,78\n");
  // Joined to the folder, this name would land one level up, in the server's root. It is refused,
  // and the check below makes sure nothing was written there.
  p["file"] = "../escape";
  EXPECT_EQ(ErrorText(*cli_, "/v1/tools/filter/4/code/merge/save", P(p)), "无效文件名: ../escape");
  EXPECT_FALSE(fs::exists(fs::path(server_->root()) / "escape_1注_3行.txt"));
}

TEST_F(FilterRoutes, ListOperationsAddSteps) {
  std::string source = Stored(*cli_, "789\n123\n456");
  Json sorted = Result(*cli_, "/v1/tools/filter/4/code/sort/asc", P({{"fi", {{"f", source}}}}));
  Json page = Result(*cli_, "/v1/tools/filter/4", {{"p", {{"f", sorted["key"]}}}});
  EXPECT_EQ(page["co"], Json::array({"123", "456", "789"}));
  Json split = Result(*cli_, "/v1/tools/filter/4/code/split", P({{"fi", {{"v", "01 5 89"}}}}));
  page = Result(*cli_, "/v1/tools/filter/4", {{"p", {{"f", split["key"]}}}});
  // "01 5 89" stands for 2 × 1 × 2 = 4 codes.
  EXPECT_EQ(page["no"], 4);
  Json list = Result(*cli_, "/v1/tools/bucket/4/list", P({}));
  ASSERT_EQ(list.size(), 2u) << "each operation without a basket opens one";
  // New baskets are added at the end of the list, so the split is at index 1 and the sort at 0.
  EXPECT_EQ(list[1]["i"]["k"], split["key"]);
  EXPECT_EQ(list[1]["i"]["b"], 4);
  EXPECT_EQ(list[1]["i"]["c"], 4);
  fs::path out = fs::path(server_->root()) / "saved.txt";
  EXPECT_EQ(Result(*cli_, "/v1/tools/filter/4",
                   {{"m", "s"}, {"p", {{"f", source}, {"n", out.string()}}}}),
            Json({{"file", out.string()}}));
  // Saving keeps the order in which the codes were pasted and ends the last line too, though the
  // paste did not.
  EXPECT_EQ(ReadFile(out), "789\n123\n456\n");
}

TEST(FilterMigration, OldSavedSetFilesMoveOnce) {
  ServerProcess::Options options;
  options.prepare = [](const std::string& root) {
    // The content is not a real store. It only has to arrive byte for byte, and the query below is
    // for game 4, not for these games.
    WriteFile(fs::path(root) / "f" / "db" / "30000022", "old 22");
    WriteFile(fs::path(root) / "f" / "db" / "30000002", "old 2");
  };
  ServerProcess server(options);
  auto cli = server.Client();
  // The route is called before the folders are examined, so the check holds whether the move runs
  // at start or on first use.
  EXPECT_EQ(Result(*cli, "/v1/tools/settings/4/q", P({})), Json::array());
  fs::path files = server.files();
  EXPECT_EQ(ReadFile(files / "3" / "30000022"), "old 22");
  EXPECT_FALSE(fs::exists(files / "db" / "30000022"));
  EXPECT_TRUE(fs::exists(files / "db" / "30000002")) << "game 2 has no saved sets to move";
  EXPECT_EQ(ReadFile(files / "3" / ".version"), "1");
}

TEST(FilterCrash, SigkillDuringRunsLeavesEveryBasketReadable) {
  constexpr int kWorkers = 4;
  ServerProcess server;
  // Counts only runs whose reply held a result; these are the steps that must still be there after
  // the kill.
  std::atomic<int> acked{0};
  std::atomic<bool> stop{false};
  std::vector<std::thread> workers;
  for (int w = 0; w < kWorkers; ++w) {
    workers.emplace_back([&, w] {
      auto cli = server.Client();
      std::string basket;  // worker 0 keeps one basket; the others share theirs by key
      for (int i = 0; !stop && i < 100000; ++i) {
        std::string lines;
        // The codes run from 100 to 999, so they have three digits. c * 7 stays below 900, so the
        // 50 codes of a run are distinct: for i = 0 and w = 0 they are 100, 107, up to 443.
        // Changing i shifts the set from run to run.
        for (int c = 0; c < 50; ++c) lines += std::to_string(100 + (c * 7 + i + w) % 900) + "\n";
        Json body = {{"m", "f"},
                     {"p", {{"fi", {{"v", lines}, {"b", basket}}}, {"cn", Select(1, 30)}}}};
        auto res = cli->Post("/v1/tools/filter/4", body.dump(), "application/json");
        if (!res || res->status != 200) return;  // the kill ends the burst
        Json reply = Json::parse(res->body);
        if (!reply.contains("result")) return;
        // The first run named no basket, so the server opened one. The worker finds it by the key
        // of the step it has just made and sends it from then on, so later runs pile steps onto
        // that basket.
        if (basket.empty()) {
          Json list =
              Json::parse(cli->Post("/v1/tools/bucket/4/list", "{}", "application/json")->body);
          for (const Json& b : list["result"]) {
            if (b["i"]["k"] == reply["result"]["key"]) basket = b["k"];
          }
        }
        ++acked;
      }
    });
  }
  while (acked < 60) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  // The workers are still posting at this point, so the kill can fall at any stage of a run.
  server.Stop(SIGKILL);
  stop = true;
  // Joined before the restart, so no worker can post to the new process and change what is being
  // checked.
  for (auto& t : workers) t.join();

  server.Restart();
  auto cli = server.Client();
  Json list = Result(*cli, "/v1/tools/bucket/4/list", P({}));
  ASSERT_GE(list.size(), 1u);
  size_t steps = 0;
  for (const Json& b : list) {
    // The steps of a basket are its undo stack plus the current one. Nothing was undone here, so
    // the redo stack is left out.
    std::vector<Json> all(b["u"].begin(), b["u"].end());
    all.push_back(b["i"]);
    for (const Json& step : all) {
      Json page = Result(*cli, "/v1/tools/filter/4", {{"p", {{"f", step["k"]}}}});
      EXPECT_EQ(page["no"], step["c"]) << "a listed step's set reads back whole";
      ++steps;
    }
  }
  EXPECT_GE(steps, 60u) << "acknowledged steps survive";
  // Walks the folder itself, not just the baskets, because a kill between writing a set and adding
  // its step can leave a file no basket lists. Such a file must open as well.
  for (const auto& e : fs::directory_iterator(fs::path(server.temp()) / "tf" / "0.004")) {
    std::string name = e.path().filename().string();
    if (name[0] == '.') continue;  // a temporary file the kill interrupted is never a set
    std::string error = ErrorText(*cli, "/v1/tools/filter/4", {{"p", {{"f", name}}}});
    EXPECT_EQ(error, "") << name << " is half-written";
  }
}

}  // namespace
}  // namespace kelto::e2e
