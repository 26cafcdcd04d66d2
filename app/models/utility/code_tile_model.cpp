/*
 * Fetches the latest draw of one game through the session and publishes it to QML; the busy flag
 * is up from the request until the reply, whichever way it ends.
 */
#include "models/utility/code_tile_model.h"

#include <QLoggingCategory>

#include "lib/error.h"
#include "services/qml_singletons.h"
#include "services/session.h"

namespace kelto::app {

namespace {

Q_LOGGING_CATEGORY(lcCodeTile, "kelto.code_tile")

}  // namespace

CodeTileModel::CodeTileModel(QObject* parent) : BaseModel(parent) {}

CodeTileModel::CodeTileModel(Session& session, QObject* parent)
    : BaseModel(parent), session_(&session) {}

Session& CodeTileModel::session() {
  // Without an injected session, the published one is taken at first use and must exist by then.
  if (!session_) session_ = PublishedSession();
  KELTO_ASSERT(session_ != nullptr);
  return *session_;
}

void CodeTileModel::load() {
  setBusy(true);
  session().lastCode(QString::number(game_), 0, this,
                     [this](Outcome<std::vector<LastCode>> reply) {
                       setBusy(false);
                       // Only a good reply writes info_, so a failed reload keeps the draw shown
                       // before.
                       if (!reply.ok() || reply.value().empty()) {
                         qCDebug(lcCodeTile) << "no latest draw of game" << game_ << reply.error();
                         setError();
                         return;
                       }
                       info_ = reply.value().front().toInfo();
                       emit drawChanged();
                     });
}

}  // namespace kelto::app
