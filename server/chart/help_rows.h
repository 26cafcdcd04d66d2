#pragma once

// The help dictionary of the chart menus: one record per key (name, memo, tag) in books, the
// records the number-list games share and each game's own, which its menu lays over the shared
// ones (a later record of a key replaces an earlier one, AddMenuHelps). Read-only; safe from any
// thread.

#include <map>
#include <span>
#include <string>
#include <vector>

#include "chart/headers.h"

namespace kelto::chart {

// The memo of the 3-digit games' remainder-class key "hm012lu".
inline constexpr char kLuMemo[] =
    "每一位奖号除3得到的余数分布，0、3、6、9属0路,1、4、7属1路，2、5、8属2路";

enum class HelpBook {
  kNumberGames,  // Shared by the number-list games (5-of-15, 6+1, 5+2, 7-of-30, keno) under their
                 // own.
  k3D,           // The 3-digit games 1 and 4.
  kDigitGames,   // The positional digit games (7-star, 5-digit).
  kSsq,          // The 6+1 game, over the shared records.
  kDlt,          // The 5+2 game, over the shared records.
  kQlc,          // The 7-of-30 game, over the shared records.
  k15x5,         // The 5-of-15 game, over the shared records.
  kKl8,          // The 20-of-80 game, over the shared records.
  kPools,        // The 14-match pool (also the goals and half/full-time pools' counting keys).
};

std::span<const MenuHelp> HelpRows(HelpBook book);

// The helps of a lotto game's menu over what `helps` holds: the shared records, the lotto ones
// naming the numbers 01 … max (AddLottoHelps), then the game's book.
void AddLottoMenuHelps(std::map<std::string, Help>& helps, int max, HelpBook book);

// Sets a lotto game's menu (SetMenu) to `groups` with the helps of `own` under AddLottoMenuHelps;
// returns the helps it was set with. Items neither has a help for keep the one given at
// registration.
std::map<std::string, Help> SetLottoMenu(Utils& u, const std::vector<MenuGroup>& groups,
                                         std::map<std::string, Help> own, int max, HelpBook book);

// Gives the items of a group, in order, the position helps "<name>||定位" of `names`.
void SetPositionHelps(Group& group, std::span<const char* const> names);

}  // namespace kelto::chart
