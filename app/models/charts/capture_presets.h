#pragma once

#include <QDateTime>
#include <vector>

#include "models/charts/chart_capture.h"

namespace kelto::app {

// The built-in capture presets of the nine games, in capture order. Every call builds a new
// list, so a run may change a preset's draw count without touching the next run's list. The
// queries take the year of `now`.
std::vector<CaptureChart> ChartOriginFc15x5(const QDateTime& now = QDateTime::currentDateTime());
std::vector<CaptureChart> ChartOriginFcQlc(const QDateTime& now = QDateTime::currentDateTime());
std::vector<CaptureChart> ChartOriginFcSsq(const QDateTime& now = QDateTime::currentDateTime());
std::vector<CaptureChart> ChartOriginFc3D(const QDateTime& now = QDateTime::currentDateTime());
std::vector<CaptureChart> ChartOriginTcDlt(const QDateTime& now = QDateTime::currentDateTime());
std::vector<CaptureChart> ChartOriginQxc(const QDateTime& now = QDateTime::currentDateTime());
std::vector<CaptureChart> ChartOriginTcP5(const QDateTime& now = QDateTime::currentDateTime());
std::vector<CaptureChart> ChartOriginTc(const QDateTime& now = QDateTime::currentDateTime());
std::vector<CaptureChart> ChartOriginKl8(const QDateTime& now = QDateTime::currentDateTime());

// The list of one of the nine games; empty for any other game.
std::vector<CaptureChart> CapturePresets(ID game,
                                         const QDateTime& now = QDateTime::currentDateTime());

// The banners of a captured picture: the title bar above and the caption below.
inline constexpr double kCaptureTitleHeight = 56;
inline constexpr double kCaptureCaptionHeight = 36;
// The window frames of a run: wide presets are drawn 2268 wide, the others 1080.
inline constexpr int kCaptureWideWidth = 2268;
inline constexpr int kCaptureNarrowWidth = 1080;
inline constexpr int kCaptureFrameHeight = 900;

// The picture height of a trend-table preset drawing `rows` draws at `width`: the cell edge
// width / cellDivisor times the draw rows, the five footer rows when extraRows is on and the
// two header rows, a 0.3 divider under every row and a second one under every fifth, and the
// two banners.
double CaptureTableHeight(const CaptureChart& preset, double width, double rows);

// The height of a trend-table preset at `width`. With fitHeight on, the draw count steps
// from `rows` until the picture is 2100 to 2200 high and becomes the query's limit
// (truncated); `rows` itself stays, so the next fit starts from it again.
double FitCaptureHeight(CaptureChart& preset, double width);

// The cell height of a keno layout at `width` (its height at 1080, scaled).
double Kl8CellHeight(int layout, double width);
// The tiles a row of a keno row-column layout.
int Kl8Groups(int layout);

// The picture height of any preset at `width`, fitting the draw count as FitCaptureHeight
// does: a keno layout is rows cells high plus the banners. A height of 0 (no width yet)
// stands for a square area.
double CaptureHeight(CaptureChart& preset, double width);

}  // namespace kelto::app
