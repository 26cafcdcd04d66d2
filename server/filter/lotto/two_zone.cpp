/*
 * Derives from one TwoZoneGame record the values that the header's templates hand to hmpp, kjgl
 * and the catalogue. The functions read the record and keep no state, so a change to a record's
 * layout reaches all three bindings together. SettingsOf leaves the two constructors unset, and
 * RegisterTwoZone fills them before it registers the game.
 */
#include "filter/lotto/two_zone.h"

#include <fmt/format.h>

namespace kelto::filter::lotto {

namespace {

// s.dw's width in both games: numbers 0 … 35.
constexpr size_t kDwColumns = 36;

// s.dw's rows of the zone: position k takes the numbers k … max − count + k.
void AddDwRows(std::vector<DwRow>& rows, const omit::Zone& zone, const char* title) {
  // In ascending order, k − 1 numbers lie below position k and count − k above it. With 5 numbers
  // out of 35, position 1 takes 1 … 31 and position 5 takes 5 … 35.
  for (int k = 1; k <= zone.count; ++k) {
    rows.push_back({k, zone.max - zone.count + k, fmt::format("{}{}", title, k)});
  }
}

}  // namespace

modules::HmPpLayout HmPpLayoutOf(const TwoZoneGame& game) {
  const omit::Layout& layout = game.layout;
  return {layout.front.count, layout.back.count, layout.front.count, layout.back.count,
          layout.front.max,   layout.back.max,   game.front_name,    game.back_name};
}

modules::TwoZoneKjGl KjGlZonesOf(const TwoZoneGame& game) {
  return {game.layout.front.count, game.missing_r, game.missing_b};
}

Game SettingsOf(const TwoZoneGame& g) {
  const omit::Zone& front = g.layout.front;
  const omit::Zone& back = g.layout.back;
  Game game;
  game.id = g.id;
  game.codes = g.codes;
  game.count_big = g.count_big;
  game.count_max = front.count + back.count;
  // Numbers start at 1, so two front numbers differ by at most max − 1: 34 for a zone up to 35.
  game.span_top = front.max - 1;
  game.zones = {{front.count, front.max}, {back.count, back.max}};
  game.all_numbers_memo = fmt::format("含{}", g.back_name);
  SetZones(game, front.max, front.count, back.max, back.count);
  AddDwRows(game.dw, front, g.front_title);
  AddDwRows(game.dw, back, g.back_title);
  game.dw_col = kDwColumns;
  return game;
}

}  // namespace kelto::filter::lotto
