#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <QVariant>
#include <map>
#include <memory>

#include "models/filter/editor_records.h"
#include "models/filter/module_catalogue.h"
#include "models/filter/params.h"
#include "wire/game_id.h"

// The user interface's registry of condition modules: which editor a condition opens and
// which record makes its summary on the group card. The kinds 2 to 6 have fixed editors and
// records; the kind-1 modules are looked up in two tables keyed by module id, optionally
// refined by game ("<id>.<ID text>").
namespace kelto::app::filter {

// The record of a stored "p" (or its zero form for nullptr) and the module's configuration.
// Throws kelto::Error when the map cannot be read.
using ParamsFactory = std::unique_ptr<ModParams> (*)(const Json* p, const Json& config);

std::unique_ptr<ModParams> newHzParams(const Json* p, const Json& config);
std::unique_ptr<ModParams> newDwParams(const Json* p, const Json& config);
std::unique_ptr<ModParams> newIntRangeParams(const Json* p, const Json& config);
std::unique_ptr<ModParams> newSpHzParams(const Json* p, const Json& config);
std::unique_ptr<ModParams> newZoneParams(const Json* p, const Json& config);

// The kind-1 tables: editor (the QML type name of its widget) and record factory per key.
// Built once; read-only afterwards, so safe for concurrent readers.
class ModuleTable {
 public:
  void addEditor(const QString& key, const QString& widget) { edit_[key] = widget; }
  void addParams(const QString& key, ParamsFactory factory) { params_[key] = factory; }

  // The game-refined key first, then the id alone; empty when neither has an editor.
  QString modEdit(ID game, const QString& id) const;
  // The id alone first, then the game-refined key; newHzParams when neither is present.
  ParamsFactory modParams(ID game, const QString& id) const;

  static QString Key(const QString& id, ID game);
  // The rows of the editors built so far.
  static const ModuleTable& Default();

 private:
  std::map<QString, QString> edit_;
  std::map<QString, ParamsFactory> params_;
};

// What the group card does with a condition: its editor (widget and ball shape), or the
// notice it shows in place of one.
struct EditorChoice {
  QString widget;
  bool circle = true;
  // "💥未知条件💥" for a module the catalogue does not know or an unknown kind,
  // "暂时无设置界面" for a kind-1 module without an editor; empty for kind 0 and editors.
  QString notice;
};

EditorChoice EditorFor(const ModuleTable& table, const Catalogue& catalogue, ID game,
                       const QString& id);

// The card's summary of a node: empty without "p" or without a record for its kind,
// "⚠ 参数无法读取" when the stored map cannot be read.
QString SummaryOf(const ModuleTable& table, const Catalogue& catalogue, ID game,
                  const Params& node);

inline const QString kUnknownCondition = QStringLiteral("💥未知条件💥");
inline const QString kNoEditor = QStringLiteral("暂时无设置界面");
inline const QString kUnreadable = QStringLiteral("⚠ 参数无法读取");

// The registry for QML over the default tables and the loaded catalogues. GUI thread only.
class ModuleRegistry : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  explicit ModuleRegistry(QObject* parent = nullptr) : QObject(parent) {}

  // {widget, circle, notice}.
  Q_INVOKABLE QVariantMap editor(int game, const QString& id) const;
  Q_INVOKABLE QString modEdit(int game, const QString& id) const;
  // `node` a condition node map {m, p, ...}.
  Q_INVOKABLE QString summary(int game, const QVariant& node) const;
};

}  // namespace kelto::app::filter
