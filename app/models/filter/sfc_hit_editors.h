#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

#include "models/filter/editor_controller.h"
#include "models/filter/sfc_hit_records.h"
#include "models/filter/zx_editors.h"
#include "models/shell/file_code_list_model.h"

namespace kelto::app {
class Box;
class Storage;
}  // namespace kelto::app

// The controllers of the football pools' hit-count editors ("mtfb", "mzfb", "mzdb",
// "mzfb.max", "mzfb.max.diff"), of the batch hit distribution ("mzfb.pl") and of the average
// hits ("pjmz", "pjmz.diff"), and the media line and template list of "mtfb". File lists edit
// the record's lists in place; imports of the batch and average-hit editors take ".txt" files
// only (the extension exactly as written) and read them off the GUI thread. GUI thread only.
namespace kelto::app::filter {

// Titles, position flags and the file-list binding shared by the editors below.
class SfcHitController : public EditorController {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(QStringList titles READ titles NOTIFY configChanged)
  Q_PROPERTY(QVariantList checks READ checks NOTIFY changed)

 public:
  explicit SfcHitController(QObject* parent = nullptr) : EditorController(parent) {}

  QStringList titles() const { return config_.t; }
  QVariantList checks() const;

 signals:
  void configChanged();

 protected:
  void parseConfig(const Json& config) override;
  size_t positionTitles() const override { return size_t(config_.t.size()); }
  Json logMap() const override { return WithoutFileLines(toMap()); }
  int titleCount() const { return int(config_.t.size()); }
  // Logs every edit of `model`.
  void watch(FileCodeListModel& model);
  void rebind(FileCodeListModel& model, std::vector<FileCode>* list);

  ZxDiffConfig config_;
};

// "mtfb": the media files (their lines are media lines) and the tolerance; the positions are
// not shown (the catalogue gives no titles, so "c" is written empty).
class MtFbController : public SfcHitController {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(kelto::app::FileCodeListModel* files READ files CONSTANT)
  Q_PROPERTY(QVariantMap error READ error NOTIFY changed)

 public:
  explicit MtFbController(QObject* parent = nullptr);

  FileCodeListModel* files() { return &files_; }
  QVariantMap error() const;
  const MtFbParams& record() const { return p_; }
  Q_INVOKABLE void setError(int en, int ex, int sn, int sx);

 protected:
  Form form() const override { return Form::kShort; }
  void load(const Json* p) override;
  Json toMap() const override { return p_.toMap(); }
  std::vector<bool>* positionFlags() override { return &p_.c; }

 private:
  MtFbParams p_;
  FileCodeListModel files_;
};

// "mzfb" of the pools: ZxLxParams with a stored flag list kept when it fits the titles.
class MzFbController : public ZxLxController {
  Q_OBJECT
  QML_ELEMENT

 public:
  explicit MzFbController(QObject* parent = nullptr) : ZxLxController(parent) {}

 protected:
  void load(const Json* p) override;
};

// "mzdb": files A and B, one A/B hit row per pair of counts, the tolerance. A stored record
// opens unchanged, its flag list too.
class MzDiffController : public SfcHitController {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(kelto::app::FileCodeListModel* filesA READ filesA CONSTANT)
  Q_PROPERTY(kelto::app::FileCodeListModel* filesB READ filesB CONSTANT)
  // Per row {ha, hb, c, e: {n, x}, s: {n, x}}.
  Q_PROPERTY(QVariantList rows READ rowMaps NOTIFY changed)
  Q_PROPERTY(QVariantMap error READ error NOTIFY changed)

 public:
  explicit MzDiffController(QObject* parent = nullptr);

  FileCodeListModel* filesA() { return &files_a_; }
  FileCodeListModel* filesB() { return &files_b_; }
  QVariantList rowMaps() const;
  QVariantMap error() const;
  const MzDiffParams& record() const { return p_; }

  Q_INVOKABLE void setRowActive(int row, bool on);
  // Side 0 sets "ha", side 1 "hb".
  Q_INVOKABLE void setRowHit(int row, int side, int count);
  Q_INVOKABLE void setRowRange(int row, int en, int ex, int sn, int sx);
  Q_INVOKABLE void setError(int en, int ex, int sn, int sx);

 protected:
  Form form() const override { return Form::kShort; }
  void load(const Json* p) override;
  Json toMap() const override { return p_.toMap(); }
  std::vector<bool>* positionFlags() override { return &p_.c; }
  // No repair: the record's own flag count.
  size_t positionTitles() const override { return p_.c.size(); }

 private:
  MzDiffParams p_;
  FileCodeListModel files_a_;
  FileCodeListModel files_b_;
};

// "mzfb.max" and "mzfb.max.diff": the full form; the statistic "t" and the range "h".
class MzMaxController : public SfcHitController {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(kelto::app::FileCodeListModel* files READ files CONSTANT)
  Q_PROPERTY(bool count READ count NOTIFY changed)
  Q_PROPERTY(QVariantMap range READ range NOTIFY changed)

 public:
  explicit MzMaxController(QObject* parent = nullptr);

  FileCodeListModel* files() { return &files_; }
  bool count() const { return p_.t; }
  QVariantMap range() const;
  const MzMaxParams& record() const { return p_; }

  Q_INVOKABLE void setRange(int n, int x);
  // Null counts as false; sets "t", notifies, logs.
  Q_INVOKABLE void onCheckCountChanged(const QVariant& value);

 protected:
  void load(const Json* p) override;
  Json toMap() const override { return p_.toMap(); }
  std::vector<bool>* positionFlags() override { return &p_.c; }
  bool logsCheckChanges() const override { return true; }

 private:
  MzMaxParams p_;
  FileCodeListModel files_;
};

class MzMaxDiffController : public SfcHitController {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(kelto::app::FileCodeListModel* filesA READ filesA CONSTANT)
  Q_PROPERTY(kelto::app::FileCodeListModel* filesB READ filesB CONSTANT)
  Q_PROPERTY(bool count READ count NOTIFY changed)
  Q_PROPERTY(QVariantMap range READ range NOTIFY changed)

 public:
  explicit MzMaxDiffController(QObject* parent = nullptr);

  FileCodeListModel* filesA() { return &files_a_; }
  FileCodeListModel* filesB() { return &files_b_; }
  bool count() const { return p_.t; }
  QVariantMap range() const;
  const MzMaxDiffParams& record() const { return p_; }

  Q_INVOKABLE void setRange(int n, int x);
  Q_INVOKABLE void onCheckCountChanged(const QVariant& value);

 protected:
  void load(const Json* p) override;
  Json toMap() const override { return p_.toMap(); }
  std::vector<bool>* positionFlags() override { return &p_.c; }
  bool logsCheckChanges() const override { return true; }

 private:
  MzMaxDiffParams p_;
  FileCodeListModel files_a_;
  FileCodeListModel files_b_;
};

// The import of the batch and average-hit editors: ".txt" paths (exactly so written) read as
// UTF-8 off the GUI thread, their lines kept only while the file-content setting is on; `f`
// is the full path. A path that cannot be read, or a file that is not UTF-8 while the
// content is kept, adds nothing of that import and is named in message(). Sub-folders of a
// picked folder are skipped.
class SfcImport : public QObject {
  Q_OBJECT

 public:
  explicit SfcImport(QObject* parent = nullptr) : QObject(parent) {}

  bool busy() const { return reads_ > 0; }
  // `done` runs on the GUI thread with the references, only when at least one was read.
  void read(const QStringList& paths, std::function<void(std::vector<FileCode>)> done);

 signals:
  void busyChanged();
  void message(const QString& text);

 private:
  int reads_ = 0;
};

// The settings box of an editor's defaults; none when the program publishes no store (a
// unit test's controller), and then nothing is read or written.
class DefaultsBox {
 public:
  DefaultsBox(const char* name, QObject* owner);
  ~DefaultsBox();

  // Reads the box; `done` runs once it has arrived, even when the read failed.
  void load(std::function<void()> done);
  const Json* get(const QString& key) const;
  void put(const QString& key, Json value);

 private:
  std::unique_ptr<Box> box_;
};

// "mzfb.pl": the batch of hit distributions, made from imported files and the defaults
// (position flags, hit rows, tolerance); only the one-condition switch is kept, in the box
// "mzfb.pl.def.hit" under "mul.file". The default rows are edited as `rows`, the default
// flags through onCheckChanged.
class MzFbPlController : public SfcHitController {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool mulFile READ mulFile NOTIFY changed)
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
  // The default rows, per row {id, c, e: {n, x}, s: {n, x}}.
  Q_PROPERTY(QVariantList rows READ rowMaps NOTIFY changed)
  Q_PROPERTY(QVariantMap defaultError READ defaultError NOTIFY changed)
  // Per condition {title: "1. a.txt , b.txt", rows: [...], error: {e, s}}; told only when
  // conditions come or go (edits inside one are made in place).
  Q_PROPERTY(QVariantList entries READ entries NOTIFY entriesChanged)
  // Bumped whenever conditions come or go: a row made before writes nothing.
  Q_PROPERTY(int revision READ revision NOTIFY entriesChanged)
  Q_PROPERTY(QVariantMap range READ range NOTIFY changed)

 public:
  explicit MzFbPlController(QObject* parent = nullptr);
  ~MzFbPlController() override;

  bool mulFile() const { return mul_file_; }
  bool busy() const { return import_.busy(); }
  QVariantList rowMaps() const;
  QVariantMap defaultError() const;
  QVariantList entries() const;
  QVariantMap range() const;
  int revision() const { return revision_; }
  const MzFbPlParams& record() const { return p_; }

  Q_INVOKABLE void onChangeMulFile(bool value);
  Q_INVOKABLE void setRowActive(int row, bool on);
  Q_INVOKABLE void setRowHit(int row, int id);
  Q_INVOKABLE void setRowRange(int row, int en, int ex, int sn, int sx);
  Q_INVOKABLE void setDefaultError(int en, int ex, int sn, int sx);
  Q_INVOKABLE void setEntryRowActive(int entry, int row, bool on);
  Q_INVOKABLE void setEntryRowHit(int entry, int row, int id);
  Q_INVOKABLE void setEntryRowRange(int entry, int row, int en, int ex, int sn, int sx);
  Q_INVOKABLE void setEntryError(int entry, int en, int ex, int sn, int sx);
  Q_INVOKABLE void setRange(int n, int x);
  // The picked paths (files, or a folder's entries) into new conditions.
  Q_INVOKABLE void loadPaths(const QStringList& paths);
  Q_INVOKABLE void remove(int index);

  // One condition holding every file with the switch on, else one per file; each with its
  // own copies of the defaults.
  void add(std::vector<FileCode> files);
  // A deep copy of the default rows through their JSON text.
  std::vector<ZxHitItem> cloneHit() const;

 signals:
  void busyChanged();
  void entriesChanged();
  void message(const QString& text);

 protected:
  Form form() const override { return Form::kShort; }
  void parseConfig(const Json& config) override;
  void load(const Json* p) override;
  Json toMap() const override { return p_.toMap(); }
  // The position chips edit the default flags.
  std::vector<bool>* positionFlags() override { return &def_c_; }

 private:
  ZxLxParams* entry(int index);
  void entriesMoved();

  MzFbPlParams p_;
  int revision_ = 0;
  std::vector<bool> def_c_;
  std::vector<ZxHitItem> def_h_;
  ZxError def_e_;
  bool mul_file_ = true;
  SfcImport import_;
  std::unique_ptr<DefaultsBox> box_;
};

// "pjmz": rows of reference files with real match and fault ranges; the default ranges
// ("hit", JSON text) and the one-row switch ("mul.file") kept in the box "pj.mz.def.hit".
class PjMzController : public EditorController {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool mulFile READ mulFile NOTIFY changed)
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
  // {e: {n, x}, s: {n, x}}.
  Q_PROPERTY(QVariantMap defaultRange READ defaultRange NOTIFY changed)
  // 0 until the box has been read, then 1: the default-range fields are made again.
  Q_PROPERTY(int defaultsGeneration READ defaultsGeneration NOTIFY changed)
  // Per row {title, r: {e, s}}.
  Q_PROPERTY(QVariantList rows READ rowMaps NOTIFY changed)
  // Bumped whenever rows come or go: a row line made before writes nothing.
  Q_PROPERTY(int revision READ revision NOTIFY changed)
  Q_PROPERTY(QVariantMap range READ range NOTIFY changed)

 public:
  explicit PjMzController(QObject* parent = nullptr);
  ~PjMzController() override;

  bool mulFile() const { return mul_file_; }
  bool busy() const { return import_.busy(); }
  QVariantMap defaultRange() const;
  QVariantList rowMaps() const;
  QVariantMap range() const;
  int revision() const { return revision_; }
  int defaultsGeneration() const { return defaults_generation_; }
  const PjMzParams& record() const { return p_; }

  Q_INVOKABLE void onChangeMulFile(bool value);
  // Stores the default ranges under "hit"; no notification.
  Q_INVOKABLE void setDefaultRange(double en, double ex, double sn, double sx);
  Q_INVOKABLE void setRowRange(int row, double en, double ex, double sn, double sx);
  Q_INVOKABLE void setRange(int n, int x);
  Q_INVOKABLE void loadPaths(const QStringList& paths);
  Q_INVOKABLE void remove(int index);
  void add(std::vector<FileCode> files);

 signals:
  void busyChanged();
  void message(const QString& text);

 protected:
  Form form() const override { return Form::kShort; }
  void parseConfig(const Json& config) override;
  void load(const Json* p) override;
  Json toMap() const override { return p_.toMap(); }
  Json logMap() const override { return WithoutFileLines(toMap()); }

 private:
  PjMzParams p_;
  int revision_ = 0;
  int defaults_generation_ = 0;
  RangeDoubleTwo def_r_;
  bool mul_file_ = true;
  SfcImport import_;
  std::unique_ptr<DefaultsBox> box_;
};

// "pjmz.diff": rows of an A and a B group; the adding mode (0 "自定义" from the groups A and
// B, 1 "全对比", 2 "顺序对比", 3 "奇偶对比" from imported files) and the default ranges, kept
// in the box "pj.mz.diff.def.hit" under "hit".
class PjMzDiffController : public EditorController {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int mode READ mode NOTIFY changed)
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
  Q_PROPERTY(QVariantMap defaultRange READ defaultRange NOTIFY changed)
  Q_PROPERTY(int defaultsGeneration READ defaultsGeneration NOTIFY changed)
  // Per row {a: "a.txt , b.txt", b: "c.txt", r: {e, s}}.
  Q_PROPERTY(QVariantList rows READ rowMaps NOTIFY changed)
  Q_PROPERTY(int revision READ revision NOTIFY changed)
  Q_PROPERTY(QVariantMap range READ range NOTIFY changed)
  Q_PROPERTY(kelto::app::FileCodeListModel* groupA READ groupA CONSTANT)
  Q_PROPERTY(kelto::app::FileCodeListModel* groupB READ groupB CONSTANT)

 public:
  explicit PjMzDiffController(QObject* parent = nullptr);
  ~PjMzDiffController() override;

  int mode() const { return mode_; }
  bool busy() const { return import_.busy(); }
  QVariantMap defaultRange() const;
  QVariantList rowMaps() const;
  QVariantMap range() const;
  FileCodeListModel* groupA() { return &group_a_; }
  FileCodeListModel* groupB() { return &group_b_; }
  int revision() const { return revision_; }
  int defaultsGeneration() const { return defaults_generation_; }
  const PjMzDiffParams& record() const { return p_; }

  Q_INVOKABLE void onChangeAddGroupValue(int mode);
  Q_INVOKABLE void setDefaultRange(double en, double ex, double sn, double sx);
  Q_INVOKABLE void setRowRange(int row, double en, double ex, double sn, double sx);
  Q_INVOKABLE void setRange(int n, int x);
  // Mode 0: one row from copies of the groups; "A组号码为空" or "B组号码为空" otherwise.
  Q_INVOKABLE void addParams0();
  Q_INVOKABLE void loadPaths(const QStringList& paths);
  Q_INVOKABLE void remove(int index);
  Q_INVOKABLE void clean();
  // The rows of the current mode from picked files.
  void add(const std::vector<FileCode>& files);

 signals:
  void busyChanged();
  void message(const QString& text);

 protected:
  Form form() const override { return Form::kShort; }
  void parseConfig(const Json& config) override;
  void load(const Json* p) override;
  Json toMap() const override { return p_.toMap(); }
  Json logMap() const override { return WithoutFileLines(toMap()); }

 private:
  void addRow(std::vector<FileCode> a, std::vector<FileCode> b);

  PjMzDiffParams p_;
  int revision_ = 0;
  int defaults_generation_ = 0;
  RangeDoubleTwo def_r_;
  int mode_ = 0;
  std::vector<FileCode> a_;
  std::vector<FileCode> b_;
  FileCodeListModel group_a_;
  FileCodeListModel group_b_;
  SfcImport import_;
  std::unique_ptr<DefaultsBox> box_;
};

// One media line (or template) being edited: the fields of MtParams and its text. `source`
// is the text it was read from; reading tells changed() only, every edit changed() and then
// edited().
class MtLine : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString source READ source WRITE setSource NOTIFY changed)
  Q_PROPERTY(QString text READ text NOTIFY changed)
  Q_PROPERTY(bool on READ on WRITE setOn NOTIFY changed)
  Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
  Q_PROPERTY(QString tickets READ tickets WRITE setTickets NOTIFY changed)
  Q_PROPERTY(bool deleting READ deleting WRITE setDeleting NOTIFY changed)
  Q_PROPERTY(QVariantMap match READ match NOTIFY changed)
  Q_PROPERTY(QVariantMap fault READ fault NOTIFY changed)
  // The record's map {t, c, d, v, e}.
  Q_PROPERTY(QVariantMap record READ record NOTIFY changed)

 public:
  explicit MtLine(QObject* parent = nullptr) : QObject(parent) {}

  QString source() const { return source_; }
  // Reads `text` (fromText) as the working line.
  void setSource(const QString& text);
  QString text() const { return m_.text(); }
  bool on() const { return m_.c; }
  void setOn(bool on);
  QString name() const { return m_.t; }
  void setName(const QString& name);
  QString tickets() const { return m_.v; }
  void setTickets(const QString& tickets);
  bool deleting() const { return m_.d; }
  void setDeleting(bool d);
  QVariantMap match() const;
  QVariantMap fault() const;
  QVariantMap record() const;
  const MtParams& params() const { return m_; }

  Q_INVOKABLE void setMatch(int n, int x);
  Q_INVOKABLE void setFault(int n, int x);
  // A template's name, remove flag and ranges; the tickets and the on flag stay.
  Q_INVOKABLE void applyTemplate(const QVariantMap& record);
  // `text` without the field separators "|" and tab.
  Q_INVOKABLE static QString fieldText(const QString& text);

 signals:
  void changed();
  void edited();

 private:
  void edit();

  QString source_;
  MtParams m_;
};

// The media templates of one game, stored as one JSON list of MtParams maps under "mt_" and
// the game index. Each add, edit or removal saves the whole list; saved() tells whether the
// store took it, with "保存完毕" or the failure text. GUI thread only.
class MtNameListModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int game READ game WRITE setGame NOTIFY gameChanged)
  // Per template {title, subtitle, text, record}.
  Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
  Q_PROPERTY(bool loaded READ loaded NOTIFY rowsChanged)

 public:
  explicit MtNameListModel(QObject* parent = nullptr) : QObject(parent) {}

  int game() const { return game_; }
  void setGame(int game);
  QVariantList rows() const;
  bool loaded() const { return loaded_; }
  void setStorage(Storage* storage) { storage_ = storage; }

  // Reads the store; an absent, empty or unreadable value gives no templates.
  Q_INVOKABLE void load();
  Q_INVOKABLE void append(const QVariantMap& record);
  Q_INVOKABLE void replace(int index, const QVariantMap& record);
  Q_INVOKABLE void remove(int index);

 signals:
  void gameChanged();
  void rowsChanged();
  void saved(bool ok, const QString& text);

 private:
  void save();
  Storage& storage();

  int game_ = 0;
  std::vector<MtParams> list_;
  bool loaded_ = false;
  Storage* storage_ = nullptr;
};

}  // namespace kelto::app::filter
