// The 3-digit categories over the real 排列三 history (data/draws/pls.csv, game 4) through the
// omission store, checked against counts taken straight from the data file.
#include <gtest/gtest.h>

#include <functional>

#include "codec/p3/p3.h"
#include "features/p3/omit.h"
#include "omit/store.h"
#include "testing/fixture.h"

namespace kelto::features::p3 {
namespace {

// Appearances and current omission of every class, counted from the file's draw texts.
struct Counted {
  std::vector<uint32_t> count, value;
};
// class_of must return an index below len, as nothing checks it. Each draw counts for exactly one
// class, so this cannot model a category in which a code falls in several.
Counted Count(const std::vector<kelto::testing::CsvDraw>& draws, size_t len,
              const std::function<size_t(const std::string&)>& class_of) {
  Counted c{std::vector<uint32_t>(len, 0), std::vector<uint32_t>(len, 0)};
  // -1 stands for a class not seen yet. In the last loop it yields draws.size(), as if the class
  // had last appeared just before the first draw.
  std::vector<int64_t> last(len, -1);
  for (size_t i = 0; i < draws.size(); ++i) {
    const size_t k = class_of(kelto::testing::DrawText(lot::kP3, draws[i].numbers));
    ++c.count[k];
    last[k] = static_cast<int64_t>(i);
  }
  for (size_t k = 0; k < len; ++k) c.value[k] = static_cast<uint32_t>(draws.size() - 1 - last[k]);
  return c;
}

int Digit(const std::string& text, size_t pos) { return text[pos] - '0'; }

class P3DrawsTest : public ::testing::Test {
 protected:
  // Built once and shared by all tests of the suite. The order matters: BuildHis is given the
  // directory that HisDB then opens, and the omission store takes a pointer to that HisDB.
  static void SetUpTestSuite() {
    dir_ = new kelto::testing::TempDir();
    draws_ = new std::vector<kelto::testing::CsvDraw>(
        kelto::testing::BuildHis(dir_->path() + "/db", lot::kP3));
    his_ = new db::HisDB(db::HisDB::Options{dir_->path() + "/db", {}});
    omit::DBList::Options options;
    options.his = his_;
    // A fixed clock keeps the results independent of the day the test runs.
    options.clock = [] { return lot::ChinaClock(2026, 12, 15, 10).utc; };
    list_ = omit::DBList::New(dir_->path(), options).release();
  }
  // Frees in reverse order of creation, so the store goes before the history it points to and the
  // directory goes last.
  static void TearDownTestSuite() {
    delete list_;
    delete his_;
    delete draws_;
    delete dir_;
  }

  // The newest record of the category, by issue 0 and by the newest issue, which must agree.
  omit::Item Newest(const omit::Hit& hit) {
    omit::DB& game = list_->Get(lot::kP3);
    omit::Item item = game.QueryHit(hit, 0, codec_.get());
    EXPECT_EQ(game.Query(hit, draws_->back().issue), item);
    return item;
  }

  static kelto::testing::TempDir* dir_;
  static std::vector<kelto::testing::CsvDraw>* draws_;
  static db::HisDB* his_;
  static omit::DBList* list_;
  std::shared_ptr<codec::p3::Codec> codec_ = codec::p3::New();
};

kelto::testing::TempDir* P3DrawsTest::dir_ = nullptr;
std::vector<kelto::testing::CsvDraw>* P3DrawsTest::draws_ = nullptr;
db::HisDB* P3DrawsTest::his_ = nullptr;
omit::DBList* P3DrawsTest::list_ = nullptr;

TEST_F(P3DrawsTest, SumsOfTheHistory) {
  // The literal counts below hold for exactly this many draws, so a data file of another length
  // stops the test here. Whoever extends the file must update them.
  ASSERT_EQ(draws_->size(), 7691u);
  EXPECT_EQ(kelto::testing::DrawText(lot::kP3, draws_->back().numbers), "953");
  const omit::Item sums = Newest(HitP3Hz());
  const Counted want = Count(*draws_, 28, [](const std::string& t) {
    return static_cast<size_t>(Digit(t, 0) + Digit(t, 1) + Digit(t, 2));
  });
  EXPECT_EQ(sums.count, want.count);
  EXPECT_EQ(sums.value, want.value);
  EXPECT_EQ(sums.count[14], 589u);
  EXPECT_EQ(sums.value[17], 0u);  // the last draw, 953
  // Only 000 has the sum 0, hence the long omission.
  EXPECT_EQ(sums.value[0], 2687u);
  EXPECT_EQ(sums.draws, 7691);
  // 75 of the 1,000 straight codes have the sum 14, so the theoretical cycle is about 13.33 draws.
  EXPECT_EQ(sums.num[14], 75);
  EXPECT_DOUBLE_EQ(sums.cycle[14], 1000.0 / 75);
}

TEST_F(P3DrawsTest, PositionsAndStraightNumbersOfTheHistory) {
  for (int64_t pos = 0; pos < 3; ++pos) {
    SCOPED_TRACE(pos);
    const omit::Item digits = Newest(omit::OmitHitDw(pos));
    const Counted want =
        Count(*draws_, 10, [pos](const std::string& t) { return size_t(Digit(t, pos)); });
    EXPECT_EQ(digits.count, want.count);
    EXPECT_EQ(digits.value, want.value);
  }
  const omit::Item straight = Newest(HitP3Zx());
  // std::stoi reads base 10 by default, so the text "007" becomes class 7.
  const Counted want =
      Count(*draws_, 1000, [](const std::string& t) { return size_t(std::stoi(t)); });
  EXPECT_EQ(straight.count, want.count);
  EXPECT_EQ(straight.value, want.value);
  EXPECT_EQ(straight.value[953], 0u);
}

}  // namespace
}  // namespace kelto::features::p3
