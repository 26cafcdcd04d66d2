/*
 * Feeds the notice bar and the news banner from the session. A successful reply is filtered
 * against the clock at the time it arrives; NoticeModel then draws one notice at random, while
 * BannerModel keeps every valid item. The notice timer repeats, whereas the banner is scheduled
 * for one further load. A failed reply returns before anything is touched, so the shown content
 * stays.
 */
#include "models/home/message_models.h"

#include <QLoggingCategory>

#include "models/home/version_model.h"
#include "services/app_clock.h"
#include "services/platform.h"
#include "services/qml_singletons.h"
#include "services/session.h"
#include "services/view_helpers.h"

namespace kelto::app {

namespace {

Q_LOGGING_CATEGORY(lcMessages, "kelto.messages")

}  // namespace

std::vector<Notice> ShowableNotices(const std::vector<Notice>& notices, const SemVer& version,
                                    const QDateTime& now) {
  std::vector<Notice> out;
  for (const Notice& n : notices) {
    if (n.shownFor(version, now)) out.push_back(n);
  }
  return out;
}

NoticeModel::NoticeModel(QObject* parent)
    : BaseModel(parent), generator_(QRandomGenerator::global()->generate()) {
  connect(&timer_, &QTimer::timeout, this, &NoticeModel::update);
}

// Delegates to the other constructor so that the timer connection and the random seeding happen
// here too.
NoticeModel::NoticeModel(Session& session, QObject* parent) : NoticeModel(parent) {
  session_ = &session;
}

Session& NoticeModel::session() { return SessionOrPublished(session_); }

void NoticeModel::setSeed(int seed) {
  seed_ = seed;
  // Restarts the sequence, so the same seed and the same replies give the same picks. A negative
  // seed wraps: -1 becomes 4294967295.
  generator_.seed(static_cast<quint32>(seed));
  emit seedChanged();
}

void NoticeModel::start() {
  timer_.start(AppClock::Interval(kReloadMs));
  update();
}

void NoticeModel::update() {
  session().notice(this, [this](Outcome<std::vector<Notice>> reply) {
    if (!reply.ok()) {
      qCInfo(lcMessages) << "notices unavailable:" << reply.error();
      return;
    }
    const std::vector<Notice> showable =
        ShowableNotices(reply.value(), AppSemVer(), AppClock::Now());
    if (showable.empty()) {
      notice_.reset();
    } else {
      // bounded(n) excludes n, so three showable notices give an index from 0 to 2. The empty case
      // is handled above because there would be no element to index.
      notice_ = showable[generator_.bounded(static_cast<quint32>(showable.size()))];
    }
    emit noticeChanged();
  });
}

bool NoticeModel::open() const { return notice_ && OpenUrl(notice_->u); }

BannerModel::BannerModel(QObject* parent) : BaseModel(parent) {}

BannerModel::BannerModel(Session& session, QObject* parent) : BannerModel(parent) {
  session_ = &session;
}

Session& BannerModel::session() { return SessionOrPublished(session_); }

void BannerModel::start() {
  // A repeated start() must not load again or queue another delayed reload.
  if (started_) return;
  started_ = true;
  update();
  QTimer::singleShot(AppClock::Interval(kReloadMs), this, &BannerModel::update);
}

void BannerModel::update() {
  session().news(this, [this](Outcome<std::vector<News>> reply) {
    if (!reply.ok()) {
      qCInfo(lcMessages) << "news unavailable:" << reply.error();
      return;
    }
    const QDateTime now = AppClock::Now();
    // news_ and items_ are cleared and filled together, so an index into the items QML sees is
    // also the index open() uses in news_.
    news_.clear();
    items_.clear();
    for (const News& n : reply.value()) {
      if (!n.validAt(now)) continue;
      news_.push_back(n);
      items_.append(
          QVariantMap{{QStringLiteral("title"), n.t},
                      {QStringLiteral("url"), n.u},
                      {QStringLiteral("image"), !n.i.isEmpty()},
                      {QStringLiteral("source"), FaviconSource(session().server(), n.i)}});
    }
    emit itemsChanged();
  });
}

bool BannerModel::open(int index) const {
  // The index comes from QML and may be negative or stale after a reload has shortened the list.
  if (index < 0 || index >= static_cast<int>(news_.size())) return false;
  const QString& url = news_[static_cast<size_t>(index)].u;
  return !url.isEmpty() && OpenUrl(url);
}

}  // namespace kelto::app
