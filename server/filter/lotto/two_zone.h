#pragma once

// The bindings of the two-zone lotto games (6+1 game 2, 5+2 game 3): the code source, the number
// match hmpp, the past-draw filter kjgl and the catalogue's settings, all made from one record
// per game. A game's package holds its record; the templates below bind to it.

#include <cstdint>
#include <memory>

#include "codes/code.h"
#include "features/numbers.h"
#include "filter/lotto/catalogue.h"
#include "filter/modules/hmpp_zones.h"
#include "filter/modules/kjgl.h"
#include "omit/lotto.h"

namespace kelto::filter::lotto {

// What the two-zone games differ in. A constant: the templates bind to it by reference.
struct TwoZoneGame {
  codes::GameId id;
  omit::Layout layout;                      // the game's omission layout, features/<game>/omit.h
  Source::NewSet codes;                     // the code source's sets
  std::shared_ptr<codes::Code> (*codec)();  // reads the past draws of kjgl
  int64_t (*count_big)(features::Numbers);  // the game's CountBig
  const char* front_title;                  // s.dw's titles: front_title k, back_title k
  const char* back_title;
  const char* front_name;  // the zones' names in messages (红球, 蓝球; 前区, 后区)
  const char* back_name;
  const char* missing_r;  // kjgl's text of a missing "vr"
  const char* missing_b;  // and of a missing "vb"
};

// Hit counts 0 … count and numbers 1 … max of each zone, and the zones' names.
modules::HmPpLayout HmPpLayoutOf(const TwoZoneGame& game);
// Front numbers at positions 0 … front count − 1, and the game's texts.
modules::TwoZoneKjGl KjGlZonesOf(const TwoZoneGame& game);
// The catalogue's settings; hmpp_new and kjgl_new are the caller's.
Game SettingsOf(const TwoZoneGame& game);

// The code source of "co". Stateless: safe for concurrent use.
template <const TwoZoneGame& G>
class TwoZoneSource : public Source {
 public:
  TwoZoneSource() : Source(G.codes) {}
};

// hmpp over the game's zones; thread-safety as modules::FilterHmPpZones.
template <const TwoZoneGame& G>
class TwoZoneHmPp : public modules::FilterHmPpZones {
 public:
  TwoZoneHmPp() : modules::FilterHmPpZones(HmPpLayoutOf(G)) {}
};

// kjgl against the game's draws; thread-safety as modules::FilterKjGl.
template <const TwoZoneGame& G>
class TwoZoneKjGl : public modules::FilterKjGl {
 public:
  TwoZoneKjGl() : modules::FilterKjGl(KjGlZonesOf(G), G.id, G.codec) {}
};

// Files the code source and the catalogue of the game. Call once at start-up, after the codecs;
// a second call is fatal.
template <const TwoZoneGame& G>
void RegisterTwoZone() {
  Game game = SettingsOf(G);
  game.hmpp_new = [] { return std::make_unique<TwoZoneHmPp<G>>(); };
  game.kjgl_new = [] { return std::make_unique<TwoZoneKjGl<G>>(); };
  Register(game);
}

}  // namespace kelto::filter::lotto
