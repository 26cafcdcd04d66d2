#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <optional>
#include <vector>

#include "models/base_model.h"
#include "models/filter/bucket_controller.h"
#include "models/filter/params.h"
#include "wire/filter_records.h"

namespace kelto::app {

class Session;
class Storage;

namespace filter {

// One level of a working tree as rows: uuid, module id, title, and kind: the editor kind "w"
// of the node's entry in the game's catalogue (the group list for the top-level nodes, the
// condition list for a group's conditions), -1 when it has none. The owner tells of its
// changes to `nodes`. GUI thread only.
class FilterTreeModel : public QAbstractListModel {
  Q_OBJECT
  QML_ANONYMOUS

 public:
  enum Roles { UuidRole = Qt::UserRole + 1, ModuleIdRole, TitleRole, KindRole, FirstOwnRole };
  enum class Level { kTop, kConditions };

  FilterTreeModel(const std::vector<Params>& nodes, const ID& game, QObject* parent = nullptr,
                  Level level = Level::kTop)
      : QAbstractListModel(parent), nodes_(nodes), game_(game), level_(level) {}

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  void reset();
  void inserted(int first, int last);
  void appended() { inserted(int(nodes_.size()) - 1, int(nodes_.size()) - 1); }
  void removed(int row);
  void changed(int first, int last, const QList<int>& roles);
  // The kinds may have changed (a catalogue came).
  void refreshed() { changed(0, int(nodes_.size()) - 1, {KindRole}); }

 protected:
  // The node's entry in the catalogue of its level, or nullptr.
  const ModuleInfo* entry(const Params& node) const;

  const std::vector<Params>& nodes_;
  const ID& game_;

 private:
  Level level_;
};

// The state of one filter page: the game and the step-1 choice, the working tree of step 2
// (its top-level nodes in `nodes`; delegates name a node by its uuid), the last run's reply and
// the link to the game's basket. The tree is read from the settings box when the page starts
// (`init`) and written back 1 s after the user's last change and when the model is disposed.
// A read that gets no reply is a failure (shown with a retry) and a stored text that is not a
// JSON object starts one plain group; in both cases nothing is written until the user changes
// the tree. Runs do not overlap: `run` is refused while `running`. Server errors and the texts
// for missing replies go to `message`. GUI thread only.
class FilterModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  // The route's FilterCode map {"lt": value name, "i", "c"}.
  Q_PROPERTY(QVariant argument READ argument WRITE setArgument NOTIFY changed)
  Q_PROPERTY(int game READ game NOTIFY changed)
  Q_PROPERTY(BucketController* controller READ controller CONSTANT)
  Q_PROPERTY(QAbstractItemModel* nodes READ nodes CONSTANT)
  Q_PROPERTY(int count READ count NOTIFY changed)
  Q_PROPERTY(bool running READ running NOTIFY changed)
  Q_PROPERTY(bool narrow READ narrow WRITE setNarrow NOTIFY narrowChanged)
  // False until the stored tree has been read (or found absent or unreadable).
  Q_PROPERTY(bool ready READ ready NOTIFY changed)
  // The group list [{k, n, w}] and the condition list [{k, n, m}] of the game's catalogue.
  Q_PROPERTY(QVariantList groupEntries READ groupEntries NOTIFY catalogueChanged)
  Q_PROPERTY(QVariantList moduleEntries READ moduleEntries NOTIFY catalogueChanged)
  Q_PROPERTY(QString co READ co WRITE onChangeCode NOTIFY changed)
  // What step 1's selection lacks to make a ticket, in the panel's words ("至少选择 …"); empty
  // while it makes one, or when the game has no panel. A run with a lack and no basket step
  // to filter is refused with it.
  Q_PROPERTY(QString sourceHint READ sourceHint WRITE setSourceHint NOTIFY sourceHintChanged)
  Q_PROPERTY(QString sp READ sp WRITE setSp NOTIFY changed)
  Q_PROPERTY(QString od READ od WRITE onChangeOdds NOTIFY changed)
  // The issue of step 1, 0 when none.
  Q_PROPERTY(qint64 ss READ ss WRITE setSs NOTIFY changed)
  // The one-time tip's name (ID text + ".filter") and its stored key ("tip." + name).
  Q_PROPERTY(QString tipName READ tipName NOTIFY changed)
  Q_PROPERTY(QString tipKey READ tipKey NOTIFY changed)
  // The last run's count, -1 before one.
  Q_PROPERTY(qint64 resultCount READ resultCount NOTIFY changed)

 public:
  static constexpr int kSaveDelayMs = 1000;

  explicit FilterModel(QObject* parent = nullptr);
  // Disposes, when that has not been done.
  ~FilterModel() override;

  // The client and the store; the published ones when none are set.
  void setSession(Session* session) {
    session_ = session;
    controller_.setSession(session);
  }
  void setStorage(Storage* storage) { storage_ = storage; }

  QVariant argument() const { return argument_; }
  void setArgument(const QVariant& argument);
  ID gameId() const { return code_.lt; }
  // The step-1 ticket: game, issue and ticket text.
  const FilterCode& code() const { return code_; }
  int game() const { return Index(code_.lt); }
  BucketController* controller() { return &controller_; }
  QAbstractItemModel* nodes() { return &tree_; }
  int count() const { return int(module_.size()); }
  bool running() const { return running_; }
  bool narrow() const { return narrow_; }
  void setNarrow(bool narrow);
  bool ready() const { return ready_; }
  QVariantList groupEntries() const;
  QVariantList moduleEntries() const;
  QString co() const { return co_; }
  QString sourceHint() const { return sourceHint_; }
  void setSourceHint(const QString& text);
  QString sp() const { return sp_; }
  void setSp(const QString& sp);
  QString od() const { return od_; }
  qint64 ss() const { return ss_.value_or(0); }
  void setSs(qint64 ss);
  QString tipName() const;
  QString tipKey() const;
  qint64 resultCount() const { return filterResult_ ? filterResult_->no : -1; }
  const std::optional<FilterResult>& filterResult() const { return filterResult_; }
  const std::vector<Params>& module() const { return module_; }

  // The store key: "f_" + the game's ID text.
  QString cfgKey() const;
  // The root node: operation "", "p" the top-level node maps in order.
  Params getParams() const;
  // getParams as JSON text.
  Q_INVOKABLE QString treeText() const;
  // The run request's JSON text.
  Q_INVOKABLE QString filterParams() const;

  // Reads the stored tree, then the catalogue. Once.
  Q_INVOKABLE void init();
  // After a failed read: reads again.
  Q_INVOKABLE void retry();
  Q_INVOKABLE void addGroup(const QString& id);
  // Removes every top-level node with that uuid; notifies even when there is none.
  Q_INVOKABLE void removeGroup(const QString& uuid);
  Q_INVOKABLE void clear();
  // A saved tree chosen by the user: installed as the working tree.
  Q_INVOKABLE void loadTree(const QVariant& tree);
  // The node {m, p, i, e} of the top-level node with that uuid as JSON text (a QVariantMap
  // would sort the members); "" when none.
  Q_INVOKABLE QString node(const QString& uuid) const;
  // Replaces the first top-level node with that uuid by the node in the JSON text `node`,
  // members in the order written (keeping the uuid); nothing when there is none or it does not
  // read. Does not notify.
  Q_INVOKABLE void onParamsChanged(const QString& uuid, const QString& node);
  // The catalogue configuration "c" of a module, looked up in the condition list, then in the
  // group list; null when neither has it.
  Q_INVOKABLE QVariant moduleConfig(const QString& id) const;
  // The configuration a new node's editor of module `id` opens on, for a real-range condition
  // whose range the page's odds set ("s" in its catalogue configuration): the catalogue's,
  // with "r" the range the server answers over the page's odds, SP table and ticket (the
  // least and largest value over every code the game can form under them), or, when it
  // answers none, "e" the reason. Answered by editorConfigReady(request, config), `request`
  // the number returned here.
  Q_INVOKABLE int askEditorConfig(const QString& id);
  Q_INVOKABLE void run();
  // The question before step 1 switches to another keno play while the basket's current step
  // holds tickets (of the play they were made in); empty when it holds none.
  Q_INVOKABLE QString playSwitchQuestion() const;
  // An empty step in the selected basket when its current step holds tickets, so that a run
  // filters step 1's ticket; the old step stays an undo away.
  Q_INVOKABLE void startNewStep();
  // Stores the working tree as a new saved set under `name`.
  Q_INVOKABLE void saveSet(const QString& name);
  Q_INVOKABLE void loadCode();
  Q_INVOKABLE void onPageChanged();
  Q_INVOKABLE void clearFile();
  Q_INVOKABLE void onChangeCode(const QString& text);
  Q_INVOKABLE void onChangeOdds(const QString& text);
  Q_INVOKABLE void setLt(int game);
  Q_INVOKABLE void updateFilterCode(const QVariant& code);
  Q_INVOKABLE void loadModuleInfo();
  // Writes the tree unless nothing may be written (see the class comment). Once.
  Q_INVOKABLE void dispose();
  Q_INVOKABLE static int getDcID(const QString& code);

  // For the group cards: the top-level node with that uuid, null when none.
  const Params* find(const QString& uuid) const;
  // Replaces the top-level node of the same uuid, as onParamsChanged.
  void replace(const Params& node);

 signals:
  void changed();
  void narrowChanged();
  void catalogueChanged();
  void sourceHintChanged();
  void editorConfigReady(int request, const QVariant& config);
  // A notification for the page, shown `seconds` seconds.
  void message(const QString& text, int seconds);
  // A run has ended on a narrow window: step 2's header into view.
  void scrollToFilter();

 private:
  enum class Read { kPending, kRead, kFailed, kUnreadable };

  void readCfg();
  // Installs a tree read from the store or chosen by the user; none starts one plain group.
  void loadCfg(const Json* map);
  void saveCfg();
  void touched();
  bool mayWrite() const { return touched_ || read_ == Read::kRead; }
  void setRunning(bool running);
  // The selected basket's current step is a stored set with codes: a run filters it.
  bool basketHoldsCodes() const;
  void showError(const QString& text, int seconds = 3) { emit message(text, seconds); }
  Session& session();
  Storage& storage();

  QVariant argument_;
  FilterCode code_;
  QString co_;
  QString sourceHint_;
  QString sp_;
  QString od_;
  std::optional<qint64> ss_;
  std::vector<Params> module_;
  std::optional<FilterResult> filterResult_;
  BucketController controller_;
  FilterTreeModel tree_;
  QTimer save_timer_;
  qint64 pageStart_ = 0;
  qint64 pageCount_ = 5;
  int configRequests_ = 0;
  bool running_ = false;
  bool narrow_ = false;
  bool ready_ = false;
  bool inited_ = false;
  bool disposed_ = false;
  bool touched_ = false;
  Read read_ = Read::kPending;
  // The text of this model's last write: the same tree is not written twice.
  QString written_;
  Session* session_ = nullptr;
  Storage* storage_ = nullptr;
};

}  // namespace filter
}  // namespace kelto::app
