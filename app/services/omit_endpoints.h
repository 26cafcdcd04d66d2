#pragma once

#include <QString>

#include "services/outcome.h"
#include "wire/game_id.h"
#include "wire/rpc.h"

class QObject;

// The two omission routes of the omission trend page, on the one client. Kept beside Session
// rather than in it so that adding a route does not touch the header every screen includes.
namespace kelto::app {

class Session;

// POST /v1/omit/table/<game> with a CodeOmitArgs JSON body: every statistic of the categories.
void QueryOmitTable(Session& session, ID game, const QString& body, QObject* context,
                    Callback<RpcResult> done);
// GET /v1/chart/line/omit?id=<game>&<query>, `query` being "fn=" + category + "&" + a history
// query text whose "offset" is the item's place in its category: its past omission runs.
void QueryChartLineOmit(Session& session, ID game, const QString& query, QObject* context,
                        Callback<RpcResult> done);

}  // namespace kelto::app
