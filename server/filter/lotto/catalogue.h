#pragma once

// What the catalogues of the 5+2 (game 3), 6+1 (game 2) and 7-of-30 (game 9) games share: the
// code source of one ticket "co", the big-number features, and the registration of the common
// catalogue from one table of per-game settings. The position sum hz.g is filed for these games
// by the shared catalogue (filter/modules/catalogue.h).

#include <cstdint>
#include <string>
#include <vector>

#include "codes/fcode.h"
#include "features/numbers.h"
#include "filter/kinds.h"
#include "filter/module.h"

namespace kelto::filter::lotto {

// A lotto code source: one code (compound or single, as the codec reads it) of the ticket text
// of "co" (modules::GetJsonCode). Stateless: safe for concurrent use.
class Source : public IFilter {
 public:
  using NewSet = codes::FCode (*)();
  explicit Source(NewSet make) : make_(make) {}

  codes::FCode NewCode() const override { return make_(); }
  // Throws GetJsonCode's error, before any set is made, or the codec's.
  codes::FCode NewFile(const Json& params) const override;

 private:
  NewSet make_;
};

// One position of the s.dw table: its numbers n … x and its title.
struct DwRow {
  int n;
  int x;
  std::string title;
};

// One zone of a code: `count` numbers of 1 … `top`.
struct NumberZone {
  int count;
  int top;
};

// The per-game settings of the catalogue.
struct Game {
  codes::GameId id;
  Source::NewSet codes;  // the code source's sets
  IntFn count_big;       // the game's CountBig
  int64_t count_max;     // Max of the counting conditions
  int span_top;          // jhjj's default range 1 … span_top
  std::string all_numbers_memo;  // the memo of the conditions over all numbers ("含蓝球")
  std::vector<NumberZone> zones;  // the zones of a code, whose ranges the sums' defaults span
  std::string hmpp;      // hmpp's default condition
  ModuleNew hmpp_new;
  std::vector<DwRow> dw;  // s.dw's positions
  size_t dw_col;          // s.dw's table width
  ModuleNew kjgl_new;     // empty: no kjgl
  std::string kjgl;       // kjgl's default condition
};

// Files the code source and the catalogue of the game, in the catalogue's order. Call once at
// start-up, after the codecs; a second call is fatal.
void Register(const Game& game);

// The editor's zone "{"c":{"t":["01",…],"v":[1,…]},"r":{"x":hits,"n":0},"i":…}" of the
// numbers 1 … top.
Json ZoneConfig(int top, int hits);
// The two-zone defaults of hmpp ("r" and "b" zones of ZoneConfig) and of kjgl (the hint and
// the hit ranges 0 … front_hits and 0 … back_hits) for front numbers 1 … front_top and back
// numbers 1 … back_top.
void SetZones(Game& game, int front_top, int front_hits, int back_top, int back_hits);

}  // namespace kelto::filter::lotto
