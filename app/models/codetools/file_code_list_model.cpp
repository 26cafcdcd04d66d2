/*
 * Holds code sources as rows for a QML view and derives what each row shows from the stored entry
 * when the view asks. Typed text and files enter by different routes with different line cutting,
 * but both end as entries appended inside Qt's begin and end row calls. Adding, removing, clearing
 * and replacing a line finish in changed(), which tells listeners of the count and of the edit.
 * Loading through reset() announces only the count, so listeners to the edit signal are not told
 * of it.
 */
#include "models/codetools/file_code_list_model.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "models/shell/model_singletons.h"
#include "models/shell/settings_model.h"
#include "services/qml_singletons.h"
#include "wire/wire.h"

namespace kelto::app {
namespace {

FileCode Entry(const QString& path, const QStringList& lines) {
  FileCode out;
  out.c = lines;
  out.f = path;
  return out;
}

}  // namespace

// For "a\r\nb\n", the CR closes "a" and its LF is skipped, the last LF closes "b", and start then
// equals the size, so the result is just "a" and "b".
QStringList CutFileLines(const QString& text) {
  QStringList out;
  qsizetype start = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text.at(i);
    if (c != u'\n' && c != u'\r') continue;
    out.append(text.mid(start, i - start));
    // Without this skip, the LF of a CR LF pair would close a second, empty line.
    if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n') ++i;
    start = i + 1;
  }
  if (start < n) out.append(text.mid(start));
  return out;
}

FileCodeListModel::FileCodeListModel(QObject* parent) : QAbstractListModel(parent) {}

int FileCodeListModel::rowCount(const QModelIndex& parent) const {
  // The list is flat, so a valid parent, which is itself a row, has no children.
  return parent.isValid() ? 0 : count();
}

QVariant FileCodeListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  const FileCode& e = entries_[static_cast<std::size_t>(index.row())];
  const QString& path = e.f;
  const qsizetype lines = e.c.size();
  // A typed entry of three lines gives its first line plus " ..." as title and " (3行)" as count.
  // An entry with a path but no lines gives the file name, an empty count and the folder instead.
  switch (role) {
    case kTitle:
      if (!path.isEmpty()) return QFileInfo(path).fileName();
      if (lines == 0) return QString();
      return e.c.front() + (lines > 1 ? QStringLiteral(" ...") : QString());
    case kCount:
      // " (n行)" for a file with lines and for typed codes of two lines or more.
      if ((!path.isEmpty() && lines > 0) || (path.isEmpty() && lines > 1)) {
        return QStringLiteral(" (%1行)").arg(lines);
      }
      return QString();
    case kPath:
      return path;
    case kFolder:
      return lines == 0 && !path.isEmpty() ? QFileInfo(path).absolutePath() : QString();
    case kLines:
      return static_cast<int>(lines);
    case kCodes:
      return e.c;
  }
  return {};
}

QHash<int, QByteArray> FileCodeListModel::roleNames() const {
  return {{kTitle, "title"},   {kCount, "lineCount"}, {kPath, "path"},
          {kFolder, "folder"}, {kLines, "lines"},     {kCodes, "codes"}};
}

void FileCodeListModel::setExpanded(bool on) {
  if (expanded_ == on) return;
  expanded_ = on;
  emit expandedChanged();
}

Json FileCodeListModel::toJson() const {
  Json out = Json::array();
  for (const FileCode& e : entries_) out.push_back(e.toMap());
  return out;
}

void FileCodeListModel::reset(const Json& array) {
  // Parsing goes into a separate vector, so an exception leaves the old entries in place and no
  // model reset half open.
  std::vector<FileCode> next;
  for (const Json& map : wire::RequireArray(array, "the code sources")) {
    next.push_back(FileCode::fromMap(map));
  }
  beginResetModel();
  entries_ = std::move(next);
  endResetModel();
  emit countChanged();
}

void FileCodeListModel::prependPaths(const QStringList& paths) {
  if (paths.isEmpty()) return;
  // The last row is inclusive: three paths announce rows 0 to 2. An empty list would give -1,
  // hence the early return.
  beginInsertRows({}, 0, static_cast<int>(paths.size()) - 1);
  std::vector<FileCode> front;
  for (const QString& p : paths) front.push_back(Entry(p, {}));
  // Inserting the batch as one block keeps the order of the paths; inserting each at the front
  // would reverse it.
  entries_.insert(entries_.begin(), front.begin(), front.end());
  endInsertRows();
  setExpanded(true);
  changed();
}

void FileCodeListModel::prependPath(const QString& path) { prependPaths({path}); }

void FileCodeListModel::changed() {
  emit countChanged();
  emit edited();
}

bool FileCodeListModel::keepContent() {
  // The published settings are looked up on first need and then remembered. While there are none,
  // content is kept.
  if (!settings_) settings_ = PublishedSettings();
  return settings_ ? settings_->saveFileContent() : true;
}

void FileCodeListModel::addText(const QString& text) {
  if (text.isEmpty()) {
    emit message(QStringLiteral("空白号码"));
    return;
  }
  beginInsertRows({}, count(), count());
  // Unlike CutFileLines, this split keeps a trailing empty line and any CR: "a\n" becomes "a" and
  // "".
  entries_.push_back(Entry({}, text.split(u'\n')));
  endInsertRows();
  setExpanded(true);
  changed();
}

void FileCodeListModel::addFiles(const QStringList& paths) {
  const bool content = keepContent();
  std::vector<FileCode> added;
  for (const QString& path : paths) {
    // The match is case-sensitive, so ".TXT" is skipped. Without a dot the whole path is compared
    // and matches nothing.
    const QString suffix = path.mid(path.lastIndexOf(u'.'));
    const bool utf8 = suffix == u".txt";
    const bool gbk = suffix == u".jsm" || suffix == u".zsm" || suffix == u".ymt";
    if (!utf8 && !gbk) continue;
    QStringList lines;
    // With content off the file is never opened, so even an unreadable one is listed by its path.
    if (content) {
      QFile file(path);
      if (!file.open(QIODevice::ReadOnly)) {
        emit message(QStringLiteral("无法读取文件 ") + path);
        continue;
      }
      const QByteArray bytes = file.readAll();
      // GB18030 is a superset of GBK, so it decodes GBK text too.
      QStringDecoder decoder =
          utf8 ? QStringDecoder(QStringDecoder::Utf8) : QStringDecoder("GB18030");
      const QString text = decoder.decode(bytes);
      lines = CutFileLines(text);
    }
    added.push_back(Entry(path, lines));
  }
  // An empty batch would announce a last row before the first, which Qt does not allow.
  if (!added.empty()) {
    beginInsertRows({}, count(), count() + static_cast<int>(added.size()) - 1);
    entries_.insert(entries_.end(), added.begin(), added.end());
    endInsertRows();
  }
  setExpanded(true);
  changed();
}

void FileCodeListModel::remove(int index) {
  if (index < 0 || index >= count()) return;
  beginRemoveRows({}, index, index);
  entries_.erase(entries_.begin() + index);
  endRemoveRows();
  changed();
}

void FileCodeListModel::clear() {
  if (entries_.empty()) return;
  beginResetModel();
  entries_.clear();
  endResetModel();
  changed();
}

void FileCodeListModel::replaceLine(int index, const QString& text) {
  if (index < 0 || index >= count() || text.isEmpty()) return;
  // The whole list is replaced, so an entry with several lines shrinks to one; the path stays.
  entries_[static_cast<std::size_t>(index)].c = QStringList{text};
  // The parameter hides the index() method, hence this->. Naming no roles makes views refresh them
  // all, as title and count also derive from the lines.
  emit dataChanged(this->index(index), this->index(index));
  changed();
}

QString FileCodeListModel::pathAt(int index) const {
  if (index < 0 || index >= count()) return {};
  return entries_[static_cast<std::size_t>(index)].f;
}

QStringList FileCodeListModel::linesAt(int index) const {
  // A bad index gives the same empty list as an entry without lines.
  if (index < 0 || index >= count()) return {};
  return entries_[static_cast<std::size_t>(index)].c;
}

}  // namespace kelto::app
