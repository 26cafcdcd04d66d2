/*
 * Turns a QImage into PNG bytes in memory. EncodePng converts the pixels to a layout libpng
 * accepts and lists the row addresses; Write then runs libpng, which hands its output piece by
 * piece to Append. A libpng error jumps back into Write, which frees the structs and returns
 * false.
 */
#include "services/png_writer.h"

#include <png.h>

#include <QImage>
#include <QLoggingCategory>
#include <csetjmp>
#include <vector>

namespace kelto::app {

namespace {

Q_LOGGING_CATEGORY(lcPng, "kelto.png")

void Append(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<QByteArray*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
}

// Needed although it does nothing: given a null flush function, libpng would use its default,
// which treats the io pointer as a FILE.
void Flush(png_structp) {}

void Warn(png_structp, png_const_charp message) { qCWarning(lcPng) << message; }

// Writes `pixels` (rows of `stride` bytes) into `out`; false on a libpng error. Kept apart from
// EncodePng so that no object with a destructor lives across setjmp.
bool Write(QByteArray& out, const std::vector<png_bytep>& rows, int width, int height, bool alpha) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, &Warn);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // Must come before the calls below, because a libpng error in one of them jumps back here, with
  // setjmp now returning nonzero.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, &Append, &Flush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_PAETH);
  png_set_compression_level(png, 6);
  png_write_info(png, info);
  png_write_image(png, const_cast<png_bytepp>(rows.data()));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

QByteArray EncodePng(const QImage& image) {
  if (image.isNull()) return {};
  const bool alpha = image.hasAlphaChannel();
  // Both formats store bytes in the order R, G, B(, A) on every platform, with alpha not
  // premultiplied, as PNG requires.
  const QImage pixels =
      image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
  // QImage pads rows to four bytes: an RGB row 3 pixels wide has 9 bytes but takes 12, so libpng
  // gets an address for each row.
  std::vector<png_bytep> rows(static_cast<size_t>(pixels.height()));
  for (int y = 0; y < pixels.height(); ++y) {
    rows[static_cast<size_t>(y)] = const_cast<png_bytep>(pixels.constScanLine(y));
  }
  QByteArray out;
  if (!Write(out, rows, pixels.width(), pixels.height(), alpha)) {
    qCWarning(lcPng) << "PNG encoding failed";
    return {};
  }
  return out;
}

}  // namespace kelto::app
