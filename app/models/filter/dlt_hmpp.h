#pragma once

#include <QtQml/qqmlregistration.h>

#include <QStringList>
#include <QVariant>

#include "models/filter/editor_controller.h"
#include "models/filter/match_records.h"
#include "models/filter/pick_lists.h"

// The two-zone number-matching editor of the 5+2 and 6+1 lotto games (DltHmPpWidget,
// SsqHmPpWidget). GUI thread only.
namespace kelto::app::filter::dlt {

// The choosable numbers: values "v" (required), button texts "t" (the values without it).
struct HmPpC {
  std::vector<qint64> v;
  QStringList t;

  static HmPpC fromMap(const Json& map);
};

// The choosable hit counts n..x.
struct HmPpR {
  RangeInt r;

  static HmPpR fromMap(const Json& map);
};

// Per zone ("r" front, "b" back) the numbers "c" and the counts "r"; all required.
struct HmPpConfig {
  struct Zone {
    HmPpC c;
    HmPpR r;
  };
  Zone front;
  Zone back;

  static HmPpConfig fromMap(const Json& map);
  Json toMap() const;
};

// Picks numbers and accepted hit counts per zone; a zone without numbers is left out of the
// match, and a record without numbers in either zone is not confirmed. Installs only the
// confirm hook.
class HmPpController : public EditorController {
  Q_OBJECT
  QML_NAMED_ELEMENT(DltHmPpController)
  Q_PROPERTY(QStringList textsR READ textsR NOTIFY configChanged)
  Q_PROPERTY(QStringList textsB READ textsB NOTIFY configChanged)
  Q_PROPERTY(QStringList countTextsR READ countTextsR NOTIFY configChanged)
  Q_PROPERTY(QStringList countTextsB READ countTextsB NOTIFY configChanged)
  Q_PROPERTY(QVariantList valuesR READ valuesR NOTIFY configChanged)
  Q_PROPERTY(QVariantList valuesB READ valuesB NOTIFY configChanged)
  Q_PROPERTY(QVariantList checkCodeR READ checkCodeR NOTIFY changed)
  Q_PROPERTY(QVariantList checkCodeB READ checkCodeB NOTIFY changed)
  Q_PROPERTY(QVariantList checkR READ checkR NOTIFY changed)
  Q_PROPERTY(QVariantList checkB READ checkB NOTIFY changed)
  // Whether each zone has numbers to match: a zone without them asks no hit counts.
  Q_PROPERTY(bool matchesR READ matchesR NOTIFY changed)
  Q_PROPERTY(bool matchesB READ matchesB NOTIFY changed)

 public:
  explicit HmPpController(QObject* parent = nullptr) : EditorController(parent) {}

  QStringList textsR() const { return codes_[0].texts; }
  QStringList textsB() const { return codes_[1].texts; }
  QStringList countTextsR() const { return counts_[0].texts; }
  QStringList countTextsB() const { return counts_[1].texts; }
  QVariantList valuesR() const { return Values(codes_[0]); }
  QVariantList valuesB() const { return Values(codes_[1]); }
  QVariantList checkCodeR() const { return codes_[0].flags(); }
  QVariantList checkCodeB() const { return codes_[1].flags(); }
  QVariantList checkR() const { return counts_[0].flags(); }
  QVariantList checkB() const { return counts_[1].flags(); }
  bool matchesR() const { return !p_.c.r.empty(); }
  bool matchesB() const { return !p_.c.b.empty(); }
  const HmPpDltParams& record() const { return p_; }

  Q_INVOKABLE void onValueChangedR(int k, bool on) { count(0, k, on); }
  Q_INVOKABLE void onValueChangedB(int k, bool on) { count(1, k, on); }
  Q_INVOKABLE void onValueCodeChangedR(int k, bool on) { code(0, k, on); }
  Q_INVOKABLE void onValueCodeChangedB(int k, bool on) { code(1, k, on); }
  Q_INVOKABLE void checkAllR() { zone(0, &PickList::all); }
  Q_INVOKABLE void checkClearR() { zone(0, &PickList::clear); }
  Q_INVOKABLE void checkInverseR() { zone(0, &PickList::inverse); }
  Q_INVOKABLE void checkAllB() { zone(1, &PickList::all); }
  Q_INVOKABLE void checkClearB() { zone(1, &PickList::clear); }
  Q_INVOKABLE void checkInverseB() { zone(1, &PickList::inverse); }

 signals:
  void configChanged();

 protected:
  Form form() const override { return Form::kShort; }
  void parseConfig(const Json& config) override;
  bool configReadable() const override { return readable_; }
  void load(const Json* p) override;
  Json toMap() const override { return p_.toMap(); }
  bool* deleteFlag() override { return &p_.d; }
  QString refusal() const override;

 private:
  static QVariantList Values(const PickList& list);
  std::vector<qint64>& numbers(int z) { return z == 0 ? p_.c.r : p_.c.b; }
  std::vector<qint64>& hits(int z) { return z == 0 ? p_.v.r : p_.v.b; }
  void count(int z, int k, bool on);
  void code(int z, int k, bool on);
  void zone(int z, void (PickList::*op)(std::vector<qint64>&));

  bool readable_ = false;
  PickList codes_[2];
  PickList counts_[2];
  HmPpDltParams p_;
};

}  // namespace kelto::app::filter::dlt
