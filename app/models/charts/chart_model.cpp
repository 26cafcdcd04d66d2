/*
 * Holds what a chart was opened with, the functions drawn and the history query, and turns a
 * change of functions or query into a refresh. The paging methods alter a copy of query_ and hand
 * it to updateQ(), which stores it, emits queryChanged and then calls the virtual refresh(), where
 * a derived model sends its request. Signals go out before refresh(), so listeners connected
 * directly see the new state first. Unreadable maps and JSON texts are caught and logged here
 * instead of throwing into the caller.
 */
#include "models/charts/chart_model.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QStringList>
#include <algorithm>
#include <exception>

#include "lib/error.h"
#include "models/charts/chart_func_model.h"
#include "wire/wire.h"

namespace kelto::app {

namespace {

Q_LOGGING_CATEGORY(lcChart, "kelto.charts")

}  // namespace

ChartModel::ChartModel(QObject* parent) : ChartSettingsModel(parent) {}

ChartModel::ChartModel(Session& session, Storage& storage, QObject* parent)
    : ChartSettingsModel(session, storage, parent) {}

void ChartModel::setArguments(const QVariantMap& arguments) {
  try {
    setArguments(ChartArguments::fromVariant(arguments));
  } catch (const std::exception& e) {
    qCWarning(lcChart) << "chart arguments unreadable:" << e.what();
    // arguments_ still holds its former value after a failure, so has_arguments_ is what tells
    // whether it may be used.
    has_arguments_ = false;
    setError();
  }
  arguments_map_ = arguments;
}

void ChartModel::setArguments(const ChartArguments& arguments) {
  arguments_ = arguments;
  arguments_map_ = arguments.toVariant();
  has_arguments_ = true;
  emit argumentsChanged();
}

QVariantList ChartModel::funcList() const {
  QVariantList out;
  out.reserve(static_cast<qsizetype>(funcs_.size()));
  for (const FuncItem& f : funcs_) {
    out.push_back(QVariantMap{{QStringLiteral("k"), f.k},
                              {QStringLiteral("n"), f.h.n},
                              {QStringLiteral("m"), f.h.m},
                              {QStringLiteral("t"), f.h.t}});
  }
  return out;
}

QString ChartModel::checkedFunc() const {
  QStringList keys;
  for (const FuncItem& f : funcs_) keys.push_back(f.k);
  return keys.join(u',');
}

QString ChartModel::checkedFuncName() const {
  QStringList names;
  for (const FuncItem& f : funcs_) names.push_back(f.h.n);
  return names.join(u'_');
}

QString ChartModel::queryJson() const { return QString::fromStdString(query_.toJson()); }

void ChartModel::updateFun(std::vector<FuncItem> funcs) {
  funcs_ = std::move(funcs);
  emit funcsChanged();
  refresh();
}

void ChartModel::updateFun(const QVariantList& funcs) {
  std::vector<FuncItem> list;
  list.reserve(static_cast<size_t>(funcs.size()));
  for (const QVariant& f : funcs) list.push_back(FuncItemFromVariant(f));
  updateFun(std::move(list));
}

void ChartModel::updateQ(const QueryItem& query) {
  setQuery(query, true);
  refresh();
}

void ChartModel::updateQ(const QString& json) {
  try {
    // Parsing ends before the other updateQ() is entered, so a text that throws there leaves
    // query_ untouched.
    updateQ(QueryItem::fromMap(wire::ParseObject(json.toStdString())));
  } catch (const std::exception& e) {
    qCWarning(lcChart) << "query unreadable, kept the old one:" << e.what();
  }
}

void ChartModel::setQuery(const QueryItem& query, bool changed) {
  query_ = query;
  if (changed) emit queryChanged();
}

void ChartModel::changePlus() {
  // A limit of 45 passes and becomes 15, 31 becomes 1; at 30 or less nothing is sent.
  if (query_.limit <= kStep) return;
  QueryItem q = query_;
  q.limit = std::max(q.limit - kStep, 1);
  updateQ(q);
}

void ChartModel::changeMinus() {
  QueryItem q = query_;
  // A negative limit counts as 0, so a step from there gives 30.
  q.limit = std::max(q.limit, 0) + kStep;
  updateQ(q);
}

void ChartModel::changeForward() {
  if (query_.offset <= 0) return;
  QueryItem q = query_;
  // From offset 10 the difference is -20, which is raised to 0.
  q.offset = std::max(q.offset - kStep, 0);
  updateQ(q);
}

void ChartModel::changeBack() {
  QueryItem q = query_;
  q.offset = std::max(q.offset, 0) + kStep;
  updateQ(q);
}

void ChartModel::changeHeadLeft() {
  QueryItem q = query_;
  q.offset = 0;
  q.limit = kStep;
  updateQ(q);
}

void ChartModel::changeMaximize() {
  maximized_ = !maximized_;
  emit maximizedChanged();
}

void ChartModel::setFtType(FtType type) {
  if (ft_type_ == type) return;
  ft_type_ = type;
  emit ftTypeChanged();
}

QString ChartModel::queryText(const QString& keys) const {
  // With the keys "hz,kd" and the original query this gives "fn=hz,kd&by=0&limit=30&offset=0".
  return QStringLiteral("fn=") + keys + u'&' + query_.queryString();
}

}  // namespace kelto::app
