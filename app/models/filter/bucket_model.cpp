/*
 * Keeps a local copy of a game's baskets and turns user actions into requests whose replies update
 * that copy. init() must come first: it stores the controller, without which no request is sent,
 * installs the operations and asks for the first list. Basket routes go through bucket() and
 * filter routes through tool(); both count open requests in pending_ and catch what a reply
 * handler throws. Operations that change a step ask for the whole list again, while rename, delete
 * and clear edit the rows locally once the server has agreed. The selected key is held here and in
 * list_, so the two have to be changed together.
 */
#include "models/filter/bucket_model.h"

#include <algorithm>
#include <exception>

#include "models/filter/params.h"
#include "models/shell/model_singletons.h"
#include "models/shell/settings_model.h"
#include "services/qml_singletons.h"
#include "services/session.h"
#include "wire/wire.h"

namespace kelto::app::filter {

namespace {

bool HasListTools(ID game) {
  switch (game) {
    case ID::Id3d:
    case ID::IdP3:
    case ID::IdP5:
    case ID::IdQxc:
    case ID::IdJqc:
    case ID::IdBqc:
    case ID::IdZc14:
    case ID::IdRx9:
      return true;
    default:
      return false;
  }
}

// The games with list tools and four more. The default branch asks HasListTools(), so a game added
// there gains the distribution entry as well.
bool HasDistribution(ID game) {
  switch (game) {
    case ID::IdDlt:
    case ID::IdSsq:
    case ID::IdQlc:
    case ID::Id15x5:
      return true;
    default:
      return HasListTools(game);
  }
}

QVariantMap Entry(const char* value, const char* text) {
  return {{QStringLiteral("value"), QString::fromUtf8(value)},
          {QStringLiteral("text"), QString::fromUtf8(text)}};
}

// The menu values that serve unchanged as route tail and envelope name in runTool().
// "code/merge/save" is left out because its request also needs a folder and a file name prefix.
const QStringList& ListTails() {
  static const QStringList kTails = {
      QStringLiteral("code/sort/asc"),        QStringLiteral("code/sort/desc"),
      QStringLiteral("code/sort/asc/count"),  QStringLiteral("code/sort/desc/count"),
      QStringLiteral("code/split"),           QStringLiteral("code/merge")};
  return kTails;
}

}  // namespace

int BucketListModel::rowCount(const QModelIndex& parent) const {
  // A flat list: rows have no children, so a valid parent answers 0.
  return parent.isValid() ? 0 : int(items_.size());
}

QVariant BucketListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(items_.size())) return {};
  // A basket may have no current step, which is why the step's roles below test item.i and fall
  // back to 0 or an empty text.
  const BucketItem& item = items_[size_t(index.row())];
  switch (role) {
    case KeyRole:
      return item.k;
    case CaptionRole:
      return item.caption();
    case CountRole:
      return item.i ? item.i->c : 0;
    case BeforeRole:
      return item.i ? item.i->b : 0;
    case TimeRole:
      return item.i ? StepTimeText(item.i->t) : QString();
    case SelectedRole:
      return item.k == selected_;
    case RateRole:
      return item.i ? item.i->rate() : QString();
    default:
      return {};
  }
}

QHash<int, QByteArray> BucketListModel::roleNames() const {
  return {{KeyRole, "key"},       {CaptionRole, "caption"},   {CountRole, "count"},
          {BeforeRole, "before"}, {TimeRole, "time"},         {SelectedRole, "selected"},
          {RateRole, "rate"}};
}

// Rows and selection change inside one model reset, so a view never reads new rows against the old
// selected key.
void BucketListModel::reset(std::vector<BucketItem> items, const QString& selected) {
  beginResetModel();
  items_ = std::move(items);
  selected_ = selected;
  endResetModel();
}

void BucketListModel::select(const QString& selected) {
  if (selected == selected_) return;
  selected_ = selected;
  // Both the row that loses the flag and the one that gains it change, so the whole range is
  // reported. Without rows there is no valid range to report.
  if (!items_.empty()) emit dataChanged(index(0), index(int(items_.size()) - 1), {SelectedRole});
}

// `row` must be a valid position in items(); it is not checked here.
void BucketListModel::renamed(qsizetype row, const QString& caption) {
  items_[size_t(row)].c = caption;
  emit dataChanged(index(int(row)), index(int(row)), {CaptionRole});
}

BucketModel::BucketModel(QObject* parent) : BaseModel(parent) {}

BucketModel::~BucketModel() {
  // The hooks hold a plain `this`, so leaving them installed would let the controller call a
  // destroyed model. The QPointer is null when the controller went first.
  if (controller_) controller_->install({});
}

Session& BucketModel::session() { return SessionOrPublished(session_); }

SettingsModel& BucketModel::settings() {
  // Looked up at first use and then kept. Either setSettings() or the published model must be in
  // place before a save or a merge-and-save needs it.
  if (!settings_) settings_ = PublishedSettings();
  Q_ASSERT(settings_);
  return *settings_;
}

// Answers a copy, so callers may keep the step while the list is replaced. It is empty both when
// no row has the selected key and when that basket has no step.
std::optional<Value> BucketModel::current() const {
  for (const BucketItem& item : list_.items()) {
    if (item.k == selected_) return item.i;
  }
  return std::nullopt;
}

QString BucketModel::key() const { return stepKey(selected_); }

bool BucketModel::holdsStep(const QString& key, const QString& set) const {
  const auto is = [&](const Value& step) { return step.k == set; };
  for (const BucketItem& item : list_.items()) {
    // The first basket with this key decides; the search does not go on to other baskets.
    if (item.k == key)
      return (item.i && is(*item.i)) || std::any_of(item.u.begin(), item.u.end(), is) ||
             std::any_of(item.r.begin(), item.r.end(), is);
  }
  return false;
}

QString BucketModel::stepKey(const QString& key) const {
  for (const BucketItem& item : list_.items()) {
    if (item.k == key) return item.i ? item.i->k : QString();
  }
  return {};
}

qint64 BucketModel::currentCount() const {
  const auto step = current();
  return step ? step->c : 0;
}

QString BucketModel::caption() const {
  for (const BucketItem& item : list_.items()) {
    if (item.k == selected_) return item.caption();
  }
  return {};
}

// The length depends on the game: Id3d gets 13 entries (3 basic, 1 distribution, 9 for the list
// tools with their 2 dividers), IdSsq gets 4, and a game in neither group gets 3.
QVariantList BucketModel::menu() const {
  if (!controller_) return {};
  const ID game = controller_->game();
  if (game == ID::IdDcSf || game == ID::IdDcSpf) return {};
  QVariantList out = {Entry("code.copy", "复制号码"), Entry("code.save", "保存号码"),
                      Entry("code.hit", "中奖查询")};
  if (HasDistribution(game)) out.append(Entry("code.dis", "号码分布"));
  if (HasListTools(game)) {
    out.append(Entry("", ""));
    out.append(Entry("code/sort/asc", "字符 - 升序"));
    out.append(Entry("code/sort/desc", "字符 - 降序"));
    out.append(Entry("code/sort/asc/count", "注数 - 升序"));
    out.append(Entry("code/sort/desc/count", "注数 - 降序"));
    out.append(Entry("", ""));
    out.append(Entry("code/split", "分解复式"));
    out.append(Entry("code/merge", "合成复式"));
    out.append(Entry("code/merge/save", "按复式注数分存"));
  }
  return out;
}

void BucketModel::init(BucketController* controller) {
  // A second call is ignored while the first controller lives, so the hooks and the signal
  // connection are not set up twice.
  if (controller_ || !controller) return;
  // Has to be stored before query() below, because bucket() returns at once without a controller.
  controller_ = controller;
  controller->install(BucketController::Hooks{
      [this] { query(); },
      [this](const QString& key, const QString& id, qint64 no, const QString& t) {
        add(key, id, no, t);
      },
      [this] { return selected_; },
      [this] { return current(); },
      [this] { return caption(); },
      [this](const QString& key) { undo(key); },
      [this](const QString& key) { redo(key); },
      [this](const QString& key, const QString& t) { rename(key, t); },
  });
  connect(controller, &BucketController::lotChanged, this, [this] {
    // Only the flag is cleared here; rows and selection stay until a later query() is answered.
    listed_ = false;  // until the other game's baskets arrive
    emit changed();
  });
  emit changed();
  query();
}

// Counts open requests rather than keeping a flag: with two overlapping ones the count goes 1, 2,
// 1, 0, and busy ends with the last reply. Each +1 needs its -1 in the reply handler.
void BucketModel::pending(int delta) {
  pending_ += delta;
  setBusy(pending_ > 0);
}

// A reply can arrive after the controller is gone, hence the test.
void BucketModel::message(const QString& text) {
  if (controller_) emit controller_->message(text);
}

// Updates both copies of the key but does not emit changed(); the caller does.
void BucketModel::setSelected(const QString& key) {
  selected_ = key;
  list_.select(key);
}

// The shared path of the basket routes. The game is read when the request is sent, and `done` runs
// only for a reply without an error.
void BucketModel::bucket(const QString& word, const Json& p, Reply done) {
  if (!controller_) return;
  QString body = QStringLiteral("{}");
  if (!p.is_null()) {
    Params envelope = Params::empty();
    envelope.p = p;
    body = wire::ToQ(envelope.toJson());
  }
  pending(1);
  session().queryToolsApi(
      QStringLiteral("bucket/%1/%2").arg(controller_->lot()).arg(word), body, this,
      [this, done = std::move(done)](Outcome<RpcResult> reply) {
        // Comes before every early return, since a skipped decrement would leave the model busy
        // for good.
        pending(-1);
        if (!reply.ok()) return message(FailedRequestText());
        if (reply.value().error) return message(reply.value().error->message);
        try {
          // The handler may throw while it reads the reply. query() therefore parses the rows
          // before it touches any member, so an unreadable list leaves rows and selection
          // unchanged.
          done(reply.value());
        } catch (const std::exception&) {
          message(FailedRequestText());
        }
      });
}

void BucketModel::query() {
  const quint64 seq = ++list_seq_;
  bucket(QStringLiteral("list"), nullptr, [this, seq](const RpcResult& reply) {
    // With lists 1 and 2 asked for, list_seq_ is 2, so reply 1 is dropped whether it arrives
    // before or after reply 2.
    if (seq != list_seq_) return;  // a newer list has been asked for
    std::vector<BucketItem> items;
    if (reply.result)
      items = wire::List<BucketItem>(*reply.result,
                                     [](const Json& map) { return BucketItem::fromMap(map); });
    QString selected = selected_;
    const bool found = std::any_of(items.begin(), items.end(),
                                   [&](const BucketItem& item) { return item.k == selected; });
    // A selection that is still listed is kept. Otherwise the last basket is taken: with "b"
    // selected, a list of "a" and "c" selects "c". The key is copied before the rows are moved
    // away below.
    if (!items.empty() && !found) selected = items.back().k;
    selected_ = selected;
    list_.reset(std::move(items), selected);
    listed_ = true;
    emit changed();
  });
}

void BucketModel::add(const QString& key, const QString& id, qint64 no, const QString& t) {
  const Json p = Json::object(
      {{"key", wire::ToStd(key)}, {"id", wire::ToStd(id)}, {"no", no}, {"t", wire::ToStd(t)}});
  bucket(QStringLiteral("add"), p, [this, key](const RpcResult&) {
    // An empty key means a new basket. With the selection cleared, query() finds no match and
    // selects the last basket of the fresh list. This waits for the reply, so a failed add keeps
    // the selection.
    if (key.isEmpty()) selected_.clear();
    query();
  });
}

void BucketModel::undo(const QString& key) {
  // The new current step is not worked out locally; the list is fetched again to show what the
  // server made of it.
  bucket(QStringLiteral("undo"), Json::object({{"key", wire::ToStd(key)}}),
         [this](const RpcResult&) { query(); });
}

void BucketModel::redo(const QString& key) {
  bucket(QStringLiteral("redo"), Json::object({{"key", wire::ToStd(key)}}),
         [this](const RpcResult&) { query(); });
}

void BucketModel::rename(const QString& key, const QString& t) {
  const Json p = Json::object({{"key", wire::ToStd(key)}, {"t", wire::ToStd(t)}});
  bucket(QStringLiteral("rename"), p, [this, key, t](const RpcResult&) {
    // The row is looked up when the reply arrives, because the list may have been replaced
    // meanwhile. A basket that is no longer listed is skipped.
    const auto& items = list_.items();
    for (size_t row = 0; row < items.size(); ++row) {
      if (items[row].k == key) {
        list_.renamed(qsizetype(row), t);
        break;
      }
    }
    emit changed();
  });
}

void BucketModel::remove(const QString& key) {
  bucket(QStringLiteral("delete"), Json::object({{"key", wire::ToStd(key)}}),
         [this, key](const RpcResult&) {
           std::vector<BucketItem> items;
           for (const BucketItem& item : list_.items()) {
             if (item.k != key) items.push_back(item);
           }
           // The last remaining basket becomes selected, whichever one was removed: with "a"
           // selected among "a", "b" and "c", removing "b" selects "c". The key has to be read
           // before the rows are moved into reset().
           if (!items.empty()) selected_ = items.back().k;
           list_.reset(std::move(items), selected_);
           emit changed();
         });
}

void BucketModel::emptyFile() {
  bucket(QStringLiteral("clear"), nullptr, [this](const RpcResult&) {
    selected_.clear();
    list_.reset({}, selected_);
    emit changed();
  });
}

// Selecting is local: no request is sent, and the next query() keeps the key as long as it is
// listed.
void BucketModel::onChange(const QString& key) {
  if (key == selected_) return;
  setSelected(key);
  emit changed();
}

// Goes through add() with an empty set key and count 0. Without a selection the key is empty too,
// which creates a basket.
void BucketModel::clearFile() { add(selected_, QString(), 0, QString()); }

QString BucketModel::copyQuestion() const {
  return QStringLiteral("共 %1 行号码，确定复制到剪贴板？").arg(currentCount());
}

// Like bucket(), but the caller supplies the finished envelope, and errors go out as this model's
// own notify() instead of the controller's message.
void BucketModel::tool(const QString& tail, const std::string& body, Reply done) {
  if (!controller_) return;
  pending(1);
  session().Filter(controller_->game(), tail, wire::ToQ(body), this,
                   [this, done = std::move(done)](Outcome<RpcResult> reply) {
                     pending(-1);
                     if (!reply.ok()) return emit notify(FailedRequestText());
                     if (reply.value().error) return emit notify(reply.value().error->message);
                     try {
                       done(reply.value());
                     } catch (const std::exception&) {
                       emit notify(FailedRequestText());
                     }
                   });
}

void BucketModel::copyCodes() {
  const auto step = current();
  if (!step) return;
  Params body = Params::empty(QStringLiteral("c"));
  // Offset 0 with page size 0 asks for the whole set in one reply instead of a page.
  body.p = Json::object({{"f", wire::ToStd(step->k)}, {"o", 0}, {"c", 0}});
  tool(QStringLiteral("code"), body.toJson(), [this](const RpcResult& reply) {
    const FilterResult result = FilterResult::fromMap(reply.result.value_or(Json()));
    emit clipboard(result.co.join(u'\n'));
  });
}

void BucketModel::saveCodes() {
  const auto step = current();
  if (!step || step->c == 0) return emit notify(QStringLiteral("当前号码内容为空!"));
  const qint64 issue = controller_->issue();
  // With the dialog on, saving stops after the suggestion is sent out; the chosen path comes back
  // through saveCodesTo().
  if (settings().checkFilterSaveFileDlg()) {
    emit askSavePath(settings().files().newFilterFileName(controller_->game(), step->c, caption(),
                                                          QStringLiteral(".txt"), issue),
                     settings().property("lastSaveFolder").toString());
    return;
  }
  QString path;
  // Composing the path can throw; the exception's own text is shown and nothing is sent.
  try {
    path = settings().files().newFilterPathName(controller_->game(), step->c, caption(), issue);
  } catch (const std::exception& e) {
    return emit notify(QString::fromUtf8(e.what()));
  }
  saveCodesTo(path);
}

void BucketModel::saveCodesTo(const QString& path) {
  // The step is read again rather than handed over by saveCodes(), since the selection can change
  // while a save dialog is open. What is saved is the step current at this call.
  const auto step = current();
  if (!step || step->c == 0) return emit notify(QStringLiteral("当前号码内容为空!"));
  Params body = Params::empty(QStringLiteral("s"));
  // The request carries only the set key and the path, not the codes, and the name shown
  // afterwards is the one in the reply.
  body.p = Json::object({{"f", wire::ToStd(step->k)}, {"n", wire::ToStd(path)}});
  tool(QStringLiteral("code"), body.toJson(), [this](const RpcResult& reply) {
    const Json result = reply.result.value_or(Json());
    wire::RequireObject(result, "the save reply");
    emit notify(QStringLiteral("💡 文件保存完毕!\n") + wire::RequireText(result, "file"));
  });
}

void BucketModel::runTool(const QString& value) {
  const auto step = current();
  if (!step || !controller_) return;
  FileCode fi;
  fi.b = selected_;
  // The set is named by its stored key, so no code lines are sent, unlike an import.
  fi.f = step->k;
  if (ListTails().contains(value)) {
    Params body = Params::empty(value);
    body.p = Json::object({{"fi", fi.toMap()}});
    // The reply's content is not used; the fresh list shows the resulting step.
    tool(value, body.toJson(), [this](const RpcResult&) { query(); });
    return;
  }
  if (value == u"code/merge/save") {
    QString folder;
    try {
      // The folder is obtained before the request because its path is part of the payload. If that
      // throws, the text is shown and nothing is sent.
      folder = settings().files().newPathName(QStringLiteral("单式合并"));
    } catch (const std::exception& e) {
      return emit notify(QString::fromUtf8(e.what()));
    }
    Params body = Params::empty(value);
    body.p = Json::object({{"fi", fi.toMap()},
                           {"path", wire::ToStd(folder)},
                           {"file", wire::ToStd(settings().files().newFilterFileNamePrefix(
                                        controller_->game(), caption()))}});
    tool(value, body.toJson(), [this](const RpcResult& reply) {
      // The reply is held here: the Require* helpers answer a reference to their argument.
      const Json list = reply.result.value_or(Json::array());
      QStringList lines;
      for (const Json& t : wire::RequireArray(list, "the list")) {
        lines.append(wire::RequireTextValue(t, "a saved file"));
      }
      // Runs after the whole reply has been read: an entry that is not text throws above, and then
      // neither the list is refreshed nor the box shown.
      query();
      emit savedFiles(lines);
    });
    return;
  }
  // Reached by values without a branch here, such as "code.dis" or "code.hit".
  emit developing();
}

}  // namespace kelto::app::filter
