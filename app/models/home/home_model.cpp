#include "models/home/home_model.h"

#include <QLoggingCategory>
#include <QTimer>

#include "services/app_clock.h"
#include "services/qml_singletons.h"
#include "services/session.h"
#include "services/settings_key.h"
#include "services/storage.h"

namespace kelto::app {

namespace {

Q_LOGGING_CATEGORY(lcHome, "kelto.home")

}  // namespace

HomeModel::HomeModel(QObject* parent) : BaseModel(parent), version_(new VersionModel(this)) {}

HomeModel::HomeModel(Session& session, Storage& storage, QObject* parent)
    : BaseModel(parent),
      session_(&session),
      storage_(&storage),
      version_(new VersionModel(session, this)) {}

Session& HomeModel::session() { return SessionOrPublished(session_); }
Storage& HomeModel::storage() { return StorageOrPublished(storage_); }

void HomeModel::start() {
  if (started_) return;
  started_ = true;
  QTimer::singleShot(AppClock::Interval(kLimitDelayMs), this, &HomeModel::checkLimit);
  version_->check([this](Outcome<bool> update) {
    if (update.ok() && update.value()) emit updateAvailable();
  });
  QTimer::singleShot(AppClock::Interval(kDisclaimerDelayMs), this, &HomeModel::offerDisclaimer);
}

void HomeModel::checkLimit() {
  session().version(this, [this](Outcome<std::optional<VersionLimit>> limit) {
    if (!limit.ok()) {
      qCInfo(lcHome) << "no minimum-version policy:" << limit.error();
      return;
    }
    if (BlocksVersion(limit.value(), AppSemVer())) emit preventRequested();
  });
}

void HomeModel::offerDisclaimer() {
  // A flag that cannot be read offers nothing this time; the next start asks again.
  storage().getBool(QString::fromLatin1(SettingsKey::kDisclaimer), false, this,
                    [this](Outcome<bool> confirmed) {
                      if (confirmed.ok() && !confirmed.value()) emit disclaimerRequested();
                    });
}

void HomeModel::confirmDisclaimer() {
  storage().putBool(QString::fromLatin1(SettingsKey::kDisclaimer), true);
}

}  // namespace kelto::app
