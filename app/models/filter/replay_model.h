#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <optional>

#include "models/base_model.h"
#include "models/filter/replay_records.h"
#include "models/query_model.h"

namespace kelto::app {

class Session;

namespace filter {

// The draws with hits of a replay as rows: issue, code, count (tickets left), prizes
// ([{name, count, prize}]), key ("<row>_replay") and open, the row's unfolded state, which
// stays with its position across results. GUI thread only.
class ReplayIssueListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ANONYMOUS

 public:
  enum Roles { IssueRole = Qt::UserRole + 1, CodeRole, CountRole, PrizesRole, KeyRole,
               OpenRole };

  explicit ReplayIssueListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QHash<int, QByteArray> roleNames() const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Shows the draws of `replay` (none: no rows).
  void reset(const std::optional<Replay>& replay);
  Q_INVOKABLE void setOpen(int row, bool open);

 private:
  std::optional<Replay> replay_;
  QSet<int> open_;
};

// The replay of one saved condition set over past draws (POST /v1/tools/filter/<game>/replay,
// the envelope "r" with {"q", "id", "co", "sv"}). Busy from sending until the reply; one
// request at a time. An error reply drops the result and reports its message; no reply, or
// one that cannot be read as a replay, reports the failure text and keeps the previous
// result. The rates are computed here from the counts. GUI thread only.
class ReplayModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int game READ game WRITE setGame NOTIFY inputChanged)
  Q_PROPERTY(QString setKey READ setKey WRITE setSetKey NOTIFY inputChanged)
  Q_PROPERTY(bool saveResults READ saveResults WRITE setSaveResults NOTIFY inputChanged)
  Q_PROPERTY(bool hasResult READ hasResult NOTIFY resultChanged)
  Q_PROPERTY(bool noHits READ noHits NOTIFY resultChanged)
  Q_PROPERTY(qint64 draws READ draws NOTIFY resultChanged)
  Q_PROPERTY(qint64 hits READ hits NOTIFY resultChanged)
  Q_PROPERTY(QString rate READ rate NOTIFY resultChanged)
  // [{name, draws, tickets, rate}], one per level in the server's order.
  Q_PROPERTY(QVariantList levels READ levels NOTIFY resultChanged)
  Q_PROPERTY(QAbstractItemModel* issues READ issues CONSTANT)

 public:
  explicit ReplayModel(QObject* parent = nullptr);

  void setSession(Session* session) { session_ = session; }

  int game() const { return game_; }
  void setGame(int game);
  QString setKey() const { return set_key_; }
  void setSetKey(const QString& key);
  bool saveResults() const { return save_; }
  void setSaveResults(bool save);

  const std::optional<Replay>& result() const { return result_; }
  bool hasResult() const { return result_.has_value(); }
  bool noHits() const { return result_ && result_->i.empty(); }
  qint64 draws() const { return result_ ? result_->s.c : 0; }
  qint64 hits() const { return result_ ? result_->s.h : 0; }
  QString rate() const;
  QVariantList levels() const;
  QAbstractItemModel* issues() { return &issues_; }

  // Replays over the draws of `query` with the compound `code`.
  Q_INVOKABLE void run(kelto::app::QueryItemModel* query, const QString& code);
  // The request body.
  std::string body(const Json& query, const QString& code) const;

 signals:
  void inputChanged();
  void resultChanged();
  void message(const QString& text);

 private:
  void setResult(std::optional<Replay> result);

  Session* session_ = nullptr;
  int game_ = 0;
  QString set_key_;
  bool save_ = false;
  std::optional<Replay> result_;
  ReplayIssueListModel issues_;
};

}  // namespace filter
}  // namespace kelto::app
