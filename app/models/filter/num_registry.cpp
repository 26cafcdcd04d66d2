/*
 * Connects editor module ids to the widget that edits them and to the factory that makes their
 * parameter record. A factory gets the stored record as JSON, or null for a fresh one, plus the
 * module's configuration. Most records ignore the configuration; the ratio and shape records draw
 * on it. AddNumberGameEditors enters a widget and a factory under the same key, so an editor and
 * its record type are found together.
 */
#include "models/filter/num_registry.h"

#include "lib/error.h"
#include "models/filter/match_records.h"
#include "models/filter/shape_records.h"
#include "wire/wire.h"

namespace kelto::app::filter {

namespace {

// Serves the records that need no configuration: a null `p` gives Record::zero(), anything else
// goes through Record::fromMap. A record type must offer both to be used here.
template <typename Record>
std::unique_ptr<ModParams> Plain(const Json* p) {
  return HoldParams(p ? Record::fromMap(*p) : Record::zero());
}

}  // namespace

std::unique_ptr<ModParams> newHmPpDltParams(const Json* p, const Json&) {
  return Plain<HmPpDltParams>(p);
}
std::unique_ptr<ModParams> newHmPpParams(const Json* p, const Json&) { return Plain<HmPpParams>(p); }
std::unique_ptr<ModParams> newDltLsGlParams(const Json* p, const Json&) {
  return Plain<DltLsGlParams>(p);
}
std::unique_ptr<ModParams> newLsGlParams(const Json* p, const Json&) { return Plain<LsGlParams>(p); }
std::unique_ptr<ModParams> newHzFzParams(const Json* p, const Json&) { return Plain<HzFzParams>(p); }
std::unique_ptr<ModParams> newJsParams(const Json* p, const Json&) { return Plain<JsParams>(p); }

// The configuration is parsed only for the zero form, so a stored record reads even when its
// configuration does not.
std::unique_ptr<ModParams> newJoBlParams(const Json* p, const Json& config) {
  if (p) return HoldParams(JoBlParams::fromMap(*p));
  return HoldParams(JoBlParams::zero(BlConfig::fromMap(config).items()));
}

std::unique_ptr<ModParams> newJoXtParams(const Json* p, const Json& config) {
  QStringList classes;
  size_t positions = 0;
  try {
    // Both values are set after the parse has succeeded, so a failed parse leaves no classes and 0
    // positions.
    const XtConfig c = XtConfig::fromMap(config);
    classes = c.v;
    positions = size_t(c.t.size());
  } catch (const kelto::Error&) {
    // A record still reads without its configuration; its classes then show as "?".
  }
  // `positions` sizes the zero form alone; a stored record brings its own. The classes are set
  // afterwards on either form, replacing whatever the record held.
  JoXtParams record = p ? JoXtParams::fromMap(*p) : JoXtParams::zero(positions);
  record.classes = classes;
  return HoldParams(std::move(record));
}

void AddNumberGameEditors(ModuleTable& table) {
  // For modules whose widget or record depends on the game: the key joins id and game, and both
  // tables get the same one.
  auto add = [&](const char* id, ID game, const char* widget, ParamsFactory factory) {
    const QString key = ModuleTable::Key(QString::fromLatin1(id), game);
    table.addEditor(key, QString::fromLatin1(widget));
    table.addParams(key, factory);
  };
  add("hmpp", ID::IdDlt, "DltHmPpWidget", newHmPpDltParams);
  // Shares its record type with the row above; only the widget differs.
  add("hmpp", ID::IdSsq, "SsqHmPpWidget", newHmPpDltParams);
  for (ID g : {ID::IdKl8, ID::IdQlc, ID::Id15x5}) add("hmpp", g, "Kl8HmPpWidget", newHmPpParams);
  add("lhjj", ID::IdKl8, "Kl8LhJjWidget", newHmPpParams);

  add("kjgl", ID::IdDlt, "DltLsGlWidget", newDltLsGlParams);
  add("kjgl", ID::IdSsq, "SsqLsGlWidget", newDltLsGlParams);
  add("kjgl", ID::IdQxc, "QxcLsGlWidget", newDltLsGlParams);
  for (ID g : {ID::IdKl8, ID::IdP3, ID::Id3d, ID::IdP5, ID::Id15x5}) {
    add("kjgl", g, "Kl8LsGlWidget", newLsGlParams);
  }

  for (ID g : {ID::IdQxc, ID::IdP5, ID::IdDlt, ID::IdSsq, ID::IdKl8, ID::IdQlc, ID::Id15x5}) {
    add("hz.g", g, "HzFzWidget", newHzFzParams);
  }

  // These rows use the bare id as key, with no game in it, so one row stands for the module
  // whatever the game. The same holds for the rows below.
  for (const char* id : {"jobl", "dxbl", "zxpp", "emzx"}) {
    table.addEditor(QString::fromLatin1(id), QStringLiteral("JoBlWidget"));
    table.addParams(QString::fromLatin1(id), newJoBlParams);
  }
  for (const char* id : {"joxt", "dxxt", "xt.012lu"}) {
    table.addEditor(QString::fromLatin1(id), QStringLiteral("JoXtWidget"));
    table.addParams(QString::fromLatin1(id), newJoXtParams);
  }
  table.addEditor(QStringLiteral("zygs"), QStringLiteral("JsWidget"));
  table.addParams(QStringLiteral("zygs"), newJsParams);
}

}  // namespace kelto::app::filter
