#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "models/base_model.h"
#include "wire/draw_records.h"

namespace kelto::app {

class Session;

// The rows of the latest draws, in the server's order. Roles: game (wire index), name, issue,
// dateText ("MM-dd(周x)"), code, tip ("今" or empty). GUI thread only.
class LastCodeList : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by CodeListModel")

 public:
  enum Roles { GameRole = Qt::UserRole + 1, NameRole, IssueRole, DateTextRole, CodeRole, TipRole };

  struct Row {
    LotInfo info;
    QString tip;
  };

  explicit LastCodeList(QObject* parent = nullptr) : QAbstractListModel(parent) {}

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  void reset(std::vector<Row> rows);

 private:
  std::vector<Row> rows_;
};

// The latest draw of every active game ("/code_list"): init reads the draw times, then the
// draws; a game whose next draw falls on today's weekday carries "今". When the draw times
// cannot be read the draws are still listed, without marks. GUI thread only.
class CodeListModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(LastCodeList* list READ list CONSTANT)
  Q_PROPERTY(int count READ count NOTIFY listChanged)
  Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)

 public:
  using Clock = std::function<QDateTime()>;

  explicit CodeListModel(QObject* parent = nullptr);
  CodeListModel(Session& session, QObject* parent = nullptr);

  // The local time that "today" is read from (tests).
  void setClock(Clock clock) { clock_ = std::move(clock); }

  // Busy; GET /v1/fc/status, then refresh() whatever it answered.
  Q_INVOKABLE void init();
  // GET /v1/fc/last for every active game. The first load is busy until the list arrives; a
  // failure marks the model failed ("数据获取失败,\n请稍后再重试!") and, on a later load,
  // emits refreshFailed while the shown list stays.
  Q_INVOKABLE void refresh();
  // 刷新: one synchronisation with the data server (POST /v1/sync), then refresh(). Emits
  // synced with what came of it: no server set or the reason it was not reached (with the
  // time of the last synchronisation that succeeded), already up to date, or the new draws.
  Q_INVOKABLE void sync();
  // The texts of sync for a reply: `added` draws, or `error`; `at` the time of the last
  // synchronisation that succeeded (RFC 3339; empty for none).
  static QString SyncedText(qint64 added, const QString& at);
  static QString NotSyncedText(const QString& error, const QString& at);
  // "今" when the draw times hold the game and its weekday is today's; empty otherwise.
  Q_INVOKABLE QString tip(int game) const;

  LastCodeList* list() { return &list_; }
  int count() const { return list_.rowCount(); }
  bool refreshing() const { return refreshing_; }
  const std::optional<std::vector<LastCode>>& lastCodes() const { return codes_; }

 signals:
  void listChanged();
  void refreshingChanged();
  void refreshFailed(const QString& message);
  void synced(const QString& message);

 private:
  Session& session();
  void setRefreshing(bool on);
  void publish();

  Session* session_ = nullptr;
  Clock clock_ = [] { return QDateTime::currentDateTime(); };
  std::optional<std::vector<LastCode>> codes_;
  DrawTimes status_;
  LastCodeList list_;
  bool refreshing_ = false;
};

}  // namespace kelto::app
