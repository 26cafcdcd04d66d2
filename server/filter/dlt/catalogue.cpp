#include "filter/dlt/catalogue.h"

#include <fmt/format.h>

#include "codec/dlt/dlt.h"
#include "features/dlt/count.h"

namespace kelto::filter::dlt {

namespace {

constexpr codes::GameId kGame = 3;
constexpr modules::HmPpLayout kLayout{5, 2, 5, 2, 35, 12};

}  // namespace

Filter::Filter() : lotto::Source(codec::dlt::NewFCode) {}

FilterHmPp::FilterHmPp() : modules::FilterHmPpZones(kLayout) {}

FilterKjGl::FilterKjGl()
    : modules::FilterKjGl(modules::TwoZoneKjGl{5, "前区命中范围为空", "后区命中范围为空"}, kGame,
                          [] { return std::shared_ptr<codes::Code>(codec::dlt::New()); }) {}

void RegisterCatalogue() {
  lotto::Game game;
  game.id = kGame;
  game.codes = codec::dlt::NewFCode;
  game.count_big = features::dlt::CountBig;
  game.count_max = 7;
  game.span_top = 34;
  lotto::SetZones(game, 35, 5, 12, 2);
  game.hmpp_new = [] { return std::make_unique<FilterHmPp>(); };
  for (int k = 1; k <= 5; ++k) game.dw.push_back({k, 30 + k, fmt::format("前{}", k)});
  for (int k = 1; k <= 2; ++k) game.dw.push_back({k, 10 + k, fmt::format("后{}", k)});
  game.dw_col = 36;
  game.kjgl_new = [] { return std::make_unique<FilterKjGl>(); };
  lotto::Register(game);
}

}  // namespace kelto::filter::dlt
