// The omission store over the real 福彩3D history (data/draws/fc3d.csv), checked against
// counts taken straight from the data file.
#include <gtest/gtest.h>
#include <leveldb/db.h>

#include <map>

#include "codec/p3/p3.h"
#include "features/p3/omit.h"
#include "omit/calc.h"
#include "omit/hits_testing.h"
#include "omit/load.h"
#include "omit/position.h"
#include "omit/store.h"
#include "omit/store_testing.h"
#include "testing/fixture.h"

namespace kelto::omit {
namespace {

using testing::Dump;
using testing::Records;

// Current omission, appearances and longest omission of each element, counted from the file.
struct Counted {
  std::vector<uint32_t> value, count, max;
};
// An independent count to compare the store with. Draws must run oldest first, and element must
// return an index below len.
Counted Count(const std::vector<kelto::testing::CsvDraw>& draws, size_t len,
              const std::function<size_t(const std::string&)>& element) {
  Counted c{std::vector<uint32_t>(len, 0), std::vector<uint32_t>(len, 0),
            std::vector<uint32_t>(len, 0)};
  // -1 stands for a draw before the first, so a first appearance at index i counts i omissions.
  std::vector<int64_t> last(len, -1);
  for (size_t i = 0; i < draws.size(); ++i) {
    const size_t e = element(kelto::testing::DrawText(lot::k3d, draws[i].numbers));
    // The gap leaves out both appearances: drawn at 2 and again at 5 gives 5 - 1 - 2 = 2. At i = 0
    // the unsigned arithmetic wraps and comes back to 0.
    c.max[e] = std::max<uint32_t>(c.max[e], static_cast<uint32_t>(i - 1 - last[e]));
    last[e] = static_cast<int64_t>(i);
    ++c.count[e];
  }
  for (size_t e = 0; e < len; ++e) {
    c.value[e] = static_cast<uint32_t>(draws.size() - 1 - last[e]);
    // The run still open at the end counts towards the longest; for an element never drawn it is
    // the whole history.
    c.max[e] = std::max(c.max[e], c.value[e]);
  }
  return c;
}

class Fc3dTest : public ::testing::Test {
 protected:
  void SetUp() override {
    draws_ = kelto::testing::BuildHis(dir_.path() + "/db", lot::k3d);
    // Guards against a short or empty history, with which the comparisons would prove little.
    ASSERT_GT(draws_.size(), 1000u);
    Open();
  }
  void Open() {
    // The old list is destroyed before another is made on the same directory, so the two never
    // overlap.
    list_.reset();
    DBList::Options options;
    options.his = &his_;
    // A fixed time in December 2026 keeps the current year the same whenever the tests run.
    options.clock = [] { return lot::ChinaClock(2026, 12, 15, 10).utc; };
    list_ = DBList::New(dir_.path(), options);
  }
  // Dumps the records between closing and reopening. The list is replaced, so Game() must be
  // called again afterwards.
  Records CloseAndDump() {
    list_->Close();
    Records r = Dump(list_->path());
    Open();
    return r;
  }
  DB& Game() { return list_->Get(lot::k3d); }

  // Members are destroyed in reverse order: the list goes before his_, to which it holds a
  // pointer, and the directory outlasts both.
  kelto::testing::TempDir dir_;
  std::vector<kelto::testing::CsvDraw> draws_;
  db::HisDB his_{db::HisDB::Options{dir_.path() + "/db", {}}};
  std::unique_ptr<DBList> list_;
  std::shared_ptr<codec::p3::Codec> codec_ = codec::p3::New();
};

TEST_F(Fc3dTest, CurrentOmissionsEqualTheDrawsSinceTheLastAppearance) {
  const double n = static_cast<double>(draws_.size());
  for (size_t pos = 0; pos < 3; ++pos) {
    SCOPED_TRACE(pos);
    const OmitHitDw hit(static_cast<int64_t>(pos));
    Item newest = Game().QueryHit(hit, 0, codec_.get());
    Counted want = Count(draws_, 10, [pos](const std::string& t) { return t[pos] - '0'; });
    EXPECT_EQ(newest.value, want.value);
    EXPECT_EQ(newest.count, want.count);
    EXPECT_EQ(newest.max, want.max);
    EXPECT_EQ(newest.draws, static_cast<int64_t>(draws_.size()));
    // Exact comparison of doubles works because both sides divide the same number of draws by 10.
    EXPECT_EQ(newest.count2, std::vector<double>(10, n / 10));
    for (double r : newest.rate) EXPECT_LE(r, 1);

    // With Len equal to Cycle, the store's record is the in-memory fold over the whole history.
    Item all = CalcOmitByCode(
        LoadCode(lot::k3d, Earliest(), lot::ChinaClock(2027, 1, 1), false, *codec_, his_), hit);
    // CalcOmitByCode leaves these four lists empty, so they are cleared before the items are
    // compared whole.
    newest.lc_n.clear();
    newest.hc_mum.clear();
    newest.hc_i.clear();
    newest.hc_i2.clear();
    EXPECT_EQ(newest, all);
  }
  const features::p3::HitP3Hz sum;
  Item sums = Game().QueryHit(sum, 0, codec_.get());
  // Digit sums run from 0 to 27, hence 28 elements; "705" would count for element 12.
  Counted want = Count(draws_, 28, [](const std::string& t) {
    return static_cast<size_t>(t[0] - '0' + t[1] - '0' + t[2] - '0');
  });
  EXPECT_EQ(sums.value, want.value);
  EXPECT_EQ(sums.count, want.count);
  EXPECT_EQ(sums.max, want.max);
}

TEST_F(Fc3dTest, ANewDrawRewritesOnlyTheCurrentYear) {
  const OmitHitDw dw0(0);
  testing::Counting hit(dw0);
  Game().CalcHit(hit, *codec_);
  // The first pass has no earlier records to build on, so it asks for one hit vector per draw.
  EXPECT_EQ(hit.hits(), static_cast<int64_t>(draws_.size()));
  Records before = CloseAndDump();

  // A draw of this year (dated after the file's last one) with a version mark of its own.
  lot::Qkj qkj;
  qkj.issue = 2026348;
  qkj.code = "705";
  qkj.date = lot::ChinaClock(2026, 12, 14, 21, 15);
  lot::Item item = lot::DbItem(qkj);
  item.since = 1;
  his_.Get(lot::k3d).Add({item});

  int64_t this_year = 0;
  // Comparing as text works since the year comes first in the date.
  for (const auto& d : draws_) this_year += d.date >= "2026-01-01";
  const int64_t folded = hit.hits();
  Game().CalcHit(hit, *codec_);
  // The second pass must fold only this year's draws and the new one: with 300 of them in the
  // file, 301 more hits.
  EXPECT_EQ(hit.hits() - folded, this_year + 1);
  // The new code "705" starts with 7, so that element's omission is back to 0.
  EXPECT_EQ(Game().Query(hit, 0).value[7], 0u);
  Records after = CloseAndDump();

  // One record is added, for the new issue; the other writes replace existing keys.
  EXPECT_EQ(after.size(), before.size() + 1);
  size_t unchanged = 0;
  for (const auto& [key, value] : before) {
    // This year's records and the two keys without an issue may change; the rest must stay byte
    // for byte the same.
    const bool current = key.starts_with("1$dw0$2026") || key == "1$dw0$0" || key == "1$dw0";
    if (current) continue;
    EXPECT_EQ(after[key], value) << key;
    ++unchanged;
  }
  // Checks that the loop skipped just this year's records and those two keys, so it cannot pass by
  // comparing too few.
  EXPECT_EQ(unchanged, before.size() - static_cast<size_t>(this_year) - 2);
  // The record under 0 is a copy of the newest issue's record.
  EXPECT_EQ(after["1$dw0$0"], after["1$dw0$2026348"]);
}

}  // namespace
}  // namespace kelto::omit
