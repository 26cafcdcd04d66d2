/*
 * Offers the wheel reductions a table lists for the current selection and requests the chosen one
 * from the server. init() fetches the table, setTable() stores it, and refresh() looks up the
 * entry for the selection's key and filters it into options_. select() picks one of these by
 * index, and request() sends it with the ticket text, handing the returned tickets to the
 * selection model. key_ and options_ derive from both table and selection, so a change of either
 * has to go through refresh().
 */
#include "models/selection/zn_bc_model.h"

#include <QMetaObject>
#include <algorithm>
#include <utility>

#include "lib/error.h"
#include "models/selection/select_code_kl8_model.h"
#include "models/selection/select_code_model.h"
#include "services/qml_singletons.h"
#include "services/session.h"
#include "wire/game_id.h"
#include "wire/wire.h"

namespace kelto::app {

ZnBcModel::ZnBcModel(QObject* parent) : BaseModel(parent) {}

ZnBcModel::ZnBcModel(Session& session, QObject* parent) : BaseModel(parent), session_(&session) {}

Session& ZnBcModel::session() { return SessionOrPublished(session_); }

void ZnBcModel::setSelection(SelectCodeModel* selection) {
  if (selection == selection_) return;
  // The old connection goes first, so that a replaced selection no longer triggers refresh(). On a
  // handle that was never connected this does nothing.
  QObject::disconnect(listening_);
  selection_ = selection;
  if (selection_) {
    listening_ = connect(selection_.data(), &SelectCodeBase::changed, this, &ZnBcModel::refresh);
  }
  emit selectionChanged();
  refresh();
}

bool ZnBcModel::keno() const { return qobject_cast<SelectCodeKl8Model*>(selection_) != nullptr; }

// For keno this follows the current pick, so it can change while the selection object stays the
// same; otherwise it is 6 for IdSsq and 5 for the rest, also without a selection.
int ZnBcModel::family() const {
  if (!selection_) return 5;
  if (auto* kl8 = qobject_cast<SelectCodeKl8Model*>(selection_)) return kl8->pick();
  return selection_->game() == ID::IdSsq ? 6 : 5;
}

QString ZnBcModel::key() const { return key_; }

QStringList ZnBcModel::options() const {
  QStringList out;
  for (const RangeInt& r : options_) {
    out.append(QStringLiteral("中%1保%2").arg(r.n).arg(r.x));
  }
  return out;
}

void ZnBcModel::select(int index) {
  // Rejecting indexes out of range keeps selected_ usable as a subscript in request() whenever
  // options_ is not empty.
  if (index < 0 || index >= static_cast<int>(options_.size()) || index == selected_) return;
  selected_ = index;
  emit changed();
}

void ZnBcModel::setTable(ShrinkList table) {
  table_ = std::move(table);
  // Also set for the empty table that follows a failed load, so unsupportedText() can then give a
  // message instead of an empty text.
  loaded_ = true;
  refresh();
}

void ZnBcModel::refresh() {
  key_ = selection_ ? ShrinkListKey(table_, keno(), family(), selection_->redBuy()) : QString();
  options_.clear();
  for (const auto& [name, ranges] : table_) {
    if (name == key_) {
      options_ = offered(ranges);
      break;
    }
  }
  // The index survives a refresh while it still fits, even if the option at that place is now
  // another one.
  if (selected_ >= static_cast<int>(options_.size())) selected_ = 0;
  emit changed();
}

// A count rather than a flag: with two requests under way, the first reply leaves 1 and the model
// stays busy until the second.
void ZnBcModel::setPending(int pending) {
  pending_ = pending;
  setBusy(pending_ > 0);
  emit pendingChanged();
}

void ZnBcModel::init() {
  const int load = ++load_;
  session().shrinkList(this, [this, load](Outcome<ShrinkList> reply) {
    // Only the latest init() may set the table; a late reply to an earlier call carries a smaller
    // number and is dropped.
    if (load != load_) return;
    // No table: nothing is supported.
    setTable(reply.ok() ? std::move(reply).value() : ShrinkList{});
  });
}

std::vector<RangeInt> ZnBcModel::offered(const std::vector<RangeInt>& ranges) const {
  if (keno()) return ranges;
  // Only k front numbers are drawn, and the two-zone guarantees start at 3.
  std::vector<RangeInt> out;
  for (const RangeInt& r : ranges) {
    // With family 5, {n 5, x 4} stays, while {n 6, x 5} and {n 4, x 2} are dropped.
    if (r.n <= family() && r.x >= 3) out.push_back(r);
  }
  return out;
}

QString ZnBcModel::unsupportedText() const {
  if (!loaded_ || !selection_) return {};
  // The counts with tables of this page's family.
  const QString prefix = ShrinkListKey(table_, keno(), family(), 0).chopped(1);
  int low = 0;
  int high = 0;
  for (const auto& [name, ranges] : table_) {
    bool ok = false;
    // What follows the prefix in a table name has to be the number count. Names with another
    // prefix, or with text that is no integer, leave ok false and are skipped.
    const int count = name.startsWith(prefix) ? name.mid(prefix.size()).toInt(&ok) : 0;
    // A table needs more numbers than a ticket holds.
    if (!ok || count <= family() || offered(ranges).empty()) continue;
    // 0 stands for no usable table so far, so the first count found is taken as it is.
    low = low == 0 ? count : std::min(low, count);
    high = std::max(high, count);
  }
  const int count = selection_->redBuy();
  // A count inside the range can still lack a table: with tables for 8 and 10 only, 9 gets the
  // missing-data text, as naming the range 8 to 10 would mislead.
  if (low == 0 || (count >= low && count <= high)) return QStringLiteral("旋转矩阵数据缺失");
  const QString words = keno()                            ? QStringLiteral("号码")
                        : selection_->game() == ID::IdSsq ? QStringLiteral("红球")
                                                          : QStringLiteral("前区号码");
  return QStringLiteral("旋转矩阵支持 %1–%2 个%3，当前 %4 个")
      .arg(low)
      .arg(high)
      .arg(words)
      .arg(count);
}

void ZnBcModel::request() {
  if (!selection_) return;
  if (selection_->redBuy() < family() || options_.empty()) {
    emit alert(unsupportedText());
    return;
  }
  const RangeInt& hit = options_[static_cast<std::size_t>(selected_)];
  Json body = Json::object();
  body["c"] = wire::ToStd(selection_->layout().codeText());
  body["i"] = selection_->gameIndex();
  body["h"] = Json::object({{"n", hit.n}, {"x", hit.x}});
  // Sent for keno alone, where the value varies with the pick.
  if (keno()) body["f"] = family();
  // The tickets go on to the selection model while it lives, also after this object has gone.
  QPointer<ZnBcModel> self(this);
  QPointer<SelectCodeModel> target = selection_;
  // Raised before the call, so the count is already in place whenever the reply lowers it.
  setPending(pending_ + 1);
  session().queryToolsApi(QStringLiteral("code/shrink/fs"), wire::ToQ(body.dump()), target.data(),
                          [self, target](Outcome<RpcResult> reply) {
                            // Comes ahead of every early return, so a failed or unreadable reply
                            // also ends the busy state.
                            if (self) self->setPending(self->pending_ - 1);
                            // No reply (the server gone for good): the user is told.
                            if (!reply.ok()) {
                              if (self) emit self->alert(FailedRequestText());
                              return;
                            }
                            const RpcResult& r = reply.value();
                            if (r.error) {
                              if (self) emit self->alert(r.error->message);
                              return;
                            }
                            QStringList texts;
                            try {
                              if (r.result) texts = FileCode::fromMap(*r.result).c;
                            } catch (const Error& e) {
                              qWarning("wheel reduction: unreadable reply: %s", e.what());
                              return;
                            }
                            // The selection model may have been destroyed in the meantime; a reply
                            // without a result leaves texts empty and adds nothing.
                            if (target && !texts.isEmpty()) target->addDsCode(texts);
                          });
}

}  // namespace kelto::app
