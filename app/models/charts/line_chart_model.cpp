#include "models/charts/line_chart_model.h"

#include <QLoggingCategory>
#include <QStringList>
#include <exception>

#include "services/session.h"

namespace kelto::app {

namespace {

Q_LOGGING_CATEGORY(lcLine, "kelto.charts.line")

constexpr const char* kSingleKey = "line.singleChecked";

}  // namespace

LineChartModel::LineChartModel(QObject* parent) : ChartModel(parent) {
  connect(this, &ChartModel::funcsChanged, this, &LineChartModel::funcMemoChanged);
  connect(this, &ChartSettingsModel::settingsChanged, this, &LineChartModel::funcMemoChanged);
}

LineChartModel::LineChartModel(Session& session, Storage& storage, QObject* parent)
    : ChartModel(session, storage, parent) {
  connect(this, &ChartModel::funcsChanged, this, &LineChartModel::funcMemoChanged);
  connect(this, &ChartSettingsModel::settingsChanged, this, &LineChartModel::funcMemoChanged);
}

QVariantList LineChartModel::checkedItemList() const {
  QVariantList out;
  for (const FuncItem& f : choice_.checkedItems) {
    out.push_back(QVariantMap{{QStringLiteral("k"), f.k}, {QStringLiteral("n"), f.h.n}});
  }
  return out;
}

void LineChartModel::loadConfig() {
  ChartModel::loadConfig();
  single_checked_ = storedBool(kSingleKey, false);
  emit choiceChanged();
}

void LineChartModel::afterLoad() {
  if (hasArguments()) updateFun(chartArguments().set.l);
}

QString LineChartModel::funcMemo() const {
  QStringList parts;
  parts.push_back(showIssue()
                      ? QStringLiteral("**折线图** : 横坐标为期号范围，纵坐标为期出现的奖号值.")
                      : QStringLiteral("**折线图** : 横坐标为最近期号范围，如0～30表示最近30期，"
                                       "纵坐标为期出现的奖号值."));
  for (const FuncItem& f : funcs()) {
    if (!f.h.m.isEmpty()) parts.push_back(QStringLiteral("**") + f.h.n + "** : " + f.h.m + u'.');
  }
  return parts.join(QStringLiteral("\n\n"));
}

void LineChartModel::onChangeCurType(const QString& key, bool chosen) {
  choice_.change(funcs(), key, chosen, single_checked_, FuncChoice::OnEmpty::kKeepDropped);
  emit choiceChanged();
  if (!choice_.checkedItems.empty()) refresh();
}

void LineChartModel::changeSingleChecked(bool on) {
  single_checked_ = on;
  store(kSingleKey, on);
  emit choiceChanged();
}

void LineChartModel::onChangeShowTable() {
  show_table_ = !show_table_;
  emit showTableChanged();
}

void LineChartModel::onChangeChartShow(const QString& key) {
  shown_.insert(key, !shown(key));
  emit choiceChanged();
}

void LineChartModel::updateTouchedValue(double value) {
  touched_value_ = value;
  emit touchedValueChanged();
}

QString LineChartModel::fmtIssue(qint64 issue) {
  const QString text = QString::number(issue);
  if (text.size() < 5) return text;
  const QString rest = text.mid(2);
  return rest.left(2) + u'-' + rest.mid(2);
}

QString LineChartModel::checked() { return choice_.checked(funcs(), single_checked_); }

void LineChartModel::refresh() {
  if (!hasArguments() || funcs().empty()) return;
  sales_by_index_.clear();
  choice_.prepare(funcs());
  const QString keys = checked();
  emit choiceChanged();
  const quint64 serial = nextRequest();
  session().queryChartLine(chartArguments().id, queryText(keys), this,
                           [this, serial](Outcome<RpcResult> reply) {
                             if (!latest(serial)) return;
                             setBusy(false);
                             if (!reply.ok()) {
                               qCWarning(lcLine) << "line request failed:" << reply.error();
                               emit onError(FailedRequestText());
                               return;
                             }
                             const RpcResult& rpc = reply.value();
                             if (rpc.error) {
                               emit onError(rpc.error->message);
                               return;
                             }
                             try {
                               applyReply(LinearData::fromMap(rpc.result ? *rpc.result : Json()));
                             } catch (const std::exception& e) {
                               qCWarning(lcLine) << "line reply unreadable:" << e.what();
                               emit onError(FailedRequestText());
                             }
                           });
}

void LineChartModel::applyReply(const LinearData& data) {
  data_ = data;
  for (int i = 0; i < static_cast<int>(data_->v.size()); ++i) {
    sales_by_index_.insert(data_->v[static_cast<size_t>(i)].p, i);
  }
  stats_text_ = LineStatsText(*data_);
  emit dataChanged();
}

QString LineStatsText(const LinearData& data) {
  if (data.v.empty()) return {};
  const bool next_issue = data.v.back().c.isEmpty();
  const qsizetype draws = static_cast<qsizetype>(data.v.size()) - (next_issue ? 1 : 0);
  return QString::number(data.v.front().i) + u'~' + QString::number(data.v.back().i) +
         QStringLiteral("  ") + QString::number(draws) + u'期';
}

}  // namespace kelto::app
