#pragma once

#include <QtQml/qqmlregistration.h>

#include <QPointer>
#include <QStringList>
#include <QVariantList>

#include "models/base_model.h"
#include "models/media/media_model.h"
#include "models/media/media_records.h"

namespace kelto::app {

// One media card: its own request for the set's ticket and back-test at the page's issue, and
// what the card shows of the reply (info cells, bars, the trend line and its tooltips). Two-zone
// cards get their zone labels from the page. A reply with an error, or no reply at all, leaves
// errorText set (the failed-request text of BaseModel for the latter). Replies that come after
// the card is gone are dropped. GUI thread only.
class MediaCardModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(MediaModel* media READ media WRITE setMedia NOTIFY inputsChanged)
  Q_PROPERTY(QString setKey READ setKey WRITE setSetKey NOTIFY inputsChanged)
  Q_PROPERTY(int issue READ issue WRITE setIssue NOTIFY inputsChanged)
  Q_PROPERTY(QStringList zoneLabels READ zoneLabels WRITE setZoneLabels NOTIFY inputsChanged)
  Q_PROPERTY(bool loading READ loading NOTIFY shown)
  Q_PROPERTY(QString ticket READ ticket NOTIFY shown)
  // {label, value, help} per info cell, in display order.
  Q_PROPERTY(QVariantList cells READ cells NOTIFY shown)
  Q_PROPERTY(QVariantList frontBars READ frontBars NOTIFY shown)
  Q_PROPERTY(QVariantList backBars READ backBars NOTIFY shown)
  Q_PROPERTY(QStringList trendLabels READ trendLabels NOTIFY shown)
  Q_PROPERTY(QVariantList trendValues READ trendValues NOTIFY shown)
  Q_PROPERTY(int trendMax READ trendMax NOTIFY shown)

 public:
  explicit MediaCardModel(QObject* parent = nullptr) : BaseModel(parent) {}

  MediaModel* media() const { return media_; }
  void setMedia(MediaModel* media);
  QString setKey() const { return key_; }
  void setSetKey(const QString& key);
  int issue() const { return static_cast<int>(issue_); }
  void setIssue(int issue);
  QStringList zoneLabels() const { return labels_; }
  void setZoneLabels(const QStringList& labels);
  bool twoZone() const { return labels_.size() == 2; }

  bool loading() const { return loading_; }
  QString ticket() const { return result_ ? result_->v : QString(); }
  QVariantList cells() const;
  QVariantList frontBars() const;
  QVariantList backBars() const;
  QStringList trendLabels() const;
  QVariantList trendValues() const;
  int trendMax() const;

  // Sends the request (once; the page makes a new card for a new issue).
  Q_INVOKABLE void start();
  // Replaces the points of a Qt Charts XY series with the trend (x = position, y = front hits).
  Q_INVOKABLE void fillTrend(QObject* series) const;
  // The rich-text tooltip of trend point `index`.
  Q_INVOKABLE QString trendTip(int index) const;

  // "33.33%": a rate as a percentage with two decimals.
  static QString Percent(double rate);
  // Applies a reply as the request's callback does (tests).
  void apply(Outcome<Rpc<media::Result>> reply);

 signals:
  void inputsChanged();
  void shown();

 private:
  QPointer<MediaModel> media_;
  QString key_;
  qint64 issue_ = 0;
  QStringList labels_;
  bool started_ = false;
  bool loading_ = true;
  std::optional<media::Result> result_;
};

}  // namespace kelto::app
