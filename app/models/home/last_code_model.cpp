/*
 * Shows one draw of a chosen game, reloaded on a timer, and separately keeps a picked draw per
 * game in storage. In the tile, timer ticks, steps and, once the timer runs, game changes go
 * through update(), which requests the draw at offset_; its reply sets info_ and shown_offset_.
 * The picked draw shares no state with the tile: load() sets the game whose key pick() later
 * writes, so it comes first.
 */
#include "models/home/last_code_model.h"

#include <QLoggingCategory>
#include <exception>

#include "lib/error.h"
#include "wire/game_id.h"
#include "services/qml_singletons.h"
#include "services/session.h"
#include "services/settings_key.h"
#include "services/storage.h"

namespace kelto::app {

namespace {

Q_LOGGING_CATEGORY(lcLast, "kelto.last_code")

}  // namespace

LastCodeTileModel::LastCodeTileModel(QObject* parent) : BaseModel(parent) {
  timer_.setInterval(kReloadMs);
  connect(&timer_, &QTimer::timeout, this, &LastCodeTileModel::update);
}

LastCodeTileModel::LastCodeTileModel(Session& session, QObject* parent)
    : LastCodeTileModel(parent) {
  session_ = &session;
}

Session& LastCodeTileModel::session() { return SessionOrPublished(session_); }

void LastCodeTileModel::setGame(int game) {
  const std::optional<ID> id = GameFromIndex(game);
  if (!id || *id == game_) return;
  game_ = *id;
  emit gameChanged();
  // A new game starts at its own newest draw; nothing of the previous game stays shown.
  if (offset_ != 0) {
    offset_ = 0;
    emit offsetChanged();
  }
  shown_offset_ = 0;
  if (info_) {
    info_.reset();
    emit drawChanged();
  }
  // Before start() only the choice of game is recorded; the first request is left to start().
  if (timer_.isActive()) update();
}

void LastCodeTileModel::start() {
  timer_.start();
  // The timer first fires after a full interval, so the first load is made here.
  update();
}

void LastCodeTileModel::update() {
  if (game_ == ID::IdEmpty) return;
  // Busy is raised only while no draw is shown, so periodic reloads don't disturb a visible one.
  if (!info_) setBusy(true);
  // Two quick steps from offset 0 request 1 and then 2; the reply for 1 carries an older serial
  // and is dropped, whichever arrives first.
  const quint64 serial = ++serial_;
  const int offset = offset_;
  session().lastCode(QString::number(Index(game_)), offset, this,
                     [this, serial, offset](Outcome<std::vector<LastCode>> reply) {
                       if (serial != serial_) return;
                       if (!reply.ok()) {
                         // A failure keeps the shown draw and offset_, so the next tick retries
                         // the same offset.
                         qCDebug(lcLast) << "latest draw unavailable:" << reply.error();
                       } else if (!reply.value().empty()) {
                         info_ = reply.value().front().toInfo();
                         shown_offset_ = offset;
                         emit drawChanged();
                       } else if (offset == 0) {
                         // The server answers null for a game without draws.
                         if (info_) {
                           info_.reset();
                           emit drawChanged();
                         }
                       } else if (offset_ != shown_offset_) {
                         // Past the earliest draw: the shown draw and its offset stay.
                         offset_ = shown_offset_;
                         emit offsetChanged();
                       }
                       setBusy(false);
                     });
}

void LastCodeTileModel::stepEarlier() {
  // No upper limit is known here; update() undoes the step when the reply is empty.
  ++offset_;
  emit offsetChanged();
  update();
}

void LastCodeTileModel::stepLater() {
  if (offset_ > 0) {
    --offset_;
    emit offsetChanged();
  }
  // At offset 0 this still reloads, which can bring in a newer draw.
  update();
}

void LastCodeTileModel::dragEnded(double distance) {
  if (distance > 0) {
    stepEarlier();
  } else if (distance < 0) {
    stepLater();
  }
}

PickedDrawModel::PickedDrawModel(QObject* parent) : QObject(parent) {}

Storage& PickedDrawModel::storage() { return StorageOrPublished(storage_); }

void PickedDrawModel::load(int game) {
  const std::optional<ID> id = GameFromIndex(game);
  if (!id) return;
  game_ = *id;
  storage().get(SettingsKey::lastCode(game_), this, [this](Outcome<std::optional<QString>> text) {
    if (!text.ok() || !text.value()) return;
    try {
      draw_ = HisCode::fromJson(text.value()->toStdString());
      emit drawChanged();
    } catch (const std::exception& e) {
      qCWarning(lcLast) << "stored picked draw unreadable:" << e.what();
    }
  });
}

bool PickedDrawModel::pick(const QString& json) {
  try {
    // A parse that throws does so before the assignment, so the previous draw_ survives.
    draw_ = HisCode::fromJson(json.toStdString());
  } catch (const std::exception& e) {
    qCWarning(lcLast) << "picked draw unreadable:" << e.what();
    return false;
  }
  emit drawChanged();
  storage().put(SettingsKey::lastCode(game_), QString::fromStdString(draw_->toJson()));
  return true;
}

}  // namespace kelto::app
