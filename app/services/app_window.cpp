/*
 * Places the main window at start, saves its place at quit and switches it between its normal
 * frame and a narrowed device frame. PlaceWindow reads the ini file through PlaceSettings, lets
 * SavedFrameOn judge the stored frame and connects SavePlace to the application's quit signal.
 * ResizeForDeviceFrame keeps the normal frame and minimum in dynamic properties of the window, and
 * SavePlace reads the same frame property, so a narrowed frame is not what gets stored. The frame
 * calculations are pure functions of rectangles and modes.
 */
#include "services/app_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QWindow>
#include <cmath>

#include "services/device_data.h"

namespace kelto::app {

namespace {

#ifndef KELTO_APP_ID
#define KELTO_APP_ID "com.kelto.workbench"
#endif

// The frame and the minimum size before a device frame narrowed the window (dynamic
// properties of the window).
constexpr const char* kNormalFrame = "_keltoNormalFrame";
// The two properties are set and cleared together, and a valid kNormalFrame is the sign that a
// device frame is on.
constexpr const char* kNormalMinimum = "_keltoNormalMinimum";

// <config folder>/<product identifier>/window.ini: the window's place between runs.
QSettings PlaceSettings() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                         QStringLiteral("/" KELTO_APP_ID);
  QDir().mkpath(folder);
  // QSettings cannot be copied; returning the temporary constructs it directly in the caller's
  // variable.
  return QSettings(folder + QStringLiteral("/window.ini"), QSettings::IniFormat);
}

bool HasGeometry(const QWindow& window) {
  const QString platform = QGuiApplication::platformName();
  // The prefix test also takes in variants such as "wayland-egl".
  return window.screen() && !platform.startsWith(u"wayland") && platform != u"offscreen" &&
         platform != u"minimal";
}

void SavePlace(const QWindow& window) {
  if (!HasGeometry(window)) return;
  const QVariant normal = window.property(kNormalFrame);
  const bool maximized = window.windowStates().testFlag(Qt::WindowMaximized);
  QSettings settings = PlaceSettings();
  // A maximised window's geometry is its maximised area, so it is not stored and the frame already
  // in the file stays. A remembered normal frame is stored in either case.
  if (!maximized || normal.isValid()) {
    settings.setValue(QStringLiteral("frame"),
                      normal.isValid() ? normal.toRect() : window.geometry());
  }
  settings.setValue(QStringLiteral("maximized"), maximized);
}

}  // namespace

QString WindowTitle(const QString& context) {
  const QString name = QStringLiteral("Vantrel");
  return context.isEmpty() ? name : context + QStringLiteral(" — ") + name;
}

std::optional<QRect> SavedFrameOn(const QRect& saved, const QList<QRect>& screens) {
  if (!saved.isValid()) return std::nullopt;
  QRect frame = saved;
  frame.setSize(frame.size().expandedTo(kMinimumWindow));
  // The strip uses the grown width. On a 1920 × 1080 screen at the origin, a frame starting at x =
  // 1800 shows 120 of it and passes, while one at x = 1850 shows 70 and fails. The full 40 of
  // height must be visible, so y = -10 fails too.
  const QRect top(frame.topLeft(), QSize(frame.width(), 40));
  for (const QRect& screen : screens) {
    const QRect seen = top.intersected(screen);
    if (seen.width() >= 100 && seen.height() >= 40) return frame;
  }
  return std::nullopt;
}

QRectF WindowFrame(const QRectF& screen) {
  const qreal width = screen.width() > 1200 ? 1080 : 606;
  // Both limits are exclusive: a 1920 × 1080 screen gives 1080 wide and 0.9 × 1080 = 972 high,
  // with the top left corner at (420, 54).
  const qreal height = screen.height() > 1080 ? 1200 : 0.9 * screen.height();
  QRectF frame(0, 0, width, height);
  frame.moveCenter(screen.center());
  return frame;
}

void PlaceWindow(QWindow& window) {
  window.setMinimumSize(kMinimumWindow);
  if (!window.screen()) return;
  QList<QRect> screens;
  for (const QScreen* screen : QGuiApplication::screens()) screens.append(screen->geometry());
  const QSettings settings = PlaceSettings();
  // A missing "frame" entry reads as a null rectangle, which SavedFrameOn rejects, so a first run
  // takes the WindowFrame branch.
  const std::optional<QRect> saved =
      HasGeometry(window) ? SavedFrameOn(settings.value(QStringLiteral("frame")).toRect(), screens)
                          : std::nullopt;
  if (saved) {
    // The normal geometry is set before the maximised state, so that the window has a frame to
    // return to.
    window.setGeometry(*saved);
    if (settings.value(QStringLiteral("maximized")).toBool()) {
      window.setWindowStates(Qt::WindowMaximized);
    }
  } else {
    window.setGeometry(WindowFrame(QRectF(window.screen()->geometry())).toRect());
  }
  // The window is the connection's context object: if it is destroyed before quit, the connection
  // goes with it and the captured reference is not used.
  QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &window,
                   [&window]() { SavePlace(window); });
}

std::optional<QSize> DeviceFrameMinimum(int mode) {
  if (mode != 1 && mode != 2) return std::nullopt;
  const QSizeF outline = mode == 1 ? QSizeF(436, 939) : QSizeF(636, 996);
  constexpr double kReadable = 0.8;  // of the frame's size; the page's text is 11 px then
  constexpr int kMargin = 16;        // around the frame, as AppRoot.qml leaves it
  // Mode 1 gives 348.8 × 751.2, rounded to 349 × 751 and with the margin 365 × 767; mode 2 gives
  // 525 × 813.
  return (outline * kReadable).toSize() + QSize(kMargin, kMargin);
}

std::optional<QRect> DeviceFrameRect(const QRect& window, int mode) {
  const std::optional<QSize> least = DeviceFrameMinimum(mode);
  if (!least) return std::nullopt;
  const double factor = mode == 1 ? 0.47 : 0.6;
  QRect frame(0, 0, static_cast<int>(std::lround(factor * window.height())), window.height());
  // In mode 1 a 900 high window becomes 423 × 900, but a 600 high one would be 282 × 600 and grows
  // to 365 × 767.
  frame.setSize(frame.size().expandedTo(*least));
  frame.moveCenter(window.center());
  return frame;
}

bool ResizeForDeviceFrame(QWindow& window, int mode) {
  if (!HasGeometry(window)) return false;
  const QVariant normal = window.property(kNormalFrame);
  if (mode == 0) {
    if (!normal.isValid()) return false;
    window.setMinimumSize(window.property(kNormalMinimum).toSize());
    window.setProperty(kNormalFrame, QVariant());
    window.setProperty(kNormalMinimum, QVariant());
    window.setGeometry(normal.toRect());
    return true;
  }
  // The frame is derived from the remembered normal frame, not the current one, so going from mode
  // 1 to mode 2 does not narrow an already narrowed window.
  const std::optional<QRect> frame =
      DeviceFrameRect(normal.isValid() ? normal.toRect() : window.geometry(), mode);
  if (!frame) return false;
  // Only the first switch stores the normal state; storing it again between modes 1 and 2 would
  // overwrite it with the device frame.
  if (!normal.isValid()) {
    window.setProperty(kNormalFrame, window.geometry());
    window.setProperty(kNormalMinimum, window.minimumSize());
  }
  // A handset is narrower than the program's own minimum; the frame keeps a readable size.
  window.setMinimumSize(*DeviceFrameMinimum(mode));
  window.setGeometry(*frame);
  return true;
}

void ActivateFocus(QWindow& window) {
  for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent event(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QGuiApplication::sendEvent(&window, &event);
  }
}

}  // namespace kelto::app
