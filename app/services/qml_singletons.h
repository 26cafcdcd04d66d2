#pragma once

#include <QtQml/qqml.h>

#include <QJSEngine>
#include <QObject>

#include "services/router.h"
#include "services/local_prefs.h"
#include "services/session.h"
#include "services/storage.h"

class QQmlEngine;

namespace kelto::app {

// The services made in main(), published to QML as typed singletons (Session, Storage,
// Router) by Publish() and PublishModels() of models/shell/model_singletons.h. The instances
// stay owned by C++ and must outlive the engine.

// The published client, for the models that QML creates; null before Publish().
Session* PublishedSession();
// The published settings store, for the models that QML creates; null before Publish().
Storage* PublishedStorage();

// `cached` when set, else the published instance, which it then keeps; asserts that there is
// one.
Session& SessionOrPublished(Session*& cached);
Storage& StorageOrPublished(Storage*& cached);

// The local preferences store made in main(), published to QML as the singleton LocalPrefs;
// before the first QML engine is created.
void PublishLocalPrefs(LocalPrefs* prefs);
LocalPrefs* PublishedLocalPrefs();
LocalPrefs& LocalPrefsOrPublished(LocalPrefs*& cached);

namespace detail {

// Hands the published instance to an engine, keeping it owned by C++.
QObject* Adopt(QObject* instance, QJSEngine* engine);

struct SessionSingleton {
  Q_GADGET
  QML_FOREIGN(kelto::app::Session)
  QML_NAMED_ELEMENT(Session)
  QML_SINGLETON

 public:
  static Session* create(QQmlEngine*, QJSEngine* engine) {
    return static_cast<Session*>(Adopt(instance, engine));
  }
  static inline Session* instance = nullptr;
};

struct StorageSingleton {
  Q_GADGET
  QML_FOREIGN(kelto::app::Storage)
  QML_NAMED_ELEMENT(Storage)
  QML_SINGLETON

 public:
  static Storage* create(QQmlEngine*, QJSEngine* engine) {
    return static_cast<Storage*>(Adopt(instance, engine));
  }
  static inline Storage* instance = nullptr;
};

struct RouterSingleton {
  Q_GADGET
  QML_FOREIGN(kelto::app::Router)
  QML_NAMED_ELEMENT(Router)
  QML_SINGLETON

 public:
  static Router* create(QQmlEngine*, QJSEngine* engine) {
    return static_cast<Router*>(Adopt(instance, engine));
  }
  static inline Router* instance = nullptr;
};

struct LocalPrefsSingleton {
  Q_GADGET
  QML_FOREIGN(kelto::app::LocalPrefs)
  QML_NAMED_ELEMENT(LocalPrefs)
  QML_SINGLETON

 public:
  static LocalPrefs* create(QQmlEngine*, QJSEngine* engine) {
    return static_cast<LocalPrefs*>(Adopt(instance, engine));
  }
  static inline LocalPrefs* instance = nullptr;
};

}  // namespace detail
}  // namespace kelto::app
