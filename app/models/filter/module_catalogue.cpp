/*
 * Stores one module catalogue per game in a process-wide map and answers lookups by module id. A
 * loaded list is filtered and indexed once, then replaces the game's previous catalogue as a
 * whole. Title lookup builds on the same two indexes.
 */
#include "models/filter/module_catalogue.h"

namespace kelto::app::filter {

namespace {

std::map<ID, Catalogue>& Catalogues() {
  static std::map<ID, Catalogue> catalogues;
  return catalogues;
}

}  // namespace

Catalogue Catalogue::From(const ModuleInfoList& list) {
  Catalogue c;
  for (const ModuleInfo& m : list.i) {
    if (!m.h.n.startsWith(u'#')) c.modList.push_back(m);
  }
  c.modListGroup = list.g;
  // Built from the filtered list, so module() does not find entries whose name begins with "#";
  // group entries are indexed unfiltered.
  for (const ModuleInfo& m : c.modList) c.modMap.insert_or_assign(m.k, m);
  for (const ModuleInfo& m : c.modListGroup) c.modMapGroup.insert_or_assign(m.k, m);
  return c;
}

const ModuleInfo* Catalogue::module(const QString& id) const {
  const auto it = modMap.find(id);
  // The pointer leads into the map, so it must not be kept across a SetCatalogue() for the same
  // game.
  return it == modMap.end() ? nullptr : &it->second;
}

const ModuleInfo* Catalogue::group(const QString& id) const {
  const auto it = modMapGroup.find(id);
  return it == modMapGroup.end() ? nullptr : &it->second;
}

const Catalogue& CatalogueOf(ID game) {
  static const Catalogue kEmpty;
  const auto it = Catalogues().find(game);
  // A lookup for an unknown game adds no entry to the store.
  return it == Catalogues().end() ? kEmpty : it->second;
}

void SetCatalogue(ID game, Catalogue catalogue) {
  Catalogues().insert_or_assign(game, std::move(catalogue));
}

void updateModuleTitle(ID game, Params& node) {
  const Catalogue& c = CatalogueOf(game);
  const ModuleInfo* entry = c.module(node.m);
  if (!entry) entry = c.group(node.m);
  if (entry) node.i.t = entry->h.n;
}

ID getDcID(const QString& code) {
  if (code == u"SF") return ID::IdDcSf;
  if (code == u"SPF") return ID::IdDcSpf;
  if (code == u"JQS") return ID::IdDcJqs;
  if (code == u"BQC") return ID::IdDcBqc;
  if (code == u"SXP") return ID::IdDcSxp;
  if (code == u"CBF") return ID::IdDcCbf;
  return ID::IdDc;
}

}  // namespace kelto::app::filter
