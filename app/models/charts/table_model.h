#pragma once

#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

#include "models/charts/chart_model.h"

namespace kelto::app {

// A trend table on screen: its display switches (kept in the shared chart box under their own
// names), the table of the last reply and the widths derived from it. `tableVersion` counts
// the tables and layout changes shown, so that what belongs to an older table is never joined
// to a newer one. GUI thread only.
class TableModel : public ChartModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool showMiss READ showMiss NOTIFY flagsChanged)
  Q_PROPERTY(bool showTh READ showTh NOTIFY flagsChanged)
  Q_PROPERTY(bool showCh READ showCh NOTIFY flagsChanged)
  Q_PROPERTY(bool showLh READ showLh NOTIFY flagsChanged)
  Q_PROPERTY(bool showBh READ showBh NOTIFY flagsChanged)
  Q_PROPERTY(bool showZlXL READ showZlXL NOTIFY flagsChanged)
  Q_PROPERTY(int tableVersion READ tableVersion NOTIFY tableChanged)
  Q_PROPERTY(bool hasData READ hasData NOTIFY tableChanged)
  Q_PROPERTY(double leftWidth READ leftWidth NOTIFY tableChanged)
  Q_PROPERTY(double rightWidth READ rightWidth NOTIFY tableChanged)

 public:
  explicit TableModel(QObject* parent = nullptr);
  TableModel(Session& session, Storage& storage, QObject* parent = nullptr);

  bool showMiss() const { return show_miss_; }
  bool showTh() const { return show_th_; }
  bool showCh() const { return show_ch_; }
  bool showLh() const { return show_lh_; }
  bool showBh() const { return show_bh_; }
  bool showZlXL() const { return show_zl_xl_; }
  int tableVersion() const { return table_version_; }
  bool hasData() const { return data_ != nullptr; }
  // The table shown, or null; shared so that views can hold it while a new one arrives.
  std::shared_ptr<const FtTable> data() const { return data_; }
  void setData(std::shared_ptr<const FtTable> table);
  // Shows a new table: the data, then a new tableVersion.
  void showTable(std::shared_ptr<const FtTable> table);
  double leftWidth() const { return left_width_.value_or(0); }
  double rightWidth() const { return right_width_.value_or(0); }
  // Recomputes the widths from the table, the cell size and the divider width.
  void updateWidth();
  // The cell size that fits the table into `available` pixels: variant 1 (fitted) c = A / Σ w·n,
  // variant 2 (second version) with the separators and inner lines taken off; 0 without a
  // table.
  Q_INVOKABLE double autoCellSize(int variant, double available) const;

  Q_INVOKABLE void changeShowMiss(bool on);
  Q_INVOKABLE void changeShowTh(bool on);
  Q_INVOKABLE void changeShowCh(bool on);
  Q_INVOKABLE void changeShowLh(bool on);
  Q_INVOKABLE void changeShowBh(bool on);
  Q_INVOKABLE void changeShowZlXL(bool on);
  // Both also raise tableVersion and recompute the widths.
  void changeAutoBallSize(bool on) override;
  void changeCellSize(double size) override;

 signals:
  void flagsChanged();
  void tableChanged();

 protected:
  void loadConfig() override;
  void raiseVersion();

 private:
  void setFlag(bool& field, bool on, const char* key);

  bool show_miss_ = false;
  bool show_th_ = false;
  bool show_ch_ = false;
  bool show_lh_ = false;
  bool show_bh_ = false;
  bool show_zl_xl_ = true;
  int table_version_ = 0;
  std::shared_ptr<const FtTable> data_;
  std::optional<double> left_width_;
  std::optional<double> right_width_;
};

// The trend table of a chart set: init() loads the settings and requests the set's columns
// for the origin query or the one given.
class TableChartModel : public TableModel {
  Q_OBJECT
  QML_ELEMENT
  // Capture mode: the table is always fitted, whatever the stored automatic size says, and
  // that stored value is left as it is.
  Q_PROPERTY(bool capture READ capture WRITE setCapture NOTIFY captureChanged)

 public:
  explicit TableChartModel(QObject* parent = nullptr);
  TableChartModel(Session& session, Storage& storage, QObject* parent = nullptr);

  // Loads, then takes `query` when given, sets the kind to ftTable and requests the table.
  void init(std::optional<QueryItem> query = std::nullopt);
  // The query as the JSON text of QueryItem::toJson; empty for the origin query.
  Q_INVOKABLE void init(const QString& query_json);

  // Requests the table of all functions; the spinner turns only while no table is shown.
  void refresh() override;
  // Tells the views that the table scrolled.
  Q_INVOKABLE void onScrollChanged() { emit scrolled(); }

  static QString EmptyText() { return QStringLiteral("查询结果为空，请更换查询条件！"); }

  bool capture() const { return capture_; }
  void setCapture(bool on);

 signals:
  void scrolled();
  void captureChanged();

 protected:
  void afterLoad() override;
  void loadConfig() override;

 private:
  std::optional<QueryItem> init_query_;
  bool initialising_ = false;
  bool capture_ = false;
};

}  // namespace kelto::app
