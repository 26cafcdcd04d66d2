/*
 * Looks up past draws matching a number and turns the reply into rows of finished cell texts for
 * QML. query() sends the trimmed text in the current mode; its reply fills rows_, and rebuild()
 * derives shown_ from them before rowsChanged is emitted. setZx() writes the mode to storage and
 * load() reads it back, both under a key made from the game. The two argument methods send nothing
 * and only pack the current game and a chart set into a map.
 */
#include "models/analysis/p3_history_hit_model.h"

#include "lib/error.h"
#include "models/query_item.h"
#include "models/tool_reply.h"
#include "services/qml_singletons.h"
#include "services/session.h"
#include "services/settings_key.h"
#include "services/storage.h"
#include "wire/chart_records.h"
#include "wire/game_id.h"

namespace kelto::app {

namespace {

FuncItem Item(const char* key, const char* name, const char* tag) {
  return FuncItem{QString::fromUtf8(key),
                  FuncHelp{QString::fromUtf8(name), QString::fromUtf8(tag), {}}, 0};
}

FtSet ZxSet() {
  return FtSet{
      QStringLiteral("直选"),
      {Item("zx", "直选", "定位"), Item("3d.zx2m", "二码", "组选"), Item("zx.3m", "三码", "组选"),
       Item("zx.4m", "四码", "组选"), Item("zx.5m", "五码", "组选"), Item("zx.6m", "六码", "组选"),
       Item("zx.7m", "七码", "组选"), Item("zx.8m", "八码", "组选"), Item("zx.9m", "九码", "组选")},
      6};
}

FtSet ZuSet() {
  return FtSet{
      QStringLiteral("组选"),
      {Item("zu", "组选", "组选"), Item("zu.2m", "二码", "组选"), Item("zu.3m", "三码", "组选"),
       Item("zu.4m", "四码", "组选"), Item("zu.5m", "五码", "组选"), Item("zu.6m", "六码", "组选"),
       Item("zu.7m", "七码", "组选"), Item("zu.8m", "八码", "组选"), Item("zu.9m", "九码", "组选")},
      6};
}

FtSet BasicSet() {
  return FtSet{
      QStringLiteral("基本走势"),
      {Item("dw1", "百位", "定位"), Item("dw2", "十位", "定位"), Item("dw3", "个位", "定位")},
      3};
}

// n counts from 1 and must not be lower, since only the upper end is checked. With two draws, n =
// 2 gives draws[1] and n = 3 gives "-".
QString Nth(const QStringList& draws, int n) {
  return n <= draws.size() ? draws[n - 1] : QStringLiteral("-");
}

}  // namespace

P3HistoryHitModel::P3HistoryHitModel(QObject* parent, Session* session, Storage* storage)
    : BaseModel(parent), session_(session), storage_(storage) {}

Session& P3HistoryHitModel::session() { return SessionOrPublished(session_); }
Storage& P3HistoryHitModel::storage() { return StorageOrPublished(storage_); }

// Changes the index alone. The mode and the rows stay until load() and query() are called for the
// new game.
void P3HistoryHitModel::setGame(int game) {
  if (game_ == game) return;
  game_ = game;
  emit gameChanged();
}

void P3HistoryHitModel::setZx(bool zx) {
  const std::optional<ID> game = GameFromIndex(game_);
  // Stored before the equality test: zx_ starts as true while load() takes a missing value as
  // false, so choosing true on a fresh model must reach the storage although nothing changes here.
  if (game) storage().putBool(SettingsKey::P3Zx(*game), zx, this);
  if (zx_ == zx) return;
  zx_ = zx;
  emit zxChanged();
}

void P3HistoryHitModel::load() {
  const std::optional<ID> game = GameFromIndex(game_);
  if (!game) return;
  storage().getBool(SettingsKey::P3Zx(*game), false, this, [this](Outcome<bool> stored) {
    // A failed read ends like a missing value, in mode 组选.
    const bool zx = stored.ok() && stored.value();
    if (zx_ == zx) return;
    zx_ = zx;
    emit zxChanged();
  });
}

// The titles double as the keys of the cell maps, so each must match its key in rebuild() to the
// character. Narrower windows drop the outermost draws first.
QStringList P3HistoryHitModel::Columns(qreal width) {
  if (width >= 480) {
    return {QStringLiteral("期号"),   QStringLiteral("前三期"), QStringLiteral("前二期"),
            QStringLiteral("前一期"), QStringLiteral("当前期"), QStringLiteral("后一期"),
            QStringLiteral("后二期"), QStringLiteral("后三期")};
  }
  if (width >= 360) {
    return {QStringLiteral("期号"),   QStringLiteral("前二期"), QStringLiteral("前一期"),
            QStringLiteral("当前期"), QStringLiteral("后一期"), QStringLiteral("后二期")};
  }
  return {QStringLiteral("期号"), QStringLiteral("前一期"), QStringLiteral("当前期"),
          QStringLiteral("后一期")};
}

// Must follow every change of rows_: rows() returns shown_ while count() reads rows_, and the two
// have to agree.
void P3HistoryHitModel::rebuild() {
  QVariantList out;
  out.reserve(static_cast<qsizetype>(rows_.size()));
  for (const history::VP3& row : rows_) {
    // All eight cells are filled whatever the width, so a resize needs only other columns, not
    // another query. Both b and a are read nearest draw first: Nth(row.b, 1) is the draw just
    // before the match.
    const QVariantMap cells{
        {QStringLiteral("期号"), QString::number(row.i)}, {QStringLiteral("当前期"), row.c},
        {QStringLiteral("前一期"), Nth(row.b, 1)},        {QStringLiteral("前二期"), Nth(row.b, 2)},
        {QStringLiteral("前三期"), Nth(row.b, 3)},        {QStringLiteral("后一期"), Nth(row.a, 1)},
        {QStringLiteral("后二期"), Nth(row.a, 2)},        {QStringLiteral("后三期"), Nth(row.a, 3)},
    };
    out.append(QVariantMap{{QStringLiteral("issue"), row.i}, {QStringLiteral("cells"), cells}});
  }
  shown_ = std::move(out);
}

// The mode travels inside the number text: 123 goes out as "123" for 直选 and as "Z|123" for 组选.
std::string P3HistoryHitModel::Body(int game, const QString& number, bool zx) {
  return history::QueryCode{zx ? number : QStringLiteral("Z|") + number, game}.toJson();
}

// True means only that the request was handed over; the outcome comes later through replied or
// failed.
bool P3HistoryHitModel::query(const QString& number, const QString& query) {
  const QString text = number.trimmed();
  if (text.isEmpty()) return false;
  const std::optional<ID> game = GameFromIndex(game_);
  if (!game) return false;
  const int request = ++request_;
  clearError();
  setBusy(true);
  session().queryToolsHis(
      QStringLiteral("code/history/p3"), *game, query,
      QString::fromStdString(Body(game_, text, zx_)), this,
      [this, request](Outcome<RpcResult> reply) {
        // With requests 1 and 2 under way, reply 1 stops here before setBusy(false), so the model
        // stays busy until reply 2 arrives.
        if (request != request_) return;
        setBusy(false);
        // rows_ is assigned only after P3Rows has returned, and a failure leaves before rebuild(),
        // so rows_ and shown_ stay in step.
        if (const auto failure = ReadToolReply(
                reply, [this](const std::optional<Json>& r) { rows_ = history::P3Rows(r); })) {
          failure->message ? setError(*failure->message) : setError();
          emit failed(errorText());
          return;
        }
        rebuild();
        emit rowsChanged();
        emit replied();
      });
  return true;
}

// Unlike query(), an index without a game does not fail here: this method and omitArguments() fall
// back to IdP3.
QVariantMap P3HistoryHitModel::tableArguments(qint64 issue) const {
  const std::optional<ID> game = GameFromIndex(game_);
  QVariantMap out = ChartArguments{BasicSet(), game.value_or(ID::IdP3)}.toVariant();
  QueryItem range = QueryItem::origin();
  range.by = 1;
  range.issue = RangeInt{0, issue};
  range.limit = 30;
  // The range goes in as JSON text, not as a nested map.
  out.insert(QStringLiteral("query"), QString::fromStdString(range.toJson()));
  return out;
}

// Reads the mode at the time of the call; a map returned earlier does not follow a later setZx().
QVariantMap P3HistoryHitModel::omitArguments() const {
  const std::optional<ID> game = GameFromIndex(game_);
  return ChartArguments{zx_ ? ZxSet() : ZuSet(), game.value_or(ID::IdP3)}.toVariant();
}

}  // namespace kelto::app
