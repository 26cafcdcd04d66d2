/*
 * Keeps a history of QR code texts, newest first, and saves a code's image as a PNG file. load()
 * reads the history from storage as a JSON array; after an insertion or removal the whole list is
 * written back under the same key and historyChanged is sent. share() reports its outcome as text
 * for the user, failures included.
 */
#include "models/utility/qr_code_model.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>

#include "lib/error.h"
#include "lib/json.h"
#include "models/shell/settings_model.h"
#include "wire/wire.h"
#include "models/shell/model_singletons.h"
#include "services/storage.h"
#include "services/utils.h"

namespace kelto::app {

namespace {

Q_LOGGING_CATEGORY(lcQr, "kelto.qrcode")

}  // namespace

QString QrHistoryToJson(const std::vector<QrEntry>& history) {
  Json out = ArrayOf(history.size());
  for (const QrEntry& e : history) {
    out.push_back({{"s", wire::ToStd(e.text)}, {"t", wire::ToStd(wire::DateTimeText(e.time))}});
  }
  return wire::ToQ(DumpJson(out));
}

std::optional<std::vector<QrEntry>> QrHistoryFromJson(const QString& text) {
  // With exceptions switched off, bad JSON parses to a discarded value, which is no array. Nothing
  // is returned then, so that the caller can tell it from a valid but empty history.
  const Json parsed = Json::parse(text.toStdString(), nullptr, false);
  if (!parsed.is_array()) return std::nullopt;
  std::vector<QrEntry> out;
  for (const Json& item : parsed) {
    // A malformed entry is skipped and the rest are kept. contains() must come before item["s"],
    // since reading a missing key of a const object is undefined.
    if (!item.is_object() || !item.contains("s") || !item["s"].is_string()) continue;
    if (!item.contains("t") || !item["t"].is_string()) continue;
    const std::optional<QDateTime> t =
        wire::ParseDateTime(wire::ToQ(item["t"].get_ref<const std::string&>()));
    if (!t) continue;
    out.push_back({wire::ToQ(item["s"].get_ref<const std::string&>()), *t});
  }
  return out;
}

QrCodeModel::QrCodeModel(QObject* parent) : BaseModel(parent) {}

QrCodeModel::QrCodeModel(Storage& storage, QObject* parent) : BaseModel(parent) {
  storage_ = &storage;
}

Storage& QrCodeModel::storage() { return StorageOrPublished(storage_); }

void QrCodeModel::load() {
  storage().get(QString::fromLatin1(kKey), this, [this](Outcome<std::optional<QString>> text) {
    if (text.ok() && text.value()) {
      if (std::optional<std::vector<QrEntry>> read = QrHistoryFromJson(*text.value())) {
        history_ = std::move(*read);
        emit historyChanged();
      } else {
        qCWarning(lcQr) << "the stored history is no JSON array; starting empty";
      }
    }
    // Sent after a failed read, an absent key or unreadable text too, so a listener is not left
    // waiting.
    emit loaded();
  });
}

void QrCodeModel::textChanged(const QString& text) {
  if (text.isEmpty()) return;
  if (history_.size() > kKept - 1) {
    history_.pop_back();
    emit historyChanged();
  }
  // Only the newest entry is compared, so a text that returns after a different one gets a second
  // row.
  if (!history_.empty() && history_.front().text == text) return;
  history_.insert(history_.begin(), QrEntry{text, now()});
  store();
  emit historyChanged();
}

void QrCodeModel::remove(int index) {
  if (index < 0 || index >= count()) return;
  history_.erase(history_.begin() + index);
  store();
  emit historyChanged();
}

void QrCodeModel::store() { storage().put(QString::fromLatin1(kKey), QrHistoryToJson(history_)); }

QString QrCodeModel::share(const QByteArray& png) {
  if (png.isEmpty()) return QStringLiteral("没有可分享的二维码");
  if (!settings_) settings_ = PublishedSettings();
  if (!settings_) return QStringLiteral("没有保存位置");
  try {
    // The colons of the time are replaced because Windows does not allow them in file names.
    const QString name = QStringLiteral("二维码_") + wire::DateTimeText(now()).replace(u':', u'-') +
                         QStringLiteral(".png");
    const QString path = settings_->files().newPathName(QStringLiteral("二维码")) + u'/' + name;
    WriteFileBytes(path, png);
    // Native separators are for the message only; the file was written under the path with forward
    // slashes.
    return QStringLiteral("已保存到\n") + QDir::toNativeSeparators(path);
  } catch (const Error& e) {
    return QString::fromUtf8(e.what());
  }
}

QVariantList QrCodeModel::historyList() const {
  QVariantList out;
  for (const QrEntry& e : history_) {
    out.append(QVariantMap{{QStringLiteral("text"), e.text},
                           {QStringLiteral("time"), formatDateTime(e.time)}});
  }
  return out;
}

}  // namespace kelto::app
