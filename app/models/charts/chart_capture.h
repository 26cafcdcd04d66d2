#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <vector>

#include "models/query_item.h"
#include "services/outcome.h"
#include "wire/chart_records.h"

namespace kelto::app {

class DeviceData;

// One preset of the chart capture: the chart to draw and how to fit it into the picture.
struct CaptureChart {
  ChartArguments args;
  double cellDivisor = 0;  // the window width divided by it gives one table row's height
  double rows = 0;         // draw rows to fit
  QueryItem query;
  QString caption;         // the footer text
  int kl8Layout = 0;       // keno layout kind, 0 for a trend table
  bool rotate = false;     // captured in the wide window, saved turned a quarter
  bool fitHeight = false;  // rows adjusted so that the picture is 2100 to 2200 high
  bool extraRows = false;  // five more rows for the table's footer
};

// The preset the capture screen starts with (邻孤传 of 排列5).
std::vector<CaptureChart> ChartOriginKl8Test();

// The file name of the preset at `index` (0 for the first) of its list: the place as two
// digits, "_", the query's year and "_" when the query does not take the latest draws, the
// set's name with every character a file name cannot hold replaced by "x", ".png".
QString CaptureFileName(const CaptureChart& preset, int index);

// Stores one captured chart: turns the PNG a quarter turn clockwise when the preset says so,
// and writes it under <documents>/走势截图/<yyyy-MM>/<day of `now`>/<game>/ with
// CaptureFileName, replacing a file of that name. The bytes go to a temporary file that is
// renamed when complete, so a failed write leaves no half file. Result: the file's path, or
// the reason of the failure (in Chinese). Any thread.
Outcome<QString> saveimage(const DeviceData& device, const CaptureChart& preset, int index,
                           const QByteArray& png, const QDateTime& now);
// The same for a rendered image: turned when the preset says so, then encoded once.
Outcome<QString> saveimage(const DeviceData& device, const CaptureChart& preset, int index,
                           const QImage& image, const QDateTime& now);

}  // namespace kelto::app
