#pragma once

// Test-only: the fixture of a game definition's tests. A draw database and an omission store of
// the test's own over one temporary folder, the game's registry and the chart service over
// them, and the helpers that read the routes' replies as JSON.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "chart/fixture_testing.h"
#include "chart/menu_testing.h"
#include "chart/wire.h"
#include "omit/store.h"
#include "testing/fixture.h"

namespace kelto::chart::testing {

class DefinitionTest : public ::testing::Test {
 protected:
  explicit DefinitionTest(GameId game)
      : game_(game),
        his_(db::HisDB::Options{dir_.path() + "/db", {}}),
        store_(OmitStoreOver(dir_.path(), his_)),
        u_(charts_.Get(game)),
        chart_(his_, charts_, store_.get()) {}
  static void SetUpTestSuite() { RegisterFixtureCodecs(); }

  // Stores the draw texts as issues 2023001, 2023002, … (oldest first).
  void AddDraws(const std::vector<std::string>& texts) {
    std::vector<lot::Item> items;
    for (size_t i = 0; i < texts.size(); ++i) {
      lot::Qkj q;
      q.issue = 2023001 + static_cast<int64_t>(i);
      q.date = lot::ChinaClock(2023, 1, 1 + static_cast<int>(i), 21, 15);
      q.code = texts[i];
      items.push_back(lot::DbItem(q));
    }
    his_.Get(game_).Add(items);
  }
  Json Table(const std::string& query) {
    return Json::parse(EncodeTable(chart_.HandlerTable(Query(query)), false));
  }
  Json Omit(const std::string& query) {
    return Json::parse(EncodeTable(chart_.HandlerOmit(Query(query)), false));
  }
  // The indicator's value for the draw; -1 (and a failure) when it has none.
  double Indicator(const char* key, const std::vector<uint8_t>& d) {
    const Func* fn = u_.FindFunc(key);
    EXPECT_TRUE(fn) << key;
    std::optional<double> v = fn ? (*fn)(2023001, codes::ByteBuffer(d)) : std::nullopt;
    EXPECT_TRUE(v) << key;
    return v.value_or(-1);
  }
  // The labels of the groups of an omission item that a draw hits.
  std::vector<std::string> HitGroups(const std::string& key, const std::vector<uint8_t>& d) {
    const omit::Hit& hit = *u_.omit_f.at(key);
    const std::vector<std::string>& labels = u_.omit_item_config.at(key).sub_title;
    omit::OmitBuffer b = hit.Hits(codes::ByteBuffer(d));
    std::vector<std::string> out;
    for (size_t i = 0; i < b.size(); ++i) {
      if (b[i] == 0) out.push_back(labels.at(i));
    }
    return out;
  }

  const GameId game_;
  ::kelto::testing::TempDir dir_;
  db::HisDB his_;
  std::unique_ptr<omit::DBList> store_;
  Charts charts_;
  const Utils& u_;
  Chart chart_;
};

}  // namespace kelto::chart::testing
