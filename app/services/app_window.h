#pragma once

#include <QRectF>
#include <QString>

class QWindow;

namespace kelto::app {

// "Vantrel on Linux" (Windows, Macos).
QString WindowTitle();

// The window frame for a screen frame: 1080 wide when the screen is wider than 1200, else 606;
// 1200 high when the screen is higher than 1080, else 0.9 of its height; centred on the screen.
QRectF WindowFrame(const QRectF& screen);

// Titles the window and places it on its screen; leaves it alone when it has no screen.
void PlaceWindow(QWindow& window);

}  // namespace kelto::app
