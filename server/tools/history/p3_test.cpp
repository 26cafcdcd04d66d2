#include <gtest/gtest.h>

#include <algorithm>

#include "lot/id.h"
#include "tools/history/history.h"
#include "tools/history/history_testing.h"

namespace kelto::tools::history {
namespace {

using namespace testing_support;

class HistoryP3 : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { data_ = new RealHistories({lot::kP3}); }
  static void TearDownTestSuite() { delete data_; }

  static Json Call(const std::string& query, const std::string& ticket) {
    return HandlerP3(Params(query), Json{{"v", ticket}, {"i", 4}}.dump(), data_->his());
  }
  static std::vector<int64_t> Issues(const Json& reply) {
    std::vector<int64_t> out;
    for (const Json& m : reply) out.push_back(m["i"].get<int64_t>());
    return out;
  }
  // The draws of pls.csv with issues in [first, last], newest first unless asked otherwise.
  static std::vector<CsvDraw> Window(int64_t first, int64_t last, bool desc = true) {
    std::vector<CsvDraw> w;
    for (const CsvDraw& d : data_->draws(lot::kP3)) {
      if (d.issue >= first && d.issue <= last) w.push_back(d);
    }
    if (desc) std::reverse(w.begin(), w.end());
    return w;
  }
  // The reply a direct reading of the data file expects for a ticket of three digits.
  static Json Expected(const std::vector<CsvDraw>& w, std::string digits, bool group) {
    auto text = [](const CsvDraw& d) {
      std::string s;
      for (char c : d.numbers) {
        if (c != ' ') s += c;
      }
      return s;
    };
    Json out = Json::array();
    for (size_t l = 0; l < w.size(); ++l) {
      std::string drawn = text(w[l]), want = digits;
      if (group) {
        std::sort(drawn.begin(), drawn.end());
        std::sort(want.begin(), want.end());
      }
      if (drawn != want) continue;
      Json before = Json::array(), after = Json::array();
      for (size_t k = 1; k <= 3 && k <= l; ++k) after.push_back(text(w[l - k]));
      for (size_t k = 1; k <= 3 && l + 3 < w.size(); ++k) before.push_back(text(w[l + k]));
      out.push_back(Json{{"i", w[l].issue}, {"c", text(w[l])}, {"b", before}, {"a", after}});
    }
    return out.empty() ? Json() : out;
  }

  static RealHistories* data_;
};
RealHistories* HistoryP3::data_ = nullptr;

TEST_F(HistoryP3, GroupAndDirectModesOnTheLatestThousandDraws) {
  const std::string q = "by=0&limit=1000&id=4";
  EXPECT_EQ(Issues(Call(q, "Z|123")),
            (std::vector<int64_t>{2025268, 2025235, 2025229, 2025073, 2025001, 2024064}));
  EXPECT_EQ(Issues(Call(q, "123")), (std::vector<int64_t>{2025229, 2025001}));
  // Any count of pieces but two is direct mode with the first piece.
  EXPECT_EQ(Call(q, "123|x|y"), Call(q, "123"));
}

TEST_F(HistoryP3, MatchesCarryTheirNeighboursAsTheDataFileHasThem) {
  struct Case {
    int64_t first, last;
    bool desc;
    std::string ticket;
    bool group;
  } cases[] = {
      {2024001, 2026216, true, "123", true},
      {2024001, 2026216, false, "123", true},  // oldest first: "b" and "a" swap in time
      {2004001, 2026216, true, "112", true},   // a repeated digit needs both 1s
      {2004001, 2026216, true, "000", false},
      {2025226, 2025229, true, "123", false},  // at position 0, three follow: "a" [] "b" full
      {2025227, 2025229, true, "123", false},  // only two follow: "b" []
      {2025229, 2025232, true, "123", false},  // last of four, three precede it
      {2025229, 2025232, false, "123", false},
  };
  for (const Case& c : cases) {
    std::string query = "by=1&issue_min=" + std::to_string(c.first) +
                        "&issue_max=" + std::to_string(c.last) + "&id=4" +
                        (c.desc ? "" : "&desc=false");
    EXPECT_EQ(Call(query, (c.group ? "Z|" : "") + c.ticket),
              Expected(Window(c.first, c.last, c.desc), c.ticket, c.group))
        << query << " " << c.ticket;
  }
  // The edge cases spelled out.
  Json first = Call("by=1&issue_min=2025226&issue_max=2025229&id=4", "123");
  EXPECT_EQ(first[0]["a"], Json::array());
  EXPECT_EQ(first[0]["b"].size(), 3u);
  Json short_tail = Call("by=1&issue_min=2025227&issue_max=2025229&id=4", "123");
  EXPECT_EQ(short_tail[0]["b"], Json::array());
}

TEST_F(HistoryP3, NothingMatchingIsNullAndBadTicketsFail) {
  EXPECT_TRUE(Call("by=1&issue_min=2025227&issue_max=2025228&id=4", "Z|123").is_null());
  struct Case {
    std::string query, ticket, error;
  } cases[] = {
      {"id=4", "Z|1 2 34", "无效3D、排列3号码: 1 2 34"},  // two digits at one position
      {"id=4", "(12)34", "无效3D、排列3号码: (12)34"},
      {"id=4", "12", "无效3D、排列3号码: 12"},
      {"id=4&by=1&issue_min=1&issue_max=2", "123", "查询内容为空，请调整查询条件"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorOf([&] { Call(c.query, c.ticket); }), c.error) << c.ticket;
  }
}

}  // namespace
}  // namespace kelto::tools::history
