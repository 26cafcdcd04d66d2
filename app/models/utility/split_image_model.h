#pragma once

#include <QtQml/qqmlregistration.h>

#include <QImage>
#include <QObject>
#include <QQuickPaintedItem>
#include <QRect>
#include <QString>
#include <vector>

#include "models/base_model.h"
#include "models/shell/settings_model.h"

namespace kelto::app {

// The image splitter: the picked picture, the rows and columns of the fields, the preview of
// the last cut and the folder of this visit's saves. Decoding, cutting and encoding run on the
// thread pool while `busy`; calls made meanwhile are ignored. Lives on the GUI thread.
class SplitImageModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString path READ path NOTIFY changed)
  Q_PROPERTY(bool decoded READ decoded NOTIFY changed)
  Q_PROPERTY(int rows READ rows NOTIFY changed)
  Q_PROPERTY(int columns READ columns NOTIFY changed)
  // The pieces of the preview and the columns they were cut in.
  Q_PROPERTY(int pieceCount READ pieceCount NOTIFY previewChanged)
  Q_PROPERTY(int previewColumns READ previewColumns NOTIFY previewChanged)
  // <path.external.files>/图片拆分/<yyyy-MM>, set by the first save and kept while the model
  // lives; empty before.
  Q_PROPERTY(QString folder READ folder NOTIFY changed)
  // The published settings when not set.
  Q_PROPERTY(SettingsModel* settings MEMBER settings_)

 public:
  static constexpr int kDefaultCount = 3;
  // The longest side of a preview piece as kept for painting.
  static constexpr int kPreviewSide = 480;

  explicit SplitImageModel(QObject* parent = nullptr);

  // A field's text as rows or columns: the whole number it reads as, else 3.
  static int CountOf(const QString& text);

  QString path() const { return path_; }
  bool decoded() const { return !image_.isNull(); }
  int rows() const { return rows_; }
  int columns() const { return columns_; }
  int pieceCount() const { return static_cast<int>(preview_.size()); }
  int previewColumns() const { return preview_columns_; }
  QString folder() const { return folder_; }
  // Preview piece `index`, scaled to at most kPreviewSide; null outside the preview.
  QImage preview(int index) const;

  Q_INVOKABLE void setRowsText(const QString& text);
  Q_INVOKABLE void setColumnsText(const QString& text);
  // The picked file: decoded, then cut for the preview ("图片无法读取" when it does not decode).
  Q_INVOKABLE void open(const QString& path);
  // Cuts the decoded picture with the current rows and columns for the preview.
  Q_INVOKABLE void splitTemp();
  // Cuts with the current rows and columns and writes piece n as <base>_<n>.png into the
  // folder, replacing files of those names; then notice("保存完毕\n<folder>").
  Q_INVOKABLE void save();

 signals:
  void changed();
  void previewChanged();
  // A text for the notification bar.
  void notice(const QString& text);
  // A job has ended (its notice, if any, has been sent).
  void finished();

 private:
  // The tiles of the current rows and columns, or none with the notice sent.
  std::optional<std::vector<QRect>> tiles();
  // Starts cutting the preview; false (nothing started) without a picture or with bad counts.
  bool cut();
  void start();
  void finish();

  SettingsModel* settings_ = nullptr;
  QString path_;
  QImage image_;
  int rows_ = kDefaultCount;
  int columns_ = kDefaultCount;
  std::vector<QImage> preview_;
  int preview_columns_ = 0;
  QString folder_;
};

// One preview piece of a SplitImageModel, painted to fit the item and centred. GUI thread only.
class SplitPieceItem : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(SplitImageModel* model READ model WRITE setModel NOTIFY changed)
  Q_PROPERTY(int index READ index WRITE setIndex NOTIFY changed)

 public:
  explicit SplitPieceItem(QQuickItem* parent = nullptr);

  void paint(QPainter* painter) override;

  SplitImageModel* model() const { return model_; }
  void setModel(SplitImageModel* model);
  int index() const { return index_; }
  void setIndex(int index);

 signals:
  void changed();

 private:
  SplitImageModel* model_ = nullptr;
  int index_ = -1;
};

}  // namespace kelto::app
