/*
 * Passes both the stored flag and close() through setShown(), which signals only when the value
 * really changes.
 */
#include "models/tip_model.h"

#include "lib/error.h"
#include "services/qml_singletons.h"
#include "services/storage.h"

namespace kelto::app {

TipModel::TipModel(QObject* parent) : QObject(parent) {}

TipModel::TipModel(Storage& storage, QObject* parent) : QObject(parent), storage_(&storage) {}

Storage& TipModel::storage() {
  if (!storage_) storage_ = detail::StorageSingleton::instance;
  KELTO_ASSERT(storage_ != nullptr);
  return *storage_;
}

void TipModel::setShown(bool on) {
  if (on == shown_) return;
  shown_ = on;
  emit shownChanged();
}

void TipModel::read() {
  // A failed read counts as false and keeps the tip hidden; the default true serves only an absent
  // key.
  storage().getBool(key_, true, this,
                    [this](Outcome<bool> value) { setShown(value.ok() && value.value()); });
}

void TipModel::close() {
  setShown(false);
  storage().putBool(key_, false);
}

}  // namespace kelto::app
