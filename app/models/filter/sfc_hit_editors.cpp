/*
 * Keeps the state behind the editors that compare tickets with code files, and behind the lines
 * and named templates of the ticket editor. A controller's load() turns the stored map, or null,
 * into a typed record p_; the view reads it as variant maps and changes it through setters that
 * ignore a bad row index. File models work directly on vectors owned by the controller, so they
 * are bound again when p_ is replaced. Imported files are read on a worker thread and come back to
 * add(), which builds rows from the current defaults. Some of those defaults live in a storage box
 * that is opened in parseConfig() and answers through a callback.
 */
#include "models/filter/sfc_hit_editors.h"

#include <QFileInfo>
#include <QPointer>
#include <QtConcurrent>

#include "lib/error.h"
#include "models/code_file_reader.h"
#include "models/filter/filter_fields.h"
#include "models/shell/model_singletons.h"
#include "services/qml_singletons.h"
#include "services/settings_key.h"
#include "services/storage.h"
#include "wire/wire.h"

namespace kelto::app::filter {

namespace {

// The keys "n" and "x" are the lower and upper bound, the same names as in the stored records.
QVariantMap HitRangeMap(const RangeInt& r) {
  return {{QStringLiteral("n"), r.n}, {QStringLiteral("x"), r.x}};
}

QVariantMap RealMap(const RangeDouble& r) {
  return {{QStringLiteral("n"), r.n}, {QStringLiteral("x"), r.x}};
}

// "e" and "s" are two separate ranges; MtLine exposes them as match() and fault().
QVariantMap HitErrorMap(const ZxError& e) {
  return {{QStringLiteral("e"), HitRangeMap(e.e)}, {QStringLiteral("s"), HitRangeMap(e.s)}};
}

QVariantMap RangesMap(const RangeDoubleTwo& r) {
  return {{QStringLiteral("e"), RealMap(r.e)}, {QStringLiteral("s"), RealMap(r.s)}};
}

// Both ranges lie flat beside "id" and "c" in a row's map, so a row has the keys e, s, id and c.
QVariantList HitRowMaps(const std::vector<ZxHitItem>& rows) {
  QVariantList out;
  for (const ZxHitItem& row : rows) {
    QVariantMap m = HitErrorMap(row.hit);
    m.insert(QStringLiteral("id"), row.id);
    m.insert(QStringLiteral("c"), row.c);
    out.append(m);
  }
  return out;
}

// The four numbers are the bounds of "e" followed by those of "s". The setters below pass theirs
// on in this order, and since all are int a swap would compile unnoticed.
ZxError Tolerance(int en, int ex, int sn, int sx) {
  return ZxError{RangeInt{en, ex}, RangeInt{sn, sx}};
}

RangeDoubleTwo Ranges(double en, double ex, double sn, double sx) {
  return RangeDoubleTwo{RangeDouble{en, ex}, RangeDouble{sn, sx}};
}

// The file names (last path segment) of the references, joined by " , "; typed codes show
// their first ticket.
QString Names(const std::vector<FileCode>& files) {
  QStringList names;
  for (const FileCode& f : files) {
    // An empty path marks typed codes. If there are no tickets either, an empty text is added, so
    // the number of names still equals the number of references.
    if (f.f.isEmpty()) {
      names.append(f.c.isEmpty() ? QString() : f.c.first());
      continue;
    }
    const QString name = QFileInfo(f.f).fileName();
    // A path that ends in a slash has no last segment, so the full path is shown instead of
    // nothing.
    names.append(name.isEmpty() ? f.f : name);
  }
  return names.join(QStringLiteral(" , "));
}

QString ShortNames(const QStringList& paths) {
  QStringList names;
  for (const QString& p : paths) names.append(QFileInfo(p).fileName());
  return names.join(QStringLiteral("、"));
}

template <typename T>
bool Valid(const std::vector<T>& list, int index) {
  // Row numbers come in as int and may be negative or out of date. A list of 3 accepts 0 to 2, an
  // empty one accepts nothing.
  return index >= 0 && size_t(index) < list.size();
}

// An invalid or null value counts as false.
bool ToBool(const QVariant& value) { return value.isValid() && !value.isNull() && value.toBool(); }

// The copy of a range pair made through its JSON text.
RangeDoubleTwo CopyRanges(const RangeDoubleTwo& r) {
  // The row gets its own value, passed through the same text form that the stored defaults use.
  return RangeDoubleTwo::fromJson(DumpJson(r.toMap()));
}

Json FromVariantMap(const QVariantMap& map) { return FromVariant(QVariant(map)); }

// The opposite of FromVariantMap: a map made here can be handed back to applyTemplate(), append()
// or replace().
QVariantMap RecordMap(const MtParams& m) { return ToVariant(m.toMap()).toMap(); }

}  // namespace

QVariantList SfcHitController::checks() const {
  QVariantList out;
  // positionFlags() is not const because its result can also be used to change the flags. Here
  // they are only read, and a null pointer gives an empty list.
  if (const std::vector<bool>* flags = const_cast<SfcHitController*>(this)->positionFlags()) {
    for (bool f : *flags) out.append(f);
  }
  return out;
}

void SfcHitController::parseConfig(const Json& config) {
  try {
    config_ = ZxDiffConfig::fromMap(config);
  } catch (const kelto::Error&) {
    // A config that cannot be read leaves an empty one, not the previous one, and configChanged is
    // sent in both cases.
    config_ = {};
  }
  emit configChanged();
}

void SfcHitController::watch(FileCodeListModel& model) {
  // The controller is the context object, so the connection ends with it. It hangs on the model,
  // not on the bound list, and therefore stays in force when load() binds the list again.
  connect(&model, &FileCodeListModel::edited, this, [this] { onChange(); });
}

void SfcHitController::rebind(FileCodeListModel& model, std::vector<FileCode>* list) {
  // The game is set before the list is bound, so the model already has it when the entries arrive.
  // The list must outlive the binding, as the model keeps working on it.
  if (contract()) model.setGame(contract()->game());
  model.bind(list);
}

MtFbController::MtFbController(QObject* parent) : SfcHitController(parent) { watch(files_); }

QVariantMap MtFbController::error() const { return HitErrorMap(p_.e); }

void MtFbController::setError(int en, int ex, int sn, int sx) {
  p_.e = Tolerance(en, ex, sn, sx);
  onChange();
}

void MtFbController::load(const Json* p) {
  // Null opens the zero form. When fromMap() throws, the assignment never happens: p_ and its
  // binding stay as they were and the error goes to the caller.
  p_ = p ? MtFbParams::fromMap(*p) : MtFbParams::zero(titleCount());
  rebind(files_, &p_.f);
}

void MzFbController::load(const Json* p) {
  // A flag list that does not match the titles is replaced by the base after loading.
  p_ = p ? ZxLxParams::fromMap(*p) : ZxLxParams::zero(titleCount());
  rebind(files_, &p_.f);
}

MzDiffController::MzDiffController(QObject* parent) : SfcHitController(parent) {
  watch(files_a_);
  watch(files_b_);
}

QVariantList MzDiffController::rowMaps() const {
  QVariantList out;
  for (const MzDiffHitItem& row : p_.h) {
    QVariantMap m = HitErrorMap(row.hit);
    m.insert(QStringLiteral("ha"), row.ha);
    m.insert(QStringLiteral("hb"), row.hb);
    m.insert(QStringLiteral("c"), row.c);
    out.append(m);
  }
  return out;
}

QVariantMap MzDiffController::error() const { return HitErrorMap(p_.e); }

// A row that no longer exists is ignored without any notice. Otherwise both calls are made:
// notify() and onChange().
void MzDiffController::setRowActive(int row, bool on) {
  if (!Valid(p_.h, row)) return;
  p_.h[size_t(row)].c = on;
  notify();
  onChange();
}

// Side 0 sets the count for A, any other value the one for B.
void MzDiffController::setRowHit(int row, int side, int count) {
  if (!Valid(p_.h, row)) return;
  (side == 0 ? p_.h[size_t(row)].ha : p_.h[size_t(row)].hb) = count;
  notify();
  onChange();
}

// Calls onChange() but not notify(), unlike the two row setters above; the other range setters of
// the file-hit editors do the same.
void MzDiffController::setRowRange(int row, int en, int ex, int sn, int sx) {
  if (!Valid(p_.h, row)) return;
  p_.h[size_t(row)].hit = Tolerance(en, ex, sn, sx);
  onChange();
}

void MzDiffController::setError(int en, int ex, int sn, int sx) {
  p_.e = Tolerance(en, ex, sn, sx);
  onChange();
}

void MzDiffController::load(const Json* p) {
  p_ = p ? MzDiffParams::fromMap(*p) : MzDiffParams::zero(titleCount());
  // "fa" and "fb" each have their own model, and both need binding again after p_ is replaced.
  rebind(files_a_, &p_.fa);
  rebind(files_b_, &p_.fb);
}

MzMaxController::MzMaxController(QObject* parent) : SfcHitController(parent) { watch(files_); }

QVariantMap MzMaxController::range() const { return HitRangeMap(p_.h); }

void MzMaxController::setRange(int n, int x) {
  p_.h = RangeInt{n, x};
  onChange();
}

void MzMaxController::onCheckCountChanged(const QVariant& value) {
  // The value may arrive null, which switches the option off.
  p_.t = ToBool(value);
  notify();
  onChange();
}

void MzMaxController::load(const Json* p) {
  p_ = p ? MzMaxParams::fromMap(*p) : MzMaxParams::zero(titleCount());
  rebind(files_, &p_.f);
}

MzMaxDiffController::MzMaxDiffController(QObject* parent) : SfcHitController(parent) {
  watch(files_a_);
  watch(files_b_);
}

QVariantMap MzMaxDiffController::range() const { return HitRangeMap(p_.h); }

void MzMaxDiffController::setRange(int n, int x) {
  p_.h = RangeInt{n, x};
  onChange();
}

void MzMaxDiffController::onCheckCountChanged(const QVariant& value) {
  p_.t = ToBool(value);
  notify();
  onChange();
}

void MzMaxDiffController::load(const Json* p) {
  p_ = p ? MzMaxDiffParams::fromMap(*p) : MzMaxDiffParams::zero(titleCount());
  rebind(files_a_, &p_.fa);
  rebind(files_b_, &p_.fb);
}

// Filters the paths, reads the files on a worker and calls done with the entries back on this
// object's thread. done is called at most once, and not at all when there is nothing to read or a
// file fails.
void SfcImport::read(const QStringList& paths, std::function<void(std::vector<FileCode>)> done) {
  QStringList txt;
  for (const QString& p : paths) {
    // The comparison is case-sensitive: "a.txt" is taken, "a.TXT" is not.
    if (p.endsWith(QStringLiteral(".txt"))) txt.append(p);
  }
  // Without a matching path neither done nor a message follows, and the busy state does not
  // change.
  if (txt.isEmpty()) return;
  SettingsModel* settings = PublishedSettings();
  // The setting is read here, before the worker starts, and captured by value, so one read keeps
  // one answer even if the setting changes meanwhile. Without published settings the content is
  // kept.
  const bool content = settings ? settings->saveFileContent() : true;
  // Reads may overlap, so they are counted, and only the steps from 0 to 1 and from 1 to 0 are
  // announced. Two overlapping reads give one busy period, not two.
  if (++reads_ == 1) emit busyChanged();
  QtConcurrent::run([txt, content] {
    QStringList files;
    for (const QString& p : txt) {
      // A directory can also be named "x.txt". The check touches the disk, so it is left to the
      // worker.
      if (!QFileInfo(p).isDir()) files.append(p);
    }
    return ReadCodeFiles(files, content);
  }).then(this, [this, content, done = std::move(done)](CodeFileBatch batch) {
    // This part runs on the thread of the context object. Lowering the count first ends the busy
    // state on the failure path too.
    if (--reads_ == 0) emit busyChanged();
    QStringList failed = batch.unreadable;
    // Entries listed in fallback count as failed only when the content was to be kept.
    if (content) failed += batch.fallback;
    if (!failed.isEmpty()) {
      emit message(QStringLiteral("无法读取文件：") + ShortNames(failed));
      // One failed file drops the whole batch: with one bad file out of five, none of the five is
      // added.
      return;
    }
    if (!batch.entries.empty()) done(std::move(batch.entries));
  });
}

DefaultsBox::DefaultsBox(const char* name, QObject* owner) {
  // Without a published storage the box stays null; then get() returns null, put() does nothing
  // and the editor works with its built-in defaults.
  if (Storage* storage = PublishedStorage()) {
    box_ = std::make_unique<Box>(*storage, QString::fromLatin1(name), owner);
  }
}

DefaultsBox::~DefaultsBox() = default;

void DefaultsBox::load(std::function<void()> done) {
  if (!box_) return;
  // The outcome is ignored, so done also runs when opening the box failed, and its code must cope
  // with missing values. Without a box it does not run at all.
  box_->init([done = std::move(done)](Outcome<Unit>) { done(); });
}

const Json* DefaultsBox::get(const QString& key) const { return box_ ? box_->get(key) : nullptr; }

void DefaultsBox::put(const QString& key, Json value) {
  if (box_) box_->put(key, std::move(value));
}

MzFbPlController::MzFbPlController(QObject* parent) : SfcHitController(parent) {
  connect(&import_, &SfcImport::busyChanged, this, &MzFbPlController::busyChanged);
  connect(&import_, &SfcImport::message, this, &MzFbPlController::message);
}

MzFbPlController::~MzFbPlController() = default;

// These are the default rows that new entries will copy; the rows of existing entries are in
// entries().
QVariantList MzFbPlController::rowMaps() const { return HitRowMaps(def_h_); }

QVariantMap MzFbPlController::defaultError() const { return HitErrorMap(def_e_); }

QVariantList MzFbPlController::entries() const {
  QVariantList out;
  for (size_t i = 0; i < p_.h.size(); ++i) {
    const ZxLxParams& e = p_.h[i];
    // Titles count from 1, so entry 0 with two files reads "1. a.txt , b.txt".
    out.append(QVariantMap{
        {QStringLiteral("title"), QString::number(i + 1) + QStringLiteral(". ") + Names(e.f)},
        {QStringLiteral("rows"), HitRowMaps(e.h)},
        {QStringLiteral("error"), HitErrorMap(e.e)}});
  }
  return out;
}

QVariantMap MzFbPlController::range() const { return HitRangeMap(p_.e); }

void MzFbPlController::onChangeMulFile(bool value) {
  mul_file_ = value;
  // The choice is stored at once, independent of OK, because it belongs to the editor and not to
  // the record.
  if (box_) box_->put(QStringLiteral("mul.file"), value);
  notify();
}

void MzFbPlController::setRowActive(int row, bool on) {
  if (!Valid(def_h_, row)) return;
  // Changes only the defaults. p_ is untouched, so onChange() is not called, and entries already
  // made keep their own rows.
  def_h_[size_t(row)].c = on;
  notify();
}

void MzFbPlController::setRowHit(int row, int id) {
  if (!Valid(def_h_, row)) return;
  def_h_[size_t(row)].id = id;
  notify();
}

void MzFbPlController::setRowRange(int row, int en, int ex, int sn, int sx) {
  if (!Valid(def_h_, row)) return;
  def_h_[size_t(row)].hit = Tolerance(en, ex, sn, sx);
}

void MzFbPlController::setDefaultError(int en, int ex, int sn, int sx) {
  def_e_ = Tolerance(en, ex, sn, sx);
}

ZxLxParams* MzFbPlController::entry(int index) {
  // The pointer leads into the vector p_.h. Use it at once, since adding or removing an entry can
  // invalidate it.
  return Valid(p_.h, index) ? &p_.h[size_t(index)] : nullptr;
}

void MzFbPlController::setEntryRowActive(int index, int row, bool on) {
  ZxLxParams* e = entry(index);
  // Both indexes are checked, first the entry and then the row within it.
  if (!e || !Valid(e->h, row)) return;
  e->h[size_t(row)].c = on;
}

void MzFbPlController::setEntryRowHit(int index, int row, int id) {
  ZxLxParams* e = entry(index);
  if (!e || !Valid(e->h, row)) return;
  e->h[size_t(row)].id = id;
}

void MzFbPlController::setEntryRowRange(int index, int row, int en, int ex, int sn, int sx) {
  ZxLxParams* e = entry(index);
  if (!e || !Valid(e->h, row)) return;
  e->h[size_t(row)].hit = Tolerance(en, ex, sn, sx);
}

void MzFbPlController::setEntryError(int index, int en, int ex, int sn, int sx) {
  if (ZxLxParams* e = entry(index)) e->e = Tolerance(en, ex, sn, sx);
}

void MzFbPlController::setRange(int n, int x) { p_.e = RangeInt{n, x}; }

void MzFbPlController::loadPaths(const QStringList& paths) {
  // The read can finish after the editor has closed, so the callback holds a guarded pointer
  // instead of this.
  QPointer<MzFbPlController> self(this);
  import_.read(paths, [self](std::vector<FileCode> files) {
    if (self) self->add(std::move(files));
  });
}

void MzFbPlController::remove(int index) {
  if (!Valid(p_.h, index)) return;
  p_.h.erase(p_.h.begin() + index);
  // Later entries move up by one, so indexes the view still holds are out of date until it reads
  // the list again.
  entriesMoved();
}

void MzFbPlController::entriesMoved() {
  // The number rises when entries are added, removed or loaded, but not when a value inside an
  // entry is edited.
  ++revision_;
  emit entriesChanged();
  notify();
}

// Builds independent rows by writing the defaults to JSON text and reading them back, so editing
// an entry later cannot reach the defaults or another entry.
std::vector<ZxHitItem> MzFbPlController::cloneHit() const {
  Json rows = ArrayOf(def_h_.size());
  for (const ZxHitItem& row : def_h_) rows.push_back(row.toMap());
  const Json copy = wire::ParseAny(DumpJson(rows));
  std::vector<ZxHitItem> out;
  for (const Json& row : copy) out.push_back(ZxHitItem::fromMap(row));
  return out;
}

void MzFbPlController::add(std::vector<FileCode> files) {
  if (files.empty()) return;
  auto make = [this](std::vector<FileCode> f) {
    ZxLxParams e;
    // An entry takes the defaults as they are now; changing them later affects only entries added
    // afterwards.
    e.c = def_c_;
    e.h = cloneHit();
    e.f = std::move(f);
    e.e = ZxError::fromJson(def_e_.toJson());
    return e;
  };
  // Three files give one entry holding all three when mul_file_ is set, otherwise three entries
  // with one file each. The list change is announced once in either case.
  if (mul_file_) {
    p_.h.push_back(make(std::move(files)));
  } else {
    for (FileCode& f : files) p_.h.push_back(make({std::move(f)}));
  }
  entriesMoved();
}

void MzFbPlController::parseConfig(const Json& config) {
  // The base replaces config_ first; the position count is asked for afterwards.
  SfcHitController::parseConfig(config);
  def_c_.assign(size_t(titleCount()), true);
  // The default rows are those of a fresh record, so a new entry starts like a new condition of
  // that type.
  def_h_ = ZxLxParams::zero(titleCount()).h;
  def_e_ = ZxError{};
  box_ = std::make_unique<DefaultsBox>(SettingsKey::kBoxFootballHit, this);
  QPointer<MzFbPlController> self(this);
  // box_ is assigned before load() is called, because the callback reads through self->box_ and
  // must find the new box there.
  box_->load([self] {
    if (!self) return;
    const Json* v = self->box_->get(QStringLiteral("mul.file"));
    // Anything but a stored boolean counts as true: a missing key gives true, a stored false gives
    // false. The order of the test keeps a null v from being dereferenced.
    self->mul_file_ = !(v && v->is_boolean()) || v->get<bool>();
    self->notify();
  });
}

void MzFbPlController::load(const Json* p) {
  p_ = p ? MzFbPlParams::fromMap(*p) : MzFbPlParams::zero();
  ++revision_;
  // The view must rebuild its entry list here as well, since a reload can change their number.
  emit entriesChanged();
}

PjMzController::PjMzController(QObject* parent) : EditorController(parent) {
  connect(&import_, &SfcImport::busyChanged, this, &PjMzController::busyChanged);
  connect(&import_, &SfcImport::message, this, &PjMzController::message);
}

PjMzController::~PjMzController() = default;

QVariantMap PjMzController::defaultRange() const { return RangesMap(def_r_); }

QVariantList PjMzController::rowMaps() const {
  QVariantList out;
  for (const PjMzHitItem& row : p_.h) {
    out.append(QVariantMap{{QStringLiteral("title"), Names(row.f)},
                           {QStringLiteral("r"), RangesMap(row.r)}});
  }
  return out;
}

QVariantMap PjMzController::range() const { return HitRangeMap(p_.e); }

void PjMzController::onChangeMulFile(bool value) {
  mul_file_ = value;
  if (box_) box_->put(QStringLiteral("mul.file"), value);
  notify();
}

void PjMzController::setDefaultRange(double en, double ex, double sn, double sx) {
  def_r_ = Ranges(en, ex, sn, sx);
  // Stored as JSON text and not as a map; ReadStoredRanges() accepts only a string under "hit", so
  // both sides must change together.
  if (box_) box_->put(QStringLiteral("hit"), DumpJson(def_r_.toMap()));
}

void PjMzController::setRowRange(int row, double en, double ex, double sn, double sx) {
  if (!Valid(p_.h, row)) return;
  p_.h[size_t(row)].r = Ranges(en, ex, sn, sx);
}

void PjMzController::setRange(int n, int x) { p_.e = RangeInt{n, x}; }

void PjMzController::loadPaths(const QStringList& paths) {
  QPointer<PjMzController> self(this);
  import_.read(paths, [self](std::vector<FileCode> files) {
    if (self) self->add(std::move(files));
  });
}

void PjMzController::remove(int index) {
  if (!Valid(p_.h, index)) return;
  p_.h.erase(p_.h.begin() + index);
  ++revision_;
  notify();
}

void PjMzController::add(std::vector<FileCode> files) {
  if (files.empty()) return;
  if (mul_file_) {
    // With mul_file_ set one row holds the whole batch, otherwise each file gets its own. Each row
    // receives its own copy of the default ranges, which setRowRange() can then change alone.
    p_.h.push_back(PjMzHitItem{CopyRanges(def_r_), std::move(files), true});
  } else {
    for (FileCode& f : files) {
      p_.h.push_back(PjMzHitItem{CopyRanges(def_r_), {std::move(f)}, true});
    }
  }
  ++revision_;
  notify();
}

// Stored defaults of the average-hit editors: the ranges' JSON text under "hit".
static void ReadStoredRanges(const DefaultsBox& box, RangeDoubleTwo& into) {
  const Json* hit = box.get(QStringLiteral("hit"));
  // A missing key or a value of another kind leaves the ranges as they are.
  if (!hit || !hit->is_string()) return;
  try {
    into = RangeDoubleTwo::fromJson(hit->get<std::string>());
  } catch (const kelto::Error&) {
    // An unreadable stored text keeps the zero ranges.
  }
}

void PjMzController::parseConfig(const Json&) {
  box_ = std::make_unique<DefaultsBox>(SettingsKey::kBoxFileHit, this);
  QPointer<PjMzController> self(this);
  box_->load([self] {
    if (!self) return;
    ReadStoredRanges(*self->box_, self->def_r_);
    // Raised once the stored defaults have been applied, but not by setDefaultRange(), so a rise
    // means values that did not come from the user's input.
    ++self->defaults_generation_;
    const Json* v = self->box_->get(QStringLiteral("mul.file"));
    self->mul_file_ = !(v && v->is_boolean()) || v->get<bool>();
    self->notify();
  });
}

void PjMzController::load(const Json* p) {
  p_ = p ? PjMzParams::fromMap(*p) : PjMzParams::zero();
  ++revision_;
}

PjMzDiffController::PjMzDiffController(QObject* parent) : EditorController(parent) {
  connect(&import_, &SfcImport::busyChanged, this, &PjMzDiffController::busyChanged);
  connect(&import_, &SfcImport::message, this, &PjMzDiffController::message);
  // The two groups are working lists outside p_. They are bound once, and load() neither clears
  // nor binds them again.
  group_a_.bind(&a_);
  group_b_.bind(&b_);
}

PjMzDiffController::~PjMzDiffController() = default;

QVariantMap PjMzDiffController::defaultRange() const { return RangesMap(def_r_); }

QVariantList PjMzDiffController::rowMaps() const {
  QVariantList out;
  for (const PjMzDiffHitItem& row : p_.h) {
    out.append(QVariantMap{{QStringLiteral("a"), Names(row.fa)},
                           {QStringLiteral("b"), Names(row.fb)},
                           {QStringLiteral("r"), RangesMap(row.r)}});
  }
  return out;
}

QVariantMap PjMzDiffController::range() const { return HitRangeMap(p_.e); }

void PjMzDiffController::onChangeAddGroupValue(int mode) {
  // Mode 0 pairs the two groups by hand, modes 1 to 3 pair imported files. Other numbers and the
  // current mode are ignored without a notice.
  if (mode < 0 || mode > 3 || mode == mode_) return;
  mode_ = mode;
  notify();
}

void PjMzDiffController::setDefaultRange(double en, double ex, double sn, double sx) {
  def_r_ = Ranges(en, ex, sn, sx);
  // Same key and text form as in PjMzController, but in a different box, so the two editors keep
  // separate defaults.
  if (box_) box_->put(QStringLiteral("hit"), DumpJson(def_r_.toMap()));
}

void PjMzDiffController::setRowRange(int row, double en, double ex, double sn, double sx) {
  if (!Valid(p_.h, row)) return;
  p_.h[size_t(row)].r = Ranges(en, ex, sn, sx);
}

void PjMzDiffController::setRange(int n, int x) { p_.e = RangeInt{n, x}; }

void PjMzDiffController::addRow(std::vector<FileCode> a, std::vector<FileCode> b) {
  // Sends no notice itself; the callers do so once after their last row, so a large batch does not
  // refresh the view row by row.
  ++revision_;
  p_.h.push_back(PjMzDiffHitItem{CopyRanges(def_r_), std::move(a), std::move(b), true});
}

void PjMzDiffController::addParams0() {
  // A is checked first, so when both groups are empty only the message for A appears.
  if (a_.empty()) {
    emit message(QStringLiteral("A组号码为空"));
    return;
  }
  if (b_.empty()) {
    emit message(QStringLiteral("B组号码为空"));
    return;
  }
  // The groups are copied, not moved, so they stay filled and can be used for another row.
  addRow(a_, b_);
  notify();
}

void PjMzDiffController::loadPaths(const QStringList& paths) {
  // In mode 0 files are not paired, so nothing is read. add() looks at mode_ again when the read
  // ends, and the mode at that moment decides the pairing.
  if (mode_ == 0) return;
  QPointer<PjMzDiffController> self(this);
  import_.read(paths, [self](std::vector<FileCode> files) {
    if (self) self->add(files);
  });
}

void PjMzDiffController::add(const std::vector<FileCode>& files) {
  const size_t n = files.size();
  switch (mode_) {
    // Pairs each file with each later one: 4 files give 3+2+1 = 6 rows. The number grows with the
    // square of the batch.
    case 1:
      for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) addRow({files[i]}, {files[j]});
      }
      break;
    // Pairs neighbours, so 4 files give 3 rows. The bound is written i + 1 < n because n - 1 would
    // wrap round for an empty batch.
    case 2:
      for (size_t i = 0; i + 1 < n; ++i) addRow({files[i]}, {files[i + 1]});
      break;
    // Pairs without overlap: 5 files give (0,1) and (2,3), and the last one is left out.
    case 3:
      for (size_t k = 0; 2 * k + 1 < n; ++k) addRow({files[2 * k]}, {files[2 * k + 1]});
      break;
    default:
      return;
  }
  notify();
}

void PjMzDiffController::remove(int index) {
  if (!Valid(p_.h, index)) return;
  p_.h.erase(p_.h.begin() + index);
  ++revision_;
  notify();
}

void PjMzDiffController::clean() {
  // Clearing an empty list sends no notice and leaves revision_ alone.
  if (p_.h.empty()) return;
  p_.h.clear();
  ++revision_;
  notify();
}

void PjMzDiffController::parseConfig(const Json&) {
  // The group models were bound in the constructor, so they get their game here, provided a
  // contract is set.
  if (contract()) {
    group_a_.setGame(contract()->game());
    group_b_.setGame(contract()->game());
  }
  box_ = std::make_unique<DefaultsBox>(SettingsKey::kBoxFileHitDiff, this);
  QPointer<PjMzDiffController> self(this);
  box_->load([self] {
    if (!self) return;
    ReadStoredRanges(*self->box_, self->def_r_);
    ++self->defaults_generation_;
    self->notify();
  });
}

void PjMzDiffController::load(const Json* p) {
  p_ = p ? PjMzDiffParams::fromMap(*p) : PjMzDiffParams::zero();
  ++revision_;
}

void MtLine::edit() {
  // Two signals: changed for whoever shows the line, edited for a change of its content.
  // setSource() sends only the first, so loading a text does not count as an edit.
  emit changed();
  emit edited();
}

void MtLine::setSource(const QString& text) {
  // source_ keeps the text as given; the setters below change m_ only.
  source_ = text;
  m_ = MtParams::fromText(text);
  emit changed();
}

void MtLine::setOn(bool on) {
  // An unchanged value sends nothing, which keeps a two-way binding from answering itself. The
  // other setters follow the same rule.
  if (m_.c == on) return;
  m_.c = on;
  edit();
}

void MtLine::setName(const QString& name) {
  // The text is filtered before it is compared, so typing a character that gets removed is no
  // change at all.
  const QString clean = fieldText(name);
  if (m_.t == clean) return;
  m_.t = clean;
  edit();
}

void MtLine::setTickets(const QString& tickets) {
  const QString clean = fieldText(tickets);
  if (m_.v == clean) return;
  m_.v = clean;
  edit();
}

void MtLine::setDeleting(bool d) {
  if (m_.d == d) return;
  m_.d = d;
  edit();
}

QVariantMap MtLine::match() const { return HitRangeMap(m_.e.e); }

QVariantMap MtLine::fault() const { return HitRangeMap(m_.e.s); }

QVariantMap MtLine::record() const { return RecordMap(m_); }

void MtLine::setMatch(int n, int x) {
  if (m_.e.e == RangeInt{n, x}) return;
  m_.e.e = RangeInt{n, x};
  edit();
}

void MtLine::setFault(int n, int x) {
  if (m_.e.s == RangeInt{n, x}) return;
  m_.e.s = RangeInt{n, x};
  edit();
}

void MtLine::applyTemplate(const QVariantMap& record) {
  try {
    // The map is read into a separate record first, so a failure leaves the line untouched. Name,
    // deleting flag and ranges are taken over; the tickets and the on flag stay the line's own.
    const MtParams t = MtParams::fromMap(FromVariantMap(record));
    m_.t = fieldText(t.t);
    m_.d = t.d;
    m_.e = t.e;
  } catch (const kelto::Error&) {
    return;
  }
  edit();
}

QString MtLine::fieldText(const QString& text) {
  QString out = text;
  // Removes the characters IsMtFieldChar() reports. Names and tickets set by the user and names
  // from templates pass through here, so none of them brings such a character into a field.
  out.removeIf([](QChar c) { return IsMtFieldChar(c); });
  return out;
}

void MtNameListModel::setGame(int game) {
  if (game_ == game) return;
  // Does not load the other game's list. Call load() next, because save() files the current rows
  // under the new game's key.
  game_ = game;
  emit gameChanged();
}

QVariantList MtNameListModel::rows() const {
  QVariantList out;
  for (const MtParams& m : list_) {
    out.append(QVariantMap{{QStringLiteral("title"), m.t},
                           {QStringLiteral("subtitle"), m.subtitle()},
                           {QStringLiteral("text"), m.text()},
                           {QStringLiteral("record"), RecordMap(m)}});
  }
  return out;
}

Storage& MtNameListModel::storage() { return StorageOrPublished(storage_); }

void MtNameListModel::load() {
  const ID game = GameFromIndex(game_).value_or(ID::IdEmpty);
  QPointer<MtNameListModel> self(this);
  // The answer comes later, so the model may be gone by then; the guarded pointer is checked
  // first.
  storage().get(SettingsKey::MtName(game), this, [self](Outcome<std::optional<QString>> got) {
    if (!self) return;
    // The old rows go before the result is looked at, so a failed read or an empty value leaves an
    // empty list.
    self->list_.clear();
    if (got.ok() && got.value() && !got.value()->isEmpty()) {
      try {
        const Json list = wire::ParseAny(got.value()->toStdString());
        if (list.is_array()) {
          for (const Json& item : list) self->list_.push_back(MtParams::fromMap(item));
        }
      } catch (const kelto::Error&) {
        // One unreadable item discards the items already read too, so the list is either complete
        // or empty.
        self->list_.clear();
      }
    }
    // Set on failure as well: it means the read has finished, not that it found anything.
    self->loaded_ = true;
    emit self->rowsChanged();
  });
}

void MtNameListModel::append(const QVariantMap& record) {
  try {
    list_.push_back(MtParams::fromMap(FromVariantMap(record)));
  } catch (const kelto::Error&) {
    return;
  }
  emit rowsChanged();
  // The row is shown before it is stored, and a failed save does not take it out again.
  save();
}

void MtNameListModel::replace(int index, const QVariantMap& record) {
  if (!Valid(list_, index)) return;
  try {
    // The record is read before the assignment, so an unreadable map leaves the old row in place
    // and nothing is saved.
    list_[size_t(index)] = MtParams::fromMap(FromVariantMap(record));
  } catch (const kelto::Error&) {
    return;
  }
  emit rowsChanged();
  save();
}

void MtNameListModel::remove(int index) {
  if (!Valid(list_, index)) return;
  list_.erase(list_.begin() + index);
  emit rowsChanged();
  save();
}

void MtNameListModel::save() {
  // The whole list is written on each change, since it is stored as one text per game. The outcome
  // is reported later through saved().
  Json list = ArrayOf(list_.size());
  for (const MtParams& m : list_) list.push_back(m.toMap());
  const ID game = GameFromIndex(game_).value_or(ID::IdEmpty);
  QPointer<MtNameListModel> self(this);
  storage().put(SettingsKey::MtName(game), QString::fromStdString(DumpJson(list)), this,
                [self](Outcome<Unit> done) {
                  if (!self) return;
                  if (done.ok()) {
                    emit self->saved(true, QStringLiteral("保存完毕"));
                  } else {
                    emit self->saved(false, done.error());
                  }
                });
}

}  // namespace kelto::app::filter
