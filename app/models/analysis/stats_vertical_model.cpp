/*
 * Turns number files, a draw and a set of position switches into one statistics query per file,
 * and each reply into runs and tallies for display. The screen model owns the files, draw, flags
 * and queries; a card knows only its index among those queries and sends that one through the
 * session. The serial ties them together: the screen raises it whenever queries are dropped or
 * rebuilt, and a card compares it when the reply arrives. A card needs its source and index, and a
 * finished calc(), before init() can send anything.
 */
#include "models/analysis/stats_vertical_model.h"

#include <algorithm>

#include "lib/error.h"
#include "services/code.h"
#include "services/colors.h"
#include "services/qml_singletons.h"
#include "services/session.h"
#include "wire/wire.h"

namespace kelto::app {
namespace {

// A missing or null list counts as empty; any other kind, or an element that is no integer,
// throws.
std::vector<qint64> Ints(const Json* list, const char* what) {
  std::vector<qint64> out;
  if (!list || list->is_null()) return out;
  const Json& array = wire::RequireArray(*list, what);
  out.reserve(array.size());
  for (const Json& v : array) out.push_back(wire::RequireIntValue(v, what));
  return out;
}

qint64 KeyValue(const std::string& key) {
  bool ok = false;
  const qint64 v = QString::fromStdString(key).toLongLong(&ok);
  if (!ok) throw Error("a tally key is no integer: " + key);
  return v;
}

}  // namespace

VerticalGroup VerticalGroup::fromMap(const Json& map) {
  wire::RequireObject(map, "the vertical runs");
  VerticalGroup out;
  out.h = Ints(wire::Member(map, "h"), "the run values");
  out.c = Ints(wire::Member(map, "c"), "the run lengths");
  // Runs are read by index from both lists, and runLength() checks its index against the size of h
  // only, so a shorter c would be read past its end.
  if (out.h.size() != out.c.size()) throw Error("the run values and lengths differ in number");
  const Json* s = wire::Member(map, "s");
  if (!s || s->is_null()) return out;
  // Each entry carries its key as a number for sorting beside the key's text for display. Run
  // lengths "10", "2", "9" thus come out as 2, 9, 10.
  std::vector<std::pair<qint64, std::pair<QString, std::vector<std::pair<QString, qint64>>>>> keyed;
  for (const auto& [key, lengths] : wire::RequireObject(*s, "the run tally").items()) {
    std::vector<std::pair<qint64, std::pair<QString, qint64>>> inner;
    for (const auto& [length, count] : wire::RequireObject(lengths, "a run tally").items()) {
      inner.push_back(
          {KeyValue(length), {wire::ToQ(length), wire::RequireIntValue(count, "a run count")}});
    }
    std::sort(inner.begin(), inner.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::pair<QString, qint64>> sorted;
    sorted.reserve(inner.size());
    for (auto& e : inner) sorted.push_back(std::move(e.second));
    keyed.push_back({KeyValue(key), {wire::ToQ(key), std::move(sorted)}});
  }
  // Hit counts go the other way, highest first.
  std::sort(keyed.begin(), keyed.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
  for (auto& e : keyed) out.s.push_back(std::move(e.second));
  return out;
}

VerticalResult VerticalResult::fromMap(const Json& map) {
  wire::RequireObject(map, "the vertical result");
  VerticalResult out;
  out.h = Ints(wire::Member(map, "h"), "the line hits");
  if (const Json* v = wire::Member(map, "v"); v && !v->is_null())
    out.v = VerticalGroup::fromMap(*v);
  return out;
}

StatsVerticalModel::StatsVerticalModel(QObject* parent) : BaseModel(parent) {}

void StatsVerticalModel::setGame(int game) {
  const ID id = GameFromIndex(game).value_or(ID::IdEmpty);
  // A fresh model already has IdEmpty as its game, so the label test lets a first call with that
  // id still run the setup.
  if (id == game_ && !labels_.isEmpty()) return;
  game_ = id;
  labels_ = getLotIndexName(game_);
  // One flag per label, all on: switches set for the previous game do not carry over.
  flags_.assign(static_cast<std::size_t>(labels_.size()), true);
  files_.setGame(Index(game_));
  clearQueries();
  emit gameChanged();
  emit flagsChanged();
}

QVariantList StatsVerticalModel::flags() const {
  QVariantList out;
  for (bool f : flags_) out.append(f);
  return out;
}

QVariantList StatsVerticalModel::cards() const {
  QVariantList out;
  const std::vector<FileCode>& files = files_.entries();
  for (int i = 0; i < static_cast<int>(queries_.size()); ++i) {
    const auto at = static_cast<std::size_t>(i);
    // The file list can be edited after calc(), so it may be shorter than the queries; such a card
    // gets an empty title. The serial makes the list differ from the last one even for the same
    // files, so the cards are built anew.
    out.append(QVariantMap{{QStringLiteral("index"), i},
                           {QStringLiteral("title"), at < files.size() ? files[at].f : QString()},
                           {QStringLiteral("serial"), serial_}});
  }
  return out;
}

// The pointer is good only until the queries are next cleared or rebuilt.
const VerticalQuery* StatsVerticalModel::query(int index) const {
  if (index < 0 || index >= static_cast<int>(queries_.size())) return nullptr;
  return &queries_[static_cast<std::size_t>(index)];
}

// The draw starts empty; the draw field may have reported its kept text before the page was
// laid out, and that text is what the field shows, so it stays.
void StatsVerticalModel::init() { emit codeChanged(); }

void StatsVerticalModel::clearQueries() {
  // Raised before the signal, so whoever reacts to it already sees the new serial.
  ++serial_;
  queries_.clear();
  emit cardsChanged();
}

void StatsVerticalModel::onChangeCode(const QString& text) {
  // The queries go even when the text is the same; only codeChanged is held back.
  clearQueries();
  if (code_ == text) return;
  code_ = text;
  emit codeChanged();
}

void StatsVerticalModel::onCheckChanged(int index, bool on) {
  if (index < 0 || index >= static_cast<int>(flags_.size())) return;
  clearQueries();
  flags_[static_cast<std::size_t>(index)] = on;
  emit flagsChanged();
}

void StatsVerticalModel::calc() {
  // Clears by hand rather than through clearQueries(), so that cardsChanged is emitted once, when
  // the new queries are complete.
  ++serial_;
  queries_.clear();
  Json flags = Json::array();
  for (bool f : flags_) flags.push_back(f);
  for (const FileCode& file : files_.entries()) {
    queries_.push_back(VerticalQuery{file.toMap(), wire::ToStd(code_), Index(game_), flags});
  }
  emit cardsChanged();
}

StatsVerticalDataModel::StatsVerticalDataModel(QObject* parent) : BaseModel(parent) {}

Session& StatsVerticalDataModel::session() { return SessionOrPublished(session_); }

void StatsVerticalDataModel::setSource(StatsVerticalModel* source) {
  if (source_ == source) return;
  source_ = source;
  emit sourceChanged();
}

void StatsVerticalDataModel::setIndex(int index) {
  if (index_ == index) return;
  index_ = index;
  emit sourceChanged();
}

QVariantList StatsVerticalDataModel::hits() const {
  QVariantList out;
  // Above kLineLimit lines the list stays empty, while hitCount() still tells the full number.
  if (!lineOffered()) return out;
  out.reserve(static_cast<qsizetype>(hits_.size()));
  for (double h : hits_) out.append(h);
  return out;
}

QVariantList StatsVerticalDataModel::tallies() const {
  QVariantList out;
  for (const auto& [key, lengths] : group_.s) {
    QVariantList entries;
    for (const auto& [length, count] : lengths) {
      entries.append(
          QVariantMap{{QStringLiteral("length"), length}, {QStringLiteral("count"), count}});
    }
    out.append(QVariantMap{{QStringLiteral("key"), key}, {QStringLiteral("lengths"), entries}});
  }
  return out;
}

QColor StatsVerticalDataModel::color() const { return randomColor(index_ + 1); }

qint64 StatsVerticalDataModel::runValue(int i) const {
  return i >= 0 && i < runCount() ? group_.h[static_cast<std::size_t>(i)] : 0;
}

qint64 StatsVerticalDataModel::runLength(int i) const {
  return i >= 0 && i < runCount() ? group_.c[static_cast<std::size_t>(i)] : 0;
}

void StatsVerticalDataModel::init() {
  // started_ is set only once a query has been found, so a call that came too early can be
  // repeated; after that the card does not send again.
  if (started_ || !source_) return;
  const VerticalQuery* query = source_->query(index_);
  if (!query) return;
  started_ = true;
  // Noted at sending time and kept in the callback, because source_ may have moved on, or be gone,
  // when the reply comes.
  const quint64 serial = source_->serial();
  setBusy(true);
  session().statsVertical(*query, this, [this, serial](Outcome<VerticalResultRpc> reply) {
    // A card whose query was replaced keeps nothing of a late reply.
    if (!source_ || source_->serial() != serial) return;
    setBusy(false);
    if (!reply.ok()) {
      setError();
      emit changed();
      return;
    }
    apply(reply.value());
  });
}

void StatsVerticalDataModel::apply(const VerticalResultRpc& reply) {
  // Old content goes first, so a reply with neither an error nor a result leaves an empty card
  // without an error.
  hits_.clear();
  group_ = {};
  loaded_ = false;
  clearError();
  if (reply.error) {
    setError(reply.error->message);
  } else if (reply.result) {
    try {
      // Parsed into a local first: a reply that throws halfway does not leave a partly filled
      // card.
      VerticalResult result = VerticalResult::fromMap(*reply.result);
      hits_.assign(result.h.begin(), result.h.end());
      group_ = std::move(result.v);
      loaded_ = true;
    } catch (const Error& e) {
      qWarning("vertical statistics: unreadable reply: %s", e.what());
      hits_.clear();
      group_ = {};
      setError();
    }
  }
  emit changed();
}

}  // namespace kelto::app
