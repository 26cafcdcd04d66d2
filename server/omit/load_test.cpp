/*
 * Runs the draw loaders and the cached hot counts against a real history in a temporary directory,
 * with the process's default cache swapped for an in-memory map. Tests add draws of game 1 through
 * Add, call a loader and compare the issues it returns. The cache tests also read and plant
 * records directly in the map, which shows whether a result was computed or taken from the cache.
 * Stamps decide that choice, so each draw's stamp is set by hand.
 */
#include "omit/load.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>

#include "codec/p3/p3.h"
#include "features/p3/omit.h"
#include "sync/default_cache.h"
#include "testing/fixture.h"

namespace kelto::omit {
namespace {

using namespace std::chrono;

// A draw of game 1 on day d of December 2025 (issue 2025000 + d).
lot::Item Draw(int d, const std::string& code, int64_t since = 0) {
  lot::Qkj qkj;
  qkj.issue = 2025000 + d;
  qkj.code = code;
  qkj.date = lot::ChinaClock(2025, 12, d, 21, 15);
  lot::Item item = lot::DbItem(qkj);
  // Set after the conversion so that the caller's stamp is the one stored; 0 stands for a draw
  // without a stamp.
  item.since = since;
  return item;
}

// Gives the last three digits of each issue without padding, each followed by a space: 2025003 and
// 2025010 give "3 10 ".
std::string Issues(const std::vector<CodeItem>& items) {
  std::string out;
  for (const CodeItem& c : items) out += std::to_string(c.issue % 1000) + " ";
  return out;
}

// DefaultCache replaced by a map for the test's life.
class MapCache final : public sync::Cache {
 public:
  std::optional<std::string> Get(std::string_view key) override {
    std::lock_guard lock(mu);
    auto it = m.find(std::string(key));
    if (it == m.end()) return std::nullopt;
    return it->second;
  }
  void Set(std::string_view key, std::string_view value) override {
    std::lock_guard lock(mu);
    m[std::string(key)] = value;
  }
  void Delete(std::string_view key) override {
    std::lock_guard lock(mu);
    m.erase(std::string(key));
  }
  void Close() override {}

  std::mutex mu;
  std::map<std::string, std::string> m;
};

class LoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cache_ = std::make_shared<MapCache>();
    // The fixture keeps its own reference, so a test can still inspect the map after replacing the
    // default cache again.
    sync::DefaultCache().Replace(cache_);
  }
  // The default cache outlives the fixture, so the map is taken out again and later tests do not
  // see its records.
  void TearDown() override { sync::DefaultCache().Replace(std::make_shared<sync::DummyCache>()); }

  void Add(std::vector<lot::Item> items) { his_.Get(1).Add(items); }

  // Declared before his_, which takes its path: the directory exists before the history is built
  // and is removed after the history is destroyed.
  kelto::testing::TempDir dir_;
  db::HisDB his_{db::HisDB::Options{dir_.path(), {}}};
  std::shared_ptr<MapCache> cache_;
  std::shared_ptr<codec::p3::Codec> codec_ = codec::p3::New();
  const features::p3::HitP3Hz sum_{};
};

TEST_F(LoadTest, ToCodeItemDropsBadDrawsAndReportsOnlyTheLast) {
  // "12x" fails to parse but is not the last draw, so it is dropped without setting the error.
  CodeItems mid = ToCodeItem({Draw(1, "123", 7), Draw(2, "12x"), Draw(3, "456")}, *codec_);
  EXPECT_EQ(Issues(mid.items), "1 3 ");
  EXPECT_FALSE(mid.error);
  EXPECT_EQ(mid.items[0].since, 7);
  EXPECT_EQ(mid.items[0].value.String(), "01 02 03");

  CodeItems last = ToCodeItem({Draw(1, "123"), Draw(2, "4567")}, *codec_);
  EXPECT_EQ(Issues(last.items), "1 ");
  ASSERT_TRUE(last.error);
  EXPECT_FALSE(std::string(last.error->what()).empty());
}

TEST_F(LoadTest, LoadersReadTheHistory) {
  for (int d = 1; d <= 9; ++d) Add({Draw(d, std::string(3, static_cast<char>('0' + d)), d)});
  // The range starts at the exact time of draw 3, which shows that the lower bound is included.
  const lot::Time from = lot::ChinaClock(2025, 12, 3, 21, 15),
                  to = lot::ChinaClock(2025, 12, 5, 22);
  EXPECT_EQ(Issues(LoadCode(1, from, to, false, *codec_, his_)), "3 4 5 ");
  EXPECT_EQ(Issues(LoadCode(1, from, to, true, *codec_, his_)), "5 4 3 ");
  EXPECT_EQ(Issues(LoadCodeTop100(1, 2025006, 3, *codec_, his_)), "5 4 3 ");
  EXPECT_EQ(Issues(LoadCodeTop100(1, 0, 2, *codec_, his_)), "9 8 ");
  // n = 0 asks for 100 draws; the history returns only nine, fewer than wanted, which ends the
  // loader's loop.
  EXPECT_EQ(Issues(LoadCodeTop100(1, 0, 0, *codec_, his_)), "9 8 7 6 5 4 3 2 1 ");
  EXPECT_EQ(LoadLastCode(1, *codec_, his_).issue, 2025009);

  EXPECT_EQ(GetIssueSince(1, 2025004, his_), 4);
  EXPECT_EQ(GetIssueSince(1, 2025099, his_), 0);
  EXPECT_EQ(GetIssueSince(99, 1, his_), -1);  // no such game: the history cannot be opened

  // A bad draw fails the loads whose lists end with it; elsewhere it is dropped.
  Add({Draw(10, "1x3", 10)});
  const lot::Time end = lot::ChinaClock(2025, 12, 31);
  // Ascending order puts draw 10 last, so its parse error is thrown. In descending order draw 3 is
  // last and the bad draw is merely dropped.
  EXPECT_THROW(LoadCode(1, from, end, false, *codec_, his_), Error);
  EXPECT_EQ(Issues(LoadCode(1, from, end, true, *codec_, his_)), "9 8 7 6 5 4 3 ");
  // The three newest are 10, 9 and 8. Only compound draws are made up by older ones, so the
  // unreadable draw 10 leaves two.
  EXPECT_EQ(Issues(LoadCodeTop100(1, 0, 3, *codec_, his_)), "9 8 ");
  try {
    LoadLastCode(1, *codec_, his_);
    FAIL();
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "无效开奖数据");
  }
  EXPECT_THROW(LoadCode(99, from, to, false, *codec_, his_), Error);
}

TEST_F(LoadTest, LastCodeOfAnEmptyHistory) {
  try {
    // With no draws the loop body never runs, and the throw after it gives the same message as an
    // unreadable draw.
    LoadLastCode(1, *codec_, his_);
    FAIL();
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "无效开奖数据");
  }
}

TEST_F(LoadTest, LastYearIsTheFirstInstantOfTheChinaYear) {
  struct Case {
    sys_seconds now;
    const char* want;
  };
  const Case cases[] = {
      {sys_days{2026y / 12 / 15} + 12h, "2026-01-01 00:00:00.000000001+08:00"},
      // 16:30 UTC on 31 December is already the new year in China.
      {sys_days{2025y / 12 / 31} + 16h + 30min, "2026-01-01 00:00:00.000000001+08:00"},
      {sys_days{2025y / 12 / 31} + 15h + 59min, "2025-01-01 00:00:00.000000001+08:00"},
  };
  // China is eight hours ahead of UTC, so 15:59 UTC on 31 December is 23:59 there and still
  // belongs to 2025.
  for (const Case& c : cases) EXPECT_EQ(lot::FormatSql(LastYear(c.now)), c.want);
}

TEST_F(LoadTest, HotCountsAreCachedUnderTheirStamp) {
  for (int d = 1; d <= 5; ++d) Add({Draw(d, std::to_string(100 + d), 10 + d)});
  // Window of 100 draws before issue 4: sums 2 and 3 (101, 102, 103).
  HotItem hot = QueryCodeHot(1, sum_, 2025004, 0, *codec_, his_);
  // Draws 101, 102 and 103 have the digit sums 2, 3 and 4, so each of these classes counts one.
  EXPECT_EQ(hot.count[2], 1u);
  EXPECT_EQ(hot.count[4], 1u);
  // The stamp is that of issue 4 itself (10 + 4), not of the newest draw in its window, which has
  // 13.
  EXPECT_EQ(hot.since, 14);
  // The key holds n as it was passed, 0, and not the window of 100 it stands for.
  ASSERT_TRUE(cache_->m.count("1_cold_hot_0_2025004hz"));
  EXPECT_EQ(DecodeHotItem(cache_->m["1_cold_hot_0_2025004hz"]), hot);

  // A cached record with the issue's stamp is taken as it is; another stamp is computed again.
  HotItem planted{std::vector<uint32_t>(28, 9), 14};
  // Three draws cannot give a count of 9 in all 28 classes, so getting this record back proves
  // that the cache was read.
  cache_->m["1_cold_hot_0_2025004hz"] = EncodeHotItem(planted);
  EXPECT_EQ(QueryCodeHot(1, sum_, 2025004, 0, *codec_, his_), planted);
  planted.since = 13;
  cache_->m["1_cold_hot_0_2025004hz"] = EncodeHotItem(planted);
  EXPECT_EQ(QueryCodeHot(1, sum_, 2025004, 0, *codec_, his_), hot);
  // The decoding error is caught and treated as a miss, and the fresh result overwrites the entry.
  cache_->m["1_cold_hot_0_2025004hz"] = "not msgpack";
  EXPECT_EQ(QueryCodeHot(1, sum_, 2025004, 0, *codec_, his_), hot);

  // Without a usable cache the counts are computed all the same.
  sync::DefaultCache().Replace(std::make_shared<sync::DummyCache>());
  EXPECT_EQ(QueryCodeHot(1, sum_, 2025004, 0, *codec_, his_), hot);
}

TEST_F(LoadTest, HotCountsOfTheCurrentIssueFollowNewDraws) {
  Add({Draw(1, "111", 21), Draw(2, "222", 22)});
  // Neither issue has a record yet, so both windows take stamp 22 from draw 2 and are cached under
  // separate keys.
  for (int64_t issue : {int64_t{0}, int64_t{2025003}}) {
    SCOPED_TRACE(issue);
    EXPECT_EQ(QueryCodeHot(1, sum_, issue, 10, *codec_, his_).count[3], 1u);
  }
  Add({Draw(3, "333", 23)});
  // The newest stamp is now 23, so the copy stored with 22 no longer matches and the window is
  // counted again.
  EXPECT_EQ(QueryCodeHot(1, sum_, 0, 10, *codec_, his_).count[9], 1u);
  Add({Draw(4, "333", 24)});
  EXPECT_EQ(QueryCodeHot(1, sum_, 0, 10, *codec_, his_).count[9], 2u);
  // Issue 2025003 now has its own record and stamp; its window is the two draws before it.
  EXPECT_EQ(QueryCodeHot(1, sum_, 2025003, 10, *codec_, his_).count[9], 0u);
}

TEST_F(LoadTest, HotCountsOfHistoriesWithoutStampsAreNotCachedForTheCurrentIssue) {
  Add({Draw(1, "111"), Draw(2, "222")});
  EXPECT_EQ(QueryCodeHot(1, sum_, 0, 10, *codec_, his_).count[9], 0u);
  EXPECT_FALSE(cache_->m.count("1_cold_hot_10_0hz"));
  Add({Draw(3, "333")});
  // Had the first result been cached with stamp 0, it would match here as well and the new draw
  // would be missed.
  EXPECT_EQ(QueryCodeHot(1, sum_, 0, 10, *codec_, his_).count[9], 1u);
}

TEST_F(LoadTest, HotCountsFailWithTheHistory) {
  // The stamp lookup turns the history's error into -1; the exception comes from loading the draws
  // afterwards.
  EXPECT_THROW(QueryCodeHot(99, sum_, 0, 10, *codec_, his_), Error);
}

}  // namespace
}  // namespace kelto::omit
