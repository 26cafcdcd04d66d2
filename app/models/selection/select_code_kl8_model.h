#pragma once

#include <QtQml/qqmlregistration.h>

#include "models/selection/select_code_model.h"

namespace kelto::app {

// The keno pick (20 of 80): the play "选" N (1 … 20) and the chosen numbers, C(chosen, N)
// bets; the ticket list has the newest line first and is kept with the play under user.s_22.
// codeChanged reports "N|numbers" while the pick holds bets and the empty text otherwise.
// GUI thread only.
class SelectCodeKl8Model : public SelectCodeModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int pick READ pick NOTIFY changed)
  Q_PROPERTY(int selectNum READ selectNum NOTIFY changed)
  Q_PROPERTY(int randomCount READ randomCount NOTIFY changed)

 public:
  static constexpr long kMaxBets = 10'000'000;

  explicit SelectCodeKl8Model(QObject* parent = nullptr);
  SelectCodeKl8Model(Session& session, Storage& storage, QObject* parent = nullptr);

  int pick() const { return layout_.redNum; }
  int selectNum() const { return layout_.redChecked(); }
  int randomCount() const { return random_count_; }
  BuyType buyType() const { return state_.bt; }
  QString code() const override;

  // The play of pick n (1 … 20; anything else is pick 1); another play empties the list.
  Q_INVOKABLE void changeBuyType(int n);
  // The question to ask before changeBuyType(n) empties a non-empty list; empty when the
  // play stays or the list is empty.
  Q_INVOKABLE QString playSwitchQuestion(int n) const;
  Q_INVOKABLE void restoreCode(const QString& text) override;
  Q_INVOKABLE void selectAll() override;
  Q_INVOKABLE void changeRandomRed(int k) override;
  Q_INVOKABLE void addCurrent() override;
  Q_INVOKABLE void addDsCode(const QStringList& texts) override;
  Q_INVOKABLE void randomCode(int n) override;
  // n one-bet tickets of N numbers drawn from the chosen ones; offered only when more
  // numbers than N are chosen.
  Q_INVOKABLE void randomUserCode(int n);

 protected:
  void recount() override;
  void restore(DltCodeChecked stored) override;
  void applyTyped(const QString& text) override;

 private:
  void setPick(int n);
  int random_count_ = 7;
};

}  // namespace kelto::app
