#pragma once

// The chart service over a game's real history in the process folder, and the table query of
// all the game's table columns over its latest `limit` draws, built once per program.

#include <memory>
#include <string>

#include "chart/chart.h"
#include "chart/fixture_testing.h"
#include "db/path.h"
#include "testing/fixture.h"

namespace kelto::bench {

struct TableWorld {
  chart::Charts charts;
  std::unique_ptr<chart::Chart> service;
  db::Params query;
};

inline TableWorld& RealTableWorld(lot::ID game, int limit) {
  static TableWorld* w = [game, limit] {
    chart::testing::RegisterFixtureCodecs();
    chart::testing::UseProcessFolder();
    auto* world = new TableWorld();
    testing::BuildHis(db::DBPath(), game);
    world->service = std::make_unique<chart::Chart>(db::DefaultHisDB(), world->charts);
    std::string fn;
    for (const chart::Item& item : world->charts.Get(game).GetItem(chart::kKindTable))
      fn += (fn.empty() ? "" : ",") + item.key;
    world->query = chart::testing::Query("id=" + std::to_string(game) + "&limit=" +
                                         std::to_string(limit) + "&fn=" + fn);
    return world;
  }();
  return *w;
}

}  // namespace kelto::bench
