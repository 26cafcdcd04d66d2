#pragma once

#include <QtQml/qqmlregistration.h>
#include <gmpxx.h>

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <string>

#include "models/selection/lot_code_settings.h"
#include "models/selection/select_code_base.h"
#include "models/selection/selection_records.h"

namespace kelto::app {

class Storage;

// The pick, bet count and ticket list of a zone game (6+1, 5+2, 7-of-30, 5-of-15), kept in the
// settings box under "s_" + game index as DltCodeChecked. Set `game` before init(); the
// count is recomputed when the flags change and reported by codeChanged with the pick's ticket
// text while it is positive, with the empty text otherwise. Texts for the user arrive as message(). GUI thread only.
class SelectCodeModel : public SelectCodeBase {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString count READ countText NOTIFY changed)
  Q_PROPERTY(QString money READ moneyText NOTIFY changed)
  Q_PROPERTY(QString redName READ redName NOTIFY gameChanged)
  Q_PROPERTY(QString blueName READ blueName NOTIFY gameChanged)
  Q_PROPERTY(int redNum READ redNum NOTIFY changed)
  Q_PROPERTY(int blueNum READ blueNum NOTIFY gameChanged)
  Q_PROPERTY(QStringList redText READ redText NOTIFY gameChanged)
  Q_PROPERTY(QStringList blueText READ blueText NOTIFY gameChanged)
  Q_PROPERTY(QVariantList redValue READ redValue NOTIFY gameChanged)
  Q_PROPERTY(QVariantList blueValue READ blueValue NOTIFY gameChanged)
  Q_PROPERTY(QVariantList redFlags READ redFlags NOTIFY changed)
  Q_PROPERTY(QVariantList blueFlags READ blueFlags NOTIFY changed)
  Q_PROPERTY(QVariantList redRndChoices READ redRndChoices NOTIFY gameChanged)
  Q_PROPERTY(QVariantList blueRndChoices READ blueRndChoices NOTIFY gameChanged)
  Q_PROPERTY(int redBuy READ redBuy NOTIFY changed)
  Q_PROPERTY(int blueBuy READ blueBuy NOTIFY changed)
  Q_PROPERTY(int redRnd READ redRnd NOTIFY changed)
  Q_PROPERTY(int blueRnd READ blueRnd NOTIFY changed)

 public:
  explicit SelectCodeModel(QObject* parent = nullptr);
  SelectCodeModel(Session& session, Storage& storage, ID game, QObject* parent = nullptr);
  // Stores the pick and the list when init() has finished, unless save() wrote them as they are.
  ~SelectCodeModel() override;

  const LotCodeSettings& layout() const { return layout_; }
  const DltCodeChecked& state() const { return state_; }
  const mpz_class& count() const { return count_; }
  QString countText() const { return BigText(count_); }
  QString moneyText() const { return BigText(count_ * 2); }
  QString code() const override;

  QString redName() const { return layout_.redName; }
  QString blueName() const { return layout_.blueName; }
  int redNum() const { return layout_.redNum; }
  int blueNum() const { return layout_.blueNum; }
  QStringList redText() const { return layout_.redText; }
  QStringList blueText() const { return layout_.blueText; }
  QVariantList redValue() const;
  QVariantList blueValue() const;
  QVariantList redFlags() const;
  QVariantList blueFlags() const;
  QVariantList redRndChoices() const;
  QVariantList blueRndChoices() const;
  int redBuy() const { return static_cast<int>(state_.redBuy); }
  int blueBuy() const { return static_cast<int>(state_.blueBuy); }
  int redRnd() const { return red_rnd_.value_or(layout_.redNum); }
  int blueRnd() const { return blue_rnd_.value_or(layout_.blueNum); }

  // Reads the stored pick and list (and the omission values meanwhile); `text`, when not
  // empty, is then read as a typed ticket. Runs once; ready() afterwards.
  Q_INVOKABLE void init(const QString& text = {}) override;
  Q_INVOKABLE void restoreCode(const QString& text) override { applyTyped(text); }

  // A tap that would choose more front numbers than the layout's redMost is refused with
  // message("最多选择N个号码").
  Q_INVOKABLE void onChangedRed(int value, int index, bool checked);
  Q_INVOKABLE void onChangedBlue(int value, int index, bool checked);
  Q_INVOKABLE void cleanRed();
  Q_INVOKABLE void cleanBlue();
  Q_INVOKABLE virtual void selectAll();
  Q_INVOKABLE void cleanSelect();
  // A count of 0 or less does nothing.
  Q_INVOKABLE virtual void changeRandomRed(int k);
  Q_INVOKABLE void changeRandomBlue(int k);
  Q_INVOKABLE void random();
  // n random one-bet tickets at the head of the list; refused above kMaxRandom.
  Q_INVOKABLE virtual void randomCode(int n);
  Q_INVOKABLE virtual void addCurrent();
  Q_INVOKABLE virtual void addDsCode(const QStringList& texts);
  Q_INVOKABLE void remove(const QString& id);
  Q_INVOKABLE void cleanCode();
  Q_INVOKABLE QString totalMoney() const { return list_.totalMoney(); }
  std::string record() override;

 protected:
  SelectCodeModel(Session* session, Storage* storage, QObject* parent, bool count_down);
  Storage& storage();
  // Recounts the bets after a change, reports the ticket and notifies.
  void update();
  virtual void recount();
  // Applies a stored record (the keno model adds its play type).
  virtual void restore(DltCodeChecked stored);
  // Checks the typed ticket's numbers.
  void applyTyped(const QString& text) override;
  void setFlags(std::vector<bool>& flags, const std::vector<int>& picked);

  LotCodeSettings layout_;
  DltCodeChecked state_;
  mpz_class count_ = 1;
  std::optional<int> red_rnd_, blue_rnd_;

 private:
  void setLayout(ID game) override;
  // Writes the record to the settings box.
  void store(const std::string& record) override;

  Storage* storage_ = nullptr;
};

}  // namespace kelto::app
