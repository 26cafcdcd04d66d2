#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QStringList>
#include <vector>

#include "lib/json.h"
#include "models/shell/settings_model.h"
#include "wire/filter_records.h"

namespace kelto::app {

// Cuts a file's text into lines at LF, CR LF or a lone CR; a line end at the very end makes no
// extra empty line; empty lines inside stay.
QStringList CutFileLines(const QString& text);

// The code sources that a code tool works on (files, pasted or typed tickets), in the order
// they were added, as the code-file list shows them. Entries made here have an empty `v` and
// `b`; `f` is the file's path (empty for typed and pasted codes) and `c` the code lines. Every
// change emits `edited`, once per batch. GUI thread only.
class FileCodeListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int count READ count NOTIFY countChanged)
  Q_PROPERTY(bool expanded READ expanded WRITE setExpanded NOTIFY expandedChanged)
  // Where the file-content setting comes from; the published settings when not set.
  Q_PROPERTY(kelto::app::SettingsModel* settings WRITE setSettings READ settingsOrNull)

 public:
  enum Roles { kTitle = Qt::UserRole + 1, kCount, kPath, kFolder, kLines, kCodes };

  explicit FileCodeListModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  int count() const { return static_cast<int>(entries_.size()); }
  bool expanded() const { return expanded_; }
  void setExpanded(bool on);
  void setSettings(SettingsModel* settings) { settings_ = settings; }
  SettingsModel* settingsOrNull() const { return settings_; }

  const std::vector<FileCode>& entries() const { return entries_; }
  // The entries as a JSON array of FileCode maps.
  Json toJson() const;
  // Replaces every entry by those of a JSON array of FileCode maps; throws kelto::Error.
  void reset(const Json& array);
  // Puts an entry with only a path in front (the result files of a tool).
  void prependPath(const QString& path);
  void prependPaths(const QStringList& paths);

  // Pasted or typed codes, cut at "\n" only; an empty text shows "空白号码".
  Q_INVOKABLE void addText(const QString& text);
  // Files by the extension rule: ".txt" read as UTF-8, ".jsm", ".zsm", ".ymt" as GBK (their
  // lines kept only while the file-content setting is on), any other extension skipped.
  Q_INVOKABLE void addFiles(const QStringList& paths);
  Q_INVOKABLE void remove(int index);
  Q_INVOKABLE void clear();
  // Replaces the one code line of a typed entry.
  Q_INVOKABLE void replaceLine(int index, const QString& text);
  // The path of an entry, or "" for typed and pasted codes.
  Q_INVOKABLE QString pathAt(int index) const;
  Q_INVOKABLE QStringList linesAt(int index) const;

 signals:
  void countChanged();
  void expandedChanged();
  void edited();
  void message(const QString& text);

 private:
  void changed();
  bool keepContent();

  std::vector<FileCode> entries_;
  bool expanded_ = false;
  SettingsModel* settings_ = nullptr;
};

}  // namespace kelto::app
