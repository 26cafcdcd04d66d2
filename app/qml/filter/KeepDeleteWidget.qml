import QtQuick
import QtQuick.Controls
import Kelto.App

// Whether the codes that meet the conditions above stay ("保留", false) or go ("删除", true).
Column {
    id: root

    property var value

    signal chosen(bool value)

    width: parent ? parent.width : implicitWidth

    Label {
        text: "符合以上条件号码"
        leftPadding: 12
    }
    TrueFalseWidget {
        objectName: "keepDelete"
        width: root.width
        value: root.value
        falseText: "保留"
        trueText: "删除"
        onChosen: v => root.chosen(v)
    }
}
