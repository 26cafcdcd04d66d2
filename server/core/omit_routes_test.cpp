// The omission and hot routes through the route table, over the real histories of data/draws
// and the stand-in omission categories. Every expected list is counted from the data file.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <sstream>

#include "codec/register.h"
#include "core/route_testing.h"
#include "core/router.h"
#include "core/routes.h"
#include "core/settings.h"
#include "db/his_db.h"
#include "lot/item.h"
#include "lot/time.h"
#include "omit/store.h"
#include "testing/fixture.h"
#include "tools/omit/kl8_2m.h"
#include "tools/omit/registry_testing.h"

namespace kelto::core {
namespace {

using kelto::testing::CsvDraw;
using List = std::vector<uint32_t>;

// Fixed at 10:00 China time on 15 December 2026, so the answers do not depend on the day the tests
// run. The on-sale test relies on it too: the draws it adds are dated one and two days later.
std::chrono::system_clock::time_point Now() {
  return std::chrono::time_point_cast<std::chrono::system_clock::duration>(
      lot::ChinaClock(2026, 12, 15, 10).utc);
}

// The items of one category that each draw of a data file holds, oldest draw first.
struct Occurrences {
  // `len` is the number of items in the category, and so the length of each list computed below.
  // `issues` and `items` run in parallel: items[i] holds the zero-based item indices of the draw
  // issues[i].
  size_t len = 0;
  std::vector<int64_t> issues;
  std::vector<std::vector<size_t>> items;

  // An issue that is not in the file gives issues.size(), not an error, so callers pass issues
  // known to be there. Subtracting 1 from the result gives the last draw before that issue.
  size_t IndexOf(int64_t issue) const {
    return static_cast<size_t>(std::find(issues.begin(), issues.end(), issue) - issues.begin());
  }
  // Draws since each item last occurred, up to and including draw r (0: it occurred in r).
  List OmitAfter(size_t r) const {
    // r + 1 is the answer for an item that has not occurred in draws 0 to r. The loop runs oldest
    // first, so a later occurrence overwrites an earlier one: with r = 4 and an item in draws 1
    // and 3, the entry becomes 3 and then 1.
    List out(len, static_cast<uint32_t>(r + 1));
    for (size_t i = 0; i <= r; ++i) {
      for (size_t e : items[i]) out[e] = static_cast<uint32_t>(r - i);
    }
    return out;
  }
  // Draws among the n before draw `end` (exclusive) that hold each item.
  List Hot(size_t end, size_t n) const {
    List out(len, 0);
    // The window is cut to the draws that exist, which also keeps the unsigned subtraction from
    // wrapping: end = 3 and n = 10 starts at 0, end = 100 and n = 30 starts at 70.
    for (size_t i = end - std::min(end, n); i < end; ++i) {
      for (size_t e : items[i]) ++out[e];
    }
    return out;
  }
  // The longest run of draws without each item, the current run included.
  List MaxOmit() const {
    List out(len, 0);
    // -1 stands for a draw before the first, so the run that leads up to an item's first
    // occurrence is measured like the others: first seen in draw 4, the item has missed 4 - 1 -
    // (-1) = 4 draws.
    std::vector<int64_t> last(len, -1);
    for (size_t i = 0; i < items.size(); ++i) {
      for (size_t e : items[i]) {
        // The draws strictly between two occurrences: seen in draws 0 and 4, the item missed 4 - 1
        // - 0 = 3. A draw must list an item at most once, because the difference has to be
        // non-negative before the unsigned cast.
        out[e] = std::max(out[e], static_cast<uint32_t>(static_cast<int64_t>(i) - 1 - last[e]));
        last[e] = static_cast<int64_t>(i);
      }
    }
    // The run still open at the end of the file has no closing occurrence, so it is compared here.
    // An item that never occurred ends up with the full number of draws.
    for (size_t e = 0; e < len; ++e) {
      out[e] = std::max(out[e], static_cast<uint32_t>(static_cast<int64_t>(items.size()) - 1 - last[e]));
    }
    return out;
  }
};

std::vector<int> Numbers(std::string_view text) {
  std::vector<int> out;
  std::string token;
  // The added space ends the last number, so it is stored by the same branch as the others. Any
  // character that is not a digit separates: "01 02+03" gives 1, 2, 3.
  for (char c : std::string(text) + " ") {
    if (c >= '0' && c <= '9') {
      token += c;
    } else if (!token.empty()) {
      out.push_back(std::stoi(token));
      token.clear();
    }
  }
  return out;
}

// Items of a draw's numbers: `pick` maps the draw's numbers to item indices.
Occurrences Occur(const std::vector<CsvDraw>& draws, size_t len,
                  const std::function<std::vector<size_t>(const std::vector<int>&)>& pick) {
  Occurrences o;
  o.len = len;
  for (const CsvDraw& d : draws) {
    // Both lists grow together, one entry per draw in file order, which keeps an index into one
    // valid for the other.
    o.issues.push_back(d.issue);
    o.items.push_back(pick(Numbers(d.numbers)));
  }
  return o;
}

// Takes the numbers at positions `first` to first + size - 1 of a draw and turns each number into
// the index number - 1. Zone(6, 1) reads the seventh number alone, so a 16 there becomes item 15.
// A draw with too few numbers throws from at().
auto Zone(size_t first, size_t size) {
  return [first, size](const std::vector<int>& n) {
    std::vector<size_t> out;
    for (size_t i = first; i < first + size; ++i) out.push_back(static_cast<size_t>(n.at(i) - 1));
    return out;
  };
}

// Gives the index of each two-number combination out of 1 to 80 in the order 01 02, 01 03, up to
// 79 80. A keno draw of 20 numbers yields 20 * 19 / 2 = 190 indices.
std::vector<size_t> Pairs(const std::vector<int>& n) {
  std::vector<int> s = n;
  // The index formula needs a < b, so the numbers are sorted before they are paired.
  std::sort(s.begin(), s.end());
  std::vector<size_t> out;
  for (size_t i = 0; i < s.size(); ++i) {
    for (size_t j = i + 1; j < s.size(); ++j) {
      const size_t a = static_cast<size_t>(s[i]), b = static_cast<size_t>(s[j]);
      // The first two terms count the pairs whose smaller number is below a, the last one the
      // pairs that start with a and come earlier. 01 02 gives 0, 02 03 gives 80 - 1 + 0 = 79, and
      // 79 80 gives 6240 - 3081 + 0 = 3159, the last of 3160.
      out.push_back((a - 1) * 80 - (a - 1) * a / 2 + (b - a - 1));
    }
  }
  return out;
}

// Adds up a list of counts. Since a draw holds a fixed number of items, the total must be draws
// times items per draw, a check that does not lean on Occurrences.
uint32_t Sum(const Json& list) {
  uint32_t sum = 0;
  for (const Json& v : list) sum += v.get<uint32_t>();
  return sum;
}

// Draw databases of the games under a fresh folder, an omission store over them, the stand-in
// registries, all handed to the route table.
class OmitWorld {
 public:
  explicit OmitWorld(std::initializer_list<lot::ID> games)
      : his_(db::HisDB::Options{dir_.path() + "/db", Now}),
        charts_(tools::omit::testing::StandInCharts()) {
    // The databases go into the folder that his_ was given above, and they are in place before the
    // store is created over his_.
    for (lot::ID g : games) draws_[g] = kelto::testing::BuildHis(dir_.path() + "/db", g);
    kelto::omit::DBList::Options options;
    options.his = &his_;
    options.clock = Now;
    store_ = kelto::omit::DBList::New(dir_.path(), options);
    // env_ holds plain pointers to members of this object, and SetOmitEnv passes on the address of
    // env_ itself, so the world must outlive the requests sent through its router.
    env_ = tools::omit::Env{&his_, charts_.get(), store_.get()};
    GetSettings().files_path = dir_.path();
    GetSettings().temp_path = dir_.path();
    SetOmitEnv(&env_);
    InitRouter(router_);
  }
  // Runs before the members are destroyed, so the routes are not left with a pointer to a dead
  // env_.
  ~OmitWorld() { SetOmitEnv(nullptr); }

  // The reply object of a POST.
  Json Post(const std::string& target, const std::string& body) {
    // Goes straight to the route table without a socket. Status 200 is expected for refusals as
    // well: those are told apart by the "error" member of the reply, not by the HTTP status.
    const Response res = DispatchRequest(router_, "POST", target, body);
    EXPECT_EQ(res.status, 200) << target;
    EXPECT_EQ(res.get_header_value("Content-Type"), "application/json; charset=UTF-8");
    Json reply = Json::parse(res.body);
    EXPECT_EQ(reply["jsonrpc"], "2.0");
    EXPECT_TRUE(reply["id"].is_null());
    return reply;
  }
  Json Result(const std::string& target, const std::string& body) {
    Json reply = Post(target, body);
    EXPECT_FALSE(reply.contains("error")) << target << " " << body << ": " << reply.dump();
    return reply["result"];
  }
  std::string Error(const std::string& target, const std::string& body) {
    // A refusal must carry an "error" and no "result", with the one code -32000 whatever the
    // cause, so tests tell causes apart by the returned text.
    Json reply = Post(target, body);
    EXPECT_FALSE(reply.contains("result")) << target << " " << body;
    EXPECT_EQ(reply["error"]["code"], -32000);
    return reply["error"]["message"].get<std::string>();
  }

  const std::vector<CsvDraw>& Draws(lot::ID g) { return draws_.at(g); }
  // Writable, so a test can add draws. Draws() does not follow such changes: it keeps what
  // BuildHis returned.
  db::His& History(lot::ID g) { return his_.Get(g); }

 private:
  // The order of these members matters. They are built from top to bottom and destroyed in
  // reverse: the folder must exist before his_ takes its path, and his_ must outlive the store
  // that points to it.
  kelto::testing::TempDir dir_;
  std::map<lot::ID, std::vector<CsvDraw>> draws_;
  db::HisDB his_;
  std::unique_ptr<chart::Charts> charts_;
  std::unique_ptr<kelto::omit::DBList> store_;
  tools::omit::Env env_;
  Router router_;
};

// One world for the suite: folding the keno pairs over the whole history is done once.
class OmitRoutes : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    codec::RegisterCodecs();
    world_ = new OmitWorld({lot::kSsq, lot::kKl8, lot::k3d, lot::kP5});
  }
  static void TearDownTestSuite() {
    delete world_;
    world_ = nullptr;
  }
  static Occurrences Ssq(size_t first, size_t size) {
    // The size of the zone decides the item count: the single number at position 6 comes from 1 to
    // 16, the six before it from 1 to 33.
    return Occur(world_->Draws(lot::kSsq), size == 1 ? 16 : 33, Zone(first, size));
  }

  // Shared by the tests of this suite, which send requests but add no draws. A test that changes
  // the history needs a world of its own.
  static OmitWorld* world_;
};
OmitWorld* OmitRoutes::world_ = nullptr;

TEST_F(OmitRoutes, SsqOmissionOfTheLatestStateAndOfAnIssue) {
  const Occurrences qq = Ssq(0, 6), hq = Ssq(6, 1);
  const size_t last = qq.issues.size() - 1;
  // The literal lists below hold for this newest issue, so a data file with a different last draw
  // stops the test here.
  ASSERT_EQ(qq.issues[last], 2026096);

  const Json latest = world_->Result("/v1/omit?id=2", R"({"f":["qq","hq"],"i":0,"t":100})");
  EXPECT_EQ(latest.size(), 2u);
  EXPECT_EQ(latest["qq"].get<List>(), qq.OmitAfter(last));
  EXPECT_EQ(latest["hq"].get<List>(), hq.OmitAfter(last));
  // Literal values, which would expose a mistake in OmitAfter that the comparison above could not
  // show. Index 0 is number 01. The six zeros, at indices 0, 3, 15, 21, 25 and 30, are the numbers
  // 01 04 16 22 26 31 of the newest draw.
  EXPECT_EQ(latest["qq"].get<List>(), (List{0, 5, 20, 0, 3, 1, 8, 3, 4, 9, 4, 4, 2, 1, 2, 0, 2,
                                            7, 16, 3, 1, 0, 6, 2, 2, 0, 6, 11, 17, 4, 0, 10, 1}));
  EXPECT_EQ(latest["hq"].get<List>(),
            (List{2, 31, 6, 0, 5, 18, 20, 23, 3, 45, 4, 15, 29, 72, 11, 1}));

  // An issue gives the state in force when it is drawn: after the draw before it.
  const Json at = world_->Result("/v1/omit?id=2", R"({"f":["qq","hq"],"i":2026096})");
  EXPECT_EQ(at["qq"].get<List>(), qq.OmitAfter(last - 1));
  EXPECT_EQ(at["hq"].get<List>(), hq.OmitAfter(last - 1));
  // Number 26 had been absent for 21 draws before this issue and is drawn in it, so it reads 21
  // here and 0 in the latest state. Number 16 of "hq" goes the other way, from 0 to 1.
  EXPECT_EQ(at["qq"][25], 21);
  EXPECT_EQ(at["hq"][15], 0);
  const Json old = world_->Result("/v1/omit?id=2", R"({"f":["qq"],"i":2010050})");
  // OmitAfter includes its argument, hence the - 1: the draw of 2010050 itself must not count.
  EXPECT_EQ(old["qq"].get<List>(), qq.OmitAfter(qq.IndexOf(2010050) - 1));

  // The next issue, not stored, and any window size answer as the latest state does.
  for (const char* body : {R"({"f":["qq","hq"],"i":2026097})", R"({"f":["qq","hq"],"t":-5})",
                           R"({"f":["qq","hq"],"t":0})", R"({"f":["qq","hq"],"i":0,"t":7})"}) {
    EXPECT_EQ(world_->Result("/v1/omit?id=2", body), latest) << body;
  }
}

TEST_F(OmitRoutes, HotCountsOverTheNewestDraws) {
  const Occurrences qq = Ssq(0, 6), hq = Ssq(6, 1);
  const size_t end = qq.issues.size();
  const Json t30 = world_->Result("/v1/hot?id=2", R"({"f":["qq","hq"],"t":30})");
  EXPECT_EQ(t30["qq"].get<List>(), qq.Hot(end, 30));
  EXPECT_EQ(t30["hq"].get<List>(), hq.Hot(end, 30));
  // 30 draws of six numbers make 180 hits, and 30 draws of one number make 30.
  EXPECT_EQ(Sum(t30["qq"]), 180u);
  EXPECT_EQ(Sum(t30["hq"]), 30u);
  // A zero, negative or absent "t" falls back to a window of 100 draws, so the counts add up to
  // 100 * 6 = 600.
  for (const char* body : {R"({"f":["qq"],"t":0})", R"({"f":["qq"],"t":-5})", R"({"f":["qq"]})"}) {
    const Json hot = world_->Result("/v1/hot?id=2", body);
    EXPECT_EQ(hot["qq"].get<List>(), qq.Hot(end, 100)) << body;
    EXPECT_EQ(Sum(hot["qq"]), 600u) << body;
  }
  // An issue ends the window before its own draw.
  const Json at = world_->Result("/v1/hot?id=2", R"({"f":["hq"],"i":2026096,"t":10})");
  // The end of the window is exclusive, so end - 1 leaves out the draw of 2026096, the newest one,
  // and counts the ten before it.
  EXPECT_EQ(at["hq"].get<List>(), hq.Hot(end - 1, 10));

  const Occurrences kl8 = Occur(world_->Draws(lot::kKl8), 80, Zone(0, 20));
  const Json k30 = world_->Result("/v1/hot?id=22", R"({"f":["qq"],"t":30})");
  EXPECT_EQ(k30["qq"].get<List>(), kl8.Hot(kl8.issues.size(), 30));
  EXPECT_EQ(Sum(k30["qq"]), 600u);
  // The fallback to 100 draws holds for keno too: 100 * 20 = 2000 hits.
  EXPECT_EQ(Sum(world_->Result("/v1/hot?id=22", R"({"f":["qq"],"t":0})")["qq"]), 2000u);
}

TEST_F(OmitRoutes, TableHoldsTheHeaderAndTheWholeRecord) {
  const Occurrences qq = Ssq(0, 6);
  const Json table = world_->Result("/v1/omit/table/2", R"({"f":["qq"],"i":0})");
  ASSERT_EQ(table.size(), 1u);
  const Json& t = table["qq"]["t"];
  ASSERT_EQ(t["s"].size(), 33u);
  EXPECT_EQ(t["s"][0], "01");
  EXPECT_EQ(t["s"][32], "33");
  EXPECT_EQ(t["w"], 1);

  const Json& v = table["qq"]["v"];
  const std::set<std::string> lists = {"c1", "c2", "r",  "m",  "x",   "p",  "v",   "pr",  "c",
                                       "is", "n",  "cy", "lcx", "lc", "lcn", "hcm", "hci", "hci2"};
  // The 18 lists named above and the integer "s" make 19, so an added or a dropped member fails
  // here.
  ASSERT_EQ(v.size(), 19u) << v.dump();
  for (const std::string& key : lists) EXPECT_EQ(v.at(key).size(), 33u) << key;
  EXPECT_TRUE(v.at("s").is_number_integer());

  const size_t last = qq.issues.size() - 1;
  ASSERT_EQ(qq.issues.size(), 3493u);
  EXPECT_EQ(v["v"].get<List>(), qq.OmitAfter(last));
  // A window as long as the history starts at draw 0, so "c1" must equal the count over the whole
  // file. Its total is 3493 * 6 = 20958.
  EXPECT_EQ(v["c1"].get<List>(), qq.Hot(qq.issues.size(), qq.issues.size()));
  EXPECT_EQ(v["c1"][2], 640);
  EXPECT_EQ(v["c1"][25], 674);
  EXPECT_EQ(Sum(v["c1"]), 20958u);
  EXPECT_EQ(v["x"].get<List>(), qq.MaxOmit());

  // The same issue selection as the omission route, and "t" is not read.
  const Json at = world_->Result("/v1/omit/table/2", R"({"f":["qq"],"i":2026096,"t":3})");
  EXPECT_EQ(at["qq"]["v"]["v"].get<List>(), qq.OmitAfter(last - 1));
  EXPECT_EQ(at["qq"]["t"], t);
}

TEST_F(OmitRoutes, KeysAndGameIds) {
  struct Case {
    const char* target;
    const char* body;
    const char* reply;  // the result as JSON text, or the error text
    bool error;
  };
  // Besides the plain cases: one unknown key refuses the request wherever it stands in the list,
  // an empty or absent list gives an empty object, and " 2 " in percent encoding still names game
  // 2. 4294967298 is 2^32 + 2, which would turn into game 2 if it were cut to 32 bits; it is
  // refused once a key is asked for.
  const Case cases[] = {
      {"/v1/omit?id=2", R"({"f":["qq","xx"]})", "无效参数", true},
      {"/v1/hot?id=2", R"({"f":["qq","xx"]})", "无效参数", true},
      {"/v1/omit/table/2", R"({"f":["qq","xx"]})", "无效参数", true},
      {"/v1/omit?id=2", R"({"f":["xx","qq"]})", "无效参数", true},
      {"/v1/omit?id=2", R"({"f":[]})", "{}", false},
      {"/v1/hot?id=2", R"({"f":[]})", "{}", false},
      {"/v1/omit/table/2", R"({"f":[]})", "{}", false},
      {"/v1/omit?id=2", R"({})", "{}", false},
      {"/v1/omit?id=abc", R"({"f":["qq"]})", "无效参数", true},
      {"/v1/omit", R"({"f":["qq"]})", "无效参数", true},
      {"/v1/hot?id=abc", R"({"f":["qq"]})", "无效参数", true},
      {"/v1/hot", R"({"f":["qq"]})", "无效参数", true},
      {"/v1/omit/table/abc", R"({"f":["qq"]})", "无效参数", true},
      {"/v1/omit?id=%202%20", R"({"f":["hq"],"i":2026097})", nullptr, false},
      {"/v1/omit?id=4294967298", R"({"f":["qq"]})", "无效参数", true},
      {"/v1/omit?id=4294967298", R"({"f":[]})", "{}", false},
      {"/v1/omit?id=2", R"({"f":["qq"],"i":2003001})", "找不到该期开奖数据", true},
      {"/v1/omit?id=2", R"({"f":["qq"],"i":2000001})", "找不到该期开奖数据", true},
      {"/v1/hot?id=2", R"({"f":["qq"],"i":2003001})", "找不到该期开奖数据", true},
      {"/v1/omit/table/2", R"({"f":["qq"],"i":2003001})", "找不到该期开奖数据", true},
  };
  for (const Case& c : cases) {
    if (c.error) {
      EXPECT_EQ(world_->Error(c.target, c.body), c.reply) << c.target << " " << c.body;
    } else if (c.reply) {
      EXPECT_EQ(world_->Result(c.target, c.body).dump(), c.reply) << c.target << " " << c.body;
    } else {
      // A row with a null reply asks for success and the number of keys, without fixing the
      // values.
      EXPECT_EQ(world_->Result(c.target, c.body).size(), 1u) << c.target;
    }
  }
  // A key asked twice is answered once.
  for (const char* target : {"/v1/omit?id=2", "/v1/hot?id=2", "/v1/omit/table/2"}) {
    const Json twice = world_->Result(target, R"({"f":["qq","qq"]})");
    EXPECT_EQ(twice, world_->Result(target, R"({"f":["qq"]})")) << target;
  }
  // Unreadable bodies: the decoder's text.
  for (const char* body : {"nope", R"({"f":"qq"})", R"({"f":["qq"],"i":"x"})", "[1]"}) {
    for (const char* target : {"/v1/omit?id=2", "/v1/hot?id=2", "/v1/omit/table/2",
                               "/v1/omit/kl8/2m", "/v1/hot/kl8/2m"}) {
      EXPECT_FALSE(world_->Error(target, body).empty()) << target << " " << body;
    }
  }
}

TEST_F(OmitRoutes, KenoPairRankings) {
  const Occurrences pairs = Occur(world_->Draws(lot::kKl8), 3160, Pairs);
  // The position of a text in this list must equal the index that Pairs computes, since `check`
  // uses it to look up the expected value.
  const std::vector<std::string>& texts = tools::omit::KenoPairs();
  // Every group holds pairs of its value, in pair order; groups strictly descending.
  auto check = [&](const Json& groups, const List& values) {
    // Collects the pairs over all groups. A repeated pair fails at the insert and a missing one at
    // the final count, so together the groups must hold each of the 3160 pairs once.
    std::set<std::string> seen;
    for (size_t g = 0; g < groups.size(); ++g) {
      const uint32_t v = groups[g]["v"];
      if (g > 0) {
        EXPECT_LT(v, groups[g - 1]["v"].get<uint32_t>());
      }
      std::optional<size_t> previous;
      for (const Json& c : groups[g]["c"]) {
        const size_t k = std::find(texts.begin(), texts.end(), c.get<std::string>()) - texts.begin();
        // An unknown text gives k equal to the size of the list, which must not reach values[k].
        // The assertion leaves the lambda, not the test that called it.
        ASSERT_LT(k, texts.size());
        EXPECT_EQ(values[k], v) << c;
        if (previous) {
          EXPECT_GT(k, *previous) << c;
        }
        previous = k;
        EXPECT_TRUE(seen.insert(c).second) << c;
      }
    }
    EXPECT_EQ(seen.size(), 3160u);
  };

  const size_t last = pairs.issues.size() - 1;
  ASSERT_EQ(pairs.issues.size(), 2042u);
  ASSERT_EQ(pairs.issues[last], 2026221);
  const Json omit = world_->Result("/v1/omit/kl8/2m", R"({"f":["2m"],"i":0})");
  check(omit, pairs.OmitAfter(last));
  EXPECT_EQ(omit.size(), 89u);
  EXPECT_EQ(omit.front().dump(), R"({"c":["01 70"],"v":156})");
  EXPECT_EQ(omit.back()["v"], 0);
  // The pairs with omission 0 are those of the newest draw: 20 * 19 / 2 = 190.
  EXPECT_EQ(omit.back()["c"].size(), 190u);

  const Json hot = world_->Result("/v1/hot/kl8/2m", R"({"f":["2m"],"t":0})");
  check(hot, pairs.Hot(pairs.issues.size(), 100));
  EXPECT_EQ(hot.size(), 16u);
  EXPECT_EQ(hot.front().dump(), R"({"c":["10 77"],"v":15})");
  EXPECT_EQ(hot.back()["v"], 0);
  EXPECT_EQ(hot.back()["c"].size(), 6u);
  uint32_t total = 0;
  // Each group adds its hit count times its number of pairs. 100 draws of 190 pairs must give
  // 19000.
  for (const Json& g : hot) total += g["v"].get<uint32_t>() * static_cast<uint32_t>(g["c"].size());
  EXPECT_EQ(total, 19000u);

  // An issue and a window keep their meaning from the omission and hot routes.
  check(world_->Result("/v1/omit/kl8/2m", R"({"f":["2m"],"i":2026200})"),
        pairs.OmitAfter(pairs.IndexOf(2026200) - 1));
  // 2026221 is the newest draw, at index `last`. It ends the window before itself, so the seven
  // draws last - 7 to last - 1 are counted.
  check(world_->Result("/v1/hot/kl8/2m", R"({"f":["2m"],"t":7,"i":2026221})"),
        pairs.Hot(last, 7));

  // Further keys are looked up but do not reach the reply; "id" is not read.
  EXPECT_EQ(world_->Result("/v1/omit/kl8/2m?id=2", R"({"f":["2m","qq"]})"), omit);
  EXPECT_EQ(world_->Result("/v1/hot/kl8/2m", R"({"f":["2m","qq"],"t":0})"), hot);
  for (const char* target : {"/v1/omit/kl8/2m", "/v1/hot/kl8/2m"}) {
    // Unlike the general routes, which answer an empty list with an empty object, these two refuse
    // a request without "2m".
    for (const char* body : {R"({"f":["qq"]})", R"({"f":[]})", R"({})", R"({"f":["2m","xx"]})"}) {
      EXPECT_EQ(world_->Error(target, body), "无效参数") << target << " " << body;
    }
    EXPECT_EQ(world_->Error(target, R"({"f":["2m"],"i":2020001})"), "找不到该期开奖数据");
  }
}

// Every position key of the 3-digit and 5-digit games against counts from the data files.
TEST_F(OmitRoutes, DigitGamesAgreeWithTheDataFiles) {
  struct Game {
    lot::ID id;
    size_t positions;
  };
  for (const Game& game : {Game{lot::k3d, 3}, Game{lot::kP5, 5}}) {
    const std::vector<CsvDraw>& draws = world_->Draws(game.id);
    const size_t n = draws.size();
    const std::string id = std::to_string(game.id);
    std::string keys;
    // Builds the quoted key list for the request body, for three positions "dw1","dw2","dw3". Keys
    // count from 1, while the loop over positions below counts from 0.
    for (size_t p = 1; p <= game.positions; ++p) keys += (p > 1 ? ",\"dw" : "\"dw") + std::to_string(p) + "\"";
    const Json omit = world_->Result("/v1/omit?id=" + id, "{\"f\":[" + keys + "]}");
    const Json hot = world_->Result("/v1/hot?id=" + id, "{\"f\":[" + keys + "],\"t\":50}");
    const Json before = world_->Result(
        "/v1/omit?id=" + id, "{\"f\":[" + keys + "],\"i\":" + std::to_string(draws[n - 10].issue) + "}");
    ASSERT_EQ(omit.size(), game.positions);
    for (size_t p = 0; p < game.positions; ++p) {
      const Occurrences o = Occur(draws, 10, DigitItem(p));
      const std::string key = "dw" + std::to_string(p + 1);
      EXPECT_EQ(omit[key].get<List>(), o.OmitAfter(n - 1)) << id << " " << key;
      EXPECT_EQ(hot[key].get<List>(), o.Hot(n, 50)) << id << " " << key;
      // The request named the issue at index n - 10, whose state in force is the one after draw n
      // - 11.
      EXPECT_EQ(before[key].get<List>(), o.OmitAfter(n - 11)) << id << " " << key;
    }
  }
}

// An undrawn issue dated after now is the issue on sale: naming it answers as "i" 0 does.
TEST(OmitRoutesOnSale, IssueOnSaleAnswersAsTheLatestState) {
  codec::RegisterCodecs();
  // A separate world, because this test adds issues to the histories and the other suite's
  // expected values would no longer hold.
  OmitWorld world({lot::kSsq, lot::kKl8});
  auto add_undrawn = [&](lot::ID game, int64_t issue, int month, int day) {
    lot::Qkj q;
    // Issue and date are filled in and no numbers are, which makes this an issue that is not drawn
    // yet.
    q.issue = issue;
    q.date = lot::ChinaClock(2026, month, day, 21, 15);
    world.History(game).Add({lot::DbItem(q)});
  };
  add_undrawn(lot::kSsq, 2026097, 12, 17);
  add_undrawn(lot::kKl8, 2026222, 12, 16);
  // The comparisons below make sense while the added issue counts as the current one, so that is
  // settled first.
  ASSERT_EQ(world.History(lot::kSsq).Current(), 2026097);

  // Both bodies are left without their closing brace, so each request can append its own "i" or
  // just the brace.
  const std::string ssq = R"({"f":["qq","hq"],"t":30)", kl8 = R"({"f":["qq"],"t":0)";
  for (const char* route : {"/v1/omit", "/v1/hot"}) {
    EXPECT_EQ(world.Result(std::string(route) + "?id=2", ssq + R"(,"i":0})"),
              world.Result(std::string(route) + "?id=2", ssq + R"(,"i":2026097})"))
        << route;
    EXPECT_EQ(world.Result(std::string(route) + "?id=22", kl8 + R"(,"i":0})"),
              world.Result(std::string(route) + "?id=22", kl8 + R"(,"i":2026222})"))
        << route;
  }
  const Occurrences hq = Occur(world.Draws(lot::kSsq), 16, Zone(6, 1));
  // Draws() lacks the added issue, so this also shows that the undrawn issue takes no place in the
  // window of 30.
  EXPECT_EQ(world.Result("/v1/hot?id=2", ssq + "}")["hq"].get<List>(),
            hq.Hot(hq.issues.size(), 30));
  // The issue after the one on sale refers to a draw not made yet: the store holds no state.
  EXPECT_EQ(world.Error("/v1/omit?id=2", R"({"f":["qq"],"i":2026098})"),
            kelto::omit::kNotFound);
}

}  // namespace
}  // namespace kelto::core
