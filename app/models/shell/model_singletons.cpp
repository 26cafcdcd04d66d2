/*
 * Stores the pointers that the QML singletons are created from and that PublishedSettings()
 * returns; nothing is copied or owned here, and a second call simply replaces the pointers of the
 * first.
 */
#include "models/shell/model_singletons.h"

namespace kelto::app {

void Publish(Session* session, Storage* storage, StartupModel* startup) {
  detail::SessionSingleton::instance = session;
  detail::StorageSingleton::instance = storage;
  detail::StartupSingleton::instance = startup;
}

void PublishModels(ThemeModel* theme, SettingsModel* settings, AppInit* init, Router* router) {
  detail::ThemeSingleton::instance = theme;
  detail::SettingsSingleton::instance = settings;
  detail::AppInitSingleton::instance = init;
  detail::RouterSingleton::instance = router;
}

SettingsModel* PublishedSettings() { return detail::SettingsSingleton::instance; }

}  // namespace kelto::app
