/*
 * Checks the football jobs at two levels. DeriveJcZq is called directly with single documents,
 * then whole jobs run against a fake data server, a temporary database and a set of active games.
 * The job tests judge by the request paths the server recorded and by what the database holds
 * afterwards, so each part that counts requests starts from an empty record.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "lib/error.h"
#include "sync/task.h"
#include "testing/fake_data_server/server.h"
#include "testing/fixture.h"

namespace kelto::sync {
namespace {

using Paths = std::vector<std::string>;

// Derived documents as "key=value" lines, marks checked separately.
Paths Render(const std::vector<db::Cache>& docs) {
  Paths out;
  for (const db::Cache& d : docs) out.push_back(d.key + "=" + d.value);
  return out;
}

TEST(DeriveJcZqTest, MakesOneDocumentPerMemberOrMatch) {
  struct Case {
    db::Cache doc;
    Paths want;
  };
  // A missing or non-integer number counts as 0, which gives the negative keys: 0 - 20000000 is
  // -20000000, followed by "1234" for itemid 1234 or "-007" for -7.
  const Case cases[] = {
      // Members keep their bytes exactly as in the source.
      {{"odds.o", R"({"a": {"p": 1.50, "q": "x,}"}, "b":[1, 2] ,"c":null})", 0, false},
       {R"(a.o={"p": 1.50, "q": "x,}"})", "b.o=[1, 2]", "c.o=null"}},
      {{"esc.o", R"({"k\"1":"v\\"})", 0, false}, {R"(k"1.o="v\\")"}},
      {{"odds.o", "[1,2]", 0, false}, {}},
      {{"odds.o", "not json", 0, false}, {}},
      {{"odds.o", "{}", 0, false}, {}},
      {{"list.m",
        R"([{"drawno":20230101,"itemid":7,"h":"主<队>"},{"drawno":20230102},{"itemid":1234},)"
        R"({"drawno":"x","itemid":-7}])",
        0, false},
       {R"(230101007.m={"drawno":20230101,"itemid":7,"h":"主\u003c队\u003e"})",
        R"(230102000.m={"drawno":20230102})", R"(-200000001234.m={"itemid":1234})",
        R"(-20000000-007.m={"drawno":"x","itemid":-7})"}},
      {{"list.m", R"({"drawno":20230101})", 0, false}, {}},
      {{"other.s", R"({"a":1})", 0, false}, {}},
      {{"odds.o", "", 0, true}, {}},  // a removal
      {{"list.m", "", 0, true}, {}},
  };
  for (const Case& c : cases) {
    // The sources carry mark 0, so finding 77 in the results proves that it came from the
    // argument.
    std::vector<db::Cache> got = DeriveJcZq(c.doc, 77);
    EXPECT_EQ(Render(got), c.want) << c.doc.key << " " << c.doc.value;
    for (const db::Cache& d : got) EXPECT_EQ(d.since, 77);
  }
  // Only the match list reports unreadable text; the same text under "odds.o" above gives an empty
  // result.
  EXPECT_THROW(DeriveJcZq({"list.m", "not json", 0, false}, 1), Error);
}

class FootballTest : public ::testing::Test {
 protected:
  // The task keeps pointers to dbs_ and stamps_ and is declared after them, so it is destroyed
  // first. The server address and box_ are read through callbacks when the task asks, which lets
  // SetUp and the test body supply them later. The dummy cache ensures that no earlier stamp is
  // ever found.
  FootballTest()
      : dbs_(db::HisDB::Options{dir_.path(), {}}),
        stamps_(std::make_shared<DummyCache>()),
        task_(TaskEnv{&dbs_,
                      [this] { return server_.Base(); },
                      [this](std::string_view) -> std::optional<std::string> { return box_; },
                      &stamps_,
                      {}}) {}

  void SetUp() override { server_.Start(); }

  // Only the listed games active among every game there is.
  void OnlyActive(std::initializer_list<int> games) {
    // Inactive games are listed as false rather than left out.
    Json members = Json::object();
    for (int g = 1; g <= 28; ++g) {
      members[std::to_string(g)] = std::find(games.begin(), games.end(), g) != games.end();
    }
    // The game map is encoded twice: its JSON text becomes a string value within the outer object.
    box_ = DumpJson(Json{{"lot.active", DumpJson(members)}});
  }
  // Jobs may fetch on several threads, so the order of arrival is not fixed; sorting makes the
  // comparison stable.
  Paths Sorted() {
    Paths paths = server_.Paths();
    std::sort(paths.begin(), paths.end());
    return paths;
  }

  testing::TempDir dir_;
  db::HisDB dbs_;
  CacheHelper stamps_;
  fake::DataServer server_;
  std::optional<std::string> box_;  // set before the jobs run
  Task task_;
};

TEST_F(FootballTest, CompetitiveFootballPagesAreStoredAndDerived) {
  OnlyActive({20});
  server_.AddDocuments(lot::kJcZq, {{"day.o", R"({"a":{"p":1.50},"b":[1,2]})", 5, false},
                                    {"day.m", R"([{"drawno":20230101,"itemid":7}])", 6, false}});
  task_.FootballJob();

  // The last path part is the mark to continue from. The first request starts at 0 and brings both
  // documents; the second starts at 6, their highest mark, and finds nothing more.
  EXPECT_EQ(Sorted(), (Paths{"api/v2/c/20/0", "api/v2/c/20/6"}));
  db::Storage& store = dbs_.Get(lot::kJcZq).storage();
  EXPECT_EQ(store.Get("a.o").value, R"({"p":1.50})");
  EXPECT_EQ(store.Get("b.o").value, "[1,2]");
  EXPECT_EQ(store.Get("230101007.m").value, R"({"drawno":20230101,"itemid":7})");
  // The source document is kept beside those derived from it.
  EXPECT_EQ(store.Get("day.o").value, R"({"a":{"p":1.50},"b":[1,2]})");
  EXPECT_EQ(store.Since(), 6);
}

TEST_F(FootballTest, AFailedDerivationKeepsThePageButNotItsMark) {
  OnlyActive({20});
  server_.AddDocuments(lot::kJcZq, {{"day.m", "not json", 5, false}});
  task_.FootballJob();
  db::Storage& store = dbs_.Get(lot::kJcZq).storage();
  EXPECT_EQ(store.Get("day.m").value, "not json");
  // The mark stays at 0, so the second job asks from 0 again and the count below reaches 2.
  EXPECT_EQ(store.Since(), 0);  // fetched and derived again next time
  task_.FootballJob();
  EXPECT_EQ(server_.Count("api/v2/c/20/0"), 2);
}

TEST_F(FootballTest, TheQuarterHourJobAndTheRunDecideByDifferentGames) {
  // Game 17 active, 18 not: the quarter-hour job fetches game 6's documents, a run does not.
  OnlyActive({17});
  task_.FootballJob();
  EXPECT_EQ(Sorted(), (Paths{"api/v2/c/6/0"}));
  server_.ClearRequests();
  task_.Run();
  // Game 17 alone starts no football loop in a run, which tests game 18 for these documents.
  EXPECT_EQ(Sorted(), (Paths{"api/v2/s"}));

  OnlyActive({18, 19});
  server_.ClearRequests();
  task_.FootballJob();
  EXPECT_EQ(Sorted(), (Paths{"api/v2/c/19/0", "api/v2/c/6/0"}));
  server_.ClearRequests();
  task_.Run();
  // Compared with the quarter-hour job, the run adds the draws of game 19 under "k".
  EXPECT_EQ(Sorted(), (Paths{"api/v2/c/19/0", "api/v2/c/6/0", "api/v2/k/19/0", "api/v2/s"}));
}

}  // namespace
}  // namespace kelto::sync
