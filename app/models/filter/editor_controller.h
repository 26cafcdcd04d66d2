#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

#include "lib/json.h"
#include "models/filter/params.h"
#include "wire/game_id.h"

// The contract between a condition node and its editor for the life of one editor dialog,
// and the base of every editor's controller. GUI thread only.
namespace kelto::app::filter {

// Ties one condition node to its editor: the opener gives the node, the module's catalogue
// configuration and the game, and listens to result(); the editor installs the confirm hook
// and, when it supports them, the read and load hooks.
class ParamsController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // The node being edited {m, p, i, e}; "p" absent or null for a node never edited.
  Q_PROPERTY(QVariantMap node READ nodeMap WRITE setNodeMap NOTIFY inputChanged)
  Q_PROPERTY(QVariant config READ configValue WRITE setConfigValue NOTIFY inputChanged)
  Q_PROPERTY(int game READ game WRITE setGame NOTIFY inputChanged)
  Q_PROPERTY(QString title READ title NOTIFY inputChanged)
  Q_PROPERTY(bool hasReadHook READ hasReadHook NOTIFY hooksChanged)
  Q_PROPERTY(bool hasLoadHook READ hasLoadHook NOTIFY hooksChanged)

 public:
  explicit ParamsController(QObject* parent = nullptr) : QObject(parent) {}

  QVariantMap nodeMap() const;
  void setNodeMap(const QVariantMap& node);
  QVariant configValue() const;
  void setConfigValue(const QVariant& config);
  int game() const { return Index(game_); }
  void setGame(int game);
  QString title() const { return node_.i.t; }
  bool hasReadHook() const { return bool(getParams); }
  bool hasLoadHook() const { return bool(setParams); }

  const Params& node() const { return node_; }
  void setNode(Params node);
  const Json& config() const { return config_; }
  void setConfig(Json config);
  ID gameId() const { return game_; }

  // The hooks. The confirm hook hands the editor's record to result() and answers true, or
  // false when the record cannot be confirmed; the read hook gives the editor's current
  // record; the load hook loads a map, or the zero form for nullptr.
  void install(std::function<bool()> pressed, std::function<Json()> read,
               std::function<void(const Json*)> load);

  // The dialog's OK: runs the confirm hook (nothing when none was installed); false when the
  // editor refused it, so the dialog stays open.
  Q_INVOKABLE bool pressed();
  // The read hook's map, null without one.
  Q_INVOKABLE QVariant read() const;
  // Runs the load hook with `map` (null: the zero form); false without one.
  Q_INVOKABLE bool load(const QVariant& map);
  // The history check's tree: a group without tolerance holding a copy of the node (fresh
  // uuid) whose "p" is the read hook's map. Null without a read hook.
  Q_INVOKABLE QVariant checkTree() const;
  Json checkTreeMap() const;

  // The result callback: what the confirm hook hands over, as JSON text so that the record's
  // key order survives (a QVariantMap would sort it).
  void report(const Json& p);
  static QVariantMap ToVariantMap(const Json& map);

 signals:
  void inputChanged();
  void hooksChanged();
  void result(const QString& p);

 private:
  std::function<bool()> onPressed;
  std::function<Json()> getParams;
  std::function<void(const Json*)> setParams;

  Params node_;
  Json config_;
  ID game_ = ID::IdEmpty;
};

// The base of the editors' controllers: owns the working record, made afresh from the node's
// "p" (or the editor's default record) and handed over only by the confirm hook. Setting the
// contract runs init: the full form installs the confirm, read and load hooks, the short form
// only the confirm hook. A stored map that cannot be read opens the default record and sets
// `unreadable`; the node keeps its "p" until OK.
class EditorController : public QObject {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(kelto::app::filter::ParamsController* contract READ contract WRITE setContract
                 NOTIFY contractChanged)
  Q_PROPERTY(QString title READ title NOTIFY contractChanged)
  Q_PROPERTY(bool deleting READ deleting NOTIFY changed)
  Q_PROPERTY(bool unreadable READ unreadable NOTIFY changed)
  // "条件配置有误" when the catalogue entry lacks what the editor needs (no confirm hook is
  // installed then, so OK leaves the node as it was); empty otherwise.
  Q_PROPERTY(QString configError READ configError NOTIFY contractChanged)
  // What keeps the working record from being confirmed, in the editor's words; empty when
  // OK may hand it over.
  Q_PROPERTY(QString refusal READ refusal NOTIFY changed)
  // Counts the loads: controls that keep their own state are made again when it changes.
  Q_PROPERTY(int generation READ generation NOTIFY changed)

 public:
  // The full form of init installs the confirm, read and load hooks; the short one only the
  // confirm hook.
  enum class Form { kFull, kShort };

  explicit EditorController(QObject* parent = nullptr) : QObject(parent) {}

  ParamsController* contract() const { return contract_; }
  void setContract(ParamsController* contract);
  QString title() const { return contract_ ? contract_->title() : QString(); }
  bool deleting() const;
  bool unreadable() const { return unreadable_; }
  QString configError() const { return config_error_; }
  int generation() const { return generation_; }

  // The working record's map.
  Json map() const { return toMap(); }

  // The load hook: `map` null or not a map loads the default record.
  Q_INVOKABLE void setParams(const QVariant& map);
  void setParams(const Json* map);
  virtual QString refusal() const { return {}; }
  // The confirm hook: the working record's map to the contract's result, unless refused.
  Q_INVOKABLE bool onPressed();
  // The keep/delete switch: nothing happens for the value the record has; null is false.
  Q_INVOKABLE void onKeepChange(const QVariant& value);
  // The working record's JSON to the log at its most detailed level (category
  // "kelto.editor", debug); changes nothing.
  Q_INVOKABLE void onChange() const;
  // A position chip: sets the flag and notifies.
  Q_INVOKABLE void onCheckChanged(int index, bool value);

 signals:
  void contractChanged();
  void changed();

 protected:
  virtual Form form() const { return Form::kFull; }
  virtual void parseConfig(const Json& config) { (void)config; }
  // False when parseConfig found the configuration unusable.
  virtual bool configReadable() const { return true; }
  // Makes the working record from `p`, the default record for nullptr; throws kelto::Error
  // when `p` cannot be read.
  virtual void load(const Json* p) = 0;
  virtual Json toMap() const = 0;
  // The record's delete flag, nullptr for a record without one.
  virtual bool* deleteFlag() { return nullptr; }
  // The record's position flags and the configuration's position count, for the repair to
  // one true flag per title; nullptr for a record without them.
  virtual std::vector<bool>* positionFlags() { return nullptr; }
  virtual size_t positionTitles() const { return 0; }
  virtual bool logsCheckChanges() const { return false; }
  // What onChange logs: the record's map unless a record leaves bulky parts out.
  virtual Json logMap() const { return toMap(); }

  void notify() { emit changed(); }

 private:
  void init();

  QPointer<ParamsController> contract_;
  bool unreadable_ = false;
  QString config_error_;
  int generation_ = 0;
};

}  // namespace kelto::app::filter
