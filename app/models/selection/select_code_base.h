#pragma once

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <QStringList>
#include <string>

#include "models/random_count_model.h"
#include "models/selection/code_omit_model.h"
#include "models/selection/ticket_list_model.h"

namespace kelto::app {

// What the number pickers share: the game (set before init()), the ready and persist flags,
// the ticket list, the parse of a typed ticket and the stored record of the pick and the list,
// written as the page leaves the screen and, when it changed since, as the model goes.
// GUI thread only.
class SelectCodeBase : public CodeOmitModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("SelectCodeBase is the base of the number pickers")
  Q_PROPERTY(int game READ gameIndex WRITE setGameIndex NOTIFY gameChanged)
  Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
  // False for the code picker's panels: they start from the stored pick and list but never
  // write them, so a panel cannot replace the selection page's tickets with its own pick.
  Q_PROPERTY(bool persist READ persist WRITE setPersist NOTIFY persistChanged)
  Q_PROPERTY(QString code READ code NOTIFY changed)
  Q_PROPERTY(TicketListModel* list READ list CONSTANT)

 public:
  static constexpr int kMaxRandom = RandomCountModel::kMax;

  // Ignored once init() has run.
  void setGameIndex(int game);
  bool ready() const { return ready_; }
  bool persist() const { return persist_; }
  void setPersist(bool persist);
  // The ticket text of the current pick.
  virtual QString code() const = 0;
  QString cfgKey() const;
  TicketListModel* list() { return &list_; }
  const TicketListModel& lines() const { return list_; }

  // Reads the stored pick and list; `text`, when not empty, is then read as a typed ticket.
  // Runs once; ready() afterwards.
  Q_INVOKABLE virtual void init(const QString& text = {}) = 0;
  // Reads a typed ticket through the server's parse route and takes its numbers.
  Q_INVOKABLE void setCode(const QString& text);
  // Takes back a pick as `code` wrote it, without asking the server; the list stays (on
  // 快乐8 another play empties it, as a change of play on the pad does).
  Q_INVOKABLE virtual void restoreCode(const QString& text) = 0;
  Q_INVOKABLE QString codesText() const { return list_.codesText(); }
  Q_INVOKABLE QStringList codesList() const { return list_.codesList(); }
  Q_INVOKABLE int length() const { return list_.length(); }

  // The record of the pick and the list as stored.
  virtual std::string record() = 0;
  // Writes the record where the game's selection is kept.
  void saveCodes();
  // Writes them now, as the page leaves the screen (its model is destroyed only after the
  // transition: a quick return must read this visit's state); nothing before init() is done.
  Q_INVOKABLE void save() {
    if (ready_ && persist_) saveCodes();
  }

 signals:
  void changed();
  void readyChanged();
  void persistChanged();
  // The ticket text of the current pick (when it is reported: see the models).
  void codeChanged(const QString& text);

 protected:
  // The published client when `session` is null; `count_down` numbers the list from its end.
  SelectCodeBase(QObject* parent, Session* session, bool count_down);

  // Takes the layout of `game` (ID::IdEmpty for an unknown index).
  virtual void setLayout(ID game) = 0;
  // Applies the parse route's normalised text (empty when the reply held none).
  virtual void applyTyped(const QString& text) = 0;
  // Writes `record` to the model's store.
  virtual void store(const std::string& record) = 0;

  // Marks init() as run; false when it ran before or no game is set.
  bool begin();
  // ready() holds from now on; readyChanged is the caller's to emit.
  void markReady() { ready_ = true; }
  // False, with the message for the user above kMaxRandom, for a count that draws nothing.
  bool checkRandomCount(int n);
  // For the destructors: stores the record after init(), unless save() wrote it as it is
  // (the key may have been written by others meanwhile).
  void saveOnLeave();

  TicketListModel list_;

 private:
  bool started_ = false;
  bool ready_ = false;
  bool persist_ = true;
  std::string saved_;  // the record last written
};

}  // namespace kelto::app
