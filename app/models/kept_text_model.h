#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <QTimer>

namespace kelto::app {

class Storage;

// The text a code field keeps per game: "<ID text>_code_hit" (draw fields) or
// "<game index>_code_picker" (ticket fields); the filter page keeps what its step 1 and its
// basket last showed under "f_s_<game index>" and "f_b_<game index>". load() reads it; keep()
// writes the newest text 300 ms after its last change, and only when it changed; a pending
// write is sent by flush() and when the model goes away. GUI thread only.
class KeptTextModel : public QObject {
  Q_OBJECT
  QML_ELEMENT

 public:
  enum Kind { DrawCode, TicketCode, FilterPick, FilterBasket };
  Q_ENUM(Kind)

  static constexpr int kWriteDelayMs = 300;

  explicit KeptTextModel(QObject* parent = nullptr);
  KeptTextModel(Storage& storage, QObject* parent = nullptr);
  ~KeptTextModel() override;

  // Reads the kept text of the game, then emits loaded().
  Q_INVOKABLE void load(int game, Kind kind);
  // Sets the key without reading it (a ticket field given a start text).
  Q_INVOKABLE void bind(int game, Kind kind);
  Q_INVOKABLE void keep(const QString& text);
  // Sends a pending write now (as the page leaves the screen: the next page may read the key
  // before this model goes).
  Q_INVOKABLE void flush() {
    if (timer_.isActive()) write();
  }

 signals:
  // `found` is false when nothing (or an empty text) is kept.
  void loaded(const QString& text, bool found);

 private:
  Storage& storage();
  bool setKey(int game, Kind kind);
  void write();

  Storage* storage_ = nullptr;
  QString key_;
  QString kept_;     // the text last written or read
  QString pending_;  // the newest text, written when the timer fires
  QTimer timer_;
};

}  // namespace kelto::app
