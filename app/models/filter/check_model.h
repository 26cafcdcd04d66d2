#pragma once

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <QVariant>

#include "models/base_model.h"
#include "models/filter/verdict_tree.h"

namespace kelto::app {

class Session;

namespace filter {

// The single-draw check of a condition tree: a saved set (by `setKey`, `tree` null) or a node
// of the working tree (`tree`, a map, with an empty key) run by the server on one ticket
// (POST /v1/tools/filter/<game>/test). Busy from sending until the reply; a reply with an
// error, no reply, or one that cannot be read as a verdict tree shows its message through
// message() and keeps the previous result. Choosing an issue reads its draw (codeFilled) and
// remembers it for the request's "ss". GUI thread only.
class CheckModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int game READ game WRITE setGame NOTIFY inputChanged)
  Q_PROPERTY(QString setKey READ setKey WRITE setSetKey NOTIFY inputChanged)
  Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY inputChanged)
  Q_PROPERTY(QVariant tree READ tree WRITE setTree NOTIFY inputChanged)
  Q_PROPERTY(qint64 issue READ issue NOTIFY issueChanged)
  Q_PROPERTY(QAbstractItemModel* result READ result CONSTANT)
  Q_PROPERTY(bool hasResult READ hasResult NOTIFY resultChanged)

 public:
  explicit CheckModel(QObject* parent = nullptr);

  void setSession(Session* session) { session_ = session; }

  int game() const { return game_; }
  void setGame(int game);
  QString setKey() const { return set_key_; }
  void setSetKey(const QString& key);
  QString title() const { return title_; }
  void setTitle(const QString& title);
  QVariant tree() const { return tree_; }
  void setTree(const QVariant& tree);
  qint64 issue() const { return issue_; }
  QAbstractItemModel* result() { return &result_; }
  const VerdictTreeModel& verdicts() const { return result_; }
  bool hasResult() const { return !result_.empty(); }

  // The issue chooser's choice (0 for none): reads the draw's numbers into codeFilled. The
  // chooser's current issue may be undrawn (the next one): without a draw it reports no
  // failure and takes back a draw it filled in before (codeFilled("")). Another issue clears
  // the result, and drops the verdict of a check still on its way.
  Q_INVOKABLE void chooseIssue(qint64 issue, bool current = false);
  // Runs the check on `text` (sent trimmed); an empty text only reports
  // "请输入需要校验的开奖号码".
  Q_INVOKABLE void check(const QString& text);

  // The request body of a check of `text`.
  std::string body(const QString& text) const;
  Q_INVOKABLE QString requestBody(const QString& text) const;

 signals:
  void inputChanged();
  void issueChanged();
  void resultChanged();
  void codeFilled(const QString& text);
  void message(const QString& text);

 private:
  Session& session();

  Session* session_ = nullptr;
  int game_ = 0;
  QString set_key_;
  QString title_;
  QVariant tree_;
  qint64 issue_ = 0;
  QString filled_;  // the draw last filled in by chooseIssue
  VerdictTreeModel result_;
};

}  // namespace filter
}  // namespace kelto::app
