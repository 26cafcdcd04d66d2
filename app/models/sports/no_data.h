#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "lib/json.h"

namespace kelto::app {

class Session;

// What a football page says while it has no match at all: matches, odds and pool issues ship
// with nothing and come only from a data server, which the settings page names.
QString NoMatchDataText();
// The same, told apart by the answer of GET /v1/sync: no address set (NoMatchDataText()), set
// but not reached ("暂无比赛数据：无法连接数据服务器：<reason>"), reached with nothing on sale.
QString NoMatchDataText(const Json& state);
// Asks GET /v1/sync and hands its text to `done` (NoMatchDataText() when no answer comes).
void FetchNoMatchDataText(Session& session, QObject* context, std::function<void(QString)> done);

}  // namespace kelto::app
