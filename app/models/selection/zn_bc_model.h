#pragma once

#include <QtQml/qqmlregistration.h>

#include <QPointer>
#include <QString>
#include <QStringList>
#include <vector>

#include "models/base_model.h"
#include "models/selection/select_code_model.h"
#include "wire/filter_records.h"

namespace kelto::app {

class Session;

// The wheel reduction of a selection model's pick (6+1, 5+2 and keno): the guarantees
// "中n保x" that the server's table lists under ShrinkListKey: k + "~" + the chosen front count
// (k 6 for 6+1, 5 for 5+2), "x" + N + "~" + the count for keno pick N; the options follow every
// change of the model. The two-zone pages offer only n ≤ k and x ≥ 3 (a list that still shares
// its keys with keno lists more).
// request() asks the server for the reduced tickets, which go to the model's addDsCode (also
// after this object has gone, while the model lives). GUI thread only.
class ZnBcModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(SelectCodeModel* selection READ selection WRITE setSelection NOTIFY selectionChanged)
  Q_PROPERTY(int family READ family NOTIFY changed)
  Q_PROPERTY(QString key READ key NOTIFY changed)
  Q_PROPERTY(QStringList options READ options NOTIFY changed)
  Q_PROPERTY(int selected READ selected WRITE select NOTIFY changed)
  // The option table has arrived (or could not be read).
  Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
  Q_PROPERTY(int pending READ pending NOTIFY pendingChanged)
  // Why nothing is offered: the range of counts the tables support, in the game's words, or
  // that the tables are missing. Empty until the table has arrived.
  Q_PROPERTY(QString unsupportedText READ unsupportedText NOTIFY changed)

 public:
  explicit ZnBcModel(QObject* parent = nullptr);
  explicit ZnBcModel(Session& session, QObject* parent = nullptr);

  SelectCodeModel* selection() const { return selection_; }
  void setSelection(SelectCodeModel* selection);
  // k: the numbers per bet of the front zone that name the tables.
  int family() const;
  // The table key of the current pick, e.g. "5~8".
  QString key() const;
  // "中n保x" of each current option.
  QStringList options() const;
  const std::vector<RangeInt>& ranges() const { return options_; }
  int selected() const { return selected_; }
  void select(int index);
  bool loaded() const { return loaded_; }
  int pending() const { return pending_; }
  // The table as the server gave it.
  void setTable(ShrinkList table);

  // Asks the server for the option table (each call reloads it).
  Q_INVOKABLE void init();
  QString unsupportedText() const;
  // Sends the reduction of the current pick with the selected option; with fewer chosen front
  // numbers than k it sends nothing and says so by alert().
  Q_INVOKABLE void request();

 signals:
  void selectionChanged();
  void changed();
  void pendingChanged();
  void alert(const QString& text);

 private:
  Session& session();
  void refresh();
  void setPending(int pending);
  bool keno() const;
  // The options of one list entry that this page offers.
  std::vector<RangeInt> offered(const std::vector<RangeInt>& ranges) const;

  Session* session_ = nullptr;
  QPointer<SelectCodeModel> selection_;
  QMetaObject::Connection listening_;
  ShrinkList table_;
  std::vector<RangeInt> options_;
  QString key_;
  int selected_ = 0;
  bool loaded_ = false;
  int pending_ = 0;
  int load_ = 0;  // the latest table request; older replies are dropped
};

}  // namespace kelto::app
