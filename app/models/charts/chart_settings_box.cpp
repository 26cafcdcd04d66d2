/*
 * Gives the chart models of one Storage a common Box and lets them wait for a single read of it.
 * load() queues its callers in waiters_ while that read is out, and put() queues its writes in
 * pending_puts_. When the read ends, the writes are applied first and the waiters run afterwards,
 * in the order they came.
 */
#include "models/charts/chart_settings_box.h"

#include <QLoggingCategory>
#include <QTimer>

#include "services/settings_key.h"

namespace kelto::app {

namespace {

Q_LOGGING_CATEGORY(lcChartBox, "kelto.charts.box")

}  // namespace

ChartSettingsBox::ChartSettingsBox(Storage& storage)
    : QObject(&storage), box_(storage, QString::fromLatin1(SettingsKey::kBoxChartSet), this) {}

ChartSettingsBox& ChartSettingsBox::of(Storage& storage) {
  if (auto* box = storage.findChild<ChartSettingsBox*>(QString(), Qt::FindDirectChildrenOnly)) {
    return *box;
  }
  return *new ChartSettingsBox(storage);
}

void ChartSettingsBox::load(QObject* context, std::function<void(bool ok)> done) {
  if (loaded_) {
    QTimer::singleShot(0, context ? context : this, [done = std::move(done)] { done(true); });
    return;
  }
  waiters_.push_back({context, std::move(done)});
  if (loading_) return;
  loading_ = true;
  box_.init([this](Outcome<Unit> read) {
    loading_ = false;
    loaded_ = read.ok();
    if (!read.ok()) qCWarning(lcChartBox) << "chart settings unreadable:" << read.error();
    for (auto& [key, value] : pending_puts_) box_.put(key, std::move(value));
    pending_puts_.clear();
    // Moved to a local list because a waiter may call load() again, which could change waiters_
    // during the loop.
    std::vector<Waiter> waiters = std::move(waiters_);
    waiters_.clear();
    for (Waiter& w : waiters) {
      if (w.context) w.done(loaded_);
    }
  });
}

void ChartSettingsBox::put(const QString& key, Json value) {
  if (loading_) {
    pending_puts_.emplace_back(key, std::move(value));
    return;
  }
  box_.put(key, std::move(value));
}

}  // namespace kelto::app
