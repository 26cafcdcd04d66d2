#include "services/app_window.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>
#include <cmath>

#include "services/device_data.h"

namespace kelto::app {

QString WindowTitle() { return QStringLiteral("Vantrel on ") + OsTitle(); }

QRectF WindowFrame(const QRectF& screen) {
  const qreal width = screen.width() > 1200 ? 1080 : 606;
  const qreal height = screen.height() > 1080 ? 1200 : 0.9 * screen.height();
  QRectF frame(0, 0, width, height);
  frame.moveCenter(screen.center());
  return frame;
}

void PlaceWindow(QWindow& window) {
  window.setTitle(WindowTitle());
  if (const QScreen* screen = window.screen()) {
    window.setGeometry(WindowFrame(QRectF(screen->geometry())).toRect());
  }
}

std::optional<QRect> DeviceFrameRect(const QRect& window, int mode) {
  if (mode != 1 && mode != 2) return std::nullopt;
  const double factor = mode == 1 ? 0.47 : 0.6;
  QRect frame(0, 0, static_cast<int>(std::lround(factor * window.height())), window.height());
  frame.moveCenter(window.center());
  return frame;
}

bool ResizeForDeviceFrame(QWindow& window, int mode) {
  const QString platform = QGuiApplication::platformName();
  const bool has_geometry = window.screen() && !platform.startsWith(u"wayland") &&
                            platform != u"offscreen" && platform != u"minimal";
  if (!has_geometry) return false;
  const std::optional<QRect> frame = DeviceFrameRect(window.geometry(), mode);
  if (!frame) return false;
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
