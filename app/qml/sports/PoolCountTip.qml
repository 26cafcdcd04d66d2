import QtQuick
import QtQuick.Controls
import Kelto.App

// The bet count of a pool ticket: "已选N注，2N元" with the figures in the accent colour, or the
// game's hint while it holds no bet (`hintLead` + `hintDigit` + `hintTail`).
Label {
    id: root

    required property QtObject model
    property string hintLead: "每场比赛至少选"
    property string hintDigit: "1"
    property string hintTail: "个号码"
    property bool grey: false
    readonly property real count: model ? model.count : 0

    function accent(text) {
        return "<font color=\"" + Theme.accent + "\">" + text + "</font>";
    }

    objectName: "countTip"
    textFormat: Text.StyledText
    font.pixelSize: 13
    color: grey ? Theme.secondaryText : (Theme.dark ? "#e0e0e0" : "#212121")
    text: count > 0 ? "已选" + accent(count) + "注，" + accent(count * 2) + "元" : hintLead + accent(hintDigit) + hintTail
}
