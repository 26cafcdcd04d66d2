/*
 * Loads a text file as a list of lines and reworks that list in memory by sorting, shuffling and
 * cutting. Reading runs on a pool thread, and a finished handler on the model's side takes the
 * lines over if no newer read has started. Each rework changes a copy and then resets the list
 * model with it, so a refused pick leaves the view as it was. The dialog's controller turns typed
 * fields into the code and bounds that the cut takes.
 */
#include "models/codetools/text_viewer_model.h"

#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <random>

#include "lib/error.h"
#include "models/code_file_reader.h"

namespace kelto::app {
namespace {

qint64 FieldValue(const QString& text) {
  bool ok = false;
  const qint64 n = text.trimmed().toLongLong(&ok);
  // Blank text, letters and numbers too large for 64 bits all become 1. A negative number is valid
  // here and is left to the callers.
  return ok ? n : 1;
}

}  // namespace

std::optional<QStringList> ReadTextLines(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = file.readAll();
  // readAll() returns whatever it got before a failure, so without this check a partly read file
  // would pass as a whole one.
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  QStringDecoder decoder(QStringDecoder::Utf8);
  // decode() returns a lazy proxy, and the bytes are decoded only on conversion to QString. With
  // auto here, the error check below would run too early.
  const QString text = decoder.decode(bytes);
  if (decoder.hasError()) return std::nullopt;
  return CutFileLines(text);
}

bool CutLines(QStringList& lines, int code, qint64 first, qint64 last,
              const std::function<void(QStringList&)>& shuffle) {
  const qint64 n = lines.size();
  switch (code) {
    case kSequential: {
      if (first < 1 || first > last || first > n) return false;
      // With 10 lines, a pick from 3 to 20 becomes mid(2, 10 - 3 + 1), the 8 lines from 3 to 10.
      // An empty list has been refused above, as first is then greater than n.
      lines = lines.mid(first - 1, std::min(last, n) - first + 1);
      return true;
    }
    case kRandom: {
      if (last < 0) return false;
      // Shuffling before the cut makes the kept lines a random sample; cutting first would only
      // reorder the top lines. `first` plays no part here, and a count of 0 leaves an empty list.
      shuffle(lines);
      lines = lines.mid(0, std::min(last, n));
      return true;
    }
    case kOdd:
    case kEven: {
      QStringList picked;
      picked.reserve(n / 2 + 1);
      for (qint64 i = code == kOdd ? 0 : 1; i < n; i += 2) picked.append(lines.at(i));
      const qint64 m = picked.size();
      if (first < 1 || first > last || first > m) return false;
      lines = picked.mid(first - 1, std::min(last, m) - first + 1);
      return true;
    }
  }
  return false;
}

int TextLinesModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

QVariant TextLinesModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= lines_.size()) return {};
  if (role == kNumber) return index.row() + 1;
  if (role == kText) return lines_.at(index.row());
  return {};
}

QHash<int, QByteArray> TextLinesModel::roleNames() const {
  return {{kNumber, "number"}, {kText, "text"}};
}

void TextLinesModel::reset(QStringList lines) {
  beginResetModel();
  lines_ = std::move(lines);
  endResetModel();
}

void SelectController::def(int line_count) {
  line_count_ = line_count;
  choice = kSequential;
  const QString all = QString::number(line_count);
  controller1_min = controller2_min = controller3_min = QStringLiteral("1");
  controller1_max = controller2_max = controller3_max = controller4 = all;
  emit fieldsChanged();
}

QVariantList SelectController::pick() const {
  qint64 first = 1;
  qint64 last = 1;
  switch (choice) {
    case kSequential:
      first = FieldValue(controller1_min);
      last = FieldValue(controller1_max);
      break;
    case kOdd:
      first = FieldValue(controller2_min);
      last = FieldValue(controller2_max);
      break;
    case kEven:
      first = FieldValue(controller3_min);
      last = FieldValue(controller3_max);
      break;
    case kRandom:
      last = FieldValue(controller4);
      break;
  }
  first = std::max<qint64>(1, first);
  // For an empty list this gives last = 0 with first = 1, which CutLines refuses for the three
  // range picks. A negative random count stays negative and is refused there too.
  last = std::min<qint64>(line_count_, last);
  return {choice, first, last};
}

TextViewerModel::TextViewerModel(QObject* parent) : CodeToolModel(parent) {}

QString TextViewerModel::filename() const {
  return file_.isEmpty() ? QStringLiteral("空白文件") : QFileInfo(file_).fileName();
}

void TextViewerModel::setChanged(bool on) {
  if (changed_ == on) return;
  changed_ = on;
  emit changedChanged();
}

void TextViewerModel::init() { setPathName(QStringLiteral("自由选注")); }

void TextViewerModel::open(const QString& path) {
  // Once a file is set, further paths are ignored, so a repeated call cannot discard reworked
  // lines. load() has no such guard.
  if (path.isEmpty() || hasFile()) return;
  if (!QFileInfo(path).isFile()) {
    emit message(QStringLiteral("文件不存在，请重新选择文件!"));
    return;
  }
  load(path);
}

void TextViewerModel::load(const QString& path) {
  setBusy(true);
  file_ = path;
  emit fileChanged();
  const quint64 read = ++read_;
  auto* watcher = new QFutureWatcher<std::optional<QStringList>>(this);
  // The handler is connected before setFuture(), so even a read that ends at once is reported. The
  // watcher is released before the check on the read number, so outdated reads free theirs as
  // well; they leave busy to the newer read.
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, read] {
    watcher->deleteLater();
    if (read != read_) return;  // a later read replaces this one
    std::optional<QStringList> lines = watcher->result();
    if (lines) {
      lines_.reset(std::move(*lines));
      emit linesChanged();
    } else {
      emit message(QStringLiteral("暂不支持查看此文件!"));
    }
    setBusy(false);
    // Moving the list out leaves the optional engaged, so has_value() still tells whether the read
    // succeeded.
    emit loaded(lines.has_value());
  });
  // The path is captured by value because the caller's string may be gone when the pool thread
  // runs.
  watcher->setFuture(QtConcurrent::run([path] { return ReadTextLines(path); }));
}

void TextViewerModel::shuffle(QStringList& lines) const {
  std::mt19937_64 rng(QRandomGenerator::global()->generate64());
  std::shuffle(lines.begin(), lines.end(), rng);
}

void TextViewerModel::onSort(int code) {
  if (lines_.lines().isEmpty()) return;
  QStringList lines = lines_.lines();
  if (code == kSortUp) {
    // QString compares by UTF-16 code units, not by numeric value, so the line "10" sorts before
    // "9".
    std::sort(lines.begin(), lines.end());
  } else if (code == kSortDown) {
    std::sort(lines.begin(), lines.end(), std::greater<QString>());
  } else if (code == kShuffle) {
    shuffle(lines);
  } else {
    return;
  }
  lines_.reset(std::move(lines));
  emit linesChanged();
  setChanged(true);
}

void TextViewerModel::onCut(int code, int first, int last) {
  QStringList lines = lines_.lines();
  // CutLines takes the shuffle as a function and so has no random source of its own. On a refused
  // pick, the model emits nothing and `changed` keeps its value.
  if (!CutLines(lines, code, first, last, [this](QStringList& l) { shuffle(l); })) return;
  lines_.reset(std::move(lines));
  emit linesChanged();
  setChanged(true);
}

QString TextViewerModel::copyText() const { return lines_.lines().join(QStringLiteral("\r\n")); }

QString TextViewerModel::sharedText() {
  if (!hasFile()) {
    emit message(QStringLiteral("文件无效，请选择文件!"));
    return {};
  }
  QFile file(file_);
  if (!file.open(QIODevice::ReadOnly)) {
    emit message(QStringLiteral("暂不支持查看此文件!"));
    return {};
  }
  // This reads the file from disk again, so changes made in memory are not included. Malformed
  // UTF-8 is replaced here, whereas ReadTextLines refuses it.
  return QString::fromUtf8(file.readAll());
}

QString TextViewerModel::save(const QString& name) {
  try {
    const QString path = saveFile(name, lines_.lines().join(u'\n'));
    // Reached only when saveFile() has not thrown, so a failed save keeps the lines marked as
    // changed.
    setChanged(false);
    return path;
  } catch (const Error& e) {
    emit message(QString::fromUtf8(e.what()));
    return {};
  }
}

}  // namespace kelto::app
