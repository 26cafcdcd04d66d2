/*
 * Keeps the list of media sets of one game, the form from which new sets are made, and the
 * requests that turn sets into tickets. init() opens the game's stored box, and load() then fills
 * the form and the list from it, or the list from defaults(). addQ() and removeQ() change the list
 * and write it back whole; queryCode() sends the whole list for copying or saving, while
 * queryCard() sends one set for one card. The game classes at the end differ in bounds, defaults
 * and the way newPick() builds a set.
 */
#include "models/media/media_model.h"

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QUuid>
#include <array>

#include "lib/error.h"
#include "models/shell/model_singletons.h"
#include "models/shell/settings_model.h"
#include "services/device_data.h"
#include "services/qml_singletons.h"
#include "services/session.h"
#include "services/settings_key.h"
#include "services/storage.h"
#include "services/utils.h"
#include "wire/wire.h"

namespace kelto::app {
namespace {

Q_LOGGING_CATEGORY(lcMedia, "kelto.media")

using media::MediaSet;
using media::RandSet;

// Offset of the Unix epoch from 1582-10-15 in 100-ns ticks.
constexpr quint64 kGregorianOffset = 0x01B21DD213814000ULL;

// A whole number of the text, or nothing.
std::optional<int> WholeNumber(const QString& text) {
  bool ok = false;
  const int n = text.trimmed().toInt(&ok);
  if (!ok) return std::nullopt;
  return n;
}

}  // namespace

// Builds a version 1 (time-based) UUID from the clock, a random clock sequence and a random node,
// both drawn once per process. The static `last` has no lock, so calls belong on one thread.
QString TimeUuid() {
  static quint64 last = 0;
  // 14 random bits under the two variant bits 10, so the value lies between 0x8000 and 0xBFFF.
  static const quint16 clock_seq =
      static_cast<quint16>((QRandomGenerator::system()->generate() & 0x3FFF) | 0x8000);
  static const std::array<uchar, 6> node = [] {
    std::array<uchar, 6> n{};
    for (uchar& b : n) b = static_cast<uchar>(QRandomGenerator::system()->bounded(256));
    n[0] |= 0x01;  // not a hardware address
    return n;
  }();
  // One millisecond is 10000 ticks of 100 ns.
  quint64 now = static_cast<quint64>(QDateTime::currentMSecsSinceEpoch()) * 10000 +
                kGregorianOffset;
  // The clock only moves in steps of 10000 ticks and may be set back. Taking last + 1 then keeps
  // the ids of this process distinct: a second call in the same millisecond gets the next tick.
  if (now <= last) now = last + 1;
  last = now;
  // The tick count is split low 32 bits first, then the middle 16, then the top 12 with the
  // version number 1 above them.
  const QUuid id(static_cast<uint>(now & 0xFFFFFFFF), static_cast<ushort>((now >> 32) & 0xFFFF),
                 static_cast<ushort>(((now >> 48) & 0x0FFF) | 0x1000),
                 static_cast<uchar>(clock_seq >> 8), static_cast<uchar>(clock_seq & 0xFF), node[0],
                 node[1], node[2], node[3], node[4], node[5]);
  return id.toString(QUuid::WithoutBraces);
}

// ---- MediaSetList

int MediaSetList::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : count();
}

QVariant MediaSetList::data(const QModelIndex& index, int role) const {
  // Rejects invalid and out-of-range indexes, so the row can be used on sets_ unchecked below.
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
    return {};
  }
  const MediaSet& set = sets_[static_cast<size_t>(index.row())];
  switch (role) {
    case KeyRole:
      return set.key;
    case SeedRole:
      return set.s;
    case TagRole:
      return set.tag();
    case KindRole:
      return set.r.t;
    case IssueRole:
      return set.i;
    default:
      return {};
  }
}

QHash<int, QByteArray> MediaSetList::roleNames() const {
  return {{KeyRole, "key"}, {SeedRole, "seed"}, {TagRole, "tag"}, {KindRole, "kind"},
          {IssueRole, "issue"}};
}

// The pointer leads into sets_, so it must not be held across reset(), append() or remove().
MediaSet* MediaSetList::find(const QString& key) {
  for (MediaSet& set : sets_) {
    if (set.key == key) return &set;
  }
  return nullptr;
}

void MediaSetList::reset(std::vector<MediaSet> sets) {
  beginResetModel();
  sets_ = std::move(sets);
  endResetModel();
  emit countChanged();
}

void MediaSetList::append(MediaSet set) {
  const int row = count();
  beginInsertRows({}, row, row);
  sets_.push_back(std::move(set));
  endInsertRows();
  emit countChanged();
}

bool MediaSetList::remove(const QString& key) {
  bool removed = false;
  // Goes from the back so that an erased row does not shift those still to be checked: with
  // matches at rows 1 and 3, row 3 goes first and row 1 keeps its number.
  for (int row = count() - 1; row >= 0; --row) {
    if (sets_[static_cast<size_t>(row)].key != key) continue;
    beginRemoveRows({}, row, row);
    sets_.erase(sets_.begin() + row);
    endRemoveRows();
    removed = true;
  }
  if (removed) emit countChanged();
  return removed;
}

// ---- MediaModel

MediaModel::MediaModel(ID game, std::vector<int> co, std::vector<Bound> co_bounds, int num,
                       QObject* parent)
    : BaseModel(parent), co_(std::move(co)), num_(num), game_(game),
      co_bounds_(std::move(co_bounds)) {}

MediaModel::~MediaModel() = default;

void MediaModel::setServices(Session* session, Storage* storage, SettingsModel* settings,
                             const DeviceData* device) {
  session_ = session;
  storage_ = storage;
  settings_ = settings;
  device_ = device;
}

Session& MediaModel::session() { return SessionOrPublished(session_); }

void MediaModel::setGameIndex(int game) {
  // init() has picked the storage key from game_ by then, so a later change would mix the lists of
  // two games.
  if (started_) return;
  if (std::optional<ID> id = GameFromIndex(game); id && *id != game_) {
    game_ = *id;
    notify();
  }
}

QVariantList MediaModel::coList() const {
  QVariantList out;
  for (int v : co_) out.append(v);
  return out;
}

QVariantList MediaModel::rangeList() const {
  QVariantList out;
  for (const RangeInt& r : ranges_) out.append(QVariantMap{{"n", r.n}, {"x", r.x}});
  return out;
}

// Starts two independent requests, the stored box and the latest draw. Only the box decides when
// the model is ready; the draw check just sets drawless_ and draws_checked_.
void MediaModel::init() {
  if (started_) return;
  started_ = true;
  if (fixed_num_ > 0) num_ = fixed_num_;
  box_ = std::make_unique<Box>(StorageOrPublished(storage_), SettingsKey::seededSet(game_), this);
  setBusy(true);
  box_->init([this](Outcome<Unit> read) {
    if (!read.ok()) {
      qCWarning(lcMedia) << "media box unreadable:" << read.error();
      emit message(read.error());
    }
    // Runs after a failed read too, so that the page still gets the default sets and leaves the
    // busy state.
    load(read.ok());
  });
  // The latest draw: the server answers none for a game without draws.
  session().lastCode(QString::number(Index(game_)), 0, this,
                     [this](Outcome<std::vector<LastCode>> reply) {
                       // A failed check leaves the cards, which then show their own errors.
                       if (!reply.ok()) {
                         qCDebug(lcMedia) << "latest draw unavailable:" << reply.error();
                       }
                       // Only a successful, empty answer counts as a game without draws; a failed
                       // check does not.
                       drawless_ = reply.ok() && reply.value().empty();
                       draws_checked_ = true;
                       notify();
                     });
}

void MediaModel::load(bool read_ok) {
  if (read_ok) {
    try {
      if (std::optional<qint64> s = box_->getInt(QStringLiteral("seed"))) seed_ = *s;
      // A game with a fixed count ignores the stored one; init() has already set num_.
      if (std::optional<qint64> n = box_->getInt(QStringLiteral("num")); n && fixed_num_ == 0) {
        num_ = static_cast<int>(*n);
      }
    } catch (const Error& e) {
      qCWarning(lcMedia) << "media box field:" << e.what();
    }
    if (const Json* stored = box_->get(QStringLiteral("q")); stored && stored->is_array()) {
      std::vector<MediaSet> sets;
      for (const Json& item : *stored) {
        // The try sits inside the loop so that an unreadable set costs only itself and the rest of
        // the list is kept.
        try {
          MediaSet set = MediaSet::fromMap(item);
          // Each loaded set gets a new key, so keys identify sets within one run and are not to be
          // remembered across runs.
          set.key = TimeUuid();
          sets.push_back(std::move(set));
        } catch (const Error& e) {
          qCWarning(lcMedia) << "media set skipped:" << e.what();
        }
      }
      sets_.reset(std::move(sets));
    }
  }
  notify();
  // Hook for the fields of a single game. The base version does nothing; MediaModelZc14 reads its
  // two pool counts here.
  if (read_ok) readStored(*box_);
  // Covers a failed read, a box without a list, a list with no readable set and a list stored
  // empty. So a user who removes every set finds the defaults again at the next start. The
  // defaults are not written here; they reach storage with the next addQ() or removeQ().
  if (sets_.count() == 0) {
    std::vector<MediaSet> sets;
    for (const Default& d : defaults()) {
      MediaSet set;
      set.s = d.s;
      set.r.c = 1;
      set.r.n = d.n;
      set.r.v = d.v;
      set.r.t = 0;
      set.key = uuid();
      sets.push_back(std::move(set));
    }
    sets_.reset(std::move(sets));
  }
  ready_ = true;
  setBusy(false);
  notify();
}

void MediaModel::readStored(const Box&) {}

// Before init() there is no box, and the value then lives in the member only.
void MediaModel::storeInt(const char* key, qint64 value) {
  if (box_) box_->put(QString::fromLatin1(key), Json(value));
}

void MediaModel::setNum(int num) {
  num_ = num;
  storeInt("num", num);
  notify();
}

// Text that is not a whole number above 0 leaves the old seed in place. The seed applies to sets
// added later, as addQ() copies it into the new set.
void MediaModel::changeSeed(const QString& text) {
  bool ok = false;
  const qint64 n = text.trimmed().toLongLong(&ok);
  if (!ok || n <= 0) return;
  seed_ = n;
  storeInt("seed", n);
}

// Takes any whole number; games with limits on the count bring their own version.
void MediaModel::changeCoNum(const QString& text) {
  if (std::optional<int> n = WholeNumber(text)) setNum(*n);
}

// Unusable input is replaced rather than refused: with the first Ssq bound (1 to 32, fallback 9),
// "12" is taken, while "33" and "abc" both give 9. Games without positions have empty lists, so
// every index returns early.
void MediaModel::changeCo(int index, const QString& text) {
  if (index < 0 || index >= static_cast<int>(co_.size()) ||
      index >= static_cast<int>(co_bounds_.size())) {
    return;
  }
  const Bound& b = co_bounds_[static_cast<size_t>(index)];
  const std::optional<int> n = WholeNumber(text);
  co_[static_cast<size_t>(index)] = n && *n >= b.lo && *n <= b.hi ? *n : b.fallback;
  notify();
}

void MediaModel::changeShowQ() {
  show_q_ = !show_q_;
  notify();
}

// newPick() of the P3 and Kl8 models reads this value to choose the form of the next set.
void MediaModel::onChangeCt(int ct) {
  ct_ = ct;
  notify();
}

void MediaModel::updateIssue(qint64 issue) {
  // The issue chooser reports 0 when no issue is chosen; the last real issue then stays in use.
  if (issue > 0) issue_ = issue;
  notify();
}

void MediaModel::changeRange(int which, int n, int x) {
  // A range must satisfy 1 <= n <= x, otherwise the old one stays. Games without ranges refuse
  // every `which`.
  if (which < 0 || which >= static_cast<int>(ranges_.size()) || n < 1 || x < n) return;
  ranges_[static_cast<size_t>(which)] = {n, x};
  notify();
}

RandSet MediaModel::newPick() const {
  RandSet r;
  r.n = num_;
  r.v = co_;  // a copy: later edits of the form leave the set alone
  return r;
}

void MediaModel::addQ() {
  MediaSet set;
  set.s = seed_;
  set.r = newPick();
  set.r.c = 1;
  set.key = uuid();
  sets_.append(std::move(set));
  notify();
  writeList();
}

// An unknown key changes nothing and causes no write.
void MediaModel::removeQ(const QString& key) {
  if (!sets_.remove(key)) return;
  notify();
  writeList();
}

// Stores the complete list under "q" each time, so an entry is never patched in place. A failed
// write is reported, but the list in memory keeps the change.
void MediaModel::writeList() {
  if (!box_) return;
  Json list = Json::array();
  for (const MediaSet& set : sets_.sets()) list.push_back(set.toMap());
  box_->put(QStringLiteral("q"), std::move(list), [this](Outcome<Unit> written) {
    if (!written.ok()) emit message(written.error());
  });
}

// Asks for the tickets of all sets at the current issue. `done` gets the lines, or nothing after a
// failure that has already been reported through message(), so callers just return on an empty
// value. `zsm` selects the form, both in the request and when the lines are read.
void MediaModel::queryCode(bool zsm, std::function<void(std::optional<QStringList>)> done) {
  media::QueryCode query;
  query.i = issue_;
  query.q = sets_.sets();
  query.r = zsm;
  const QString body = wire::ToQ(query.toMap().dump());
  session().queryToolsApi(
      QStringLiteral("media/create/") + QString::number(gameIndex()), body, this,
      [this, zsm, done = std::move(done)](Outcome<RpcResult> reply) {
        if (!reply.ok()) {
          emit message(FailedRequestText());
          done(std::nullopt);
          return;
        }
        const RpcResult& rpc = reply.value();
        if (rpc.error) {
          emit message(rpc.error->message);
          done(std::nullopt);
          return;
        }
        QStringList lines;
        try {
          for (const media::CodeResult& line : media::CodeResults(rpc.result.value_or(Json()))) {
            lines.append(zsm ? line.zsm() : line.c);
          }
        } catch (const Error& e) {
          emit message(FailedRequestText());
          qCWarning(lcMedia) << "unreadable ticket list:" << e.what();
          // Lines read before the bad one are dropped with the rest, so a partial ticket list is
          // not copied or saved.
          done(std::nullopt);
          return;
        }
        done(lines);
      });
}

void MediaModel::copyCodes() {
  queryCode(false, [this](std::optional<QStringList> lines) {
    if (!lines) return;
    QGuiApplication::clipboard()->setText(lines->join(u'\n'));
    emit message(QStringLiteral("复制完毕!"));
  });
}

void MediaModel::saveCodes() {
  queryCode(true, [this](std::optional<QStringList> lines) {
    if (!lines) return;
    // Settings passed to setServices() win over the published ones.
    SettingsModel* settings = settings_ ? settings_ : PublishedSettings();
    if (!settings) {
      emit message(QStringLiteral("保存失败"));
      return;
    }
    try {
      const QString name = settings->files().newFilterFileName(
          game_, lines->size(), QString(), QStringLiteral(".zsm"), issue_);
      const QString path = settings->files().saveFile(name, lines->join(u'\n'));
      emit message(QStringLiteral("保存完毕!\n") + path);
    } catch (const Error& e) {
      emit message(QStringLiteral("保存失败: ") + QString::fromUtf8(e.what()));
    }
  });
}

// Failures go to `done` and not to message(), because each card shows its own error. For an
// unknown key `done` runs before this method returns, so the caller's state must be set up before
// the call.
void MediaModel::queryCard(const QString& key, qint64 issue, QObject* context,
                           std::function<void(Outcome<Rpc<media::Result>>)> done) {
  MediaSet* set = sets_.find(key);
  if (!set) {
    done(Failure{FailedRequestText()});
    return;
  }
  // Must come before toMap(), which puts the issue into the request. The set in the list is
  // changed itself, so queryCode() and writeList() see this issue as well.
  set->i = issue;
  const QString body = wire::ToQ(set->toMap().dump());
  session().queryToolsApi(
      QStringLiteral("media/") + QString::number(gameIndex()), body, context,
      [done = std::move(done)](Outcome<RpcResult> reply) {
        if (!reply.ok()) {
          done(Failure{reply.error()});
          return;
        }
        // An error sent by the server travels inside a successful outcome, which lets the card
        // show its text; only a failed request or an unreadable result becomes a Failure.
        Rpc<media::Result> out;
        out.error = reply.value().error;
        if (!out.error && reply.value().result) {
          try {
            out.result = media::Result::fromMap(*reply.value().result);
          } catch (const Error& e) {
            done(Failure{QString::fromUtf8(e.what())});
            return;
          }
        }
        done(std::move(out));
      });
}

// Gives an empty string after reporting a failure, so callers must check for it before saving.
QString MediaModel::pictureFileName(qint64 issue) {
  const DeviceData* device = device_;
  if (!device && detail::StartupSingleton::instance) {
    device = &detail::StartupSingleton::instance->device();
  }
  if (!device) {
    emit message(QStringLiteral("保存失败"));
    return {};
  }
  try {
    // The time-based id keeps names apart when the same issue is saved more than once.
    return device->fileName(
        game_, QStringLiteral("Vantrel媒体"),
        QString::number(issue) + u'_' + TimeUuid() + QStringLiteral(".png"));
  } catch (const Error& e) {
    emit message(QStringLiteral("保存失败: ") + QString::fromUtf8(e.what()));
    return {};
  }
}

// ---- The games

namespace {

using B = MediaModel::Bound;

// Each position accepts 0 to 9 and falls back to 3.
std::vector<B> Digits(int positions) { return std::vector<B>(positions, B{0, 9, 3}); }

}  // namespace

// Two zones: the first count may be 1 to 32 and starts at 9, the second 1 to 15 and starts at 3.
// The fallbacks equal the start values.
MediaModelSsq::MediaModelSsq(QObject* parent)
    : MediaModel(ID::IdSsq, {9, 3}, {{1, 32, 9}, {1, 15, 3}}, 9, parent) {}

std::vector<MediaModel::Default> MediaModelSsq::defaults() const {
  return {{{6, 3}, 3, 0}, {{9, 3}, 4, 3}, {{15, 3}, 5, 6}};
}

MediaModelDlt::MediaModelDlt(QObject* parent)
    : MediaModel(ID::IdDlt, {9, 3}, {{1, 34, 9}, {1, 9, 3}}, 9, parent) {}

std::vector<MediaModel::Default> MediaModelDlt::defaults() const {
  return {{{6, 3}, 3, 0}, {{9, 3}, 4, 3}, {{15, 3}, 5, 6}};
}

MediaModelP3::MediaModelP3(QObject* parent)
    : MediaModel(ID::IdP3, {3, 6, 9}, Digits(3), 3, parent) {
  // A fixed count makes init() set num_ and load() skip the stored "num".
  fixed_num_ = 3;
  ranges_ = {{1, 3}, {1, 3}, {1, 3}};
}

// With ct 1 the set carries ranges in place of counts, flattened as n, x per position: the initial
// ranges give v = {1, 3, 1, 3, 1, 3} with t = 1. Any other ct uses the plain form of the base
// class.
media::RandSet MediaModelP3::newPick() const {
  if (ct() != 1) return MediaModel::newPick();
  media::RandSet r;
  r.n = num_;
  for (const RangeInt& range : ranges_) {
    r.v.push_back(range.n);
    r.v.push_back(range.x);
  }
  r.t = 1;
  return r;
}

std::vector<MediaModel::Default> MediaModelP3::defaults() const {
  return {{{3, 3, 3}, 3, 0}, {{4, 4, 4}, 4, 3}, {{5, 5, 5}, 5, 6}, {{6, 6, 6}, 6, 9},
          {{3, 6, 7}, 7, 6}};
}

MediaModelP5::MediaModelP5(QObject* parent)
    : MediaModel(ID::IdP5, {3, 6, 9, 6, 3}, Digits(5), 5, parent) {
  fixed_num_ = 5;
}

std::vector<MediaModel::Default> MediaModelP5::defaults() const {
  return {{{3, 3, 3, 3, 3}, 3, 0}, {{4, 4, 4, 4, 4}, 4, 3}, {{5, 5, 5, 5, 5}, 5, 6},
          {{6, 6, 6, 6, 6}, 6, 9}, {{3, 6, 7, 6, 3}, 7, 6}};
}

// The lambda runs on the spot to build seven bounds: six plain digits and a last position that
// reaches 14. Their number must match the seven start values, as changeCo() checks an index
// against both lists.
MediaModelQxc::MediaModelQxc(QObject* parent)
    : MediaModel(ID::IdQxc, {3, 6, 9, 6, 3, 6, 3}, [] {
        std::vector<B> b = Digits(6);
        b.push_back({0, 14, 3});
        return b;
      }(), 7, parent) {
  fixed_num_ = 7;
}

std::vector<MediaModel::Default> MediaModelQxc::defaults() const {
  return {{std::vector<int>(7, 3), 3, 0}, {std::vector<int>(7, 4), 4, 3},
          {std::vector<int>(7, 5), 5, 6}, {std::vector<int>(7, 6), 6, 9},
          {{3, 6, 7, 6, 3, 6, 3}, 7, 6}};
}

MediaModelQlc::MediaModelQlc(QObject* parent) : MediaModel(ID::IdQlc, {}, {}, 9, parent) {}

// Anything outside 7 to 29 becomes 7, so "30" and "abc" both store 7 rather than keep the old
// count.
void MediaModelQlc::changeCoNum(const QString& text) {
  const std::optional<int> n = WholeNumber(text);
  setNum(n && *n >= 7 && *n <= 29 ? *n : 7);
}

media::RandSet MediaModelQlc::newPick() const {
  media::RandSet r;
  r.n = num_;
  return r;
}

std::vector<MediaModel::Default> MediaModelQlc::defaults() const {
  return {{{}, 7, 0}, {{}, 9, 3}, {{}, 12, 6}, {{}, 15, 9}};
}

MediaModelX5::MediaModelX5(QObject* parent) : MediaModel(ID::Id15x5, {}, {}, 9, parent) {}

// Same rule as the Qlc model with other limits: outside 5 to 14 the count becomes 5.
void MediaModelX5::changeCoNum(const QString& text) {
  const std::optional<int> n = WholeNumber(text);
  setNum(n && *n >= 5 && *n <= 14 ? *n : 5);
}

media::RandSet MediaModelX5::newPick() const {
  media::RandSet r;
  r.n = num_;
  return r;
}

std::vector<MediaModel::Default> MediaModelX5::defaults() const {
  return {{{}, 6, 9}, {{}, 7, 0}, {{}, 9, 3}, {{}, 12, 6}};
}

MediaModelKl8::MediaModelKl8(QObject* parent) : MediaModel(ID::IdKl8, {}, {}, 9, parent) {
  // newPick() reads ranges_[0] without a check, so this list must keep at least one entry.
  ranges_ = {{1, 6}};
}

// Unlike the Qlc and X5 models, input outside 1 to 80 is ignored and the old count stays.
void MediaModelKl8::changeCoNum(const QString& text) {
  const std::optional<int> n = WholeNumber(text);
  if (n && *n >= 1 && *n <= 80) setNum(*n);
}

// The range and ct go into every set, whatever the ct: at the start v is {1, 6}.
media::RandSet MediaModelKl8::newPick() const {
  media::RandSet r;
  r.n = num_;
  r.v = {ranges_[0].n, ranges_[0].x};
  r.t = ct();
  return r;
}

std::vector<MediaModel::Default> MediaModelKl8::defaults() const {
  return {{{}, 6, 0}, {{}, 9, 3}, {{}, 12, 6}, {{}, 15, 9}};
}

MediaModelZc14::MediaModelZc14(QObject* parent) : MediaModel(ID::IdZc14, {}, {}, 14, parent) {
  fixed_num_ = 14;
}

// Combinations of the pool: three choices for each of n3_ matches and two for each of n2_. With
// n3_ = 2 and n2_ = 3 that is 9 * 8 = 72.
qint64 MediaModelZc14::count() const {
  qint64 out = 1;
  for (int i = 0; i < n3_; ++i) out *= 3;
  for (int i = 0; i < n2_; ++i) out *= 2;
  return out;
}

// Index 2 sets n2_ and index 3 sets n3_, the places they take in v of newPick(). Together they may
// not exceed 14, and the count just typed wins: with n2_ = 8, entering 10 for n3_ lowers n2_ to 4.
// Input out of range is ignored.
void MediaModelZc14::changeCo(int index, const QString& text) {
  if (index != 2 && index != 3) return;
  const std::optional<int> n = WholeNumber(text);
  if (index == 3) {
    if (!n || *n < 0 || *n >= 14) return;
    n3_ = *n;
    if (n3_ + n2_ > 14) n2_ = 14 - n3_;
  } else {
    if (!n || *n < 0 || *n >= 15) return;
    n2_ = *n;
    if (n3_ + n2_ > 14) n3_ = 14 - n2_;
  }
  // Both are stored because the limit of 14 may have changed the other one too.
  storeInt("n2", n2_);
  storeInt("n3", n3_);
  notify();
}

media::RandSet MediaModelZc14::newPick() const {
  media::RandSet r;
  r.n = 14;
  r.v = {0, 0, n2_, n3_};
  return r;
}

// v has the layout of newPick(), so the defaults use 6 to 9 double choices and no triple ones, or
// 64 to 512 combinations by the rule of count().
std::vector<MediaModel::Default> MediaModelZc14::defaults() const {
  return {{{0, 0, 6, 0}, 14, 0}, {{0, 0, 7, 0}, 14, 3}, {{0, 0, 8, 0}, 14, 6},
          {{0, 0, 9, 0}, 14, 9}};
}

// Called by load() once the box is read. An Error ends the reading, and a count not yet read keeps
// its present value.
void MediaModelZc14::readStored(const Box& box) {
  try {
    if (std::optional<qint64> n = box.getInt(QStringLiteral("n3"))) n3_ = static_cast<int>(*n);
    if (std::optional<qint64> n = box.getInt(QStringLiteral("n2"))) n2_ = static_cast<int>(*n);
  } catch (const Error& e) {
    qCWarning(lcMedia) << "pool counts:" << e.what();
  }
  notify();
}

}  // namespace kelto::app
