/*
 * Picks the sentence for an empty match page from the data server's sync state, falling back to
 * the "set an address" text when that state gives nothing usable.
 */
#include "models/sports/no_data.h"

#include "services/session.h"

namespace kelto::app {

QString NoMatchDataText() {
  return QStringLiteral(
      "暂无比赛数据：比赛与赔率只来自数据服务器，请在 设置 → 数据服务器 中填写地址");
}

QString NoMatchDataText(const Json& state) {
  // "u" is tested as a string before it is read, so null, a number or a missing key ends here,
  // just as an empty string does.
  if (!state.is_object() || !state.value("u", Json()).is_string() ||
      state["u"].get<std::string>().empty()) {
    return NoMatchDataText();
  }
  if (const Json& e = state.value("e", Json()); e.is_string()) {
    return QStringLiteral("暂无比赛数据：无法连接数据服务器：") +
           QString::fromStdString(e.get<std::string>());
  }
  return QStringLiteral("暂无比赛数据：数据服务器上暂无在售的比赛");
}

void FetchNoMatchDataText(Session& session, QObject* context, std::function<void(QString)> done) {
  session.syncState(context, [done = std::move(done)](Outcome<RpcResult> reply) {
    if (!reply.ok() || reply.value().error || !reply.value().result) return done(NoMatchDataText());
    done(NoMatchDataText(*reply.value().result));
  });
}

}  // namespace kelto::app
