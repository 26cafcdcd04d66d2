#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QString>
#include <vector>

#include "models/base_model.h"
#include "models/filter/settings_api.h"

namespace kelto::app {

class Session;

namespace filter {

// The saved sets of one game as rows: key, title (as stored), caption ("未命名" when empty),
// updated ("MM-dd H:mm:ss", empty for file entries), file (full path, file entries only),
// folder (the file's folder) and isFile. GUI thread only.
class TemplatesListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ANONYMOUS

 public:
  enum Roles { KeyRole = Qt::UserRole + 1, TitleRole, CaptionRole, UpdatedRole, FileRole,
               FolderRole, IsFileRole };

  explicit TemplatesListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  const std::vector<SettingsItem>& items() const { return items_; }
  void reset(std::vector<SettingsItem> items);
  void setTitle(qsizetype row, const QString& title);
  void removeRow(qsizetype row);

 private:
  std::vector<SettingsItem> items_;
};

// The list of saved condition sets of a game, in the server's order (stored sets newest
// first, then the ".json" files of the sets folder). Every operation is one SettingsApi call;
// a reply's error, or the failure text when no readable reply came, goes to message() and the
// rows stay as they were. File entries have no key, so rename and remove refuse them: the
// server can neither rename nor delete a file, and a delete of the empty key would be answered
// true. GUI thread only.
class TemplatesModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int game READ game WRITE setGame NOTIFY gameChanged)
  Q_PROPERTY(QAbstractItemModel* items READ items CONSTANT)
  Q_PROPERTY(int count READ count NOTIFY changed)
  Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
  // Whether the game's sets can be replayed (ReplaySupported).
  Q_PROPERTY(bool replayable READ replayable NOTIFY gameChanged)

 public:
  explicit TemplatesModel(QObject* parent = nullptr);

  void setSession(Session* session) { api_.setSession(session); }
  void setFilesDirectory(const QString& folder) { api_.setFilesDirectory(folder); }

  int game() const { return game_; }
  void setGame(int game);
  QAbstractItemModel* items() { return &list_; }
  const std::vector<SettingsItem>& entries() const { return list_.items(); }
  int count() const { return int(list_.items().size()); }
  // Whether a list has arrived.
  bool loaded() const { return loaded_; }
  bool replayable() const;

  Q_INVOKABLE void query();
  Q_INVOKABLE void rename(const QString& key, const QString& name);
  Q_INVOKABLE void remove(const QString& key);
  // Reads the set (by key, or by file for a file entry); reports treeLoaded(tree).
  Q_INVOKABLE void load(const QString& key, const QString& file);

 signals:
  void gameChanged();
  void changed();
  void treeLoaded(const QVariant& tree);
  // A transient notification.
  void message(const QString& text);

 private:
  // Runs `ok` on a reply without error; the rest goes to message().
  SettingsApi::Done Handling(std::function<void(const RpcResult&)> ok);
  ID lot() const;

  SettingsApi api_;
  TemplatesListModel list_;
  int game_ = 0;
  int pending_ = 0;
  bool loaded_ = false;
};

}  // namespace filter
}  // namespace kelto::app
