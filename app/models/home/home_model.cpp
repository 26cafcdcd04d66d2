/*
 * Runs the start-up chores from a single start(), each on its own asynchronous path to a signal.
 * An event filter on the application notes the time of the last input and passes each event on.
 * showDisclaimerWhenQuiet() reads that time and calls itself again by timer until the pause is
 * long enough. The filter is taken off as the disclaimer step ends, whether it asked for the
 * notice or not.
 */
#include "models/home/home_model.h"

#include <QCoreApplication>
#include <QEvent>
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
  // The filter goes in before the flag is asked for, so that input during the read counts too.
  if (QCoreApplication* app = QCoreApplication::instance()) {
    app->installEventFilter(this);
    watching_input_ = true;
  }
  offerDisclaimer();
}

bool HomeModel::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
      // Restarts the timer on every input; the first one also makes it valid.
      last_input_.start();
      break;
    default:
      break;
  }
  return BaseModel::eventFilter(watched, event);
}

void HomeModel::stopWatchingInput() {
  if (!watching_input_) return;
  watching_input_ = false;
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

void HomeModel::showDisclaimerWhenQuiet() {
  const qint64 quiet = AppClock::Interval(kDisclaimerQuietMs);
  if (last_input_.isValid() && last_input_.elapsed() < quiet) {
    // Waits for the rest of the pause only: at normal speed, input 1200 ms ago leaves 1800 ms of
    // the 3000. Input during the wait restarts last_input_, so the check is made again and not
    // taken as passed.
    QTimer::singleShot(int(quiet - last_input_.elapsed()), this,
                       &HomeModel::showDisclaimerWhenQuiet);
    return;
  }
  stopWatchingInput();
  emit disclaimerRequested();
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
                      if (confirmed.ok() && !confirmed.value()) return showDisclaimerWhenQuiet();
                      // The flag is set or could not be read. No notice will follow, so input need
                      // not be watched any longer.
                      stopWatchingInput();
                    });
}

void HomeModel::confirmDisclaimer() {
  storage().putBool(QString::fromLatin1(SettingsKey::kDisclaimer), true);
}

}  // namespace kelto::app
