/*
 * Prices a ticket text on the server and shares a plan of money out among the resulting single
 * tickets. query() sends the text, and setPrize() puts the reply into prize_, which the later
 * steps read or change. The row list holds no data of its own and asks its owner for each cell.
 * Whatever changes the rows or their multiples then calls updateRange(), which drops the old range
 * and, given rows and a session, asks for a new one; changed() follows.
 */
#include "models/sports/jczq_bonus_model.h"

#include <QLoggingCategory>
#include <QVariantMap>

#include "services/qml_singletons.h"
#include "services/session.h"
#include "wire/game_id.h"

namespace kelto::app {

namespace {

Q_LOGGING_CATEGORY(lcBonus, "kelto.sports.bonus")

QString Money(double v) { return QString::number(v, 'f', 2); }

}  // namespace

JcZqBonusRows::JcZqBonusRows(JcZqBonusModel& owner) : QAbstractListModel(&owner), owner_(owner) {}

int JcZqBonusRows::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : owner_.count();
}

QHash<int, QByteArray> JcZqBonusRows::roleNames() const {
  return {{ItemsRole, "items"},
          {SingleRole, "single"},
          {BetsRole, "bets"},
          {BonusRole, "bonus"},
          {MultipleRole, "multiple"}};
}

QVariant JcZqBonusRows::data(const QModelIndex& index, int role) const {
  const JcZqResult* r = index.isValid() ? owner_.row(index.row()) : nullptr;
  if (!r) return {};
  switch (role) {
    case ItemsRole: {
      QVariantList out;
      for (const JcItem& item : r->c.items) {
        out << QVariantMap{{"week", item.week()}, {"title", item.title(r->c.play)}};
      }
      return out;
    }
    case SingleRole:
      return Money(r->b);
    case BetsRole:
      return r->c.multiple * r->n;
    case BonusRole:
      return Money(r->bonus());
    case MultipleRole:
      return r->c.multiple;
    default:
      return {};
  }
}

void JcZqBonusRows::reset() {
  beginResetModel();
  endResetModel();
}

// The items and the single bonus do not depend on the multiple, so only the other three roles are
// announced.
void JcZqBonusRows::changedRow(int row) {
  const QModelIndex at = index(row);
  emit dataChanged(at, at, {BetsRole, BonusRole, MultipleRole});
}

JcZqBonusModel::JcZqBonusModel(QObject* parent)
    : BaseModel(parent), rows_(new JcZqBonusRows(*this)) {}

JcZqBonusModel::JcZqBonusModel(Session& session, QObject* parent)
    : BaseModel(parent), session_(&session), rows_(new JcZqBonusRows(*this)) {}

Session& JcZqBonusModel::session() { return SessionOrPublished(session_); }

void JcZqBonusModel::init(const QString& text) {
  setPlan(QStringLiteral("300"));
  query(text);
}

void JcZqBonusModel::query(const QString& text) {
  setBusy(true);
  session().codePrize(Parse{text, ID::IdJcZq}, this, [this](Outcome<Prize> reply) {
    setBusy(false);
    // A failed request ends the busy state too and leaves prize_ as it was.
    if (!reply.ok()) {
      qCWarning(lcBonus) << "prize failed:" << reply.error();
      return;
    }
    // An error reply (a ticket without lines) leaves the page empty, without a message.
    if (reply.value().error) return;
    setPrize(std::move(reply).value());
  });
}

void JcZqBonusModel::setPrize(Prize prize) {
  prize_ = std::move(prize);
  // A reply without a list becomes an empty list, so that code which finds prize_ set can use its
  // result.
  if (!prize_->result) prize_->result.emplace();
  rows_->reset();
  updateRange();
  emit changed();
}

void JcZqBonusModel::updateRange() {
  range_.reset();
  // Counted up before the early return, so an answer still under way for the earlier rows no
  // longer matches, even when no new request follows.
  const quint64 seq = ++range_seq_;
  // A model made without a server (tests of the optimisers) has no range.
  if (count() == 0 || (!session_ && !PublishedSession())) return;
  session().codePrizeRange(Parse{getCode(), ID::IdJcZq}, this,
                           [this, seq](Outcome<JointPrize> reply) {
                             if (seq != range_seq_) return;  // rows changed since
                             if (!reply.ok()) {
                               qCWarning(lcBonus) << "range failed:" << reply.error();
                               return;
                             }
                             if (reply.value().error) {
                               emit message(reply.value().error->message);
                               return;
                             }
                             range_ = std::pair{reply.value().l, reply.value().b};
                             emit changed();
                           });
}

int JcZqBonusModel::count() const {
  return prize_ && prize_->result ? int(prize_->result->size()) : 0;
}

const JcZqResult* JcZqBonusModel::row(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  // Points into prize_, so it is valid only until the list is replaced or reordered.
  return &(*prize_->result)[size_t(index)];
}

void JcZqBonusModel::setPlan(const QString& text) {
  if (text == plan_) return;
  plan_ = text;
  emit planChanged();
}

// Gives "-" before there is a prize, "~" while the range is unknown, and otherwise both ends, such
// as "9.48~38.80".
QString JcZqBonusModel::money() const {
  if (!prize_) return QStringLiteral("-");
  if (!range_) return QStringLiteral("~");
  return Money(range_->first) + u'~' + Money(range_->second);
}

void JcZqBonusModel::changeMultiple(int row, qint64 delta) {
  if (row < 0 || row >= count()) return;
  qint64& m = (*prize_->result)[size_t(row)].c.multiple;
  // Never below 1: lowering a multiple of 1 gives max(1, 0) = 1. The rows are not sorted again, so
  // the same row can be pressed repeatedly.
  m = std::max<qint64>(1, m + delta);
  rows_->changedRow(row);
  updateRange();
  emit changed();
}

void JcZqBonusModel::plusBonus(int row) { changeMultiple(row, 1); }
void JcZqBonusModel::minusBonus(int row) { changeMultiple(row, -1); }

void JcZqBonusModel::changeOptType(int type) {
  // Set before the plan is checked, so optType changes even when the plan is refused or there is
  // no prize yet.
  opt_type_ = type;
  if (prize_) {
    // The plan is money: ⌊plan / 2⌋ multiples of 2 元 bets to share out. A plan refused keeps
    // the rows as they are.
    bool ok = false;
    const qint64 plan = plan_.trimmed().toLongLong(&ok);
    const qint64 k = qint64(count());
    if (!ok || plan < 1) {
      emit message(QStringLiteral("计划购买请填写金额（元）"));
    } else if (plan > kMaxPlan) {
      emit message(QStringLiteral("计划购买不能超过 ") + QString::number(kMaxPlan) +
                   QStringLiteral(" 元"));
    } else if (plan / 2 < k) {
      // Each row needs at least one multiple. With 3 rows, a plan of 5 gives 5 / 2 = 2, which is
      // too few, and the least is 2 × 3 = 6.
      emit message(QStringLiteral("计划购买不能少于 ") + QString::number(2 * k) +
                   QStringLiteral(" 元"));
    } else {
      prize_->resetMul();
      if (type == 0) {
        prize_->optAverage(plan / 2);
      } else if (type == 1) {
        prize_->optHot(plan / 2);
      } else if (type == 2) {
        prize_->optBonus(plan / 2);
      }
      // A full reset, since an optimiser can move rows to other places.
      rows_->reset();
      updateRange();
    }
  }
  emit changed();
}

// One line per row in the current order, each with its present multiple. updateRange() sends this
// text as its question.
QString JcZqBonusModel::getCode() const {
  if (!prize_ || !prize_->result) return {};
  QStringList lines;
  lines.reserve(qsizetype(prize_->result->size()));
  for (const JcZqResult& r : *prize_->result) lines << r.c.string();
  return lines.join(u'\n');
}

QString JcZqBonusModel::shareCode() const {
  // A bet costs 2 元, so 4 元 are 2 注.
  const qint64 money = buy();
  return QStringLiteral("\n// 🔥 竞彩足球 \n// 🔥 共 ") + QString::number(money / 2) +
         QStringLiteral(" 注 ") + QString::number(money) + QStringLiteral(" 元\n\n") + getCode();
}

}  // namespace kelto::app
