#pragma once

#include <QtQml/qqml.h>

#include <QJSEngine>
#include <QObject>

#include "models/app_init.h"
#include "models/settings_model.h"
#include "models/startup_model.h"
#include "models/theme_model.h"
#include "services/router.h"
#include "services/session.h"
#include "services/storage.h"

class QQmlEngine;

namespace kelto::app {

// The services made in main(), published to QML as typed singletons (Session, Storage,
// Startup; Theme, Settings, AppInit, Router). Publish() and PublishModels() must run before
// the first QML engine is created; the instances stay owned by C++ and must outlive the
// engine.
void Publish(Session* session, Storage* storage, StartupModel* startup);
void PublishModels(ThemeModel* theme, SettingsModel* settings, AppInit* init, Router* router);

// The published client, for the models that QML creates; null before Publish().
Session* PublishedSession();
// The published settings store, for the models that QML creates; null before Publish().
Storage* PublishedStorage();
// The published settings model, for the models that QML creates; null before PublishModels().
SettingsModel* PublishedSettings();

// `cached` when set, else the published instance, which it then keeps; asserts that there is
// one.
Session& SessionOrPublished(Session*& cached);
Storage& StorageOrPublished(Storage*& cached);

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

struct StartupSingleton {
  Q_GADGET
  QML_FOREIGN(kelto::app::StartupModel)
  QML_NAMED_ELEMENT(Startup)
  QML_SINGLETON

 public:
  static StartupModel* create(QQmlEngine*, QJSEngine* engine) {
    return static_cast<StartupModel*>(Adopt(instance, engine));
  }
  static inline StartupModel* instance = nullptr;
};

struct ThemeSingleton {
  Q_GADGET
  QML_FOREIGN(kelto::app::ThemeModel)
  QML_NAMED_ELEMENT(Theme)
  QML_SINGLETON

 public:
  static ThemeModel* create(QQmlEngine*, QJSEngine* engine) {
    return static_cast<ThemeModel*>(Adopt(instance, engine));
  }
  static inline ThemeModel* instance = nullptr;
};

struct SettingsSingleton {
  Q_GADGET
  QML_FOREIGN(kelto::app::SettingsModel)
  QML_NAMED_ELEMENT(Settings)
  QML_SINGLETON

 public:
  static SettingsModel* create(QQmlEngine*, QJSEngine* engine) {
    return static_cast<SettingsModel*>(Adopt(instance, engine));
  }
  static inline SettingsModel* instance = nullptr;
};

struct AppInitSingleton {
  Q_GADGET
  QML_FOREIGN(kelto::app::AppInit)
  QML_NAMED_ELEMENT(AppInit)
  QML_SINGLETON

 public:
  static AppInit* create(QQmlEngine*, QJSEngine* engine) {
    return static_cast<AppInit*>(Adopt(instance, engine));
  }
  static inline AppInit* instance = nullptr;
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

}  // namespace detail
}  // namespace kelto::app
