/*
 * Holds the table shown on screen with its switches and derived widths, and for a chart set
 * fetches that table from the session. In TableChartModel, init() only parks the query and starts
 * the load; afterLoad() applies the query and kind, and refresh() sends the request. A good reply
 * goes through showTable(), which stores the table, recomputes the widths and then raises the
 * version. The widths and the version share one signal, tableChanged, so they have to be up to
 * date before it is sent.
 */
#include "models/charts/table_model.h"

#include <QLoggingCategory>
#include <exception>

#include "models/charts/table_layout.h"
#include "services/session.h"
#include "wire/wire.h"

namespace kelto::app {

namespace {

Q_LOGGING_CATEGORY(lcTable, "kelto.charts.table")

}  // namespace

TableModel::TableModel(QObject* parent) : ChartModel(parent) {}

TableModel::TableModel(Session& session, Storage& storage, QObject* parent)
    : ChartModel(session, storage, parent) {}

void TableModel::loadConfig() {
  ChartModel::loadConfig();
  show_zl_xl_ = storedBool("showZlXL", show_zl_xl_);
  show_bh_ = storedBool("showBh", show_bh_);
  show_lh_ = storedBool("showLh", show_lh_);
  show_th_ = storedBool("showTh", show_th_);
  show_ch_ = storedBool("showCh", show_ch_);
  show_miss_ = storedBool("showMiss", show_miss_);
  // Sent once, after the last switch is read, so a handler never sees a half-loaded set.
  emit flagsChanged();
}

// The key has to be the one loadConfig() reads, or the switch is lost on the next load. The field
// is set before the signal, so handlers read the new value.
void TableModel::setFlag(bool& field, bool on, const char* key) {
  field = on;
  store(key, on);
  emit flagsChanged();
}

void TableModel::changeShowMiss(bool on) { setFlag(show_miss_, on, "showMiss"); }
void TableModel::changeShowTh(bool on) { setFlag(show_th_, on, "showTh"); }
void TableModel::changeShowCh(bool on) { setFlag(show_ch_, on, "showCh"); }
void TableModel::changeShowLh(bool on) { setFlag(show_lh_, on, "showLh"); }
void TableModel::changeShowBh(bool on) { setFlag(show_bh_, on, "showBh"); }
void TableModel::changeShowZlXL(bool on) { setFlag(show_zl_xl_, on, "showZlXL"); }

void TableModel::changeAutoBallSize(bool on) {
  ChartModel::changeAutoBallSize(on);
  if (data_) updateWidth();
  raiseVersion();
}

void TableModel::changeCellSize(double size) {
  // Written as a negation so that NaN is turned away together with zero and negative sizes.
  if (!(size > 0)) return;
  ChartModel::changeCellSize(size);
  if (data_) updateWidth();
  raiseVersion();
}

void TableModel::raiseVersion() {
  ++table_version_;
  emit tableChanged();
}

// Sends no signal; showTable() adds that once the widths fit the new table.
void TableModel::setData(std::shared_ptr<const FtTable> table) {
  data_ = std::move(table);
  if (data_) updateWidth();
}

void TableModel::showTable(std::shared_ptr<const FtTable> table) {
  setData(std::move(table));
  raiseVersion();
}

// Only the first row of a column is measured. With cell size 27 and divider 0.6, a first column 2
// wide gives a left width of 54.6, and a later column of ten cells 1 wide adds 27.6 · 10 = 276 to
// the right.
void TableModel::updateWidth() {
  if (!data_) return;
  const double s = cellSize();
  const double d = dividerWidth();
  double left = d;
  double right = 0;
  for (size_t i = 0; i < data_->columns.size(); ++i) {
    const FtColumn& column = data_->columns[i];
    if (column.rows.empty()) continue;
    const FtRow& first = column.rows.front();
    if (i == 0) {
      left = first.width() * s + d;
    } else if (!first.cells.empty()) {
      right += (first.cells.front().width * s + d) * static_cast<double>(first.cellCount);
    }
  }
  left_width_ = left;
  right_width_ = right;
}

double TableModel::autoCellSize(int variant, double available) const {
  if (!data_) return 0;
  const auto columns = TableLayout::Columns(*data_);
  return variant == 1 ? TableLayout::FittedCellSize(columns, available)
                      : TableLayout::V2CellSize(columns, available, dividerWidth());
}

TableChartModel::TableChartModel(QObject* parent) : TableModel(parent) {}

TableChartModel::TableChartModel(Session& session, Storage& storage, QObject* parent)
    : TableModel(session, storage, parent) {}

void TableChartModel::init(std::optional<QueryItem> query) {
  init_query_ = std::move(query);
  // Set before load(), because afterLoad() does nothing without it.
  initialising_ = true;
  load();
}

void TableChartModel::init(const QString& query_json) {
  if (query_json.isEmpty()) return init(std::nullopt);
  try {
    init(QueryItem::fromMap(wire::ParseObject(query_json.toStdString())));
  } catch (const std::exception& e) {
    qCWarning(lcTable) << "query unreadable, the latest draws are shown:" << e.what();
    init(std::nullopt);
  }
}

void TableChartModel::setCapture(bool on) {
  if (on == capture_) return;
  capture_ = on;
  if (on) {
    applyAutoBallSize(true);
    if (hasData()) updateWidth();
  }
  emit captureChanged();
}

void TableChartModel::loadConfig() {
  TableModel::loadConfig();
  // Comes after the base load, so that a stored value read there cannot undo the fitted size.
  if (capture_) applyAutoBallSize(true);
}

void TableChartModel::afterLoad() {
  if (!initialising_) return;
  // Cleared first, so a later reload keeps the current query instead of applying the initial one
  // again.
  initialising_ = false;
  if (init_query_) setQuery(*init_query_, true);
  setFtType(FtType::ftTable);
  if (hasArguments()) updateFun(chartArguments().set.l);
}

void TableChartModel::refresh() {
  if (!hasArguments() || funcs().empty()) return;
  if (!hasData()) setBusy(true);
  const quint64 serial = nextRequest();
  session().queryChartTable(
      chartArguments().id, queryText(checkedFunc()), this,
      [this, serial](Outcome<std::optional<FtTable>> reply) {
        // An overtaken reply leaves before setBusy(false): the spinner belongs to the newer
        // request.
        if (!latest(serial)) return;
        setBusy(false);
        if (!reply.ok()) {
          qCWarning(lcTable) << "table request failed:" << reply.error();
          emit onError(FailedRequestText());
          return;
        }
        // A successful reply may carry no table; the message is sent and the table on screen
        // stays.
        if (!reply.value()) {
          emit onError(EmptyText());
          return;
        }
        showTable(std::make_shared<const FtTable>(std::move(*std::move(reply).value())));
      });
}

}  // namespace kelto::app
