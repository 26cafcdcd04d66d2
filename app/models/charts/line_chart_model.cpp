/*
 * Turns the chosen functions into a line request and the reply into what the view draws: point
 * runs, bounds, axis labels, tooltip, caption and a table source. A change of choice leads to
 * refresh, whose reply goes to applyReply; that replaces the data and everything derived from it
 * before it emits dataChanged. The point index p, not the place in the vector, is the x coordinate
 * throughout, and sales_by_index_ leads from one to the other. The runs of a line are built on
 * first use and kept until the data changes.
 */
#include "models/charts/line_chart_model.h"

#include <QLoggingCategory>
#include <QStringList>
#include <QXYSeries>
#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "services/colors.h"
#include "services/session.h"

namespace kelto::app {

namespace {

Q_LOGGING_CATEGORY(lcLine, "kelto.charts.line")

constexpr const char* kLineSingleKey = "line.singleChecked";

}  // namespace

LineChartModel::LineChartModel(QObject* parent) : ChartModel(parent) {
  // The memo text is made from the functions and the issue switch, so a change of either must
  // announce it.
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
  single_checked_ = storedBool(kLineSingleKey, false);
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

// The choice is announced even when it ends up empty, but then no request goes out and the last
// data stay.
void LineChartModel::onChangeCurType(const QString& key, bool chosen) {
  choice_.change(funcs(), key, chosen, single_checked_, FuncChoice::OnEmpty::kKeepDropped);
  emit choiceChanged();
  if (!choice_.checkedItems.empty()) refresh();
}

// Only the mode is stored and announced; no request is made, so the lines already loaded stay
// until the next refresh.
void LineChartModel::changeSingleChecked(bool on) {
  single_checked_ = on;
  store(kLineSingleKey, on);
  emit choiceChanged();
}

void LineChartModel::onChangeShowTable() {
  show_table_ = !show_table_;
  emit showTableChanged();
}

void LineChartModel::onChangeChartShow(const QString& key) {
  // A key not yet in the map counts as shown, so its first flip stores false.
  shown_.insert(key, !shown(key));
  emit choiceChanged();
}

void LineChartModel::updateTouchedValue(double value) {
  touched_value_ = value;
  emit touchedValueChanged();
}

QString LineChartModel::fmtIssue(qint64 issue) {
  const QString text = QString::number(issue);
  // Below five digits the cut would leave nothing, or too little, behind the dash. From 2020001
  // the first two digits go, leaving 20001, which splits into 20 and 001.
  if (text.size() < 5) return text;
  const QString rest = text.mid(2);
  return rest.left(2) + u'-' + rest.mid(2);
}

QString LineChartModel::checked() { return choice_.checked(funcs(), single_checked_); }

void LineChartModel::refresh() {
  if (!hasArguments() || funcs().empty()) return;
  // The data shown and its index stay together until the reply replaces both: the axis
  // labels read them again on every redraw, the one the new choice asks for included.
  choice_.prepare(funcs());
  const QString keys = checked();
  emit choiceChanged();
  const quint64 serial = nextRequest();
  session().queryChartLine(chartArguments().id, queryText(keys), this,
                           [this, serial](Outcome<RpcResult> reply) {
                             // A stale reply must return before it touches busy, which by now
                             // belongs to the newer request.
                             if (!latest(serial)) return;
                             setBusy(false);
                             if (!reply.ok()) {
                               qCWarning(lcLine) << "line request failed:" << reply.error();
                               emit onError(FailedRequestText());
                               return;
                             }
                             const RpcResult& rpc = reply.value();
                             if (rpc.error) {
                               // The server's own text is shown here, while a failed transport or
                               // an unreadable reply gives the general one. In all three cases the
                               // earlier data stay on display.
                               emit onError(rpc.error->message);
                               return;
                             }
                             try {
                               // A reply without a result is parsed as an empty value, so it takes
                               // the same path as other unreadable or empty data.
                               applyReply(LinearData::fromMap(rpc.result ? *rpc.result : Json()));
                             } catch (const std::exception& e) {
                               qCWarning(lcLine) << "line reply unreadable:" << e.what();
                               emit onError(FailedRequestText());
                             }
                           });
}

// data_ must be set first, since the table source, the index and the caption are all built from
// it. The cached runs belong to the old points and have to go too. dataChanged comes last, because
// its listeners read all of these at once.
void LineChartModel::applyReply(const LinearData& data) {
  data_ = data;
  parts_.clear();
  sales_by_index_.clear();
  // The table may still show the old rows until it has switched over.
  if (table_source_) table_source_->deleteLater();
  table_source_ = new DessertDataSource(*data_, checkedItems(), checkedFuncName(), this);
  for (int i = 0; i < static_cast<int>(data_->v.size()); ++i) {
    // Should two points share an index, the later one wins.
    sales_by_index_.insert(data_->v[static_cast<size_t>(i)].p, i);
  }
  stats_text_ = LineStatsText(*data_);
  emit dataChanged();
}

void LineChartModel::clearData() {
  data_.reset();
  parts_.clear();
  sales_by_index_.clear();
  stats_text_.clear();
  emit dataChanged();
}

// Flags and items are set together so that they agree; no request is made.
void LineChartModel::drawOnly(const FuncItem& item) {
  choice_.checkedMap.clear();
  choice_.checkedMap.insert(item.k, true);
  choice_.checkedItems = {item};
  emit choiceChanged();
}

QString LineStatsText(const LinearData& data) {
  if (data.v.empty()) return {};
  // Drawn issues only, oldest first: the next issue has no code.
  const bool next_issue = data.v.back().c.isEmpty();
  const qsizetype draws = static_cast<qsizetype>(data.v.size()) - (next_issue ? 1 : 0);
  if (draws <= 0) return {};
  return QString::number(data.v.front().i) + u'~' +
         QString::number(data.v[static_cast<size_t>(draws - 1)].i) + QStringLiteral("  ") +
         QString::number(draws) + u'期';
}

}  // namespace kelto::app

namespace kelto::app {

namespace {

constexpr const char* kMean = "m.3";
constexpr const char* kDeviation = "m.3.v";

std::optional<double> PointValue(const LinearSales& p, const QString& key) {
  if (key == QLatin1StringView("m.3.up") || key == QLatin1StringView("m.3.low")) {
    const std::optional<double> m = p.value(QString::fromLatin1(kMean));
    const std::optional<double> v = p.value(QString::fromLatin1(kDeviation));
    if (!m || !v) return std::nullopt;
    return key == QLatin1StringView("m.3.up") ? *m + *v : *m - *v;
  }
  return p.value(key);
}

QString Span(const QColor& color, const QString& text, bool italic = false) {
  // Escaping comes before the italic tags are added, so those tags survive while any in the text
  // show as plain characters. Both values go into one arg call, so a %1 inside the text is not
  // replaced.
  const QString body = text.toHtmlEscaped();
  return QStringLiteral("<span style=\"color:%1\">%2</span>")
      .arg(color.name(), italic ? QStringLiteral("<i>") + body + QStringLiteral("</i>") : body);
}

}  // namespace

QVariantList LineChartModel::statsCards() const {
  QVariantList out;
  for (const FuncItem& f : checkedItems()) {
    QVariantMap card{{QStringLiteral("k"), f.k}, {QStringLiteral("n"), f.h.n}};
    const Statistics* s = data_ ? data_->stats(f.k) : nullptr;
    card.insert(QStringLiteral("has"), s != nullptr);
    if (s) {
      QVariantList q;
      for (double v : s->q) q.push_back(v);
      card.insert(QStringLiteral("m"), s->m);
      card.insert(QStringLiteral("sd"), s->sd);
      card.insert(QStringLiteral("q"), q);
    }
    out.push_back(card);
  }
  return out;
}

// Values 3, 5, none, 4 give two runs, {3, 5} and {4}; NaN and infinity split a line like a missing
// value. The result is cached even when empty. The reference points into the hash, so use it
// before the next call with another key, which may move the entries, and before the data change.
const std::vector<QList<QPointF>>& LineChartModel::parts(const QString& key) const {
  auto it = parts_.find(key);
  if (it != parts_.end()) return *it;
  std::vector<QList<QPointF>> out;
  if (data_) {
    QList<QPointF> run;
    for (const LinearSales& p : data_->v) {
      const std::optional<double> v = PointValue(p, key);
      if (v && std::isfinite(*v)) {
        run.push_back(QPointF(static_cast<double>(p.p), *v));
      } else if (!run.isEmpty()) {
        out.push_back(std::move(run));
        run = {};
      }
    }
    if (!run.isEmpty()) out.push_back(std::move(run));
  }
  return *parts_.insert(key, std::move(out));
}

int LineChartModel::partCount(const QString& key) const {
  return static_cast<int>(parts(key).size());
}

bool LineChartModel::fillPart(QObject* series, const QString& key, int part) const {
  auto* xy = qobject_cast<QXYSeries*>(series);
  if (!xy) return false;
  const std::vector<QList<QPointF>>& all = parts(key);
  // A part that no longer exists empties the series, so a line that now has fewer parts leaves no
  // old points behind; the answer is still true.
  if (part < 0 || part >= static_cast<int>(all.size())) {
    xy->clear();
  } else {
    xy->replace(all[static_cast<size_t>(part)]);
  }
  return true;
}

QVariantMap LineChartModel::bounds() const {
  if (!data_ || data_->v.empty()) return {};
  QStringList keys;
  for (const FuncItem& f : checkedItems()) {
    if (shown(f.k)) keys.push_back(f.k);
  }
  // The mean and its band count towards the range as well, otherwise they could run off the chart.
  if (showM3()) keys.push_back(QString::fromLatin1(kMean));
  if (showM3Area()) keys << QStringLiteral("m.3.up") << QStringLiteral("m.3.low");
  double lo = std::numeric_limits<double>::infinity();
  double hi = -lo;
  for (const QString& key : keys) {
    for (const QList<QPointF>& run : parts(key)) {
      for (const QPointF& pt : run) {
        lo = std::min(lo, pt.y());
        hi = std::max(hi, pt.y());
      }
    }
  }
  // Runs hold finite values only, so lo is still infinite just when no line had a point; the range
  // then collapses to 0.
  if (!std::isfinite(lo)) lo = hi = 0;
  return {{QStringLiteral("minX"), static_cast<double>(data_->v.front().p)},
          {QStringLiteral("maxX"), static_cast<double>(data_->v.back().p)},
          {QStringLiteral("minY"), lo},
          {QStringLiteral("maxY"), hi}};
}

QString LineChartModel::axisLabel(int x) const {
  if (showIssue()) {
    const auto it = sales_by_index_.constFind(x);
    // The index is filled and cleared together with data_, so a hit means data_ is set.
    if (it != sales_by_index_.constEnd()) {
      return fmtIssue(data_->v[static_cast<size_t>(*it)].i);
    }
  }
  return QString::number(x);
}

QVariant LineChartModel::valueAt(const QString& key, int x) const {
  const auto at = sales_by_index_.constFind(x);
  if (!data_ || at == sales_by_index_.constEnd()) return {};
  const std::optional<double> v = PointValue(data_->v[static_cast<size_t>(*at)], key);
  // An invalid QVariant reaches QML as undefined, which keeps a missing value apart from 0.
  return v ? QVariant(*v) : QVariant();
}

int LineChartModel::nearestIndex(double x) const {
  if (!data_ || data_->v.empty()) return -1;
  const auto& v = data_->v;
  // Points come in increasing index order.
  const auto it = std::lower_bound(v.begin(), v.end(), x, [](const LinearSales& p, double at) {
    return static_cast<double>(p.p) < at;
  });
  // An x outside the points takes the nearest end. Both checks must precede std::prev and the
  // reading of it, which need a neighbour on each side.
  if (it == v.end()) return static_cast<int>(v.back().p);
  if (it == v.begin()) return static_cast<int>(it->p);
  const auto before = std::prev(it);
  // A tie goes to the earlier point: between 4 and 5, x = 4.5 gives 4 and 4.6 gives 5.
  return static_cast<int>(x - static_cast<double>(before->p) <= static_cast<double>(it->p) - x
                              ? before->p
                              : it->p);
}

QString LineChartModel::tooltip(int x) const {
  const auto at = sales_by_index_.constFind(x);
  if (!data_ || at == sales_by_index_.constEnd()) return {};
  const LinearSales& p = data_->v[static_cast<size_t>(*at)];
  const QColor light(0xF5, 0xF5, 0xF5);
  QStringList entries;
  bool first = true;
  const auto& items = checkedItems();
  for (size_t i = 0; i < items.size(); ++i) {
    const FuncItem& f = items[i];
    const std::optional<double> v = p.value(f.k);
    if (!shown(f.k) || !v) continue;
    // The colour follows the place among all chosen functions, hidden ones included, so hiding one
    // line does not recolour the others.
    const QColor color = chartColor(static_cast<int>(i));
    QString entry;
    // Issue, date and code head the first visible line's entry only, in its colour; with no such
    // line the mean and band stand without them.
    if (first) {
      entry += Span(color, QStringLiteral("期号 = ")) +
               Span(light, QString::number(p.i) + u' ' + p.t.toString(QStringLiteral("MM-dd"))) +
               QStringLiteral("<br>") + Span(color, QStringLiteral("奖号 = ")) +
               Span(light, p.c) + QStringLiteral("<br>");
      first = false;
    }
    entry += Span(color, f.h.n + QStringLiteral(" = ")) +
             Span(light, DessertDataSource::CellText(*v));
    entries.push_back(entry);
  }
  const QColor orange(0xFF, 0x57, 0x22);
  if (showM3()) {
    if (const std::optional<double> m = p.value(QString::fromLatin1(kMean))) {
      entries.push_back(Span(orange, QStringLiteral("三期均值 = "), true) +
                        Span(light, DessertDataSource::CellText(*m)));
    }
  }
  if (showM3Area()) {
    const std::optional<double> lo = PointValue(p, QStringLiteral("m.3.low"));
    const std::optional<double> hi = PointValue(p, QStringLiteral("m.3.up"));
    // The band needs both edges, so a point lacking mean or deviation gets no entry for it.
    if (lo && hi) {
      entries.push_back(Span(chartColor(1), QStringLiteral("均值区域 = "), true) +
                        Span(light, DessertDataSource::CellText(*lo) + QStringLiteral(" ~ ") +
                                        DessertDataSource::CellText(*hi)));
    }
  }
  return QStringLiteral("<b>") + entries.join(QStringLiteral("<br>")) + QStringLiteral("</b>");
}

}  // namespace kelto::app
