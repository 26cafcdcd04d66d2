#include "tools/replay/replay.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>

#include "codec/register.h"
#include "codes/fcode.h"
#include "codes/store.h"
#include "db/his_db.h"
#include "db/path.h"
#include "filter/common_modules.h"
#include "filter/module.h"
#include "lib/error.h"
#include "lot/item.h"
#include "lot/time.h"
#include "omit/store.h"
#include "testing/fixture.h"
#include "workbench/factory.h"
#include "workbench/text_filter.h"

namespace kelto::tools::replay {
namespace {

namespace fs = std::filesystem;

// Every build of the condition tree, one per filter run: the counting hook of these tests.
std::atomic<int> g_runs{0};

// Passes every code and counts the runs it takes part in.
class CountRuns : public filter::Params {
 public:
  void BeforeExecute(std::unique_ptr<filter::Condition> node) override {
    Bind(std::move(node));
    ++g_runs;
  }
  bool Execute(codes::CodeView) override { return true; }
  bool ExecuteFs(codes::CodeView) override { return true; }
  void ExecuteMulti(codes::FCode&) override {}
  filter::DebugResult Debug(codes::CodeView) override { return {Json(), true}; }
};

constexpr char kPassAll[] = R"({"m":"","p":[{"m":"t.count","p":{}}]})";
constexpr char kPassAllToo[] = R"({"m":"","p":[{"m":"t.count","p":{"x":1}}]})";
constexpr char kEveryDigit[] = "0123456789,0123456789,0123456789";

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A 14-match draw of game 6 with a draw time.
lot::Item ZcDraw(int64_t issue, const char* code) {
  lot::Qkj q;
  q.issue = issue;
  q.code = code;
  q.date = lot::ChinaClock(2026, 8, 1, 20, 0);
  return lot::DbItem(q);
}

// Draw databases of 福彩3D and 快乐8 from the real draws, three 14-match draws of game 6 with
// odds documents for the two newest, stand-in code sources for games 1, 6, 18 and 22 and the
// omission store, in one temporary folder for the suite (the filter factories and draw
// databases are process-wide). Each test starts with empty saved sets, cache and documents.
class Replay : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    codec::RegisterCodecs();
    filter::RegisterCommonModules();
    for (codes::GameId g : {1, 6, 18, 22}) {
      filter::RegisterFilter(std::make_shared<workbench::TextFilter>(g), {g});
    }
    filter::RegisterModule(filter::NewModuleInfo(
                               "t.count", 1, [] { return std::make_unique<CountRuns>(); },
                               R"({"h":{"n":"t","m":"","t":""},"w":1})"),
                           {1, 6, 18, 22});
    dir_ = new kelto::testing::TempDir;
    const std::string db = dir_->path() + "/db";
    db::SetDBPath(db);
    draws_ = new std::vector<kelto::testing::CsvDraw>(kelto::testing::BuildHis(db, lot::k3d));
    kelto::testing::BuildHis(db, lot::kKl8);
    db::His& zc = db::DefaultHisDB().Get(lot::kZc);
    zc.Add({ZcDraw(26001, "31031031031031"), ZcDraw(26002, "33333333333333"),
            ZcDraw(26003, "31031031031031")});
    zc.storage().Put(db::Cache{"26003_1.o", R"({"m":"odds 3"})"});
    zc.storage().Put(db::Cache{"26002_1.o", R"({"m":"odds 2"})"});
    fs::create_directories(dir_->path() + "/f");
    fs::create_directories(dir_->path() + "/t");
    codes::SetTempPath(dir_->path() + "/t");
    workbench::SetFilesPath(dir_->path() + "/f");
    store_ = kelto::omit::DBList::New(dir_->path() + "/t").release();
    workbench::SetOmissionRemover(kelto::omit::RemoverOf(*store_));
  }
  static void TearDownTestSuite() {
    workbench::SetOmissionRemover(nullptr);
    store_->Close();
    delete store_;
    delete draws_;
    delete dir_;
  }
  void SetUp() override {
    store_->Clear();
    for (codes::GameId g : {1, 18, 22}) workbench::GetFilterFactory(g)->settings().Clear();
    fs::remove_all(dir_->path() + "/docs");
    env_.documents = dir_->path() + "/docs";
    env_.omit = store_;
    // 2023-04-30 20:00 UTC is already May in China.
    env_.now = [] {
      return std::chrono::sys_days{std::chrono::April / 30 / 2023} + std::chrono::hours(20);
    };
    key_ = Save(1, kPassAll);
    g_runs = 0;
  }

  std::string Save(codes::GameId game, std::string_view tree, std::string_view key = "") {
    return workbench::GetFilterFactory(game)->settings().Put(key, tree, "t").key;
  }

  Json Body(const std::string& key, const std::string& co, bool sv = false,
            Json q = Json{{"by", 0}, {"limit", 30}}) {
    Json p = {{"id", key}, {"q", std::move(q)}, {"co", co}};
    if (sv) p["sv"] = true;
    return Json{{"m", "r"}, {"p", std::move(p)}};
  }
  std::string Reply(codes::GameId game, const Json& body) {
    return DumpJson(FilterReplay(game, body.dump(), env_));
  }
  std::string Failure(codes::GameId game, const Json& body) {
    try {
      return "no failure: " + Reply(game, body);
    } catch (const Error& e) {
      return e.what();
    }
  }
  // The runs of the tree that one back-test took.
  int Runs(codes::GameId game, const Json& body, std::string* reply = nullptr) {
    g_runs = 0;
    std::string r = Reply(game, body);
    if (reply) *reply = std::move(r);
    return g_runs.exchange(0);
  }
  fs::path OutDir() const { return fs::path(env_.documents) / "历史模拟" / "2023-05" / "福彩3D"; }

  static kelto::testing::TempDir* dir_;
  static std::vector<kelto::testing::CsvDraw>* draws_;
  static kelto::omit::DBList* store_;
  Env env_;
  std::string key_;
};
kelto::testing::TempDir* Replay::dir_ = nullptr;
std::vector<kelto::testing::CsvDraw>* Replay::draws_ = nullptr;
omit::DBList* Replay::store_ = nullptr;

TEST_F(Replay, EveryDigitTicketOverTheNewestThirty3dDraws) {
  // Expectations from the data file: the newest 30 draws, newest first.
  std::vector<kelto::testing::CsvDraw> newest(draws_->rbegin(), draws_->rbegin() + 30);
  int pairs = 0, distinct = 0;
  Json infos = Json::array();
  for (const auto& d : newest) {
    std::set<char> digits;
    for (char ch : d.numbers) {
      if (ch != ' ') digits.insert(ch);
    }
    ASSERT_NE(digits.size(), 1u) << "no triple among the newest 30";
    Json rows = Json::array({Json{{"i", 0}, {"c", 1}, {"m", 1040}}});
    if (digits.size() == 2) {
      ++pairs;
      rows.push_back(Json{{"i", 1}, {"c", 2}, {"m", 346}});
    } else {
      ++distinct;
      rows.push_back(Json{{"i", 2}, {"c", 5}, {"m", 173}});
    }
    infos.push_back(Json{
        {"i", d.issue}, {"h", rows}, {"n", 1000}, {"c", kelto::testing::ToItem(lot::k3d, d).code}});
  }
  ASSERT_EQ(pairs, 7);
  ASSERT_EQ(distinct, 23);
  ASSERT_EQ(newest[0].issue, 2026221);
  EXPECT_EQ(infos[0]["h"].dump(), R"([{"i":0,"c":1,"m":1040},{"i":2,"c":5,"m":173}])");
  Json want = {{"i", infos},
               {"l", {"直选", "组选3", "组选6"}},
               {"s",
                {{"c", 30},
                 {"h", 30},
                 {"d",
                  {Json{{"i", 0}, {"c", 30}, {"n", 30}}, Json{{"i", 1}, {"c", 14}, {"n", 7}},
                   Json{{"i", 2}, {"c", 115}, {"n", 23}}}}}}};
  std::string reply;
  EXPECT_EQ(Runs(1, Body(key_, kEveryDigit), &reply), 30);
  EXPECT_EQ(reply, DumpJson(want));
}

TEST_F(Replay, RepeatedBackTestsComeFromTheCacheUntilAnInputChanges) {
  const Json body = Body(key_, kEveryDigit);
  std::string first, again;
  EXPECT_EQ(Runs(1, body, &first), 30);
  EXPECT_EQ(Runs(1, body, &again), 0);
  EXPECT_EQ(again, first);

  // Another ticket misses every draw; it then holds each draw's one entry of the set.
  const Json other = Body(key_, "0123456789,0123456789,012345678");
  EXPECT_EQ(Runs(1, other), 30);
  EXPECT_EQ(Runs(1, other), 0);
  EXPECT_EQ(Runs(1, body), 30);

  // A different tree stored under the same key is a different back-test.
  ASSERT_EQ(Save(1, kPassAllToo, key_), key_);
  EXPECT_EQ(Runs(1, body), 30);
  EXPECT_EQ(Runs(1, body), 0);

  // Deleting the saved set removes its entries: stored again, every draw runs.
  workbench::GetFilterFactory(1)->SettingsDelete(Json{{"p", {{"k", key_}}}});
  EXPECT_EQ(Failure(1, body), "无效过滤设置");
  ASSERT_EQ(Save(1, kPassAllToo, key_), key_);
  EXPECT_EQ(Runs(1, body), 30);

  // A narrower query of kept draws runs nothing; a wider one only the new draws.
  EXPECT_EQ(Runs(1, Body(key_, kEveryDigit, false, {{"by", 0}, {"limit", 10}})), 0);
  EXPECT_EQ(Runs(1, Body(key_, kEveryDigit, false, {{"by", 0}, {"limit", 35}})), 5);
}

// A corrected odds document is a different back-test of its draw; the other draw stays kept.
TEST_F(Replay, ACorrectedOddsDocumentRunsItsDrawAgain) {
  const std::string zc = Save(18, kPassAll);
  const Json body = Body(zc, "31031031031031", false, {{"by", 0}, {"limit", 2}});
  EXPECT_EQ(Runs(18, body), 2);
  EXPECT_EQ(Runs(18, body), 0);
  db::Storage& documents = db::DefaultHisDB().Get(lot::kZc).storage();
  documents.Put(db::Cache{"26003_1.o", R"({"m":"odds 3, corrected"})"});
  EXPECT_EQ(Runs(18, body), 1);
  EXPECT_EQ(Runs(18, body), 0);
  documents.Put(db::Cache{"26003_1.o", R"({"m":"odds 3"})"});
}

TEST_F(Replay, SavedFilesHoldEveryDrawsCodesAndAreRewritten) {
  const mode_t old = ::umask(0);
  std::string reply;
  int runs = Runs(1, Body(key_, kEveryDigit, true), &reply);
  ::umask(old);
  EXPECT_EQ(runs, 30);

  codes::FCode base = codes::NewFCode(1);
  base.AddStr(kEveryDigit);
  base.Split();
  ASSERT_EQ(base.Count(), 1000);
  std::ostringstream text;
  base.Save(text);

  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(OutDir())) {
    names.insert(e.path().filename().string());
    EXPECT_EQ(ReadFile(e.path()), text.str()) << e.path();
  }
  std::set<std::string> want;
  for (auto it = draws_->rbegin(); it != draws_->rbegin() + 30; ++it) {
    want.insert(std::to_string(it->issue) + ".txt");
  }
  EXPECT_EQ(names, want);
  for (const auto& e : fs::directory_iterator(OutDir())) {
    struct stat st {};
    ASSERT_EQ(::stat(e.path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u) << e.path();
  }
  for (fs::path p = OutDir(); p != fs::path(env_.documents); p = p.parent_path()) {
    struct stat st {};
    ASSERT_EQ(::stat(p.c_str(), &st), 0) << p;
    EXPECT_EQ(st.st_mode & 07777, 0755u) << p;
  }

  // With files asked for every draw runs again, although all are kept, and each file is
  // written anew; the reply is the same.
  const fs::path one = OutDir() / "2026221.txt";
  std::ofstream(one, std::ios::trunc) << "old";
  std::string again;
  EXPECT_EQ(Runs(1, Body(key_, kEveryDigit, true), &again), 30);
  EXPECT_EQ(again, reply);
  EXPECT_EQ(ReadFile(one), text.str());

  // A ticket that wins in none of the draws still has every draw's file; no draw is listed.
  EXPECT_EQ(Reply(1, Body(key_, "0,0,0", true)),
            R"({"i":null,"l":["直选","组选3","组选6"],"s":{"c":30,"h":0,"d":null}})");
  for (const auto& name : want) EXPECT_EQ(ReadFile(OutDir() / name), "000\n") << name;
}

TEST_F(Replay, PreparationFailures) {
  const std::string empty = Save(1, "");
  const std::string broken = Save(1, "{not json");
  const std::string zc = Save(18, kPassAll);
  const std::string kl8 = Save(22, kPassAll);
  std::string kl8_73 = "5|";
  for (int n = 1; n <= 73; ++n) kl8_73 += fmt::format("{:02}", n);
  std::string bad_ticket;
  try {
    codes::NewFCode(1).AddStr("12");
  } catch (const Error& e) {
    bad_ticket = e.what();
  }
  ASSERT_FALSE(bad_ticket.empty());

  const struct {
    codes::GameId game;
    Json body;
    std::string want;
  } cases[] = {
      {6, Body(zc, "31031031031031"), "暂不支持的彩种"},
      {2, Body(key_, kEveryDigit), "暂不支持的彩种"},
      {1, Body("", kEveryDigit), "无效过滤设置"},
      {1, Body("0123456789abcdef01234567", kEveryDigit), "无效过滤设置"},
      {1, Body(empty, kEveryDigit), "无效过滤设置"},
      {1, Json{{"m", "r"}}, "无效过滤设置"},
      {1, Body(key_, kEveryDigit, false, {{"by", 1}, {"issue_min", 1}, {"issue_max", 2}}),
       "查询内容为空，请调整查询条件"},
      {1, Body(key_, kEveryDigit, false, {{"by", 1}, {"issue", {{"n", 1}, {"x", 2}}}}),
       "查询内容为空，请调整查询条件"},
      {18, Body(zc, "31031031031031"), "26001 赔率数据加载失败"},
      {22, Body(kl8, kl8_73), "选五复式最多支持选择72个号码"},
      {1, Body(key_, "12"), bad_ticket},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Failure(c.game, c.body), c.want) << c.game << " " << c.body.dump();
  }
  const std::string parse = Failure(1, Body(broken, kEveryDigit));
  EXPECT_EQ(parse.rfind("无效过滤设置:", 0), 0u) << parse;
  EXPECT_GT(parse.size(), std::string("无效过滤设置:").size()) << parse;
  EXPECT_EQ(Failure(1, Json("x")).rfind("json:", 0), 0u);
  EXPECT_FALSE(fs::exists(env_.documents));
}

TEST_F(Replay, ResultsOfDrawsBeforeAFailingOneStay) {
  const std::string zc = Save(18, kPassAll);
  // Newest first: 26003 and 26002 have odds documents, 26001 has none.
  EXPECT_EQ(Failure(18, Body(zc, "31031031031031", true)), "26001 赔率数据加载失败");
  const fs::path out = fs::path(env_.documents) / "历史模拟" / "2023-05" / lot::CN(18);
  EXPECT_TRUE(fs::exists(out / "26003.txt"));
  EXPECT_TRUE(fs::exists(out / "26002.txt"));
  EXPECT_FALSE(fs::exists(out / "26001.txt"));
  // The two draws are kept: replaying just them runs nothing.
  std::string reply;
  EXPECT_EQ(Runs(18, Body(zc, "31031031031031", false, {{"by", 0}, {"limit", 2}}), &reply), 0);
  EXPECT_EQ(reply, R"({"i":[{"i":26003,"h":[{"i":0,"c":1,"m":0}],"n":1,"c":"31031031031031"}],)"
                   R"("l":["一等奖","二等奖"],"s":{"c":2,"h":1,"d":[{"i":0,"c":1,"n":1}]}})");
}

}  // namespace
}  // namespace kelto::tools::replay
