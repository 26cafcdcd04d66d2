#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "wire/game_id.h"

namespace kelto::app {

class DeviceData;
class SettingsModel;

// `text` with / \ : * ? " < > |, control characters and leading dots replaced by "_", so that
// it is one plain name inside the folder it is joined to ("../a" gives "___a").
QString SafeFileNamePart(const QString& text);

// A name that stays inside the folder it is joined to: not blank, not ".", no "/", "\" or "..".
bool IsPlainFileName(const QString& name);

// The name an existing file is renamed to before a save over it: name(<14-digit modification
// time>).ext beside it, with " (2)", " (3)" … before the extension while that is taken too.
// A name without an extension gets the bracket at its end.
QString BackupPath(const QString& path, const QDateTime& modified);

// Writes the bytes to `path` through a temporary file renamed into place, so that a failed
// write leaves no partial file. Throws kelto::Error ("无法写入文件 …").
void WriteFileBytes(const QString& path, const QByteArray& bytes);
// As WriteFileBytes, after renaming an existing file at `path` to its BackupPath; nothing is
// overwritten (a folder at `path` is left alone and fails the write). Throws kelto::Error
// ("无法保留原文件 …" when the rename fails).
void WriteKeepingEarlier(const QString& path, const QByteArray& bytes);

// Where the program's output files go and how they are named: the names of saved code files
// from the file options, the user name and the game's current issue of SettingsModel; the
// dated output folders; the saves that keep an earlier file. Used by the basket, the chart
// capture, the code tools and the selection pages. Reads the settings at each call; GUI thread
// only, like SettingsModel. Failures throw kelto::Error with the text for the user.
class FileOutput {
 public:
  FileOutput(const SettingsModel& settings, const DeviceData& device);

  // Parts joined by "_": game name, issue (`issue` when not 0, else the game's current issue),
  // user name, text, 14-digit time, as the file options say. The stored issue, the user name
  // and the text go through SafeFileNamePart.
  QString newFilterFileNamePrefix(ID game, const QString& text, qint64 issue = 0) const;
  // The prefix, then "_" + count + "行" when the option is on, then `ext`.
  QString newFilterFileName(ID game, qint64 count, const QString& text,
                            const QString& ext = QStringLiteral(".txt"), qint64 issue = 0) const;
  // <path.external.files>/<name>/<yyyy-MM>, created when missing.
  QString newPathName(const QString& name) const;
  // newPathName("过滤结果") + "/" + newFilterFileName(game, count, text, ".txt", issue).
  QString newFilterPathName(ID game, qint64 count, const QString& text, qint64 issue) const;
  // Writes the text in GB18030 to <newPathName("Vantrel媒体")>/<SafeFileNamePart(name)>,
  // keeping an earlier file of that name (WriteKeepingEarlier); returns the path. A name that
  // is blank is refused.
  QString saveFile(const QString& name, const QString& text) const;
  // Writes the text as UTF-8 (no byte-order mark) to <folder>/<name>, keeping an earlier file;
  // returns the path. A name that is not plain (IsPlainFileName) is refused with "文件名无效".
  static QString SaveText(const QString& folder, const QString& name, const QString& text);
  // <path.documents>/走势截图/<yyyy-MM>/<day>/<game name>/<name>, the folders made.
  QString chartFileName(ID game, const QString& name) const;

 private:
  const SettingsModel& settings_;
  const DeviceData& device_;
};

}  // namespace kelto::app
