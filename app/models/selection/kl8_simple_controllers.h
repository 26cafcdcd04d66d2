#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

#include "models/selection/code_omit_model.h"
#include "models/selection/lot_code_settings.h"
#include "models/selection/selection_records.h"

namespace kelto::app {

// The keno pad of the analysis tools that keep no ticket list: the 80 numbers with their
// omission and hot values ("qq"), the play "选" N (6 at first), the random count (7) and the
// chosen count. Texts for the user (failed value loads) arrive as message(). GUI thread only.
class Kl8SimpleOmitCodeController : public CodeOmitModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QStringList redText READ redText CONSTANT)
  Q_PROPERTY(QVariantList redValue READ redValue CONSTANT)
  Q_PROPERTY(QVariantList redFlags READ redFlags NOTIFY changed)
  Q_PROPERTY(QVariantList rndChoices READ rndChoices CONSTANT)
  Q_PROPERTY(int redBuy READ redBuy NOTIFY changed)
  Q_PROPERTY(int randomCount READ randomCount NOTIFY changed)
  // N of the play.
  Q_PROPERTY(int pick READ pick NOTIFY changed)
  // C(redBuy, N), 0 when fewer are chosen.
  Q_PROPERTY(QString bets READ bets NOTIFY changed)

 public:
  static constexpr int kMaxRandom = 27;

  explicit Kl8SimpleOmitCodeController(QObject* parent = nullptr, Session* session = nullptr);

  const LotCodeSettings& layout() const { return layout_; }
  QStringList redText() const { return layout_.redText; }
  QVariantList redValue() const;
  QVariantList redFlags() const;
  QVariantList rndChoices() const;
  int redBuy();
  int randomCount() const { return random_count_; }
  int pick() const { return KenoPick(type_); }
  BuyType buyType() const { return type_; }
  QString bets();

  Q_INVOKABLE void onChangedRed(int value, int index, bool checked);
  // A count of 0 or less does nothing; at most the 80 numbers are drawn.
  Q_INVOKABLE void changeRandomRed(int count);
  Q_INVOKABLE void cleanRed();
  // The play of pick n (1 … 20; anything else is pick 1); the chosen numbers stay.
  Q_INVOKABLE void changeBuyType(int n);

 signals:
  void changed();

 private:
  LotCodeSettings layout_ = LotCodeSettings::Kl8();
  int random_count_ = 7;
  int chosen_ = 0;  // cached count of the checked numbers; 0: count again
  BuyType type_ = BuyType::btX6;
};

// The plain keno pad of the follow-up and draw-comparison tools: the chosen numbers in the
// order they were tapped, at most `max` of them (a further tap drops the earliest). Every change
// reports the tap order by numbersChanged(). GUI thread only.
class Kl8SimpleCodeController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int max READ max WRITE setMax NOTIFY maxChanged)
  Q_PROPERTY(QVariantList numbers READ numbers NOTIFY changed)
  // 81 flags; flag k belongs to number k, flag 0 is never set.
  Q_PROPERTY(QVariantList flags READ flags NOTIFY changed)

 public:
  static constexpr int kNumbers = 80;

  explicit Kl8SimpleCodeController(QObject* parent = nullptr, int max = 20);

  int max() const { return max_; }
  // Takes a maximum of at least 1; the chosen numbers are cut to it at the next tap.
  void setMax(int max);
  const std::vector<int>& order() const { return order_; }
  QVariantList numbers() const;
  QVariantList flags() const;
  bool checked(int number) const;

  // Toggles number 1 … 80; anything else is ignored.
  Q_INVOKABLE void onClick(int number);
  Q_INVOKABLE void clear();

 signals:
  void maxChanged();
  void changed();
  // The tap order after every change, oldest first.
  void numbersChanged(const QVariantList& numbers);

 private:
  int max_ = 20;
  std::vector<int> order_;
  std::vector<bool> flags_ = std::vector<bool>(kNumbers + 1, false);
};

}  // namespace kelto::app
