/*
 * Keeps the fixed data of each listed game and turns its list of definition parts into one
 * callable that fills a registry. ApplyGameTable looks up the registry's id, writes sizes, codec
 * and the fits check at once, and returns the callable for the caller to run afterwards.
 * GameDefinition returns the same kind of callable without touching a registry. Both rely on the
 * table living until the program ends.
 */
#include "chart/games.h"

#include "chart/definitions.h"
#include "chart/qlc/columns.h"
#include "chart/sfc/define.h"
#include "lib/error.h"

namespace kelto::chart {
namespace {

// A definition's parts, run in order: the indicators, the table columns, the omission items and
// lines, the chart menu.
using Parts = std::vector<void (*)(Utils&)>;

// In the rows below len equals len_one plus len_two, for example 7 = 5 + 2 for kDlt. A new row
// should keep that sum.
struct GameRow {
  GameId id;
  int len, len_one, len_two;
  MaxInfo max;
  // It may differ from id: the k3d row uses the codec of kP3.
  GameId codec;  // the game whose registered codec the registry holds
  Parts parts;   // none until the game's chart definitions exist
  bool (*fits)(Bytes) = nullptr;  // Utils::fits
};

// Built on the first call and never changed afterwards, so pointers and references to its rows
// stay valid.
const std::vector<GameRow>& GameTable() {
  static const Parts k3d = {Init3DFuncs, Init3DChartFunc, Init3DChartGroup};
  static const std::vector<GameRow> table = {
      {lot::k3d, 3, 3, 0, {0, 0, 27, 5}, lot::kP3, k3d},
      {lot::kP3, 3, 3, 0, {0, 0, 27, 5}, lot::kP3, k3d},
      {lot::kSsq, 7, 6, 1, {33, 16, 183, 17}, lot::kSsq,
       {InitNumberFuncs, InitSsqChartFunc, InitSsqOmit, InitSsqChartGroup}},
      {lot::kDlt, 7, 5, 2, {35, 12, 165, 18}, lot::kDlt,
       {InitNumberFuncs, InitDltChartFunc, InitDltOmit, InitDltChartGroup}},
      {lot::kP5, 5, 5, 0, {0, 0, 45, 5}, lot::kP5,
       {InitPl5Funcs, InitPl5ChartFunc, InitPl5Omit, InitPl5ChartGroup}},
      {lot::kZc, 14, 14, 0, {0, 0, 42, 0}, lot::kZc14, {InitSfc}},
      {lot::kJqc, 8, 8, 0, {0, 0, 24, 0}, lot::kJqc, {InitJqc}},
      {lot::kBqc, 12, 12, 0, {0, 0, 36, 0}, lot::kBqc, {InitBqc}},
      // The reader takes basic numbers up to 35; the columns cover 1 … 30.
      {lot::kQlc, 8, 7, 1, {30, 0, 210, 16}, lot::kQlc,
       {InitNumberFuncs, InitQlcChartFunc, InitQlcOmit, InitQlcChartGroup}, FitsQlc},
      {lot::kQxc, 7, 7, 0, {0, 0, 63, 5}, lot::kQxc,
       {InitQxcFuncs, InitQxcChartFunc, InitQxcOmit, InitQxcChartGroup}},
      {lot::k15x5, 5, 5, 0, {15, 0, 65, 8}, lot::k15x5,
       {InitNumberFuncs, Init11x5ChartFunc, Init11x5Omit, Init11x5ChartGroup}},
      {lot::kKl8, 20, 20, 0, {80, 0, 1470, 41}, lot::kKl8,
       {InitKl8Funcs, InitKl8ChartFunc, InitKl8ChartGroup}},
  };
  return table;
}

const GameRow* RowOf(GameId id) {
  for (const GameRow& row : GameTable()) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

// The lambda holds a reference, not a copy, so parts must outlive the returned callable; the rows
// of the static table do. Passing a temporary list would leave the reference dangling.
Definition Run(const Parts& parts) {
  // An empty list gives an empty Definition, so callers can test for "no definition" instead of
  // running one that does nothing.
  if (parts.empty()) return {};
  return [&parts](Utils& u) {
    for (void (*part)(Utils&) : parts) part(u);
  };
}

}  // namespace

Definition ApplyGameTable(Utils& u) {
  const GameRow* row = RowOf(u.id());
  // An unlisted id leaves the registry as it was.
  if (!row) return {};
  u.len = row->len;
  u.len_one = row->len_one;
  u.len_two = row->len_two;
  u.max = row->max;
  u.fits = row->fits;
  // Failing to create the codec does not stop the setup: the sizes stay set and the definition is
  // still returned, so later code has to allow for a null u.code.
  try {
    u.code = codes::NewCode(static_cast<codes::GameId>(row->codec));
  } catch (const Error&) {
    u.code = nullptr;  // the game's codec is not registered
  }
  return Run(row->parts);
}

Definition GameDefinition(GameId id) {
  const GameRow* row = RowOf(id);
  return row ? Run(row->parts) : Definition();
}

// Replaces the menu rather than adding to it, so a repeated call gives the same groups. Each entry
// becomes a group with a single item, whose help takes the group's name.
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
