/*
 * Chains two asynchronous reads, the second started from the callback of the first, and reports
 * the end of the first load by finished(), directly or through fail(). The busy state and ready_
 * are the gate: start() can be retried until it succeeds, and reload() works only after that.
 */
#include "models/shell/app_init.h"

#include <QLoggingCategory>

#include "models/shell/settings_model.h"
#include "models/shell/theme_model.h"

namespace kelto::app {

namespace {
Q_LOGGING_CATEGORY(lcInit, "kelto.init")
}  // namespace

AppInit::AppInit(ThemeModel& theme, SettingsModel& settings, QObject* parent)
    : BaseModel(parent), theme_(theme), settings_(settings) {}

void AppInit::start() {
  if (ready_ || busy()) return;
  clearError();
  setBusy(true);
  theme_.init([this](Outcome<Unit> theme) {
    if (!theme.ok()) return fail(theme.error());
    settings_.init([this](Outcome<Unit> settings) {
      if (!settings.ok()) return fail(settings.error());
      setBusy(false);
      // Set before the signals, so that a slot reading ready() or calling reload() finds the load
      // complete.
      ready_ = true;
      emit readyChanged();
      emit finished();
    });
  });
}

void AppInit::reload() {
  if (!ready_) return;
  theme_.init([this](Outcome<Unit> theme) {
    if (!theme.ok()) qCWarning(lcInit) << "theme not read again:" << theme.error();
    settings_.init([](Outcome<Unit> settings) {
      if (!settings.ok()) qCWarning(lcInit) << "settings not read again:" << settings.error();
    });
  });
}

void AppInit::fail(const QString& reason) {
  setBusy(false);
  setError(QStringLiteral("无法读取设置: %1").arg(reason));
  emit finished();
}

}  // namespace kelto::app
