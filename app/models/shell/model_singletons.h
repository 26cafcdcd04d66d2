#pragma once

#include <QtQml/qqml.h>

#include <QJSEngine>
#include <QObject>

#include "models/shell/app_init.h"
#include "models/shell/settings_model.h"
#include "models/shell/startup_model.h"
#include "models/shell/theme_model.h"
#include "services/qml_singletons.h"

class QQmlEngine;

namespace kelto::app {

// The services and program-wide models made in main(), published to QML as typed singletons
// (Session, Storage, Startup; Theme, Settings, AppInit, Router). Publish() and PublishModels()
// must run before the first QML engine is created; the instances stay owned by C++ and must
// outlive the engine.
void Publish(Session* session, Storage* storage, StartupModel* startup);
void PublishModels(ThemeModel* theme, SettingsModel* settings, AppInit* init, Router* router);

// The published settings model, for the models that QML creates; null before PublishModels().
SettingsModel* PublishedSettings();

namespace detail {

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

}  // namespace detail
}  // namespace kelto::app
