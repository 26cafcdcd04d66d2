/*
 * Sends two requests through Session and turns each raw HTTP reply into an RpcResult. Both
 * functions wrap the caller's callback in AsEnvelope, so the caller gets either a decoded envelope
 * or a Failure with a message.
 */
#include "services/omit_endpoints.h"

#include <exception>
#include <string>

#include "services/session.h"

namespace kelto::app {

namespace {

// The reply read as an envelope; an unreadable body is the call's failure.
Callback<Session::HttpReply> AsEnvelope(Callback<RpcResult> done) {
  return [done = std::move(done)](Outcome<Session::HttpReply> reply) {
    // A transport failure is passed on with its own message, so fromJson sees only the text of a
    // successful reply.
    if (!reply.ok()) return done(Failure{reply.error()});
    const std::string utf8 = reply.value().text.toStdString();
    try {
      done(RpcResult::fromJson(utf8));
    } catch (const std::exception& e) {
      done(Failure{QString::fromUtf8(e.what())});
    }
  };
}

}  // namespace

void QueryOmitTable(Session& session, ID game, const QString& body, QObject* context,
                    Callback<RpcResult> done) {
  session.post(session.address("/v1/omit/table/" + GameText(game).toStdString()), body.toUtf8(),
               context, AsEnvelope(std::move(done)));
}

void QueryChartLineOmit(Session& session, ID game, const QString& query, QObject* context,
                        Callback<RpcResult> done) {
  session.get(session.address("/v1/chart/line/omit", {{"id", GameText(game)}}, query), context,
              AsEnvelope(std::move(done)));
}

}  // namespace kelto::app
