/*
 * Holds the editing state behind three range and zone editors: each load builds the working record
 * from a stored map or, without one, from a default. The two range controllers take that default
 * from the parsed configuration, and the zone controller matches the record against the configured
 * schemes, so parsing has to come before loading.
 */
#include "models/filter/range_editors.h"

#include <algorithm>

#include "lib/error.h"
#include "models/filter/quick_pick.h"
#include "wire/wire.h"

namespace kelto::app::filter {

QVariantMap HzRangeController::range() const {
  return {{QStringLiteral("n"), p_.v.n}, {QStringLiteral("x"), p_.v.x}};
}

void HzRangeController::load(const Json* p) {
  p_ = p ? IntRangeParams::fromMap(*p) : IntRangeParams{config_.r, false};
}

QVariantMap SpController::range() const {
  return {{QStringLiteral("n"), p_.v.n}, {QStringLiteral("x"), p_.v.x}};
}

void SpController::parseConfig(const Json& config) {
  config_ = SpHzConfig::fromMap(config);
  const Json* e = config.is_object() ? wire::Member(config, "e") : nullptr;
  notice_ = e && e->is_string()
                ? QStringLiteral("默认范围取自本页赔率：") + wire::ToQ(e->get<std::string>())
                : QString();
}

// The comparison is by value, so a range edited and then set back to the default is refused as
// well.
QString SpController::refusal() const {
  return !notice_.isEmpty() && p_.v == config_.r ? notice_ : QString();
}

QStringList ZoneController::zones() const {
  QStringList out;
  for (const Zone& z : config_.z) out.append(z.t);
  return out;
}

QStringList ZoneController::classes() const {
  return size_t(zone_index_) < config_.t.size() ? config_.t[size_t(zone_index_)] : QStringList();
}

QVariantList ZoneController::checks() const {
  QVariantList out;
  out.reserve(qsizetype(check_.size()));
  for (bool f : check_) out.append(f);
  return out;
}

void ZoneController::parseConfig(const Json& config) {
  try {
    config_ = ZoneConfig::fromMap(config);
  } catch (const kelto::Error&) {
    config_ = {};
  }
  // Schemes and their texts go together.
  config_.t.resize(config_.z.size());
  emit configChanged();
}

void ZoneController::takeScheme(int k) {
  if (!validZone(k)) return;
  p_.z = config_.z[size_t(k)];
  p_.t = config_.t[size_t(k)];
}

// A stored scheme that matches no configured one shows index 0, yet the record keeps its own
// scheme unless its texts are empty.
void ZoneController::load(const Json* p) {
  p_ = p ? ZoneParams::fromMap(*p) : ZoneParams::zero();
  zone_index_ = 0;
  for (size_t k = 0; k < config_.z.size(); ++k) {
    if (config_.z[k].i == p_.z.i) {
      zone_index_ = int(k);
      break;
    }
  }
  check_.assign(size_t(classes().size()), false);
  if (p_.t.isEmpty()) takeScheme(zone_index_);
  // Marks grow to fit stored values: with 3 classes, "v" {0,5} gives six flags, the first and last
  // set.
  for (qint64 j : p_.v) {
    if (j < 0) continue;
    if (size_t(j) >= check_.size()) check_.resize(size_t(j) + 1, false);
    check_[size_t(j)] = true;
  }
  emit schemeChanged();
}

void ZoneController::onChangeZone(int k) {
  if (!validZone(k)) return;
  if (k != zone_index_) {
    p_.v.clear();
    zone_index_ = k;
    check_.assign(config_.t[size_t(k)].size(), false);
    // Listeners can already read the new texts here, because classes() goes by zone_index_ and not
    // by the record.
    emit schemeChanged();
  }
  takeScheme(k);
  notify();
}

void ZoneController::onValueChanged(int j, bool set) {
  if (j < 0) return;
  if (size_t(j) >= check_.size()) check_.resize(size_t(j) + 1, false);
  check_[size_t(j)] = set;
  if (set) {
    AddChoice(p_.v, j);
  } else {
    RemoveChoice(p_.v, j);
  }
  notify();
}

}  // namespace kelto::app::filter
