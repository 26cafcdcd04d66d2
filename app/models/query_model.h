#pragma once

#include <QtQml/qqmlregistration.h>

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <memory>

#include "models/query_item.h"

namespace kelto::app {

class Box;
class Storage;

// A QueryItem that QML reads and edits in place. Every edit emits changed(). load() reads the
// game's saved query (box "<game index>_query", key "q"); save() writes it there. GUI thread
// only.
class QueryItemModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int by READ by WRITE setBy NOTIFY changed)
  Q_PROPERTY(int limit READ limit WRITE setLimit NOTIFY changed)
  Q_PROPERTY(int offset READ offset WRITE setOffset NOTIFY changed)
  Q_PROPERTY(qint64 issueMin READ issueMin WRITE setIssueMin NOTIFY changed)
  Q_PROPERTY(qint64 issueMax READ issueMax WRITE setIssueMax NOTIFY changed)
  Q_PROPERTY(QDateTime dateMin READ dateMin WRITE setDateMin NOTIFY changed)
  Q_PROPERTY(QDateTime dateMax READ dateMax WRITE setDateMax NOTIFY changed)
  Q_PROPERTY(QVariantList week READ week NOTIFY changed)
  Q_PROPERTY(bool checked READ checked NOTIFY changed)
  Q_PROPERTY(int year READ year WRITE setYear NOTIFY changed)
  Q_PROPERTY(int issueSame READ issueSame WRITE setIssueSame NOTIFY changed)
  Q_PROPERTY(QVariantList issueWei READ issueWei NOTIFY changed)
  Q_PROPERTY(QString queryString READ queryString NOTIFY changed)
  Q_PROPERTY(QString summary READ summary NOTIFY changed)
  Q_PROPERTY(QString json READ json NOTIFY changed)
  Q_PROPERTY(QStringList weekNames READ weekNames CONSTANT)

 public:
  explicit QueryItemModel(QObject* parent = nullptr);
  QueryItemModel(Storage& storage, QObject* parent = nullptr);
  ~QueryItemModel() override;

  const QueryItem& item() const { return item_; }
  void setItem(const QueryItem& item);

  int by() const { return item_.by; }
  int limit() const { return item_.limit; }
  int offset() const { return item_.offset; }
  qint64 issueMin() const { return item_.issue.n; }
  qint64 issueMax() const { return item_.issue.x; }
  QDateTime dateMin() const { return item_.date.n; }
  QDateTime dateMax() const { return item_.date.x; }
  QVariantList week() const;
  bool checked() const { return item_.week.checked(); }
  int year() const { return item_.year; }
  int issueSame() const { return item_.issue_same; }
  QVariantList issueWei() const;
  QString queryString() const { return item_.queryString(); }
  QString summary() const { return item_.toString(); }
  QString json() const { return QString::fromStdString(item_.toJson()); }
  QStringList weekNames() const { return WeekRange::name(); }

  void setBy(int by);
  void setLimit(int limit);
  void setOffset(int offset);
  void setIssueMin(qint64 issue);
  void setIssueMax(qint64 issue);
  void setDateMin(const QDateTime& date);
  void setDateMax(const QDateTime& date);
  void setYear(int year);
  void setIssueSame(int issue_same);

  // Typed text of the limit field (9 to 9999) / the same-issue field (1 to 365): true when it
  // changed the query; text that is not a number, or the current value, changes nothing.
  Q_INVOKABLE bool setLimitText(const QString& text);
  Q_INVOKABLE bool setIssueSameText(const QString& text);
  // A date range that ends after `last` (the newest stored draw) moved back to end there, its
  // length kept: a range that ends on days with no draw yet finds nothing there. A range not
  // set becomes the start query's, ending at `last`. A range that ends earlier, or an invalid
  // `last`, stays.
  Q_INVOKABLE void endDatesBy(const QDateTime& last);
  Q_INVOKABLE void toggleWeek(int day);
  // Adds the digit at the end, or removes it when chosen.
  Q_INVOKABLE void toggleWei(int digit);
  Q_INVOKABLE void assign(QueryItemModel* other);
  // Replaces the query with fromMap of the JSON text; false (query unchanged) when unreadable.
  Q_INVOKABLE bool readJson(const QString& text);

  // Reads the saved query of the game, then emits loaded(). An unreadable or missing one
  // leaves the query as it is (logged).
  Q_INVOKABLE void load(int game);
  // Stores the query under "q" of the box that load() read; false before load().
  Q_INVOKABLE bool save();

 signals:
  void changed();
  void loaded();

 private:
  Storage& storage();
  template <typename T, typename V>
  void set(T& field, V value);

  Storage* storage_ = nullptr;
  QueryItem item_ = QueryItem::origin();
  std::unique_ptr<Box> box_;
};

}  // namespace kelto::app
