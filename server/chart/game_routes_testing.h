#pragma once

// Test-only: the chart routes over a draw database and an omission store of the test's own.

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart.h"
#include "chart/fixture_testing.h"
#include "chart/wire.h"
#include "lot/time.h"
#include "omit/store.h"
#include "testing/fixture.h"

namespace kelto::chart::testing {

// The chart service over a draw database and an omission store in a folder of the test's own,
// with the game table's registries or, for single ids, the given definitions; its replies as
// JSON.
class ChartRoutes {
 public:
  explicit ChartRoutes(std::map<GameId, Definition> definitions = {})
      : his_(db::HisDB::Options{dir_.path() + "/db", {}}),
        charts_(std::move(definitions)),
        store_(OmitStoreOver(dir_.path(), his_)),
        chart_(his_, charts_, store_.get()) {
    RegisterFixtureCodecs();
  }

  Json Table(std::string_view query) {
    return Json::parse(EncodeTable(chart_.HandlerTable(Query(query)), false));
  }
  Json Omit(std::string_view query) {
    return Json::parse(EncodeTable(chart_.HandlerOmit(Query(query)), false));
  }
  FtTable RawTable(std::string_view query) { return chart_.HandlerTable(Query(query)); }
  FtTable RawOmit(std::string_view query) { return chart_.HandlerOmit(Query(query)); }
  Json Line(std::string_view query) { return chart_.HandlerLine(Query(query)); }
  Json Bar(std::string_view query) { return chart_.HandlerBar(Query(query)); }
  Json List(std::string_view query) { return chart_.List(Query(query)); }
  Json Set(std::string_view query) { return chart_.ChartSet(Query(query)); }

  Charts& charts() { return charts_; }

 protected:
  ::kelto::testing::TempDir dir_;
  db::HisDB his_;
  Charts charts_;
  std::unique_ptr<omit::DBList> store_;
  Chart chart_;
};

// The chart routes of one game, with the game table's registries.
class GameRoutes : public ChartRoutes {
 public:
  explicit GameRoutes(GameId game) : game_(game) {}

  // Stores draws as issues first, first + 1, … (oldest first), as text.
  void AddDraws(const std::vector<std::string>& texts, int64_t first = 2023001) {
    std::vector<lot::Item> items;
    for (size_t i = 0; i < texts.size(); ++i) {
      lot::Qkj q;
      q.issue = first + static_cast<int64_t>(i);
      q.date = lot::ChinaTime(lot::ChinaClock(2023, 1, 1, 21, 30).utc +
                              std::chrono::hours(24 * static_cast<int64_t>(i)));
      q.code = texts[i];
      items.push_back(lot::DbItem(q));
    }
    his_.Get(game_).Add(items);
  }
  // The game's real history from data/draws, oldest first.
  std::vector<::kelto::testing::CsvDraw> AddRealDraws() {
    return ::kelto::testing::BuildHis(dir_.path() + "/db", game_);
  }

  const Utils& registry() { return charts_.Get(game_); }

 private:
  GameId game_;
};

// The fixture of one game's definition tests: its chart routes and its registry.
template <GameId kGame>
class GameRoutesTest : public ::testing::Test {
 protected:
  GameRoutes routes_{kGame};
  const Utils& u_ = routes_.registry();
};

}  // namespace kelto::chart::testing
