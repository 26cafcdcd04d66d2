#pragma once

#include <QtQml/qqmlregistration.h>

#include <QStringList>
#include <QVariant>
#include <vector>

#include "models/filter/editor_controller.h"
#include "models/filter/editor_records.h"
#include "models/filter/filter_fields.h"
#include "models/filter/quick_pick.h"

// The controllers of the value-set editor (HzWidget) and of the position editor (DwWidget).
// Each operation ends by notifying, unless it says otherwise. GUI thread only.
namespace kelto::app::filter {

// Picks values of n..x from the configuration's range; one chip and one mark per candidate.
class HzController : public EditorController {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QStringList labels READ labels NOTIFY configChanged)
  Q_PROPERTY(QVariantList checks READ checks NOTIFY changed)
  // More than five labels: the row of nine quick picks shows.
  Q_PROPERTY(bool quickPicks READ quickPicks NOTIFY configChanged)
  Q_PROPERTY(bool hasHint READ hasHint NOTIFY configChanged)
  Q_PROPERTY(QString hint READ hint NOTIFY configChanged)

 public:
  explicit HzController(QObject* parent = nullptr) : EditorController(parent) {}

  QStringList labels() const { return config_.t; }
  QVariantList checks() const;
  bool quickPicks() const { return config_.t.size() > 5; }
  bool hasHint() const { return has_hint_; }
  QString hint() const { return config_.h; }
  const HzParams& record() const { return p_; }
  const std::vector<bool>& check() const { return check_; }

  // A chip: a pick appends its value (unless held) and sorts, an unpick removes it.
  Q_INVOKABLE void onValueChanged(int index, bool picked);
  Q_INVOKABLE void checkClear();
  Q_INVOKABLE void checkAll();
  Q_INVOKABLE void checkInverse();
  Q_INVOKABLE void checkBig() { quickPick(QuickPick::kBig); }
  Q_INVOKABLE void checkSmall() { quickPick(QuickPick::kSmall); }
  Q_INVOKABLE void checkOdd() { quickPick(QuickPick::kOdd); }
  Q_INVOKABLE void checkEven() { quickPick(QuickPick::kEven); }
  Q_INVOKABLE void checkPrime() { quickPick(QuickPick::kPrime); }
  Q_INVOKABLE void checkComposite() { quickPick(QuickPick::kComposite); }

 signals:
  // Only the configuration: the chips are made again only then.
  void configChanged();

 protected:
  void parseConfig(const Json& config) override;
  void load(const Json* p) override;
  Json toMap() const override { return p_.toMap(); }
  bool* deleteFlag() override { return &p_.d; }

 private:
  void quickPick(QuickPick pick);

  TwoIntConfig config_;
  bool has_hint_ = false;
  std::vector<qint64> value_;
  std::vector<bool> check_;
  // `checks` as last handed out and the marks it was made from: QML reads the list again for
  // every element a binding indexes, so each read must share it rather than build it anew.
  mutable QVariantList checks_;
  mutable std::vector<bool> checks_from_;
  HzParams p_;
};

// Per position the picked values among the offered ones, and the hit range.
class DwController : public EditorController {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QStringList titles READ titles NOTIFY configChanged)
  // Per position: the offered values, their texts, their marks.
  Q_PROPERTY(QVariantList values READ values NOTIFY configChanged)
  Q_PROPERTY(QVariantList texts READ texts NOTIFY configChanged)
  Q_PROPERTY(QVariantList checks READ checks NOTIFY changed)
  // The hit range {n, x}.
  Q_PROPERTY(QVariantMap range READ range NOTIFY changed)

 public:
  explicit DwController(QObject* parent = nullptr) : EditorController(parent) {}

  QStringList titles() const { return config_.titles; }
  QVariantList values() const;
  QVariantList texts() const;
  QVariantList checks() const;
  QVariantMap range() const;
  const DwParams& record() const { return p_; }

  // A tap on the value at `index` of `position`; a pick already held changes nothing and
  // does not notify.
  Q_INVOKABLE void onValueChanged(int position, int index, bool picked);
  Q_INVOKABLE void checkClear();
  Q_INVOKABLE void checkInverse();
  Q_INVOKABLE void checkAll();
  // The range field edits the hit range in place: stored without notifying.
  Q_INVOKABLE void setRange(qint64 n, qint64 x);

 signals:
  void configChanged();

 protected:
  void parseConfig(const Json& config) override;
  void load(const Json* p) override;
  Json toMap() const override { return p_.toMap(); }
  bool* deleteFlag() override { return &p_.d; }

 private:
  bool validPosition(int position) const {
    return position >= 0 && size_t(position) < config_.values.size();
  }

  DwConfig config_;
  std::vector<std::vector<bool>> check_;
  DwParams p_;
};

}  // namespace kelto::app::filter
