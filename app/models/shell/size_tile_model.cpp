/*
 * Shows a byte count fetched from the local server and can ask the server to clear something.
 * update() requests path_, unwraps the reply's envelope and keeps the number for text(); clear()
 * requests the caller's path and, on success, runs update() to show the new size. They fail
 * differently: update() keeps the last value without a signal, while clear() emits failed() with a
 * message.
 */
#include "models/shell/size_tile_model.h"

#include <QLoggingCategory>
#include <cmath>

#include "lib/error.h"
#include "wire/wire.h"
#include "services/qml_singletons.h"
#include "wire/rpc.h"
#include "services/session.h"
#include "services/utils.h"

namespace kelto::app {

namespace {

Q_LOGGING_CATEGORY(lcTile, "kelto.tiles")

// The envelope of a reply body; empty (and logged) when it does not decode.
std::optional<RpcResult> Envelope(const Session::HttpReply& reply, const QString& path) {
  try {
    return RpcResult::fromJson(wire::ToStd(reply.text));
  } catch (const Error& e) {
    qCWarning(lcTile) << path << "answered no envelope:" << e.what();
    return std::nullopt;
  }
}

}  // namespace

SizeTileModel::SizeTileModel(QObject* parent) : BaseModel(parent) {}

SizeTileModel::SizeTileModel(Session& session, QObject* parent)
    : BaseModel(parent), session_(&session) {}

Session& SizeTileModel::session() {
  // A model made without a session looks up the published one on first use, so it must be
  // published before update() or clear() runs.
  if (!session_) session_ = PublishedSession();
  KELTO_ASSERT(session_ != nullptr);
  return *session_;
}

QString SizeTileModel::text() const {
  // Tells "no answer yet" from a real size of 0.
  if (!answered_) return QStringLiteral("~");
  return storageBytes(static_cast<std::int64_t>(std::trunc(bytes_)));
}

void SizeTileModel::update() {
  setBusy(true);
  Session& s = session();
  s.get(s.server() + path_, this, [this](Outcome<Session::HttpReply> reply) {
    // Comes before the early returns below, so no failed or odd reply leaves the tile busy.
    setBusy(false);
    if (!reply.ok()) {
      qCInfo(lcTile) << path_ << "failed:" << reply.error();
      return;
    }
    const std::optional<RpcResult> rpc = Envelope(reply.value(), path_);
    if (!rpc || rpc->error || !rpc->result) return;
    const Json& result = *rpc->result;
    double value = 0;
    if (memory_) {
      if (!result.is_object()) return;
      auto it = result.find("available");
      // An object without a numeric "available" counts as an answer of 0, whereas a non-object
      // result leaves the old value.
      value = it != result.end() && it->is_number() ? it->get<double>() : 0;
    } else {
      if (!result.is_number()) return;
      value = result.get<double>();
    }
    bytes_ = value;
    answered_ = true;
    emit bytesChanged();
  });
}

void SizeTileModel::clear(const QString& path) {
  Session& s = session();
  s.get(s.server() + path, this, [this, path](Outcome<Session::HttpReply> reply) {
    if (!reply.ok()) {
      emit failed(QStringLiteral("无法连接本地服务"));
      return;
    }
    const std::optional<RpcResult> rpc = Envelope(reply.value(), path);
    if (!rpc) {
      emit failed(QStringLiteral("本地服务的应答无法识别"));
    } else if (rpc->error) {
      emit failed(rpc->error->message);
    } else {
      update();
    }
  });
}

}  // namespace kelto::app
