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
