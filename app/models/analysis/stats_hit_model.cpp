/*
 * Checks a draw text against a list of files and prepares the levels reached for charts and
 * tables. setArguments() fills the game and files, and calc() makes one HitQuery per file. A
 * StatsHitDataModel then takes its query by index, sends it, decodes the reply through
 * HitResult::fromMap and serves lists built from it. The serial links the two models: it rises
 * whenever the queries are replaced or emptied, and a reply that started under another serial is
 * dropped. A card needs its source and index before init().
 */
#include "models/analysis/stats_hit_model.h"

#include <QJSValue>

#include "lib/error.h"
#include "services/qml_singletons.h"
#include "services/session.h"
#include "wire/wire.h"

namespace kelto::app {
namespace {

std::vector<qint64> Ints(const Json& list, const char* what) {
  std::vector<qint64> out;
  const Json& array = wire::RequireArray(list, what);
  out.reserve(array.size());
  for (const Json& v : array) out.push_back(wire::RequireIntValue(v, what));
  return out;
}

// A member that may be absent or null.
const Json* Present(const Json& map, const char* key) {
  const Json* m = wire::Member(map, key);
  return m && !m->is_null() ? m : nullptr;
}

QVariantMap LabelCount(const QString& label, qint64 count) {
  return {{QStringLiteral("label"), label}, {QStringLiteral("count"), count}};
}

}  // namespace

HitArguments HitArguments::fromVariant(const QVariant& value) {
  HitArguments out;
  // A value set from QML may be a JavaScript object wrapped in a QJSValue; it is unwrapped first
  // so that the reads below meet plain maps and lists.
  const QVariant plain = value.metaType() == QMetaType::fromType<QJSValue>()
                             ? value.value<QJSValue>().toVariant()
                             : value;
  const QVariantMap map = plain.toMap();
  bool ok = false;
  // The flag tells a missing or non-numeric "id" from a real index 0, as toInt() returns 0 for
  // both.
  const int index = map.value(QStringLiteral("id")).toInt(&ok);
  if (ok) out.game = GameFromIndex(index).value_or(ID::IdEmpty);
  // Members missing from an entry become empty, but the entry still yields a file, so the
  // positions match the route's list.
  for (const QVariant& entry : map.value(QStringLiteral("files")).toList()) {
    const QVariantMap m = entry.toMap();
    FileCode file;
    file.b = m.value(QStringLiteral("b")).toString();
    file.f = m.value(QStringLiteral("f")).toString();
    file.c = m.value(QStringLiteral("c")).toStringList();
    file.v = m.value(QStringLiteral("v")).toString();
    out.files.push_back(std::move(file));
  }
  return out;
}

HitStats HitStats::fromMap(const Json& map) {
  wire::RequireObject(map, "the hit statistics");
  HitStats out;
  out.t = wire::IntOr(map, "t", 0);
  out.c = wire::IntOr(map, "c", 0);
  out.n = wire::IntOr(map, "n", 0);
  out.x = wire::IntOr(map, "x", 0);
  if (const Json* a = Present(map, "a")) {
    if (!a->is_number()) throw Error("the average hit is no number");
    out.a = a->get<double>();
  }
  if (const Json* v = Present(map, "v")) {
    // An empty list still sets out.v, unlike null. apply() relies on this: it keeps statistics
    // whose lists are empty and drops those whose lists are null.
    std::vector<HitValue> values;
    for (const Json& e : wire::RequireArray(*v, "the hit values")) {
      wire::RequireObject(e, "a hit value");
      values.push_back({wire::IntOr(e, "v", 0), wire::IntOr(e, "c", 0)});
    }
    out.v = std::move(values);
  }
  if (const Json* h = Present(map, "h")) out.h = Ints(*h, "the hit counts");
  return out;
}

// The two "h" members differ: here it holds one level per code, while in HitStats it holds the
// number of codes, with the level as position.
HitResult HitResult::fromMap(const Json& map) {
  wire::RequireObject(map, "the hit result");
  HitResult out;
  if (const Json* h = Present(map, "h")) out.h = Ints(*h, "the code hits");
  if (const Json* s = Present(map, "s")) out.s = HitStats::fromMap(*s);
  return out;
}

bool IsTwoZoneHit(ID game) {
  return game == ID::IdSsq || game == ID::IdDlt || game == ID::IdQlc || game == ID::IdQxc;
}

// The low byte is the front count and the rest the back count: 260 is 1 * 256 + 4 and shows as
// "4+1" for two zones, as "260" otherwise.
QString FormatHitLevel(qint64 level, bool two_zone) {
  if (!two_zone) return QString::number(level);
  return QString::number(level % 256) + u'+' + QString::number(level / 256);
}

StatsHitModel::StatsHitModel(QObject* parent) : BaseModel(parent) { files_.bind(&args_.files); }

void StatsHitModel::setArguments(const QVariant& value) {
  arguments_ = value;
  args_ = HitArguments::fromVariant(value);
  files_.setGame(Index(args_.game));
  // The address is the one bound in the constructor, but the vector behind it has just been given
  // new contents.
  files_.bind(&args_.files);
  code_.clear();
  // Queries made from the former files must go, because cards() takes each title from args_.files
  // at the query's position.
  clearQueries();
  emit argumentsChanged();
  emit codeChanged();
}

QString StatsHitModel::DefaultCode(ID game) {
  switch (game) {
    case ID::Id3d:
    case ID::IdP3:
      return QStringLiteral("123");
    case ID::IdP5:
      return QStringLiteral("12345");
    case ID::IdQxc:
      return QStringLiteral("123456+7");
    default:
      return {};
  }
}

// The serial is repeated in each entry so that two runs over the same files give different lists.
QVariantList StatsHitModel::cards() const {
  QVariantList out;
  for (int i = 0; i < static_cast<int>(queries_.size()); ++i) {
    out.append(QVariantMap{{QStringLiteral("index"), i},
                           {QStringLiteral("title"), args_.files[static_cast<std::size_t>(i)].f},
                           {QStringLiteral("serial"), serial_}});
  }
  return out;
}

// The pointer leads into queries_ and holds only until the next calc() or clearQueries(), so use
// it at once, as StatsHitDataModel::init() does.
const HitQuery* StatsHitModel::query(int index) const {
  if (index < 0 || index >= static_cast<int>(queries_.size())) return nullptr;
  return &queries_[static_cast<std::size_t>(index)];
}

QString StatsHitModel::placeholder() const {
  const QString sample = DefaultCode(args_.game);
  return sample.isEmpty() ? QStringLiteral("请输入开奖号") : sample;
}

// Changes no value; it only makes bindings read code() again.
void StatsHitModel::init() { emit codeChanged(); }

void StatsHitModel::clearQueries() {
  // Raised before the signal, since handlers read the serial through cards().
  ++serial_;
  queries_.clear();
  emit cardsChanged();
}

void StatsHitModel::onChangeCode(const QString& text) {
  // Runs even when the text is unchanged, so any report from the field removes the cards.
  clearQueries();
  if (code_ == text) return;
  code_ = text;
  emit codeChanged();
}

void StatsHitModel::calc() {
  if (code_.trimmed().isEmpty()) {
    clearQueries();
    emit message(QStringLiteral("请输入开奖号码"));
    return;
  }
  // Does the work of clearQueries() without its signal, so that QML sees one change from the old
  // cards to the new ones and no empty list between.
  ++serial_;
  queries_.clear();
  queries_.reserve(args_.files.size());
  for (const FileCode& file : args_.files) {
    queries_.push_back(HitQuery{file.toMap(), wire::ToStd(code_), Index(args_.game)});
  }
  emit cardsChanged();
}

StatsHitDataModel::StatsHitDataModel(QObject* parent) : BaseModel(parent) {}

Session& StatsHitDataModel::session() { return SessionOrPublished(session_); }

void StatsHitDataModel::setSource(StatsHitModel* source) {
  if (source_ == source) return;
  source_ = source;
  // Copied once and not followed afterwards, so the source needs its arguments before it is set
  // here.
  two_zone_ = source_ && source_->twoZone();
  emit sourceChanged();
}

void StatsHitDataModel::setIndex(int index) {
  if (index_ == index) return;
  index_ = index;
  emit sourceChanged();
}

QVariantList StatsHitDataModel::hits() const {
  QVariantList out;
  // Spares QML a list it will not draw: 1000 codes give 1000 values, 1001 codes give none.
  if (!lineOffered()) return out;
  out.reserve(static_cast<qsizetype>(hits_.size()));
  for (double h : hits_) out.append(h);
  return out;
}

QVariantList StatsHitDataModel::bars() const {
  QVariantList out;
  if (!stats_ || !stats_->h) return out;
  const std::vector<qint64>& counts = *stats_->h;
  // The position is the level, packed for two-zone games, and levels no code reached are skipped:
  // counts 5, 0, 2 give bars "0" with 5 and "2" with 2.
  for (std::size_t i = 0; i < counts.size(); ++i) {
    if (counts[i] > 0) {
      out.append(LabelCount(FormatHitLevel(static_cast<qint64>(i), two_zone_), counts[i]));
    }
  }
  return out;
}

QVariantList StatsHitDataModel::levels() const {
  QVariantList out;
  if (!stats_ || !stats_->v) return out;
  for (const HitValue& v : *stats_->v) out.append(LabelCount(FormatHitLevel(v.v, two_zone_), v.c));
  return out;
}

void StatsHitDataModel::init() {
  // A call made before the source or a valid index is set leaves started_ false, so init() can be
  // called again; after a send it does nothing.
  if (started_ || !source_) return;
  const HitQuery* query = source_->query(index_);
  if (!query) return;
  started_ = true;
  // Kept for the reply: if calc() raises the serial from 3 to 4 meanwhile, the reply to 3 is
  // dropped. source_ is a QPointer and turns null when the screen is destroyed, which drops the
  // reply too.
  const quint64 serial = source_->serial();
  setBusy(true);
  session().statsHit(*query, this, [this, serial](Outcome<RpcResult> reply) {
    // A card whose query was replaced keeps nothing of a late reply.
    if (!source_ || source_->serial() != serial) return;
    setBusy(false);
    // Covers a call that brought no RPC reply; an error carried inside a reply is handled by
    // apply().
    if (!reply.ok()) {
      setError();
      emit changed();
      return;
    }
    apply(reply.value());
  });
}

// Clears the former data and error first, so no outcome mixes with an earlier one. A reply with
// neither error nor result leaves the card empty without an error.
void StatsHitDataModel::apply(const RpcResult& reply) {
  hits_.clear();
  stats_.reset();
  clearError();
  if (reply.error) {
    setError(reply.error->message);
  } else if (reply.result) {
    try {
      HitResult result = HitResult::fromMap(*reply.result);
      // Kept even if the statistics are dropped below, so codeCount() can be above 0 while
      // loaded() is false.
      hits_.assign(result.h.begin(), result.h.end());
      // Null level lists (a file of comments only) leave the card empty.
      if (result.s && result.s->h && result.s->v) stats_ = std::move(result.s);
    } catch (const Error& e) {
      qWarning("prize query: unreadable reply: %s", e.what());
      hits_.clear();
      setError();
    }
  }
  emit changed();
}

// The three switches are view state only: they work without a reply, and apply() leaves them as
// they are.
void StatsHitDataModel::onBarChanged() {
  bar_ = !bar_;
  emit switchesChanged();
}

void StatsHitDataModel::onLineChanged() {
  line_ = !line_;
  emit switchesChanged();
}

void StatsHitDataModel::onTableChanged() {
  table_ = !table_;
  emit switchesChanged();
}

}  // namespace kelto::app
