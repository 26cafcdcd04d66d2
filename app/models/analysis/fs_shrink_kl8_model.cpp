/*
 * Keeps a set of chosen numbers and a play size, derives from them the guarantees that can be
 * asked for, and sends the selected one to the session as a reduction. Input enters through
 * setPad(), which rebuilds the chosen numbers and then the options; a change of method or the
 * arriving table list goes through the same updateMm(). init() has to run before numbers can be
 * kept, because save() writes nothing until the box has loaded. request() lets one reduction run
 * at a time, with the busy flag and the tick timer covering the wait.
 */
#include "models/analysis/fs_shrink_kl8_model.h"

#include <algorithm>
#include <utility>

#include "lib/json.h"
#include "services/qml_singletons.h"
#include "services/session.h"
#include "services/settings_key.h"
#include "services/storage.h"
#include "services/utils.h"
#include "wire/game_id.h"
#include "wire/tool_records.h"
#include "wire/wire.h"

namespace kelto::app {

namespace {

constexpr int kSaveDelayMs = 300;
const char* const kChecked = "red_checked";

}  // namespace

FsShrinkKl8Model::FsShrinkKl8Model(QObject* parent, Session* session, Storage* storage)
    : BaseModel(parent), session_(session), storage_(storage) {
  // Starting a running timer restarts it, so a burst of pad changes ends in one write.
  save_timer_.setSingleShot(true);
  save_timer_.setInterval(kSaveDelayMs);
  connect(&save_timer_, &QTimer::timeout, this, &FsShrinkKl8Model::save);
  tick_.setInterval(1000);
  connect(&tick_, &QTimer::timeout, this, [this] {
    // The seconds are read from clock_ and not counted per tick, so a late tick does not make them
    // drift.
    elapsed_ = static_cast<int>(clock_.elapsed() / 1000);
    emit elapsedChanged();
  });
}

FsShrinkKl8Model::~FsShrinkKl8Model() {
  // The box has no owner, so this last write outlives the page.
  save();
}

Session& FsShrinkKl8Model::session() { return SessionOrPublished(session_); }
Storage& FsShrinkKl8Model::storage() { return StorageOrPublished(storage_); }

void FsShrinkKl8Model::setRandom(bool random) {
  if (random == random_) return;
  random_ = random;
  updateMm();
}

QStringList FsShrinkKl8Model::options() const {
  QStringList out;
  for (const RangeInt& r : options_) out.append(QStringLiteral("中%1保%2").arg(r.n).arg(r.x));
  return out;
}

void FsShrinkKl8Model::select(int index) {
  if (index < 0 || index >= static_cast<int>(options_.size()) || index == selected_) return;
  selected_ = index;
  emit changed();
}

QString FsShrinkKl8Model::ticket() const {
  QStringList texts;
  for (int n : chosen_) texts.append(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
  return texts.join(u' ');
}

// Fewer than two numbers offer nothing. By the random method, pick 6 with 4 numbers gives m = 4
// and so the pairs 6/3, 6/2 and 6/1, while pick 1 gives none. The table method needs an exact key
// match and otherwise returns an empty list.
std::vector<RangeInt> FsShrinkKl8Model::Options(bool random, int pick, int count,
                                                const ShrinkList& table) {
  std::vector<RangeInt> out;
  if (count <= 1) return out;
  if (random) {
    const int m = std::min(pick, count);
    for (int c = m - 1; c >= 1; --c) out.push_back(RangeInt{pick, c});
    return out;
  }
  const QString key = ShrinkListKey(table, true, pick, count);
  for (const auto& [name, ranges] : table) {
    if (name == key) return ranges;
  }
  return out;
}

// Has to follow a change of random_, pick_, chosen_ or table_. Index 0 is set even when no option
// is left, so selected_ must be checked against options_ before use, as request() does.
void FsShrinkKl8Model::updateMm() {
  options_ = Options(random_, pick_, count(), table_);
  selected_ = 0;
  emit changed();
}

void FsShrinkKl8Model::init() {
  session().shrinkList(this, [this](Outcome<ShrinkList> list) {
    if (!list.ok()) return;  // the table method then offers nothing
    table_ = std::move(list).value();
    updateMm();
  });
  box_ = std::make_unique<Box>(storage(), QString::fromLatin1(SettingsKey::kBoxKl8Follow), nullptr);
  box_->init([this](Outcome<Unit> done) {
    if (!done.ok()) return;  // nothing is written over what the box may hold
    box_loaded_ = true;
    const Json* kept = box_->get(QString::fromLatin1(kChecked));
    std::vector<bool> stored(flags_.size(), false);
    // A kept value of another type or length counts as no numbers, and an entry that is not a
    // boolean as not chosen.
    if (kept && kept->is_array() && kept->size() == stored.size()) {
      for (std::size_t i = 0; i < stored.size(); ++i) {
        stored[i] = (*kept)[i].is_boolean() && (*kept)[i].get<bool>();
      }
    }
    // Set ahead of both paths below, because save() compares the pad with it to decide whether a
    // write is needed.
    saved_ = stored;
    // setPad() starts no timer while the box is unloaded, so the write of those early picks is
    // started here.
    if (!chosen_.empty()) {
      // Picked before the box answered: those picks win.
      save_timer_.start();
      return;
    }
    QVariantList flags;
    for (bool f : stored) flags.append(f);
    emit restore(flags);
  });
}

// A short list leaves the remaining numbers unchosen, and flags beyond the 80th are ignored.
void FsShrinkKl8Model::setPad(int pick, const QVariantList& flags) {
  std::vector<bool> next(flags_.size(), false);
  for (qsizetype i = 0; i < flags.size() && i < static_cast<qsizetype>(next.size()); ++i) {
    next[static_cast<std::size_t>(i)] = flags[i].toBool();
  }
  if (box_loaded_) save_timer_.start();
  flags_ = std::move(next);
  chosen_.clear();
  for (std::size_t i = 0; i < flags_.size(); ++i) {
    // Flag 0 is number 1, and scanning upwards keeps chosen_ in ascending order.
    if (flags_[i]) chosen_.push_back(static_cast<int>(i) + 1);
  }
  pick_ = std::clamp(pick, 1, 20);
  updateMm();
}

void FsShrinkKl8Model::save() {
  save_timer_.stop();
  if (!box_ || !box_loaded_ || flags_ == saved_) return;
  saved_ = flags_;
  Json flags = Json::array();
  for (bool f : flags_) flags.push_back(f);
  box_->put(QString::fromLatin1(kChecked), std::move(flags));
}

void FsShrinkKl8Model::request(const QString& basket) {
  if (busy()) return;
  if (chosen_.empty()) {
    emit message(QStringLiteral("⚠ 至少选择一个号码"));
    return;
  }
  // Only the random method is held to the limit. With play 6, 32 numbers make 906192 combinations
  // and pass, while 33 make 1107568 and are refused.
  const mpz_class total = combineBig(count(), pick_);
  if (random_ && (total > static_cast<long>(kRandomLimit) || total <= 0)) {
    emit message(QStringLiteral("⚠ 原单总注数过大，计算时间太久，暂不支持"));
    return;
  }
  if (selected_ < 0 || selected_ >= static_cast<int>(options_.size())) {
    emit message(QStringLiteral("🚧 暂不支持"));
    return;
  }
  const RangeInt& h = options_[static_cast<std::size_t>(selected_)];
  // Play 6 with 1 and 7 chosen builds the text "6|01 07" before it goes through ToStd().
  const ShrinkQuery query{Json::array({wire::ToStd(QString::number(pick_) + u'|' + ticket())}),
                          h.toMap(), Index(ID::IdKl8), wire::ToStd(basket), random_};
  clearError();
  setBusy(true);
  clock_.start();
  elapsed_ = 0;
  emit elapsedChanged();
  tick_.start();
  session().Shrink(query, this, [this](Outcome<RpcResult> reply) {
    tick_.stop();
    setBusy(false);
    QString failure;
    if (!reply.ok()) {
      failure = FailedRequestText();
    } else if (reply.value().error) {
      failure = reply.value().error->message;
    } else {
      if (reply.value().result) emit reduced();
      return;
    }
    setError(failure);
    emit message(failure);
  });
}

}  // namespace kelto::app
