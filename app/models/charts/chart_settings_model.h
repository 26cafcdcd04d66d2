#pragma once

#include <QtQml/qqmlregistration.h>

#include "lib/json.h"
#include "models/base_model.h"

namespace kelto::app {

class ChartSettingsBox;
class Session;
class Storage;

// The display options of every chart screen, kept in the box "tools_chart_set" that all chart
// models share (ChartSettingsBox): a change is stored at once and is the starting state of
// every chart opened afterwards. GUI thread only.
class ChartSettingsModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("ChartSettingsModel is the base of the chart models")
  Q_PROPERTY(bool lockPortrait READ lockPortrait NOTIFY settingsChanged)
  Q_PROPERTY(bool animate READ animate NOTIFY settingsChanged)
  Q_PROPERTY(bool showPoints READ showPoints NOTIFY settingsChanged)
  Q_PROPERTY(bool showIssue READ showIssue NOTIFY settingsChanged)
  Q_PROPERTY(bool drawLine READ drawLine NOTIFY settingsChanged)
  Q_PROPERTY(bool autoBallSize READ autoBallSize NOTIFY settingsChanged)
  Q_PROPERTY(bool isCurved READ isCurved NOTIFY settingsChanged)
  Q_PROPERTY(bool ballShadow READ ballShadow NOTIFY settingsChanged)
  Q_PROPERTY(bool showM3 READ showM3 NOTIFY settingsChanged)
  Q_PROPERTY(bool showM3Area READ showM3Area NOTIFY settingsChanged)
  Q_PROPERTY(double cellSize READ cellSize NOTIFY settingsChanged)
  Q_PROPERTY(double dividerWidth READ dividerWidth NOTIFY settingsChanged)
  Q_PROPERTY(bool stacked READ stacked NOTIFY settingsChanged)
  Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)

 public:
  static constexpr double kCellSize = 27.0;

  explicit ChartSettingsModel(QObject* parent = nullptr);
  ChartSettingsModel(Session& session, Storage& storage, QObject* parent = nullptr);

  // Reads the shared box (an unreadable box keeps the defaults), applies it (loadConfig) and
  // then runs the subclass's afterLoad().
  Q_INVOKABLE void load();

  bool lockPortrait() const { return lock_portrait_; }
  bool animate() const { return animate_; }
  bool showPoints() const { return show_points_; }
  bool showIssue() const { return show_issue_; }
  bool drawLine() const { return draw_line_; }
  bool autoBallSize() const { return auto_ball_size_; }
  bool isCurved() const { return is_curved_; }
  bool ballShadow() const { return ball_shadow_; }
  bool showM3() const { return show_m3_; }
  bool showM3Area() const { return show_m3_area_; }
  double cellSize() const { return cell_size_; }
  double dividerWidth() const { return divider_width_; }
  bool stacked() const { return stacked_; }
  bool loaded() const { return loaded_; }

  // Each sets its option, stores it under its box key and notifies.
  Q_INVOKABLE void changePoints(bool on);
  Q_INVOKABLE void changeShowIssue(bool on);
  Q_INVOKABLE void changeDrawLine(bool on);
  Q_INVOKABLE void changeIsCurved(bool on);
  Q_INVOKABLE void changeBallShadow(bool on);
  Q_INVOKABLE void changeShowM3(bool on);
  Q_INVOKABLE void changeShowM3Area(bool on);
  // Also recomputes the divider width.
  virtual Q_INVOKABLE void changeAutoBallSize(bool on);
  // Stored as a real under "cell_size".
  virtual Q_INVOKABLE void changeCellSize(double size);
  // Not stored.
  Q_INVOKABLE void changeStacked();
  Q_INVOKABLE void changeLockPortrait(bool on);

 signals:
  void settingsChanged();
  void loadedChanged();

 protected:
  // Applies the stored options over the current ones; subclasses read their own keys after
  // calling the base.
  virtual void loadConfig();
  virtual void afterLoad() {}
  void updateDividerWith();
  // Sets the automatic size for this page only: nothing is stored.
  void applyAutoBallSize(bool on);

  Session& session();
  Storage& storage();
  ChartSettingsBox& settingsBox();
  // The stored flag under `key`, or `fallback` when absent or of another kind.
  bool storedBool(const char* key, bool fallback);
  void store(const char* key, Json value);

 private:
  void set(bool& field, bool on, const char* key);

  Session* session_ = nullptr;
  Storage* storage_ = nullptr;
  bool loaded_ = false;

  bool lock_portrait_ = false;
  bool animate_ = false;
  bool show_points_ = false;
  bool show_issue_ = true;
  bool draw_line_ = false;
  bool auto_ball_size_ = false;
  bool is_curved_ = false;
  bool ball_shadow_ = false;
  bool show_m3_ = false;
  bool show_m3_area_ = false;
  double cell_size_ = kCellSize;
  double divider_width_ = 0.6;
  bool stacked_ = false;
};

}  // namespace kelto::app
