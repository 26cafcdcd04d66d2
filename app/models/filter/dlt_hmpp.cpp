/*
 * Turns a two-zone configuration into button lists and keeps the working record in step with them.
 * Index 0 is the front zone ("r") and index 1 the back zone ("b") throughout. parseConfig builds
 * the lists first, and load then mirrors the record's numbers and hit counts into them. Later
 * clicks go through count, code or zone, which hand the list a reference to the matching vector of
 * the record and then notify.
 */
#include "models/filter/dlt_hmpp.h"

#include <QLoggingCategory>

#include "lib/error.h"
#include "models/filter/num_fields.h"
#include "wire/wire.h"

namespace kelto::app::filter::dlt {

namespace {
Q_LOGGING_CATEGORY(lcHmPp, "kelto.editor", QtInfoMsg)
}  // namespace

HmPpC HmPpC::fromMap(const Json& map) {
  wire::RequireObject(map, "the numbers");
  HmPpC c;
  c.v = fields::ReadInts(fields::Required(map, "v"), "v");
  c.t = fields::TextsOr(map, "t");
  return c;
}

HmPpR HmPpR::fromMap(const Json& map) {
  wire::RequireObject(map, "the hit counts");
  return {RangeInt::fromMap(map)};
}

HmPpConfig HmPpConfig::fromMap(const Json& map) {
  wire::RequireObject(map, "a number-match configuration");
  auto zone = [&](const char* key) {
    const Json& z = fields::Required(map, key);
    wire::RequireObject(z, key);
    return Zone{HmPpC::fromMap(fields::Required(z, "c")), HmPpR::fromMap(fields::Required(z, "r"))};
  };
  return {zone("r"), zone("b")};
}

Json HmPpConfig::toMap() const {
  auto zone = [](const Zone& z) {
    return Json::object({{"c", Json::object({{"v", fields::Ints(z.c.v)}, {"t", fields::Texts(z.c.t)}})},
                         {"r", z.r.r.toMap()}});
  };
  return Json::object({{"r", zone(front)}, {"b", zone(back)}});
}

// Both lists are emptied before reading, and readable_ turns true only once both zones are built.
// A configuration that throws therefore shows no buttons left from an earlier one.
void HmPpController::parseConfig(const Json& config) {
  readable_ = false;
  for (PickList& l : codes_) l = {};
  for (PickList& l : counts_) l = {};
  try {
    const HmPpConfig c = HmPpConfig::fromMap(config);
    qCDebug(lcHmPp).noquote() << "hmpp config" << wire::ToQ(DumpJson(c.toMap()));
    const HmPpConfig::Zone* zones[2] = {&c.front, &c.back};
    for (int z = 0; z < 2; ++z) {
      codes_[z] = PickList::Of(zones[z]->c.v, zones[z]->c.t);
      counts_[z] = PickList::Range(zones[z]->r.r.n, zones[z]->r.r.x);
    }
    readable_ = true;
  } catch (const kelto::Error& e) {
    qCWarning(lcHmPp) << "number-match configuration unusable:" << e.what();
  }
  // Sent after a failure too, so that bound buttons of the earlier configuration disappear.
  emit configChanged();
}

void HmPpController::load(const Json* p) {
  p_ = p ? HmPpDltParams::fromMap(*p) : HmPpDltParams::zero();
  for (int z = 0; z < 2; ++z) {
    codes_[z].mirror(numbers(z));
    counts_[z].mirror(hits(z));
  }
}

// Numbers in one zone are enough; the empty text is what lets onPressed report the record.
QString HmPpController::refusal() const {
  return matchesR() || matchesB() ? QString() : QStringLiteral("请选择要匹配的号码");
}

QVariantList HmPpController::Values(const PickList& list) {
  QVariantList out;
  for (qint64 v : list.values) out.append(v);
  return out;
}

void HmPpController::count(int z, int k, bool on) {
  if (k < 0 || size_t(k) >= counts_[z].values.size()) return;
  counts_[z].toggle(size_t(k), on, hits(z));
  notify();
}

// A negative index must stop here, because the cast to size_t would make -1 the largest index.
void HmPpController::code(int z, int k, bool on) {
  if (k < 0) return;
  if (codes_[z].mark(size_t(k), on, numbers(z))) notify();
}

void HmPpController::zone(int z, void (PickList::*op)(std::vector<qint64>&)) {
  (codes_[z].*op)(numbers(z));
  notify();
}

}  // namespace kelto::app::filter::dlt
