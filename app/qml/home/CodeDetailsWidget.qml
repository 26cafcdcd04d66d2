pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// The details of one issue, loaded when the widget is made: a spinner while loading,
// "本期暂无奖级数据" when there are none (also when the request failed, and when the server
// keeps neither sales, pool nor prize levels for the issue).
Item {
    id: root

    required property int game
    required property var issue
    readonly property alias model: screenModel
    readonly property bool shown: model.loaded
                                  && (model.salesText !== "" || model.poolText !== "" || model.levels.length > 0)

    width: parent ? parent.width : implicitWidth
    implicitHeight: model.busy ? 40 : (shown ? list.implicitHeight : empty.implicitHeight + 12)

    Component.onCompleted: model.getCodeDetails(game, issue)

    Loading {
        anchors.centerIn: parent
        visible: root.model.busy
        size: 21
    }

    Tip {
        id: empty
        objectName: "noDetails"
        visible: !root.model.busy && !root.shown
        y: 6
        Label {
            objectName: "noDetailsText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "本期暂无奖级数据"
            color: "#9e9e9e"
        }
    }

    CodeDetailsList {
        id: list
        visible: !root.model.busy && root.shown
        details: root.model
        game: root.game
    }

    CodeDetailsModel {
        id: screenModel
    }
}
