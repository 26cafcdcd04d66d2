#pragma once

#include <QtQml/qqmlregistration.h>

#include <QElapsedTimer>

#include "models/base_model.h"
#include "models/home/version_model.h"

namespace kelto::app {

class Session;
class Storage;

// The start-up chores of the home screen, run once by start() after its first frame: the
// update check and the disclaimer step at once, the minimum-version check 6 s later (AppClock
// time). The disclaimer opens as its flag's read answers, unless a pointer or key was used
// since start(): then once none has been used for kDisclaimerQuietMs, so that it takes no
// click meant for the page. Each ends in a signal for the view, or in nothing when its request
// fails. GUI thread only.
class HomeModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(kelto::app::VersionModel* version READ version CONSTANT)

 public:
  static constexpr int kLimitDelayMs = 6'000;
  static constexpr int kDisclaimerQuietMs = 3'000;

  explicit HomeModel(QObject* parent = nullptr);
  HomeModel(Session& session, Storage& storage, QObject* parent = nullptr);

  VersionModel* version() { return version_; }

  Q_INVOKABLE void start();
  // "知道了": the disclaimer is not offered again.
  Q_INVOKABLE void confirmDisclaimer();

  bool eventFilter(QObject* watched, QEvent* event) override;

 signals:
  // The notice in `version` is an update for this build.
  void updateAvailable();
  // The minimum-version policy declares this build unsupported.
  void preventRequested();
  // The disclaimer has not been confirmed yet.
  void disclaimerRequested();

 private:
  Session& session();
  Storage& storage();
  void checkLimit();
  void offerDisclaimer();
  void showDisclaimerWhenQuiet();
  void stopWatchingInput();

  Session* session_ = nullptr;
  Storage* storage_ = nullptr;
  VersionModel* version_ = nullptr;
  bool started_ = false;
  bool watching_input_ = false;
  QElapsedTimer last_input_;  // invalid until a pointer or key is used after start()
};

}  // namespace kelto::app
