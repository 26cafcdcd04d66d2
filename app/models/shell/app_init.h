#pragma once

#include <QObject>

#include "models/base_model.h"

namespace kelto::app {

class SettingsModel;
class ThemeModel;

// Loads the two program-wide models from the server's settings box once start-up has
// reached the server: ThemeModel, then SettingsModel. While it runs the window shows
// progress; a failed read (the server stopped answering) shows the reason and can be retried.
// GUI thread only.
class AppInit : public BaseModel {
  Q_OBJECT
  Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)

 public:
  AppInit(ThemeModel& theme, SettingsModel& settings, QObject* parent = nullptr);

  bool ready() const { return ready_; }

  // Runs the two reads; does nothing while they run or once they succeeded.
  Q_INVOKABLE void start();
  // Once ready: runs the two reads again (the server was started again and may keep other
  // settings than the one that answered before); the pages follow the models' change signals.
  // A failed read keeps what the models hold and is logged. Settings writes made before it
  // reach the server before its reads (Storage keeps one order per key).
  void reload();

 signals:
  void readyChanged();
  // The reads ended, with or without success.
  void finished();

 private:
  void fail(const QString& reason);

  ThemeModel& theme_;
  SettingsModel& settings_;
  bool ready_ = false;
};

}  // namespace kelto::app
