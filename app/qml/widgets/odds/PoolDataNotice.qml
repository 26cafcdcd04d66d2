pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// What a pool's rows lack, above them: the model's `noDataText` (no issue at all: where the data
// server is set) and, while no row has its match, "本期暂无对阵与赔率数据". Takes no room
// otherwise.
Column {
    id: root

    required property QtObject pool
    readonly property bool noIssue: pool.noDataText !== ""
    readonly property bool noMatches: pool.zc14Model !== null && !pool.hasMatches

    spacing: 2
    visible: noIssue || noMatches

    Label {
        objectName: "noDataText"
        width: root.width
        visible: root.noIssue
        text: root.pool.noDataText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        color: root.Material.secondaryTextColor
    }
    Label {
        objectName: "noMatchesText"
        width: root.width
        visible: root.noMatches
        text: "本期暂无对阵与赔率数据"
        horizontalAlignment: Text.AlignHCenter
        color: root.Material.secondaryTextColor
    }
}
