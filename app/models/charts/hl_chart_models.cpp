/*
 * Holds the state behind the row-column charts of several lottery games and of keno: layout
 * choices come from a stored box, draws from the session. Opening follows a fixed order: the box
 * is initialised, stored choices are read and brought into a usable range, changed() is emitted,
 * and then the draws are requested. The onChanged setters write a choice to the box and update the
 * member the view reads. The keno models share loading and the query through Kl8ChartBase and
 * supply their own choices in applyStored() and firstReply(). A box failure is logged and does not
 * stop the draws from loading.
 */
#include "models/charts/hl_chart_models.h"

#include <QLoggingCategory>
#include <QVariantMap>
#include <exception>

#include "models/hl_cells.h"
#include "models/query_model.h"
#include "services/qml_singletons.h"
#include "services/session.h"
#include "services/settings_key.h"
#include "services/storage.h"
#include "wire/wire.h"

Q_LOGGING_CATEGORY(lcHl, "kelto.charts.hl")

namespace kelto::app {
namespace {

using hl::Kind;

// Each draw becomes a map with the keys "issue" and "code", a form QML can read without a
// registered type.
QVariantList DrawList(const std::vector<HisCode>& list) {
  QVariantList out;
  out.reserve(static_cast<qsizetype>(list.size()));
  for (const HisCode& d : list) {
    out.append(QVariantMap{{QStringLiteral("issue"), d.issue}, {QStringLiteral("code"), d.code}});
  }
  return out;
}

// A stored integer, or none when absent or of another kind (logged).
std::optional<int> StoredInt(const Box& box, const QString& key) {
  // A read that throws counts as absent, so one bad entry costs that choice its stored value and
  // nothing else.
  try {
    if (const std::optional<qint64> v = box.getInt(key)) return static_cast<int>(*v);
  } catch (const std::exception& e) {
    qCWarning(lcHl) << "stored choice unreadable:" << e.what();
  }
  return std::nullopt;
}

void Log(const char* what, const Outcome<Unit>& done) {
  if (!done.ok()) qCWarning(lcHl) << what << done.error();
}

}  // namespace

ChartHlModel::ChartHlModel(QObject* parent) : BaseModel(parent) {}

ChartHlModel::ChartHlModel(Session& session, Storage& storage, QObject* parent)
    : BaseModel(parent), session_(&session), storage_(&storage) {}

ChartHlModel::~ChartHlModel() = default;

Session& ChartHlModel::session() { return SessionOrPublished(session_); }
Storage& ChartHlModel::storage() { return StorageOrPublished(storage_); }

// Returns the cell count and the default column count: 49 cells in 7 columns fill 7 lines. init()
// uses both, and the column count is used again when a stored one is below 1.
std::pair<int, int> ChartHlModel::GridOf(ID game) {
  switch (game) {
    case ID::IdSsq: return {49, 7};
    case ID::IdDlt: return {47, 7};
    case ID::IdP5: return {50, 10};
    case ID::IdQxc: return {75, 5};
    case ID::Id15x5: return {15, 5};
    default: return {30, 5};
  }
}

QString ChartHlModel::title() const {
  return DisplayName(game_) + QStringLiteral(" - 行列图 (") + QString::number(gridRows()) +
         QStringLiteral(" x ") + QString::number(columns_) + u')';
}

// These are the same games for which hotKind() and omitKind() return a kind instead of -1.
bool ChartHlModel::hasContentChoice() const {
  return game_ == ID::Id3d || game_ == ID::IdP3 || game_ == ID::IdP5;
}

int ChartHlModel::codeKind() const {
  switch (game_) {
    case ID::Id3d:
    case ID::IdP3: return static_cast<int>(Kind::kP3);
    case ID::IdP5: return static_cast<int>(Kind::kP5);
    case ID::IdSsq: return static_cast<int>(Kind::kSsq);
    case ID::IdDlt: return static_cast<int>(Kind::kDlt);
    case ID::IdQlc: return static_cast<int>(Kind::kQlc);
    case ID::IdQxc: return static_cast<int>(Kind::kQxc);
    case ID::Id15x5: return static_cast<int>(Kind::kSwxw);
    default: return -1;
  }
}

int ChartHlModel::hotKind() const {
  if (game_ == ID::Id3d || game_ == ID::IdP3) return static_cast<int>(Kind::kP3Hot);
  return game_ == ID::IdP5 ? static_cast<int>(Kind::kP5Hot) : -1;
}

int ChartHlModel::omitKind() const {
  if (game_ == ID::Id3d || game_ == ID::IdP3) return static_cast<int>(Kind::kP3Omit);
  return game_ == ID::IdP5 ? static_cast<int>(Kind::kP5Omit) : -1;
}

// An unknown index leaves the model untouched. The game is set before anything else because the
// grid, the box and the keys inside it are chosen by it.
void ChartHlModel::init(int game) {
  const std::optional<ID> id = GameFromIndex(game);
  if (!id) return;
  game_ = *id;
  const auto [cells, columns] = GridOf(game_);
  cell_count_ = cells;
  columns_ = columns;
  // Announces the default grid now, so the view has a layout before the stored choices are read.
  emit changed();
  box_ = std::make_unique<Box>(storage(), SettingsKey::chartHl(game_), this);
  box_->init([this](Outcome<Unit> done) {
    Log("row-column box unavailable:", done);
    // A choice that is absent or unreadable keeps the value the member already has.
    if (const auto v = StoredInt(*box_, SettingsKey::chartHlValue(game_))) content_ = *v;
    if (const auto v = StoredInt(*box_, SettingsKey::chartHlGroup(game_))) group_count_ = *v;
    if (const auto v = StoredInt(*box_, SettingsKey::chartHlCol(game_))) columns_ = *v;
    // A count below 1 would divide by zero: the game's default columns, one draw a line.
    if (columns_ < 1) columns_ = GridOf(game_).second;
    if (group_count_ < 1) group_count_ = 1;
    emit changed();
    setBusy(true);
    session().queryHis(game_, QueryItem::origin().queryString(), this,
                       [this](Outcome<Session::HisReply> reply) {
                         setBusy(false);
                         if (!reply.ok()) {
                           qCWarning(lcHl) << "draws unavailable:" << reply.error();
                           return;
                         }
                         // A server error or a reply without a result keeps the earlier draws and
                         // loaded_ as they were, and drawsChanged() is not emitted.
                         if (reply.value().error || !reply.value().result) return;
                         draws_ = DrawList(*reply.value().result);
                         loaded_ = true;
                         emit drawsChanged();
                       });
  });
}

void ChartHlModel::store(const QString& key, int value) {
  // Before init() there is no box to write to; the setter still changes the value in memory.
  if (!box_) return;
  box_->put(key, value, [](Outcome<Unit> done) { Log("row-column choice not saved:", done); });
}

void ChartHlModel::onChangedValue(int content) {
  store(SettingsKey::chartHlValue(game_), content);
  content_ = content;
  emit changed();
}

void ChartHlModel::onChangedCol(int columns) {
  // A count below 1 is refused before it is stored or shown, the same limit that init() applies to
  // stored values.
  if (columns < 1) return;
  store(SettingsKey::chartHlCol(game_), columns);
  columns_ = columns;
  emit changed();
}

void ChartHlModel::onChanged(int groups) {
  if (groups < 1) return;
  store(SettingsKey::chartHlGroup(game_), groups);
  group_count_ = groups;
  emit changed();
}

Kl8ChartBase::Kl8ChartBase(Session* session, Storage* storage, QObject* parent)
    : BaseModel(parent), session_(session), storage_(storage) {}

Kl8ChartBase::~Kl8ChartBase() = default;

Session& Kl8ChartBase::session() { return SessionOrPublished(session_); }
Storage& Kl8ChartBase::storage() { return StorageOrPublished(storage_); }

void Kl8ChartBase::setShowIssue(bool on) {
  if (on == show_issue_) return;
  show_issue_ = on;
  emit changed();
}

void Kl8ChartBase::setShowQuery(bool on) {
  if (on == show_query_) return;
  show_query_ = on;
  emit changed();
}

// Needs the box that open() creates; applyStored() runs from that box's own callback, so it is
// there by then.
int Kl8ChartBase::stored(const char* key, int fallback) const {
  return StoredInt(*box_, QString::fromLatin1(key)).value_or(fallback);
}

void Kl8ChartBase::store(const char* key, int value) {
  box_->put(QString::fromLatin1(key), value,
            [](Outcome<Unit> done) { Log("keno chart choice not saved:", done); });
}

// The capture flag is set first because applyStored() reads it to pick the size. The first load
// runs without the busy state, unlike a refresh().
void Kl8ChartBase::open(bool capture) {
  capture_ = capture;
  box_ = std::make_unique<Box>(storage(), SettingsKey::chartHl(ID::IdKl8), this);
  box_->init([this](Outcome<Unit> done) {
    Log("keno chart box unavailable:", done);
    applyStored();
    emit changed();
    load(false);
  });
}

void Kl8ChartBase::refresh() {
  // Before open() there is nothing to reload, and open() starts its own load.
  if (box_) load(true);
}

void Kl8ChartBase::useQuery(const QString& json) {
  if (json.isEmpty()) return;
  try {
    // If parsing throws, the assignment does not happen and the earlier query stays in use. A good
    // query takes effect with the next load, which this method does not start.
    query_ = QueryItem::fromMap(wire::ParseObject(json.toStdString()));
  } catch (const std::exception& e) {
    qCWarning(lcHl) << "query unreadable, the latest draws are shown:" << e.what();
  }
}

// A null model keeps the current query and just reloads.
void Kl8ChartBase::updateQ(QueryItemModel* query) {
  if (query) query_ = query->item();
  refresh();
}

void Kl8ChartBase::load(bool busy) {
  if (busy) setBusy(true);
  // Numbers the request so that late replies can be told apart: with requests 1 and 2 under way,
  // reply 1 finds request_ at 2 and is dropped, and the busy state lasts until reply 2.
  const int request = ++request_;
  session().queryHis(ID::IdKl8, query_.queryString(), this,
                     [this, request](Outcome<Session::HisReply> reply) {
                       if (request != request_) return;  // a newer reload is on its way
                       setBusy(false);
                       // Stands before the error checks, so firstReply() also runs when the first
                       // accepted reply is a failure. The flag is cleared first, which limits the
                       // hook to one run.
                       if (first_) {
                         first_ = false;
                         firstReply();
                       }
                       // A failed request gets a general text, while an error sent by the server
                       // is shown in its own words. Both leave codes_ and the query panel as they
                       // are.
                       if (!reply.ok()) {
                         qCWarning(lcHl) << "keno draws unavailable:" << reply.error();
                         emit message(FailedRequestText());
                         return;
                       }
                       if (reply.value().error) {
                         emit message(reply.value().error->message);
                         return;
                       }
                       setShowQuery(false);
                       // A reply without a result empties the list here, whereas ChartHlModel
                       // keeps its earlier draws.
                       codes_ = DrawList(reply.value().result.value_or(std::vector<HisCode>{}));
                       loaded_ = true;
                       emit codesChanged();
                     });
}

Kl8HotChartModel::Kl8HotChartModel(QObject* parent) : Kl8ChartBase(nullptr, nullptr, parent) {}

Kl8HotChartModel::Kl8HotChartModel(Session& session, Storage& storage, QObject* parent)
    : Kl8ChartBase(&session, &storage, parent) {}

QString Kl8HotChartModel::title() const {
  return QStringLiteral("行列图 (") + QString::number(row()) + QStringLiteral(" x ") +
         QString::number(col_) + u')';
}

// The arguments must be kept before open(), which leads to applyStored(), where they are read.
// Values below 1 mean not given.
void Kl8HotChartModel::init(bool capture, int col, int size) {
  given_col_ = col;
  given_size_ = size;
  open(capture);
}

// Later steps win: stored or capture values first, then the arguments of init(), then the lower
// limits. With init(true, 8, 0) the size is 3, the columns are 8 and the value is 1. Given
// arguments are not written to the box.
void Kl8HotChartModel::applyStored() {
  size_ = capture() ? 3 : stored("kl8_hot_chart_size", 1);
  value_ = stored("kl8_hot_chart_value", 0);
  col_ = stored("kl8_hot_chart_col", 10);
  if (given_col_ >= 1) {
    col_ = given_col_;
    value_ = 1;
  }
  if (given_size_ >= 1) size_ = given_size_;
  if (size_ < 1) size_ = 1;
  if (col_ < 1) col_ = 10;  // the default, never a division by zero
}

void Kl8HotChartModel::onChanged(int size) {
  if (size < 1) return;
  store("kl8_hot_chart_size", size);
  size_ = size;
  emit changed();
}

void Kl8HotChartModel::onChangedCol(int col) {
  if (col < 1) return;
  store("kl8_hot_chart_col", col);
  col_ = col;
  emit changed();
}

void Kl8HotChartModel::onChangedValue(int value) {
  store("kl8_hot_chart_value", value);
  value_ = value;
  emit changed();
}

Kl8JnChartModel::Kl8JnChartModel(QObject* parent) : Kl8ChartBase(nullptr, nullptr, parent) {}

Kl8JnChartModel::Kl8JnChartModel(Session& session, Storage& storage, QObject* parent)
    : Kl8ChartBase(&session, &storage, parent) {}

QStringList Kl8JnChartModel::names() const { return hl::LayoutNames(); }

QString Kl8JnChartModel::title() const {
  // An index outside the list of names falls back to the first name.
  return hl::LayoutNames().value(layout_, hl::LayoutNames().first()) +
         QStringLiteral(" - 数字螺旋");
}

void Kl8JnChartModel::init(bool capture, int layout) {
  // Kept before open() because firstReply() reads it once draws have been requested.
  given_layout_ = layout;
  open(capture);
}

// Capture mode fixes the size at 3 and ignores the stored one.
void Kl8JnChartModel::applyStored() {
  size_ = capture() ? 3 : stored("kl8_hot_chart_Jn_value", 1);
  layout_ = stored("kl8_hot_chart_Jn_id", 0);
  if (size_ < 1) size_ = 1;
}

void Kl8JnChartModel::firstReply() {
  // Accepts 0 to 6; -1 and 7 both give layout 0.
  layout_ = given_layout_ >= 0 && given_layout_ < 7 ? given_layout_ : 0;
  emit changed();
}

void Kl8JnChartModel::onChanged(int size) {
  if (size < 1) return;
  store("kl8_hot_chart_Jn_value", size);
  size_ = size;
  emit changed();
}

void Kl8JnChartModel::onChangedIn(int layout) {
  // Refused before storing, so this setter writes no index outside 0 to 6 to the box.
  if (layout < 0 || layout >= 7) return;
  store("kl8_hot_chart_Jn_id", layout);
  layout_ = layout;
  emit changed();
}

}  // namespace kelto::app
