/*
 * Reads a number-match configuration into two pick lists and keeps them in step with the edited
 * record. The configuration decides what can be chosen; the record holds what is chosen. Each user
 * action changes a list and its record member together, then gives notice.
 */
#include "models/filter/kl8_hmpp.h"

#include <QLoggingCategory>

#include "lib/error.h"
#include "models/filter/num_fields.h"
#include "wire/wire.h"

namespace kelto::app::filter::kl8 {

namespace {
Q_LOGGING_CATEGORY(lcHmPp, "kelto.editor", QtInfoMsg)
}  // namespace

HmPpC HmPpC::fromMap(const Json& map) {
  wire::RequireObject(map, "the numbers");
  return {fields::ReadInts(fields::Required(map, "v"), "v"), fields::TextsOr(map, "t")};
}

HmPpConfig HmPpConfig::fromMap(const Json& map) {
  wire::RequireObject(map, "a number-match configuration");
  HmPpConfig c;
  c.c = HmPpC::fromMap(fields::Required(map, "c"));
  if (const Json* r = wire::Member(map, "r")) {
    wire::RequireObject(*r, "the hit counts");
    c.r = RangeInt::fromMap(*r);
  }
  c.t = fields::TextsOr(map, "t");
  c.h = wire::TextOr(map, "h");
  return c;
}

QVariantList HmPpController::values() const {
  QVariantList out;
  for (qint64 v : codes_.values) out.append(v);
  return out;
}

void HmPpController::parseConfig(const Json& config) {
  // Everything is reset first and the readable flag is set last, so a configuration that throws
  // midway never counts as readable.
  readable_ = false;
  codes_ = {};
  counts_ = {};
  try {
    const HmPpConfig c = HmPpConfig::fromMap(config);
    codes_ = PickList::Of(c.c.v, c.c.t);
    counts_ = PickList::Range(c.r.n, c.r.x);
    // Own chip texts are taken when there is one per count: a range 0~3 needs exactly four,
    // otherwise the generated texts stay.
    if (!c.t.isEmpty() && c.t.size() == counts_.texts.size()) counts_.texts = c.t;
    readable_ = true;
  } catch (const kelto::Error& e) {
    qCWarning(lcHmPp) << "number-match configuration unusable:" << e.what();
  }
  emit configChanged();
}

void HmPpController::load(const Json* p) {
  p_ = p ? HmPpParams::fromMap(*p) : HmPpParams::zero();
  // The letters differ between the two sources: the record's "c" holds chosen numbers and its "v"
  // accepted counts, while the configuration offers the counts in "r".
  codes_.mirror(p_.c);
  counts_.mirror(p_.v);
}

void HmPpController::onValueChanged(int k, bool on) {
  if (k < 0 || size_t(k) >= counts_.values.size()) return;
  counts_.toggle(size_t(k), on, p_.v);
  notify();
}

void HmPpController::onValueCodeChanged(int k, bool on) {
  // A negative index must be stopped before the cast, which would turn it into a huge one. The
  // notice follows only when mark() returns true.
  if (k >= 0 && codes_.mark(size_t(k), on, p_.c)) notify();
}

void HmPpController::zone(void (PickList::*op)(std::vector<qint64>&)) {
  (codes_.*op)(p_.c);
  notify();
}

}  // namespace kelto::app::filter::kl8
