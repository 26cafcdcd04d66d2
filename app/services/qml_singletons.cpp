#include "services/qml_singletons.h"

#include "lib/error.h"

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

Session* PublishedSession() { return detail::SessionSingleton::instance; }
Storage* PublishedStorage() { return detail::StorageSingleton::instance; }
SettingsModel* PublishedSettings() { return detail::SettingsSingleton::instance; }

Session& SessionOrPublished(Session*& cached) {
  if (!cached) cached = PublishedSession();
  KELTO_ASSERT(cached != nullptr);
  return *cached;
}

Storage& StorageOrPublished(Storage*& cached) {
  if (!cached) cached = PublishedStorage();
  KELTO_ASSERT(cached != nullptr);
  return *cached;
}

QObject* detail::Adopt(QObject* instance, QJSEngine* engine) {
  KELTO_ASSERT(instance != nullptr);
  KELTO_ASSERT(engine->thread() == instance->thread());
  QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
  return instance;
}

}  // namespace kelto::app
