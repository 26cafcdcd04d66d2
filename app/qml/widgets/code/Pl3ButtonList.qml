pragma ComponentBehavior: Bound
import QtQuick
import Kelto.App

// A draw of 排列3 in the P3 colour of its pattern (组三 0, 组六 1, 三同 2).
CircularButtonList {
    id: root

    required property string drawText
    readonly property int colorKind: Codes.digitColorKind(drawText)

    code: Codes.fromString(drawText)
    frontColor: (Settings.revision, Settings.ballColor(Games.IdP3, colorKind))
    backColor: "#2196f3"
}
