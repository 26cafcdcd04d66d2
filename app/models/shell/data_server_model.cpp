/*
 * Reads and writes one address in the server's settings box over the session, and turns the
 * replies into properties and signals for QML. A save passes through Normalized() before any
 * request is sent; after a 200 the model takes over the sent value and, unless it is empty, goes
 * straight on to sync(). Requests first call session(), because address() uses the pointer without
 * looking it up.
 */
#include "models/shell/data_server_model.h"

#include <QUrl>

#include "lib/error.h"
#include "services/qml_singletons.h"
#include "services/session.h"

namespace kelto::app {

DataServerModel::DataServerModel(QObject* parent) : BaseModel(parent) {}

DataServerModel::DataServerModel(Session& session, QObject* parent)
    : BaseModel(parent), session_(&session) {}

Session& DataServerModel::session() {
  // Looked up on first use, not in the constructor, so a model built without a session needs a
  // published one only once it sends a request.
  if (!session_) session_ = PublishedSession();
  KELTO_ASSERT(session_ != nullptr);
  return *session_;
}

QString DataServerModel::address() const {
  return session_->address("/v1/box", {{"key", QStringLiteral("ServerUrl")}});
}

QString DataServerModel::Normalized(const QString& text) {
  QString t = text.trimmed();
  if (t.isEmpty()) return QStringLiteral("");
  const QUrl url(t, QUrl::StrictMode);
  const QString scheme = url.scheme();
  // A query or fragment is refused because the "/" appended below would land inside it instead of
  // ending the path.
  if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty() ||
      url.hasQuery() || url.hasFragment()) {
    return QString();
  }
  if (!t.endsWith(u'/')) t += u'/';
  return t;
}

void DataServerModel::load() {
  session();
  setBusy(true);
  session_->get(address(), this, [this](Outcome<Session::HttpReply> reply) {
    setBusy(false);
    if (!reply.ok()) return setError();
    // 400: no address stored.
    url_ = reply.value().status == 200 ? reply.value().text.trimmed() : QString();
    emit urlChanged();
  });
}

void DataServerModel::save(const QString& text) {
  const QString value = Normalized(text);
  if (value.isNull()) return emit message(QStringLiteral("数据服务器地址无效"));
  session();
  setBusy(true);
  session_->put(address(), value.toUtf8(), this, [this, value](Outcome<Session::HttpReply> reply) {
    setBusy(false);
    if (!reply.ok()) return emit message(QStringLiteral("保存失败: ") + reply.error());
    if (reply.value().status != 200) {
      return emit message(QStringLiteral("保存失败: 状态 %1").arg(reply.value().status));
    }
    url_ = value;
    emit urlChanged();
    emit saved();
    if (!value.isEmpty()) {
      sync();
    } else if (!sync_text_.isEmpty()) {
      // With the address emptied, the result text of an earlier synchronisation no longer applies.
      sync_text_.clear();
      emit syncChanged();
    }
  });
}

void DataServerModel::sync() {
  session();
  syncing_ = true;
  sync_text_ = QStringLiteral("正在同步…");
  emit syncChanged();
  session_->syncNow(this, [this](Outcome<RpcResult> reply) {
    syncing_ = false;
    if (!reply.ok()) {
      sync_text_ = QStringLiteral("同步失败: ") + reply.error();
    } else if (reply.value().error) {
      sync_text_ = reply.value().error->message;
    } else {
      // A reply without a result, or with one that is not an object, counts as 0 matches.
      const Json& r = reply.value().result ? *reply.value().result : Json();
      sync_text_ = QStringLiteral("已同步 %1 场比赛").arg(r.is_object() ? r.value("m", 0) : 0);
    }
    emit syncChanged();
  });
}

}  // namespace kelto::app
