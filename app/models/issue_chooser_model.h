#pragma once

#include <QtQml/qqmlregistration.h>

#include <QDateTime>
#include <QVariantList>
#include <functional>
#include <optional>
#include <vector>

#include "models/base_model.h"
#include "wire/draw_records.h"

namespace kelto::app {

class Session;
class Storage;

// The issue chooser of one game: the issues on sale (newest first), the chosen issue and the
// issue on sale now (the first one the server lists that closes later than now − 3 h, else the
// newest one listed: offline, the next issue after the stored draws).
// init() reads the stored choice ("<game index>_issue"), then the list; a stored text that is
// not an issue is ignored (logged). The first choice is not stored; moving from one issue to
// another stores the new one. A chooser that does not remember (init's `remembered` false)
// starts at the issue on sale and neither reads nor stores a choice, so that it moves no other
// page's issue. GUI thread only.
class IssueChooserModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int game READ game NOTIFY listChanged)
  Q_PROPERTY(QVariantList issues READ issues NOTIFY listChanged)
  Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentChanged)
  Q_PROPERTY(qint64 current READ current NOTIFY currentChanged)
  Q_PROPERTY(QString dateText READ dateText NOTIFY currentChanged)
  Q_PROPERTY(qint64 sale READ sale NOTIFY listChanged)

 public:
  using Clock = std::function<QDateTime()>;
  static constexpr qint64 kSaleThresholdSeconds = 3 * 3600;

  explicit IssueChooserModel(QObject* parent = nullptr);
  IssueChooserModel(Session& session, Storage& storage, QObject* parent = nullptr);

  void setClock(Clock clock) { clock_ = std::move(clock); }

  Q_INVOKABLE void init(int game, bool remembered = true);
  // Chooses the entry at the index of `issues`.
  Q_INVOKABLE void choose(int index);
  // Chooses the issue on sale; none when there is none.
  Q_INVOKABLE void chooseSale();
  // Asks the server for the issue's draw; chooses it (appended when not listed), or emits
  // message("期号查询为空") when the server has none.
  Q_INVOKABLE void addIssue(qint64 issue);

  int game() const { return Index(game_); }
  QVariantList issues() const;
  int currentIndex() const;
  // 0 when none is chosen.
  qint64 current() const { return current_ ? current_->issue : 0; }
  // "MM-dd H:mm" of the chosen issue, "-" when none.
  QString dateText() const;
  qint64 sale() const { return sale_ ? sale_->issue : 0; }

 signals:
  void listChanged();
  void currentChanged();
  // The chosen issue changed: its number, 0 for none.
  void issueChanged(qint64 issue);
  void message(const QString& text);

 private:
  Session& session();
  Storage& storage();
  void onChangeIssue(std::optional<Issue> issue);
  void chooseNumber(const Issue& issue);
  void loadList();

  Session* session_ = nullptr;
  Storage* storage_ = nullptr;
  Clock clock_ = [] { return QDateTime::currentDateTime(); };
  ID game_ = ID::IdEmpty;
  bool remembered_ = true;
  std::vector<Issue> list_;
  std::optional<Issue> current_;
  std::optional<Issue> sale_;
};

}  // namespace kelto::app
