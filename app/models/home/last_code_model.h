#pragma once

#include <QtQml/qqmlregistration.h>

#include <QTimer>
#include <optional>

#include "models/base_model.h"
#include "wire/draw_records.h"

namespace kelto::app {

class Session;
class Storage;

// The latest draw of one game, `offset` draws back (0 = the latest), for the latest-draw
// tile. start() loads it and reloads it every 60 s; stepping changes the offset and reloads.
// A game change starts at that game's newest draw and drops the shown one. An empty reply at
// offset 0 (a game without draws) shows nothing; past the earliest draw it keeps the shown draw
// and its offset; a failed reply keeps the shown draw. Only the latest request's reply is
// applied. GUI thread only.
class LastCodeTileModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int game READ game WRITE setGame NOTIFY gameChanged)
  Q_PROPERTY(int offset READ offset NOTIFY offsetChanged)
  Q_PROPERTY(bool loaded READ loaded NOTIFY drawChanged)
  Q_PROPERTY(qint64 issue READ issue NOTIFY drawChanged)
  Q_PROPERTY(QString dateText READ dateText NOTIFY drawChanged)
  Q_PROPERTY(QString code READ code NOTIFY drawChanged)
  Q_PROPERTY(QDateTime date READ date NOTIFY drawChanged)

 public:
  static constexpr int kReloadMs = 60'000;

  explicit LastCodeTileModel(QObject* parent = nullptr);
  LastCodeTileModel(Session& session, QObject* parent = nullptr);

  Q_INVOKABLE void start();
  Q_INVOKABLE void update();
  // One draw earlier (a swipe to the right, ←) / later (a swipe to the left, →; never past the
  // latest); both reload.
  Q_INVOKABLE void stepEarlier();
  Q_INVOKABLE void stepLater();
  // The drag rule: a positive distance steps earlier, a negative one later, zero nothing.
  Q_INVOKABLE void dragEnded(double distance);

  int game() const { return Index(game_); }
  void setGame(int game);
  int offset() const { return offset_; }
  bool loaded() const { return info_.has_value(); }
  qint64 issue() const { return info_ ? info_->issue : 0; }
  QString dateText() const { return info_ ? info_->date_text : QString(); }
  QString code() const { return info_ ? info_->code : QString(); }
  QDateTime date() const { return info_ ? info_->date : QDateTime(); }

 signals:
  void gameChanged();
  void offsetChanged();
  void drawChanged();

 private:
  Session& session();

  Session* session_ = nullptr;
  ID game_ = ID::IdEmpty;
  int offset_ = 0;
  int shown_offset_ = 0;  // the offset of info_
  std::optional<LotInfo> info_;
  QTimer timer_;
  quint64 serial_ = 0;
};

// The draw picked last for a game (key "<ID text>.code.last"): read at load(), written by
// pick(). An unreadable stored text leaves nothing picked. GUI thread only.
class PickedDrawModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool picked READ picked NOTIFY drawChanged)
  Q_PROPERTY(qint64 issue READ issue NOTIFY drawChanged)
  Q_PROPERTY(QDateTime date READ date NOTIFY drawChanged)
  Q_PROPERTY(QString code READ code NOTIFY drawChanged)

 public:
  explicit PickedDrawModel(QObject* parent = nullptr);

  Q_INVOKABLE void load(int game);
  // Takes a draw's JSON text ({"i", "d", "c"}) and stores it.
  Q_INVOKABLE bool pick(const QString& json);

  bool picked() const { return draw_.has_value(); }
  qint64 issue() const { return draw_ ? draw_->issue : 0; }
  QDateTime date() const { return draw_ ? draw_->date : QDateTime(); }
  QString code() const { return draw_ ? draw_->code : QString(); }

 signals:
  void drawChanged();

 private:
  Storage& storage();

  Storage* storage_ = nullptr;
  ID game_ = ID::IdEmpty;
  std::optional<HisCode> draw_;
};

}  // namespace kelto::app
