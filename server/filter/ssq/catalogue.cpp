#include "filter/ssq/catalogue.h"

#include <fmt/format.h>

#include "codec/ssq/ssq.h"
#include "features/ssq/count.h"

namespace kelto::filter::ssq {

namespace {

constexpr codes::GameId kGame = 2;
constexpr modules::HmPpLayout kLayout{6, 1, 6, 1, 33, 16};

}  // namespace

Filter::Filter() : lotto::Source(codec::ssq::NewFCode) {}

FilterHmPp::FilterHmPp() : modules::FilterHmPpZones(kLayout) {}

FilterKjGl::FilterKjGl()
    : modules::FilterKjGl(modules::TwoZoneKjGl{6, "命中范围为空", "命中范围为空"}, kGame,
                          [] { return std::shared_ptr<codes::Code>(codec::ssq::New()); }) {}

void RegisterCatalogue() {
  lotto::Game game;
  game.id = kGame;
  game.codes = codec::ssq::NewFCode;
  game.count_big = features::ssq::CountBig;
  game.count_max = 7;
  game.span_top = 32;
  lotto::SetZones(game, 33, 6, 16, 1);
  game.hmpp_new = [] { return std::make_unique<FilterHmPp>(); };
  for (int k = 1; k <= 6; ++k) game.dw.push_back({k, 27 + k, fmt::format("红{}", k)});
  game.dw.push_back({1, 16, "蓝1"});
  game.dw_col = 36;
  game.kjgl_new = [] { return std::make_unique<FilterKjGl>(); };
  lotto::Register(game);
}

}  // namespace kelto::filter::ssq
