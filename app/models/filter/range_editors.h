#pragma once

#include <QtQml/qqmlregistration.h>

#include <QStringList>
#include <QVariant>
#include <vector>

#include "models/filter/editor_controller.h"
#include "models/filter/editor_records.h"

// The controllers of the range editors (IntRangeWidget, SpHzWidget) and of the zone editor
// (ZoneWidget). GUI thread only.
namespace kelto::app::filter {

// A whole range with the delete flag; the default record is the configuration's suggested
// range, so every reset starts from it again.
class HzRangeController : public EditorController {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QVariantMap range READ range NOTIFY changed)

 public:
  explicit HzRangeController(QObject* parent = nullptr) : EditorController(parent) {}

  QVariantMap range() const;
  const IntRangeParams& record() const { return p_; }
  // The range field edits the range in place: stored without notifying.
  Q_INVOKABLE void setRange(qint64 n, qint64 x) { p_.v = RangeInt{n, x}; }

 protected:
  void parseConfig(const Json& config) override { config_ = IntRangeConfig::fromMap(config); }
  void load(const Json* p) override;
  Json toMap() const override { return p_.toMap(); }
  bool* deleteFlag() override { return &p_.d; }

 private:
  IntRangeConfig config_;
  IntRangeParams p_;
};

// A real range with the delete flag; the default record is the configuration's suggested range
// (0.0~0.0 when it has none), so every reset starts from it again. A condition whose range the
// page's odds set opens on their span (FilterModel::askEditorConfig); when the page has none,
// the configuration's "e" says why and `notice` shows it, and OK refuses the untouched range.
class SpController : public EditorController {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QVariantMap range READ range NOTIFY changed)
  // "默认范围取自本页赔率：<why>" when the page's odds gave no default range; empty otherwise.
  Q_PROPERTY(QString notice READ notice NOTIFY contractChanged)

 public:
  explicit SpController(QObject* parent = nullptr) : EditorController(parent) {}

  QVariantMap range() const;
  QString notice() const { return notice_; }
  QString refusal() const override;
  const SpHzParams& record() const { return p_; }
  Q_INVOKABLE void setRange(double n, double x) { p_.v = RangeDouble{n, x}; }

 protected:
  void parseConfig(const Json& config) override;
  void load(const Json* p) override { p_ = p ? SpHzParams::fromMap(*p) : SpHzParams{config_.r}; }
  Json toMap() const override { return p_.toMap(); }
  bool* deleteFlag() override { return &p_.d; }

 private:
  SpHzConfig config_;
  SpHzParams p_;
  QString notice_;
};

// One zone scheme of the configuration and the allowed zones in it. Mark j is set exactly
// when j is in "v".
class ZoneController : public EditorController {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QStringList zones READ zones NOTIFY configChanged)
  Q_PROPERTY(int zoneIndex READ zoneIndex NOTIFY changed)
  // The zone texts of the scheme shown and their marks.
  Q_PROPERTY(QStringList classes READ classes NOTIFY schemeChanged)
  Q_PROPERTY(QVariantList checks READ checks NOTIFY changed)

 public:
  explicit ZoneController(QObject* parent = nullptr) : EditorController(parent) {}

  QStringList zones() const;
  int zoneIndex() const { return zone_index_; }
  QStringList classes() const;
  QVariantList checks() const;
  const ZoneParams& record() const { return p_; }

  // A scheme chip: another scheme empties "v"; the one shown keeps it. Both copy the
  // scheme and its texts from the configuration again.
  Q_INVOKABLE void onChangeZone(int k);
  Q_INVOKABLE void onValueChanged(int j, bool set);

 signals:
  void configChanged();
  // Another scheme shows: its zone chips are made again.
  void schemeChanged();

 protected:
  void parseConfig(const Json& config) override;
  void load(const Json* p) override;
  Json toMap() const override { return p_.toMap(); }
  bool* deleteFlag() override { return &p_.d; }

 private:
  bool validZone(int k) const { return k >= 0 && size_t(k) < config_.z.size(); }
  void takeScheme(int k);

  ZoneConfig config_;
  ZoneParams p_;
  int zone_index_ = 0;
  std::vector<bool> check_;
};

}  // namespace kelto::app::filter
