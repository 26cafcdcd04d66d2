#pragma once

#include <QRect>
#include <QRectF>
#include <QString>
#include <optional>

class QWindow;

namespace kelto::app {

// "Vantrel on Linux" (Windows, Macos).
QString WindowTitle();

// The window frame for a screen frame: 1080 wide when the screen is wider than 1200, else 606;
// 1200 high when the screen is higher than 1080, else 0.9 of its height; centred on the screen.
QRectF WindowFrame(const QRectF& screen);

// Titles the window and places it on its screen; leaves it alone when it has no screen.
void PlaceWindow(QWindow& window);

// The window frame for the device-frame mode: the same centre and height, 0.47 × the height
// wide in mode 1 (handset), 0.6 × in mode 2 (small tablet); empty in mode 0 (the size stays).
std::optional<QRect> DeviceFrameRect(const QRect& window, int mode);
// Sets the window's frame for the mode when it lies on a screen whose geometry the platform
// reports (not under Wayland, offscreen or minimal); false when it was left alone.
bool ResizeForDeviceFrame(QWindow& window, int mode);

// Sends a press and release of Space to the window's focused item: the select key's action.
void ActivateFocus(QWindow& window);

}  // namespace kelto::app
