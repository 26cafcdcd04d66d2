/*
 * Holds one text per storage key and writes it back with a delay. load() or bind() picks the key,
 * keep() parks the newest text in pending_ and restarts the single-shot timer, and write() copies
 * it to kept_ and sends it. kept_ is the text last read or sent, and a text equal to it costs no
 * write. Until a key is set, keep() drops its text.
 */
#include "models/kept_text_model.h"

#include "wire/game_id.h"
#include "services/qml_singletons.h"
#include "services/settings_key.h"
#include "services/storage.h"

namespace kelto::app {

KeptTextModel::KeptTextModel(QObject* parent) : QObject(parent) {
  timer_.setSingleShot(true);
  timer_.setInterval(kWriteDelayMs);
  connect(&timer_, &QTimer::timeout, this, &KeptTextModel::write);
}

KeptTextModel::KeptTextModel(Storage& storage, QObject* parent) : KeptTextModel(parent) {
  storage_ = &storage;
}

KeptTextModel::~KeptTextModel() { flush(); }

Storage& KeptTextModel::storage() { return StorageOrPublished(storage_); }

bool KeptTextModel::setKey(int game, Kind kind) {
  const std::optional<ID> id = GameFromIndex(game);
  if (!id) return false;
  switch (kind) {
    case DrawCode: key_ = SettingsKey::hitCodeQuery(*id); break;
    case TicketCode: key_ = SettingsKey::codePicker(*id); break;
    case FilterPick: key_ = SettingsKey::filterPick(*id); break;
    case FilterBasket: key_ = SettingsKey::filterBasket(*id); break;
  }
  return true;
}

void KeptTextModel::bind(int game, Kind kind) { setKey(game, kind); }

void KeptTextModel::load(int game, Kind kind) {
  if (!setKey(game, kind)) {
    emit loaded(QString(), false);
    return;
  }
  storage().get(key_, this, [this](Outcome<std::optional<QString>> text) {
    const bool found = text.ok() && text.value() && !text.value()->isEmpty();
    if (found) kept_ = *text.value();
    emit loaded(found ? kept_ : QString(), found);
  });
}

void KeptTextModel::keep(const QString& text) {
  if (key_.isEmpty()) return;
  pending_ = text;
  // Back at the kept text before the delay ran out, so the waiting write is dropped: with "12"
  // kept, typing "123" and deleting the 3 within 300 ms writes nothing.
  if (pending_ == kept_) {
    timer_.stop();
    return;
  }
  timer_.start();
}

void KeptTextModel::write() {
  timer_.stop();
  if (key_.isEmpty() || pending_ == kept_) return;
  kept_ = pending_;
  // Storage sends the writes of one key in order, also once this model is gone.
  storage().put(key_, kept_);
}

}  // namespace kelto::app
