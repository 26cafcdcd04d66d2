/*
 * Builds the count table behind two keno tools and keeps the records that each count stands for.
 * FollowCountModel::query() filters the picked numbers, posts them to the subclass's route and
 * hands the result to its read(), which returns one row per number and stores the details. The
 * base then scales, sorts and publishes the rows. Details, rows and queried numbers are replaced
 * together once a reply has been read, so titles and lists describe the same query. The detail
 * arrays are indexed by the number itself, hence 81 slots with slot 0 unused.
 */
#include "models/analysis/follow_kl8_model.h"

#include <algorithm>
#include <utility>

#include "lib/error.h"
#include "services/qml_singletons.h"
#include "services/session.h"
#include "wire/game_id.h"
#include "wire/wire.h"

namespace kelto::app {

namespace {

constexpr int kNumbers = 80;

// The number of a row's "c", or 0 when it is not one of 01 … 80.
int NumberOf(const QString& c) {
  // A missing leading zero is accepted: "7" gives 7, while "00", "81" and "x" give 0.
  bool ok = false;
  const int n = c.toInt(&ok);
  return ok && n >= 1 && n <= kNumbers ? n : 0;
}

QString Joined(std::vector<int> numbers, bool sorted) {
  // The list was taken by value, so sorting it leaves the caller's picking order alone.
  if (sorted) std::sort(numbers.begin(), numbers.end());
  QStringList texts;
  for (int n : numbers) texts.append(FollowCountModel::Two(n));
  return texts.join(u' ');
}

}  // namespace

FollowCountModel::FollowCountModel(QObject* parent, Session* session)
    : BaseModel(parent), session_(session) {}

Session& FollowCountModel::session() { return SessionOrPublished(session_); }

QVariantList FollowCountModel::rows() const {
  QVariantList out;
  out.reserve(static_cast<qsizetype>(rows_.size()));
  for (const Row& r : rows_) {
    out.append(QVariantMap{{QStringLiteral("c"), Two(r.number)},
                           {QStringLiteral("number"), r.number},
                           {QStringLiteral("n"), r.count},
                           {QStringLiteral("value"), double(r.count) / largest_}});
  }
  return out;
}

QString FollowCountModel::sortName() const {
  switch (order_) {
    case kCountDown:
      return QStringLiteral("次数 ↓");
    case kCountUp:
      return QStringLiteral("次数 ↑");
    default:
      return QStringLiteral("号码 ↑");
  }
}

QString FollowCountModel::Two(int number) {
  return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

std::vector<int> FollowCountModel::Chosen(const QVariantList& numbers) {
  std::vector<int> out;
  std::array<bool, kNumbers + 1> seen{};
  for (const QVariant& v : numbers) {
    bool ok = false;
    const int n = v.toInt(&ok);
    // The range tests must come before the lookup in seen, which 81 or -1 would index out of
    // bounds. From 5, 0, 81, 5, 80 the list keeps 5 and 80.
    if (!ok || n < 1 || n > kNumbers || seen[static_cast<std::size_t>(n)]) continue;
    seen[static_cast<std::size_t>(n)] = true;
    out.push_back(n);
  }
  return out;
}

void FollowCountModel::Sort(std::vector<Row>& rows, int order) {
  // std::sort is not stable, so equal counts need the number as tie-breaker to give a fixed order.
  std::sort(rows.begin(), rows.end(), [order](const Row& a, const Row& b) {
    if (order == kCountDown && a.count != b.count) return a.count > b.count;
    if (order == kCountUp && a.count != b.count) return a.count < b.count;
    return a.number < b.number;
  });
}

void FollowCountModel::cycleSort() {
  order_ = (order_ + 1) % 3;
  Sort(rows_, order_);
  emit rowsChanged();
}

void FollowCountModel::query(const QVariantList& numbers, const QString& range) {
  std::vector<int> chosen = Chosen(numbers);
  // A refused query returns before request_ advances, so a reply still under way is applied.
  if (needsNumbers() && chosen.empty()) {
    emit message(QStringLiteral("至少选一个号码进行分析"));
    return;
  }
  const kl8::Query body{chosen, Index(ID::IdKl8), flag()};
  const int request = ++request_;
  clearError();
  setBusy(true);
  session().queryToolsHis(
      route(), ID::IdKl8, range, QString::fromStdString(body.toJson()), this,
      [this, request, chosen = std::move(chosen)](Outcome<RpcResult> reply) mutable {
        if (request != request_) return;
        setBusy(false);
        QString failure;
        if (!reply.ok()) {
          failure = FailedRequestText();
        } else if (reply.value().error) {
          failure = reply.value().error->message;
        } else {
          try {
            // Read into a local first: when read() throws, the rows, the scale and the queried
            // numbers of the last good reply stay. A reply without a result counts as an empty
            // list.
            std::vector<Row> rows =
                read(reply.value().result ? *reply.value().result : Json::array());
            int largest = 0;
            for (const Row& r : rows) largest = std::max(largest, r.count);
            rows_ = std::move(rows);
            // At least 1, because rows() divides by it. Counts of 2, 1 and 0 give the values 1,
            // 0.5 and 0.
            largest_ = std::max(largest, 1);
            queried_ = std::move(chosen);
            Sort(rows_, order_);
            emit rowsChanged();
            return;
          } catch (const Error&) {
            failure = FailedRequestText();
          }
        }
        setError(failure);
        emit message(failure);
      });
}

FollowKl8Model::FollowKl8Model(QObject* parent, Session* session)
    : FollowCountModel(parent, session) {}

// Sends nothing by itself; the next query() picks the value up through flag().
void FollowKl8Model::setFollow(bool follow) {
  if (follow == follow_) return;
  follow_ = follow;
  emit followChanged();
}

QString FollowKl8Model::route() const { return QStringLiteral("code/follow/kl8"); }

std::vector<FollowCountModel::Row> FollowKl8Model::read(const Json& result) {
  std::vector<kl8::follow::Follow> rows =
      wire::List<kl8::follow::Follow>(result, kl8::follow::Follow::fromMap);
  std::vector<Row> out;
  // Starting from empty lists clears numbers that the new reply does not name. The member is
  // replaced only after the loop, so a parse error leaves the old pairs in place.
  std::array<std::vector<kl8::follow::V>, 81> pairs;
  std::array<bool, 81> seen{};
  for (kl8::follow::Follow& r : rows) {
    const int n = NumberOf(r.c);
    if (n == 0 || seen[static_cast<std::size_t>(n)]) continue;
    seen[static_cast<std::size_t>(n)] = true;
    // The count has to be taken before the next line moves the records out of r.v. Of two rows for
    // one number the first counts.
    out.push_back(Row{n, static_cast<int>(r.v.size())});
    pairs[static_cast<std::size_t>(n)] = std::move(r.v);
  }
  pairs_ = std::move(pairs);
  return out;
}

QString FollowKl8Model::title(int number) const {
  if (number < 1 || number > kNumbers) return {};
  return Two(number) + QStringLiteral(" 跟随 ") + Joined(queried(), true) +
         QStringLiteral(" 出现 ") +
         QString::number(pairs_[static_cast<std::size_t>(number)].size()) + QStringLiteral(" 次");
}

QStringList FollowKl8Model::terms() const {
  QStringList out;
  for (int n : queried()) out.append(Two(n));
  return out;
}

QVariantList FollowKl8Model::pairs(int number) const {
  QVariantList out;
  if (number < 1 || number > kNumbers) return out;
  for (const kl8::follow::V& v : pairs_[static_cast<std::size_t>(number)]) {
    out.append(QVariantMap{{QStringLiteral("ai"), v.a.i},
                           {QStringLiteral("ac"), v.a.c},
                           {QStringLiteral("bi"), v.b.i},
                           {QStringLiteral("bc"), v.b.c}});
  }
  return out;
}

HmSkKl8Model::HmSkKl8Model(QObject* parent, Session* session) : FollowCountModel(parent, session) {}

QString HmSkKl8Model::route() const { return QStringLiteral("code/hmsk/kl8"); }

// Works like FollowKl8Model::read(), with single draws in place of pairs: the first row of a
// number wins, and draws_ is replaced only after a complete read.
std::vector<FollowCountModel::Row> HmSkKl8Model::read(const Json& result) {
  std::vector<kl8::hmsk::HmSk> rows = wire::List<kl8::hmsk::HmSk>(result, kl8::hmsk::HmSk::fromMap);
  std::vector<Row> out;
  std::array<std::vector<kl8::hmsk::A>, 81> draws;
  std::array<bool, 81> seen{};
  for (kl8::hmsk::HmSk& r : rows) {
    const int n = NumberOf(r.c);
    if (n == 0 || seen[static_cast<std::size_t>(n)]) continue;
    seen[static_cast<std::size_t>(n)] = true;
    out.push_back(Row{n, static_cast<int>(r.v.size())});
    draws[static_cast<std::size_t>(n)] = std::move(r.v);
  }
  draws_ = std::move(draws);
  return out;
}

QString HmSkKl8Model::title(int number) const {
  if (number < 1 || number > kNumbers) return {};
  // Unsorted, unlike the follow-up title. An empty choice gives "78 VS" without a trailing blank.
  const QString chosen = Joined(queried(), false);
  return Two(number) + QStringLiteral(" VS") + (chosen.isEmpty() ? QString() : u' ' + chosen);
}

QStringList HmSkKl8Model::terms(int number) const {
  QStringList out;
  for (int n : queried()) out.append(Two(n));
  if (number >= 1 && number <= kNumbers) out.append(Two(number));
  return out;
}

QVariantList HmSkKl8Model::draws(int number) const {
  QVariantList out;
  if (number < 1 || number > kNumbers) return out;
  for (const kl8::hmsk::A& a : draws_[static_cast<std::size_t>(number)]) {
    out.append(QVariantMap{{QStringLiteral("i"), a.i}, {QStringLiteral("c"), a.c}});
  }
  return out;
}

}  // namespace kelto::app
