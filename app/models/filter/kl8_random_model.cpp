/*
 * Turns the random-pick dialog's answer into a plan and carries it out. Planning is a plain
 * function without side effects; the model then returns, signals the pad or sends a request. A
 * request holds the busy flag until its reply, which ends in a message on the basket controller or
 * in a reload of the baskets.
 */
#include "models/filter/kl8_random_model.h"

#include <algorithm>
#include <limits>

#include "models/filter/params.h"
#include "services/qml_singletons.h"
#include "services/session.h"
#include "wire/wire.h"

namespace kelto::app::filter {
namespace {

// The blank-separated whole numbers of `text`; pieces that are not numbers are skipped.
Json Numbers(const QString& text) {
  // "1 x 3" gives [1,3]; a blank text gives an empty array, not null.
  Json out = Json::array();
  for (const QString& piece : text.split(u' ', Qt::SkipEmptyParts)) {
    bool ok = false;
    const int n = piece.toInt(&ok);
    if (ok) out.push_back(n);
  }
  return out;
}

}  // namespace

Kl8RandomPlan PlanKl8Random(const QString& ticket, const Kl8RandomAnswer& answer,
                            const QString& bid) {
  Kl8RandomPlan plan;
  // A single ticket goes on to the server plan even without options, as does any count with
  // "within" or bankers set.
  if (answer.count > 1 && !answer.within && answer.bankers.isEmpty()) {
    plan.kind = Kl8RandomPlan::Kind::kPad;
    plan.count = answer.count;
    return plan;
  }
  const QStringList parts = ticket.split(u'|');
  // The plan is still kStop here, its default, so a ticket without exactly one "|" ends the
  // action.
  if (parts.size() != 2) return plan;
  bool ok = false;
  int n = parts[0].trimmed().toInt(&ok);
  // An unreadable amount counts as 1, while an unreadable number list does not stop the plan.
  if (!ok) n = 1;
  Json bankers = Json::array();
  if (const QStringList b = answer.bankers.split(u'|');
      !answer.bankers.isEmpty() && b.size() == 2) {
    bankers = Numbers(b[1]);
  }
  Params request = Params::empty();
  // Ticket "5|1 2 3" with count 1, within set and bankers "2|7 8" gives n 5, c 1, v [1,2,3], d
  // [7,8]. Without within, v is null; without bankers, d is an empty array.
  request.p =
      Json::object({{"key", wire::ToStd(bid)},
                    {"r", Json::object({{"n", n},
                                        {"c", answer.count},
                                        {"v", answer.within ? Numbers(parts[1]) : Json(nullptr)},
                                        {"d", std::move(bankers)}})}});
  plan.kind = Kl8RandomPlan::Kind::kServer;
  plan.count = answer.count;
  plan.body = request.toMap();
  return plan;
}

Kl8RandomModel::Kl8RandomModel(QObject* parent) : BaseModel(parent) {}

Session& Kl8RandomModel::session() { return SessionOrPublished(session_); }

void Kl8RandomModel::setPage(FilterModel* page) {
  if (page == page_) return;
  page_ = page;
  emit pageChanged();
}

void Kl8RandomModel::run(const QString& ticket, qint64 count, bool within, const QString& bankers) {
  if (!page_ || busy()) return;
  BucketController* controller = page_->controller();
  const Kl8RandomPlan plan = PlanKl8Random(ticket, {count, within, bankers}, controller->bid());
  switch (plan.kind) {
    case Kl8RandomPlan::Kind::kStop:
      return;
    case Kl8RandomPlan::Kind::kPad:
      // The count is 64-bit and the signal takes an int, so larger values are capped rather than
      // wrapped.
      emit pickOnPad(
          static_cast<int>(std::min<qint64>(plan.count, std::numeric_limits<int>::max())));
      return;
    case Kl8RandomPlan::Kind::kServer:
      break;
  }
  // The controller's own game takes precedence; the page's game stands in while the controller has
  // none.
  const ID game = controller->game() != ID::IdEmpty ? controller->game() : page_->gameId();
  setBusy(true);
  // The controller may be destroyed before the reply arrives, so the callback holds a guarded
  // pointer.
  QPointer<BucketController> link = controller;
  session().Filter(game, QStringLiteral("random"), QString::fromStdString(DumpJson(plan.body)),
                   this, [this, link](Outcome<RpcResult> reply) {
                     // Released before the controller is checked, otherwise a vanished controller
                     // would leave the model busy for good.
                     setBusy(false);
                     if (!link) return;
                     if (!reply.ok()) {
                       emit link->message(FailedRequestText());
                       return;
                     }
                     if (reply.value().error) {
                       emit link->message(reply.value().error->message);
                       return;
                     }
                     link->query();
                   });
}

}  // namespace kelto::app::filter
