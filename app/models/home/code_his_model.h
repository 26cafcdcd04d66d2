#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <map>
#include <vector>

#include "models/base_model.h"
#include "wire/draw_records.h"
#include "models/query_model.h"

namespace kelto::app {

class Session;

// The draws of one history query. Roles: issue, dateText ("MM-dd(周x)"), code, expanded (the
// open state recorded for the position; without one, open at position 0 only). GUI thread only.
class HisCodeList : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by CodeHisModel")

 public:
  enum Roles { IssueRole = Qt::UserRole + 1, DateTextRole, CodeRole, ExpandedRole };

  explicit HisCodeList(QObject* parent = nullptr) : QAbstractListModel(parent) {}

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  void reset(std::vector<HisCode> draws);
  const HisCode* at(int position) const;
  bool expanded(int position) const;
  void setExpanded(int position, bool open);

 private:
  std::vector<HisCode> draws_;
  std::map<int, bool> expanded_;  // by position; survives new queries
};

// The history of one game ("/lot_code_his", the recent-draws sheet). Only the reply of the
// latest request is applied. A failed request keeps the rows and reports
// BaseModel::FailedRequestText(); an error reply keeps them and reports "查询结果为空!"; a null
// result empties the list and reports "查询结果为空!". Messages go out through message().
// GUI thread only.
class CodeHisModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(HisCodeList* list READ list CONSTANT)
  Q_PROPERTY(int count READ count NOTIFY listChanged)
  Q_PROPERTY(QueryItemModel* queryItem READ queryItem CONSTANT)
  Q_PROPERTY(int game READ game NOTIFY gameChanged)

 public:
  static QString EmptyText();  // "查询结果为空!"

  explicit CodeHisModel(QObject* parent = nullptr);
  CodeHisModel(Session& session, Storage& storage, QObject* parent = nullptr);

  // Reads the game's saved query (the start query when none is saved), then query(game).
  Q_INVOKABLE void init(int game);
  Q_INVOKABLE void query(int game);
  Q_INVOKABLE void refresh();
  Q_INVOKABLE void updateQ(QueryItemModel* query);
  Q_INVOKABLE bool getExpanded(int position) const { return list_.expanded(position); }
  Q_INVOKABLE void onExpansionItemChanged(int position, bool open);
  // The draw at the position as {issue, date, code}; null outside the list.
  Q_INVOKABLE QVariant getHis(int position) const;
  // The draw's JSON text ({"i", "d", "c"}), empty outside the list.
  Q_INVOKABLE QString hisJson(int position) const;

  HisCodeList* list() { return &list_; }
  int count() const { return list_.rowCount(); }
  QueryItemModel* queryItem() { return query_; }
  int game() const { return Index(game_); }

 signals:
  void listChanged();
  void gameChanged();
  void message(const QString& text);

 private:
  Session& session();

  Session* session_ = nullptr;
  HisCodeList list_;
  QueryItemModel* query_;
  ID game_ = ID::IdEmpty;
  quint64 serial_ = 0;  // of the latest request
};

}  // namespace kelto::app
