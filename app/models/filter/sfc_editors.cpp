/*
 * Keeps the record behind each editor and hands its parts to QML as plain lists and maps. Loading
 * fills the record from JSON or with a zero record; the file-hit editors size the latter by the
 * title count, so their configuration must be parsed first, and they then bind their file models
 * to the new lists. Edits write straight into the record. The odds-value editor also keeps chip
 * marks, which are copied back into the record after each edit.
 */
#include "models/filter/sfc_editors.h"

#include <algorithm>

#include "lib/error.h"
#include "models/filter/filter_fields.h"

namespace kelto::app::filter {

namespace {

// Match numbers run from 1 to 14, chip indexes from 0 to 13.
constexpr int kMatches = 14;

QVariantMap RangeMap(const RangeInt& r) {
  return {{QStringLiteral("n"), r.n}, {QStringLiteral("x"), r.x}};
}

QVariantMap RealRangeMap(const RangeDouble& r) {
  return {{QStringLiteral("n"), r.n}, {QStringLiteral("x"), r.x}};
}

QVariantList FlagList(const std::vector<bool>& flags) {
  QVariantList out;
  out.reserve(qsizetype(flags.size()));
  // Copying to a plain bool matters: iterating a std::vector<bool> yields proxy objects, not
  // bools.
  for (bool f : flags) out.append(f);
  return out;
}

// A configuration that fails its checks is replaced by a default one, so the editor can still
// open.
ZxDiffConfig ReadConfig(const Json& config) {
  try {
    return ZxDiffConfig::fromMap(config);
  } catch (const kelto::Error&) {
    return {};
  }
}

// Text that is not a number also gives 0, as toLongLong() does on failure.
qint64 ModeOf(const QVariant& value) {
  return value.isValid() && !value.isNull() ? value.toLongLong() : 0;
}

}  // namespace

// The cast is needed because positionFlags() is not const; the flags are only read here. The
// pointer is not tested, so a subclass must return a real list.
QVariantList SfcFileController::checks() const {
  return FlagList(*const_cast<SfcFileController*>(this)->positionFlags());
}

QVariantMap SfcFileController::range() const { return RangeMap(hitRangeOf()); }

void SfcFileController::setRange(qint64 n, qint64 x) {
  // hitRange() refers into the subclass's record, so this assignment is the store itself. The
  // bounds are kept as given, even when n is above x.
  hitRange() = RangeInt{n, x};
  onChange();
}

// Only the titles are announced here; the record's flags keep their old length until the next
// load.
void SfcFileController::parseConfig(const Json& config) {
  config_ = ReadConfig(config);
  emit configChanged();
}

// Called once per model, from the constructors. The models live as long as the controller, so a
// reload needs a new binding but no new connection.
void SfcFileController::watch(FileCodeListModel& model) {
  connect(&model, &FileCodeListModel::edited, this, [this] { onChange(); });
}

void SfcFileController::rebind(FileCodeListModel& model, std::vector<FileCode>* list) {
  if (contract()) model.setGame(contract()->game());
  model.bind(list);
}

FzMzController::FzMzController(QObject* parent) : SfcFileController(parent) { watch(files_); }

void FzMzController::load(const Json* p) {
  // A flag list that does not match the titles is replaced by the base after loading.
  p_ = p ? FzMzParams::fromMap(*p) : FzMzParams::zero(titleCount());
  // Assigning p_ leaves the address of p_.f the same but replaces its elements, so the model has
  // to be bound again.
  rebind(files_, &p_.f);
}

FzMzDiffController::FzMzDiffController(QObject* parent) : SfcFileController(parent) {
  watch(files_a_);
  watch(files_b_);
}

void FzMzDiffController::load(const Json* p) {
  p_ = p ? FzMzDiffParams::fromMap(*p) : FzMzDiffParams::zero(titleCount());
  rebind(files_a_, &p_.fa);
  rebind(files_b_, &p_.fb);
}

TdTcController::TdTcController(QObject* parent) : SfcFileController(parent) {
  watch(files_a_);
  watch(files_b_);
}

// Unlike onPxTypeChange, choosing the mode already set still notifies and logs.
void TdTcController::onTypeChanged(const QVariant& value) {
  p_.t = ModeOf(value);
  notify();
  onChange();
}

void TdTcController::load(const Json* p) {
  p_ = p ? TdTcParams::fromMap(*p) : TdTcParams::zero(titleCount());
  rebind(files_a_, &p_.fa);
  rebind(files_b_, &p_.fb);
}

// The labels double as commands: checkFun() passes them to CcCheck::pick(), so a changed label
// must be changed there too.
QStringList SfcQuickPicks() {
  return {
      QStringLiteral("前3"),  QStringLiteral("前5"), QStringLiteral("前7"), QStringLiteral("前9"),
      QStringLiteral("前11"), QStringLiteral("奇7"), QStringLiteral("偶7"), QStringLiteral("中4"),
      QStringLiteral("后3"),  QStringLiteral("后5"), QStringLiteral("后7"), QStringLiteral("后9"),
      QStringLiteral("后11"), QStringLiteral("全"),  QStringLiteral("清"),  QStringLiteral("反")};
}

void SfcMatchController::onPxTypeChange(const QVariant& value) {
  const qint64 t = ModeOf(value);
  // Null reads as 0, so a null while the mode is 0 also ends here.
  if (t == modeRef()) return;
  modeRef() = t;
  notify();
}

QVariantList JbPxController::value() const { return IntList(p_.v); }

QVariantMap JbPxController::range() const { return RangeMap(p_.r); }

void JbPxController::onChangeCcCheck(const QVariantList& value) { p_.v = FromList(value); }

QVariantList PlFzController::value() const { return IntList(p_.v); }

QVariantMap PlFzController::range() const { return RealRangeMap(p_.r); }

// No notify() here either, since the checker that sent the list already shows it.
void PlFzController::onChangeCcCheck(const QVariantList& value) { p_.v = FromList(value); }

QStringList PlValueController::title() const {
  QStringList out;
  for (int i = 1; i <= kMatches; ++i) out.append(QString::number(i));
  return out;
}

QVariantList PlValueController::check() const { return FlagList(check_.flags()); }

QVariantList PlValueController::value() const { return IntList(p_.c); }

QVariantMap PlValueController::oddsRange() const { return RealRangeMap(p_.r); }

QVariantMap PlValueController::countRange() const { return RangeMap(p_.n); }

void PlValueController::load(const Json* p) {
  p_ = p ? PlValueParams::fromMap(*p) : PlValueParams::zero();
  // With "c" = {3, 15}, chip 2 is marked, while 15 has no chip but still appears in value().
  check_ = CcCheck(kMatches, p_.c);
}

// Must follow each change of `check_`; otherwise value() and the saved record would keep the old
// choice while the chips show the new one.
void PlValueController::apply() {
  p_.c = check_.chosen();
  notify();
}

void PlValueController::onCheckChanged(int index, bool value) {
  if (index < 0 || index >= kMatches) return;
  check_.tap(index, value);
  apply();
}

void PlValueController::checkFun(const QString& label) {
  if (check_.pick(label)) apply();
}

// Replaces the whole choice, hidden numbers included: {9, 3, 15, 3} becomes {3, 9}, and an empty
// list clears it.
void PlValueController::checkBy(const QVariantList& matches) {
  std::vector<qint64> chosen;
  for (qint64 m : FromList(matches)) {
    if (m >= 1 && m <= kMatches) chosen.push_back(m);
  }
  std::sort(chosen.begin(), chosen.end());
  // std::unique drops only neighbouring duplicates, so the sort has to come first.
  chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
  check_ = CcCheck(kMatches, chosen);
  apply();
}

// This and the next two reuse the quick-pick labels, so buttons and labels take the same path.
void PlValueController::checkAll() { checkFun(QStringLiteral("全")); }

void PlValueController::checkClear() { checkFun(QStringLiteral("清")); }

void PlValueController::checkInverse() { checkFun(QStringLiteral("反")); }

}  // namespace kelto::app::filter
