/*
 * Turns a folder or a list of paths into rows for the file browser, and a single file into the
 * text of its page. list() and setPaths() both end in reset(), which filters the entries and swaps
 * them in under one model reset; data() then works out icon and detail text from the held
 * QFileInfo on each call. FileTextModel runs FileViewText() on the thread pool and takes the
 * result back on its own thread.
 */
#include "models/utility/file_explorer_model.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QStringDecoder>
#include <QtConcurrent>

#include "wire/wire.h"
#include "services/platform.h"

namespace kelto::app {

QString FileIconKind(const QString& name) {
  const QString lower = name.toLower();
  const qsizetype dot = lower.lastIndexOf(u'.');
  // The extension keeps its dot and starts at the last one: "Notes.v2.PDF" gives ".pdf". A name
  // without a dot gives an empty extension, which matches none of the tests below.
  const QString ext = dot < 0 ? QString() : lower.mid(dot);
  if (ext == u".apk") return QStringLiteral("android");
  if (ext == u".crdownload") return QStringLiteral("download");
  if (ext == u".rar" || ext == u".7z" || ext == u".zip" || ext.contains(u"tar")) {
    return QStringLiteral("archive");
  }
  if (ext == u".epub" || ext == u".pdf" || ext == u".mobi") return QStringLiteral("book");
  static const QMimeDatabase kMime;
  // MatchExtension goes by the name alone and does not open the file, so this also works for names
  // that do not exist on disk.
  const QMimeType type = kMime.mimeTypeForFile(lower, QMimeDatabase::MatchExtension);
  if (!type.isDefault()) {
    const QString kind = type.name().section(u'/', 0, 0);
    for (const char* k : {"image", "video", "audio", "text"}) {
      if (kind == QLatin1String(k)) return kind;
    }
  }
  return QStringLiteral("file");
}

bool IsTextFile(const QString& name) {
  const QString lower = name.toLower();
  return lower.endsWith(u".log") || lower.endsWith(u".txt") || lower.endsWith(u".json");
}

QString FileViewText(const QString& path) {
  const QFileInfo info(path);
  if (!IsTextFile(info.fileName())) {
    return QStringLiteral("size: ") + QString::number(info.size()) + QStringLiteral(" bytes");
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  // Stateless makes a character cut off at the end of the file an error instead of keeping it for
  // a next call.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // The decoder works lazily, when its result turns into a QString, so this must come before
  // hasError().
  QString text = utf8(file.readAll());
  return utf8.hasError() ? QString() : text;
}

FileListModel::FileListModel(QObject* parent) : QAbstractListModel(parent) {}

int FileListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : count();
}

QVariant FileListModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
    return {};
  }
  const QFileInfo& e = entries_[static_cast<size_t>(index.row())];
  switch (role) {
    case Qt::DisplayRole:
    case NameRole:
      return e.fileName();
    case PathRole:
      return e.absoluteFilePath();
    case IsDirRole:
      return e.isDir();
    case IconRole:
      return e.isDir() ? QStringLiteral("folder") : FileIconKind(e.fileName());
    case DetailRole: {
      if (e.isDir()) return QString();
      const QDateTime now = now_.isValid() ? now_ : QDateTime::currentDateTime();
      return FormatBytes(e.size()) + QStringLiteral(", ") +
             FormatFileTime(wire::DateTimeText(e.lastModified()), now);
    }
    default:
      return {};
  }
}

QHash<int, QByteArray> FileListModel::roleNames() const {
  return {{PathRole, "path"},
          {NameRole, "name"},
          {IsDirRole, "isDir"},
          {IconRole, "iconKind"},
          {DetailRole, "detail"}};
}

void FileListModel::reset(const QList<QFileInfo>& infos) {
  beginResetModel();
  entries_.clear();
  for (const QFileInfo& info : infos) {
    // QFileInfo follows links: a working link reads as its target, a broken one as neither.
    if (info.isDir() || info.isFile()) entries_.push_back(info);
  }
  loaded_ = true;
  endResetModel();
  // Also the notify signal of loaded, so it is sent even when the count stays the same, as for an
  // empty folder.
  emit countChanged();
}

void FileListModel::setPaths(const QStringList& paths) {
  QList<QFileInfo> infos;
  for (const QString& p : paths) infos.append(QFileInfo(p));
  reset(infos);
}

void FileListModel::list(const QString& folder) { setPaths(FilesInPath(folder)); }

void FileTextModel::load(const QString& path) {
  // The path is copied into the task, and with this as context the continuation is dropped if the
  // model is destroyed first.
  QtConcurrent::run([path] { return FileViewText(path); }).then(this, [this](const QString& t) {
    text_ = t;
    emit textChanged();
  });
}

}  // namespace kelto::app
