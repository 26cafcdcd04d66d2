// Omission lines over an omission store of the real 3-digit history.
#include "chart/columns/omit_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "chart/fixture_testing.h"
#include "lib/test_util.h"
#include "omit/position.h"
#include "omit/store.h"
#include "testing/fixture.h"

namespace kelto::chart {
namespace {

// Only the call runs inside the helper, since building a line is not expected to throw.
std::string ErrorOf(const OmitFunc& fn, int64_t issue) {
  return ::kelto::testing::ErrorOf([&] { fn(issue); });
}

// Sets up a draw history, an omission store over it and a registry with the single item "dw1". The
// constructor does not calculate the item, so a test that expects values calls CalcHit first.
class OmitLineTest : public ::testing::Test {
 protected:
  // Runs before the first fixture object is built, so the codecs are registered by the time
  // codec_'s initialiser asks for one.
  static void SetUpTestSuite() { testing::RegisterFixtureCodecs(); }

  OmitLineTest() {
    // The history must be written before the next statement opens the same path. The returned
    // draws are what Counted works from.
    draws_ = ::kelto::testing::BuildHis(dir_.path() + "/db", lot::k3d);
    his_ = std::make_unique<db::HisDB>(db::HisDB::Options{dir_.path() + "/db", {}});
    omit::DBList::Options options;
    options.his = his_.get();
    // A fixed clock keeps the machine's time out of the results.
    options.clock = [] { return lot::ChinaClock(2026, 12, 15, 10).utc; };
    list_ = omit::DBList::New(dir_.path(), options);
    u_.AddOmitFunc("dw1", hit_, nullptr);
  }

  void CalcHit() { list_->Get(lot::k3d).CalcHit(*hit_, *codec_); }

  // The current omission of every hundreds digit after the first `n` draws of the file.
  std::vector<uint32_t> Counted(size_t n) const {
    // Counts independently of the store: a drawn digit falls to 0 and the others grow by 1. After
    // the digits 3, 5, 3 the count is 0 for 3, 1 for 5 and 3 for the rest.
    std::vector<uint32_t> v(10, 0);
    for (size_t i = 0; i < n; ++i) {
      const int digit = draws_[i].numbers.at(0) - '0';
      for (int d = 0; d < 10; ++d) v[d] = d == digit ? 0 : v[d] + 1;
    }
    return v;
  }

  ::kelto::testing::TempDir dir_;
  std::vector<::kelto::testing::CsvDraw> draws_;
  // Members are destroyed in reverse order, so the store goes before the history it points to, and
  // the folder goes last.
  std::unique_ptr<db::HisDB> his_;
  std::unique_ptr<omit::DBList> list_;
  std::shared_ptr<const omit::Hit> hit_ = std::make_shared<omit::OmitHitDw>(0);
  std::shared_ptr<const codes::Code> codec_ = codes::NewCode(static_cast<codes::GameId>(lot::kP3));
  Utils u_{lot::k3d};
};

// Issue 0 and the last issue must agree, as both stand after the whole file.
TEST_F(OmitLineTest, ValuesOfTheStoreAtAnIssue) {
  CalcHit();
  const OmitFunc line = NewOmitFunc(u_, "dw1", list_.get());
  EXPECT_EQ(line(0), Counted(draws_.size()));
  EXPECT_EQ(line(draws_.back().issue), Counted(draws_.size()));
  // draws_[older - 1] is the last of the first `older` draws, so with 100 draws the line is asked
  // at the 60th and compared with a count over 60.
  const size_t older = draws_.size() - 40;
  EXPECT_EQ(line(draws_[older - 1].issue), Counted(older));
}

TEST_F(OmitLineTest, UnregisteredKeyAnswersNotFoundAndLateItemsAreFound) {
  CalcHit();
  const OmitFunc missing = NewOmitFunc(u_, "zx", list_.get());
  // The key is looked up before the issue is used, so even -1 gives the same error.
  for (int64_t issue : {int64_t{0}, draws_.front().issue, draws_.back().issue, int64_t{-1}}) {
    EXPECT_EQ(ErrorOf(missing, issue), "找不到查询的内容") << issue;
  }
  // The item is looked up at every call: one registered after the line is found.
  Utils u(lot::k3d);
  const OmitFunc late = NewOmitFunc(u, "dw1", list_.get());
  EXPECT_EQ(ErrorOf(late, 0), "找不到查询的内容");
  u.AddOmitFunc("dw1", hit_, nullptr);
  EXPECT_EQ(late(0), Counted(draws_.size()));
}

// What /v1/cache/omit/clear does to the store: the line keeps answering from the reopened one.
TEST_F(OmitLineTest, ClearedStoreAnswersAgainAfterANewPass) {
  // The order matters: values are taken, the store is cleared and answers with its own error, and
  // a second pass must bring the same values back through the same line object.
  CalcHit();
  const OmitFunc line = NewOmitFunc(u_, "dw1", list_.get());
  const std::vector<uint32_t> before = line(0);
  list_->Clear();
  EXPECT_EQ(ErrorOf(line, 0), omit::kNotFound);  // the empty store's own error
  CalcHit();
  EXPECT_EQ(line(0), before);
  // Unlike Clear, Close leaves the line with the closed error.
  list_->Close();
  EXPECT_EQ(ErrorOf(line, 0), omit::kClosed);
}

TEST_F(OmitLineTest, AStoreThatCannotOpenFailsTheCallNotTheProcess) {
  ::kelto::testing::TempDir bad;
  // A plain file takes the name where the store needs a folder, so opening fails. That shows only
  // when the line is called.
  std::ofstream(std::filesystem::path(bad.path()) / "o001") << "not a folder";
  auto list = omit::DBList::New(bad.path());
  const OmitFunc line = NewOmitFunc(u_, "dw1", list.get());
  EXPECT_NE(ErrorOf(line, 0), "");
  // The unknown key is reported first, because the item is looked up before the store is opened.
  EXPECT_EQ(ErrorOf(NewOmitFunc(u_, "zx", list.get()), 0), "找不到查询的内容");
}

}  // namespace
}  // namespace kelto::chart
