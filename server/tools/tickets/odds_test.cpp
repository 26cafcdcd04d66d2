/*
 * Checks odds parsing and saving by feeding generated odds through JSON bodies. The parse test
 * fixes one normal form and compares other separators and odds counts with it. The save test
 * writes to a cache in a temporary folder, reads documents back through the store and compares
 * them with what ParseOdds answers.
 */
#include "tools/tickets/odds.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "db/cache.h"
#include "lib/error.h"
#include "lib/test_util.h"
#include "lot/id.h"
#include "testing/fixture.h"

namespace kelto::tools::tickets {
namespace {

using ::kelto::testing::ErrorOrNone;

// n odds 1.01, 1.02, ... joined by the separators in turn.
std::string OddsText(int n, const std::vector<std::string>& seps) {
  std::string text;
  for (int i = 0; i < n; ++i) {
    // With several separators the second comes first, because i starts at 1 here: " , ", CRLF, tab
    // puts CRLF between the first two odds.
    if (i > 0) text += seps[static_cast<size_t>(i) % seps.size()];
    text += fmt::format("{}", 1 + (i + 1) / 100.0);
  }
  return text;
}

std::string OddsBody(const std::string& text, int game = 6, const std::string& key = "") {
  Json body{{"v", text}, {"i", game}};
  // An empty key leaves "k" out of the body altogether, so the empty-key case below also covers a
  // missing member.
  if (!key.empty()) body["k"] = key;
  return body.dump();
}

TEST(PoolOdds, FourteenMatchesParseIntoTheNormalForm) {
  const std::string normal = ParseOdds(OddsBody(OddsText(42, {" "})));
  std::vector<std::string> lines;
  // The bound is <= so that a trailing newline would add an empty fifteenth line and fail the
  // count.
  for (size_t b = 0, e; b <= normal.size(); b = e + 1) {
    e = std::min(normal.find('\n', b), normal.size());
    lines.push_back(normal.substr(b, e - b));
  }
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines.front(), "1.01\t1.02\t1.03");
  // The generator writes the 40th value as 1.4; the normal form pads it to 1.40.
  EXPECT_EQ(lines.back(), "1.40\t1.41\t1.42");
  for (const auto& seps :
       std::vector<std::vector<std::string>>{{","}, {"\n"}, {" , ", "\r\n", "\t"}, {"，"}}) {
    EXPECT_EQ(ParseOdds(OddsBody(OddsText(42, seps))), normal) << seps[0];
  }
  EXPECT_EQ(ParseOdds(OddsBody(normal)), normal);
  // One match short is 13 × 3 = 39 odds, one too many is 15 × 3 = 45, and 0 is an empty text.
  for (int n : {39, 45, 0}) {
    std::string text = OddsText(n, {" "});
    EXPECT_EQ(ErrorOrNone([&] { ParseOdds(OddsBody(text)); }), "无效赔率" + text) << n;
  }
  EXPECT_EQ(ErrorOrNone([] { ParseOdds("1"); }),
            "json: cannot unmarshal number 1 into value of type OddsParseArgs");
}

TEST(PoolOdds, SavedOddsAreTheDocumentOfTheKey) {
  kelto::testing::TempDir dir;
  db::HisDB dbs(db::HisDB::Options{dir.path(), {}});
  const auto now = std::chrono::system_clock::now();
  const std::string first = OddsText(42, {" "});
  // Also 42 odds, but ending in 0, so the read-back below can tell an overwrite from the first
  // save.
  const std::string second = OddsText(41, {","}) + ",0";

  SaveCacheOdds(OddsBody(first, 6, "2023050_-1"), dbs, now);
  SaveCacheOdds(OddsBody(second, 6, "2023050_-1"), dbs, now);
  EXPECT_EQ(dbs.Get(lot::kZc).storage().Get("2023050_-1.o").value, ParseOdds(OddsBody(second)));
  // The pools of game 18 keep their documents in game 6's cache.
  SaveCacheOdds(OddsBody(first, 18, "2023051_-1"), dbs, now);
  EXPECT_EQ(dbs.Get(lot::kZc).storage().Get("2023051_-1.o").value, ParseOdds(OddsBody(first)));
  // A text that does not parse stores nothing.
  std::string short_text = OddsText(39, {" "});
  EXPECT_EQ(ErrorOrNone([&] { SaveCacheOdds(OddsBody(short_text, 6, "2023052_-1"), dbs, now); }),
            "无效赔率" + short_text);
  EXPECT_EQ(ErrorOrNone([&] { dbs.Get(lot::kZc).storage().Get("2023052_-1.o"); }),
            "找不到查询的内容");
  EXPECT_EQ(ErrorOrNone([&] { SaveCacheOdds(OddsBody(first, 99, "k"), dbs, now); }),
            "暂不支持的彩种");
  // An empty key could never be read back by the odds query.
  EXPECT_EQ(ErrorOrNone([&] { SaveCacheOdds(OddsBody(first, 6), dbs, now); }), "缺少赔率期号");
  EXPECT_EQ(ErrorOrNone([&] { dbs.Get(lot::kZc).storage().Get(".o"); }), "找不到查询的内容");
}

}  // namespace
}  // namespace kelto::tools::tickets
