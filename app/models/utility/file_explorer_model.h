#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QDateTime>
#include <QFileInfo>
#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

namespace kelto::app {

// The icon of a file row by its name: "android" (.apk), "download" (.crdownload), "archive"
// (.rar, .7z, .zip or an extension holding "tar"), "book" (.epub, .pdf, .mobi), then by the
// MIME type that the name gives: "image", "video", "audio", "text"; else "file".
QString FileIconKind(const QString& name);
// Whether the file page shows the file's text (.log, .txt and .json in any case).
bool IsTextFile(const QString& name);
// What the file page shows: the UTF-8 text of a text file (empty when it cannot be read or is
// not valid UTF-8), else "size: <bytes> bytes".
QString FileViewText(const QString& path);

// The rows of the read-only file browser: folders and files (links count as what they point
// to; broken links and other kinds are left out) in the order given. GUI thread only.
class FileListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int count READ count NOTIFY countChanged)
  // False until a listing has been read.
  Q_PROPERTY(bool loaded READ loaded NOTIFY countChanged)

 public:
  enum Roles {
    PathRole = Qt::UserRole + 1,
    NameRole,
    IsDirRole,
    IconRole,    // FileIconKind
    DetailRole,  // "<formatBytes>, <formatTime>" of a file; empty for a folder
  };

  explicit FileListModel(QObject* parent = nullptr);

  // The time source of the rows' "今天" and "昨天" (tests).
  void setNow(QDateTime now) { now_ = std::move(now); }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  int count() const { return static_cast<int>(entries_.size()); }
  bool loaded() const { return loaded_; }

  // Lists these entries.
  Q_INVOKABLE void setPaths(const QStringList& paths);
  // Lists the folder's entries (not recursive); empty when it cannot be read.
  Q_INVOKABLE void list(const QString& folder);

 signals:
  void countChanged();

 private:
  void reset(const QList<QFileInfo>& infos);

  std::vector<QFileInfo> entries_;
  QDateTime now_;
  bool loaded_ = false;
};

// The text of the file page, read on the thread pool. GUI thread only.
class FileTextModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString text READ text NOTIFY textChanged)

 public:
  explicit FileTextModel(QObject* parent = nullptr) : QObject(parent) {}

  QString text() const { return text_; }
  Q_INVOKABLE void load(const QString& path);

 signals:
  void textChanged();

 private:
  QString text_;
};

}  // namespace kelto::app
