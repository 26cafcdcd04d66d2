pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// A draw's details: the money line (sales, rollover pool), then the prize table (keno: by
// picked count), or "本期暂无奖级数据" for a draw without published prize levels.
Column {
    id: root

    required property CodeDetailsModel details
    required property int game

    width: parent ? parent.width : implicitWidth
    topPadding: 6
    bottomPadding: 6
    spacing: 6

    Label {
        objectName: "moneyLine"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: text !== ""
        textFormat: Text.StyledText
        font.pixelSize: 13
        color: "#9e9e9e"
        readonly property string sales: root.details.salesText === "" ? ""
            : "销量：<font color=\"" + Theme.accent + "\">" + root.details.salesText + "</font> 元"
        readonly property string pool: root.details.poolText === "" ? ""
            : "&nbsp;&nbsp;滚存：<font color=\"" + Theme.accent + "\">" + root.details.poolText + "</font> 元"
        text: sales + pool
    }

    Label {
        objectName: "noLevels"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: root.details.levels.length === 0
        text: "本期暂无奖级数据"
        font.pixelSize: 13
        color: "#9e9e9e"
    }

    PrizeTable {
        objectName: "prizeTable"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: root.game !== Games.IdKl8 && root.details.levels.length > 0
        rows: root.game !== Games.IdKl8 ? root.details.levels : []
    }

    Kl8Details {
        objectName: "kl8Details"
        visible: root.game === Games.IdKl8 && root.details.levels.length > 0
        details: root.details
    }
}
