#pragma once

#include <QtQml/qqmlregistration.h>

#include <QStringList>
#include <QVariant>
#include <vector>

#include "models/filter/editor_controller.h"
#include "models/filter/zx_records.h"
#include "models/shell/file_code_list_model.h"

// The controllers of the file-hit editors: the vertical conditions (ZxLxWidget, ZxZsWidget,
// ZxDiffWidget, ZxZsDiffWidget) and the keno hit distribution (MzFbKl8Widget). Each holds the
// configuration's position titles and the working record; the code-file lists edit the
// record's file lists in place through their models, rebound whenever the record is made
// again. Every change of a file list and every range edit logs the record (without the files'
// code lines). GUI thread only.
namespace kelto::app::filter {

// The part common to the editors with hit rows (ZxHitItem): titles, position flags, rows.
class ZxHitRowsController : public EditorController {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(QStringList titles READ titles NOTIFY configChanged)
  Q_PROPERTY(QVariantList checks READ checks NOTIFY changed)
  // Per row {id, c, e: {n, x}, s: {n, x}}.
  Q_PROPERTY(QVariantList rows READ rowMaps NOTIFY changed)

 public:
  explicit ZxHitRowsController(QObject* parent = nullptr) : EditorController(parent) {}

  QStringList titles() const { return config_.t; }
  QVariantList checks() const;
  QVariantList rowMaps() const;

  // The tick box: sets the active flag, notifies and logs.
  Q_INVOKABLE void setRowActive(int row, bool on);
  // The hit-count drop-down: sets "id", notifies and logs.
  Q_INVOKABLE void setRowHit(int row, int id);
  // The row's two ranges, edited in place: stored and logged without notifying.
  Q_INVOKABLE void setRowRange(int row, int en, int ex, int sn, int sx);

 signals:
  void configChanged();

 protected:
  virtual std::vector<ZxHitItem>& hitRows() = 0;
  const std::vector<ZxHitItem>& hitRowsOf() const {
    return const_cast<ZxHitRowsController*>(this)->hitRows();
  }
  void parseConfig(const Json& config) override;
  size_t positionTitles() const override { return size_t(config_.t.size()); }
  Json logMap() const override { return WithoutFileLines(toMap()); }
  // Binds `model` to `list` and the game, and logs its changes.
  void watch(FileCodeListModel& model);
  void rebind(FileCodeListModel& model, std::vector<FileCode>* list);
  int titleCount() const { return int(config_.t.size()); }

  ZxDiffConfig config_;
};

// "zxlx": one file list, the tolerance as match and fault range. Every opening chooses every
// position.
class ZxLxController : public ZxHitRowsController {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(kelto::app::FileCodeListModel* files READ files CONSTANT)
  // {e: {n, x}, s: {n, x}}.
  Q_PROPERTY(QVariantMap error READ error NOTIFY changed)

 public:
  explicit ZxLxController(QObject* parent = nullptr);

  FileCodeListModel* files() { return &files_; }
  QVariantMap error() const;
  const ZxLxParams& record() const { return p_; }
  Q_INVOKABLE void setError(int en, int ex, int sn, int sx);

 protected:
  Form form() const override { return Form::kShort; }
  void load(const Json* p) override;
  Json toMap() const override { return p_.toMap(); }
  std::vector<bool>* positionFlags() override { return &p_.c; }
  bool logsCheckChanges() const override { return true; }
  std::vector<ZxHitItem>& hitRows() override { return p_.h; }

  ZxLxParams p_;
  FileCodeListModel files_;
};

// "mzfb" of keno: the same record; one flag per title, no chips; the opening keeps the rows.
class MzFbKl8Controller : public ZxLxController {
  Q_OBJECT
  QML_ELEMENT

 public:
  explicit MzFbKl8Controller(QObject* parent = nullptr) : ZxLxController(parent) {}

 protected:
  void load(const Json* p) override;
  bool logsCheckChanges() const override { return false; }
};

// "zxzs": one file list, one tolerance range.
class ZxGroupController : public ZxHitRowsController {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(kelto::app::FileCodeListModel* files READ files CONSTANT)
  Q_PROPERTY(QVariantMap range READ range NOTIFY changed)

 public:
  explicit ZxGroupController(QObject* parent = nullptr);

  FileCodeListModel* files() { return &files_; }
  QVariantMap range() const;
  const ZxZsParams& record() const { return p_; }
  Q_INVOKABLE void setRange(int n, int x);

 protected:
  Form form() const override { return Form::kShort; }
  void load(const Json* p) override;
  Json toMap() const override { return p_.toMap(); }
  std::vector<bool>* positionFlags() override { return &p_.c; }
  std::vector<ZxHitItem>& hitRows() override { return p_.h; }

 private:
  ZxZsParams p_;
  FileCodeListModel files_;
};

// "zxzsdb": file lists A and B, one tolerance range.
class ZxDiffController : public ZxHitRowsController {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(kelto::app::FileCodeListModel* filesA READ filesA CONSTANT)
  Q_PROPERTY(kelto::app::FileCodeListModel* filesB READ filesB CONSTANT)
  Q_PROPERTY(QVariantMap range READ range NOTIFY changed)

 public:
  explicit ZxDiffController(QObject* parent = nullptr);

  FileCodeListModel* filesA() { return &files_a_; }
  FileCodeListModel* filesB() { return &files_b_; }
  QVariantMap range() const;
  const ZxDiffParams& record() const { return p_; }
  Q_INVOKABLE void setRange(int n, int x);

 protected:
  Form form() const override { return Form::kShort; }
  void load(const Json* p) override;
  Json toMap() const override { return p_.toMap(); }
  std::vector<bool>* positionFlags() override { return &p_.c; }
  std::vector<ZxHitItem>& hitRows() override { return p_.h; }

 private:
  ZxDiffParams p_;
  FileCodeListModel files_a_;
  FileCodeListModel files_b_;
};

// "zxzsdb.v2": file lists A and B, comparison rows added by doAdd and removed by identity,
// one tolerance range; the full form ("默认设置" makes the zero record of three positions).
class ZxGroupDiffController : public EditorController {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QStringList titles READ titles NOTIFY configChanged)
  Q_PROPERTY(QVariantList checks READ checks NOTIFY changed)
  // Per row {key, a: {h, r: {n, x}}, b: {…}, r: {n, x}}.
  Q_PROPERTY(QVariantList rows READ rowMaps NOTIFY changed)
  // The number of position flags: the hit counts offered run from 0 to it.
  Q_PROPERTY(int flagCount READ flagCount NOTIFY changed)
  Q_PROPERTY(kelto::app::FileCodeListModel* filesA READ filesA CONSTANT)
  Q_PROPERTY(kelto::app::FileCodeListModel* filesB READ filesB CONSTANT)
  Q_PROPERTY(QVariantMap range READ range NOTIFY changed)

 public:
  explicit ZxGroupDiffController(QObject* parent = nullptr);

  QStringList titles() const { return config_.t; }
  QVariantList checks() const;
  QVariantList rowMaps() const;
  int flagCount() const { return int(p_.c.size()); }
  FileCodeListModel* filesA() { return &files_a_; }
  FileCodeListModel* filesB() { return &files_b_; }
  QVariantMap range() const;
  const ZxZsDiffParams& record() const { return p_; }

  Q_INVOKABLE void setRange(int n, int x);
  // A new row for the current number of position flags m: both sides m with 0~0.
  Q_INVOKABLE void doAdd();
  // Removes every row of identity `key`.
  Q_INVOKABLE void onRemove(const QString& key);
  // Side 0 (A) or 1 (B) of row `key`: the drop-down notifies, the range is kept in place.
  Q_INVOKABLE void setSideHit(const QString& key, int side, int h);
  Q_INVOKABLE void setSideRange(const QString& key, int side, int n, int x);
  Q_INVOKABLE void setDiffRange(const QString& key, int n, int x);

 signals:
  void configChanged();

 protected:
  void parseConfig(const Json& config) override;
  void load(const Json* p) override;
  Json toMap() const override { return p_.toMap(); }
  Json logMap() const override { return WithoutFileLines(toMap()); }
  std::vector<bool>* positionFlags() override { return &p_.c; }
  // The record's own flag count: its zero form has three whatever the titles.
  size_t positionTitles() const override { return p_.c.size(); }

 private:
  ZxHitDiffItem* row(const QString& key);

  ZxDiffConfig config_;
  ZxZsDiffParams p_;
  FileCodeListModel files_a_;
  FileCodeListModel files_b_;
};

}  // namespace kelto::app::filter
