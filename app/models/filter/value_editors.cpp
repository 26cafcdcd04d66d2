/*
 * Keeps the ticks of the value editors in step with the record being edited. parseConfig() sets
 * which values are offered and load() lays a record over them, so the configuration has to come
 * first. After that each pick changes both the chosen values in p_ and the flags in check_, which
 * match the offered values index by index, and notify() reports the edit.
 */
#include "models/filter/value_editors.h"

#include <algorithm>

#include "lib/error.h"
#include "wire/wire.h"

namespace kelto::app::filter {

namespace {

QVariantList Flags(const std::vector<bool>& flags) {
  QVariantList out;
  out.reserve(qsizetype(flags.size()));
  for (bool f : flags) out.append(f);
  return out;
}

bool Holds(const std::vector<qint64>& values, qint64 v) {
  return std::find(values.begin(), values.end(), v) != values.end();
}

}  // namespace

// The converted list is kept and rebuilt only when the flags differ from those it was made from,
// so repeated reads don't convert again.
QVariantList HzController::checks() const {
  if (checks_from_ != check_) {
    checks_ = Flags(check_);
    checks_from_ = check_;
  }
  return checks_;
}

void HzController::parseConfig(const Json& config) {
  config_ = TwoIntConfig::fromMap(config);
  // The raw JSON is examined because only a string "h" counts as a hint; a missing one or one of
  // another kind leaves has_hint_ false.
  const Json* h = config.is_object() ? wire::Member(config, "h") : nullptr;
  has_hint_ = h && h->is_string();
  emit configChanged();
}

void HzController::load(const Json* p) {
  p_ = p ? HzParams::fromMap(*p) : HzParams::zero();
  value_.clear();
  // Both ends are included: 3~6 offers 3, 4, 5 and 6, and a lower end above the upper offers
  // nothing. Chosen values outside the range stay in p_ without a tick.
  for (qint64 v = config_.r.n; v <= config_.r.x; ++v) value_.push_back(v);
  check_.assign(value_.size(), false);
  for (size_t i = 0; i < value_.size(); ++i) check_[i] = Holds(p_.v, value_[i]);
}

void HzController::onValueChanged(int index, bool picked) {
  if (index < 0 || size_t(index) >= value_.size()) return;
  check_[size_t(index)] = picked;
  if (picked) {
    AddChoice(p_.v, value_[size_t(index)]);
  } else {
    RemoveChoice(p_.v, value_[size_t(index)]);
  }
  notify();
}

void HzController::checkClear() {
  p_.v.clear();
  std::fill(check_.begin(), check_.end(), false);
  notify();
}

void HzController::checkAll() {
  p_.v = value_;
  std::fill(check_.begin(), check_.end(), true);
  notify();
}

void HzController::checkInverse() {
  InvertChoice(p_.v, value_);
  check_.flip();
  notify();
}

void HzController::quickPick(QuickPick pick) {
  p_.v.clear();
  for (size_t i = 0; i < value_.size(); ++i) {
    // The pick is decided by the index and the number of offered values; the value itself plays no
    // part.
    check_[i] = QuickPicked(pick, i, value_.size());
    if (check_[i]) p_.v.push_back(value_[i]);
  }
  notify();
}

QVariantList DwController::values() const {
  QVariantList out;
  for (const auto& position : config_.values) {
    QVariantList list;
    for (qint64 v : position) list.append(v);
    // The QVariant wrapper keeps one nested list per position. Appending a bare QVariantList would
    // join its elements to `out` and lose the positions.
    out.append(QVariant(list));
  }
  return out;
}

QVariantList DwController::texts() const {
  QVariantList out;
  for (const auto& position : config_.values) {
    QStringList list;
    for (qint64 v : position) list.append(QString::number(v));
    out.append(list);
  }
  return out;
}

QVariantList DwController::checks() const {
  QVariantList out;
  for (const auto& flags : check_) out.append(QVariant(Flags(flags)));
  return out;
}

QVariantMap DwController::range() const {
  return {{QStringLiteral("n"), p_.r.n}, {QStringLiteral("x"), p_.r.x}};
}

void DwController::parseConfig(const Json& config) {
  try {
    config_ = DwConfig::fromMap(config);
  } catch (const kelto::Error&) {
    // An unreadable configuration leaves an editor without positions. For a readable one the
    // titles decide: with three titles and two lists, the third position offers nothing.
    config_ = {};
  }
  // Titles and offered lists go together position by position.
  config_.values.resize(size_t(config_.titles.size()));
  emit configChanged();
}

void DwController::load(const Json* p) {
  p_ = p ? DwParams::fromMap(*p) : DwParams::zero(int(config_.titles.size()));
  // Positions missing from the record read as empty; extra ones are kept as they are.
  if (p_.v.size() < config_.values.size()) p_.v.resize(config_.values.size());
  // Each position gets as many flags as it offers values; onValueChanged() relies on that when it
  // indexes check_ after testing only the offered list.
  check_.assign(config_.values.size(), {});
  for (size_t i = 0; i < config_.values.size(); ++i) {
    for (qint64 v : config_.values[i]) check_[i].push_back(Holds(p_.v[i], v));
  }
}

void DwController::onValueChanged(int position, int index, bool picked) {
  if (!validPosition(position)) return;
  const auto& offered = config_.values[size_t(position)];
  if (index < 0 || size_t(index) >= offered.size()) return;
  check_[size_t(position)][size_t(index)] = picked;
  auto& chosen = p_.v[size_t(position)];
  if (picked) {
    // When AddChoice() returns false the edit ends here without a notification.
    if (!AddChoice(chosen, offered[size_t(index)])) return;
  } else {
    RemoveChoice(chosen, offered[size_t(index)]);
  }
  notify();
}

void DwController::checkClear() {
  // The loop covers the configured positions only, so extra positions of a loaded record keep
  // their values.
  for (size_t i = 0; i < config_.values.size(); ++i) {
    p_.v[i].clear();
    std::fill(check_[i].begin(), check_[i].end(), false);
  }
  notify();
}

void DwController::checkInverse() {
  for (size_t i = 0; i < config_.values.size(); ++i) {
    InvertChoice(p_.v[i], config_.values[i]);
    check_[i].flip();
  }
  notify();
}

void DwController::checkAll() {
  for (size_t i = 0; i < config_.values.size(); ++i) {
    p_.v[i] = config_.values[i];
    std::fill(check_[i].begin(), check_[i].end(), true);
  }
  notify();
}

void DwController::setRange(qint64 n, qint64 x) { p_.r = RangeInt{n, x}; }

}  // namespace kelto::app::filter
