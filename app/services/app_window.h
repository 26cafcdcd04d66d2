#pragma once

#include <QList>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <optional>

class QWindow;

namespace kelto::app {

// The smallest window at which every page still works.
inline constexpr QSize kMinimumWindow{800, 600};

// "<context> — Vantrel", or "Vantrel" without a context (the game and page: "双色球 · 开奖历史").
QString WindowTitle(const QString& context = {});

// The window frame for a screen frame: 1080 wide when the screen is wider than 1200, else 606;
// 1200 high when the screen is higher than 1080, else 0.9 of its height; centred on the screen.
QRectF WindowFrame(const QRectF& screen);

// Where a frame saved at the last quit goes now: the saved frame, grown to the minimum size,
// when at least 100 × 40 of its top (the title bar) lies on one of the screens; empty
// otherwise (a screen gone, nothing saved).
std::optional<QRect> SavedFrameOn(const QRect& saved, const QList<QRect>& screens);

// Titles the window, gives it its minimum size and places it: the frame, screen and
// maximised state saved at the last quit when they still fit a screen, else WindowFrame
// centred on its screen; leaves the frame alone when it has no screen. The place is saved
// again at quit (the frame before the device frame narrowed it).
void PlaceWindow(QWindow& window);

// The smallest window that shows the device frame of the mode (AppRoot.qml's outline: 436 × 939
// for the handset, 636 × 996 for the small tablet) at 0.8 of its size with its margin, so that
// the page's text stays readable; empty in mode 0.
std::optional<QSize> DeviceFrameMinimum(int mode);
// The window frame for the device-frame mode: the same centre and height, 0.47 × the height
// wide in mode 1 (handset), 0.6 × in mode 2 (small tablet), grown to DeviceFrameMinimum; empty
// in mode 0 (the size stays).
std::optional<QRect> DeviceFrameRect(const QRect& window, int mode);
// Sets the window's frame for the mode when it lies on a screen whose geometry the platform
// reports (not under Wayland, offscreen or minimal); false when it was left alone. Switching a
// device frame on remembers the frame it had; switching it off (mode 0) brings that back. With
// a frame on the window is not made smaller than DeviceFrameMinimum.
bool ResizeForDeviceFrame(QWindow& window, int mode);

// Sends a press and release of Space to the window's focused item: the select key's action.
void ActivateFocus(QWindow& window);

}  // namespace kelto::app
