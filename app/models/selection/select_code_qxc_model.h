#pragma once

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <string>
#include <QStringList>
#include <QVariantList>

#include "models/selection/lot_code_settings.h"
#include "models/selection/select_code_base.h"
#include "models/selection/selection_records.h"

namespace kelto::app {

class LocalPrefs;

// The pick, bet count and ticket list of a positional game (7-star, 5-digit, 3-digit, 3D),
// kept in the local preferences under "s_" + game index as CodeChecked. Set `game` before
// init(). The pad reaches one position's row through the operations that take the position.
// codeChanged reports the ticket text when every position has a digit, else the empty text.
// GUI thread only.
class SelectCodeQxcModel : public SelectCodeBase {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(qint64 count READ count NOTIFY changed)
  Q_PROPERTY(int fNum READ fNum NOTIFY gameChanged)
  Q_PROPERTY(QStringList fName READ fName NOTIFY gameChanged)
  // One map per position: {text, value, checked, count}.
  Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)

 public:
  explicit SelectCodeQxcModel(QObject* parent = nullptr);
  SelectCodeQxcModel(Session& session, LocalPrefs& prefs, ID game, QObject* parent = nullptr);
  // Stores the pick and the list when init() has finished.
  ~SelectCodeQxcModel() override;

  const PosCodeSettings& layout() const { return layout_; }
  const CodeChecked& state() const { return state_; }
  qint64 count() const { return count_; }
  QString code() const override { return layout_.code().c; }
  int fNum() const { return layout_.fNum; }
  QStringList fName() const { return layout_.fName; }
  QVariantList rows() const;

  Q_INVOKABLE void init(const QString& text = {}) override;
  // Reads a ticket text of the form `code` writes back into the rows (positions joined by ",";
  // with seven positions the first six blank-separated, then "+" and the seventh). Characters
  // that are not a position's values and parts beyond the positions are ignored; a position
  // without a valid value ends up empty.
  Q_INVOKABLE void setCodeText(const QString& text);
  Q_INVOKABLE void restoreCode(const QString& text) override { setCodeText(text); }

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
  std::string record() override;

 private:
  void setLayout(ID game) override;
  // Empties the list and takes the typed ticket's digits into the rows.
  void applyTyped(const QString& text) override;
  // Writes the record to the local preferences.
  void store(const std::string& record) override;
  LocalPrefs& prefs();
  // Takes the layout's pick into the record, recounts, reports the ticket and notifies.
  void doChange();
  void restoreTexts(const QStringList& texts);

  LocalPrefs* prefs_ = nullptr;
  PosCodeSettings layout_;
  CodeChecked state_;
  qint64 count_ = 1;
};

}  // namespace kelto::app
