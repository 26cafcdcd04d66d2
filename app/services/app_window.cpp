#include "services/app_window.h"

#include <QScreen>
#include <QWindow>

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

}  // namespace kelto::app
