/*
 * Presents a vector of code sources to QML as list rows and edits it in place, whether the vector
 * is the model's own or an owner's. Files are read on a worker thread and come back through
 * append(), the same path typed text takes; most edits end in changed(), which tells both the
 * count and the edit. open() chooses between the text viewer, the code dialog and a request for a
 * stored set, whose reply is applied only if the list and the entry are still the ones asked
 * about. Row changes are bracketed by the begin and end calls that attached views rely on.
 */
#include "models/shell/file_code_list_model.h"

#include <QFileInfo>
#include <QFuture>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

#include "models/base_model.h"
#include "models/code_file_reader.h"
#include "models/shell/model_singletons.h"
#include "services/qml_singletons.h"
#include "services/session.h"
#include "wire/game_id.h"
#include "wire/rpc.h"
#include "wire/wire.h"

namespace kelto::app {
namespace {

FileCode Entry(const QString& path, const QStringList& lines) {
  FileCode out;
  out.c = lines;
  out.f = path;
  return out;
}

// A path ending in "/" has an empty file name, so the whole path is shown for it rather than a gap
// between separators.
QString Names(const QStringList& paths) {
  QStringList names;
  for (const QString& p : paths) {
    const QString name = QFileInfo(p).fileName();
    names.append(name.isEmpty() ? p : name);
  }
  return names.join(QStringLiteral("、"));
}

// The lines with a character other than white space.
qsizetype FilledLines(const QStringList& lines) {
  return std::count_if(lines.cbegin(), lines.cend(), [](const QString& line) {
    return std::any_of(line.cbegin(), line.cend(), [](QChar c) { return !c.isSpace(); });
  });
}

}  // namespace

QVariant CodeLinesModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  if (role == kNumber) return index.row() + 1;
  if (role == kText) return lines_.at(index.row());
  return {};
}

QHash<int, QByteArray> CodeLinesModel::roleNames() const {
  return {{kNumber, "number"}, {kText, "code"}};
}

FileCodeListModel::FileCodeListModel(QObject* parent) : QAbstractListModel(parent) {}

FileCodeListModel::~FileCodeListModel() = default;

int FileCodeListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : count();
}

QVariant FileCodeListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  const FileCode& e = (*list_)[static_cast<std::size_t>(index.row())];
  const QString& path = e.f;
  const qsizetype lines = e.c.size();
  // A basket (`b` its key) has its caption in `f`: it is named as a basket, and lies in no
  // folder.
  const bool basket = !e.b.isEmpty();
  switch (role) {
    case kTitle:
      if (basket) return QStringLiteral("号码篮：%1").arg(path);
      if (!path.isEmpty()) return QFileInfo(path).fileName();
      if (lines == 0) return QString();
      // The first line stands for typed codes, and blank lines do not count as more: {"x", "y",
      // ""} shows "x ...", while {"01 02", ""} shows just "01 02".
      return e.c.front() + (FilledLines(e.c) > 1 ? QStringLiteral(" ...") : QString());
    case kCount: {
      // " (n行)" for a file with lines and for typed codes of two lines or more, counting only
      // the lines that hold something (a text ending in a newline has no extra line).
      const qsizetype filled = FilledLines(e.c);
      if ((!path.isEmpty() && filled > 0) || (path.isEmpty() && filled > 1)) {
        return QStringLiteral(" (%1行)").arg(filled);
      }
      return QString();
    }
    case kPath:
      return path;
    case kFolder:
      // The folder is given only while the entry holds no lines: "/d/a.txt" gives "/d" when empty
      // and nothing once it has lines.
      return lines == 0 && !path.isEmpty() && !basket ? QFileInfo(path).absolutePath() : QString();
    case kLines:
      // Blank lines count here, unlike in kCount: {"1", "2", ""} gives 3, against " (2行)" there.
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

void FileCodeListModel::setGame(int game) {
  if (game_ == game) return;
  game_ = game;
  emit gameChanged();
}

// Keeps only the pointer, so the vector must outlive the binding. list_ is never null, which lets
// the other methods dereference it unchecked. Raising serial_ makes open() drop replies still on
// their way for the earlier binding, even when the same vector is bound again.
void FileCodeListModel::bind(std::vector<FileCode>* list) {
  beginResetModel();
  list_ = list ? list : &own_;
  endResetModel();
  ++serial_;
  setExpanded(count() == 1);
  emit countChanged();
}

Json FileCodeListModel::toJson() const {
  Json out = Json::array();
  for (const FileCode& e : *list_) out.push_back(e.toMap());
  return out;
}

void FileCodeListModel::reset(const Json& array) {
  // Everything is parsed into a separate vector first, so an exception from a bad entry leaves the
  // list untouched and no model reset half done. Only countChanged is emitted afterwards, not
  // edited.
  std::vector<FileCode> next;
  for (const Json& map : wire::RequireArray(array, "the code sources")) {
    next.push_back(FileCode::fromMap(map));
  }
  beginResetModel();
  *list_ = std::move(next);
  endResetModel();
  emit countChanged();
}

void FileCodeListModel::prependPaths(const QStringList& paths) {
  // An empty list would announce the rows 0 to -1, which is no valid range. Three paths announce
  // rows 0 to 2 and keep their order.
  if (paths.isEmpty()) return;
  beginInsertRows({}, 0, static_cast<int>(paths.size()) - 1);
  std::vector<FileCode> front;
  for (const QString& p : paths) front.push_back(Entry(p, {}));
  list_->insert(list_->begin(), front.begin(), front.end());
  endInsertRows();
  setExpanded(true);
  changed();
}

void FileCodeListModel::prependPath(const QString& path) { prependPaths({path}); }

void FileCodeListModel::changed() {
  emit countChanged();
  emit edited();
}

// The pointer is a QPointer, so after the settings object is destroyed it reads as null and the
// published one is looked up again. Without any settings, the content is kept.
bool FileCodeListModel::keepContent() {
  if (!settings_) settings_ = PublishedSettings();
  return settings_ ? settings_->saveFileContent() : true;
}

void FileCodeListModel::append(std::vector<FileCode> added) {
  // The row range is inclusive, so an empty batch must skip the insertion; with 2 entries present
  // and 3 added it is 2 to 4. The panel still opens and the change is still reported for an empty
  // batch, such as one in which no file was readable.
  if (!added.empty()) {
    const int first = count();
    beginInsertRows({}, first, first + static_cast<int>(added.size()) - 1);
    list_->insert(list_->end(), std::make_move_iterator(added.begin()),
                  std::make_move_iterator(added.end()));
    endInsertRows();
  }
  setExpanded(true);
  changed();
}

void FileCodeListModel::addText(const QString& text) {
  if (text.isEmpty()) {
    emit message(QStringLiteral("空白号码"));
    return;
  }
  std::vector<FileCode> one;
  one.push_back(Entry({}, CutFileLines(text)));
  append(std::move(one));
}

void FileCodeListModel::read(const QStringList& paths, bool folder) {
  // The setting is read here, on the GUI thread, and handed to the worker as a plain value; a
  // change made during the read does not affect this batch.
  const bool content = keepContent();
  // Reads can overlap, so they are counted: busyChanged fires only when the first one starts and
  // when the last one ends.
  ++reads_;
  if (reads_ == 1) emit busyChanged();
  // A watcher, not a continuation: a continuation attached after a quick read has ended runs
  // inside this call, before its caller can tell the list is busy; the watcher always reports
  // from the event loop.
  auto* watcher = new QFutureWatcher<CodeFileBatch>(this);
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
    // Deletion is deferred because the watcher is still emitting the signal that runs this
    // handler.
    watcher->deleteLater();
    CodeFileBatch batch = watcher->result();
    --reads_;
    if (reads_ == 0) emit busyChanged();
    // busy is already updated at this point, so a handler of edited sees false unless another read
    // is running.
    append(std::move(batch.entries));
    if (!batch.unreadable.isEmpty()) {
      emit message(QStringLiteral("无法读取文件：") + Names(batch.unreadable));
    }
    if (!batch.fallback.isEmpty()) {
      emit notice(QStringLiteral("非 UTF-8 文本，已按 GBK 读取：") + Names(batch.fallback));
    }
  });
  // The future is set after the connection is made, so that a finish cannot be missed. The lambda
  // captures copies and not the model, which belongs to the GUI thread.
  watcher->setFuture(QtConcurrent::run([paths, folder, content] {
    return ReadCodeFiles(folder ? FolderEntries(paths.value(0)) : paths, content);
  }));
}

void FileCodeListModel::addFiles(const QStringList& paths) { read(paths, false); }

void FileCodeListModel::addFolder(const QString& folder) {
  if (folder.isEmpty()) return;
  read({folder}, true);
}

void FileCodeListModel::remove(int index) {
  if (!valid(index)) return;
  beginRemoveRows({}, index, index);
  list_->erase(list_->begin() + index);
  endRemoveRows();
  changed();
}

void FileCodeListModel::clear() {
  // Clearing an empty list is no edit, so nothing is emitted.
  if (list_->empty()) return;
  beginResetModel();
  list_->clear();
  endResetModel();
  changed();
}

void FileCodeListModel::replaceLine(int index, const QString& text) {
  if (!valid(index) || text.isEmpty()) return;
  (*list_)[static_cast<std::size_t>(index)].c = QStringList{text};
  // The row stays and only its content differs, so views get dataChanged instead of a reset. The
  // two calls name the same row because the range is inclusive.
  emit dataChanged(this->index(index), this->index(index));
  changed();
}

QString FileCodeListModel::pathAt(int index) const {
  return valid(index) ? (*list_)[static_cast<std::size_t>(index)].f : QString();
}

QStringList FileCodeListModel::linesAt(int index) const {
  return valid(index) ? (*list_)[static_cast<std::size_t>(index)].c : QStringList();
}

int FileCodeListModel::lineCountAt(int index) const {
  return valid(index) ? int((*list_)[static_cast<std::size_t>(index)].c.size()) : 0;
}

// An index out of range gives a model with no title and no lines, not null, because pathAt() and
// linesAt() check the index themselves.
CodeLinesModel* FileCodeListModel::codesModel(int index) const {
  const QString path = pathAt(index);
  return new CodeLinesModel(path.isEmpty() ? QString() : QFileInfo(path).fileName(),
                            linesAt(index));
}

void FileCodeListModel::open(int index) {
  if (!valid(index)) return;
  const FileCode& e = (*list_)[static_cast<std::size_t>(index)];
  if (e.b.isEmpty()) {
    if (e.c.isEmpty()) {
      emit openViewer(e.f);
    } else {
      emit showCodes(index);
    }
    return;
  }
  // Every code of the stored set from the first on.
  const Json body = Json::object(
      {{"m", "c"},
       {"p", Json::object({{"f", wire::ToStd(e.b)}, {"o", 0}, {"c", 0}})},
       {"i", Json::object({{"t", ""}})}});
  // A game index without a matching game does not stop the request; it goes out with IdEmpty.
  const ID game = GameFromIndex(game_).value_or(ID::IdEmpty);
  const quint64 serial = serial_;
  // The key is copied because `e` points into the vector and may dangle by the time the reply
  // comes.
  const QString key = e.b;
  SessionOrPublished(session_).FilterCode(
      game, wire::ToQ(DumpJson(body)), this, [this, serial, index, key](Outcome<RpcResult> reply) {
        // The list has been bound anew since the request, so the index may now mean another entry;
        // the reply is dropped without a notice.
        if (serial != serial_) return;
        if (!reply.ok()) return emit notice(BaseModel::FailedRequestText());
        if (reply.value().error) return emit notice(reply.value().error->message);
        FilterResult result;
        // A result that does not parse is reported like a failed request, so the exception does
        // not leave the reply handler, and the old lines stay.
        try {
          result = FilterResult::fromMap(reply.value().result.value_or(Json()));
        } catch (const std::exception&) {
          return emit notice(BaseModel::FailedRequestText());
        }
        // The entry may have moved or gone while the request ran.
        if (!valid(index) || (*list_)[std::size_t(index)].b != key) return;
        (*list_)[std::size_t(index)].c = std::move(result.co);
        // The lines are in place before showCodes is emitted, so a dialog that calls codesModel()
        // in response gets the new ones. Fetched codes are not an edit by the user: edited is not
        // emitted.
        emit dataChanged(this->index(index), this->index(index));
        emit showCodes(index);
      });
}

}  // namespace kelto::app
