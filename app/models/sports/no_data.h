#pragma once

#include <QString>

namespace kelto::app {

// What a football page says while it has no match at all: matches, odds and pool issues ship
// with nothing and come only from a data server, which the settings page names.
inline QString NoMatchDataText() {
  return QStringLiteral(
      "暂无比赛数据：比赛与赔率只来自数据服务器，请在 设置 → 数据服务器 中填写地址");
}

}  // namespace kelto::app
