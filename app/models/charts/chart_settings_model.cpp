/*
 * Holds the display options of a chart in memory and mirrors the lasting ones in the shared
 * ChartSettingsBox. load() waits for the box, lays the stored values over the fields and only then
 * signals and calls afterLoad(). A stored option changes its field first, then the box, then emits
 * settingsChanged, so listeners read the new value. The divider width is derived from
 * auto_ball_size_ and has to be recomputed whenever that flag changes.
 */
#include "models/charts/chart_settings_model.h"

#include <QLoggingCategory>

#include "models/charts/chart_settings_box.h"
#include "services/qml_singletons.h"

namespace kelto::app {

namespace {

Q_LOGGING_CATEGORY(lcChartSettings, "kelto.charts.settings")

constexpr const char* kCellSizeKey = "cell_size";

}  // namespace

ChartSettingsModel::ChartSettingsModel(QObject* parent) : BaseModel(parent) {}

ChartSettingsModel::ChartSettingsModel(Session& session, Storage& storage, QObject* parent)
    : BaseModel(parent), session_(&session), storage_(&storage) {}

Session& ChartSettingsModel::session() { return SessionOrPublished(session_); }

Storage& ChartSettingsModel::storage() { return StorageOrPublished(storage_); }

ChartSettingsBox& ChartSettingsModel::settingsBox() { return ChartSettingsBox::of(storage()); }

void ChartSettingsModel::load() {
  // Passing `this` as the context drops the callback if the model is destroyed before the read
  // ends.
  settingsBox().load(this, [this](bool) {
    // Virtual, so a subclass's own keys are also applied before the signals go out and afterLoad()
    // runs.
    loadConfig();
    loaded_ = true;
    emit settingsChanged();
    emit loadedChanged();
    afterLoad();
  });
}

bool ChartSettingsModel::storedBool(const char* key, bool fallback) {
  const Json* v = settingsBox().get(QString::fromLatin1(key));
  if (!v) return fallback;
  if (!v->is_boolean()) {
    qCWarning(lcChartSettings) << "stored chart option" << key << "is no flag, ignored";
    return fallback;
  }
  return v->get<bool>();
}

void ChartSettingsModel::loadConfig() {
  animate_ = storedBool("animate", animate_);
  show_points_ = storedBool("points", show_points_);
  show_issue_ = storedBool("show_issue", show_issue_);
  if (const Json* size = settingsBox().get(QString::fromLatin1(kCellSizeKey))) {
    // An integer is accepted too, so a stored 30 reads as 30.0; zero, a negative number or a text
    // leaves the current size.
    if (size->is_number() && size->get<double>() > 0) {
      cell_size_ = size->get<double>();
    } else {
      qCWarning(lcChartSettings) << "stored cell size is no positive number, ignored";
    }
  }
  auto_ball_size_ = storedBool("cell_size_auto", auto_ball_size_);
  draw_line_ = storedBool("draw_Line", draw_line_);
  is_curved_ = storedBool("draw_curved", is_curved_);
  ball_shadow_ = storedBool("ball.shadow", ball_shadow_);
  show_m3_ = storedBool("line.m3", show_m3_);
  show_m3_area_ = storedBool("line.m3.area", show_m3_area_);
  // Has to follow the reading of "cell_size_auto": a stored true gives a width of 0.3, false gives
  // 0.6.
  updateDividerWith();
}

void ChartSettingsModel::updateDividerWith() { divider_width_ = auto_ball_size_ ? 0.3 : 0.6; }

void ChartSettingsModel::applyAutoBallSize(bool on) {
  auto_ball_size_ = on;
  updateDividerWith();
  emit settingsChanged();
}

void ChartSettingsModel::store(const char* key, Json value) {
  settingsBox().put(QString::fromLatin1(key), std::move(value));
}

// Takes the field by reference, so that the simple flags share one order of update, store and
// signal.
void ChartSettingsModel::set(bool& field, bool on, const char* key) {
  field = on;
  store(key, on);
  emit settingsChanged();
}

void ChartSettingsModel::changePoints(bool on) { set(show_points_, on, "points"); }
void ChartSettingsModel::changeShowIssue(bool on) { set(show_issue_, on, "show_issue"); }
void ChartSettingsModel::changeDrawLine(bool on) { set(draw_line_, on, "draw_Line"); }
void ChartSettingsModel::changeIsCurved(bool on) { set(is_curved_, on, "draw_curved"); }
void ChartSettingsModel::changeBallShadow(bool on) { set(ball_shadow_, on, "ball.shadow"); }
void ChartSettingsModel::changeShowM3(bool on) { set(show_m3_, on, "line.m3"); }
void ChartSettingsModel::changeShowM3Area(bool on) { set(show_m3_area_, on, "line.m3.area"); }

void ChartSettingsModel::changeAutoBallSize(bool on) {
  auto_ball_size_ = on;
  updateDividerWith();
  store("cell_size_auto", on);
  emit settingsChanged();
}

void ChartSettingsModel::changeCellSize(double size) {
  // Written as a negation so that NaN is refused as well, which `size <= 0` would let through. A
  // refused size is neither stored nor signalled.
  if (!(size > 0)) return;
  cell_size_ = size;
  store(kCellSizeKey, Json(static_cast<double>(size)));
  emit settingsChanged();
}

void ChartSettingsModel::changeStacked() {
  stacked_ = !stacked_;
  emit settingsChanged();
}

void ChartSettingsModel::changeLockPortrait(bool on) {
  lock_portrait_ = on;
  emit settingsChanged();
}

}  // namespace kelto::app
