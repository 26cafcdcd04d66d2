#pragma once

// Helpers of the benchmarks that show the program's views in a real window.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>

namespace kelto::bench {

// Scrolls a list (a Flickable of `view_height` shown) from its top to its end in `ms`
// milliseconds (from its end to its top when `up`), one step per frame; returns the frames
// shown per second.
inline double ScrollFps(QQuickWindow& window, QQuickItem* list, qreal view_height, int ms = 4000,
                        bool up = false) {
  int frames = 0;
  const auto counter =
      QObject::connect(&window, &QQuickWindow::frameSwapped, [&frames] { ++frames; });
  QElapsedTimer clock;
  clock.start();
  const qreal end = list->property("contentHeight").toReal() - view_height;
  while (clock.elapsed() < ms) {
    const qreal share = std::min<qreal>(1, qreal(clock.elapsed()) / ms);
    list->setProperty("contentY", end * (up ? 1 - share : share));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 16);
  }
  QObject::disconnect(counter);
  return frames * 1000.0 / clock.elapsed();
}

}  // namespace kelto::bench
