/*
 * Decides which editor widget opens for a condition and how its stored parameters are summarised.
 * A table maps module ids to widget names and parameter factories; the game's catalogue supplies
 * each module's kind, "w". Kind 1 consults the table, while kinds 2 to 6 have fixed widgets and
 * factories. EditorFor() and SummaryOf() take table and catalogue as arguments, and the registry's
 * methods supply the default table and the current catalogue. The switches in those two functions
 * must stay in step when a kind is added.
 */
#include "models/filter/module_registry.h"

#include "lib/error.h"
#include "models/filter/filter_fields.h"
#include "models/filter/zx_records.h"
#include "models/filter/num_registry.h"
#include "models/filter/sfc_hit_records.h"
#include "models/filter/sfc_registry.h"

namespace kelto::app::filter {

namespace {

ModuleTable BuildDefault() {
  ModuleTable table;
  // An id needs both entries: without the editor the user gets a notice, and without the factory
  // modParams() falls back to the HzParams summary.
  for (const char* id : {"s.qj", "hmlx", "emc", "s.em"}) {
    table.addEditor(QString::fromLatin1(id), QStringLiteral("ZoneWidget"));
    table.addParams(QString::fromLatin1(id), newZoneParams);
  }
  for (const char* id : {"sph", "spj", "jj", "plh", "plh.s", "plh.p", "plh.f", "plh.sp",
                         "plh.cp", "plh.mp", "plj", "plj.s", "plj.p", "plj.f", "glh", "glj"}) {
    table.addEditor(QString::fromLatin1(id), QStringLiteral("SpHzWidget"));
    table.addParams(QString::fromLatin1(id), newSpHzParams);
  }
  struct Row {
    const char* id;
    const char* widget;
    ParamsFactory factory;
  };
  for (const Row& row : {Row{"zxzsdb", "ZxDiffWidget", newZxDiffParams},
                         Row{"zxzsdb.v2", "ZxZsDiffWidget", newZxDiffV2Params},
                         Row{"zxlx", "ZxLxWidget", newZxLxParams},
                         Row{"zxzs", "ZxZsWidget", newZxZsParams}}) {
    table.addEditor(QString::fromLatin1(row.id), QString::fromLatin1(row.widget));
    table.addParams(QString::fromLatin1(row.id), row.factory);
  }
  // The keno game has its own hit-distribution editor; every game's summary is ZxLxParams'.
  table.addEditor(ModuleTable::Key(QStringLiteral("mzfb"), ID::IdKl8),
                  QStringLiteral("MzFbKl8Widget"));
  table.addParams(QStringLiteral("mzfb"), newMzFbParams);
  AddNumberGameEditors(table);
  AddFootballHitEditors(table);
  AddFootballPoolEditors(table);
  return table;
}

EditorChoice Editor(const QString& widget, bool circle = true) {
  EditorChoice c;
  c.widget = widget;
  c.circle = circle;
  return c;
}

EditorChoice Notice(const QString& notice) {
  EditorChoice c;
  c.notice = notice;
  return c;
}

// An index that matches no game becomes IdEmpty instead of an error, and the lookups carry on with
// that id.
ID GameOf(int game) { return GameFromIndex(game).value_or(ID::IdEmpty); }

}  // namespace

// The factories share one signature so that the table can hold them: a null `p` asks for the zero
// form, and the configuration is ignored except by newDwParams().
std::unique_ptr<ModParams> newHzParams(const Json* p, const Json&) {
  return HoldParams(p ? HzParams::fromMap(*p) : HzParams::zero());
}

std::unique_ptr<ModParams> newDwParams(const Json* p, const Json& config) {
  if (p) return HoldParams(DwParams::fromMap(*p));
  // The zero form has the 7 positions of a configuration, none without one.
  return HoldParams(DwParams::zero(config.is_object() ? 7 : 0));
}

std::unique_ptr<ModParams> newIntRangeParams(const Json* p, const Json&) {
  return HoldParams(p ? IntRangeParams::fromMap(*p) : IntRangeParams{});
}

std::unique_ptr<ModParams> newSpHzParams(const Json* p, const Json&) {
  return HoldParams(p ? SpHzParams::fromMap(*p) : SpHzParams::zero());
}

std::unique_ptr<ModParams> newZoneParams(const Json* p, const Json&) {
  return HoldParams(p ? ZoneParams::fromMap(*p) : ZoneParams::zero());
}

QString ModuleTable::Key(const QString& id, ID game) { return id + u'.' + IdText(game); }

// The entry for the game beats the general one; an empty string means that neither exists.
QString ModuleTable::modEdit(ID game, const QString& id) const {
  if (auto it = edit_.find(Key(id, game)); it != edit_.end()) return it->second;
  if (auto it = edit_.find(id); it != edit_.end()) return it->second;
  return {};
}

// The order is the reverse of modEdit(): the plain id comes first, so an entry for one game is
// reached only if the id has no plain entry. The result is never empty-handed, as newHzParams
// closes the chain.
ParamsFactory ModuleTable::modParams(ID game, const QString& id) const {
  if (auto it = params_.find(id); it != params_.end()) return it->second;
  if (auto it = params_.find(Key(id, game)); it != params_.end()) return it->second;
  return newHzParams;
}

const ModuleTable& ModuleTable::Default() {
  // Built on first use and constant from then on, so the references handed out stay valid until
  // the program ends.
  static const ModuleTable table = BuildDefault();
  return table;
}

EditorChoice EditorFor(const ModuleTable& table, const Catalogue& catalogue, ID game,
                       const QString& id) {
  const ModuleInfo* entry = catalogue.module(id);
  if (!entry) return Notice(kUnknownCondition);
  switch (entry->w) {
    case 0:
      // Neither widget nor notice: kind 0 has nothing to edit, which differs from the unknown
      // kinds below, where a notice is given.
      return {};
    case 1: {
      const QString widget = table.modEdit(game, id);
      if (widget.isEmpty()) return Notice(kNoEditor);
      return Editor(widget);
    }
    case 2:
      return Editor(QStringLiteral("HzWidget"));
    // Kinds 3 and 4 share one widget and differ in the `circle` flag alone; their summaries come
    // from the same factory.
    case 3:
      return Editor(QStringLiteral("DwWidget"), true);
    case 4:
      return Editor(QStringLiteral("DwWidget"), false);
    case 5:
      return Editor(QStringLiteral("IntRangeWidget"));
    case 6:
      return Editor(QStringLiteral("SpHzWidget"));
    default:
      return Notice(kUnknownCondition);
  }
}

QString SummaryOf(const ModuleTable& table, const Catalogue& catalogue, ID game,
                  const Params& node) {
  // Returns before any factory runs, so the factories get a non-null pointer from here and their
  // zero forms are not used for summaries.
  if (node.p.is_null()) return {};
  const ModuleInfo* entry = catalogue.module(node.m);
  if (!entry) return {};
  ParamsFactory factory = nullptr;
  switch (entry->w) {
    case 1:
      factory = table.modParams(game, node.m);
      break;
    case 2:
      factory = newHzParams;
      break;
    case 3:
    case 4:
      factory = newDwParams;
      break;
    case 5:
      factory = newIntRangeParams;
      break;
    case 6:
      factory = newSpHzParams;
      break;
    // Kind 0 and unknown kinds give an empty summary, not an error text.
    default:
      return {};
  }
  // Factories throw on stored parameters they cannot read; catching here limits the damage to one
  // condition's text.
  try {
    return factory(&node.p, entry->c)->text();
  } catch (const kelto::Error&) {
    return kUnreadable;
  }
}

QVariantMap ModuleRegistry::editor(int game, const QString& id) const {
  const ID g = GameOf(game);
  const EditorChoice choice = EditorFor(ModuleTable::Default(), CatalogueOf(g), g, id);
  return {{QStringLiteral("widget"), choice.widget},
          {QStringLiteral("circle"), choice.circle},
          {QStringLiteral("notice"), choice.notice}};
}

// Asks the table directly, without the catalogue: a module that editor() answers with a notice can
// still yield a widget name here.
QString ModuleRegistry::modEdit(int game, const QString& id) const {
  return ModuleTable::Default().modEdit(GameOf(game), id);
}

QString ModuleRegistry::summary(int game, const QVariant& node) const {
  const ID g = GameOf(game);
  // SummaryOf() handles unreadable parameters itself; this catch covers a node that cannot be
  // converted to Params in the first place.
  try {
    return SummaryOf(ModuleTable::Default(), CatalogueOf(g), g, Params::fromMap(FromVariant(node)));
  } catch (const kelto::Error&) {
    return kUnreadable;
  }
}

}  // namespace kelto::app::filter
