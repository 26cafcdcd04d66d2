#pragma once

#include <QtQml/qqmlregistration.h>

#include <QStringList>
#include <QVariant>

#include "models/filter/editor_controller.h"
#include "models/filter/match_records.h"
#include "models/filter/pick_lists.h"

// The one-zone number-matching editor (Kl8HmPpWidget: keno, 7-of-30, 5-of-15) and the keno
// gap editor (Kl8LhJjWidget). GUI thread only.
namespace kelto::app::filter::kl8 {

// The choosable numbers or gap values: "v" (required), button texts "t".
struct HmPpC {
  std::vector<qint64> v;
  QStringList t;

  static HmPpC fromMap(const Json& map);
};

// "c" the numbers (required), "r" the hit counts (0~0 without it), "t" the count chip texts
// (the integers n..x when absent or empty), "h" a hint that is not shown.
struct HmPpConfig {
  HmPpC c;
  RangeInt r;
  QStringList t;
  QString h;

  static HmPpConfig fromMap(const Json& map);
};

// Picks numbers and accepted counts. Installs only the confirm hook.
class HmPpController : public EditorController {
  Q_OBJECT
  QML_NAMED_ELEMENT(Kl8HmPpController)
  Q_PROPERTY(QStringList texts READ texts NOTIFY configChanged)
  Q_PROPERTY(QVariantList values READ values NOTIFY configChanged)
  Q_PROPERTY(QStringList countTexts READ countTexts NOTIFY configChanged)
  Q_PROPERTY(QVariantList checkCode READ checkCode NOTIFY changed)
  Q_PROPERTY(QVariantList check READ check NOTIFY changed)

 public:
  explicit HmPpController(QObject* parent = nullptr) : EditorController(parent) {}

  QStringList texts() const { return codes_.texts; }
  QVariantList values() const;
  QStringList countTexts() const { return counts_.texts; }
  QVariantList checkCode() const { return codes_.flags(); }
  QVariantList check() const { return counts_.flags(); }
  const HmPpParams& record() const { return p_; }

  Q_INVOKABLE void onValueChanged(int k, bool on);
  Q_INVOKABLE void onValueCodeChanged(int k, bool on);
  Q_INVOKABLE void checkAll() { zone(&PickList::all); }
  Q_INVOKABLE void checkClear() { zone(&PickList::clear); }
  Q_INVOKABLE void checkInverse() { zone(&PickList::inverse); }

 signals:
  void configChanged();

 protected:
  Form form() const override { return Form::kShort; }
  void parseConfig(const Json& config) override;
  bool configReadable() const override { return readable_; }
  void load(const Json* p) override;
  Json toMap() const override { return p_.toMap(); }
  bool* deleteFlag() override { return &p_.d; }

 private:
  void zone(void (PickList::*op)(std::vector<qint64>&));

  bool readable_ = false;
  PickList codes_;
  PickList counts_;
  HmPpParams p_;
};

}  // namespace kelto::app::filter::kl8
