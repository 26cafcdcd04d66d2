// Hit counts of code sources against whole draw histories.
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "codec/register.h"
#include "lib/error.h"
#include "lib/test_util.h"
#include "testing/fixture.h"
#include "tools/stats/stats.h"

namespace kelto::tools::stats {
namespace {

using ::kelto::testing::ErrorOf;

// Feeds short draw histories into a history store in a temporary directory and compares HitMul's
// reply with counts worked out by hand. Add turns code texts into stored draws, and the requests
// then read the same store. The last test instead lets BuildHis supply real draws and recounts
// them digit by digit.
class HitMulTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { codec::RegisterCodecs(); }
  void Add(lot::ID game, const std::vector<std::string>& codes) {
    std::vector<lot::Item> items;
    for (const std::string& code : codes) {
      lot::Qkj q;
      // Carries on across calls, so two Adds in one test do not share an issue number.
      q.issue = 2023001 + static_cast<int64_t>(issue_++);
      q.date = lot::ChinaClock(2023, 1, 1, 21, 15);
      q.code = code;
      items.push_back(lot::DbItem(q));
    }
    his_.Get(game).Add(items);
  }
  static std::vector<std::string> NoBasket(int64_t, std::string_view) { return {}; }

  ::kelto::testing::TempDir dir_;
  // Built from dir_.path(), so dir_ must stay declared above it: members are initialised in
  // declaration order.
  db::HisDB his_{db::HisDB::Options{dir_.path(), {}}};
  size_t issue_ = 0;
};

TEST_F(HitMulTest, CountsDrawsByMatchingPositions) {
  std::vector<std::string> draws;
  for (int i = 0; i < 250; ++i) draws.push_back(i % 2 ? "100" : "456");  // 125 one-position
  for (int i = 0; i < 125; ++i) draws.push_back("783");                  // 125 more
  for (int i = 0; i < 30; ++i) draws.push_back("120");
  draws.push_back("123");
  Add(lot::kP3, draws);
  EXPECT_EQ(DumpJson(HitMul(R"({"i":4,"f":{"c":["123"]}})", his_, NoBasket)),
            R"({"1":250,"2":30,"3":1})");
  // Two codes: every pair counts.
  EXPECT_EQ(DumpJson(HitMul(R"({"i":4,"f":{"c":["123","456"]}})", his_, NoBasket)),
            R"({"1":250,"2":30,"3":126})");
  // The basket's lines are the source when a basket key is given.
  auto basket = [](int64_t game, std::string_view key) {
    EXPECT_EQ(game, 4);
    EXPECT_EQ(key, "6512bd43d9caa6e02c990b0a");
    return std::vector<std::string>{"120"};
  };
  // Against 120, the 125 draws of 100 agree in the first and last position and 123 in the first
  // two, hence 126; the 30 draws of 120 match fully.
  EXPECT_EQ(DumpJson(HitMul(R"({"i":4,"f":{"b":"6512bd43d9caa6e02c990b0a"}})", his_, basket)),
            R"({"2":126,"3":30})");
}

TEST_F(HitMulTest, Errors) {
  EXPECT_EQ(ErrorOf([&] { HitMul(R"({"i":4,"f":{"c":["123"]}})", his_, NoBasket); }),
            "历史奖号为空");
  Add(lot::k11x5, {"01 02 03 04 05"});
  EXPECT_EQ(ErrorOf([&] { HitMul(R"({"i":12,"f":{"c":["01 02 03 04 05"]}})", his_, NoBasket); }),
            "暂时不支持的号码格式");
  // HitMul checks the history before it builds the source, so the game needs a draw here for the
  // empty code list to be reached.
  Add(lot::kP3, {"123"});
  EXPECT_EQ(ErrorOf([&] { HitMul(R"({"i":4,"f":{"c":[]}})", his_, NoBasket); }), "空白号码");
  EXPECT_NE(ErrorOf([&] { HitMul("{", his_, NoBasket); }), "");
}

// The whole real P3 history against one code, counted straight from the file.
TEST_F(HitMulTest, RealHistory) {
  const auto draws = ::kelto::testing::BuildHis(dir_.path(), lot::kP3);
  std::map<int, int64_t> want;
  for (const auto& d : draws) {
    std::array<char, 3> digits{};
    size_t n = 0;
    for (char c : d.numbers) {
      if (c >= '0' && c <= '9' && n < digits.size()) digits[n++] = c;
    }
    ASSERT_EQ(n, 3u) << d.issue;
    const int hits = (digits[0] == '1') + (digits[1] == '2') + (digits[2] == '3');
    if (hits > 0) ++want[hits];
  }
  Json got = HitMul(R"({"i":4,"f":{"c":["123"]}})", his_, NoBasket);
  for (const auto& [hits, count] : want) EXPECT_EQ(got[std::to_string(hits)], count) << hits;
  // The loop looks up just the wanted keys; equal sizes rule out extra ones.
  EXPECT_EQ(got.size(), want.size());
  // The figures of the current file (7,691 draws).
  EXPECT_EQ(draws.size(), 7691u);
  EXPECT_EQ(DumpJson(got), R"({"1":1818,"2":203,"3":6})");
}

}  // namespace
}  // namespace kelto::tools::stats
