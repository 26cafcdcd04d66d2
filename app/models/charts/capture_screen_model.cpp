/*
 * Drives an unattended run through a list of chart presets as a state machine, where stage_
 * decides which page reports count. run fills presets_ and calls show, which builds a page under a
 * new serial_. proceed then needs both the page's data and the end of a fixed wait before it moves
 * on to frame and capture. captured passes the image to a pool thread, and its continuation rests
 * before next shows the following preset or calls end. fail leaves the run early and, like end,
 * returns to kIdle.
 */
#include "models/charts/capture_screen_model.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QScreen>
#include <QtConcurrent/QtConcurrentRun>

#include "models/charts/capture_presets.h"
#include "models/shell/model_singletons.h"
#include "models/shell/startup_model.h"
#include "services/app_clock.h"
#include "services/device_data.h"
#include "wire/game_id.h"

namespace kelto::app {

Q_LOGGING_CATEGORY(lcCapture, "kelto.app.capture")

namespace {

// The fixed waits of a run, in program time.
constexpr int kFirstWait = 3000;
constexpr int kNextWait = 5000;
constexpr int kFrameWait = 3000;
constexpr int kRestWait = 3000;
// How long a preset's page may take for its data, in real time.
constexpr int kDataDeadline = 30000;
// How long a new width must hold before the page is made again, in real time.
constexpr int kResizeSettle = 150;

// Counts from one and pads to two digits: index 0 gives "01", index 11 gives "12".
QString TwoDigits(size_t index) {
  return QStringLiteral("%1").arg(static_cast<int>(index) + 1, 2, 10, QLatin1Char('0'));
}

// The program's start-up configuration, or an empty one outside the program.
const DeviceData& PublishedDevice() {
  static const DeviceData kNone;
  if (detail::StartupSingleton::instance) return detail::StartupSingleton::instance->device();
  return kNone;
}

}  // namespace

CaptureScreenModel::CaptureScreenModel(QObject* parent)
    : CaptureScreenModel(PublishedDevice(), parent) {}

// Keeps a pointer to `device`, not a copy, so the configuration must outlive the model.
CaptureScreenModel::CaptureScreenModel(const DeviceData& device, QObject* parent)
    : BaseModel(parent), device_(&device), opened_(AppClock::Now()) {
  // The folder is fixed here, so a run that passes midnight stays in one place. The day has no
  // leading zero: 7 March 2026 gives "2026-03/7".
  folder_ = device.documentsDirectory() + QStringLiteral("/走势截图/") +
            opened_.toString(QStringLiteral("yyyy-MM")) + u'/' +
            QString::number(opened_.date().day());
  presets_ = ChartOriginKl8Test();
  cc_ = presets_.front();
  for (QTimer* timer : {&wait_, &deadline_, &resized_}) timer->setSingleShot(true);
  resized_.setInterval(kResizeSettle);
  connect(&resized_, &QTimer::timeout, this, [this] { emit presetChanged(); });
  deadline_.setInterval(kDataDeadline);
  // One timer serves two purposes: while resting it starts the next preset, otherwise it marks the
  // fixed wait as over.
  connect(&wait_, &QTimer::timeout, this, [this] {
    if (stage_ == Stage::kResting) return next();
    waited_ = true;
    proceed();
  });
  connect(&deadline_, &QTimer::timeout, this,
          [this] { fail(QStringLiteral("图表数据 30 秒内未能加载")); });
}

// The flag is shared with the save task, so the task can still read it after the model is gone.
CaptureScreenModel::~CaptureScreenModel() { *alive_ = false; }

QVariantMap CaptureScreenModel::preset() const {
  QVariantMap args = cc_.args.toVariant();
  const QString query = QString::fromStdString(cc_.query.toJson());
  args.insert(QStringLiteral("capture"), true);
  args.insert(QStringLiteral("query"), query);
  args.insert(QStringLiteral("caption"), cc_.caption);
  // kl8Layout mixes codes and column counts. Layout 8 gives kind 1 with 8 columns; layouts 2 and
  // 99 both give kind 2 and differ in `spiral`; 0 gives a table. Below 4, `col` and `size` fall
  // back to 10 and 3.
  const int layout = cc_.kl8Layout;
  // 0 a trend table, 1 the row-column chart, 2 the spiral (99 counts down from 80).
  const int kind = layout == 99 || layout == 2 ? 2 : layout > 0 ? 1 : 0;
  return {
      {QStringLiteral("serial"), serial_},
      {QStringLiteral("kind"), kind},
      {QStringLiteral("args"), args},
      {QStringLiteral("name"), cc_.args.set.n},
      {QStringLiteral("game"), Index(cc_.args.id)},
      {QStringLiteral("query"), query},
      {QStringLiteral("caption"), cc_.caption},
      {QStringLiteral("col"), layout >= 4 ? layout : 10},
      {QStringLiteral("size"), layout >= 4 ? Kl8Groups(layout) : 3},
      {QStringLiteral("spiral"), layout == 99 ? 1 : 0},
  };
}

void CaptureScreenModel::setAreaWidth(double width) {
  if (width == width_) return;
  width_ = width;
  // updateHeight fits the draw count to the width, so the old count is kept for comparison. In the
  // test one preset asks for 90 draws at width 1080 and 263 at 360, while 1081 still gives 90 and
  // keeps its page.
  const int limit = cc_.query.limit;
  updateHeight();
  // The page asks for its draws once: a new count needs a new page. The page is replaced a
  // moment later, so that a window being resized does not make one page per step and a page
  // just made has finished starting up; reports of the old one are ignored at once.
  if (cc_.query.limit != limit) {
    ++serial_;
    data_ = false;
    if (stage_ == Stage::kLoading || stage_ == Stage::kFraming) deadline_.start();
    resized_.start();
  }
}

void CaptureScreenModel::updateHeight() {
  // Starts again from the stored preset, so that a count fitted to an earlier width does not carry
  // over. presets_ must never be empty, or size() - 1 would wrap around.
  cc_ = presets_[std::min(shown_, presets_.size() - 1)];
  height_ = CaptureHeight(cc_, width_);
  emit areaChanged();
}

void CaptureScreenModel::rebuild() {
  // A delayed rebuild still pending from a width change is covered by the presetChanged sent
  // below.
  resized_.stop();
  ++serial_;
  data_ = false;
  if (stage_ == Stage::kLoading || stage_ == Stage::kFraming) deadline_.start();
  emit presetChanged();
}

QString CaptureScreenModel::presetName() const { return TwoDigits(shown_) + u' ' + cc_.args.set.n; }

QString CaptureScreenModel::progress() const {
  if (!busy()) return {};
  return QStringLiteral("%1 / %2 %3").arg(position_ + 1).arg(presets_.size()).arg(cc_.args.set.n);
}

void CaptureScreenModel::setWindow(QWindow* window) {
  if (window == window_) return;
  window_ = window;
  emit windowChanged();
}

void CaptureScreenModel::run(int game) {
  if (busy()) return;
  const std::optional<ID> id = GameFromIndex(game);
  std::vector<CaptureChart> list =
      id ? CapturePresets(*id, AppClock::Now()) : std::vector<CaptureChart>{};
  // An unknown game or one without presets leaves the model as it was, with the previous preset
  // still shown.
  if (list.empty()) return;
  presets_ = std::move(list);
  stop_ = false;
  written_ = 0;
  setBusy(true);
  show(0, kFirstWait);
}

void CaptureScreenModel::stop() {
  if (!busy() || stop_) return;
  // Just a request: next reads it after the current file has been saved and the rest is over.
  stop_ = true;
  emit progressChanged();
}

void CaptureScreenModel::show(size_t index, int wait_ms) {
  position_ = index;
  shown_ = index;
  updateHeight();
  emit progressChanged();
  // Must come before rebuild, which starts the data deadline in the loading and framing stages
  // alone.
  stage_ = Stage::kLoading;
  rebuild();
  awaitData(wait_ms, Stage::kLoading);
}

void CaptureScreenModel::awaitData(int ms, Stage stage) {
  stage_ = stage;
  waited_ = false;
  wait_.start(AppClock::Interval(ms));
  // The deadline runs alongside the fixed wait and is stopped once both conditions hold, so it
  // fires even if the data is there. The fixed waits must therefore stay well below it.
  deadline_.start();
}

void CaptureScreenModel::dataArrived(int serial, const QString& failure) {
  // A report from a replaced page carries an old serial and is dropped, and so is one that comes
  // outside the two waiting stages.
  if (serial != serial_ || (stage_ != Stage::kLoading && stage_ != Stage::kFraming)) return;
  if (!failure.isEmpty()) return fail(failure);
  data_ = true;
  proceed();
}

void CaptureScreenModel::proceed() {
  // Called when the data arrives and when the wait ends; whichever comes last carries the run on.
  if (!data_ || !waited_) return;
  deadline_.stop();
  if (stage_ == Stage::kLoading) return frame();
  if (stage_ == Stage::kFraming) return capture();
}

bool CaptureScreenModel::setFrame(int left, int top, int width, int height) {
  if (!window_ || !window_->screen()) return false;
  // A maximized or full-screen window has to return to normal before a size of its own can take
  // effect.
  if (window_->windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
    window_->showNormal();
  }
  // Lowers the minimum where it exceeds the target, since it would otherwise hold the window
  // larger: a minimum of 1200 × 700 becomes 1080 × 700 for a 1080 × 900 frame.
  window_->setMinimumSize(window_->minimumSize().boundedTo(QSize(width, height)));
  // Some desktops (Wayland) place windows themselves: there only the size is applied.
  if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    window_->resize(width, height);
  } else {
    window_->setGeometry(left, top, width, height);
  }
  return true;
}

void CaptureScreenModel::frame() {
  // data_ stays true through the framing wait unless the new width changes the draw count. In that
  // case setAreaWidth clears it and the new page must report first. Without a usable window
  // setFrame returns false and the area is captured as it is.
  if (cc_.rotate && setFrame(0, 0, kCaptureWideWidth, kCaptureFrameHeight)) {
    wide_window_ = true;
    return awaitData(kFrameWait, Stage::kFraming);
  }
  // wide_window_ outlives a run, so a window left wide by the last preset is narrowed by the first
  // narrow one of a later run.
  if (!cc_.rotate && wide_window_ && setFrame(0, 0, kCaptureNarrowWidth, kCaptureFrameHeight)) {
    wide_window_ = false;
    return awaitData(kFrameWait, Stage::kFraming);
  }
  capture();
}

void CaptureScreenModel::capture() {
  stage_ = Stage::kCapturing;
  // Stage and serial are set before the signal because the page may answer with captured from
  // inside it.
  wanted_ = serial_;
  emit captureWanted(serial_);
}

void CaptureScreenModel::captureFailed(int serial, const QString& reason) {
  if (serial == wanted_ && stage_ == Stage::kCapturing) fail(reason);
}

void CaptureScreenModel::captured(int serial, const QImage& image) {
  if (serial != wanted_ || stage_ != Stage::kCapturing) return;
  stage_ = Stage::kSaving;
  // The file's path, or why it was not written.
  struct Saved {
    QString path;
    QString error;
  };
  // The task works on copies of the configuration, preset and image, so it never touches the
  // model. The continuation is bound to `this`: it runs on the model's thread and is dropped if
  // the model has been destroyed.
  QtConcurrent::run([device = *device_, preset = cc_, index = static_cast<int>(shown_), image,
                     now = opened_, alive = alive_] {
    if (!*alive) return Saved{{}, QStringLiteral("已离开页面")};
    const Outcome<QString> done = saveimage(device, preset, index, image, now);
    return done.ok() ? Saved{done.value(), {}} : Saved{{}, done.error()};
  }).then(this, [this](const Saved& done) {
    if (stage_ != Stage::kSaving) return;
    if (!done.error.isEmpty()) return fail(done.error);
    ++written_;
    emit saved(done.path);
    stage_ = Stage::kResting;
    wait_.start(AppClock::Interval(kRestWait));
  });
}

void CaptureScreenModel::next() {
  if (stop_ || position_ + 1 >= presets_.size()) return end();
  show(position_ + 1, kNextWait);
}

void CaptureScreenModel::end() {
  const QString game = DisplayName(cc_.args.id);
  const QString text =
      QStringLiteral("已生成 %1 张图片，保存在 %2/%3").arg(written_).arg(folder_, game);
  stage_ = Stage::kIdle;
  position_ = 0;
  stop_ = false;
  // The state is back to idle before finished is sent, so a handler may start another run at once.
  setBusy(false);
  emit progressChanged();
  emit finished(text);
}

void CaptureScreenModel::fail(const QString& reason) {
  qCWarning(lcCapture) << "capture ended at" << presetName() << reason;
  const QString text =
      presetName() + QStringLiteral(" 生成失败：") + reason +
      (written_ > 0 ? QStringLiteral("（已生成 %1 张）").arg(written_) : QString());
  // A timer left running could report a second failure or act on a run that has ended.
  wait_.stop();
  deadline_.stop();
  stage_ = Stage::kIdle;
  position_ = 0;
  stop_ = false;
  setBusy(false);
  emit progressChanged();
  emit failed(text);
}

QString CaptureScreenModel::picture() const { return device_->value("capture.picture"); }

bool CaptureScreenModel::centreWindow(int width, int height) {
  if (!window_ || !window_->screen()) return false;
  const QPoint centre = window_->screen()->geometry().center();
  // The caller now sets the frame, so the next narrow preset leaves it alone.
  wide_window_ = false;
  // On a 1920 × 1080 screen at the origin the centre is (959, 539), so a 1080 × 900 window goes to
  // (419, 89).
  return setFrame(centre.x() - width / 2, centre.y() - height / 2, width, height);
}

}  // namespace kelto::app
