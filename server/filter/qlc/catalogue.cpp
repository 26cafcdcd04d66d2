#include "filter/qlc/catalogue.h"

#include <fmt/format.h>

#include "codec/qlc/qlc.h"
#include "features/qlc/count.h"
#include "filter/modules/hmpp.h"

namespace kelto::filter::qlc {

Filter::Filter() : lotto::Source(codec::qlc::NewFCode) {}

void RegisterCatalogue() {
  lotto::Game game;
  game.id = 9;
  game.codes = codec::qlc::NewFCode;
  game.count_big = features::qlc::CountBig;
  game.count_max = 5;
  game.span_top = 29;
  game.zones = {{7, 30}};
  game.hmpp = lotto::ZoneConfig(30, 7).dump();
  game.hmpp_new = [] { return std::make_unique<modules::FilterHmPp>(30); };
  // Numbers past 30, which the codec reads, are never ticked: such a code fails its position.
  for (int k = 1; k <= 7; ++k) game.dw.push_back({k, 23 + k, fmt::format("第{}位", k)});
  game.dw_col = 31;
  lotto::Register(game);
}

}  // namespace kelto::filter::qlc
