/*
 * Keeps two lists for a chart's function picker: the functions loaded for a game and those the
 * user has chosen. init seeds the chosen list and starts the first load; change edits it
 * afterwards, with checked_ recording each key's state beside it. setGame only stores the game, so
 * it has to come before init or refresh for the request to use it.
 */
#include "models/charts/chart_func_model.h"

#include <QLoggingCategory>
#include <algorithm>

#include "services/qml_singletons.h"
#include "services/session.h"

namespace kelto::app {

namespace {

Q_LOGGING_CATEGORY(lcFunc, "kelto.charts.funcs")

}  // namespace

ChartFuncModel::ChartFuncModel(QObject* parent) : BaseModel(parent) {}

ChartFuncModel::ChartFuncModel(Session& session, QObject* parent)
    : BaseModel(parent), session_(&session) {}

void ChartFuncModel::setGame(int game) {
  if (game == game_) return;
  game_ = game;
  emit gameChanged();
}

QVariantList ChartFuncModel::dataList() const {
  QVariantList out;
  out.reserve(static_cast<qsizetype>(data_.size()));
  for (const FuncItem& f : data_) out.push_back(FuncItemToVariant(f));
  return out;
}

QVariantList ChartFuncModel::chosenList() const {
  QVariantList out;
  out.reserve(static_cast<qsizetype>(chosen_.size()));
  for (const FuncItem& f : chosen_) out.push_back(FuncItemToVariant(f));
  return out;
}

void ChartFuncModel::init(int ft, const QVariantList& current) {
  std::vector<FuncItem> funcs;
  funcs.reserve(static_cast<size_t>(current.size()));
  for (const QVariant& v : current) funcs.push_back(FuncItemFromVariant(v));
  init(ft, std::move(funcs));
}

void ChartFuncModel::init(int ft, std::vector<FuncItem> current) {
  ft_ = ft;
  chosen_.clear();
  checked_.clear();
  for (FuncItem& f : current) {
    // The first entry of a key wins and keeps its place: a, b, a becomes a, b.
    if (checked_.value(f.k, false)) continue;  // a key is chosen once
    checked_.insert(f.k, true);
    chosen_.push_back(std::move(f));
  }
  // Announced before the request, so the chosen list is usable while loading and stays so if the
  // load fails.
  emit chosenChanged();
  refresh();
}

void ChartFuncModel::refresh() {
  setBusy(true);
  clearError();
  const quint64 serial = ++serial_;
  SessionOrPublished(session_).queryFuncLine(
      static_cast<ID>(game_), ft_, this,
      [this, serial](Outcome<std::vector<FuncItem>> reply) {
        // Only the newest request may answer. If refresh runs twice, reply 1 finds serial_ at 2
        // and returns without touching the busy flag, which still belongs to request 2.
        if (serial != serial_) return;
        if (!reply.ok()) {
          qCWarning(lcFunc) << "function list request failed:" << reply.error();
          // The list from an earlier load stays in place on failure.
          setError();
          setBusy(false);
          return;
        }
        data_ = std::move(reply.value());
        SortByTag(data_);
        loaded_ = true;
        emit listChanged();
        setBusy(false);
      });
}

void ChartFuncModel::doChanged(const QVariant& func, bool chosen) {
  change(FuncItemFromVariant(func), chosen);
}

// Choosing a key already chosen adds nothing; removing one and choosing it again moves it to the
// end. chosenChanged is emitted in either case, but an empty key is ignored without a signal.
void ChartFuncModel::change(const FuncItem& func, bool chosen) {
  if (func.k.isEmpty()) return;
  if (chosen) {
    if (!checked_.value(func.k, false)) chosen_.push_back(func);
  } else {
    chosen_.erase(std::remove_if(chosen_.begin(), chosen_.end(),
                                 [&](const FuncItem& f) { return f.k == func.k; }),
                  chosen_.end());
  }
  checked_.insert(func.k, chosen);
  emit chosenChanged();
}

// Tags compare as strings. The sort is stable, so functions with the same tag keep the order in
// which they arrived.
void SortByTag(std::vector<FuncItem>& funcs) {
  std::stable_sort(funcs.begin(), funcs.end(),
                   [](const FuncItem& a, const FuncItem& b) { return a.h.t < b.h.t; });
}

FuncItem FuncItemFromVariant(const QVariant& value) {
  const QVariantMap map = value.toMap();
  FuncItem out;
  out.k = map.value(QStringLiteral("k")).toString();
  out.w = map.value(QStringLiteral("w")).toLongLong();
  // Accepts both the nested form, with the help texts under "h", and the flat form that
  // FuncItemToVariant writes, so its maps can come back through doChanged. Absent fields become
  // empty strings or 0.
  const QVariantMap help =
      map.contains(QStringLiteral("h")) ? map.value(QStringLiteral("h")).toMap() : map;
  out.h.n = help.value(QStringLiteral("n")).toString();
  out.h.m = help.value(QStringLiteral("m")).toString();
  out.h.t = help.value(QStringLiteral("t")).toString();
  return out;
}

QVariantMap FuncItemToVariant(const FuncItem& func) {
  return {{QStringLiteral("k"), func.k},
          {QStringLiteral("n"), func.h.n},
          {QStringLiteral("m"), func.h.m},
          {QStringLiteral("t"), func.h.t},
          {QStringLiteral("w"), func.w}};
}

}  // namespace kelto::app
