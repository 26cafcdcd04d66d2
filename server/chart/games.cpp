#include "chart/games.h"

#include "chart/dlt/define.h"
#include "chart/kl8/define.h"
#include "chart/p3/define.h"
#include "chart/p5/define.h"
#include "chart/qlc/define.h"
#include "chart/qxc/define.h"
#include "chart/sfc/define.h"
#include "chart/ssq/define.h"
#include "chart/x15x5/define.h"
#include "lib/error.h"

namespace kelto::chart {
namespace {

struct GameRow {
  GameId id;
  int len, len_one, len_two;
  MaxInfo max;
  GameId codec;       // the game whose registered codec the registry holds
  Definition define;  // none until the game's chart definitions exist
};

const std::vector<GameRow>& GameTable() {
  static const std::vector<GameRow> table = {
      {lot::k3d, 3, 3, 0, {0, 0, 27, 5}, lot::kP3, Init3D},
      {lot::kP3, 3, 3, 0, {0, 0, 27, 5}, lot::kP3, Init3D},
      {lot::kSsq, 7, 6, 1, {33, 16, 183, 17}, lot::kSsq, InitSsq},
      {lot::kDlt, 7, 5, 2, {35, 12, 165, 18}, lot::kDlt, InitDlt},
      {lot::kP5, 5, 5, 0, {0, 0, 45, 5}, lot::kP5, InitPl5},
      {lot::kZc, 14, 14, 0, {0, 0, 42, 0}, lot::kZc14, InitSfc},
      {lot::kJqc, 8, 8, 0, {0, 0, 24, 0}, lot::kJqc, InitJqc},
      {lot::kBqc, 12, 12, 0, {0, 0, 36, 0}, lot::kBqc, InitBqc},
      {lot::kQlc, 8, 7, 1, {30, 0, 210, 16}, lot::kQlc, InitQlc},
      {lot::kQxc, 7, 7, 0, {0, 0, 63, 5}, lot::kQxc, InitQxc},
      {lot::k15x5, 5, 5, 0, {15, 0, 65, 8}, lot::k15x5, Init11x5},
      {lot::kKl8, 20, 20, 0, {80, 0, 1470, 41}, lot::kKl8, InitKl8},
  };
  return table;
}

}  // namespace

Definition ApplyGameTable(Utils& u) {
  for (const GameRow& row : GameTable()) {
    if (row.id != u.id()) continue;
    u.len = row.len;
    u.len_one = row.len_one;
    u.len_two = row.len_two;
    u.max = row.max;
    try {
      u.code = codes::NewCode(static_cast<codes::GameId>(row.codec));
    } catch (const Error&) {
      u.code = nullptr;  // the game's codec is not registered
    }
    return row.define;
  }
  return {};
}

void InitDef(Utils& u) {
  struct Entry {
    const char* name;
    int type;
    const char* key;
  };
  static const Entry kMenu[] = {
      {"第一位", kLineGroup, "dw1"}, {"第二位", kLineGroup, "dw2"}, {"第三位", kLineGroup, "dw3"},
      {"第四位", kLineGroup, "dw4"}, {"第五位", kLineGroup, "dw5"}, {"第一位", kBarGroup, "dw1"},
      {"第二位", kBarGroup, "dw2"},  {"第三位", kBarGroup, "dw3"},  {"第五位", kBarGroup, "dw5"},
      {"第六位", kBarGroup, "dw6"},
  };
  u.chart_set.clear();
  for (const Entry& e : kMenu) {
    u.chart_set.push_back(
        Group{e.name, {Item{e.key, MakeHelp(e.name, "", "定位"), Json(), 0}}, e.type});
  }
}

}  // namespace kelto::chart
