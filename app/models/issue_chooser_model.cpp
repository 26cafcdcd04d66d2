/*
 * Keeps the issues a user can pick from and the one picked. init() restores a stored issue if
 * asked to, then loads the issues on sale and settles the current one; later choices come by row,
 * by number or as the issue on sale. Apart from the restore, current_ changes only in
 * onChangeIssue(), which also stores a remembered choice and emits the signals. Issues are matched
 * by number alone.
 */
#include "models/issue_chooser_model.h"

#include <QLoggingCategory>
#include <algorithm>
#include <exception>

#include "lib/error.h"
#include "services/qml_singletons.h"
#include "services/session.h"
#include "services/settings_key.h"
#include "services/storage.h"
#include "wire/game_id.h"
#include "wire/sport_records.h"

namespace kelto::app {

namespace {

Q_LOGGING_CATEGORY(lcIssue, "kelto.issue")

}  // namespace

IssueChooserModel::IssueChooserModel(QObject* parent) : BaseModel(parent) {}

IssueChooserModel::IssueChooserModel(Session& session, Storage& storage, QObject* parent)
    : BaseModel(parent), session_(&session), storage_(&storage) {}

Session& IssueChooserModel::session() { return SessionOrPublished(session_); }

Storage& IssueChooserModel::storage() { return StorageOrPublished(storage_); }

void IssueChooserModel::init(int game, bool remembered) {
  const std::optional<ID> id = GameFromIndex(game);
  if (!id) return;
  game_ = *id;
  remembered_ = remembered;
  setBusy(true);
  // loadList() chooses by current_, so with a remembered choice the load waits for the storage
  // read; it follows even when that read fails or finds nothing.
  if (!remembered_) return loadList();
  storage().get(SettingsKey::chosenIssue(game_), this,
                [this](Outcome<std::optional<QString>> text) {
                  if (text.ok() && text.value()) {
                    try {
                      current_ = Issue::fromJson(text.value()->toStdString());
                    } catch (const std::exception& e) {
                      // Replaced at the user's next choice.
                      qCWarning(lcIssue) << "stored issue unreadable, ignored:" << e.what();
                    }
                  }
                  loadList();
                });
}

void IssueChooserModel::loadList() {
  session().querySaleIssue(game_, this, [this](Outcome<std::vector<Issue>> reply) {
    setBusy(false);
    if (!reply.ok()) {
      qCWarning(lcIssue) << "issues on sale unavailable:" << reply.error();
      setError();
    }
    std::vector<Issue> list = reply.ok() ? std::move(reply).value() : std::vector<Issue>{};
    // Without rows nothing is chosen: a restored issue stays current and issueChanged is not
    // emitted.
    if (list.empty()) {
      emit listChanged();
      emit currentChanged();
      return;
    }
    // An issue counts as on sale until kSaleThresholdSeconds after its close time: were that 60,
    // one closed 30 s ago would still match, one closed 60 s ago would not.
    const QDateTime threshold = clock_().addSecs(-kSaleThresholdSeconds);
    const auto on_sale = std::find_if(list.begin(), list.end(),
                                      [&](const Issue& i) { return i.close_time > threshold; });
    // Offline the server lists stored draws and the next issue: the newest row is current.
    sale_ = on_sale != list.end() ? *on_sale : list.back();
    // Reversed only after the search, which relies on the server's order with the newest row last;
    // from here on the newest comes first.
    std::reverse(list.begin(), list.end());
    list_ = std::move(list);
    std::optional<Issue> chosen;
    if (!current_) {
      chosen = sale_ ? sale_ : std::optional<Issue>(list_.front());
    } else {
      const qint64 n = current_->issue;
      const auto it =
          std::find_if(list_.begin(), list_.end(), [n](const Issue& i) { return i.issue == n; });
      // A restored issue that is not in the list stays selectable as an extra last row. Otherwise
      // the listed row replaces it, with the close time the server gives now.
      if (it == list_.end()) {
        list_.push_back(*current_);
        chosen = list_.back();
      } else {
        chosen = *it;
      }
    }
    emit listChanged();
    onChangeIssue(chosen);
  });
}

void IssueChooserModel::onChangeIssue(std::optional<Issue> issue) {
  // Stored only when the number differs from an existing choice, so neither the first automatic
  // choice nor a restored issue is written. The comparison needs the old current_ and must precede
  // the assignment.
  if (remembered_ && issue && current_ && issue->issue != current_->issue) {
    storage().put(SettingsKey::chosenIssue(game_), QString::fromStdString(issue->toJson()));
  }
  current_ = std::move(issue);
  qCDebug(lcIssue) << "chosen issue:"
                   << (current_ ? QString::fromStdString(current_->toJson()) : QString());
  emit currentChanged();
  emit issueChanged(current());
}

void IssueChooserModel::choose(int index) {
  if (index < 0 || index >= static_cast<int>(list_.size())) return;
  onChangeIssue(list_[static_cast<size_t>(index)]);
}

void IssueChooserModel::chooseSale() { onChangeIssue(sale_); }

void IssueChooserModel::chooseNumber(const Issue& issue) {
  const auto it = std::find_if(list_.begin(), list_.end(),
                               [&](const Issue& i) { return i.issue == issue.issue; });
  if (it == list_.end()) {
    list_.push_back(issue);
    emit listChanged();
    onChangeIssue(list_.back());
  } else {
    onChangeIssue(*it);
  }
}

void IssueChooserModel::addIssue(qint64 issue) {
  session().queryDetails(game_, issue, this, [this](Outcome<Rpc<CodeDetails>> reply) {
    // A failed call, an error reply and an absent result are reported alike; list and choice stay
    // as they are.
    if (!reply.ok() || reply.value().error || !reply.value().result) {
      emit message(QStringLiteral("期号查询为空"));
      return;
    }
    const CodeDetails& d = *reply.value().result;
    chooseNumber(Issue{d.issue, d.date.toLocalTime()});
  });
}

QVariantList IssueChooserModel::issues() const {
  QVariantList out;
  for (const Issue& i : list_) out.append(i.issue);
  return out;
}

// The position fits issues() and choose(), which use the same order; -1 when nothing is chosen or
// no row has the number.
int IssueChooserModel::currentIndex() const {
  if (!current_) return -1;
  for (size_t i = 0; i < list_.size(); ++i) {
    if (list_[i].issue == current_->issue) return static_cast<int>(i);
  }
  return -1;
}

QString IssueChooserModel::dateText() const {
  return current_ ? ChinaTime(current_->close_time).toString(QStringLiteral("MM-dd H:mm"))
                  : QStringLiteral("-");
}

}  // namespace kelto::app
