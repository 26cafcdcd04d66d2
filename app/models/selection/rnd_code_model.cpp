/*
 * Requests random tickets from the server under the user's chosen conditions and hands them to a
 * target object and to listeners. init() opens the stored condition box of the game, and until its
 * load is reported the setters write nothing to it. Later edits go into the box, and request()
 * sends its content along with the kind, rule and count. The number of unanswered requests drives
 * the busy state.
 */
#include "models/selection/rnd_code_model.h"

#include <QMetaObject>
#include <algorithm>
#include <iterator>
#include <utility>

#include "lib/error.h"
#include "services/qml_singletons.h"
#include "services/session.h"
#include "services/settings_key.h"
#include "services/storage.h"
#include "wire/filter_records.h"
#include "wire/game_id.h"
#include "wire/wire.h"

namespace kelto::app {
namespace {

// Every flag list is read and written at this length, whatever length was stored.
constexpr int kFlagCount = 12;
constexpr int kCounts[] = {1, 2, 3, 4, 5, 10, 15, 20, 30, 50};

}  // namespace

RndCodeModel::RndCodeModel(QObject* parent) : BaseModel(parent) {}

RndCodeModel::RndCodeModel(Session& session, Storage& storage, QObject* parent)
    : BaseModel(parent), session_(&session), storage_(&storage) {}

RndCodeModel::~RndCodeModel() = default;

Session& RndCodeModel::session() { return SessionOrPublished(session_); }
Storage& RndCodeModel::storage() { return StorageOrPublished(storage_); }

// Fixed once init() has started, because the box is opened under a key derived from the game.
void RndCodeModel::setGame(int game) {
  if (started_ || game == game_) return;
  game_ = game;
  emit gameChanged();
}

void RndCodeModel::setIssue(qint64 issue) {
  if (issue == issue_) return;
  issue_ = issue;
  emit issueChanged();
}

void RndCodeModel::setBuyType(int type) {
  if (type == buy_type_) return;
  buy_type_ = type;
  emit buyTypeChanged();
}

void RndCodeModel::setTarget(QObject* target) {
  if (target == target_) return;
  target_ = target;
  emit targetChanged();
}

void RndCodeModel::setKind(int kind) {
  if (kind < 0 || kind >= kKinds) return;
  const bool same = kind == kind_;
  kind_ = kind;
  // Put even when the kind is unchanged, so that "t" gets stored for a kind that was only the
  // default. Before the box is ready only the member changes, and a valid stored kind then
  // replaces it.
  if (box_ && ready_) box_->put(QStringLiteral("t"), kind);
  if (!same) emit changed();
}

void RndCodeModel::setRule(int rule) {
  if ((rule != 0 && rule != 1) || rule == rule_) return;
  rule_ = rule;
  emit changed();
}

// Accepts only the values of kCounts; 7, say, leaves the old count in place.
void RndCodeModel::setCount(int count) {
  if (count == count_ ||
      std::find(std::begin(kCounts), std::end(kCounts), count) == std::end(kCounts)) {
    return;
  }
  count_ = count;
  emit changed();
}

// Busy follows the count rather than a single reply, so with two requests running the first answer
// lowers it to 1 and the model stays busy.
void RndCodeModel::setPending(int pending) {
  pending_ = pending;
  setBusy(pending_ > 0);
  emit pendingChanged();
}

QString RndCodeModel::boxText() const {
  return box_ ? wire::ToQ(box_->value().dump()) : QStringLiteral("{}");
}

void RndCodeModel::init() {
  // An unknown game leaves started_ unset, so init() can be called again after setGame() has
  // supplied a valid one.
  if (started_ || !GameFromIndex(game_)) return;
  started_ = true;
  box_ = std::make_unique<Box>(storage(), SettingsKey::CodeRndType(*GameFromIndex(game_)), this);
  box_->init([this](Outcome<Unit>) {
    // The kind is whatever "t" holds; another kind of value (never written by this model)
    // leaves the first kind.
    const Json* t = box_->get(QStringLiteral("t"));
    if (t && t->is_number_integer()) {
      const auto kind = t->get<qint64>();
      if (kind >= 0 && kind < kKinds) kind_ = static_cast<int>(kind);
    }
    // Set before the signals, so that a handler which calls setFlag() or putText() at once is not
    // turned away.
    ready_ = true;
    ++revision_;
    emit changed();
    emit boxChanged();
    emit readyChanged();
  });
}

// Missing, short or non-boolean entries read as false: a stored [true] gives true followed by
// eleven times false.
QVariantList RndCodeModel::flags(const QString& key) const {
  QVariantList out;
  const Json* list = box_ ? box_->get(key) : nullptr;
  for (int i = 0; i < kFlagCount; ++i) {
    const auto at = static_cast<std::size_t>(i);
    out.append(list && list->is_array() && at < list->size() && (*list)[at].is_boolean() &&
               (*list)[at].get<bool>());
  }
  return out;
}

void RndCodeModel::setFlag(const QString& key, int index, bool on) {
  if (!box_ || !ready_ || index < 0 || index >= kFlagCount) return;
  // Goes through flags() to write back a full list of 12 booleans, which makes the index valid
  // even if the stored list was shorter or absent.
  Json list = Json::array();
  for (const QVariant& flag : flags(key)) list.push_back(flag.toBool());
  list[static_cast<std::size_t>(index)] = on;
  box_->put(key, std::move(list));
  ++revision_;
  emit boxChanged();
}

// An invalid QVariant, not an empty string, marks a key that is absent or holds something other
// than text.
QVariant RndCodeModel::text(const QString& key) const {
  const Json* value = box_ ? box_->get(key) : nullptr;
  if (!value || !value->is_string()) return {};
  return wire::ToQ(value->get<std::string>());
}

void RndCodeModel::putText(const QString& key, const QString& text) {
  if (!box_ || !ready_) return;
  box_->put(key, wire::ToStd(text));
  ++revision_;
  emit boxChanged();
}

void RndCodeModel::request() {
  if (!GameFromIndex(game_)) return;
  Json body = Json::object();
  body["is"] = issue_;
  body["id"] = game_;
  // Works without init() too; the conditions are then an empty object.
  body["q"] = box_ ? box_->value() : Json::object();
  body["t"] = kind_;
  body["r"] = rule_;
  body["n"] = count_;
  body["f"] = buy_type_;
  // The replies go on to the target while it lives, also after this model has gone.
  QPointer<RndCodeModel> self(this);
  QPointer<QObject> target = target_;
  QObject* context = target ? target.data() : this;
  // Counted before sending, so the callback always has a request to take off again.
  setPending(pending_ + 1);
  session().queryToolsApi(QStringLiteral("code/select"), wire::ToQ(body.dump()), context,
                          [self, target](Outcome<RpcResult> reply) {
                            // Done ahead of the early returns below, so that failed and unreadable
                            // replies also end the busy state.
                            if (self) self->setPending(self->pending_ - 1);
                            // No reply (the server gone for good), or one that is not an
                            // envelope: the press failed, and the user is told.
                            if (!reply.ok()) {
                              if (self) emit self->alert(FailedRequestText());
                              return;
                            }
                            const RpcResult& r = reply.value();
                            if (r.error) {
                              if (self) emit self->alert(r.error->message);
                              return;
                            }
                            QStringList texts;
                            try {
                              // A reply without a result leaves the list empty, and the empty list
                              // is still passed on.
                              if (r.result) texts = FileCode::fromMap(*r.result).c;
                            } catch (const Error& e) {
                              qWarning("lucky numbers: unreadable reply: %s", e.what());
                              return;
                            }
                            if (target) {
                              // Looked up by name at run time, so the target needs an invokable
                              // addDsCode taking a QStringList; the compiler does not check this.
                              QMetaObject::invokeMethod(target, "addDsCode",
                                                        Q_ARG(QStringList, texts));
                            }
                            if (self) emit self->tickets(texts);
                          });
}

}  // namespace kelto::app
