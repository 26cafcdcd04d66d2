/*
 * Keeps the confirmed count in memory and mirrors it to an integer setting. init() marks the model
 * busy until the store's callback has set the count and the ready flag, and then announces both;
 * confirm() updates the memory first and writes after it.
 */
#include "models/random_count_model.h"

#include "services/qml_singletons.h"
#include "services/settings_key.h"
#include "services/storage.h"

namespace kelto::app {

RandomCountModel::RandomCountModel(QObject* parent) : BaseModel(parent) {}

QString RandomCountModel::Refusal(qint64 count) {
  // The limit itself passes: 10000 gives an empty text, 10001 the message.
  return count > kMax ? QStringLiteral("机选注数不能超过%1注").arg(kMax) : QString();
}

Storage& RandomCountModel::storage() { return StorageOrPublished(storage_); }

void RandomCountModel::init() {
  setBusy(true);
  storage().getInt(QString::fromLatin1(SettingsKey::kKl8RandomCount), this,
                   [this](Outcome<qint64> stored) {
                     count_ = stored.ok() ? stored.value() : kDefault;
                     ready_ = true;
                     setBusy(false);
                     emit changed();
                   });
}

void RandomCountModel::confirm(qint64 count) {
  if (count == count_) return;
  count_ = count;
  storage().putInt(QString::fromLatin1(SettingsKey::kKl8RandomCount), count_);
  emit changed();
}

}  // namespace kelto::app
