#pragma once

#include <QtQml/qqml.h>

#include <QJSEngine>
#include <QObject>

#include "models/startup_model.h"
#include "services/session.h"
#include "services/storage.h"

class QQmlEngine;

namespace kelto::app {

// The services made in main(), published to QML as typed singletons (Session, Storage,
// Startup). Publish() must run before the first QML engine is created; the instances stay
// owned by C++ and must outlive the engine.
void Publish(Session* session, Storage* storage, StartupModel* startup);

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

}  // namespace detail
}  // namespace kelto::app
