#pragma once

#include <QtQml/qqmlregistration.h>

#include <QDateTime>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariantMap>
#include <QWindow>
#include <atomic>
#include <memory>
#include <vector>

#include "models/base_model.h"
#include "models/charts/chart_capture.h"

namespace kelto::app {

class DeviceData;

// "/tools_captureScreen": turns the capture presets of one game into dated PNG files, one
// preset after the other, with no further input. The page builds the current preset (`preset`,
// rebuilt whenever `serial` changes) in a hidden area `areaWidth` × `areaHeight`, reports when
// its data arrived (dataArrived), and renders the area when asked (captureWanted, answered by
// captured). Each preset waits for its data, at least the fixed waits (3 s before the first, 5 s
// before every other, 3 s after a change of the window frame and after each file, scaled by
// AppClock) and at most 30 s. Wide presets are drawn in a 2268 × 900 window, the next narrow
// one in 1080 × 900 again. Files go to <documents>/走势截图/<yyyy-MM>/<d>/<game>/ of the day
// the screen opened; turning and encoding run on the thread pool. A failure ends the run with
// a message naming the preset. One run at a time; leaving the screen ends it, and a file not
// yet written is dropped. GUI thread only.
class CaptureScreenModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QVariantMap preset READ preset NOTIFY presetChanged)
  Q_PROPERTY(int serial READ serial NOTIFY presetChanged)
  Q_PROPERTY(double areaWidth READ areaWidth WRITE setAreaWidth NOTIFY areaChanged)
  Q_PROPERTY(double areaHeight READ areaHeight NOTIFY areaChanged)
  Q_PROPERTY(QString progress READ progress NOTIFY progressChanged)
  Q_PROPERTY(bool stopping READ stopping NOTIFY progressChanged)
  Q_PROPERTY(QString folder READ folder CONSTANT)
  // The address of the picture under the buttons (configuration "capture.picture"; none by
  // default).
  Q_PROPERTY(QString picture READ picture CONSTANT)
  Q_PROPERTY(QWindow* window READ window WRITE setWindow NOTIFY windowChanged)

 public:
  explicit CaptureScreenModel(QObject* parent = nullptr);
  CaptureScreenModel(const DeviceData& device, QObject* parent = nullptr);
  ~CaptureScreenModel() override;

  QVariantMap preset() const;
  int serial() const { return serial_; }
  double areaWidth() const { return width_; }
  void setAreaWidth(double width);
  double areaHeight() const { return height_; }
  // "3 / 12 周二走势" during a run, else empty.
  QString progress() const;
  bool stopping() const { return stop_; }
  // <documents>/走势截图/<yyyy-MM>/<d> of the day the screen opened.
  QString folder() const { return folder_; }
  QString picture() const;
  QWindow* window() const { return window_; }
  void setWindow(QWindow* window);

  // Starts a run over the presets of the game; ignored while one is under way.
  Q_INVOKABLE void run(int game);
  // Ends the run after the image being made.
  Q_INVOKABLE void stop();
  // The page of build `serial` has its data; `failure` is the page's own error text.
  Q_INVOKABLE void dataArrived(int serial, const QString& failure = {});
  // The rendered area of build `serial`, or why it could not be rendered.
  Q_INVOKABLE void captured(int serial, const QImage& image);
  Q_INVOKABLE void captureFailed(int serial, const QString& reason);
  // Sets the window to `width` × `height` centred on its screen; false when the window has
  // no screen.
  Q_INVOKABLE bool centreWindow(int width, int height);
  // How long a page may take for its data (real time, 30 s unless a test shortens it).
  void setDataDeadline(int ms) { deadline_.setInterval(ms); }

 signals:
  void presetChanged();
  void areaChanged();
  void progressChanged();
  void windowChanged();
  // Render the capture area of build `serial` and hand it to captured.
  void captureWanted(int serial);
  void saved(const QString& path);
  // The run is over: what it made, or why it stopped.
  void finished(const QString& text);
  void failed(const QString& text);

 private:
  enum class Stage { kIdle, kLoading, kFraming, kCapturing, kSaving, kResting };

  void show(size_t index, int wait_ms);
  void frame();
  void capture();
  void next();
  void end();
  void fail(const QString& reason);
  // Waits at least `ms` of program time for the data of the current build, then goes on.
  void awaitData(int ms, Stage stage);
  void proceed();
  void rebuild();
  void updateHeight();
  bool setFrame(int left, int top, int width, int height);
  QString presetName() const;

  const DeviceData* device_ = nullptr;
  QDateTime opened_;
  QString folder_;
  std::vector<CaptureChart> presets_;
  CaptureChart cc_;
  size_t position_ = 0;  // of the run, 0 between runs
  size_t shown_ = 0;     // of the preset built in the area
  int serial_ = 0;
  int wanted_ = -1;  // the build being rendered
  double width_ = 0;
  double height_ = 0;
  QPointer<QWindow> window_;
  bool wide_window_ = false;
  bool stop_ = false;
  int written_ = 0;
  Stage stage_ = Stage::kIdle;
  bool data_ = false;
  bool waited_ = false;
  QTimer wait_;
  QTimer deadline_;
  QTimer resized_;
  // Cleared when the screen goes, so that a file still being encoded is not written.
  std::shared_ptr<std::atomic_bool> alive_ = std::make_shared<std::atomic_bool>(true);
};

}  // namespace kelto::app
