/*
 * Turns one server reply into what a media card displays. The page sets media, set key and issue
 * first; start() hands them to MediaModel::queryCard() once, and apply() stores the result or an
 * error text, then emits shown() so that the views read the properties again. The getters work
 * from result_ on each call and give empty values while it is unset. Exactly two zone labels
 * switch the cells and the tooltip to the two-zone form.
 */
#include "models/media/media_card_model.h"

#include <QXYSeries>
#include <algorithm>

namespace kelto::app {
namespace {

const QString kRateHelp = QStringLiteral(
    "**命🀄率** \n\n表示媒体历史平均命🀄比例，即：历史命🀄总个数 / (期数*号码个数)。\n\n");

QVariantMap Cell(const QString& label, const QString& value, const QString& help = {}) {
  return {{QStringLiteral("label"), label}, {QStringLiteral("value"), value},
          {QStringLiteral("help"), help}};
}

QVariantList Ints(const std::vector<qint64>& values) {
  QVariantList out;
  out.reserve(static_cast<qsizetype>(values.size()));
  for (qint64 v : values) out.append(v);
  return out;
}

}  // namespace

void MediaCardModel::setMedia(MediaModel* media) {
  if (media_ == media) return;
  media_ = media;
  emit inputsChanged();
}

void MediaCardModel::setSetKey(const QString& key) {
  if (key_ == key) return;
  key_ = key;
  emit inputsChanged();
}

void MediaCardModel::setIssue(int issue) {
  if (issue_ == issue) return;
  issue_ = issue;
  emit inputsChanged();
}

void MediaCardModel::setZoneLabels(const QStringList& labels) {
  if (labels_ == labels) return;
  labels_ = labels;
  emit inputsChanged();
  // The labels decide between three and five cells and name them, so a card that already has its
  // result must be read again.
  if (result_) emit shown();
}

QString MediaCardModel::Percent(double rate) {
  return QString::number(rate * 100, 'f', 2) + u'%';
}

void MediaCardModel::start() {
  // Without a media model started_ stays false, so a later call can still send the request.
  if (started_ || !media_) return;
  started_ = true;
  loading_ = true;
  media_->queryCard(key_, issue_, this,
                    [this](Outcome<Rpc<media::Result>> reply) { apply(std::move(reply)); });
}

// A reply ends in one of four ways: a failed request, an error sent by the server, a result, or
// neither error nor result, which counts as a failed request. Loading ends in each case.
void MediaCardModel::apply(Outcome<Rpc<media::Result>> reply) {
  if (!reply.ok()) {
    setError();
  } else if (reply.value().error) {
    setError(reply.value().error->message);
  } else if (reply.value().result) {
    result_ = *reply.value().result;
  } else {
    setError();
  }
  loading_ = false;
  emit shown();
}

QVariantList MediaCardModel::cells() const {
  if (!result_) return {};
  const media::Stats& s = result_->s;
  const QString count = QString::number(s.n);
  if (!twoZone()) {
    return {Cell(QStringLiteral("历史命中率"), Percent(s.hrr),
                 kRateHelp + QStringLiteral("如：排列三奖号个数为**3**")),
            Cell(QStringLiteral("注数"), count),
            Cell(QStringLiteral("历史范围"), s.rr,
                 QStringLiteral("**历史范围**\n\n媒体号码历史最小、最大命中个数"))};
  }
  // Both indices exist: twoZone() holds from here on, and it asks for exactly two labels.
  const QString& l0 = labels_[0];
  const QString& l1 = labels_[1];
  return {Cell(l0 + QStringLiteral("命中率"), Percent(s.hrr),
               kRateHelp + QStringLiteral("如：双色球奖号红球个数为**6**")),
          Cell(l1 + QStringLiteral("命中率"), Percent(s.hrb),
               kRateHelp + QStringLiteral("如：双色球奖号蓝球个数为**1**")),
          Cell(QStringLiteral("注数"), count),
          Cell(l0 + QStringLiteral("范围"), s.rr,
               QStringLiteral("媒体**") + l0 + QStringLiteral("**历史最小、最大命中个数")),
          Cell(l1 + QStringLiteral("范围"), s.rb,
               QStringLiteral("媒体**") + l1 + QStringLiteral("**历史最小、最大命中个数"))};
}

QVariantList MediaCardModel::frontBars() const { return result_ ? Ints(result_->s.br) : QVariantList(); }

QVariantList MediaCardModel::backBars() const { return result_ ? Ints(result_->s.bb) : QVariantList(); }

QStringList MediaCardModel::trendLabels() const {
  QStringList out;
  if (!result_) return out;
  // Drops the first two digits for a short axis label: 2024015 becomes "24015".
  for (const media::Kv& kv : result_->s.h) out.append(QString::number(kv.k).mid(2));
  return out;
}

QVariantList MediaCardModel::trendValues() const {
  QVariantList out;
  if (!result_) return out;
  for (const media::Kv& kv : result_->s.h) out.append(kv.a);
  return out;
}

int MediaCardModel::trendMax() const {
  int top = 0;
  if (result_) {
    for (const media::Kv& kv : result_->s.h) top = std::max(top, kv.a);
  }
  return top;
}

void MediaCardModel::fillTrend(QObject* series) const {
  // Null and objects that are not an XY series both give null here and are left alone.
  auto* xy = qobject_cast<QXYSeries*>(series);
  if (!xy) return;
  QList<QPointF> points;
  if (result_) {
    points.reserve(static_cast<qsizetype>(result_->s.h.size()));
    for (size_t i = 0; i < result_->s.h.size(); ++i) {
      points.append(QPointF(static_cast<qreal>(i), result_->s.h[i].a));
    }
  }
  // One replace() swaps all points together; without a result the empty list clears the series.
  xy->replace(points);
}

QString MediaCardModel::trendTip(int index) const {
  if (!result_ || index < 0 || index >= static_cast<int>(result_->s.h.size())) return {};
  const media::Kv& kv = result_->s.h[static_cast<size_t>(index)];
  const QString head = QStringLiteral("<b>") + QString::number(kv.k) + QStringLiteral(" </b><br>");
  if (twoZone()) {
    return head + QStringLiteral("命中：") + QString::number(kv.a) + u'+' + QString::number(kv.b);
  }
  return head + QStringLiteral("命🀄个数: ") + QString::number(kv.a);
}

}  // namespace kelto::app
