/*
 * Keeps a past-draw record in step with its query panel and its hit-count buttons. parseConfig
 * builds the buttons, then load replaces the record, mirrors its counts into them and shows its
 * query. Query edits flow back through the changed signal, while button clicks write the record's
 * vectors and notify.
 */
#include "models/filter/draw_editors.h"

#include "wire/wire.h"

namespace kelto::app::filter {

namespace {

// The configured texts replace the default ones only when their number matches, so that text k
// still belongs to value k.
PickList Counts(const TwoIntConfig& config) {
  PickList list = PickList::Range(config.r.n, config.r.x);
  if (config.t.size() == list.texts.size()) list.texts = config.t;
  return list;
}

}  // namespace

DrawsController::DrawsController(QObject* parent) : EditorController(parent) {
  // The panel edits the query in place; the record takes every edit without a notice.
  connect(&query_, &QueryItemModel::changed, this, [this] {
    // While showQuery fills the panel, the record is the source and must not be overwritten by
    // what the panel reports.
    if (!showing_) *stored() = query_.item();
  });
}

DrawsController::~DrawsController() = default;

QVariantMap DrawsController::range() const {
  // The cast is needed because draws() hands out a writable pointer; nothing is written here.
  const RangeInt* c = const_cast<DrawsController*>(this)->draws();
  return {{QStringLiteral("n"), c->n}, {QStringLiteral("x"), c->x}};
}

void DrawsController::showQuery() {
  showing_ = true;
  query_.setItem(*stored());
  showing_ = false;
}

void DltLsGlController::parseConfig(const Json& config) {
  const Json* r = config.is_object() ? wire::Member(config, "r") : nullptr;
  const Json* b = config.is_object() ? wire::Member(config, "b") : nullptr;
  // One missing zone makes the whole configuration unusable, and both button lists end up empty.
  readable_ = r && r->is_object() && b && b->is_object();
  config_[0] = readable_ ? TwoIntConfig::fromMap(*r) : TwoIntConfig{};
  config_[1] = readable_ ? TwoIntConfig::fromMap(*b) : TwoIntConfig{};
  for (int z = 0; z < 2; ++z) counts_[z] = readable_ ? Counts(config_[z]) : PickList{};
  emit configChanged();
}

void DltLsGlController::load(const Json* p) {
  p_ = p ? DltLsGlParams::fromMap(*p) : DltLsGlParams::zero();
  counts_[0].mirror(p_.vr);
  counts_[1].mirror(p_.vb);
  // Comes after p_ is replaced, since stored() points into it.
  showQuery();
}

void DltLsGlController::toggle(int z, int k, bool on) {
  if (k < 0 || size_t(k) >= counts_[z].values.size()) return;
  counts_[z].toggle(size_t(k), on, z == 0 ? p_.vr : p_.vb);
  notify();
}

void LsGlController::parseConfig(const Json& config) {
  readable_ = config.is_object();
  config_ = TwoIntConfig::fromMap(config);
  counts_ = readable_ ? Counts(config_) : PickList{};
  emit configChanged();
}

void LsGlController::load(const Json* p) {
  p_ = p ? LsGlParams::fromMap(*p) : LsGlParams::zero();
  counts_.mirror(p_.v);
  showQuery();
}

void LsGlController::onValueChanged(int k, bool on) {
  if (k < 0 || size_t(k) >= counts_.values.size()) return;
  counts_.toggle(size_t(k), on, p_.v);
  notify();
}

}  // namespace kelto::app::filter
