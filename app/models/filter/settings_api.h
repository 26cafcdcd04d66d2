#pragma once

#include <QtQml/qqmlregistration.h>

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>
#include <optional>

#include "lib/json.h"
#include "services/outcome.h"
#include "wire/game_id.h"
#include "wire/rpc.h"

namespace kelto::app {

class Session;

namespace filter {

// One saved condition set as the server lists it: key "k" (24 hex digits; empty for an entry
// that comes from a ".json" file), title "t" (both required), first and last stored times
// "c" and "u" (RFC 3339, the present time when absent) and the file's full path "f" (file
// entries only). File entries carry the zero time of year 1. Read only; plain value.
struct SettingsItem {
  QString k;
  QString t;
  QDateTime c;
  QDateTime u;
  QString f;

  static SettingsItem fromMap(const Json& map,
                              const QDateTime& now = QDateTime::currentDateTime());
  // The title, or "未命名" when it is empty.
  QString caption() const;
  bool isFile() const { return k.isEmpty() && !f.isEmpty(); }
  // The updated time as "MM-dd H:mm:ss" (local time); empty for the zero time of file entries.
  QString updatedText() const;
  // The folder of a file entry; empty for a stored set.
  QString folder() const;
};

// The saved-set routes of the server: POST /v1/tools/settings/<game>/<letter> with the empty
// envelope carrying the payload. C++ callers get the reply envelope; QML calls the slots of
// the same names and hears `added`, `loaded`, `renamed`, `removed`, `listed` or `message`
// (the error's text, or BaseModel's failure text when no readable reply came). Requests are
// independent and their replies arrive in any order. GUI thread only.
class SettingsApi : public QObject {
  Q_OBJECT
  QML_ELEMENT

 public:
  using Done = Callback<RpcResult>;

  explicit SettingsApi(QObject* parent = nullptr);

  // The client and the files folder (the published client and the published settings' files
  // folder when none are set).
  void setSession(Session* session) { session_ = session; }
  void setFilesDirectory(const QString& folder) { files_ = folder; }
  // "<files folder>/过滤设置": where the server looks for ".json" set files.
  Q_INVOKABLE QString setsFolder();

  // The calls; `context` guards `done` as Session's contexts do.
  void add(ID game, const QString& text, const QString& name, QObject* context, Done done);
  void query(ID game, QObject* context, Done done);
  void get(ID game, const QString& key, const QString& file, QObject* context, Done done);
  void rename(ID game, const QString& key, const QString& name, QObject* context, Done done);
  void remove(ID game, const QString& key, QObject* context, Done done);

  // Saves `text` (the JSON text of a whole tree) under `name`; every save makes a new set.
  // Reports added(entry) with the entry's key, title, caption and updated text.
  Q_INVOKABLE void add(int game, const QString& text, const QString& name);
  // Reports listed(entries), loaded(tree as a map), renamed(key, name), removed(key).
  Q_INVOKABLE void query(int game);
  Q_INVOKABLE void get(int game, const QString& key, const QString& file);
  Q_INVOKABLE void rename(int game, const QString& key, const QString& name);
  Q_INVOKABLE void remove(int game, const QString& key);

  // An entry as QML reads it: {key, title, caption, updated, file}.
  static QVariantMap EntryMap(const SettingsItem& item);

 signals:
  void added(const QVariantMap& entry);
  void listed(const QVariantList& entries);
  void loaded(const QVariant& tree);
  void renamed(const QString& key, const QString& name);
  void removed(const QString& key);
  void message(const QString& text);

 private:
  void post(ID game, char letter, Json payload, QObject* context, Done done);
  // Runs `ok` on a reply without error; anything else becomes message().
  Done Reporting(std::function<void(const RpcResult&)> ok);

  Session* session_ = nullptr;
  QString files_;
};

// The JSON value as QML reads it (objects as maps, arrays as lists).
QVariant JsonToVariant(const Json& value);

}  // namespace filter
}  // namespace kelto::app
