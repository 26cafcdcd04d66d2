#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>
#include <vector>

#include "models/base_model.h"
#include "models/filter/bucket_controller.h"
#include "models/filter/bucket_records.h"
#include "services/outcome.h"
#include "wire/rpc.h"

namespace kelto::app {

class Session;
class SettingsModel;

namespace filter {

// The baskets of one game as rows: key, caption ("未命名" when empty), count and before of the
// current step (0 without one), its time as "MM-dd H:mm:ss", selected, and rate ("「25.00%」"
// or empty). GUI thread only.
class BucketListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ANONYMOUS

 public:
  enum Roles { KeyRole = Qt::UserRole + 1, CaptionRole, CountRole, BeforeRole, TimeRole,
               SelectedRole, RateRole };

  explicit BucketListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  const std::vector<BucketItem>& items() const { return items_; }
  void reset(std::vector<BucketItem> items, const QString& selected);
  // Refreshes the selected flags, and the row whose caption changed.
  void select(const QString& selected);
  void renamed(qsizetype row, const QString& caption);

 private:
  std::vector<BucketItem> items_;
  QString selected_;
};

// The code basket of one game: the list of its baskets as the server keeps them, the selected
// basket, and every basket operation, each a POST to /v1/tools/bucket/{id}/<word>. After a
// reply without error the rows show the server's state; an error's message goes to the
// controller's `message`, as does the failure text when a request gets no reply or a reply
// cannot be read; rows and selection then stay as they were. The tool menu's copy, save,
// sort, split and merge of the current step go through /v1/tools/filter/{id}/...; their
// errors are notifications. Requests are not queued; each reply is applied as it arrives.
// GUI thread only.
class BucketModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(kelto::app::filter::BucketController* controller READ controller NOTIFY changed)
  Q_PROPERTY(QAbstractItemModel* items READ items CONSTANT)
  Q_PROPERTY(int count READ count NOTIFY changed)
  Q_PROPERTY(QString selectedKey READ selectedKey NOTIFY changed)
  Q_PROPERTY(bool hasCurrent READ hasCurrent NOTIFY changed)
  // The current step's set key, its count; the selected caption.
  Q_PROPERTY(QString key READ key NOTIFY changed)
  Q_PROPERTY(qint64 currentCount READ currentCount NOTIFY changed)
  Q_PROPERTY(QString caption READ caption NOTIFY changed)
  // The tool menu of the game: [{value, text}], a divider as an empty value; empty when the
  // game has none.
  Q_PROPERTY(QVariantList menu READ menu NOTIFY changed)
  // A list of the game's baskets has arrived since the panel was first shown (or the game
  // last changed).
  Q_PROPERTY(bool listed READ listed NOTIFY changed)

 public:
  // Above this many codes, copying asks first.
  static constexpr qint64 kCopyAskAbove = 100'000;

  explicit BucketModel(QObject* parent = nullptr);
  // Takes its operations back out of the controller, which may outlive it.
  ~BucketModel() override;

  // The client and the settings; the published ones when none are set.
  void setSession(Session* session) { session_ = session; }
  void setSettings(SettingsModel* settings) { settings_ = settings; }

  BucketController* controller() const { return controller_; }
  QAbstractItemModel* items() { return &list_; }
  const std::vector<BucketItem>& baskets() const { return list_.items(); }
  int count() const { return int(list_.items().size()); }
  QString selectedKey() const { return selected_; }
  std::optional<Value> current() const;
  bool hasCurrent() const { return current().has_value(); }
  QString key() const;
  qint64 currentCount() const;
  QString caption() const;
  QVariantList menu() const;
  bool listed() const { return listed_; }
  // The set key of basket `key`'s current step; empty without such a basket or step.
  Q_INVOKABLE QString stepKey(const QString& key) const;
  // Whether set `set` is a step of basket `key` (its current one, or one to undo or redo):
  // the sets the server keeps.
  Q_INVOKABLE bool holdsStep(const QString& key, const QString& set) const;

  // Installs the basket operations into the controller, then queries. Once.
  Q_INVOKABLE void init(kelto::app::filter::BucketController* controller);

  Q_INVOKABLE void query();
  Q_INVOKABLE void add(const QString& key, const QString& id, qint64 no, const QString& t);
  Q_INVOKABLE void undo(const QString& key);
  Q_INVOKABLE void redo(const QString& key);
  Q_INVOKABLE void rename(const QString& key, const QString& t);
  // The route word "delete".
  Q_INVOKABLE void remove(const QString& key);
  // Deletes every basket of the game.
  Q_INVOKABLE void emptyFile();
  Q_INVOKABLE void onChange(const QString& key);
  // An empty step in the selected basket.
  Q_INVOKABLE void clearFile();

  // Copy: whether to ask first, and the question.
  Q_INVOKABLE bool copyNeedsAsking() const { return currentCount() > kCopyAskAbove; }
  Q_INVOKABLE QString copyQuestion() const;
  // Fetches every code of the current step; reports clipboard(text).
  Q_INVOKABLE void copyCodes();
  // "当前号码内容为空!" without codes; with the save dialog switch on reports
  // askSavePath(name, folder); otherwise saves to the composed path.
  Q_INVOKABLE void saveCodes();
  Q_INVOKABLE void saveCodesTo(const QString& path);
  // A tool-menu value other than copy and save: the sorts, split, merge and merge-and-save.
  Q_INVOKABLE void runTool(const QString& value);

  // The time of a step as the rows show it.
  Q_INVOKABLE static QString timeText(const QDateTime& time) { return StepTimeText(time); }

 signals:
  void changed();
  // A transient notification.
  void notify(const QString& text);
  void clipboard(const QString& text);
  void askSavePath(const QString& name, const QString& folder);
  // The box "保存完毕" with one line per text.
  void savedFiles(const QStringList& lines);
  // The unfinished-features box.
  void developing();

 private:
  using Reply = std::function<void(const RpcResult&)>;
  // Posts the envelope with payload `p` (or the literal body {} when null) to the basket
  // route `word`; `done` gets a reply without error.
  void bucket(const QString& word, const Json& p, Reply done);
  // Posts `body` to /v1/tools/filter/{id}/<tail>; errors become notifications.
  void tool(const QString& tail, const std::string& body, Reply done);
  void message(const QString& text);
  void setSelected(const QString& key);
  Session& session();
  SettingsModel& settings();
  void pending(int delta);

  BucketListModel list_;
  QPointer<BucketController> controller_;
  Session* session_ = nullptr;
  SettingsModel* settings_ = nullptr;
  QString selected_;
  bool listed_ = false;
  int pending_ = 0;
  // The lists asked for: only the newest one's reply is shown. Requests travel on several
  // connections, so an older list (one without the basket just added) may arrive last.
  quint64 list_seq_ = 0;
};

}  // namespace filter
}  // namespace kelto::app
