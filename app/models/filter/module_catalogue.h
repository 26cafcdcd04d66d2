#pragma once

#include <QString>
#include <map>
#include <vector>

#include "models/filter/params.h"
#include "wire/filter_records.h"
#include "wire/game_id.h"

// The module catalogues of the games, one per game, process-wide: the condition list without
// the entries whose name begins with "#" (`modList`), the group list unchanged
// (`modListGroup`), and both by module id (the later of two equal ids wins). Empty before a
// game's first load. GUI thread only.
namespace kelto::app::filter {

struct Catalogue {
  std::vector<ModuleInfo> modList;
  std::vector<ModuleInfo> modListGroup;
  std::map<QString, ModuleInfo> modMap;
  std::map<QString, ModuleInfo> modMapGroup;

  static Catalogue From(const ModuleInfoList& list);
  const ModuleInfo* module(const QString& id) const;
  const ModuleInfo* group(const QString& id) const;
};

// The game's catalogue; an empty one before its first load.
const Catalogue& CatalogueOf(ID game);
void SetCatalogue(ID game, Catalogue catalogue);

// Gives the node the name of its module, looked up in the game's modMap, then modMapGroup;
// a module in neither leaves the node as it was.
void updateModuleTitle(ID game, Params& node);

// The game of a single-match play code: "SF", "SPF", "JQS", "BQC", "SXP", "CBF" (exactly),
// anything else IdDc.
ID getDcID(const QString& code);

}  // namespace kelto::app::filter
