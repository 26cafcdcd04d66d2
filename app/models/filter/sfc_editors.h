#pragma once

#include <QtQml/qqmlregistration.h>

#include <QStringList>
#include <QVariant>
#include <vector>

#include "models/filter/editor_controller.h"
#include "models/filter/pick_lists.h"
#include "models/filter/sfc_records.h"
#include "models/filter/zx_records.h"
#include "models/shell/file_code_list_model.h"

// The controllers of the football-pool editors: peak hits ("fzmz", "fzmz.diff") and same
// right/same wrong ("tdtc") over reference files, match order ("jbpx", "plh.g", "plj.g") and
// odds values ("pl.v") over chosen matches. The file-hit ones take the configuration's
// position titles and open in the full form ("历史校验" and "默认设置" work); the match ones in
// the short form. GUI thread only.
namespace kelto::app::filter {

// The part the file-hit editors share: titles, position flags, one range "h" and the file
// lists, whose models edit the record's lists in place and are rebound at every load. Chips,
// file edits and range edits log the record (without the files' code lines).
class SfcFileController : public EditorController {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(QStringList titles READ titles NOTIFY configChanged)
  Q_PROPERTY(QVariantList checks READ checks NOTIFY changed)
  Q_PROPERTY(QVariantMap range READ range NOTIFY changed)

 public:
  explicit SfcFileController(QObject* parent = nullptr) : EditorController(parent) {}

  QStringList titles() const { return config_.t; }
  QVariantList checks() const;
  QVariantMap range() const;
  // The range field, edited in place: stored and logged without notifying.
  Q_INVOKABLE void setRange(qint64 n, qint64 x);

 signals:
  void configChanged();

 protected:
  virtual RangeInt& hitRange() = 0;
  const RangeInt& hitRangeOf() const { return const_cast<SfcFileController*>(this)->hitRange(); }
  void parseConfig(const Json& config) override;
  size_t positionTitles() const override { return size_t(config_.t.size()); }
  bool logsCheckChanges() const override { return true; }
  Json logMap() const override { return WithoutFileLines(toMap()); }
  int titleCount() const { return int(config_.t.size()); }
  void watch(FileCodeListModel& model);
  void rebind(FileCodeListModel& model, std::vector<FileCode>* list);

  ZxDiffConfig config_;
};

// "fzmz": one file list.
class FzMzController : public SfcFileController {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(kelto::app::FileCodeListModel* files READ files CONSTANT)

 public:
  explicit FzMzController(QObject* parent = nullptr);

  FileCodeListModel* files() { return &files_; }
  const FzMzParams& record() const { return p_; }

 protected:
  void load(const Json* p) override;
  Json toMap() const override { return p_.toMap(); }
  std::vector<bool>* positionFlags() override { return &p_.c; }
  RangeInt& hitRange() override { return p_.h; }

 private:
  FzMzParams p_;
  FileCodeListModel files_;
};

// "fzmz.diff": file lists A and B.
class FzMzDiffController : public SfcFileController {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(kelto::app::FileCodeListModel* filesA READ filesA CONSTANT)
  Q_PROPERTY(kelto::app::FileCodeListModel* filesB READ filesB CONSTANT)

 public:
  explicit FzMzDiffController(QObject* parent = nullptr);

  FileCodeListModel* filesA() { return &files_a_; }
  FileCodeListModel* filesB() { return &files_b_; }
  const FzMzDiffParams& record() const { return p_; }

 protected:
  void load(const Json* p) override;
  Json toMap() const override { return p_.toMap(); }
  std::vector<bool>* positionFlags() override { return &p_.c; }
  RangeInt& hitRange() override { return p_.h; }

 private:
  FzMzDiffParams p_;
  FileCodeListModel files_a_;
  FileCodeListModel files_b_;
};

// "tdtc": media A and B and the mode.
class TdTcController : public SfcFileController {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(kelto::app::FileCodeListModel* filesA READ filesA CONSTANT)
  Q_PROPERTY(kelto::app::FileCodeListModel* filesB READ filesB CONSTANT)
  Q_PROPERTY(int mode READ mode NOTIFY changed)

 public:
  explicit TdTcController(QObject* parent = nullptr);

  FileCodeListModel* filesA() { return &files_a_; }
  FileCodeListModel* filesB() { return &files_b_; }
  int mode() const { return int(p_.t); }
  const TdTcParams& record() const { return p_; }

  // "t" takes the mode (null counts as 0); notifies and logs.
  Q_INVOKABLE void onTypeChanged(const QVariant& value);

 protected:
  void load(const Json* p) override;
  Json toMap() const override { return p_.toMap(); }
  std::vector<bool>* positionFlags() override { return &p_.c; }
  RangeInt& hitRange() override { return p_.h; }

 private:
  TdTcParams p_;
  FileCodeListModel files_a_;
  FileCodeListModel files_b_;
};

// The sixteen quick picks over 14 matches: "前3" … "后11", "全", "清", "反".
QStringList SfcQuickPicks();

// The part of the match editors: chosen matches, position mode, keep/delete; short form.
class SfcMatchController : public EditorController {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(QStringList quickPicks READ quickPicks CONSTANT)
  Q_PROPERTY(int mode READ mode NOTIFY changed)

 public:
  explicit SfcMatchController(QObject* parent = nullptr) : EditorController(parent) {}

  QStringList quickPicks() const { return SfcQuickPicks(); }
  int mode() const { return int(const_cast<SfcMatchController*>(this)->modeRef()); }

  // Nothing for the mode shown; else "t" takes it (null counts as 0) and notifies.
  Q_INVOKABLE void onPxTypeChange(const QVariant& value);

 protected:
  Form form() const override { return Form::kShort; }
  virtual qint64& modeRef() = 0;
};

// "jbpx": the rank range of the chosen matches.
class JbPxController : public SfcMatchController {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QVariantList value READ value NOTIFY changed)
  Q_PROPERTY(QVariantMap range READ range NOTIFY changed)

 public:
  explicit JbPxController(QObject* parent = nullptr) : SfcMatchController(parent) {}

  QVariantList value() const;
  QVariantMap range() const;
  const JbPxParams& record() const { return p_; }

  // The checker's list becomes "v"; the checker redraws itself, so no notice.
  Q_INVOKABLE void onChangeCcCheck(const QVariantList& value);
  Q_INVOKABLE void setRange(qint64 n, qint64 x) { p_.r = RangeInt{n, x}; }

 protected:
  void load(const Json* p) override { p_ = p ? JbPxParams::fromMap(*p) : JbPxParams::zero(); }
  Json toMap() const override { return p_.toMap(); }
  bool* deleteFlag() override { return &p_.d; }
  qint64& modeRef() override { return p_.t; }

 private:
  JbPxParams p_;
};

// "plh.g", "plj.g": the real range of the odds sum or product.
class PlFzController : public SfcMatchController {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QVariantList value READ value NOTIFY changed)
  Q_PROPERTY(QVariantMap range READ range NOTIFY changed)

 public:
  explicit PlFzController(QObject* parent = nullptr) : SfcMatchController(parent) {}

  QVariantList value() const;
  QVariantMap range() const;
  const PlFzParams& record() const { return p_; }

  Q_INVOKABLE void onChangeCcCheck(const QVariantList& value);
  Q_INVOKABLE void setRange(double n, double x) { p_.r = RangeDouble{n, x}; }

 protected:
  void load(const Json* p) override { p_ = p ? PlFzParams::fromMap(*p) : PlFzParams::zero(); }
  Json toMap() const override { return p_.toMap(); }
  bool* deleteFlag() override { return &p_.d; }
  qint64& modeRef() override { return p_.t; }

 private:
  PlFzParams p_;
};

// "pl.v": 14 match chips mirroring "c" (mark k set exactly when k + 1 is in "c"; numbers
// outside 1..14 stay in "c" unshown until a quick pick replaces the choice), the odds range
// and the occurrence range.
class PlValueController : public SfcMatchController {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QStringList title READ title CONSTANT)
  Q_PROPERTY(QVariantList check READ check NOTIFY changed)
  Q_PROPERTY(QVariantList value READ value NOTIFY changed)
  Q_PROPERTY(QVariantMap oddsRange READ oddsRange NOTIFY changed)
  Q_PROPERTY(QVariantMap countRange READ countRange NOTIFY changed)

 public:
  explicit PlValueController(QObject* parent = nullptr) : SfcMatchController(parent) {}

  QStringList title() const;
  QVariantList check() const;
  QVariantList value() const;
  QVariantMap oddsRange() const;
  QVariantMap countRange() const;
  const PlValueParams& record() const { return p_; }

  // Match chip k (0-based) toggled.
  Q_INVOKABLE void onCheckChanged(int index, bool value);
  // A quick pick by its label; a label that is none changes nothing.
  Q_INVOKABLE void checkFun(const QString& label);
  Q_INVOKABLE void checkBy(const QVariantList& matches);
  Q_INVOKABLE void checkAll();
  Q_INVOKABLE void checkClear();
  Q_INVOKABLE void checkInverse();
  // The range fields, edited in place.
  Q_INVOKABLE void setOddsRange(double n, double x) { p_.r = RangeDouble{n, x}; }
  Q_INVOKABLE void setCountRange(qint64 n, qint64 x) { p_.n = RangeInt{n, x}; }

 protected:
  void load(const Json* p) override;
  Json toMap() const override { return p_.toMap(); }
  bool* deleteFlag() override { return &p_.d; }
  qint64& modeRef() override { return p_.t; }

 private:
  // `check_` holds "c" as its choice.
  void apply();

  PlValueParams p_;
  CcCheck check_;
};

}  // namespace kelto::app::filter
