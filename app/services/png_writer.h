#pragma once

#include <QByteArray>

class QImage;

namespace kelto::app {

// The picture as a PNG file written by libpng: 8-bit RGB, or RGBA when it has an alpha channel,
// every row filtered with Paeth, zlib compression level 6. Empty when the picture is null or
// libpng fails. Safe to call from any thread.
QByteArray EncodePng(const QImage& image);

}  // namespace kelto::app
