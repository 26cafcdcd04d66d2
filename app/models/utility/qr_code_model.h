#pragma once

#include <QtQml/qqmlregistration.h>

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>
#include <vector>

#include "models/base_model.h"
#include "models/shell/settings_model.h"

namespace kelto::app {

class Storage;

// One text of the QR code maker's history and when it was entered.
struct QrEntry {
  QString text;
  QDateTime time;

  bool operator==(const QrEntry&) const = default;
};

// The stored form: a JSON array of {"s": text, "t": ISO-8601 local time with milliseconds}.
QString QrHistoryToJson(const std::vector<QrEntry>& history);
// Entries whose "s" is no text or whose "t" is no date-time are skipped; none when the text is
// no JSON array.
std::optional<std::vector<QrEntry>> QrHistoryFromJson(const QString& text);

// The history of the QR code maker (Storage key "qr", newest first, at most 11 after an
// insertion) and the saving of its codes. GUI thread only.
class QrCodeModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  // {text, time (formatDateTime)} per entry, newest first.
  Q_PROPERTY(QVariantList history READ historyList NOTIFY historyChanged)
  Q_PROPERTY(int count READ count NOTIFY historyChanged)
  // Where "分享" saves (<path.external.files>/二维码/<yyyy-MM>); the published settings when
  // not set.
  Q_PROPERTY(SettingsModel* settings MEMBER settings_)

 public:
  static constexpr const char* kKey = "qr";
  static constexpr int kKept = 11;
  using Clock = std::function<QDateTime()>;

  explicit QrCodeModel(QObject* parent = nullptr);
  QrCodeModel(Storage& storage, QObject* parent = nullptr);

  void setClock(Clock clock) { clock_ = std::move(clock); }
  const std::vector<QrEntry>& history() const { return history_; }

  // Reads the stored history; it replaces the page's when there is one.
  Q_INVOKABLE void load();
  // The field's listener (every change, cursor moves too): an empty text changes nothing;
  // above 10 entries the oldest is dropped (in memory only); a text other than the newest
  // entry's is put in front and the history stored.
  Q_INVOKABLE void textChanged(const QString& text);
  // Removes the entry and stores the history.
  Q_INVOKABLE void remove(int index);
  // Writes the code's PNG as 二维码_<local time, ":" as "-">.png into the settings' folder
  // "二维码"; the text to show: the path, or why nothing was written.
  Q_INVOKABLE QString share(const QByteArray& png);

  int count() const { return static_cast<int>(history_.size()); }
  QVariantList historyList() const;

 signals:
  void historyChanged();
  // The stored history was read (also when nothing was stored).
  void loaded();

 private:
  Storage& storage();
  void store();
  QDateTime now() const { return clock_(); }

  Storage* storage_ = nullptr;
  SettingsModel* settings_ = nullptr;
  std::vector<QrEntry> history_;
  Clock clock_ = [] { return QDateTime::currentDateTime(); };
};

}  // namespace kelto::app
