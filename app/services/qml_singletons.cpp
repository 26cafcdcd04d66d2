/*
 * Gives C++ code access to the service instances that QML sees as singletons. Each lookup fills
 * the caller's own pointer on first use, so a pointer set beforehand wins over the published one.
 * The create() functions of the singletons pass through Adopt when an engine asks for its object.
 */
#include "services/qml_singletons.h"

#include "lib/error.h"

namespace kelto::app {

Session* PublishedSession() { return detail::SessionSingleton::instance; }
Storage* PublishedStorage() { return detail::StorageSingleton::instance; }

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

void PublishLocalPrefs(LocalPrefs* prefs) { detail::LocalPrefsSingleton::instance = prefs; }
LocalPrefs* PublishedLocalPrefs() { return detail::LocalPrefsSingleton::instance; }

LocalPrefs& LocalPrefsOrPublished(LocalPrefs*& cached) {
  if (!cached) cached = PublishedLocalPrefs();
  KELTO_ASSERT(cached != nullptr);
  return *cached;
}

QObject* detail::Adopt(QObject* instance, QJSEngine* engine) {
  KELTO_ASSERT(instance != nullptr);
  KELTO_ASSERT(engine->thread() == instance->thread());
  // Without this the engine could take ownership of the object and delete it.
  QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
  return instance;
}

}  // namespace kelto::app
