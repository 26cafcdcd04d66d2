/*
 * Turns chosen paths into code lines in three steps: the extension picks the kind, the bytes are
 * decoded by that kind, and the text is cut at its line ends. A path that fails a step is listed
 * apart and the batch goes on. Nothing is kept between calls.
 */
#include "models/code_file_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace kelto::app {

// A trailing remainder counts as a line only when it holds text: "a\r\nb\n" gives "a" and "b", as
// start ends at 5, the text's size.
QStringList CutFileLines(const QString& text) {
  QStringList out;
  // One growth instead of many for a file of many lines.
  out.reserve(text.count(u'\n') + 1);
  qsizetype start = 0;
  const qsizetype n = text.size();
  const QChar* data = text.constData();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = data[i];
    if (c != u'\n' && c != u'\r') continue;
    out.append(text.mid(start, i - start));
    // Steps over the LF of a CR LF pair, which would otherwise add an empty line.
    if (c == u'\r' && i + 1 < n && data[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  if (start < n) out.append(text.mid(start));
  return out;
}

CodeFileKind KindOfCodeFile(const QString& path) {
  const qsizetype dot = path.lastIndexOf(u'.');
  // A slash after the last dot means the dot belongs to a folder, as in "/a.b/codes".
  if (dot < 0 || path.indexOf(u'/', dot) >= 0) return CodeFileKind::kNone;
  const QStringView suffix = QStringView(path).mid(dot);
  if (suffix == u".txt") return CodeFileKind::kUtf8;
  if (suffix == u".jsm" || suffix == u".zsm" || suffix == u".ymt") return CodeFileKind::kGbk;
  return CodeFileKind::kNone;
}

QString DecodeCodeFile(const QByteArray& bytes, CodeFileKind kind, bool* fallback) {
  if (fallback) *fallback = false;
  if (kind == CodeFileKind::kUtf8) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoding runs on the conversion to QString, so hasError() has an answer only after this
    // line.
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    if (fallback) *fallback = true;
  }
  QStringDecoder gb("GB18030");
  return gb.decode(bytes);
}

CodeFileBatch ReadCodeFiles(const QStringList& paths, bool content) {
  CodeFileBatch out;
  for (const QString& path : paths) {
    const CodeFileKind kind = KindOfCodeFile(path);
    if (kind == CodeFileKind::kNone) continue;
    const QFileInfo info(path);
    FileCode entry;
    entry.f = path;
    if (!info.isFile() || !info.isReadable()) {
      out.unreadable.append(path);
      continue;
    }
    if (content) {
      QFile file(path);
      if (!file.open(QIODevice::ReadOnly)) {
        out.unreadable.append(path);
        continue;
      }
      const QByteArray bytes = file.readAll();
      // A read that breaks off may still have returned bytes; the path is reported and no partial
      // entry is added.
      if (file.error() != QFileDevice::NoError) {
        out.unreadable.append(path);
        continue;
      }
      bool fallback = false;
      entry.c = CutFileLines(DecodeCodeFile(bytes, kind, &fallback));
      if (fallback) out.fallback.append(path);
    }
    out.entries.push_back(std::move(entry));
  }
  return out;
}

QStringList FolderEntries(const QString& folder) {
  const QDir dir(folder);
  if (!dir.exists()) return {};
  QStringList out;
  for (const QString& name :
       dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Unsorted)) {
    out.append(dir.filePath(name));
  }
  return out;
}

}  // namespace kelto::app
