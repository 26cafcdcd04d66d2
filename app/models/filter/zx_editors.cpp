/*
 * Holds the working record of each file-hit editor and applies the edits coming from QML to it.
 * Loading replaces the record and then binds the code-file models to its lists again, because
 * those models work through pointers into the record. The setters of ticks and hit counts store,
 * notify and then call onChange, while the range setters store and call onChange only. QML gets
 * the record as maps and lists built anew on each read.
 */
#include "models/filter/zx_editors.h"

#include <algorithm>

#include "lib/error.h"

namespace kelto::app::filter {

namespace {

QVariantMap RangeMap(const RangeInt& r) {
  return {{QStringLiteral("n"), r.n}, {QStringLiteral("x"), r.x}};
}

QVariantMap ErrorMap(const ZxError& e) {
  return {{QStringLiteral("e"), RangeMap(e.e)}, {QStringLiteral("s"), RangeMap(e.s)}};
}

QVariantList FlagList(const std::vector<bool>& flags) {
  QVariantList out;
  out.reserve(qsizetype(flags.size()));
  for (bool f : flags) out.append(f);
  return out;
}

QVariantMap ValueMap(const ZxValue& v) {
  return {{QStringLiteral("h"), v.h}, {QStringLiteral("r"), RangeMap(v.r)}};
}

// A configuration that cannot be read gives one without titles instead of an exception; the
// controllers with hit rows then make their zero record for 0 positions.
ZxDiffConfig ReadConfig(const Json& config) {
  try {
    return ZxDiffConfig::fromMap(config);
  } catch (const kelto::Error&) {
    return {};
  }
}

}  // namespace

// positionFlags has no const form, hence the cast; the flags are only read here.
QVariantList ZxHitRowsController::checks() const {
  return FlagList(*const_cast<ZxHitRowsController*>(this)->positionFlags());
}

QVariantList ZxHitRowsController::rowMaps() const {
  QVariantList out;
  for (const ZxHitItem& row : hitRowsOf()) {
    QVariantMap m = ErrorMap(row.hit);
    m.insert(QStringLiteral("id"), row.id);
    m.insert(QStringLiteral("c"), row.c);
    out.append(m);
  }
  return out;
}

// A row outside the list is ignored without a signal or a log entry, as in the two setters below.
void ZxHitRowsController::setRowActive(int row, bool on) {
  std::vector<ZxHitItem>& rows = hitRows();
  if (row < 0 || size_t(row) >= rows.size()) return;
  rows[size_t(row)].c = on;
  notify();
  onChange();
}

void ZxHitRowsController::setRowHit(int row, int id) {
  std::vector<ZxHitItem>& rows = hitRows();
  if (row < 0 || size_t(row) >= rows.size()) return;
  rows[size_t(row)].id = id;
  notify();
  onChange();
}

void ZxHitRowsController::setRowRange(int row, int en, int ex, int sn, int sx) {
  std::vector<ZxHitItem>& rows = hitRows();
  if (row < 0 || size_t(row) >= rows.size()) return;
  // Both ranges are replaced as a whole, so the caller passes all four bounds even if only one has
  // changed.
  rows[size_t(row)].hit = ZxError{RangeInt{en, ex}, RangeInt{sn, sx}};
  onChange();
}

// load sizes zero records by titleCount(), so the titles must be read before it runs.
void ZxHitRowsController::parseConfig(const Json& config) {
  config_ = ReadConfig(config);
  emit configChanged();
}

// Needed once per model: a rebind changes the list behind the model, not the model object, so the
// connection lasts.
void ZxHitRowsController::watch(FileCodeListModel& model) {
  connect(&model, &FileCodeListModel::edited, this, [this] { onChange(); });
}

// `list` has to outlive the binding; the callers pass members of p_, which live as long as the
// controller. Without a contract the model keeps the game it had.
void ZxHitRowsController::rebind(FileCodeListModel& model, std::vector<FileCode>* list) {
  if (contract()) model.setGame(contract()->game());
  model.bind(list);
}

ZxLxController::ZxLxController(QObject* parent) : ZxHitRowsController(parent) {
  watch(files_);
}

QVariantMap ZxLxController::error() const { return ErrorMap(p_.e); }

void ZxLxController::setError(int en, int ex, int sn, int sx) {
  p_.e = ZxError{RangeInt{en, ex}, RangeInt{sn, sx}};
  onChange();
}

// The assign also settles the length: two stored flags under three titles become three, all true.
void ZxLxController::load(const Json* p) {
  p_ = p ? ZxLxParams::fromMap(*p) : ZxLxParams::zero(titleCount());
  // Stored position choices are not kept: every opening compares every position.
  p_.c.assign(size_t(titleCount()), true);
  rebind(files_, &p_.f);
}

// Unlike the parent class's load, this one leaves the flags as they were read.
void MzFbKl8Controller::load(const Json* p) {
  // A flag list that does not match the titles is replaced by the base after loading.
  p_ = p ? ZxLxParams::fromMap(*p) : ZxLxParams::zero(titleCount());
  rebind(files_, &p_.f);
}

ZxGroupController::ZxGroupController(QObject* parent) : ZxHitRowsController(parent) {
  watch(files_);
}

QVariantMap ZxGroupController::range() const { return RangeMap(p_.e); }

void ZxGroupController::setRange(int n, int x) {
  p_.e = RangeInt{n, x};
  onChange();
}

void ZxGroupController::load(const Json* p) {
  p_ = p ? ZxZsParams::fromMap(*p) : ZxZsParams::zero(titleCount());
  rebind(files_, &p_.f);
}

ZxDiffController::ZxDiffController(QObject* parent) : ZxHitRowsController(parent) {
  watch(files_a_);
  watch(files_b_);
}

QVariantMap ZxDiffController::range() const { return RangeMap(p_.e); }

void ZxDiffController::setRange(int n, int x) {
  p_.e = RangeInt{n, x};
  onChange();
}

void ZxDiffController::load(const Json* p) {
  p_ = p ? ZxDiffParams::fromMap(*p) : ZxDiffParams::zero(titleCount());
  rebind(files_a_, &p_.fa);
  rebind(files_b_, &p_.fb);
}

// This class does not derive from ZxHitRowsController, so it connects its two models itself in the
// way watch does.
ZxGroupDiffController::ZxGroupDiffController(QObject* parent) : EditorController(parent) {
  for (FileCodeListModel* m : {&files_a_, &files_b_}) {
    connect(m, &FileCodeListModel::edited, this, [this] { onChange(); });
  }
}

QVariantList ZxGroupDiffController::checks() const { return FlagList(p_.c); }

QVariantList ZxGroupDiffController::rowMaps() const {
  QVariantList out;
  for (const ZxHitDiffItem& row : p_.h) {
    out.append(QVariantMap{{QStringLiteral("key"), row.key()},
                           {QStringLiteral("a"), ValueMap(row.a)},
                           {QStringLiteral("b"), ValueMap(row.b)},
                           {QStringLiteral("r"), RangeMap(row.r)}});
  }
  return out;
}

QVariantMap ZxGroupDiffController::range() const { return RangeMap(p_.e); }

void ZxGroupDiffController::setRange(int n, int x) {
  p_.e = RangeInt{n, x};
  onChange();
}

void ZxGroupDiffController::parseConfig(const Json& config) {
  config_ = ReadConfig(config);
  emit configChanged();
}

// The models are bound after the assignment, so they start from the new record's lists. The zero
// record takes no title count.
void ZxGroupDiffController::load(const Json* p) {
  p_ = p ? ZxZsDiffParams::fromMap(*p) : ZxZsDiffParams::zero();
  for (auto [model, list] : {std::pair{&files_a_, &p_.fa}, std::pair{&files_b_, &p_.fb}}) {
    if (contract()) model->setGame(contract()->game());
    model->bind(list);
  }
}

// The pointer leads into p_.h and holds only until a row is added or removed or a record is
// loaded. Null means no row has this key, and the setters then do nothing.
ZxHitDiffItem* ZxGroupDiffController::row(const QString& key) {
  for (ZxHitDiffItem& r : p_.h) {
    if (r.key() == key) return &r;
  }
  return nullptr;
}

// The flag count decides the hit counts: with two flags the new row reads (2:0~0)-(2:0~0)=0~0.
void ZxGroupDiffController::doAdd() {
  p_.h.push_back(ZxHitDiffItem::zero(qint64(p_.c.size())));
  notify();
}

// remove_if only moves the remaining rows to the front; erase then cuts off the tail. An unknown
// key returns before notifying.
void ZxGroupDiffController::onRemove(const QString& key) {
  const auto gone = std::remove_if(p_.h.begin(), p_.h.end(),
                                   [&key](const ZxHitDiffItem& r) { return r.key() == key; });
  if (gone == p_.h.end()) return;
  p_.h.erase(gone, p_.h.end());
  notify();
}

// Side 0 is A; any other number edits B.
void ZxGroupDiffController::setSideHit(const QString& key, int side, int h) {
  ZxHitDiffItem* r = row(key);
  if (!r) return;
  (side == 0 ? r->a : r->b).h = h;
  notify();
  onChange();
}

void ZxGroupDiffController::setSideRange(const QString& key, int side, int n, int x) {
  ZxHitDiffItem* r = row(key);
  if (!r) return;
  (side == 0 ? r->a : r->b).r = RangeInt{n, x};
  onChange();
}

void ZxGroupDiffController::setDiffRange(const QString& key, int n, int x) {
  ZxHitDiffItem* r = row(key);
  if (!r) return;
  r->r = RangeInt{n, x};
  onChange();
}

}  // namespace kelto::app::filter
