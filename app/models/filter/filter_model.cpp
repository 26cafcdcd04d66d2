/*
 * Holds one game's tree of filter conditions and moves it between storage, the editors and the
 * session that runs the filter. The list model works on the same node vector, so a change to the
 * vector is followed by a call that tells the views. init() reads the stored tree, loadCfg() turns
 * it into nodes and then asks for the game's catalogue, and user edits pass through touched(),
 * which starts a delayed save. run() packs tree, ticket, basket step and odds into one request and
 * keeps the reply as the current result.
 */
#include "models/filter/filter_model.h"

#include <QLoggingCategory>
#include <algorithm>
#include <exception>

#include "lib/error.h"
#include "models/filter/filter_fields.h"
#include "models/filter/module_catalogue.h"
#include "models/filter/settings_api.h"
#include "services/qml_singletons.h"
#include "services/session.h"
#include "services/settings_key.h"
#include "services/storage.h"
#include "wire/wire.h"

Q_LOGGING_CATEGORY(lcFilterModel, "kelto.filter.model")

namespace kelto::app::filter {

namespace {

// Groups carry their kind under "w"; conditions carry "m" in its place, so a reader of the map
// must know which list it came from.
QVariantMap Entry(const ModuleInfo& m, bool with_kind) {
  QVariantMap out{{QStringLiteral("k"), m.k}, {QStringLiteral("n"), m.h.n}};
  if (with_kind) {
    out.insert(QStringLiteral("w"), m.w);
  } else {
    out.insert(QStringLiteral("m"), m.h.m);
  }
  return out;
}

}  // namespace

int FilterTreeModel::rowCount(const QModelIndex& parent) const {
  // The list is flat: a valid parent is itself a row and has no children.
  return parent.isValid() ? 0 : int(nodes_.size());
}

// The level decides which half of the catalogue is searched. The result is null when the catalogue
// does not know the id, for example before it has arrived.
const ModuleInfo* FilterTreeModel::entry(const Params& node) const {
  const auto& catalogue = CatalogueOf(game_);
  return level_ == Level::kTop ? catalogue.group(node.m) : catalogue.module(node.m);
}

QVariant FilterTreeModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(nodes_.size())) return {};
  const Params& node = nodes_[size_t(index.row())];
  switch (role) {
    case UuidRole:
      return node.uuid.toString(QUuid::WithoutBraces);
    case ModuleIdRole:
      return node.m;
    case TitleRole:
      return node.i.t;
    case KindRole: {
      const ModuleInfo* found = entry(node);
      // -1 stands for an id without a catalogue entry. It differs from kind 0, which is a real
      // kind.
      return found ? int(found->w) : -1;
    }
    default:
      return {};
  }
}

QHash<int, QByteArray> FilterTreeModel::roleNames() const {
  return {{UuidRole, "uuid"}, {ModuleIdRole, "moduleId"}, {TitleRole, "title"}, {KindRole, "kind"}};
}

void FilterTreeModel::reset() {
  beginResetModel();
  endResetModel();
}

void FilterTreeModel::inserted(int first, int last) {
  beginInsertRows({}, first, last);
  endInsertRows();
}

void FilterTreeModel::removed(int row) {
  beginRemoveRows({}, row, row);
  endRemoveRows();
}

void FilterTreeModel::changed(int first, int last, const QList<int>& roles) {
  // A refresh over an empty list would run from 0 to -1; the check keeps such a range from being
  // reported.
  if (first <= last) emit dataChanged(index(first), index(last), roles);
}

FilterModel::FilterModel(QObject* parent)
    : BaseModel(parent), tree_(module_, code_.lt, this) {
  // A single shot that touched() restarts: a burst of edits ends in one write, kSaveDelayMs after
  // the last of them.
  save_timer_.setSingleShot(true);
  save_timer_.setInterval(kSaveDelayMs);
  connect(&save_timer_, &QTimer::timeout, this, &FilterModel::saveCfg);
}

FilterModel::~FilterModel() { dispose(); }

Session& FilterModel::session() { return SessionOrPublished(session_); }

Storage& FilterModel::storage() { return StorageOrPublished(storage_); }

void FilterModel::setArgument(const QVariant& argument) {
  argument_ = argument;
  const Json map = FromVariant(argument);
  // A map that does not read as a filter code may still name a game under "id". If that index is
  // unknown too, the default code stays. The controller is set up after both paths, so it sees the
  // final game.
  try {
    code_ = FilterCode::fromMap(map);
  } catch (const kelto::Error&) {
    // A bare game index (the self-test's sample) or nothing readable: the game alone.
    code_ = FilterCode{};
    if (map.is_object()) {
      if (const auto game = GameFromIndex(wire::IntOr(map, "id", 0))) code_.lt = *game;
    }
  }
  controller_.setLot(Index(code_.lt));
  controller_.setIssue(ss());
  emit changed();
}

void FilterModel::setNarrow(bool narrow) {
  if (narrow_ == narrow) return;
  narrow_ = narrow;
  emit narrowChanged();
}

QVariantList FilterModel::groupEntries() const {
  QVariantList out;
  for (const ModuleInfo& m : CatalogueOf(code_.lt).modListGroup) out.append(Entry(m, true));
  return out;
}

QVariantList FilterModel::moduleEntries() const {
  QVariantList out;
  for (const ModuleInfo& m : CatalogueOf(code_.lt).modList) out.append(Entry(m, false));
  return out;
}

void FilterModel::setSp(const QString& sp) {
  if (sp_ == sp) return;
  sp_ = sp;
  emit changed();
}

void FilterModel::setSs(qint64 ss) {
  ss_ = ss;
  controller_.setIssue(ss);
  emit changed();
}

QString FilterModel::tipName() const { return SettingsKey::filterTip(code_.lt); }

QString FilterModel::tipKey() const { return SettingsKey::tip(tipName()); }

QString FilterModel::cfgKey() const { return SettingsKey::filterTree(code_.lt); }

// The root is built afresh from the nodes at each call. Its "p" starts as an array, so an empty
// tree is written as [] and loads again as an empty tree.
Params FilterModel::getParams() const {
  Params root = Params::empty();
  root.p = Json::array();
  for (const Params& node : module_) root.p.push_back(node.toMap());
  return root;
}

QString FilterModel::treeText() const { return wire::ToQ(getParams().toJson()); }

QString FilterModel::filterParams() const {
  Params request = Params::empty(QStringLiteral("f"));
  const std::optional<Value> current = controller_.current();
  FilterParams p;
  p.co = co_;
  p.cn = getParams();
  p.fi.b = controller_.bid();
  // The basket step is named as the source when it has a key and at least one line. In other cases
  // the request carries just the bid and the ticket text in co.
  if (current && !current->k.isEmpty() && current->c > 0) p.fi.f = current->k;
  p.sp = sp_;
  p.od = od_;
  p.ss = ss();
  request.p = p.toMap();
  return wire::ToQ(request.toJson());
}

void FilterModel::init() {
  if (inited_) return;
  inited_ = true;
  module_.clear();
  tree_.reset();
  readCfg();
}

void FilterModel::retry() {
  // Reading again is allowed after a failed read alone. After a successful one it would replace
  // the user's current tree with the stored one.
  if (read_ != Read::kFailed) return;
  clearError();
  readCfg();
}

void FilterModel::readCfg() {
  read_ = Read::kPending;
  setBusy(true);
  storage().get(cfgKey(), this, [this](Outcome<std::optional<QString>> text) {
    setBusy(false);
    if (!text.ok()) {
      read_ = Read::kFailed;
      setError();
      // The catalogue still serves a tree that the user builds or loads meanwhile.
      loadModuleInfo();
      return;
    }
    // Nothing stored is a normal outcome, not a failure: the tree starts with its default group.
    if (!text.value()) {
      read_ = Read::kRead;
      loadCfg(nullptr);
      return;
    }
    Json map;
    try {
      map = Json::parse(text.value()->toStdString());
    } catch (const std::exception&) {
      // A parse failure becomes null, so broken text and valid JSON of another type share the
      // branch below. Both show the default tree but are remembered as kUnreadable, not as kRead.
      map = nullptr;
    }
    if (!map.is_object()) {
      qCWarning(lcFilterModel) << "stored tree" << cfgKey() << "is not a JSON object; kept";
      read_ = Read::kUnreadable;
      loadCfg(nullptr);
      return;
    }
    read_ = Read::kRead;
    loadCfg(&map);
  });
}

void FilterModel::loadCfg(const Json* map) {
  module_.clear();
  // Null and an empty map differ: null gives one default group, while a map without an array "p"
  // gives a tree with no nodes. A damaged element is skipped and the others stay, so a number
  // between two good nodes leaves two nodes.
  if (!map) {
    Params group = Params::empty();
    group.p = Json::array();
    group.e = Error::fromJson(R"({"c":false})");
    updateModuleTitle(code_.lt, group);
    module_.push_back(std::move(group));
  } else if (const Json* p = wire::Member(*map, "p"); p && p->is_array()) {
    for (const Json& element : *p) {
      if (!element.is_object()) continue;
      try {
        module_.push_back(Params::fromMap(element));
      } catch (const kelto::Error& e) {
        qCWarning(lcFilterModel) << "skipped a tree node:" << e.what();
      }
    }
  }
  // The views are reset once the nodes are complete, and ready_ is set before changed() so that
  // listeners find the tree ready. The catalogue comes last; its reply refreshes the rows again.
  tree_.reset();
  ready_ = true;
  emit changed();
  loadModuleInfo();
}

void FilterModel::loadTree(const QVariant& tree) {
  const Json map = FromVariant(tree);
  if (!map.is_object()) return;
  loadCfg(&map);
  // loadCfg() does not schedule a save, because it also serves the initial read. A tree loaded by
  // the user has to be marked as an edit here.
  touched();
}

void FilterModel::saveCfg() {
  // Stopping the timer first makes a direct call take the place of the pending save. Text equal to
  // the last one written is not sent again.
  save_timer_.stop();
  if (code_.lt == ID::IdEmpty || !mayWrite()) return;
  const QString text = wire::ToQ(getParams().toJson());
  if (text == written_) return;
  written_ = text;
  storage().put(cfgKey(), text);
}

void FilterModel::touched() {
  touched_ = true;
  // start() on a running timer begins the delay anew. After dispose() no timer may start, since
  // the final save has already had its turn.
  if (!disposed_) save_timer_.start();
}

void FilterModel::dispose() {
  if (disposed_) return;
  disposed_ = true;
  // While the first read is still pending, the nodes are not the stored tree, and saving them
  // could overwrite it with an empty one. A running timer means the user has made edits, so those
  // are saved even then.
  if (inited_ && (save_timer_.isActive() || read_ != Read::kPending)) saveCfg();
  save_timer_.stop();
}

void FilterModel::addGroup(const QString& id) {
  Params node = Params::empty(id);
  node.e = Error::fromJson(R"({"c":false})");
  // An empty id makes a plain group, which needs an array to hold its children. Other ids keep the
  // parameters that Params::empty() gives.
  if (id.isEmpty()) node.p = Json::array();
  updateModuleTitle(code_.lt, node);
  module_.push_back(std::move(node));
  tree_.appended();
  touched();
  emit changed();
}

void FilterModel::removeGroup(const QString& uuid) {
  const QUuid key(uuid);
  // Going backwards keeps the remaining rows in place while erasing. With matches in rows 1 and 2,
  // row 2 goes first and row 1 is still where the loop expects it.
  for (int row = int(module_.size()) - 1; row >= 0; --row) {
    if (module_[size_t(row)].uuid == key) {
      module_.erase(module_.begin() + row);
      tree_.removed(row);
      touched();
    }
  }
  emit changed();
}

void FilterModel::clear() {
  module_.clear();
  tree_.reset();
  touched();
  emit changed();
}

// The pointer leads into module_, so it must not be kept across a change of the vector. It is null
// when no node has the uuid.
const Params* FilterModel::find(const QString& uuid) const {
  const QUuid key(uuid);
  for (const Params& node : module_) {
    if (node.uuid == key) return &node;
  }
  return nullptr;
}

QString FilterModel::node(const QString& uuid) const {
  const Params* n = find(uuid);
  return n ? wire::ToQ(n->toJson()) : QString();
}

void FilterModel::replace(const Params& node) {
  for (Params& n : module_) {
    if (n.uuid == node.uuid) {
      n = node;
      touched();
      return;
    }
  }
}

void FilterModel::onParamsChanged(const QString& uuid, const QString& text) {
  Params node;
  try {
    node = Params::fromMap(wire::ParseObject(wire::ToStd(text)));
  } catch (const kelto::Error& e) {
    qCWarning(lcFilterModel) << "refused a node change:" << e.what();
    return;
  }
  // The uuid from the call replaces whatever the parsed node has, since replace() finds its target
  // by it. Text that does not parse returns earlier and leaves the tree as it was.
  node.uuid = QUuid(uuid);
  replace(node);
}

QVariant FilterModel::moduleConfig(const QString& id) const {
  const Catalogue& c = CatalogueOf(code_.lt);
  const ModuleInfo* entry = c.module(id);
  // Conditions are looked up before groups, so an id present in both gives the condition's
  // configuration.
  if (!entry) entry = c.group(id);
  return entry ? ToVariant(entry->c) : QVariant();
}

int FilterModel::askEditorConfig(const QString& id) {
  // The number is returned to the caller and comes back with editorConfigReady, so a late reply
  // can be matched to its request or dropped.
  const int request = ++configRequests_;
  const ModuleInfo* entry = CatalogueOf(code_.lt).module(id);
  Json config = entry && entry->c.is_object() ? entry->c : Json::object();
  const Json body = Json::object({{"p", Json::object({{"m", wire::ToStd(id)},
                                                      {"od", wire::ToStd(od_)},
                                                      {"sp", wire::ToStd(sp_)},
                                                      {"co", wire::ToStd(co_)}})}});
  session().Filter(code_.lt, QStringLiteral("span"), wire::ToQ(DumpJson(body)), this,
                   [this, request, config](Outcome<RpcResult> reply) mutable {
                     // The signal is sent in each outcome. A reply with "r" overrides the range in
                     // the configuration; otherwise "e" holds the server's message, or the general
                     // failure text when the request failed or its result has no "r".
                     const Json* r = nullptr;
                     QString why = FailedRequestText();
                     if (reply.ok() && reply.value().error) {
                       why = reply.value().error->message;
                     } else if (reply.ok() && reply.value().result) {
                       r = wire::Member(*reply.value().result, "r");
                     }
                     if (r) {
                       config["r"] = *r;
                     } else {
                       config["e"] = wire::ToStd(why);
                     }
                     emit editorConfigReady(request, ToVariant(config));
                   });
  return request;
}

void FilterModel::loadModuleInfo() {
  const ID game = code_.lt;
  session().getFilterModule(game, this, [this, game](Outcome<ModuleInfoList> list) {
    if (!list.ok()) {
      qCWarning(lcFilterModel) << "catalogue of" << Index(game) << "not read:" << list.error();
      return;
    }
    // The game is captured with the request. If the user switches games meanwhile, the late
    // catalogue is still stored for its own game, but the views of the new one are not refreshed.
    SetCatalogue(game, Catalogue::From(list.value()));
    if (game != code_.lt) return;
    tree_.refreshed();
    emit catalogueChanged();
    emit changed();
  });
}

void FilterModel::setRunning(bool running) {
  running_ = running;
  emit changed();
}

bool FilterModel::basketHoldsCodes() const {
  const std::optional<Value> current = controller_.current();
  return current && !current->k.isEmpty() && current->c > 0;
}

QString FilterModel::playSwitchQuestion() const {
  // An empty text means that switching loses nothing and no question is needed. Past this line
  // current() is known to hold a value.
  if (!basketHoldsCodes()) return {};
  return QStringLiteral("切换玩法将清空号码篮中的 %1 行号码（可撤销），是否继续？")
      .arg(controller_.current()->c);
}

void FilterModel::startNewStep() {
  if (basketHoldsCodes()) controller_.add(controller_.bid(), QString(), 0, QString());
}

void FilterModel::run() {
  if (running_) return;
  // Without a basket step the run filters step 1's ticket, which an incomplete selection
  // does not make.
  if (!sourceHint_.isEmpty() && !basketHoldsCodes()) return showError(sourceHint_);
  setRunning(true);
  session().FilterRun(code_.lt, filterParams(), this, [this](Outcome<RpcResult> reply) {
    // Cleared before the early returns, so a failed run does not block the next one. The failures
    // are then checked from the outside in: the request, the server's error, the shape of the
    // result.
    setRunning(false);
    if (!reply.ok()) return showError(FailedRequestText());
    if (reply.value().error) return showError(reply.value().error->message);
    FilterResult result;
    try {
      result = FilterResult::fromMap(reply.value().result.value_or(Json()));
    } catch (const kelto::Error&) {
      return showError(FailedRequestText());
    }
    // The reply carries the new set's first page: the basket's viewer shows it from there
    // once the basket list names the step, with no request of its own.
    controller_.offerFirstPage(result.key, result.no, result.co);
    // Moving comes after the last use of the local result, since the first page is offered from it
    // above. That offer must also precede query(), which fetches the basket list that names the
    // new step.
    filterResult_ = std::move(result);
    emit changed();
    controller_.query();
    if (narrow_) emit scrollToFilter();
    if (filterResult_->no == 0) showError(QStringLiteral("过滤结果为空，请调整过滤条件范围"), 6);
  });
}

void FilterModel::onPageChanged() {
  pageStart_ = 0;
  loadCode();
}

void FilterModel::loadCode() {
  // Pages belong to a result, so without one there is no key to ask with.
  if (!filterResult_) return;
  Params body = Params::empty(QStringLiteral("c"));
  body.p = Json::object(
      {{"f", wire::ToStd(filterResult_->key)}, {"o", pageStart_}, {"c", pageCount_}});
  session().FilterCode(code_.lt, wire::ToQ(body.toJson()), this, [this](Outcome<RpcResult> reply) {
    if (!reply.ok()) return showError(FailedRequestText());
    if (reply.value().error) return showError(reply.value().error->message);
    try {
      FilterResult::fromMap(reply.value().result.value_or(Json()));
    } catch (const kelto::Error&) {
      return showError(FailedRequestText());
    }
    emit changed();
  });
}

void FilterModel::saveSet(const QString& name) {
  SettingsApi api;
  api.setSession(&session());
  api.add(gameId(), wire::ToQ(getParams().toJson()), name, this,
          [this, name](Outcome<RpcResult> reply) {
            if (!reply.ok()) return showError(FailedRequestText());
            if (reply.value().error) return showError(reply.value().error->message);
            showError(name + QStringLiteral(" 过滤设置保存完毕!"));
          });
}

void FilterModel::clearFile() {
  filterResult_.reset();
  emit changed();
}

void FilterModel::onChangeCode(const QString& text) {
  if (text == co_) return;
  // No signal is sent: the text is picked up when filterParams() or askEditorConfig() next builds
  // a request.
  co_ = text;
  qCDebug(lcFilterModel) << "ticket" << text;
}

void FilterModel::setSourceHint(const QString& text) {
  if (text == sourceHint_) return;
  sourceHint_ = text;
  emit sourceHintChanged();
}

void FilterModel::onChangeOdds(const QString& text) {
  od_ = text;
  emit changed();
}

void FilterModel::setLt(int game) {
  const auto id = GameFromIndex(game);
  // An unknown index and the current game are both ignored. code_.lt must change before
  // loadModuleInfo(), which reads it to choose the catalogue.
  if (!id || *id == code_.lt) return;
  code_.lt = *id;
  controller_.setLot(game);
  emit changed();
  loadModuleInfo();
}

void FilterModel::updateFilterCode(const QVariant& code) {
  FilterCode next;
  try {
    // Parsed into a separate value, so unreadable input leaves code_ untouched. The game is not
    // copied with the other fields: setLt() compares against the old one and would do nothing if
    // it had already changed.
    next = FilterCode::fromMap(FromVariant(code));
  } catch (const kelto::Error&) {
    return;
  }
  code_.i = next.i;
  code_.c = next.c;
  if (next.lt != code_.lt) setLt(Index(next.lt));
}

// The namespace qualifier is needed, because inside the class the plain name would find this
// method and not the free function.
int FilterModel::getDcID(const QString& code) { return Index(filter::getDcID(code)); }

}  // namespace kelto::app::filter
