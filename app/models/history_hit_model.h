#pragma once

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "models/base_model.h"
#include "services/outcome.h"
#include "wire/history_records.h"
#include "wire/rpc.h"

namespace kelto::app {

class Session;

// The draw comparison of picked numbers or of a ticket list against past draws
// (POST /v1/tools/code/history/{dlt,qxc,kl8} and …/dlt/f): one row per hit value with its
// prize level and the draws behind it, and the chart pairs of the rows. Applies only the reply
// of its latest request; an error reply keeps the rows shown. GUI thread only.
class HistoryHitModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int game READ game WRITE setGame NOTIFY gameChanged)
  // {hits: hit text, level: prize name or "", count: matches, draws: n, label: chart label,
  //  front, back}
  Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
  // [[label, matches], ...] for the pie; [{label, count}, ...] for the bars.
  Q_PROPERTY(QVariantList chartData READ chartData NOTIFY rowsChanged)
  Q_PROPERTY(QVariantList bars READ bars NOTIFY rowsChanged)
  // The ticket text the shown rows were asked for ("" for a ticket list).
  Q_PROPERTY(QString ticket READ ticket NOTIFY rowsChanged)
  // True once a reply has been shown.
  Q_PROPERTY(bool loaded READ loaded NOTIFY rowsChanged)

 public:
  explicit HistoryHitModel(QObject* parent = nullptr, Session* session = nullptr);

  int game() const { return game_; }
  void setGame(int game);
  QVariantList rows() const { return shown_; }
  QVariantList chartData() const { return chart_data_; }
  QVariantList bars() const { return bars_; }
  QString ticket() const { return ticket_; }
  bool loaded() const { return loaded_; }
  const std::vector<history::History>& records() const { return rows_; }

  // True when the ticket text holds at least one number.
  static bool HasNumber(const QString& ticket);

  // Compares one ticket over the history window `query` (a history query text). A ticket
  // without a number is not sent: false.
  Q_INVOKABLE bool query(const QString& ticket, const QString& query);
  // Keno: the picked numbers. No number: false, nothing sent.
  Q_INVOKABLE bool queryKl8(const QVariantList& numbers, const QString& query);
  // A ticket list (one ticket a line) against the draws before `issue` (0: the whole
  // history). Sent once; later calls are ignored.
  Q_INVOKABLE void queryFile(const QString& codes, qint64 issue);
  // The body of the ticket-list route: {"f": the list as a code source, "id", "i"}.
  static std::string FileBody(int game, const QString& codes, qint64 issue);

  // The draws of row `row`: {issue, text: the shown numbers, pieces: [{text, kind}]}.
  Q_INVOKABLE QVariantList matches(int row) const;

 signals:
  void gameChanged();
  void rowsChanged();
  // A good reply has been applied.
  void replied();
  // An error reply or none: the text to show.
  void failed(const QString& message);

 private:
  Session& session();
  void send(const QString& route, const QString& query, const QString& body, QString ticket);
  void apply(int request, const QString& ticket, const Outcome<RpcResult>& reply);
  // The QML forms of rows_.
  void rebuild();

  Session* session_ = nullptr;
  int game_ = 0;
  std::vector<history::History> rows_;
  QVariantList shown_;
  QVariantList chart_data_;
  QVariantList bars_;
  QString ticket_;
  bool loaded_ = false;
  bool file_sent_ = false;
  int request_ = 0;
};

}  // namespace kelto::app
