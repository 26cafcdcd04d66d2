/*
 * Fills the caller's module table from one local list, so that each football-pool id gets its
 * editor widget and its record factory together.
 */
#include "models/filter/sfc_registry.h"

#include "models/filter/sfc_records.h"

namespace kelto::app::filter {

void AddFootballPoolEditors(ModuleTable& table) {
  struct Row {
    const char* id;
    const char* widget;
    ParamsFactory factory;
  };
  // "plh.g" and "plj.g" share widget and factory, so a change to either one reaches both
  // conditions.
  for (const Row& row :
       {Row{"fzmz", "FzMzWidget", newFzMzParams},
        Row{"fzmz.diff", "FzMzDiffWidget", newFzMzDiffParams},
        Row{"tdtc", "TdTcWidget", newTdTcParams}, Row{"jbpx", "JbPxWidget", newJbPxParams},
        Row{"plh.g", "FzPlWidget", newPlFzParams}, Row{"plj.g", "FzPlWidget", newPlFzParams},
        Row{"pl.v", "PlValueWidget", newPlzParams}}) {
    table.addEditor(QString::fromLatin1(row.id), QString::fromLatin1(row.widget));
    table.addParams(QString::fromLatin1(row.id), row.factory);
  }
}

}  // namespace kelto::app::filter
