/*
 * Declares a base that edits a query and a draw range inside a record it does not own, and two
 * controllers that own such records. The base reaches the record through stored() and draws(), so
 * it needs no knowledge of the record's type. The derived classes add the hit-count buttons, one
 * list per zone or a single one. Configuration changes and record changes have separate signals,
 * so button texts are read again only for a new configuration.
 */
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QStringList>
#include <QVariant>

#include "models/filter/editor_controller.h"
#include "models/filter/filter_fields.h"
#include "models/filter/match_records.h"
#include "models/filter/pick_lists.h"
#include "models/query_model.h"

// The past-draw filter editors: two zones (DltLsGlWidget, SsqLsGlWidget, QxcLsGlWidget) and
// one (Kl8LsGlWidget). The query panel edits `query`, which the record follows; the draw count
// field writes through setRange. GUI thread only.
namespace kelto::app::filter {

// What both controllers share: the query the panel edits, the draw range.
class DrawsController : public EditorController {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(kelto::app::QueryItemModel* query READ query CONSTANT)
  Q_PROPERTY(QVariantMap range READ range NOTIFY changed)

 public:
  // The connection made here calls stored() only when the query changes, by which time the derived
  // object must be complete.
  explicit DrawsController(QObject* parent = nullptr);
  ~DrawsController() override;

  // The address stays the same for the controller's life, which is why the property is CONSTANT; a
  // load changes the content behind it.
  QueryItemModel* query() { return &query_; }
  QVariantMap range() const;
  // The draw count field edits the range in place: stored without notifying.
  Q_INVOKABLE void setRange(qint64 n, qint64 x) { *draws() = RangeInt{n, x}; }

 protected:
  // Both pointers must lead into the live working record and must not be null: the base
  // dereferences them unchecked and writes through them.
  virtual QueryItem* stored() = 0;
  virtual RangeInt* draws() = 0;
  // After a load: the panel shows the record's query.
  void showQuery();

 private:
  // A member that also has this object as its QObject parent: it is destroyed before the QObject
  // base, and so takes itself off the child list before that list is deleted.
  QueryItemModel query_{this};
  // True only while showQuery runs; it stops the panel's change signal from writing back.
  bool showing_ = false;
};

class DltLsGlController : public DrawsController {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QStringList textsR READ textsR NOTIFY configChanged)
  Q_PROPERTY(QStringList textsB READ textsB NOTIFY configChanged)
  Q_PROPERTY(QVariantList checkR READ checkR NOTIFY changed)
  Q_PROPERTY(QVariantList checkB READ checkB NOTIFY changed)

 public:
  explicit DltLsGlController(QObject* parent = nullptr) : DrawsController(parent) {}

  QStringList textsR() const { return counts_[0].texts; }
  QStringList textsB() const { return counts_[1].texts; }
  QVariantList checkR() const { return counts_[0].flags(); }
  QVariantList checkB() const { return counts_[1].flags(); }
  const DltLsGlParams& record() const { return p_; }

  Q_INVOKABLE void onValueRChanged(int k, bool on) { toggle(0, k, on); }
  Q_INVOKABLE void onValueBChanged(int k, bool on) { toggle(1, k, on); }

 signals:
  void configChanged();

 protected:
  // The short form installs only the confirm hook, so this editor offers no read or load through
  // the contract.
  Form form() const override { return Form::kShort; }
  void parseConfig(const Json& config) override;
  bool configReadable() const override { return readable_; }
  void load(const Json* p) override;
  Json toMap() const override { return p_.toMap(); }
  bool* deleteFlag() override { return &p_.d; }
  QueryItem* stored() override { return &p_.q; }
  RangeInt* draws() override { return &p_.c; }

 private:
  void toggle(int z, int k, bool on);

  // Set by parseConfig; when false, the base reports a configuration error and installs no hooks.
  bool readable_ = false;
  TwoIntConfig config_[2];
  // Index 0 is zone "r" and index 1 is "b", the same order as in config_ and toggle.
  PickList counts_[2];
  DltLsGlParams p_;
};

// Unlike the two-zone editor it keeps the base's full form, so the contract also gets the read and
// load hooks.
class LsGlController : public DrawsController {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QStringList texts READ texts NOTIFY configChanged)
  Q_PROPERTY(QVariantList check READ check NOTIFY changed)

 public:
  explicit LsGlController(QObject* parent = nullptr) : DrawsController(parent) {}

  QStringList texts() const { return counts_.texts; }
  QVariantList check() const { return counts_.flags(); }
  const LsGlParams& record() const { return p_; }

  Q_INVOKABLE void onValueChanged(int k, bool on);

 signals:
  void configChanged();

 protected:
  void parseConfig(const Json& config) override;
  bool configReadable() const override { return readable_; }
  void load(const Json* p) override;
  Json toMap() const override { return p_.toMap(); }
  bool* deleteFlag() override { return &p_.d; }
  QueryItem* stored() override { return &p_.q; }
  RangeInt* draws() override { return &p_.c; }

 private:
  bool readable_ = false;
  TwoIntConfig config_;
  // The buttons for p_.v; load and onValueChanged keep the two in step.
  PickList counts_;
  LsGlParams p_;
};

}  // namespace kelto::app::filter
