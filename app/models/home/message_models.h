#pragma once

#include <QtQml/qqmlregistration.h>

#include <QDateTime>
#include <QRandomGenerator>
#include <QTimer>
#include <QVariantList>
#include <optional>
#include <vector>

#include "models/base_model.h"
#include "wire/doc_records.h"

namespace kelto::app {

class Session;

// The notices that the bar may show to `version` at `now`: those meant for the version and
// inside their validity window, in their order.
std::vector<Notice> ShowableNotices(const std::vector<Notice>& notices, const SemVer& version,
                                    const QDateTime& now);

// The notice bar of the start page: start() loads the notices at once and every 300 s
// (AppClock) and shows one of the showable ones drawn uniformly by its own generator (none
// when none is left). A failed request or an unreadable list keeps what is shown. GUI thread
// only.
class NoticeModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool shown READ shown NOTIFY noticeChanged)
  Q_PROPERTY(QString title READ title NOTIFY noticeChanged)
  Q_PROPERTY(QString text READ text NOTIFY noticeChanged)
  Q_PROPERTY(QString url READ url NOTIFY noticeChanged)
  // Restarts the generator from this seed (tests); unset: seeded at random.
  Q_PROPERTY(int seed READ seed WRITE setSeed NOTIFY seedChanged)

 public:
  static constexpr int kReloadMs = 300'000;

  explicit NoticeModel(QObject* parent = nullptr);
  NoticeModel(Session& session, QObject* parent = nullptr);

  Q_INVOKABLE void start();
  Q_INVOKABLE void update();
  // Opens the notice's link (http and https only); false when nothing was opened.
  Q_INVOKABLE bool open() const;

  bool shown() const { return notice_.has_value(); }
  QString title() const { return notice_ ? notice_->t : QString(); }
  QString text() const { return notice_ ? notice_->c : QString(); }
  QString url() const { return notice_ ? notice_->u : QString(); }
  int seed() const { return seed_; }
  void setSeed(int seed);

 signals:
  void noticeChanged();
  void seedChanged();

 private:
  Session& session();

  Session* session_ = nullptr;
  std::optional<Notice> notice_;
  QRandomGenerator generator_;
  int seed_ = 0;
  QTimer timer_;
};

// The news banner: start() loads the news at once and once more 900 s later (AppClock),
// keeping the items inside their validity window. Items are maps {title, url, image (the
// item has a picture address), source (its address through the picture route, "" when it
// is no http or https address)}. A failed request or an unreadable list keeps the items.
// GUI thread only.
class BannerModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QVariantList items READ items NOTIFY itemsChanged)

 public:
  static constexpr int kReloadMs = 900'000;

  explicit BannerModel(QObject* parent = nullptr);
  BannerModel(Session& session, QObject* parent = nullptr);

  Q_INVOKABLE void start();
  Q_INVOKABLE void update();
  // Opens the item's link (http and https only); false when nothing was opened.
  Q_INVOKABLE bool open(int index) const;

  QVariantList items() const { return items_; }

 signals:
  void itemsChanged();

 private:
  Session& session();

  Session* session_ = nullptr;
  std::vector<News> news_;
  QVariantList items_;
  bool started_ = false;
};

}  // namespace kelto::app
