/*
 * Turns the chosen functions into one request for bar statistics and the reply into drawing data.
 * refresh() prepares the choice, sends its keys under a new serial and, if the reply is still the
 * latest, replaces the statistics and the caption together before dataChanged. bars() reads the
 * stored statistics through the current choice, so a function the last reply did not cover draws
 * zeros until a newer reply brings its bars. Without arguments or functions refresh() sends
 * nothing.
 */
#include "models/charts/bar_chart_model.h"

#include <QLoggingCategory>
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <exception>

#include "services/session.h"

namespace kelto::app {

namespace {

Q_LOGGING_CATEGORY(lcBar, "kelto.charts.bar")

constexpr const char* kBarSingleKey = "bar.singleChecked";

}  // namespace

BarChartModel::BarChartModel(QObject* parent) : ChartModel(parent) {}

BarChartModel::BarChartModel(Session& session, Storage& storage, QObject* parent)
    : ChartModel(session, storage, parent) {}

QVariantList BarChartModel::checkedItemList() const {
  QVariantList out;
  for (const FuncItem& f : choice_.checkedItems) {
    out.push_back(QVariantMap{{QStringLiteral("k"), f.k}, {QStringLiteral("n"), f.h.n}});
  }
  return out;
}

// The base configuration loads first; the stored mode has true as its fallback.
void BarChartModel::loadConfig() {
  ChartModel::loadConfig();
  single_checked_ = storedBool(kBarSingleKey, true);
  emit choiceChanged();
}

void BarChartModel::afterLoad() {
  setFtType(FtType::ftBar);
  if (hasArguments()) updateFun(chartArguments().set.l);
}

QString BarChartModel::funcMemo() const {
  QStringList parts{QStringLiteral(
      "**柱状图** : 横坐标为基本号码，纵坐标为每个基本号码在设定期数范围内的出现次数.")};
  for (const FuncItem& f : funcs()) {
    if (!f.h.m.isEmpty()) parts.push_back(QStringLiteral("**") + f.h.n + "** : " + f.h.m + u'.');
  }
  return parts.join(QStringLiteral("\n\n"));
}

void BarChartModel::onChangeCurType(const QString& key, bool chosen) {
  choice_.change(funcs(), key, chosen, single_checked_, FuncChoice::OnEmpty::kFirstOfSet);
  emit choiceChanged();
  refresh();
}

// Stores the mode only: items already checked stay, and the new mode takes effect at the next
// onChangeCurType().
void BarChartModel::changeSingleChecked(bool on) {
  single_checked_ = on;
  store(kBarSingleKey, on);
  emit choiceChanged();
}

QString BarChartModel::checked() { return choice_.checked(funcs(), true); }

QVariantMap BarChartModel::bars() const {
  if (!data_) return {};
  QStringList labels;
  QHash<QString, int> group;
  qint64 highest = 0;
  // The first pass settles the labels and the highest count over all drawn functions. Lists A, B
  // and B, C give the labels A, B, C, with C in group 2.
  for (const FuncItem& f : checkedItems()) {
    if (const std::vector<BarSales>* list = data_->find(f.k)) {
      for (const BarSales& b : *list) {
        if (!group.contains(b.label)) {
          group.insert(b.label, static_cast<int>(labels.size()));
          labels.push_back(b.label);
        }
        highest = std::max(highest, b.value);
      }
    }
  }
  QVariantList sets;
  for (const FuncItem& f : checkedItems()) {
    // As long as labels, so sets stay aligned: with those lists the first set ends in 0 and the
    // second begins with 0.
    QVariantList values(labels.size(), 0.0);
    if (const std::vector<BarSales>* list = data_->find(f.k)) {
      for (const BarSales& b : *list) values[group.value(b.label)] = static_cast<double>(b.value);
    }
    sets.push_back(QVariantMap{
        {QStringLiteral("k"), f.k}, {QStringLiteral("n"), f.h.n}, {QStringLiteral("values"), values}});
  }
  return {{QStringLiteral("labels"), labels},
          {QStringLiteral("sets"), sets},
          {QStringLiteral("top"), 1.2 * static_cast<double>(highest)}};
}

void BarChartModel::refresh() {
  if (!hasArguments() || funcs().empty()) return;
  setBusy(true);
  // The choice is prepared against the current functions before its keys are read, so the request
  // and the listeners of choiceChanged see the same state.
  choice_.prepare(funcs());
  const QString keys = checked();
  emit choiceChanged();
  const quint64 serial = nextRequest();
  session().queryChartBar(
      chartArguments().id, queryText(keys), this, [this, serial](Outcome<RpcResult> reply) {
        // A superseded reply leaves before setBusy(false), so busy stays on for the newer request.
        if (!latest(serial)) return;
        setBusy(false);
        if (!reply.ok()) {
          qCWarning(lcBar) << "bar request failed:" << reply.error();
          setError();
          emit onError(FailedRequestText());
          return;
        }
        const RpcResult& rpc = reply.value();
        if (rpc.error) {
          emit onError(rpc.error->message);
          return;
        }
        try {
          // Parsed into a local first, so a throw keeps the last statistics and caption. The
          // caption reads the local and must be built before the move.
          StatsBar bars = StatsBar::fromMap(rpc.result ? *rpc.result : Json::object());
          // Oldest drawn issue first, as the line charts.
          stats_text_ = QString::number(bars.stats.issue.n) + u'~' +
                        QString::number(bars.stats.issue.x) + QStringLiteral("  ") +
                        QString::number(bars.stats.count) + u'期';
          data_ = std::move(bars);
          clearError();
          emit dataChanged();
        } catch (const std::exception& e) {
          qCWarning(lcBar) << "bar reply unreadable:" << e.what();
          emit onError(FailedRequestText());
        }
      });
}

}  // namespace kelto::app
