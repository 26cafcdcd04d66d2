/*
 * Supplies the starting preset of the chart capture, names the picture files and stores the
 * pictures as PNG. Both saveimage overloads end in WriteCapture, which builds the path, writes the
 * bytes and turns exceptions into a Failure. PNG bytes that need no turn go there directly;
 * otherwise they are decoded and handed to the image overload, which turns and encodes them.
 */
#include "models/charts/chart_capture.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTransform>
#include <exception>

#include "lib/error.h"
#include "models/shell/file_output.h"
#include "services/device_data.h"
#include "wire/wire.h"

namespace kelto::app {

namespace {

// Covers control characters as well as the listed punctuation. Dots pass, but both kinds of slash
// do not, so "../../x" becomes the single name "..x..xx".
bool Unsafe(QChar c) { return c.unicode() < 0x20 || QStringLiteral("\\/:*?\"<>|").contains(c); }

}  // namespace

std::vector<CaptureChart> ChartOriginKl8Test() {
  // The neighbouring raw literals join into one JSON text, so the commas and closing brackets at
  // the line ends belong to it.
  static const char* const kSet = R"({"n":"邻孤传","t":3,"l":[)"
                                  R"({"k":"hmfb","h":{"n":"","m":"","t":""},"w":0},)"
                                  R"({"k":"lmfb","h":{"n":"","m":"","t":""},"w":0},)"
                                  R"({"k":"lmfb.c","h":{"n":"","m":"","t":""},"w":0},)"
                                  R"({"k":"lmfb.h","h":{"n":"","m":"","t":""},"w":0},)"
                                  R"({"k":"gmfb","h":{"n":"","m":"","t":""},"w":0},)"
                                  R"({"k":"gmfb.c","h":{"n":"","m":"","t":""},"w":0},)"
                                  R"({"k":"gmfb.h","h":{"n":"","m":"","t":""},"w":0},)"
                                  R"({"k":"cmfb","h":{"n":"","m":"","t":""},"w":0},)"
                                  R"({"k":"cmfb.c","h":{"n":"","m":"","t":""},"w":0},)"
                                  R"({"k":"cmfb.h","h":{"n":"","m":"","t":""},"w":0}]})";
  CaptureChart preset;
  preset.args = ChartArguments{FtSet::fromMap(Json::parse(kSet)), ID::IdP5};
  preset.cellDivisor = 63.39999999999999;
  preset.rows = 30;
  // origin() replaces the whole query, so the limit has to be set after it.
  preset.query = QueryItem::origin();
  preset.query.limit = 30;
  preset.caption = QStringLiteral("每天开奖");
  preset.kl8Layout = 0;
  preset.rotate = true;
  preset.fitHeight = false;
  preset.extraRows = true;
  return {preset};
}

QString CaptureFileName(const CaptureChart& preset, int index) {
  // Two digits are a minimum, not a limit: index 8 gives "09_", index 99 gives "100_".
  QString name = QStringLiteral("%1_").arg(index + 1, 2, 10, QLatin1Char('0'));
  if (preset.query.by != 0) name += QString::number(preset.query.year) + u'_';
  QString set = preset.args.set.n;
  for (QChar& c : set) {
    if (Unsafe(c)) c = u'x';
  }
  return name + set + QStringLiteral(".png");
}

namespace {

Outcome<QString> WriteCapture(const DeviceData& device, const CaptureChart& preset, int index,
                              const QByteArray& bytes, const QDateTime& now) {
  // Both building the path and writing may throw, so both stand inside the try; callers get the
  // reason as a value.
  try {
    const QString path = device.chartFileName(preset.args.id, CaptureFileName(preset, index), now);
    WriteFileBytes(path, bytes);
    return path;
  } catch (const std::exception& e) {
    return Failure{QString::fromUtf8(e.what())};
  }
}

}  // namespace

Outcome<QString> saveimage(const DeviceData& device, const CaptureChart& preset, int index,
                           const QByteArray& png, const QDateTime& now) {
  // Without a turn the bytes are stored exactly as given, with no decoding and no second encoding.
  if (!preset.rotate) return WriteCapture(device, preset, index, png, now);
  QImage image;
  if (!image.loadFromData(png, "PNG")) return Failure{QStringLiteral("截图不是有效的 PNG 图片")};
  return saveimage(device, preset, index, image, now);
}

Outcome<QString> saveimage(const DeviceData& device, const CaptureChart& preset, int index,
                           const QImage& image, const QDateTime& now) {
  if (image.isNull()) return Failure{QStringLiteral("截图为空")};
  // The y axis points down, so a positive angle turns clockwise: 2268 × 900 becomes 900 × 2268.
  const QImage turned = preset.rotate ? image.transformed(QTransform().rotate(90)) : image;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!turned.save(&buffer, "PNG")) return Failure{QStringLiteral("截图无法编码为 PNG")};
  return WriteCapture(device, preset, index, bytes, now);
}

}  // namespace kelto::app
