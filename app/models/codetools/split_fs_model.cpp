/*
 * Asks the server to split a compound ticket and keeps the returned tickets for display and
 * copying. The lotto flag chooses between two request bodies and two tool paths. A reply is parsed
 * in full before it replaces the held results, while the total and the overlap text are worked out
 * afresh at each read. Changing the ticket, the split count or the mode empties the results,
 * because they belong to the former input.
 */
#include "models/codetools/split_fs_model.h"

#include <QRegularExpression>

#include "lib/error.h"
#include "services/qml_singletons.h"
#include "services/session.h"
#include "services/utils.h"
#include "wire/wire.h"

namespace kelto::app {
namespace {

// A FileCode that holds only the ticket: {"c": [code]}.
Json TicketSource(const QString& code) {
  return Json::object({{"c", Json::array({wire::ToStd(code)})}});
}

// The numbers of one zone of a ticket: blank-separated, or two digits each when run together.
qint64 ZoneSize(const QString& zone) {
  static const QRegularExpression kSeparators(QStringLiteral("[^0-9]+"));
  qint64 n = 0;
  for (const QString& piece : zone.split(kSeparators, Qt::SkipEmptyParts)) {
    // "01 02 03" gives three pieces of two digits, so 3; "010203" is one piece of six digits, 6 /
    // 2 = 3. A piece of one or two digits is one number.
    n += piece.size() > 2 ? piece.size() / 2 : 1;
  }
  return n;
}

}  // namespace

Json SplitFsQuery::toMap() const {
  return Json::object({{"n", n}, {"f", TicketSource(code)}, {"i", i}});
}

std::string SplitFsQuery::toJson() const { return DumpJson(toMap()); }

// Here "n" goes out as text, the mode just as it is held, whereas the plain split sends a number.
Json SplitFsDltQuery::toMap() const {
  return Json::object({{"n", wire::ToStd(n)}, {"f", TicketSource(code)}, {"i", i}});
}

std::string SplitFsDltQuery::toJson() const { return DumpJson(toMap()); }

SplitFsItem SplitFsItem::fromMap(const Json& map) {
  wire::RequireObject(map, "a split ticket");
  SplitFsItem out;
  out.c = wire::TextOr(map, "c");
  if (const Json* i = wire::Member(map, "i")) {
    // A number with a fraction is no integer to the JSON library, so it matches neither branch and
    // the count stays 0.
    if (i->is_number_integer()) {
      out.i = i->get<qint64>();
    } else if (i->is_string()) {
      bool ok = false;
      out.i = wire::ToQ(i->get<std::string>()).toLongLong(&ok);
      if (!ok) out.i = 0;
    }
  }
  return out;
}

std::vector<SplitFsItem> SplitFsResultFromMap(const Json& map) {
  wire::RequireObject(map, "the split result");
  std::vector<SplitFsItem> out;
  // A missing or null "v" is an empty split, not an error.
  if (const Json* v = wire::Member(map, "v"); v && !v->is_null()) {
    for (const Json& item : wire::RequireArray(*v, "the split tickets")) {
      out.push_back(SplitFsItem::fromMap(item));
    }
  }
  return out;
}

SplitFsModel::SplitFsModel(QObject* parent) : BaseModel(parent) {}

void SplitFsModel::setGame(int game) {
  if (game_ == game) return;
  game_ = game;
  emit changed();
}

void SplitFsModel::setLotto(bool on) {
  if (lotto_ == on) return;
  lotto_ = on;
  emit changed();
}

void SplitFsModel::setSplitCount(int n) {
  // Clamping comes before the comparison, so asking for 9 while the count is already 7 changes
  // nothing and keeps the results.
  n = std::clamp(n, 1, 7);
  if (split_count_ == n) return;
  split_count_ = n;
  clearResults();
  emit changed();
}

void SplitFsModel::setSplitMode(const QString& mode) {
  if (split_mode_ == mode) return;
  split_mode_ = mode;
  clearResults();
  emit changed();
}

void SplitFsModel::clearResults() {
  if (results_.empty()) return;
  results_.clear();
  emit resultsChanged();
}

QVariantList SplitFsModel::results() const {
  QVariantList out;
  out.reserve(static_cast<qsizetype>(results_.size()));
  for (const SplitFsItem& item : results_) {
    out.append(QVariantMap{{QStringLiteral("c"), item.c}, {QStringLiteral("i"), item.i}});
  }
  return out;
}

QString SplitFsModel::total() const {
  qint64 sum = 0;
  for (const SplitFsItem& item : results_) sum += item.i;
  return QString::number(sum);
}

QString SplitFsModel::tipHead() const {
  if (lotto_) {
    // QString::replace edits in place, so it works on a copy; "6~3" is shown as "6+3".
    return QStringLiteral("拆分 ") + QString(split_mode_).replace(u'~', u'+') +
           QStringLiteral(" 复式后 ，");
  }
  return QStringLiteral("拆分 %1 场后 ，").arg(split_count_);
}

QString SplitFsModel::overlap() const {
  if (!lotto_ || results_.empty()) return {};
  const QStringList zones = code_.split(u'+');
  const QStringList mode = split_mode_.split(u'~');
  // The ticket must hold exactly one plus sign, with the front zone before it and the back zone
  // after it.
  if (zones.size() != 2 || mode.size() != 2) return {};
  const qint64 front = ZoneSize(zones[0]);
  const qint64 back = ZoneSize(zones[1]);
  const qint64 small_front = mode[0].toLongLong();
  const qint64 small_back = mode[1].toLongLong();
  const qint64 original = combine(front, 5) * combine(back, 2);
  // A small compound that holds a given bet has the bet's 5 + 2 numbers fixed and is free only in
  // the rest. With 8 front and 4 back numbers in mode "6~3", the original has C(8,5) * C(4,2) = 56
  // * 6 = 336 bets, and each lies in C(3,1) * C(2,1) = 6 compounds. Check: 112 compounds of 18
  // bets make 2016 = 336 * 6.
  const qint64 repeats = combine(front - 5, small_front - 5) * combine(back - 2, small_back - 2);
  return QStringLiteral("共 %1 个小复式 %2 注（原复式 %3 注，每注重复 %4 次）")
      .arg(count())
      .arg(total())
      .arg(original)
      .arg(repeats);
}

std::string SplitFsModel::requestJson() const {
  if (lotto_) return SplitFsDltQuery{split_mode_, code_, game_}.toJson();
  return SplitFsQuery{split_count_, code_, game_}.toJson();
}

void SplitFsModel::onChangeCode(const QString& text) {
  if (code_ == text) return;
  code_ = text;
  clearResults();
  emit changed();
}

void SplitFsModel::query() {
  if (code_.isEmpty()) {
    emit message(QStringLiteral("请收入复式号码!"));
    return;
  }
  ++in_flight_;
  setBusy(true);
  const QString tool =
      lotto_ ? QStringLiteral("code/split/fs/dlt") : QStringLiteral("code/split/fs");
  SessionOrPublished(session_).queryToolsApi(
      tool, wire::ToQ(requestJson()), this, [this](Outcome<RpcResult> reply) {
        // Counting down comes before any return, so failed replies are counted too. With two
        // requests out, the first answer takes the count from 2 to 1 and busy stays on.
        if (--in_flight_ == 0) setBusy(false);
        if (!reply.ok()) {
          emit message(FailedRequestText());
          return;
        }
        const RpcResult& r = reply.value();
        if (r.error) {
          emit message(r.error->message);
          return;
        }
        try {
          // The new list is complete before it is assigned, so a throw leaves the old results in
          // place. A reply without a result empties them.
          results_ = r.result ? SplitFsResultFromMap(*r.result) : std::vector<SplitFsItem>{};
        } catch (const Error& e) {
          qWarning("compound split: unreadable reply: %s", e.what());
          emit message(FailedRequestText());
          return;
        }
        emit resultsChanged();
      });
}

QString SplitFsModel::copyText() {
  if (results_.empty()) {
    emit message(QStringLiteral("空白号码，无法复制!"));
    return {};
  }
  QStringList lines;
  for (const SplitFsItem& item : results_) lines.append(item.c);
  return lines.join(u'\n');
}

}  // namespace kelto::app
