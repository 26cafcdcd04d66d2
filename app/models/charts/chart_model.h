#pragma once

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <vector>

#include "models/charts/chart_settings_model.h"
#include "models/query_item.h"
#include "wire/chart_records.h"

namespace kelto::app {

// What every chart screen needs beyond its display options: the set and game it was opened
// with (`arguments`, the route extra), the functions shown, the history query with its paging
// steps, the chart kind and the maximised view. A failed or empty request is reported through
// onError(text), which the page shows as a notification. GUI thread only.
class ChartModel : public ChartSettingsModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("ChartModel is the base of the chart models")
  Q_PROPERTY(QVariantMap arguments READ arguments WRITE setArguments NOTIFY argumentsChanged)
  Q_PROPERTY(int game READ game NOTIFY argumentsChanged)
  Q_PROPERTY(QString setName READ setName NOTIFY argumentsChanged)
  Q_PROPERTY(QVariantList funcs READ funcList NOTIFY funcsChanged)
  Q_PROPERTY(QString checkedFunc READ checkedFunc NOTIFY funcsChanged)
  Q_PROPERTY(QString checkedFuncName READ checkedFuncName NOTIFY funcsChanged)
  Q_PROPERTY(int ftType READ ftTypeNumber NOTIFY ftTypeChanged)
  Q_PROPERTY(bool maximized READ maximized NOTIFY maximizedChanged)
  Q_PROPERTY(QString queryJson READ queryJson NOTIFY queryChanged)
  Q_PROPERTY(int limit READ limit NOTIFY queryChanged)
  Q_PROPERTY(int offset READ offset NOTIFY queryChanged)

 public:
  static constexpr int kStep = 30;

  explicit ChartModel(QObject* parent = nullptr);
  ChartModel(Session& session, Storage& storage, QObject* parent = nullptr);

  // Reads the route extra; an unreadable one marks the model failed and nothing is requested.
  void setArguments(const QVariantMap& arguments);
  void setArguments(const ChartArguments& arguments);
  QVariantMap arguments() const { return arguments_map_; }
  const ChartArguments& chartArguments() const { return arguments_; }
  bool hasArguments() const { return has_arguments_; }
  int game() const { return Index(arguments_.id); }
  QString setName() const { return arguments_.set.n; }

  const std::vector<FuncItem>& funcs() const { return funcs_; }
  // {"k", "n", "m", "t"} per function, in order.
  QVariantList funcList() const;
  // The keys of all functions joined by ",".
  QString checkedFunc() const;
  // The names of all functions joined by "_".
  QString checkedFuncName() const;

  FtType ftType() const { return ft_type_; }
  int ftTypeNumber() const { return Number(ft_type_); }
  bool maximized() const { return maximized_; }
  const QueryItem& query() const { return query_; }
  QString queryJson() const;
  int limit() const { return query_.limit; }
  int offset() const { return query_.offset; }

  // Replaces the functions, then refreshes.
  void updateFun(std::vector<FuncItem> funcs);
  // The functions as the chooser hands them over: maps {"k", "h": {...}, "w"} or {"k", "n",
  // "m", "t"}.
  Q_INVOKABLE void updateFun(const QVariantList& funcs);
  // Replaces the history query, then refreshes.
  void updateQ(const QueryItem& query);
  // The query as the JSON text of QueryItem::toJson; an unreadable text changes nothing.
  Q_INVOKABLE void updateQ(const QString& json);

  // Paging in steps of 30; a step that changes nothing sends nothing. The limit never drops
  // below 1 and the offset never below 0.
  Q_INVOKABLE void changePlus();      // 30 draws fewer, while more than 30
  Q_INVOKABLE void changeMinus();     // 30 draws more
  Q_INVOKABLE void changeForward();   // 30 draws newer, while the offset is above 0
  Q_INVOKABLE void changeBack();      // 30 draws older
  Q_INVOKABLE void changeHeadLeft();  // the latest 30 draws
  Q_INVOKABLE void changeMaximize();

  // Sends the model's request; nothing in the base.
  Q_INVOKABLE virtual void refresh() {}

 signals:
  void argumentsChanged();
  void funcsChanged();
  void ftTypeChanged();
  void maximizedChanged();
  void queryChanged();
  // A request failed or brought no data; the page shows the text.
  void onError(const QString& text);

 protected:
  void setFtType(FtType type);
  // "fn=" + keys + "&" + the history query text.
  QString queryText(const QString& keys) const;
  // A serial for the request about to be sent; a reply whose serial is no longer the latest
  // belongs to an older request and is dropped.
  quint64 nextRequest() { return ++request_serial_; }
  bool latest(quint64 serial) const { return serial == request_serial_; }
  // Replaces the query without a request.
  void setQuery(const QueryItem& query, bool changed);

 private:
  ChartArguments arguments_;
  QVariantMap arguments_map_;
  bool has_arguments_ = false;
  std::vector<FuncItem> funcs_;
  FtType ft_type_ = FtType::ftLine;
  bool maximized_ = false;
  QueryItem query_ = QueryItem::origin();
  quint64 request_serial_ = 0;
};

}  // namespace kelto::app
