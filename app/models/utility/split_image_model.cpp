/*
 * Cuts a picture into a grid of pieces, keeps scaled copies for a preview and writes the full-size
 * pieces as PNG files. Each job runs its slow part on the thread pool with captured copies of its
 * inputs, and a continuation bound to the model stores the result, so the members are touched on
 * the model's own thread. start() and finish() bracket a job. Opening leads through decoding into
 * cut(), which fills the preview; save() computes its own tiles from the picture and the current
 * counts, so it does not depend on the preview. The painted item repaints when a new preview
 * arrives.
 */
#include "models/utility/split_image_model.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLoggingCategory>
#include <QPainter>
#include <QSaveFile>
#include <QtConcurrent>

#include "lib/error.h"
#include "models/shell/settings_model.h"
#include "models/shell/model_singletons.h"
#include "services/png_writer.h"
#include "services/utils.h"

namespace kelto::app {

namespace {

Q_LOGGING_CATEGORY(lcSplit, "kelto.split")

const QString kBadCounts = QStringLiteral("行数和列数至少为 1，且不能超过图片尺寸");

// The pieces scaled for the preview.
std::vector<QImage> PreviewPieces(const QImage& image, const std::vector<QRect>& tiles) {
  // The lambda may hold references because blockingMapped returns after the last piece is done;
  // its results keep the order of the tiles.
  const QSize box(SplitImageModel::kPreviewSide, SplitImageModel::kPreviewSide);
  return QtConcurrent::blockingMapped<std::vector<QImage>>(tiles, [&image, &box](const QRect& t) {
    const QImage piece = image.copy(t);
    // Small pieces are kept as cut, never enlarged; a piece of 1000x500 becomes 480x240.
    if (piece.width() <= box.width() && piece.height() <= box.height()) return piece;
    return piece.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  });
}

// Writes every piece as PNG (EncodePng, encoded in parallel); the first failure's text, or empty.
QString WritePieces(const QImage& image, const std::vector<QRect>& tiles, const QString& folder,
                    const QString& base) {
  // The mapped function sees one element and not its position, so it maps over indices: index 0
  // gives the file ending in _1.png.
  std::vector<int> numbers(tiles.size());
  for (size_t i = 0; i < tiles.size(); ++i) numbers[i] = static_cast<int>(i);
  const std::vector<QString> errors =
      QtConcurrent::blockingMapped<std::vector<QString>>(numbers, [&](int i) -> QString {
        const QString path =
            folder + u'/' + base + u'_' + QString::number(i + 1) + QStringLiteral(".png");
        const QByteArray png = EncodePng(image.copy(tiles[static_cast<size_t>(i)]));
        // QSaveFile puts the file in place at commit(), so a failed write leaves an older file of
        // that name as it was.
        QSaveFile file(path);
        if (png.isEmpty() || !file.open(QIODevice::WriteOnly) ||
            file.write(png) != png.size() || !file.commit()) {
          return QStringLiteral("无法写入 ") + QDir::toNativeSeparators(path);
        }
        return {};
      });
  // The errors are in tile order, so the lowest-numbered failure is reported; pieces that
  // succeeded stay on disk.
  for (const QString& e : errors) {
    if (!e.isEmpty()) return e;
  }
  return {};
}

}  // namespace

SplitImageModel::SplitImageModel(QObject* parent) : BaseModel(parent) {}

// " 4 " gives 4; "x", an empty text or a number beyond int gives 3. "0" and "-2" pass through and
// are refused in tiles().
int SplitImageModel::CountOf(const QString& text) {
  bool ok = false;
  const int n = text.trimmed().toInt(&ok, 10);
  return ok ? n : kDefaultCount;
}

QImage SplitImageModel::preview(int index) const {
  if (index < 0 || index >= pieceCount()) return {};
  return preview_[static_cast<size_t>(index)];
}

void SplitImageModel::setRowsText(const QString& text) {
  rows_ = CountOf(text);
  emit changed();
}

void SplitImageModel::setColumnsText(const QString& text) {
  columns_ = CountOf(text);
  emit changed();
}

void SplitImageModel::start() { setBusy(true); }

void SplitImageModel::finish() {
  // Busy is cleared first, so a listener of finished() can start the next job at once.
  setBusy(false);
  emit finished();
}

std::optional<std::vector<QRect>> SplitImageModel::tiles() {
  std::optional<std::vector<QRect>> out = SplitRects(image_.size(), rows_, columns_);
  if (!out) emit notice(kBadCounts);
  return out;
}

void SplitImageModel::open(const QString& path) {
  if (busy() || path.isEmpty()) return;
  path_ = path;
  image_ = QImage();
  emit changed();
  start();
  QtConcurrent::run([path] {
    QImageReader reader(path);
    return reader.read();
  }).then(this, [this](const QImage& image) {
    image_ = image;
    emit changed();
    if (image_.isNull()) {
      qCInfo(lcSplit) << "cannot decode" << path_;
      emit notice(QStringLiteral("图片无法读取"));
      finish();
      return;
    }
    // When cut() starts, its own continuation calls finish(), so decoding and cutting count as one
    // job with one finished().
    if (!cut()) finish();
  });
}

void SplitImageModel::splitTemp() {
  if (!busy()) cut();
}

bool SplitImageModel::cut() {
  if (image_.isNull()) return false;
  const std::optional<std::vector<QRect>> rects = tiles();
  if (!rects) return false;
  start();
  // Taken now, as the field may change while the pieces are being made.
  const int columns = columns_;
  QtConcurrent::run([image = image_, rects = *rects] {
    return PreviewPieces(image, rects);
  }).then(this, [this, columns](std::vector<QImage> pieces) {
    preview_ = std::move(pieces);
    preview_columns_ = columns;
    emit previewChanged();
    finish();
  });
  return true;
}

void SplitImageModel::save() {
  if (busy()) return;
  if (path_.isEmpty()) {
    emit notice(QStringLiteral("请选图片"));
    return;
  }
  // No notice here: open() has already reported a picture that does not decode.
  if (image_.isNull()) return;
  const std::optional<std::vector<QRect>> rects = tiles();
  if (!rects) return;
  // Asked for after the counts are checked. If it throws, folder_ stays empty and the next save
  // tries again.
  if (folder_.isEmpty()) {
    if (!settings_) settings_ = PublishedSettings();
    if (!settings_) return;
    try {
      folder_ = settings_->files().newPathName(QStringLiteral("图片拆分"));
    } catch (const Error& e) {
      emit notice(QString::fromUtf8(e.what()));
      return;
    }
    emit changed();
  }
  start();
  const QString base = QFileInfo(path_).completeBaseName();
  QtConcurrent::run([image = image_, rects = *rects, folder = folder_, base] {
    return WritePieces(image, rects, folder, base);
  }).then(this, [this](const QString& error) {
    emit notice(error.isEmpty() ? QStringLiteral("保存完毕\n") + QDir::toNativeSeparators(folder_)
                                : error);
    finish();
  });
}

SplitPieceItem::SplitPieceItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
}

void SplitPieceItem::paint(QPainter* painter) {
  if (!model_) return;
  const QImage piece = model_->preview(index_);
  if (piece.isNull()) return;
  // A square piece in a 200x100 item is drawn 100x100, starting at x = 50.
  const QSizeF fit = QSizeF(piece.size()).scaled(size(), Qt::KeepAspectRatio);
  const QRectF target((width() - fit.width()) / 2, (height() - fit.height()) / 2, fit.width(),
                      fit.height());
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  painter->drawImage(target, piece);
}

void SplitPieceItem::setModel(SplitImageModel* model) {
  if (model == model_) return;
  if (model_) disconnect(model_, nullptr, this, nullptr);
  model_ = model;
  if (model_) {
    connect(model_, &SplitImageModel::previewChanged, this, [this] { update(); });
  }
  emit changed();
  update();
}

void SplitPieceItem::setIndex(int index) {
  if (index == index_) return;
  index_ = index;
  emit changed();
  update();
}

}  // namespace kelto::app
