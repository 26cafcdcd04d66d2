#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QPointer>
#include <QStringList>
#include <vector>

#include "lib/json.h"
#include "models/shell/settings_model.h"
#include "wire/filter_records.h"

namespace kelto::app {

class Session;

// The code lines of one entry for the code dialog, numbered from 1. The lines are a shared
// copy, so making one is cheap whatever their number. GUI thread only.
class CodeLinesModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by FileCodeListModel::codesModel")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(int count READ count CONSTANT)

 public:
  enum Roles { kNumber = Qt::UserRole + 1, kText };

  CodeLinesModel(QString title, QStringList lines, QObject* parent = nullptr)
      : QAbstractListModel(parent), title_(std::move(title)), lines_(std::move(lines)) {}

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : count();
  }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  QString title() const { return title_; }
  int count() const { return int(lines_.size()); }

 private:
  QString title_;
  QStringList lines_;
};

// The list of code sources that a condition or a code tool works on (files, a folder's files,
// pasted or typed tickets), as the code-file list shows and edits it. The list is the model's
// own, or the owner's list given to bind(), edited in place. Entries made here have an empty
// `v` and `b`; `f` is the file's path (empty for typed and pasted codes) and `c` the code lines.
// Files are read off the GUI thread and go in as one batch; every change emits `edited` once.
// GUI thread only.
class FileCodeListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int count READ count NOTIFY countChanged)
  Q_PROPERTY(bool expanded READ expanded WRITE setExpanded NOTIFY expandedChanged)
  // True while chosen files are being read.
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
  // The game index of the stored-set request.
  Q_PROPERTY(int game READ game WRITE setGame NOTIFY gameChanged)
  // Where the file-content setting comes from; the published settings when not set.
  Q_PROPERTY(kelto::app::SettingsModel* settings WRITE setSettings READ settingsOrNull)

 public:
  enum Roles { kTitle = Qt::UserRole + 1, kCount, kPath, kFolder, kLines, kCodes };

  explicit FileCodeListModel(QObject* parent = nullptr);
  ~FileCodeListModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  int count() const { return static_cast<int>(list_->size()); }
  bool expanded() const { return expanded_; }
  void setExpanded(bool on);
  bool busy() const { return reads_ > 0; }
  int game() const { return game_; }
  void setGame(int game);
  void setSettings(SettingsModel* settings) { settings_ = settings; }
  SettingsModel* settingsOrNull() const { return settings_; }
  void setSession(Session* session) { session_ = session; }

  // Edits `list` in place from now on (nullptr: the model's own list). A new list is a new
  // panel: it opens exactly when it holds one entry. The owner calls it again after it
  // replaced the list's contents itself.
  void bind(std::vector<FileCode>* list);
  const std::vector<FileCode>& entries() const { return *list_; }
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
  // lines kept only while the file-content setting is on, read at each call), other
  // extensions skipped. Unreadable paths are named in one message, ".txt" files that are not
  // UTF-8 (read as GBK) in one notice.
  Q_INVOKABLE void addFiles(const QStringList& paths);
  // The files directly inside `folder`, by the same rule.
  Q_INVOKABLE void addFolder(const QString& folder);
  Q_INVOKABLE void remove(int index);
  Q_INVOKABLE void clear();
  // Replaces the lines of an entry by the one line `text`; an empty text changes nothing.
  Q_INVOKABLE void replaceLine(int index, const QString& text);
  // The path of an entry, or "" for typed and pasted codes.
  Q_INVOKABLE QString pathAt(int index) const;
  Q_INVOKABLE QStringList linesAt(int index) const;
  Q_INVOKABLE int lineCountAt(int index) const;
  // A tap that is not the picker's: an entry with a stored-set key asks for the set's codes
  // and then shows them; else one without lines opens the text viewer (openViewer) and one
  // with lines shows them (showCodes).
  Q_INVOKABLE void open(int index);
  // The lines of entry `index` for the code dialog; owned by the caller (QML).
  Q_INVOKABLE kelto::app::CodeLinesModel* codesModel(int index) const;

 signals:
  void countChanged();
  void expandedChanged();
  void busyChanged();
  void gameChanged();
  void edited();
  // For the message box ("关闭").
  void message(const QString& text);
  // For a short notification.
  void notice(const QString& text);
  void showCodes(int index);
  void openViewer(const QString& path);

 private:
  void changed();
  bool keepContent();
  void read(const QStringList& paths, bool folder);
  void append(std::vector<FileCode> added);
  bool valid(int index) const { return index >= 0 && index < count(); }

  std::vector<FileCode> own_;
  std::vector<FileCode>* list_ = &own_;
  bool expanded_ = false;
  int reads_ = 0;
  int game_ = 0;
  QPointer<SettingsModel> settings_;
  Session* session_ = nullptr;
  // Bumped by bind(): a stored-set reply for an earlier list is dropped.
  quint64 serial_ = 0;
};

}  // namespace kelto::app
