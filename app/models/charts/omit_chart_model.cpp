/*
 * Loads the trend table for all categories of a set in one request. afterLoad() raises busy and
 * passes the items to updateFun(), which leads to refresh(); the reply is either shown as a new
 * table or reported while the old one stays.
 */
#include "models/charts/omit_chart_model.h"

#include <QLoggingCategory>
#include <memory>

#include "models/charts/omit_table_model.h"
#include "services/session.h"

namespace kelto::app {

namespace {

Q_LOGGING_CATEGORY(lcOmitChart, "kelto.charts.omitdata")

}  // namespace

OmitChartModel::OmitChartModel(QObject* parent) : TableModel(parent) {}

OmitChartModel::OmitChartModel(Session& session, Storage& storage, QObject* parent)
    : TableModel(session, storage, parent) {}

QString OmitChartModel::funcMemo() { return OmitTableModel::funcMemo(); }

void OmitChartModel::afterLoad() {
  if (!hasArguments()) return;
  setBusy(true);
  setFtType(FtType::ftOmit);
  updateFun(chartArguments().set.l);
  // Without categories refresh() returns before sending, so no reply would ever lower busy.
  if (funcs().empty()) setBusy(false);
}

void OmitChartModel::refresh() {
  if (!hasArguments() || funcs().empty()) return;
  // Busy is raised only while there is nothing to show, so a later refresh does not hide the table
  // behind a spinner.
  if (!hasData()) setBusy(true);
  const quint64 serial = nextRequest();
  session().queryChartOmit(chartArguments().id, queryText(checkedFunc()), this,
                           [this, serial](Outcome<FtTable> reply) {
                             // A stale reply leaves busy alone, since the newer request still owns
                             // it.
                             if (!latest(serial)) return;
                             setBusy(false);
                             if (!reply.ok()) {
                               qCWarning(lcOmitChart) << "omission data failed:" << reply.error();
                               setError();
                               emit onError(FailedRequestText());
                               return;
                             }
                             clearError();
                             showTable(std::make_shared<const FtTable>(
                                 std::move(reply).value()));
                           });
}

}  // namespace kelto::app
