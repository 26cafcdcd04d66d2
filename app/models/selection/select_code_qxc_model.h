#pragma once

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <string>
#include <QStringList>
#include <QVariantList>

#include "models/selection/code_omit_model.h"
#include "models/selection/lot_code_settings.h"
#include "models/selection/selection_records.h"
#include "models/selection/ticket_list_model.h"

namespace kelto::app {

class LocalPrefs;

// The pick, bet count and ticket list of a positional game (7-star, 5-digit, 3-digit, 3D),
// kept in the local preferences under "s_" + game index as CodeChecked. Set `game` before
// init(). The pad reaches one position's row through the operations that take the position.
// codeChanged reports the ticket text when every position has a digit, else the empty text.
// GUI thread only.
class SelectCodeQxcModel : public CodeOmitModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int game READ gameIndex WRITE setGameIndex NOTIFY gameChanged)
  Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
  // False for the code picker's panels: they start from the stored pick and list but never
  // write them, so a panel cannot replace the selection page's tickets with its own pick.
  Q_PROPERTY(bool persist READ persist WRITE setPersist NOTIFY persistChanged)
  Q_PROPERTY(qint64 count READ count NOTIFY changed)
  Q_PROPERTY(QString code READ code NOTIFY changed)
  Q_PROPERTY(int fNum READ fNum NOTIFY gameChanged)
  Q_PROPERTY(QStringList fName READ fName NOTIFY gameChanged)
  // One map per position: {text, value, checked, count}.
  Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
  Q_PROPERTY(TicketListModel* list READ list CONSTANT)

 public:
  static constexpr int kMaxRandom = 10'000;

  explicit SelectCodeQxcModel(QObject* parent = nullptr);
  SelectCodeQxcModel(Session& session, LocalPrefs& prefs, ID game, QObject* parent = nullptr);
  // Stores the pick and the list when init() has finished.
  ~SelectCodeQxcModel() override;

  void setGameIndex(int game);
  bool ready() const { return ready_; }
  bool persist() const { return persist_; }
  void setPersist(bool persist) {
    if (persist == persist_) return;
    persist_ = persist;
    emit persistChanged();
  }
  const PosCodeSettings& layout() const { return layout_; }
  const CodeChecked& state() const { return state_; }
  qint64 count() const { return count_; }
  QString code() const { return layout_.code().c; }
  int fNum() const { return layout_.fNum; }
  QStringList fName() const { return layout_.fName; }
  QVariantList rows() const;
  TicketListModel* list() { return &list_; }
  const TicketListModel& lines() const { return list_; }
  QString cfgKey() const;

  Q_INVOKABLE void init(const QString& text = {});
  Q_INVOKABLE void setCode(const QString& text);
  // Restores the rows from position texts joined by ",".
  Q_INVOKABLE void setCodeText(const QString& text);

  // One position's row: a ball toggled, cleared, or a quick action ("全", "清", "机", "大",
  // "小", "奇", "偶"; an empty action only reports the pick).
  Q_INVOKABLE void onChanged(int position, int value, int index, bool checked);
  Q_INVOKABLE void cleanRow(int position);
  Q_INVOKABLE void onFun(int position, const QString& action);

  Q_INVOKABLE void selectAll();
  Q_INVOKABLE void cleanSelect();
  Q_INVOKABLE void cleanCode();
  Q_INVOKABLE void addCurrent();
  // n random one-bet tickets at the head of the list; refused above kMaxRandom.
  Q_INVOKABLE void randomCode(int n);
  Q_INVOKABLE void changeRandomMany();
  Q_INVOKABLE void remove(const QString& id);
  Q_INVOKABLE QString codesText() const { return list_.codesText(); }
  Q_INVOKABLE QStringList codesList() const { return list_.codesList(); }
  Q_INVOKABLE int length() const { return list_.length(); }
  // Writes the record to the local preferences.
  void saveCodes();
  // The record of the pick and the list as stored.
  std::string record() const;
  // Writes them now, as the page leaves the screen (its model is destroyed only after the
  // transition: a quick return must read this visit's state); nothing before init() is done.
  Q_INVOKABLE void save() {
    if (ready_ && persist_) saveCodes();
  }

 signals:
  void changed();
  void readyChanged();
  void persistChanged();
  void codeChanged(const QString& text);

 private:
  LocalPrefs& prefs();
  // Takes the layout's pick into the record, recounts, reports the ticket and notifies.
  void doChange();
  void restoreTexts(const QStringList& texts);

  LocalPrefs* prefs_ = nullptr;
  PosCodeSettings layout_;
  CodeChecked state_;
  TicketListModel list_;
  qint64 count_ = 1;
  bool started_ = false;
  bool ready_ = false;
  bool persist_ = true;
  std::string saved_;  // the record last written
};

}  // namespace kelto::app
