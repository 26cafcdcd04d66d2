/*
 * Works out how old a game's stored draws are with two chained requests: the newest draw, then the
 * listed issues, from which the earliest one closing after that draw is picked. Each init() takes
 * a new sequence number, and both callbacks drop their reply once a later init() has raised it.
 * Every run that is not dropped ends in show(), which sets the text and the flag from one reading
 * of the clock and then emits changed().
 */
#include "models/home/draw_age_model.h"

#include "services/app_clock.h"
#include "services/qml_singletons.h"
#include "services/session.h"
#include "wire/sport_records.h"

namespace kelto::app {

DrawAgeModel::DrawAgeModel(QObject* parent) : BaseModel(parent) {}

DrawAgeModel::DrawAgeModel(Session& session, QObject* parent)
    : BaseModel(parent), session_(&session) {}

Session& DrawAgeModel::session() { return SessionOrPublished(session_); }

QString DrawAgeModel::Text(const QDateTime& newest, const QDateTime& next, const QDateTime& now) {
  if (!newest.isValid()) return {};
  QString out = QStringLiteral("开奖数据截至 ") + ChinaTime(newest).toString(u"yyyy-MM-dd");
  if (next.isValid() && next < now) out += QStringLiteral("，不是最新：请刷新或设置数据服务器");
  return out;
}

void DrawAgeModel::init(int game) {
  const quint64 seq = ++seq_;
  session().lastCode(
      QString::number(game), 0, this, [this, seq, game](Outcome<std::vector<LastCode>> reply) {
        if (seq != seq_) return;
        // Invalid dates clear the text and the flag of an earlier game; the issues are not asked
        // for.
        if (!reply.ok() || reply.value().empty()) return show({}, {});
        const QDateTime newest = reply.value().front().draw.date;
        session().querySaleIssue(static_cast<ID>(game), this,
                                 [this, seq, newest](Outcome<std::vector<Issue>> issues) {
                                   if (seq != seq_) return;
                                   QDateTime next;
                                   // When this request fails, next stays invalid: the date is
                                   // still shown, without the warning.
                                   if (issues.ok()) {
                                     // The issue after the stored draws: the earliest listed that
                                     // closes after the newest draw.
                                     for (const Issue& i : issues.value()) {
                                       if (i.close_time <= newest) continue;
                                       if (!next.isValid() || i.close_time < next)
                                         next = i.close_time;
                                     }
                                   }
                                   show(newest, next);
                                 });
      });
}

void DrawAgeModel::show(const QDateTime& newest, const QDateTime& next) {
  const QDateTime now = AppClock::Now();
  text_ = Text(newest, next, now);
  // The same condition as in Text(), so the flag and the warning must change together.
  stale_ = newest.isValid() && next.isValid() && next < now;
  emit changed();
}

}  // namespace kelto::app
