/*
 * Carries a condition node's parameters into an editor and the confirmed record back out. Setting
 * the contract runs init, which parses the configuration, installs hooks and loads the node's
 * stored parameters. The editor then works on its own record, and the node is not written here. On
 * OK, pressed runs the confirm hook, which emits the record through the contract's result signal
 * unless the editor refuses.
 */
#include "models/filter/editor_controller.h"

#include <QLoggingCategory>

#include "lib/error.h"
#include "models/filter/filter_fields.h"

namespace kelto::app::filter {

namespace {
// Debug output is off by default and needs a logging rule for this category.
Q_LOGGING_CATEGORY(lcEditor, "kelto.editor", QtInfoMsg)
}  // namespace

QVariantMap ParamsController::nodeMap() const { return ToVariantMap(node_.toMap()); }

// An unreadable map leaves the earlier node in place and sends no signal.
void ParamsController::setNodeMap(const QVariantMap& node) {
  try {
    setNode(Params::fromMap(FromVariant(node)));
  } catch (const kelto::Error& e) {
    qCWarning(lcEditor) << "unreadable condition node:" << e.what();
  }
}

void ParamsController::setNode(Params node) {
  node_ = std::move(node);
  emit inputChanged();
}

QVariant ParamsController::configValue() const { return ToVariant(config_); }

void ParamsController::setConfigValue(const QVariant& config) { setConfig(FromVariant(config)); }

void ParamsController::setConfig(Json config) {
  config_ = std::move(config);
  emit inputChanged();
}

void ParamsController::setGame(int game) {
  // An index that names no game becomes IdEmpty.
  const ID g = GameFromIndex(game).value_or(ID::IdEmpty);
  if (g == game_) return;
  game_ = g;
  emit inputChanged();
}

// All three hooks are replaced together, so a null argument removes the one installed before.
void ParamsController::install(std::function<bool()> pressed, std::function<Json()> read,
                               std::function<void(const Json*)> load) {
  onPressed = std::move(pressed);
  getParams = std::move(read);
  setParams = std::move(load);
  emit hooksChanged();
}

// With no confirm hook the answer is true, so the dialog can close without a result.
bool ParamsController::pressed() { return !onPressed || onPressed(); }

QVariant ParamsController::read() const {
  if (!getParams) return {};
  return ToVariant(getParams());
}

bool ParamsController::load(const QVariant& map) {
  if (!setParams) return false;
  const Json p = FromVariant(map);
  setParams(p.is_object() ? &p : nullptr);
  return true;
}

// The node is copied through its map, and only the copy gets the editor's current parameters, so a
// check can run on unconfirmed edits.
Json ParamsController::checkTreeMap() const {
  if (!getParams) return nullptr;
  Params copy = Params::fromMap(node_.toMap());
  copy.p = getParams();
  Params group = Params::empty();
  group.p = Json::array({copy.toMap()});
  return group.toMap();
}

QVariant ParamsController::checkTree() const {
  const Json tree = checkTreeMap();
  return tree.is_null() ? QVariant() : ToVariant(tree);
}

void ParamsController::report(const Json& p) { emit result(QString::fromStdString(DumpJson(p))); }

QVariantMap ParamsController::ToVariantMap(const Json& map) { return ToVariant(map).toMap(); }

void EditorController::setContract(ParamsController* contract) {
  if (contract_ == contract) return;
  contract_ = contract;
  // Init reads the node and configuration only at this point, so the opener must have set both
  // before. The signal follows it because configError is announced by contractChanged.
  if (contract_) init();
  emit contractChanged();
}

bool EditorController::deleting() const {
  const bool* d = const_cast<EditorController*>(this)->deleteFlag();
  return d && *d;
}

void EditorController::init() {
  parseConfig(contract_->config());
  config_error_.clear();
  // The contract can outlive the editor, so the hooks hold a guarded pointer: once the editor is
  // gone, pressed answers true, read gives null and load does nothing.
  QPointer<EditorController> self(this);
  if (!configReadable()) {
    config_error_ = QStringLiteral("条件配置有误");
    // Clears hooks from an earlier editor too, so OK reports nothing. The default record is still
    // loaded to give the controls something to show.
    contract_->install(nullptr, nullptr, nullptr);
    setParams(static_cast<const Json*>(nullptr));
    return;
  }
  auto pressed = [self] { return !self || self->onPressed(); };
  if (form() == Form::kFull) {
    contract_->install(
        pressed, [self] { return self ? self->toMap() : Json(); },
        [self](const Json* p) {
          if (self) self->setParams(p);
        });
  } else {
    contract_->install(pressed, nullptr, nullptr);
  }
  const Json& p = contract_->node().p;
  setParams(p.is_object() ? &p : nullptr);
}

void EditorController::setParams(const QVariant& map) {
  const Json p = FromVariant(map);
  setParams(p.is_object() ? &p : nullptr);
}

// A failed load is followed by a second one with nullptr, so the record is not left half read.
// That second call is outside the try, so an editor's default must load without throwing.
void EditorController::setParams(const Json* map) {
  unreadable_ = false;
  try {
    load(map);
  } catch (const kelto::Error& e) {
    qCWarning(lcEditor) << "stored parameters unreadable, editing the default:" << e.what();
    unreadable_ = true;
    load(nullptr);
  }
  if (std::vector<bool>* flags = positionFlags()) {
    // With three stored flags and five titles, all five become true; the stored three are not
    // kept.
    if (flags->size() != positionTitles()) flags->assign(positionTitles(), true);
  }
  // Raised before notify, so that listeners already read the new number.
  ++generation_;
  notify();
}

bool EditorController::onPressed() {
  if (!refusal().isEmpty()) return false;
  if (contract_) contract_->report(toMap());
  return true;
}

void EditorController::onKeepChange(const QVariant& value) {
  bool* d = deleteFlag();
  const bool flag = value.isValid() && !value.isNull() && value.toBool();
  if (!d || *d == flag) return;
  *d = flag;
  notify();
}

void EditorController::onChange() const {
  // Checked first to avoid building the JSON text when nothing would be logged.
  if (lcEditor().isDebugEnabled()) {
    qCDebug(lcEditor).noquote() << QString::fromStdString(DumpJson(logMap()));
  }
}

void EditorController::onCheckChanged(int index, bool value) {
  std::vector<bool>* flags = positionFlags();
  // Out-of-range indexes and records without position flags are ignored without a signal.
  if (!flags || index < 0 || size_t(index) >= flags->size()) return;
  (*flags)[size_t(index)] = value;
  notify();
  if (logsCheckChanges()) onChange();
}

}  // namespace kelto::app::filter
