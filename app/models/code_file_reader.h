#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "wire/filter_records.h"

// Reading code files into code lines: the decoding by file kind, the line cutting of files and
// of pasted text, and the reading of a whole batch of chosen paths. Pure functions, safe on any
// thread.
namespace kelto::app {

// Cuts a file's or a pasted text into lines at LF, CR LF or a lone CR; a line end at the very
// end makes no extra empty line (the text after it is no line); empty lines inside stay;
// nothing is trimmed. An empty text gives no line.
QStringList CutFileLines(const QString& text);

// How a path is read, by its extension exactly as written: ".txt" UTF-8, ".jsm", ".zsm",
// ".ymt" GB18030 (a superset of GBK); any other extension (".TXT" too) is not a code file.
enum class CodeFileKind { kNone, kUtf8, kGbk };
CodeFileKind KindOfCodeFile(const QString& path);

// The text of a file's bytes: GB18030 for kGbk; for kUtf8 UTF-8, or GB18030 when the bytes are
// not valid UTF-8 (`fallback` then set).
QString DecodeCodeFile(const QByteArray& bytes, CodeFileKind kind, bool* fallback = nullptr);

// What a batch of chosen paths gives: the entries in path order (`f` the path, `c` the lines
// when the content is kept), the paths that could not be read (folders, no permission) and the
// ".txt" paths read as GB18030. Paths of other kinds are left out silently.
struct CodeFileBatch {
  std::vector<FileCode> entries;
  QStringList unreadable;
  QStringList fallback;
};

// Reads each path in turn, whole. With `content` off a readable file gives an entry with its
// path and no lines.
CodeFileBatch ReadCodeFiles(const QStringList& paths, bool content);

// Every entry directly inside `folder` (files and folders, not their contents), in the order
// the file system lists them; empty when it cannot be listed.
QStringList FolderEntries(const QString& folder);

}  // namespace kelto::app
