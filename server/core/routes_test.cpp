// Route-table wiring checked through Router::Dispatch: wrapper chains and reply lifetimes.
#include "core/routes.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "codec/register.h"
#include "core/cache_result.h"
#include "core/route_testing.h"
#include "core/router.h"
#include "core/settings.h"
#include "core/stores.h"
#include "db/cache.h"
#include "db/his_db.h"
#include "db/path.h"
#include "lot/item.h"
#include "testing/fixture.h"
#include "tools/follow/follow.h"

namespace kelto::core {
namespace {

// Stands for the reply cache of a release build; entries never expire within a test.
class MemoryStore : public ReplyStore {
 public:
  // A miss gives nullopt, which the caller can tell from a stored empty reply. The found value is
  // wrapped in an optional by hand because a bare string and nullopt have no common type for the
  // conditional.
  std::optional<std::string> Get(const std::string& key) override {
    auto it = m_.find(key);
    return it == m_.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  void SetTimeout(const std::string& key, const std::string& value,
                  std::chrono::seconds ttl) override {
    // A second write to the same key replaces the first.
    m_[key] = value;
    ttl_ = ttl;
  }
  // The time-out passed with the last write, whatever its key. It starts at 0, so reading 300
  // shows that a write took place.
  std::chrono::seconds ttl_{0};

 private:
  std::map<std::string, std::string> m_;
};

// A POST through the router as the HTTP layer hands it over: path, URL arguments, body.
Response PostTo(Router& router, const std::string& target, const std::string& body) {
  // The target is cut at its first '?': "/a?limit=1&id=3" gives the path "/a" and the arguments
  // limit=1 and id=3. Without a '?', substr(0, npos) leaves the whole target as the path.
  httplib::Request raw;
  raw.method = "POST";
  raw.target = target;
  size_t q = target.find('?');
  raw.path = target.substr(0, q);
  if (q != std::string::npos) {
    std::stringstream in(target.substr(q + 1));
    for (std::string pair; std::getline(in, pair, '&');) {
      // The first '=' separates name and value, so a value may itself contain '='. Each pair needs
      // one, and values are passed on as written, with no percent-decoding.
      size_t eq = pair.find('=');
      raw.params.emplace(pair.substr(0, eq), pair.substr(eq + 1));
    }
  }
  raw.body = body;
  raw.set_header("Host", "127.0.0.1:8886");
  Response res;
  router.Dispatch(raw, res);
  return res;
}

// Each test gets its own folder, store and router, but the settings, the draw databases and the
// reply-store pointer belong to the process. A test added here shares those with whatever ran
// before it.
class HistoryRouteTable : public ::testing::Test {
 protected:
  void SetUp() override {
    codec::RegisterCodecs();
    GetSettings().files_path = dir_.path();
    // The folder must be set before the first DefaultHisDB().Get below, which uses it.
    db::SetDBPath(dir_.path() + "/db");
    std::vector<lot::Item> items = lot::ReadDraws(kelto::testing::DataDir(), lot::kDlt);
    // The newest draw is copied before pop_back destroys it. Holding it back lets a test add it
    // later and so change what a fresh computation would return. This needs a non-empty history
    // sorted from oldest to newest.
    latest_ = items.back();
    items.pop_back();
    db::DefaultHisDB().Get(lot::kDlt).Add(items);
    SetReplyStore(&store_);
    InitRouter(router_);
  }
  // The process-wide pointer must be dropped before store_ is destroyed with the fixture, or later
  // requests would reach a dead object.
  void TearDown() override { SetReplyStore(nullptr); }

  Response Post(const std::string& target, const std::string& body) {
    return PostTo(router_, target, body);
  }

  kelto::testing::TempDir dir_;
  MemoryStore store_;
  Router router_;
  lot::Item latest_;
};

TEST_F(HistoryRouteTable, MatchingRepliesAreKeptFor300SecondsErrorsIncluded) {
  const std::string ticket = R"({"v":"04 06 08 10 14+04 05","i":3})";
  Response first = Post("/v1/tools/code/history/dlt?limit=1&id=3", ticket);
  Response failed = Post("/v1/tools/code/history/dlt?limit=1&id=9", ticket);  // no 七乐彩 draws
  EXPECT_EQ(failed.body, R"({"error":{"code":0,"message":"查询内容为空，请调整查询条件"}})");
  EXPECT_EQ(store_.ttl_, std::chrono::seconds(300));

  // A new draw changes neither stored reply.
  db::DefaultHisDB().Get(lot::kDlt).Add({latest_});
  // A recomputed reply would now contain the added draw, so equality here means that the stored
  // text came back.
  EXPECT_EQ(Post("/v1/tools/code/history/dlt?limit=1&id=3", ticket).body, first.body);
  EXPECT_EQ(Post("/v1/tools/code/history/dlt?limit=1&id=9", ticket).body, failed.body);
  // Confirms that the first reply was made without the held-back draw, which gives the comparisons
  // around it their meaning.
  EXPECT_EQ(first.body.find("2026095"), std::string::npos);
  // Another body is another request.
  Response fresh = Post("/v1/tools/code/history/dlt?limit=1&id=3", ticket + " ");
  // The trailing space leaves the JSON value the same but changes the bytes, and the new draw
  // shows up. Requests are therefore told apart by the raw body, not by its parsed content.
  EXPECT_NE(fresh.body.find("2026095"), std::string::npos);

  // The 3-digit route is never cached.
  const std::string p3 = R"({"v":"123","i":4})";
  // Asked before any 3-digit draw exists. The same request is repeated below once one draw is
  // added, and would still answer with this error if the reply had been kept.
  Response empty = Post("/v1/tools/code/history/p3?id=4", p3);
  EXPECT_EQ(empty.body, R"({"error":{"code":0,"message":"查询内容为空，请调整查询条件"}})");
  lot::Qkj draw;
  draw.issue = 2026001;
  draw.code = "123";
  draw.date = lot::ChinaClock(2026, 1, 1, 20, 30);
  db::DefaultHisDB().Get(lot::kP3).Add({lot::DbItem(draw)});
  // The empty lists are written as [] rather than null.
  EXPECT_EQ(Post("/v1/tools/code/history/p3?id=4", p3).body,
            R"({"result":[{"i":2026001,"c":"123","b":[],"a":[]}]})");
}

// The keno follow-up, pair-count and number-analysis routes over the real 快乐8 and 双色球
// histories, the newest 快乐8 draw held back.
class KenoRouteTable : public ::testing::Test {
 protected:
  // The histories are loaded once for the suite, so a draw that one test adds stays visible to the
  // tests after it.
  static void SetUpTestSuite() {
    codec::RegisterCodecs();
    dir_ = new kelto::testing::TempDir;
    GetSettings().files_path = dir_->path();
    db::SetDBPath(dir_->path() + "/db");
    std::vector<lot::Item> keno = lot::ReadDraws(kelto::testing::DataDir(), lot::kKl8);
    latest_ = new lot::Item(keno.back());
    keno.pop_back();
    db::DefaultHisDB().Get(lot::kKl8).Add(keno);
    db::DefaultHisDB().Get(lot::kSsq).Add(lot::ReadDraws(kelto::testing::DataDir(), lot::kSsq));
  }
  static void TearDownTestSuite() {
    delete latest_;
    delete dir_;
  }
  // Store and router are made anew for each test, so replies kept in one test cannot answer
  // requests of another, even though the histories are shared.
  void SetUp() override {
    SetReplyStore(&store_);
    InitRouter(router_);
  }
  void TearDown() override { SetReplyStore(nullptr); }

  Response Post(const std::string& target, const std::string& body) {
    return PostTo(router_, target, body);
  }

  static kelto::testing::TempDir* dir_;
  static lot::Item* latest_;
  MemoryStore store_;
  Router router_;
};
kelto::testing::TempDir* KenoRouteTable::dir_ = nullptr;
lot::Item* KenoRouteTable::latest_ = nullptr;

TEST_F(KenoRouteTable, RepliesAreEnvelopesKeptFor300SecondsErrorsIncluded) {
  const std::string follow = R"({"v":[1],"i":22,"d":true})";
  Response rows = Post("/v1/tools/code/follow/kl8?by=0&limit=300", follow);
  // The expected text comes from calling the handler directly with the same arguments, body and
  // database. The comparison thus checks the route's argument passing and its envelope, not the
  // figures themselves.
  EXPECT_EQ(rows.body, (Json{{"result", tools::follow::Handler({{"by", "0"}, {"limit", "300"}},
                                                               follow, db::DefaultHisDB())}})
                           .dump());
  EXPECT_EQ(store_.ttl_, std::chrono::seconds(300));

  // The held-back draw's issue selects nothing yet.
  const std::string newest =
      "/v1/tools/code/hmsk/kl8?by=1&issue_min=" + std::to_string(latest_->issue) +
      "&issue_max=" + std::to_string(latest_->issue);
  // Both bounds are the held-back issue, so the selection is empty now and would hold one draw
  // once it is added. That makes this the request that can show whether an error reply is kept.
  Response empty = Post(newest, R"({"v":[7]})");
  EXPECT_EQ(empty.body, R"({"error":{"code":0,"message":"查询内容为空，请调整查询条件"}})");

  struct Case {
    std::string target;
    std::string body;
    // Just the beginning is compared, since the rest of a successful reply depends on the draw
    // data.
    std::string start;  // of the reply
  } cases[] = {
      {"/v1/tools/code/follow/kl8", R"({"v":[81]})",
       R"({"error":{"code":0,"message":"无效快乐8开奖号码: 81"}})"},
      {"/v1/tools/code/hmsk/kl8", R"({"v":[0]})",
       R"({"error":{"code":0,"message":"无效快乐8开奖号码: 0"}})"},
      {"/v1/tools/code/hmsk/kl8?limit=100", R"({"v":[7],"d":true})", R"({"result":[{"c":"01",)"},
      {"/v1/tools/code/analysis/kl8?by=0&limit=1&id=2", R"({"v":"01 02 03 04 05 06+07","i":2})",
       R"({"result":[{"i":2026096,"t":"2026-08-20T)"},
      {"/v1/tools/code/analysis/kl8?limit=1&id=22", R"({"v":"01","i":22})",
       R"({"result":[{"i":2026220,)"},
  };
  for (const Case& c : cases) {
    // substr accepts a body shorter than the expected start, so a truncated reply fails the
    // comparison instead of throwing. The target is printed to identify the failing case.
    EXPECT_EQ(Post(c.target, c.body).body.substr(0, c.start.size()), c.start) << c.target;
  }

  // A new draw changes no stored reply, the error included.
  db::DefaultHisDB().Get(lot::kKl8).Add({*latest_});
  EXPECT_EQ(Post("/v1/tools/code/follow/kl8?by=0&limit=300", follow).body, rows.body);
  // Computed afresh, this request would now find its draw, so getting the error again proves that
  // it was stored.
  EXPECT_EQ(Post(newest, R"({"v":[7]})").body, empty.body);
  // Without the reply store (a development build) every request is computed.
  SetReplyStore(nullptr);
  // The router is the one built while the store was set, so the store is looked up for each
  // request and not captured by InitRouter. The 11 characters cover the envelope up to the opening
  // bracket of a non-error list.
  EXPECT_EQ(Post(newest, R"({"v":[7]})").body.substr(0, 11), R"({"result":[)");
  // The same request began with issue 2026220 in the table above, before the held-back draw was
  // added.
  EXPECT_NE(Post("/v1/tools/code/analysis/kl8?limit=1&id=22", R"({"v":"01","i":22})")
                .body.find(std::to_string(latest_->issue)),
            std::string::npos);
}

// The code-file statistics routes: no reply cache and no draw data needed.
class StatsRouteTable : public ::testing::Test {
 protected:
  void SetUp() override {
    codec::RegisterCodecs();
    GetSettings().files_path = dir_.path();
    GetSettings().temp_path = dir_.path();
    InitRouter(router_);
  }
  Response Post(const std::string& path, const std::string& body) {
    return DispatchRequest(router_, "POST", path, body);
  }

  kelto::testing::TempDir dir_;
  Router router_;
};

TEST_F(StatsRouteTable, RepliesAreResultEnvelopes) {
  Response hit = Post("/v1/tools/code/stats/hit",
                      R"({"v":"01 02 03 04 05+06 07","i":3,"f":{"c":["01 02 03 04 05+06 07"]}})");
  // The 20 characters end at the closing bracket, so the check also fixes the list at a single
  // entry.
  EXPECT_EQ(hit.body.substr(0, 20), R"({"result":{"h":[517])");
  // The router is driven directly, without the Mw chain that ListenAndServe puts around it, so
  // this concerns headers set by the route itself.
  EXPECT_FALSE(hit.has_header("Access-Control-Allow-Origin"));
  EXPECT_EQ(Post("/v1/tools/code/stats/vertical",
                 R"({"c":[true],"v":"01 02 03 04 05","i":22,"f":{"c":["01 02 03 04 05"]}})")
                .body,
            R"({"error":{"code":0,"message":"暂时不支持的号码格式"}})");
}

// The compound-ticket, football bet and pool odds routes, with the draw databases in a folder
// kept for the whole suite (the process-wide set keeps a game open once it is used).
class TicketRouteTable : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    codec::RegisterCodecs();
    dir_ = new kelto::testing::TempDir();
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  // Other suites point the same process-wide settings at their own folders, so they are set again
  // before each test. No reply store is installed here, which lets a repeated request see data
  // changed in between.
  void SetUp() override {
    GetSettings().files_path = dir_->path();
    GetSettings().temp_path = dir_->path();
    db::SetDBPath(dir_->path() + "/db");
    InitRouter(router_);
  }
  // Splits the target as PostTo does, but takes the method too, because the odds query is written
  // with POST and read back with GET.
  Response Send(const std::string& method, const std::string& target, const std::string& body) {
    httplib::Request raw;
    raw.method = method;
    raw.target = target;
    size_t q = target.find('?');
    raw.path = target.substr(0, q);
    if (q != std::string::npos) {
      std::stringstream in(target.substr(q + 1));
      for (std::string pair; std::getline(in, pair, '&');) {
        size_t eq = pair.find('=');
        raw.params.emplace(pair.substr(0, eq), pair.substr(eq + 1));
      }
    }
    raw.body = body;
    raw.set_header("Host", "127.0.0.1:8886");
    Response res;
    router_.Dispatch(raw, res);
    return res;
  }
  // Serialises the body from a Json value; tests that need exact body text call Send instead.
  Response Post(const std::string& target, const Json& body) {
    return Send("POST", target, body.dump());
  }

  static kelto::testing::TempDir* dir_;
  Router router_;
};
kelto::testing::TempDir* TicketRouteTable::dir_ = nullptr;

TEST_F(TicketRouteTable, ParseCodeAnswersInTheJsonRpcForm) {
  Response ok = Post("/v1/tools/parse/code", {{"v", "010203040506+07"}, {"i", 2}});
  EXPECT_EQ(ok.status, 200);
  // Compared byte for byte: a successful result is followed by a newline before the id member,
  // while the error form below has none.
  EXPECT_EQ(ok.body, "{\"jsonrpc\":\"2.0\",\"result\":\"01 02 03 04 05 06+07\"\n,\"id\":null}");
  EXPECT_EQ(
      Post("/v1/tools/parse/code", {{"v", "01 02 03 04 05 34+07"}, {"i", 2}}).body,
      R"({"jsonrpc":"2.0","error":{"code":-32000,"message":"无效双色球号码: 01 02 03 04 05 34+07"},"id":null})");
  // Brackets group the digits chosen for one position, and a bare digit is a position of its own,
  // so "(01)5(89)" becomes three comma-separated positions.
  EXPECT_EQ(Post("/v1/tools/parse/code", {{"v", "(01)5(89)"}, {"i", 4}}).body,
            "{\"jsonrpc\":\"2.0\",\"result\":\"01,5,89\"\n,\"id\":null}");
  EXPECT_EQ(
      Post("/v1/tools/parse/code", {{"v", "01"}, {"i", 12}}).body,
      R"({"jsonrpc":"2.0","error":{"code":-32000,"message":"暂时不支持的号码格式"},"id":null})");
}

TEST_F(TicketRouteTable, SplitsAnswerInTheEnvelope) {
  // Both sides are parsed so that member order and spacing do not matter. The count is every
  // choice of 5 from 8 front numbers times every choice of 2 from 3 back numbers: 56 * 3 = 168.
  EXPECT_EQ(Json::parse(Send("POST", "/v1/tools/code/split/fs/dlt",
                             R"({"n":"8~3","f":{"c":["01 02 03 04 05 06 07 08+01 02 03"]},"i":3})")
                            .body),
            Json::parse(R"({"result":{"v":[{"c":"01 02 03 04 05 06 07 08+01 02 03","i":168}]}})"));
  EXPECT_EQ(Send("POST", "/v1/tools/code/split/fs/dlt", R"({"n":"x","i":3})").body,
            R"({"error":{"code":0,"message":"拆分参数有误"}})");
  // Of the 14 places 8 are filled and 6 are '#'. No ticket results, and the reply holds an empty
  // list rather than null or an error.
  EXPECT_EQ(
      Send("POST", "/v1/tools/code/split/fs", R"({"n":1,"f":{"c":["31031031######"]},"i":17})")
          .body,
      R"({"result":{"v":[]}})");
  // A count of 0 is refused even when there are no codes to split.
  EXPECT_EQ(Send("POST", "/v1/tools/code/split/fs", R"({"n":0,"f":{"c":[]},"i":18})").body,
            R"({"error":{"code":0,"message":"拆分场次数需要大于0"}})");
  // The multiple 120 is divided into parts of at most 50 with the remainder first: 20 + 50 + 50.
  EXPECT_EQ(Send("POST", "/v1/tools/code/split", R"({"v":"SPF|1=3,2=0|2*1|120","i":20})").body,
            R"({"result":["SPF|1=3,2=0|2*1|20","SPF|1=3,2=0|2*1|50","SPF|1=3,2=0|2*1|50"]})");
  EXPECT_EQ(Send("POST", "/v1/tools/code/split", R"({"v":"SPF|1=3,2=0|2*1|1","i":7})").body,
            R"({"error":{"code":0,"message":"暂不支持的彩种"}})");
  // A ticket that cannot be read gives a null result here, not an error envelope.
  EXPECT_EQ(Send("POST", "/v1/tools/code/count", R"({"v":"bad","i":20})").body,
            R"({"result":null})");
  EXPECT_EQ(
      Send("POST", "/v1/tools/code/count", R"({"v":"SPF|1=3|1*1|1","i":20,"o":{"1":[]}})").body,
      R"({"error":{"code":0,"message":"赔率数据有误"}})");
}

TEST_F(TicketRouteTable, PrizeReadsTheOddsDocumentsOfCompetitiveFootball) {
  const std::string body = R"({"v":"SPF|001=3,002=1|2*1|1","i":20})";
  // Must run before the odds documents are stored below. With no odds for either match the figure
  // is 2.0, as if each counted as 1 in the product worked out below.
  EXPECT_EQ(Send("POST", "/v1/tools/code/prize", body).body,
            R"({"result":[{"c":"SPF|001=3,002=1|2*1|1","n":1,"b":2.0,"t":["001=3","002=1"]}]})");
  db::Storage& docs = db::DefaultHisDB().Get(lot::kJcZq).storage();
  // Documents are keyed by match number plus ".o", and the three spf odds stand in the order of
  // the outcomes 3, 1, 0.
  docs.Put(db::Cache{"001.o", R"({"spf":[1.5,3.2,5.0]})"});
  docs.Put(db::Cache{"002.o", R"({"spf":[2.1,2.0,3.4]})"});
  // Outcome 3 of match 001 takes 1.5 and outcome 1 of match 002 takes 2.0; with the stake of 2
  // that makes 1.5 * 2.0 * 2 = 6.0.
  EXPECT_EQ(Send("POST", "/v1/tools/code/prize", body).body,
            R"({"result":[{"c":"SPF|001=3,002=1|2*1|1","n":1,"b":6.0,"t":["001=3","002=1"]}]})");
  // A ticket text holding nothing but a comment counts as blank.
  EXPECT_EQ(Send("POST", "/v1/tools/code/prize", R"({"v":"// none","i":20})").body,
            R"({"error":{"code":0,"message":"空白号码"}})");
}

TEST_F(TicketRouteTable, SavedOddsAreReadBackByTheOddsQuery) {
  // Builds count numbers separated by spaces, starting at 1.5 + shift and rising by 1. Different
  // shifts give different texts, so a read-back shows which write it came from.
  auto odds = [](int shift, int count = 42) {
    std::string text;
    for (int i = 0; i < count; ++i) text += fmt::format("{}{}", i > 0 ? " " : "", 1.5 + shift + i);
    return text;
  };
  // Takes the expected stored form from the parsing route, so the test ties the two routes
  // together without repeating the whole layout.
  auto normal = [&](int shift) {
    Json reply = Json::parse(Post("/v1/tools/parse/odds", {{"v", odds(shift)}}).body);
    return reply.at("result").get<std::string>();
  };
  EXPECT_EQ(Post("/v1/c/query/o", {{"v", odds(0)}, {"i", 6}, {"k", "2023050_-1"}}).body,
            "{\"jsonrpc\":\"2.0\",\"result\":\"\"\n,\"id\":null}");
  // A second write under the same key, with other numbers, so that the read below can show it
  // replaced the first.
  EXPECT_EQ(Post("/v1/c/query/o", {{"v", odds(1)}, {"i", 6}, {"k", "2023050_-1"}}).body,
            "{\"jsonrpc\":\"2.0\",\"result\":\"\"\n,\"id\":null}");
  // The read answers with the bare text, without the JSON-RPC wrapping that the write uses.
  EXPECT_EQ(Send("GET", "/v1/c/query/o?id=6&k=2023050_-1", "").body, normal(1));
  // Fixes the layout itself: two decimals, tabs between numbers and a line break after the third,
  // 15 characters in all.
  EXPECT_EQ(normal(1).substr(0, 15), "2.50\t3.50\t4.50\n");
  // Game 18 stores into game 6's cache.
  Post("/v1/c/query/o", {{"v", odds(2)}, {"i", 18}, {"k", "2023051_-1"}});
  EXPECT_EQ(Send("GET", "/v1/c/query/o?id=6&k=2023051_-1", "").body, normal(2));
  // 39 numbers: the error, and nothing stored.
  const std::string short_text = odds(0, 39);
  EXPECT_EQ(
      Json::parse(Post("/v1/c/query/o", {{"v", short_text}, {"i", 6}, {"k", "2023052_-1"}}).body)
          .at("error")
          .at("message"),
      "无效赔率" + short_text);
  // No other request writes this key, so the 400 shows that the refused odds left nothing behind.
  EXPECT_EQ(Send("GET", "/v1/c/query/o?id=6&k=2023052_-1", "").status, 400);
}

TEST(BoxWrites, TheDataServerAddressIsUsedFromItsWriteOn) {
  kelto::testing::TempDir dir;
  std::unique_ptr<kv::Storage> box = kv::Storage::New(dir.path() + "/~2");
  // The address is process-wide, so it is saved here and put back at the end for the tests that
  // follow. The EXPECT checks do not stop the test on failure, so the last line is still reached.
  const std::string before = DataServerUrl();
  PutBoxValue(*box, "user.theme", "1");
  // Writing an unrelated key must leave the address alone.
  EXPECT_EQ(DataServerUrl(), before);
  PutBoxValue(*box, kServerUrlKey, "http://127.0.0.1:9/");
  EXPECT_EQ(DataServerUrl(), "http://127.0.0.1:9/");
  // The write reaches the box as well as the address in use.
  EXPECT_EQ(box->Get(kServerUrlKey), "http://127.0.0.1:9/");
  SetDataServerUrl(before);
}

}  // namespace
}  // namespace kelto::core
