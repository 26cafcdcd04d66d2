#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>

#include "models/base_model.h"

namespace kelto::app {

class Session;

// The data server's address: the settings-box key "ServerUrl" (no user prefix), which the local
// server reads at start-up and, from a write on, for every synchronisation. load() reads it;
// save() checks a text, writes it and, for an address, starts a synchronisation at once, whose
// progress and result `syncText` tells. GUI thread only.
class DataServerModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString url READ url NOTIFY urlChanged)
  Q_PROPERTY(bool syncing READ syncing NOTIFY syncChanged)
  // "正在同步…", "已同步 N 场比赛", "无法连接数据服务器：<reason>"; empty before a save.
  Q_PROPERTY(QString syncText READ syncText NOTIFY syncChanged)

 public:
  explicit DataServerModel(QObject* parent = nullptr);
  DataServerModel(Session& session, QObject* parent = nullptr);

  // The stored address; empty when none is set.
  QString url() const { return url_; }

  // An address as stored: trimmed, "/" appended (the server adds "api/…" to it); empty for an
  // empty text; null for a text that is not an http or https address with a host.
  static QString Normalized(const QString& text);

  Q_INVOKABLE void load();
  // Writes Normalized(text): saved() once the server answered 200, message() with the reason
  // otherwise ("数据服务器地址无效" for a text that is no address).
  Q_INVOKABLE void save(const QString& text);
  // One synchronisation now.
  Q_INVOKABLE void sync();

  bool syncing() const { return syncing_; }
  QString syncText() const { return sync_text_; }

 signals:
  void urlChanged();
  void syncChanged();
  void saved();
  void message(const QString& text);

 private:
  Session& session();
  QString address() const;

  Session* session_ = nullptr;
  QString url_;
  bool syncing_ = false;
  QString sync_text_;
};

}  // namespace kelto::app
