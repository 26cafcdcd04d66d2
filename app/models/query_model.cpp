/*
 * Gives QML one editable query record and keeps its bindings fresh: a write that alters the record
 * ends in changed(), on which the derived texts are read again. Simple fields go through the
 * comparing set() template, while the lists, the date range and whole replacements write item_
 * directly. load() opens the box of a game and takes over the saved record in the box's callback;
 * save() writes to the box held since then, so it needs an earlier load().
 */
#include "models/query_model.h"

#include <QLoggingCategory>
#include <algorithm>
#include <exception>

#include "lib/error.h"
#include "wire/game_id.h"
#include "services/qml_singletons.h"
#include "services/settings_key.h"
#include "services/storage.h"

namespace kelto::app {

namespace {

Q_LOGGING_CATEGORY(lcQuery, "kelto.query")

constexpr const char* kQueryKey = "q";

}  // namespace

QueryItemModel::QueryItemModel(QObject* parent) : QObject(parent) {}

QueryItemModel::QueryItemModel(Storage& storage, QObject* parent)
    : QObject(parent), storage_(&storage) {}

// Defined here because the header only declares Box, and the unique_ptr needs the complete type to
// delete it.
QueryItemModel::~QueryItemModel() = default;

Storage& QueryItemModel::storage() { return StorageOrPublished(storage_); }

template <typename T, typename V>
void QueryItemModel::set(T& field, V value) {
  // Writing the value already held emits nothing, so a QML control bound both ways settles and
  // does not trigger itself again.
  if (field == value) return;
  field = value;
  emit changed();
}

void QueryItemModel::setItem(const QueryItem& item) {
  item_ = item;
  emit changed();
}

QVariantList QueryItemModel::week() const {
  QVariantList out;
  for (bool on : item_.week.week) out.append(on);
  return out;
}

QVariantList QueryItemModel::issueWei() const {
  QVariantList out;
  for (int d : item_.issue_wei) out.append(d);
  return out;
}

void QueryItemModel::setBy(int by) { set(item_.by, by); }
void QueryItemModel::setLimit(int limit) { set(item_.limit, limit); }
void QueryItemModel::setOffset(int offset) { set(item_.offset, offset); }
void QueryItemModel::setIssueMin(qint64 issue) { set(item_.issue.n, issue); }
void QueryItemModel::setIssueMax(qint64 issue) { set(item_.issue.x, issue); }
void QueryItemModel::setDateMin(const QDateTime& date) { set(item_.date.n, date); }
void QueryItemModel::setDateMax(const QDateTime& date) { set(item_.date.x, date); }
void QueryItemModel::setYear(int year) { set(item_.year, year); }
void QueryItemModel::setIssueSame(int issue_same) { set(item_.issue_same, issue_same); }

bool QueryItemModel::setLimitText(const QString& text) {
  // The comparison uses the clamped number: typing "3" while the limit is 9 clamps to 9 and
  // returns false.
  const std::optional<int> n = ClampedNumber(text, 9, 9999);
  if (!n || *n == item_.limit) return false;
  setLimit(*n);
  return true;
}

bool QueryItemModel::setIssueSameText(const QString& text) {
  const std::optional<int> n = ClampedNumber(text, 1, 365);
  if (!n || *n == item_.issue_same) return false;
  setIssueSame(*n);
  return true;
}

void QueryItemModel::endDatesBy(const QDateTime& last) {
  if (!last.isValid()) return;
  const DateTimeRange& d = item_.date;
  if (!d.n.isValid() || !d.x.isValid()) {
    item_.date = QueryItem::origin(last).date;
  } else if (d.x > last) {
    // Keeps the length in seconds while moving the end to `last`. The reference `d` points at
    // item_.date itself, so the new range is built completely from the old ends before the
    // assignment replaces them.
    item_.date = DateTimeRange{last.addSecs(-d.n.secsTo(d.x)), last};
  } else {
    return;
  }
  emit changed();
}

void QueryItemModel::toggleWeek(int day) {
  // The index is 0 for Monday to 6 for Sunday, whereas the query text numbers the same days 1 to
  // 7.
  if (day < 0 || day >= static_cast<int>(item_.week.week.size())) return;
  item_.week.week[static_cast<size_t>(day)] = !item_.week.week[static_cast<size_t>(day)];
  emit changed();
}

void QueryItemModel::toggleWei(int digit) {
  if (digit < 0 || digit > 9) return;
  auto& wei = item_.issue_wei;
  // The list keeps the order of choosing and toggling adds no duplicate: from {0}, toggling 5
  // gives {0, 5}, and toggling 0 then gives {5}.
  if (auto it = std::find(wei.begin(), wei.end(), digit); it != wei.end()) {
    wei.erase(it);
  } else {
    wei.push_back(digit);
  }
  emit changed();
}

void QueryItemModel::assign(QueryItemModel* other) {
  if (other && other != this) setItem(other->item());
}

bool QueryItemModel::readJson(const QString& text) {
  try {
    // Parsing and reading finish before setItem runs, so a throw from either leaves the old query
    // in place.
    setItem(QueryItem::fromMap(Json::parse(text.toStdString())));
    return true;
  } catch (const std::exception& e) {
    qCWarning(lcQuery) << "unreadable query:" << e.what();
    return false;
  }
}

void QueryItemModel::load(int game) {
  const std::optional<ID> id = GameFromIndex(game);
  if (!id) {
    emit loaded();
    return;
  }
  box_ = std::make_unique<Box>(storage(), SettingsKey::Q(*id), this);
  box_->init([this](Outcome<Unit> done) {
    // A failed init is logged but does not end the callback: loaded() is still emitted, so a
    // screen waiting for it goes on with the query it has.
    if (!done.ok()) qCWarning(lcQuery) << "saved query unavailable:" << done.error();
    if (const Json* q = box_->get(QString::fromLatin1(kQueryKey))) {
      try {
        setItem(QueryItem::fromMap(*q));
      } catch (const std::exception& e) {
        qCWarning(lcQuery) << "saved query unreadable, kept the start query:" << e.what();
      }
    }
    emit loaded();
  });
}

bool QueryItemModel::save() {
  if (!box_) return false;
  box_->put(QString::fromLatin1(kQueryKey), item_.toMap());
  return true;
}

}  // namespace kelto::app
